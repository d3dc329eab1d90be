/*
 * Turns the notes held on a MIDI keyboard into the picker's current chord and drives the glow
 * around the chord-name box. recogniseHeldNotes reads the held pitch classes, bass and effective
 * key from AppState, replaces the chord's parts with the recognised ones and drops anything loaded
 * or named before. It starts the glow only when the recognised chord's signature differs from the
 * last one. startHighlightPulse stamps the start time from millisecondCounter and runs a 16 ms
 * timer; timerCallback turns the elapsed time into pulse, and paintGlow scales its alphas by
 * pulse.
 */
#include "ui/picker/ChordPickerComponent.h"

#include "state/AppState.h"
#include "ui/common/ThemeFonts.h"
#include "ui/picker/HeldChordRecognition.h"

namespace harvane
{

namespace
{
    constexpr juce::uint32 fadeInMs = 120;
    constexpr juce::uint32 holdEndMs = 620;
    constexpr juce::uint32 glowEndMs = 1820;

    /** The glow's strength t milliseconds after it started: a quick fade in, a hold, a slow fade
        out. */
    float glowStrengthAt (juce::uint32 t) noexcept
    {
        if (t < fadeInMs)   return (float) t / (float) fadeInMs;
        if (t < holdEndMs)  return 1.0f;
        // Fades out linearly over the 1,200 ms after the hold, e.g. t = 1220 gives 1 - 600 / 1200
        // = 0.5; at t = 60 the fade-in gives 0.5 too.
        if (t < glowEndMs)  return 1.0f - (float) (t - holdEndMs) / (float) (glowEndMs - holdEndMs);
        return 0.0f;
    }
}

void ChordPickerComponent::recogniseHeldNotes()
{
    if (! appState.midiListenEnabled)
        return;

    // With fewer than two held notes, the picker goes on showing the last recognised chord.
    if (appState.heldPitchClasses.size() < 2)
    {
        // so that the same chord played again glows again
        lastDetectedSignature.clear();
        return;
    }

    const auto held = recogniseHeldChord (appState.heldPitchClasses, appState.bassPitchClass, appState.getEffectiveKey());

    // An empty root means nothing was recognised, and the current chord stays as it was.
    if (held.root.isEmpty())
        return;

    root = held.root;
    quality = held.quality;
    extensions = held.extensions;
    inversion = held.inversion;
    // Pitch classes carry no octave, so the shift starts again from zero.
    octave = 0;

    updateSpellingPreference();
    // These came from a loaded chord or a suggestion and no longer match the held notes, so
    // buildChord builds from the parts alone.
    loadedChord.reset();
    type.clear();
    numeral.clear();
    bass.clear();
    modeLabel.clear();
    lowerStructureSelection.clear();

    updateChordLabel();
    updateInversionButton();
    updateOctaveButtons();
    repaintRootButtons();
    repaintQualityButtons();

    const auto signature = heldChordSignature (held);

    // Comparing signatures keeps a steadily held chord from restarting the glow on every model
    // change.
    if (signature != lastDetectedSignature)
    {
        lastDetectedSignature = signature;
        startHighlightPulse();
    }
}

void ChordPickerComponent::startHighlightPulse()
{
    pulseStartMs = millisecondCounter();
    pulse = 0.0f;
    startTimer (16);
    repaint (glowArea());
}

void ChordPickerComponent::timerCallback()
{
    // Unsigned subtraction stays correct when the millisecond counter wraps around.
    const auto elapsed = millisecondCounter() - pulseStartMs;
    pulse = juce::jlimit (0.0f, 1.0f, glowStrengthAt (elapsed));

    // Past glowEndMs, glowStrengthAt returns 0, so the last repaint clears the glow before the
    // timer stops.
    if (elapsed >= glowEndMs)
        stopTimer();

    repaint (glowArea());
}

juce::Rectangle<int> ChordPickerComponent::glowArea() const
{
    // The outermost ring lies 4.8 px out with a 2 px stroke, reaching about 5.8 px, so a 10 px
    // margin repaints all of it.
    return chordLabel.getBounds().expanded (10);
}

void ChordPickerComponent::paintGlow (juce::Graphics& g) const
{
    const auto green = palette::accentGreen.get();
    const auto box = chordLabel.getBounds().toFloat();
    const auto alphaFor = [this] (float strength)
    {
        // The ring's own strength is scaled by the current pulse, e.g. 0.9 × 0.5 gives 255 × 0.45,
        // which rounds to an alpha of 115.
        return (juce::uint8) juce::roundToInt (255.0f * juce::jlimit (0.0f, 1.0f, strength * pulse));
    };

    g.setColour (green.withAlpha (alphaFor (0.14f)));

    // Three faint halo rings, spread 4.8, 3.2 and 1.6 px out, each with its corner radius grown by
    // its spread.
    for (int n = 3; n >= 1; --n)
    {
        const auto spread = 1.6f * (float) n;
        g.drawRoundedRectangle (box.expanded (spread), 6.0f + spread, 2.0f);
    }

    g.setColour (green.withAlpha (alphaFor (0.9f)));
    g.drawRoundedRectangle (box.getX() + 0.5f, box.getY() + 0.5f, box.getWidth() - 1.0f, box.getHeight() - 1.0f, 6.0f, 1.5f);
}

} // namespace harvane
