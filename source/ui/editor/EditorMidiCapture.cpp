/*
 * Runs MIDI capture from the editor. beginMidiCapture starts recording in the processor, switches
 * off the keyboard trigger and covers the editor with a CaptureOverlay whose Stop button calls
 * finishMidiCapture. The overlay draws a message, an optional countdown and, after
 * startBeatDisplay, a row of beat dots driven by a 16 ms timer. finishMidiCapture turns the
 * trigger back on, stops recording, writes the events as a MIDI file at the current tempo and
 * hands that file to openCapturedMidi or the import chooser. The keyboardTriggerSuspended flag
 * makes sure only a trigger this code switched off is switched back on.
 */
#include "ui/editor/HarvaneAudioProcessorEditor.h"

#include <cmath>

#include "audio/CapturedMidiFile.h"
#include "state/PrivateTempFolder.h"
#include "ui/common/ThemeFonts.h"

namespace harvane
{

namespace
{
    juce::Colour captureAccent()    { return juce::Colour (darkMode ? 0xff92f271u : 0xff5b3b99u); }
}

HarvaneAudioProcessorEditor::CaptureOverlay::CaptureOverlay()
{
    stopButton.getProperties().set ("useMediumFont", true);
    stopButton.setColour (juce::TextButton::buttonColourId, captureAccent());
    stopButton.setColour (juce::TextButton::textColourOffId, juce::Colour (darkMode ? 0xff122505u : 0xffffffffu));
    stopButton.onClick = [this] { if (onStop) onStop(); };
    addAndMakeVisible (stopButton);
    // The overlay takes the clicks itself, so the editor beneath cannot be used during capture.
    setInterceptsMouseClicks (true, true);
}

void HarvaneAudioProcessorEditor::CaptureOverlay::setMessage (const juce::String& text)
{
    message = text;
    repaint();
}

void HarvaneAudioProcessorEditor::CaptureOverlay::setCountdown (int value)
{
    // Calls that repeat the shown number cause no repaint.
    if (value == countdown)
        return;

    countdown = value;
    repaint();
}

void HarvaneAudioProcessorEditor::CaptureOverlay::resized()
{
    stopButton.setBounds (getWidth() / 2 - 60, getHeight() / 2 + 20, 120, 40);
}

void HarvaneAudioProcessorEditor::CaptureOverlay::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();
    const auto accent = captureAccent();

    g.fillAll (juce::Colour (darkMode ? 0x8c22242eu : 0xe6ffffffu));
    g.setColour (accent.withAlpha ((juce::uint8) 0xe6));
    g.drawRoundedRectangle (8.0f, 8.0f, (float) juce::jmax (w - 16, 0), (float) juce::jmax (h - 16, 0), 12.0f, 3.0f);

    // The text box stops 72 pixels above the bottom, so its centre is 36 above the middle, clear
    // of the Stop button that starts 20 below it.
    const auto textHeight = h - juce::jmin (h, 72);
    g.setColour (accent);

    if (countdown > 0)
    {
        const auto shortSide = juce::jmin (w, h);
        // The number's box ends at least 240 pixels, or 55% of the shorter side, above the bottom.
        // Example: 800 × 600 gives max(240, 330) = 330, so the box is 270 tall and the digit is
        // centred at y 135.
        const auto numberHeight = h - juce::jmin (h, juce::jmax (240, (int) (shortSide * 0.55)));
        g.setFont (displayFont (shortSide * 0.3f));
        g.drawText (juce::String (countdown), 0, 0, w, numberHeight, juce::Justification::centred, true);

        if (message.isNotEmpty())
        {
            g.setFont (sansFont (20.0f, mediumWeight));
            // Up to two lines, so a long message under the countdown wraps instead of being cut.
            g.drawFittedText (message, 0, 0, w, textHeight, juce::Justification::centred, 2, 0.0f);
        }
    }
    else
    {
        g.setFont (sansFont (20.0f, mediumWeight));
        g.drawText (message, 0, 0, w, textHeight, juce::Justification::centred, true);
    }

    if (showBeats && beatCount > 0)
        paintBeatDots (g);
}

void HarvaneAudioProcessorEditor::CaptureOverlay::paintBeatDots (juce::Graphics& g) const
{
    constexpr float dotSize = 26.0f, accentedSize = 34.0f, gap = 18.0f;
    const auto accent = captureAccent();
    // Example: 4 beats give 3 × 18 + 4 × 26 = 158 pixels, centred across the width.
    const auto rowWidth = (float) (beatCount - 1) * gap + (float) beatCount * dotSize;
    // The row top is 93 above the middle. The timer repaints a 60-pixel band from 104 above the
    // middle, which covers the plain dots and the accented ones, 4 pixels further out on each
    // side.
    const auto top = (float) getHeight() * 0.5f - 80.0f - 13.0f;

    for (int i = 0; i < beatCount; ++i)
    {
        const auto x = ((float) getWidth() - rowWidth) * 0.5f + (dotSize + gap) * (float) i;
        // The current beat's alpha falls from 1.0 at the beat (flash 1) toward 0.3 as flash
        // decays; the other beats stay at 0.2.
        const auto alpha = i == currentBeat ? flash * 0.7 + 0.3 : 0.2;
        g.setColour (accent.withAlpha ((juce::uint8) juce::jlimit (0, 255, juce::roundToInt (alpha * 255.0))));

        // Bit i of accentMask marks beat i as accented; capping the shift at 30 keeps it inside an
        // int, so beats past 31 all read bit 30.
        if ((accentMask >> juce::jmin (i, 30)) & 1)
        {
            const juce::Rectangle<float> dot (x - 4.0f, top - 4.0f, accentedSize, accentedSize);
            g.fillEllipse (dot);
            g.setColour (accent.withAlpha ((juce::uint8) 0x8c));
            g.drawEllipse (dot, 2.5f);
        }
        else
        {
            g.fillEllipse (x, top, dotSize, dotSize);
        }
    }
}

