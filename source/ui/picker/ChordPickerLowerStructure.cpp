/*
 * Puts a lower structure (a bass note or a lower chord) under the chord being built, and loads
 * progression chords that already have one. The Lower Structure button opens a popup seeded with
 * lowerStructureSelection; its Done callback runs applyLowerStructure, which stores the selection
 * and either builds loadedChord through placeOverLowerStructure or, when the selection is empty,
 * removes it. loadChordWithLowerStructure works the other way round: it splits a hybrid chord or
 * polychord into a lower root plus tensions for the buttons. It then keeps the whole chord as
 * loadedChord and derives the popup selection back from it.
 */
#include "ui/picker/ChordPickerComponent.h"

#include "state/AppState.h"
#include "theory/NoteNames.h"
#include "ui/common/ScaledPopupWrapper.h"
#include "ui/picker/LowerStructure.h"
#include "ui/picker/LowerStructurePopup.h"

namespace harvane
{

void ChordPickerComponent::showLowerStructurePopup()
{
    // "Done" reports later: it must not reach a picker or an editor that was closed meanwhile
    juce::Component::SafePointer<ChordPickerComponent> safePicker (this);
    juce::Component::SafePointer<juce::Component> safeHost (&findPopupHost (*this));

    auto popup = std::make_unique<LowerStructurePopup> (lowerStructureSelection);
    popup->onDone = [safePicker, safeHost] (const juce::StringArray& chosenNotes)
    {
        if (safePicker != nullptr && safeHost != nullptr)
            safePicker->applyLowerStructure (chosenNotes);
    };

    // The popup is handed over to launchScaledPopup and opens under the button once the mouse
    // button is released.
    launchScaledPopup (lowerStructureButton, std::move (popup), PopupTiming::afterMouseUp);
}

void ChordPickerComponent::applyLowerStructure (const juce::StringArray& chosenNotes)
{
    // The selection is kept even when it is empty, so the popup reopens showing what was chosen
    // last.
    lowerStructureSelection = chosenNotes;

    if (chosenNotes.isEmpty())
    {
        // taking the lower structure away leaves the chord that was on top
        if (loadedChord.has_value() && loadedChord->upperRoot.isNotEmpty())
        {
            // The upper chord's root and quality become the chord's own; the tensions are cleared
            // because they described that chord over the lower root.
            root = loadedChord->upperRoot;
            quality = loadedChord->upperQuality;
            extensions.clear();
            updateSpellingPreference();
        }

        loadedChord.reset();
        bass.clear();
        type.clear();
        numeral.clear();

        updateLowerStructureButton();
        updateChordLabel();
        updateInversionButton();
        repaintRootButtons();
        repaintQualityButtons();
        return;
    }

    // With a chord loaded, only its upper chord is placed anew, so a second lower structure
    // replaces the first instead of stacking under it.
    const auto chordOnTop = loadedChord.has_value() ? upperChordOf (*loadedChord) : Chord (root, quality, extensions);
    auto chord = placeOverLowerStructure (chordOnTop, chosenNotes, keyPrefersFlats (appState.getEffectiveKey()));

    bass = chord.bass;
    type = chord.type;
    numeral.clear();

    // The current inversion and octave carry over, so setting a lower structure keeps the chord's
    // voicing position.
    chord.inversion = inversion;
    chord.octave = octave;
    // From here buildChord returns a copy of this chord instead of one built from the parts.
    loadedChord = chord;

    updateLowerStructureButton();
    updateChordLabel();
    updateInversionButton();
    repaintAllChordButtons();
}

void ChordPickerComponent::loadChordWithLowerStructure (const Chord& chord)
{
    const auto isPolychord = chord.upperRoot.isNotEmpty();
    const auto lowerRoot    = isPolychord ? chord.root : chord.bass;
    // A hybrid chord's lower part is a lone bass note, so it has no quality.
    const auto lowerQuality = isPolychord ? chord.quality : juce::String();
    const auto upperRoot    = isPolychord ? chord.upperRoot : chord.root;
    const auto upperQuality = isPolychord ? chord.upperQuality : chord.quality;

    // C++ % can be negative, so 12 is added before a second modulo; e.g. upper C (0) over bass E
    // (4) gives -4, then 8.
    const auto interval = ((pitchClassFromName (upperRoot) - pitchClassFromName (lowerRoot)) % 12 + 12) % 12;

    root = lowerRoot;
    quality = lowerQuality;
    extensions = lowerStructureTensions (interval, upperQuality, lowerQuality);

    inversion = chord.inversion;
    updateSpellingPreference();
    // Clamped to keep the octave's -2..+2 invariant for chords saved with a larger shift.
    octave = juce::jlimit (-2, 2, chord.octave);

    type = chord.type;
    numeral = chord.numeral;
    bass = chord.bass;
    modeLabel.clear();

    loadedChord = chord;
    // Must come after bass and loadedChord are set, since the selection is derived from both.
    syncLowerStructureSelection();
}

void ChordPickerComponent::syncLowerStructureSelection()
{
    lowerStructureSelection = lowerStructureSelectionFor (bass, loadedChord);
    updateLowerStructureButton();
}

} // namespace harvane
