#include "ui/editor/HarvaneAudioProcessorEditor.h"

#include <cmath>

#include "theory/MeterGroupings.h"

namespace harvane
{

void HarvaneAudioProcessorEditor::PatternRecordTimer::timerCallback()
{
    if (auto* overlay = dynamic_cast<CaptureOverlay*> (editor.captureOverlay.get()))
    {
        --barsLeft;

        if (barsLeft > 0)
        {
            overlay->setCountdown (barsLeft);
            return;
        }

        overlay->setCountdown (0);
        overlay->setMessage ("Recording pattern...");
    }

    stopTimer();
}

const Chord* HarvaneAudioProcessorEditor::firstChordWithRoot() const
{
    for (const auto& chord : audioProcessor.appState.progression)
        if (chord.root.isNotEmpty())
            return &chord;

    return nullptr;
}

void HarvaneAudioProcessorEditor::startPatternRecording (const PatternRecordSettings& requested)
{
    // Copied first: "Re-Record" hands over recordSettings itself, which finishing may reset.
    const auto settings = requested.clamped();
    finishPatternRecording();
    suspendKeyboardTrigger();
    recordSettings = settings;
    recordingActive = false;

    auto overlay = std::make_unique<CaptureOverlay>();
    overlay->onStop = [this] { finishPatternRecording(); };
    overlay->setBounds (getLocalBounds());
    addAndMakeVisible (*overlay);
    overlay->toFront (false);
    auto& shown = *overlay;
    captureOverlay = std::move (overlay);

    if (settings.recordFromDaw)
    {
        shown.setMessage (juce::CharPointer_UTF8 ("Waiting for DAW to start\xe2\x80\xa6"));
        waitForDawRecording (settings.bars);
        return;
    }

    const auto countInBars = settings.preCount ? 2 : 0;
    const auto* firstChord = firstChordWithRoot();
    const auto suffix = firstChord != nullptr ? " for the " + firstChord->display + " chord" : juce::String();

    shown.setMessage (settings.preCount ? "Record " + juce::String (settings.bars) + " measure" + (settings.bars != 1 ? "s" : "")
                                              + " of your pattern" + suffix
                                        : juce::String ("Recording pattern..."));
    shown.setCountdown (countInBars);

    if (settings.metronome)
    {
        // The first click and the first dot fall together, on an accented beat.
        const auto grouping = effectiveBeatGrouping (settings.grouping, settings.tsNum, settings.tsDen);
        audioProcessor.startMetronome (settings.bpm, settings.tsNum, settings.tsDen, grouping);
        shown.startBeatDisplay (settings.bpm, settings.tsNum, settings.tsDen, grouping);
    }

    // The count-in is recorded too; building the pattern drops it by time.
    audioProcessor.startMidiCapture();
    recordingActive = true;

    if (countInBars > 0)
    {
        patternRecordTimer = std::make_unique<PatternRecordTimer> (*this, countInBars);
        patternRecordTimer->startTimer (juce::jmax (10, juce::roundToInt (settings.tsNum * 60000.0 / (settings.tsDen * 0.25 * settings.bpm))));
    }
}

void HarvaneAudioProcessorEditor::waitForDawRecording (int bars)
{
    audioProcessor.onDawRecordingStarted = [this]
    {
        if (auto* overlay = dynamic_cast<CaptureOverlay*> (captureOverlay.get()))
            overlay->setMessage ("Recording pattern...");

        recordingActive = true;
    };

    audioProcessor.onDawRecordingFinished = [this] { finishPatternRecording(); };

    // The processor has already thrown the capture away; nothing is built or shown.
    audioProcessor.onDawRecordingAborted = [this]
    {
        restoreKeyboardTrigger();
        recordingActive = false;
        patternRecordTimer.reset();
        captureOverlay.reset();
        dropPendingPattern();
    };

    audioProcessor.armDawRecording (bars);
}

void HarvaneAudioProcessorEditor::finishPatternRecording()
{
    restoreKeyboardTrigger();
    patternRecordTimer.reset();
    audioProcessor.stopMetronome();

    audioProcessor.onDawRecordingStarted = nullptr;
    audioProcessor.onDawRecordingFinished = nullptr;
    audioProcessor.onDawRecordingAborted = nullptr;
    audioProcessor.disarmDawRecording();

    const auto wasRecording = recordingActive;
    recordingActive = false;
    captureOverlay.reset();

    if (! wasRecording)
    {
        // Stopped between the bar line and the started callback: that capture is not wanted.
        if (audioProcessor.captureArmed.load())
            audioProcessor.stopMidiCapture();

        dropPendingPattern();
        return;
    }

    const auto events = audioProcessor.stopMidiCapture();

    if (recordSettings.recordFromDaw)
    {
        // The capture began at the host's bar line, in the host's tempo and meter.
        recordSettings.tsNum = audioProcessor.recordedMeterNumerator.load();
        recordSettings.tsDen = audioProcessor.recordedMeterDenominator.load();
        recordSettings.bpm = audioProcessor.recordedTempo.load();
        recordSettings.preCount = false;
        recordSettings = recordSettings.clamped();
    }

    const auto* firstChord = firstChordWithRoot();
    const auto chord = firstChord != nullptr ? *firstChord : Chord();

    auto take = buildCapturedPattern (events, recordSettings, audioProcessor.getSampleRate(), chord,
                                      audioProcessor.appState.openVoicingEnabled);

    // A take without chord tones is never offered for confirmation; the confirmed pattern stays.
    if (take.notes.empty())
    {
        dropPendingPattern();
        audioProcessor.appState.setStatusText ("No chord-tone notes captured");
        return;
    }

    pendingPattern = std::move (take);
    showConfirmPatternDialog();
}

void HarvaneAudioProcessorEditor::dropPendingPattern()
{
    pendingPattern.reset();

    // The next "Re-Record" of the confirmed pattern records with that pattern's own settings.
    if (patternActive)
        recordSettings = PatternRecordSettings::of (currentPattern);
}

} // namespace harvane