void HarvaneAudioProcessorEditor::CaptureOverlay::startBeatDisplay (float tempo, int numerator, int denominator,
                                                                    const BeatGrouping& grouping)
{
    // At least one beat, so the modulo in timerCallback and the row width never work with zero.
    beatCount = juce::jmax (numerator, 1);
    accentMask = (int) HarvaneAudioProcessor::accentMaskForGrouping (grouping);
    currentBeat = 0;
    beatAccumulatorMs = 0.0;
    flash = 1.0;
    // One beat is a quarter note scaled by the denominator: 60000 / (denominator / 4 × tempo).
    // Example: 120 bpm in 6/8 gives 60000 / (2 × 120) = 250 ms. Floors of 1 and 20 keep the
    // divisor above zero.
    beatIntervalMs = 60000.0 / (juce::jmax (denominator, 1) * 0.25 * juce::jmax ((double) tempo, 20.0));
    showBeats = true;
    // The clock starts at this call, so the first tick measures only from here.
    lastTickMs = juce::Time::getMillisecondCounterHiRes();
    startTimer (16);
    repaint();
}

void HarvaneAudioProcessorEditor::CaptureOverlay::timerCallback()
{
    const auto now = juce::Time::getMillisecondCounterHiRes();
    // Clamped so a clock that steps back never makes the accumulator shrink.
    const auto elapsed = juce::jmax (0.0, now - lastTickMs);
    lastTickMs = now;
    beatAccumulatorMs += elapsed;

    // Subtracting keeps the remainder, so late ticks do not make the beats drift. At most one beat
    // advances per tick.
    if (beatAccumulatorMs >= beatIntervalMs)
    {
        beatAccumulatorMs -= beatIntervalMs;
        currentBeat = (currentBeat + 1) % juce::jmax (beatCount, 1);
        flash = 1.0;
    }

    // Decays with a 70 ms time constant: about 0.8 after one 16 ms tick and about 0.24 after 100
    // ms.
    flash *= std::exp (-elapsed / 70.0);
    repaint (0, (int) ((float) getHeight() * 0.5f - 80.0f) - 24, getWidth(), 60);
}

//==============================================================================
void HarvaneAudioProcessorEditor::suspendKeyboardTrigger()
{
    auto& model = audioProcessor.appState;

    // Only a trigger that was on is switched off and marked, so the restore leaves a trigger the
    // user had off alone.
    if (model.keyboardTriggerEnabled)
    {
        keyboardTriggerSuspended = true;
        model.setKeyboardTriggerEnabled (false);
    }
}

void HarvaneAudioProcessorEditor::restoreKeyboardTrigger()
{
    if (! keyboardTriggerSuspended)
        return;

    keyboardTriggerSuspended = false;

    if (! audioProcessor.appState.keyboardTriggerEnabled)
        audioProcessor.appState.setKeyboardTriggerEnabled (true);
}

void HarvaneAudioProcessorEditor::beginMidiCapture()
{
    // One capture at a time: while the overlay exists, a second call does nothing.
    if (captureOverlay != nullptr)
        return;

    audioProcessor.startMidiCapture();
    suspendKeyboardTrigger();

    auto overlay = std::make_unique<CaptureOverlay>();
    overlay->onStop = [this] { finishMidiCapture(); };
    overlay->setBounds (getLocalBounds());
    addAndMakeVisible (*overlay);
    // Brought to the front without taking keyboard focus, so it lies above the other children.
    overlay->toFront (false);
    captureOverlay = std::move (overlay);
}

void HarvaneAudioProcessorEditor::finishMidiCapture()
{
    // A stop after the overlay is gone does nothing, so the capture is stopped and converted only
    // once.
    if (captureOverlay == nullptr)
        return;

    // The trigger is restored and recording stopped before any result is reported, so each early
    // return below leaves the editor in its normal state.
    restoreKeyboardTrigger();
    const auto events = audioProcessor.stopMidiCapture();

    // Deleting the button from inside its own click is safe: the button checks for it.
    captureOverlay.reset();

    auto& model = audioProcessor.appState;
    // 120 bpm is used when there is no tempo parameter.
    auto bpm = 120.0;

    if (auto* tempo = audioProcessor.parameters.getRawParameterValue (ParameterIds::tempo))
        bpm = (double) tempo->load();

    const auto midi = capturedMidiFile (events, bpm, audioProcessor.getSampleRate(), model.autoTrimImportSilence);

    if (! midi.has_value())
    {
        model.setStatusText ("No MIDI captured");
        return;
    }

    const auto written = writeCapturedMidiFile (*midi, privateTempFolder());

    // A default File means the write failed.
    if (written == juce::File())
    {
        model.setStatusText ("Couldn't save captured MIDI");
        return;
    }

    // When openCapturedMidi is set, it takes the file instead of the import chooser.
    if (openCapturedMidi)
        openCapturedMidi (written);
    else
        showImportMidiChooser (written);
}

} // namespace harvane
