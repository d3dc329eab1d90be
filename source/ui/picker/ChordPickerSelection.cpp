/*
 * Carries out the picker's selection rules and draws its root, quality and tension buttons. A
 * button acts only on a mouse release inside its bounds, calling selectRoot, selectQuality or
 * toggleExtension. Each of these updates its part and ends in startFromChangedPart, which drops
 * any lower structure, resets the inversion, refreshes the display and previews the chord.
 * Enharmonic respelling, inversion cycling and octave shifts act on loadedChord when one is
 * engaged; the last two also write through applyToEditedChord. Each button paints from the
 * picker's state: a root by whether it is chosen or a black key, a quality through
 * qualityButtonIsChosen, a tension by whether it is chosen and by tensionStatus.
 */
#include "ui/picker/ChordPickerComponent.h"

#include "state/AppState.h"
#include "theory/ChordQualities.h"
#include "theory/Tensions.h"
#include "ui/common/ThemeFonts.h"
#include "ui/picker/LowerStructure.h"
#include "ui/picker/PickerLooks.h"
#include "ui/picker/PickerSelectionRules.h"

namespace harvane
{

namespace
{
    /** Root buttons look like keys: chosen green, naturals light, sharps and flats dark. */
    constexpr ToggleLook chosenRoot  { { 0xFF92F271, 0xFF519160 }, { 0xFF70C855, 0xFF3F724E }, { 0xFF122505, 0xFFFFFFFF }, 0.5f };
    constexpr ToggleLook naturalRoot { { 0xFF2C2E39, 0xFFF7F3EB }, { 0xFF4A4D5A, 0xFFDDD6CF }, { 0xFFF1F0EC, 0xFF281C13 }, 0.5f };
    constexpr ToggleLook blackKeyRoot { { 0xFF06070B, 0xFF281C13 }, { 0xFF292E38, 0xFF281C13 }, { 0xFFA9AEB8, 0xFFFAF6EE }, 0.5f };

    /** Tension buttons not chosen, by how the key treats the tension: one of the chord's scale
        (green outline), one listed apart (red outline); otherwise the plain inactive look. */
    constexpr ToggleLook availableTension { pickerLooks::inactive.fill, palette::accentGreen, { 0xFFF1F0EC, 0xFF3F724E }, 1.0f };
    constexpr ToggleLook separateTension  { pickerLooks::inactive.fill, { 0xFFE86552, 0xFFCE5342 }, { palette::primaryText.dark, 0xFFB34839 }, 1.0f };

    int clampedOctaveShift (int octave, int delta) noexcept
    {
        // E.g. octave 2 with delta +1 stays 2, so shiftOctave sees no change and returns.
        return juce::jlimit (-2, 2, octave + delta);
    }

    bool isClickInside (const juce::Component& button, const juce::MouseEvent& event)
    {
        // A press dragged off the button and released outside does nothing.
        return button.getLocalBounds().contains (event.getPosition());
    }

