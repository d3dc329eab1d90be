#include "ui/editor/HarvaneAudioProcessorEditor.h"

#include <cmath>

namespace harvane
{

namespace
{
    /** Counts the pre-count bars down on the overlay, once per bar, then says it records. */
    class PatternRecordTimer  : public juce::Timer
    {
    public:
        PatternRecordTimer (HarvaneAudioProcessorEditor& e, int bars) : editor (e), barsLeft (bars) {}

        void timerCallback() override
        {
            if (auto* overlay = dynamic_cast<HarvaneAudioProcessorEditor::CaptureOverlay*> (editor.captureOverlay.get()))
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

    private:
        HarvaneAudioProcessorEditor& editor;
        int barsLeft;
    };
} // namespace

const Chord* HarvaneAudioProcessorEditor::firstChordWithRoot() const
{
    for (const auto& chord : audioProcessor.appState.progression)
        if (chord.root.isNotEmpty())
            return &chord;

    return nullptr;
}

void HarvaneAudioProcessorEditor::startPatternRecording (const PatternRecordSettings& settings)
{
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
        return;
    }

    const auto countInBars = settings.preCount ? 2 : 0;
    const auto bars = juce::jlimit (1, 2, settings.bars);
    const auto bpm = std::isfinite (settings.bpm) ? juce::jlimit (20.0f, 300.0f, settings.bpm) : 120.0f;
    const auto tsNum = juce::jlimit (1, 64, settings.tsNum);
    const auto tsDen = juce::jlimit (1, 64, settings.tsDen);

    const auto* firstChord = firstChordWithRoot();
    const auto suffix = firstChord != nullptr ? " for the " + firstChord->display + " chord" : juce::String();

    shown.setMessage (settings.preCount ? "Record " + juce::String (bars) + " measure" + (bars != 1 ? "s" : "")
                                              + " of your pattern" + suffix
                                        : juce::String ("Recording pattern..."));
    shown.setCountdown (countInBars);

    if (settings.metronome)
        audioProcessor.startMetronome (bpm, tsNum, tsDen, settings.grouping);

    audioProcessor.startMidiCapture();
    recordingActive = true;

    if (countInBars > 0)
    {
        patternRecordTimer = std::make_unique<PatternRecordTimer> (*this, countInBars);
        patternRecordTimer->startTimer (juce::jmax (10, juce::roundToInt (tsNum * 60000.0 / (tsDen * 0.25 * bpm))));
    }
}

void HarvaneAudioProcessorEditor::finishPatternRecording()
{
    restoreKeyboardTrigger();
    patternRecordTimer.reset();
    audioProcessor.stopMetronome();

    const auto wasRecording = recordingActive;
    recordingActive = false;
    captureOverlay.reset();

    if (! wasRecording)
        return;

    const auto events = audioProcessor.stopMidiCapture();
    const auto* firstChord = firstChordWithRoot();
    const auto chord = firstChord != nullptr ? *firstChord : Chord();

    currentPattern = buildCapturedPattern (events, recordSettings, audioProcessor.getSampleRate(), chord,
                                           audioProcessor.appState.openVoicingEnabled);

    if (currentPattern.notes.empty())
        audioProcessor.appState.setStatusText ("No chord-tone notes captured");
    else
        showConfirmPatternDialog();
}

} // namespace harvane
