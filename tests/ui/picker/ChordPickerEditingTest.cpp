/*
 * Tests how the chord picker edits a chord already in the progression, as opposed to building a
 * new one. Selecting a card loads its chord and turns the add button into a save. Octave and
 * inversion changes write to the progression at once with one undo step each, saving keeps the
 * chord's id, tie, duration and melody note, and deselecting or deleting the chord returns the
 * picker to a fresh C major. deliver follows each state change whose effect on the picker is
 * checked, so that the change reaches the picker first.
 */
#include "ui/picker/ChordPickerTestSupport.h"

#include "suggest/ChordSuggestion.h"
#include "theory/Utf8Text.h"
#include "ui/picker/PickerLooks.h"

namespace harvane::test
{

class ChordPickerEditingTest  : public ChordPickerTest
{
protected:
    /** Puts a chord into the progression at index 1 (after C and Am's first) and selects its
        card, as the progression panel does before it hands the chord to the picker. */
    Chord selectForEditing (Chord chord)
    {
        // Assigning straight into the progression replaces its second entry with the chord under
        // test, keeping the same index that the selection then points to.
        state->progression[1] = chord;
        // Clearing the undo stack here means the tests count only the undo steps made after the
        // chord was loaded.
        state->undoStack.clear();
        state->setSelectedChordIndex (1);
        picker->editChord (chord);
        deliver();
        // Returned so that callers can compare ids after saving or changing it.
        return chord;
    }