    void drawLabel (juce::Graphics& g, const juce::Component& button, const juce::String& text,
                    const juce::Colour& colour, const juce::Font& font)
    {
        g.setColour (colour);
        g.setFont (font);
        g.drawText (text, button.getLocalBounds(), juce::Justification::centred);
    }
}

//==============================================================================
void ChordPickerComponent::startFromChangedPart()
{
    // The loaded chord, bass and popup selection were built on the old parts, so they are dropped.
    loadedChord.reset();
    bass.clear();
    lowerStructureSelection.clear();
    updateLowerStructureButton();

    // A new part can change the tone count, so the chord returns to root position.
    inversion = 0;

    updateChordLabel();
    updateInversionButton();
    repaintExtensionButtons();
    // The preview comes last, so it plays the chord with all its parts settled.
    previewChord();
}

void ChordPickerComponent::selectRoot (const juce::String& noteName)
{
    // Root buttons pass sharp names; while flats are preferred a black key is stored under its
    // flat name, which matches the label the button shows.
    root = noteName.containsChar ('#') && prefersFlats ? toggleEnharmonicName (noteName) : noteName;
    updateSpellingPreference();

    // The mode label, type and numeral came from a suggestion or a loaded chord and no longer
    // describe the new root.
    modeLabel.clear();
    type.clear();
    numeral.clear();

    repaintRootButtons();
    startFromChangedPart();
}

void ChordPickerComponent::selectQuality (const juce::String& qualityId)
{
    // The new quality is combined with the current one rather than simply replacing it, which is
    // how a quality button can be one part of a compound quality.
    quality = combineQualities (quality, qualityId);

    type.clear();
    numeral.clear();

    repaintQualityButtons();
    startFromChangedPart();
}

void ChordPickerComponent::toggleExtension (const juce::String& tensionId)
{
    extensions = toggleTension (extensions, tensionId);
    startFromChangedPart();
}

void ChordPickerComponent::toggleEnharmonicSpelling()
{
    const auto oldRoot = root;
    const auto newRoot = toggleEnharmonicName (root);

    // A natural root has no other spelling, so nothing changes or repaints.
    if (newRoot == oldRoot)
        return;

    root = newRoot;
    updateSpellingPreference();

    // the root stands for a note of the loaded chord (its lower root, its bass or its upper
    // root, by where the chord came from): that note takes the new name too
    if (loadedChord.has_value())
        loadedChord = respellLowerStructureChord (*loadedChord, oldRoot, newRoot);

    // A bass named like the old root is the same note and takes the new name too.
    if (bass == oldRoot)
        bass = newRoot;

    // The pitch stays the same, so nothing is previewed or written to the edited chord.
    updateChordLabel();
    repaintRootButtons();
}

void ChordPickerComponent::cycleInversion()
{
    const auto previous = inversion;

    // A loaded hybrid chord or polychord cycles its own inversion over its upper chord's or its
    // own quality's tones; its tensions are not counted.
    if (loadedChord.has_value() && (loadedChord->bass.isNotEmpty() || loadedChord->upperRoot.isNotEmpty()))
    {
        const auto& cycledQuality = loadedChord->upperRoot.isNotEmpty() ? loadedChord->upperQuality : loadedChord->quality;
        const auto toneCount = (int) getChordIntervals (cycledQuality).size();

        // With fewer than two tones there is nothing to cycle, so the inversion stays put and the
        // method returns below.
        if (toneCount >= 2)
        {
            loadedChord->inversion = nextInversion (loadedChord->inversion, toneCount);
            inversion = loadedChord->inversion;
        }
    }
    else
    {
        inversion = nextInversion (inversion, (int) getChordIntervals (quality, extensions).size());
    }

    // An unchanged inversion is neither shown, played nor written to the progression.
    if (inversion == previous)
        return;

    updateInversionButton();
    updateChordLabel();
    previewChord();
    applyToEditedChord();
}

void ChordPickerComponent::shiftOctave (int delta)
{
    int shifted = 0;

    // A loaded chord's own octave is the one that shifts; octave only mirrors it for the buttons.
    if (loadedChord.has_value())
    {
        shifted = clampedOctaveShift (loadedChord->octave, delta);

        // Already at a limit: nothing is previewed or written.
        if (shifted == loadedChord->octave)
            return;

        loadedChord->octave = shifted;
    }
    else
    {
        shifted = clampedOctaveShift (octave, delta);

        if (shifted == octave)
            return;
    }

    octave = shifted;

    updateOctaveButtons();
    previewChord();
    applyToEditedChord();
}

int ChordPickerComponent::tensionStatus (const juce::String& tensionId) const
{
    // Tensions are checked against root and quality alone; a tension the key does not list counts
    // as 0.
    const auto levels = getAvailableTensions (Chord (root, quality), appState.getEffectiveKey());
    const auto found = levels.find (tensionId);
    return found != levels.end() ? found->second : 0;
}

//==============================================================================
ChordPickerComponent::RootButton::RootButton (ChordPickerComponent& owner, const juce::String& name)
    : noteName (name), picker (owner)
{
}

juce::String ChordPickerComponent::RootButton::label() const
{
    // Black keys are stored under sharp names and show their flat name only while flats are
    // preferred.
    return noteName.containsChar ('#') && picker.prefersFlats ? toggleEnharmonicName (noteName) : noteName;
}

bool ChordPickerComponent::RootButton::isChosen() const
{
    // Either spelling matches, so a root stored as a flat still lights its sharp-named button.
    return picker.root == noteName || picker.root == label();
}

void ChordPickerComponent::RootButton::mouseUp (const juce::MouseEvent& event)
{
    if (isClickInside (*this, event))
        picker.selectRoot (noteName);
}

void ChordPickerComponent::RootButton::paint (juce::Graphics& g)
{
    // The chosen look wins; otherwise a '#' in the stored name marks a black key.
    const auto& look = isChosen() ? chosenRoot : (noteName.containsChar ('#') ? blackKeyRoot : naturalRoot);

    paintToggleShape (g, getLocalBounds().toFloat(), look, 6.0f);
    drawLabel (g, *this, label(), look.text.get(), monoFont (14.0f, mediumWeight));
}

//==============================================================================
ChordPickerComponent::QualityButton::QualityButton (ChordPickerComponent& owner, const juce::String& id, const juce::String& text)
    : qualityId (id), label (text), picker (owner)
{
}

bool ChordPickerComponent::QualityButton::isChosen() const
{
    return qualityButtonIsChosen (qualityId, picker.quality);
}

void ChordPickerComponent::QualityButton::mouseUp (const juce::MouseEvent& event)
{
    if (isClickInside (*this, event))
        picker.selectQuality (qualityId);
}

void ChordPickerComponent::QualityButton::paint (juce::Graphics& g)
{
    const auto& look = isChosen() ? pickerLooks::active : pickerLooks::inactive;

    paintToggleShape (g, getLocalBounds().toFloat(), look, 7.0f);
    drawLabel (g, *this, label, look.text.get(), monoFont (14.0f, 0));
}

//==============================================================================
ChordPickerComponent::ExtensionButton::ExtensionButton (ChordPickerComponent& owner, const juce::String& id, const juce::String& text)
    : tensionId (id), label (text), picker (owner)
{
}

bool ChordPickerComponent::ExtensionButton::isChosen() const
{
    // An exact id match: a tension counts as chosen only under the id the button carries.
    return picker.extensions.contains (tensionId);
}

void ChordPickerComponent::ExtensionButton::mouseUp (const juce::MouseEvent& event)
{
    if (isClickInside (*this, event))
        picker.toggleExtension (tensionId);
}

void ChordPickerComponent::ExtensionButton::paint (juce::Graphics& g)
{
    // Read on every paint, so the outline follows key and root changes once the buttons repaint.
    const auto status = picker.tensionStatus (tensionId);
    // An offered tension keeps its medium-weight label even while it is chosen.
    const auto isOffered = status == 1 || status == 2;

    // A chosen tension shows the active look whatever the key makes of it.
    const auto& look = isChosen()                             ? pickerLooks::active
                     : status == 1                            ? availableTension
                     : status == 2                            ? separateTension
                                                              : pickerLooks::inactive;

    paintToggleShape (g, getLocalBounds().toFloat(), look, 7.0f);
    drawLabel (g, *this, label, look.text.get(), monoFont (15.0f, isOffered ? mediumWeight : 0));
}

} // namespace harvane