    void expectNewCMajor()
    {
        // A new chord carries no edit id, so Add appends instead of replacing.
        EXPECT_FALSE (picker->editingChordId.has_value());
        EXPECT_EQ (picker->chordLabel.getText(), "C");
        EXPECT_EQ (picker->addButton.getButtonText(), "+  Add to progression");
        EXPECT_EQ (picker->inversionButton.getButtonText(), "Inv");
        EXPECT_EQ (picker->octaveDownButton.getButtonText(), utf8 ("\xe2\x86\x93"));
        EXPECT_EQ (picker->octaveUpButton.getButtonText(), utf8 ("\xe2\x86\x91"));
        EXPECT_TRUE (rootButton ("C").isChosen());
        EXPECT_TRUE (qualityButton ("maj").isChosen());
        // Returning to a new chord also clears the selection in the shared state, not only the
        // picker's own fields.
        EXPECT_FALSE (state->selectedChordIndex.has_value());
    }
};

TEST_F (ChordPickerEditingTest, ANewPanelOffersCMajorWithItsTonesInTheTooltip)
{
    expectNewCMajor();
    // The tooltip lists the chord's tones from top to bottom, one per line.
    EXPECT_EQ (picker->chordLabel.getTooltip(), "G\nE\nC");
    EXPECT_TRUE (played.empty());
}

TEST_F (ChordPickerEditingTest, AddingAppendsTheChordAndStartsAgainFromCMajor)
{
    // A card selected without editChord does not turn Add into a save: the chord is still appended
    // at the end.
    state->setSelectedChordIndex (0);
    deliver();
    click (rootButton ("D"));
    click (qualityButton ("min7"));
    click (picker->addButton);
    deliver();

    // The progression started as C and Am; Dm7 goes after them.
    EXPECT_EQ (displaysOf (state->progression), juce::StringArray ("C", "Am", "Dm7"));
    // An appended chord reports "added", while a saved one reports "updated".
    EXPECT_EQ (state->takeStatusText(), "Dm7 added");
    expectNewCMajor();
}

TEST_F (ChordPickerEditingTest, AnOctaveBeyondTheRangeLoadsAsTheTopOfIt)
{
    auto chord = Chord ("F", "maj7");
    chord.octave = 5;
    selectForEditing (chord);

    // An octave of 5 is outside the picker's range and is clamped to its top, 2.
    EXPECT_EQ (picker->octave, 2);
    EXPECT_EQ (picker->octaveUpButton.getButtonText(), utf8 ("\xe2\x86\x91 +2"));
    EXPECT_EQ (picker->octaveUpButton.findColour (juce::TextButton::buttonColourId), pickerLooks::active.fill.get());
    // At the top, the up button is disabled and shown in the active fill.
    EXPECT_FALSE (picker->octaveUpButton.isEnabled());
    // Loading a chord for editing switches the button to saving.
    EXPECT_EQ (picker->addButton.getButtonText(), "Save Chord in Progression");
    EXPECT_TRUE (played.empty()) << "loading a chord plays nothing";
}

TEST_F (ChordPickerEditingTest, OctaveAndInversionGoToTheEditedChordAtOnceOneUndoStepEach)
{
    const auto chord = selectForEditing (Chord ("F", "maj"));

    click (picker->octaveUpButton);
    deliver();
    // Each click writes the edited chord into the progression at once and pushes its own undo
    // step.
    EXPECT_EQ (state->progression[1].octave, 1);
    EXPECT_EQ (state->undoStack.size(), 1u);

    click (picker->inversionButton);
    deliver();
    EXPECT_EQ (state->progression[1].inversion, 1);
    EXPECT_EQ (state->undoStack.size(), 2u);
    // The chord is changed in place, so its id is unchanged.
    EXPECT_EQ (state->progression[1].id, chord.id);
    // Each of the two clicks previews the chord once.
    EXPECT_EQ (played.size(), 2u);

    // a change made elsewhere (the card's own controls) reaches the picker
    state->setChordInversion (1, 2);
    deliver();
    EXPECT_EQ (picker->inversionButton.getButtonText(), "Inv 2");
    // That change from outside the picker is an undo step of its own, the third.
    EXPECT_EQ (state->undoStack.size(), 3u);
}

TEST_F (ChordPickerEditingTest, SavingReplacesTheChordKeepingIdentityTieDurationAndMelody)
{
    auto chord = Chord ("F", "maj");
    chord.tied = true;
    chord.duration = 2.0f;
    chord.melodyNote = "A4";
    selectForEditing (chord);

    // The quality is only staged; clicking Add writes it, keeping the fields that selectForEditing
    // set.
    click (qualityButton ("maj7"));
    click (picker->addButton);
    deliver();

    const auto& saved = state->progression[1];
    EXPECT_EQ (saved.display, "Fmaj7");
    EXPECT_EQ (saved.id, chord.id);
    EXPECT_TRUE (saved.tied);
    EXPECT_EQ (saved.duration, 2.0f);
    EXPECT_EQ (saved.melodyNote, "A4");
    // The whole save, quality included, is one undo step.
    EXPECT_EQ (state->undoStack.size(), 1u);
    EXPECT_EQ (state->takeStatusText(), "Fmaj7 updated");
    expectNewCMajor();
}

TEST_F (ChordPickerEditingTest, DeselectingOrDeletingTheEditedChordStartsANewOne)
{
    selectForEditing (Chord ("F", "maj"));
    // Clearing the selection drops the edit just as deleting the chord does below.
    state->setSelectedChordIndex (std::nullopt);
    deliver();
    expectNewCMajor();

    selectForEditing (Chord ("G", "7"));
    state->removeChord (1);
    deliver();
    expectNewCMajor();
    // Neither reset previews anything.
    EXPECT_TRUE (played.empty());
}

TEST_F (ChordPickerEditingTest, ASuggestionLoadsWithItsModeAndCategory)
{
    auto suggestion = makeSuggestion ("D", "min7", "ii7", "dorian", "modal", 0.8);
    suggestion.inversion = 1;
    selectForEditing (Chord ("F", "maj"));
    // A suggestion shown while a chord is being edited starts a new chord, so Add appends again
    // instead of saving over the edited one.
    picker->showSuggestion (suggestion);

    EXPECT_EQ (picker->chordLabel.getText(), "Dm7 (Dorian)");
    EXPECT_EQ (picker->addButton.getButtonText(), "+  Add to progression");
    EXPECT_EQ (picker->inversionButton.getButtonText(), "Inv 1");

    // The suggestion's category and numeral go into the built chord.
    const auto built = picker->buildChord();
    EXPECT_EQ (built.type, "modal");
    EXPECT_EQ (built.numeral, "ii7");
    EXPECT_TRUE (played.empty());

    // Changing the quality keeps the mode in the label but drops the suggestion's category from
    // the chord that would be built.
    click (qualityButton ("7"));
    EXPECT_EQ (picker->chordLabel.getText(), "D7 (Dorian)") << "a quality keeps the mode's name";
    EXPECT_TRUE (picker->buildChord().type.isEmpty());
}

TEST_F (ChordPickerEditingTest, HeaderKeepsTheChordNameReadableInANarrowPanel)
{
    struct LayoutCase
    {
        int width;
        int labelWidth;
        int enharmonicWidth;
    };

    // full size: the name takes what the right-hand controls leave; narrower, it keeps 80 px
    // and the enharmonic button gives way first
    for (const auto& c : { LayoutCase { 1280, 1014 - 432, 46 }, LayoutCase { 750, 80, 18 } })
    {
        SCOPED_TRACE (c.width);
        picker->setSize (c.width, 300);

        // At 750 px the label stops shrinking at 80 px and the enharmonic button narrows instead.
        EXPECT_EQ (picker->chordLabel.getWidth(), c.labelWidth);
        EXPECT_EQ (picker->enharmonicButton.getWidth(), c.enharmonicWidth);
        EXPECT_EQ (picker->addButton.getWidth(), 200);
        EXPECT_EQ (picker->inversionButton.getWidth(), 54);
        // The quality row's position and the label's height stay fixed whatever the width.
        EXPECT_EQ (picker->qualityButtons[0]->getY(), 134);
        EXPECT_EQ (picker->chordLabel.getHeight(), 30);
        EXPECT_EQ (picker->chordLabel.getY(), 25);
    }

    // Root buttons come in two heights, 52 px for C and 36 px for C#.
    EXPECT_EQ (rootButton ("C").getHeight(), 52);
    EXPECT_EQ (rootButton ("C#").getHeight(), 36);
    EXPECT_EQ (picker->lowerStructureButton.getY(), 134 + 3 + 43);
}

TEST_F (ChordPickerEditingTest, ChosenRootsAndTheHeldChordGlowAreDrawnInTheThemeGreen)
{
    for (const auto dark : bothThemes)
    {
        SCOPED_TRACE (dark ? "dark" : "light");
        darkMode = dark;
        // refreshTheme is called after each theme switch so the picker's colours match darkMode
        // before painting.
        picker->refreshTheme();

        picker->pulse = 0.0f;
        // Painted once with no glow, as a baseline for the edge comparison below.
        const auto withoutGlow = paintToImage (*picker);
        picker->pulse = 1.0f;
        const auto image = paintToImage (*picker);
        const auto chosen = rootButton ("C").getBounds();
        const auto other = rootButton ("D").getBounds();
        const auto box = picker->chordLabel.getBounds();

        // The top of the chosen root's button, 4 px below its edge, shows the theme's chosen
        // colour, while the unchosen D shows the plain button fill.
        EXPECT_EQ (hex (image.getPixelAt (chosen.getCentreX(), chosen.getY() + 4)), hex (juce::Colour (dark ? 0xFF92F271 : 0xFF519160)));
        EXPECT_EQ (hex (image.getPixelAt (other.getCentreX(), other.getY() + 4)), hex (juce::Colour (dark ? 0xFF2C2E39 : 0xFFF7F3EB)));
        // Pixel (4, 100) lies on the picker's background.
        EXPECT_EQ (hex (image.getPixelAt (4, 100)), hex (juce::Colour (dark ? 0xFF282A34 : 0xFFF3EDE2)));

        const auto edge = image.getPixelAt (box.getCentreX(), box.getY());
        const auto plainEdge = withoutGlow.getPixelAt (box.getCentreX(), box.getY());
        // Green minus red measures how green a pixel is, so a larger value with the glow than
        // without it shows that the glow tints the label's top edge green.
        EXPECT_GT (edge.getGreen() - edge.getRed(), plainEdge.getGreen() - plainEdge.getRed()) << "the glow outlines the chord name in green";
    }
}

} // namespace harvane::test
