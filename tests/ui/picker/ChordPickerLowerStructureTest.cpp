/*
 * Tests the lower structure, a part placed under the picker's chord from a popup. One chosen note
 * puts the chord over a bass, and several notes make a polychord with the picker's chord on top.
 * The tests check how the picker shows, builds, respells and reloads such chords, and that a new
 * root, quality or tension drops the lower part. Popup tests go through openLowerStructurePopup,
 * choose and the popup's buttons and then wait for the call-out box to close; the others call
 * applyLowerStructure directly.
 */
#include "ui/picker/ChordPickerTestSupport.h"

#include "ui/picker/LowerStructureFixtures.h"
#include "ui/picker/PickerLooks.h"

namespace harvane::test
{

using ChordPickerLowerStructureTest = ChordPickerTest;

TEST_F (ChordPickerLowerStructureTest, OneNoteFromThePopupPutsTheChordOverABass)
{
    click (rootButton ("F"));
    // Clicking F previewed it, so the list is cleared to show that the popup adds no preview of
    // its own.
    played.clear();
    // The window is widened so that the popup's size can be checked at that width.
    window.setSize (1920, 1290);

    auto* popup = openLowerStructurePopup();
    ASSERT_NE (popup, nullptr);
    ASSERT_NE (popup->getParentComponent(), nullptr);
    EXPECT_EQ (popup->getParentComponent()->getBounds().getWidth(), 510) << "scaled like the 1920-wide editor";
    EXPECT_EQ (popup->getParentComponent()->getBounds().getHeight(), 243);
    choose (*popup, { "G" });
    click (popup->doneButton);
    // The box closes asynchronously, so the picker is checked only after it has gone.
    runMessagesUntil ([this] { return openCallOutBox() == nullptr; });

    EXPECT_EQ (picker->chordLabel.getText(), "F/G");
    EXPECT_EQ (picker->buildChord().type, "hybrid");
    EXPECT_EQ (picker->buildChord().bass, "G");
    EXPECT_EQ (picker->lowerStructureButton.findColour (juce::TextButton::buttonColourId), pickerLooks::active.fill.get());
    EXPECT_TRUE (played.empty());

    // Reopening shows the stored choice, so the popup starts from what was applied.
    auto* reopened = openLowerStructurePopup();
    ASSERT_NE (reopened, nullptr);
    EXPECT_EQ (reopened->selection, juce::StringArray ("G"));
}

TEST_F (ChordPickerLowerStructureTest, AChordFromThePopupMakesAPolychordAndClearingItGivesTheUpperChordBack)
{
    click (rootButton ("D"));
    // Three notes form a C major chord under the D picked above, giving a polychord.
    picker->applyLowerStructure ({ "C", "E", "G" });

    EXPECT_EQ (picker->chordLabel.getText(), "D | C");
    EXPECT_TRUE (rootButton ("D").isChosen()) << "the buttons keep showing the chord on top";

    click (picker->addButton);
    const auto& added = state->progression.back();
    // The lower chord is stored in root and quality, and the picker's D goes into upperRoot and
    // upperQuality.
    EXPECT_EQ (added.root, "C");
    EXPECT_EQ (added.quality, "maj");
    EXPECT_EQ (added.upperRoot, "D");
    EXPECT_EQ (added.upperQuality, "maj");
    EXPECT_TRUE (added.extensions.isEmpty());
    EXPECT_EQ (added.type, "polychord");

    picker->editChord (added);
    // Clearing the lower structure of a loaded polychord gives back the upper chord as a new
    // chord, not as the loaded one.
    picker->applyLowerStructure ({});
    EXPECT_EQ (picker->chordLabel.getText(), "D");
    EXPECT_EQ (picker->root, "D");
    EXPECT_EQ (picker->quality, "maj");
    EXPECT_TRUE (picker->extensions.isEmpty());
    EXPECT_FALSE (picker->loadedChord.has_value());
}

TEST_F (ChordPickerLowerStructureTest, ANoteWithASharpIsWrittenWithItsFlatInAFlatKey)
{
    // In F the bass is spelled Db, while the selection keeps the sharp name the popup uses.
    state->setKeyOverride (key ("F"));
    picker->applyLowerStructure ({ "C#" });

    EXPECT_EQ (picker->bass, "Db");
    EXPECT_EQ (picker->chordLabel.getText(), "C/Db");
    EXPECT_EQ (picker->lowerStructureSelection, juce::StringArray ("C#"));
}

TEST_F (ChordPickerLowerStructureTest, LoadedChordsShowTheirUpperChordAsTensionsOverTheLowerOne)
{
    struct LoadCase
    {
        const char* what;
        Chord chord;
        const char* root;
        const char* quality;
        juce::StringArray tensions;
        juce::StringArray selection;
    };

    const LoadCase cases[] = {
        { "F/G: A is a ninth and C an eleventh over G", hybridOf ("F", "maj", "G"), "G", "", { "9", "11" }, { "G" } },
        { "D | C: D, F# and A over C", polychordOf ("D", "maj", "C", "maj"), "C", "maj", { "9", "#11", "13" }, { "C", "E", "G" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        picker->editChord (c.chord);

        EXPECT_EQ (picker->root, c.root);
        EXPECT_EQ (picker->quality, c.quality);
        EXPECT_EQ (picker->extensions, c.tensions);
        EXPECT_EQ (picker->lowerStructureSelection, c.selection);
        EXPECT_EQ (picker->chordLabel.getText(), c.chord.display);
        // The built chord keeps the loaded chord's id, so saving replaces it.
        EXPECT_EQ (picker->buildChord().id, c.chord.id);

        for (auto* button : picker->qualityButtons)
            EXPECT_EQ (button->isChosen(), button->qualityId == c.quality);
    }
}

TEST_F (ChordPickerLowerStructureTest, APolychordSuggestionLoadsWithItsCategory)
{
    picker->showSuggestion (polychordSuggestion());

    EXPECT_EQ (picker->chordLabel.getText(), "D | C");
    EXPECT_EQ (picker->extensions, juce::StringArray ("9", "#11", "13"));
    EXPECT_EQ (picker->buildChord().type, "polychord");
    EXPECT_EQ (picker->buildChord().upperRoot, "D");
}

TEST_F (ChordPickerLowerStructureTest, InversionAndOctaveChangeTheLoadedChord)
{
    picker->editChord (hybridOf ("F", "maj", "G"));

    click (picker->inversionButton);
    click (picker->octaveDownButton);

    const auto built = picker->buildChord();
    // The upper chord has three tones, so one press gives inversion 1.
    EXPECT_EQ (built.inversion, 1) << "cycled through the upper chord's three tones";
    EXPECT_EQ (built.octave, -1);
    EXPECT_EQ (built.bass, "G");
    ASSERT_EQ (played.size(), 2u);
    // The inversion and octave presses each previewed once, and the preview keeps the bass.
    EXPECT_EQ (played.back().bass, "G");
}

TEST_F (ChordPickerLowerStructureTest, ARootTensionOrQualityDropsTheLowerStructure)
{
    for (const auto* press : { "root", "quality", "tension" })
    {
        SCOPED_TRACE (press);
        // Each pass starts from a new chord over G, so every press is tested against the same
        // lower structure.
        picker->resetToNewChord();
        picker->applyLowerStructure ({ "G" });

        if (juce::String (press) == "root")          click (rootButton ("C"));
        else if (juce::String (press) == "quality")  click (qualityButton ("maj"));
        else                                         click (tensionButton ("9"));

        EXPECT_FALSE (picker->loadedChord.has_value());
        EXPECT_TRUE (picker->bass.isEmpty());
        EXPECT_TRUE (picker->lowerStructureSelection.isEmpty());
        EXPECT_FALSE (picker->chordLabel.getText().contains ("/"));
        EXPECT_EQ (picker->lowerStructureButton.findColour (juce::TextButton::buttonColourId), pickerLooks::inactive.fill.get());
    }
}

TEST_F (ChordPickerLowerStructureTest, APopupClosedWithoutDoneChangesNothing)
{
    picker->applyLowerStructure ({ "G" });

    auto* popup = openLowerStructurePopup();
    ASSERT_NE (popup, nullptr);
    choose (*popup, { "A", "C#" });
    click (popup->clearButton);
    // Dismissing the box without Done discards the popup's choice and even its Clear.
    openCallOutBox()->dismiss();
    ASSERT_TRUE (runMessagesUntil ([this] { return openCallOutBox() == nullptr; }));

    EXPECT_EQ (picker->chordLabel.getText(), "C/G");
    EXPECT_EQ (picker->lowerStructureSelection, juce::StringArray ("G"));
}

TEST_F (ChordPickerLowerStructureTest, APickerClosedBeforeThePopupOpensOrReportsIsLeftAlone)
{
    // closed between the click and the mouse release: the popup never opens
    click (picker->lowerStructureButton);
    // The picker is destroyed before the popup can open, and the messages that follow must not
    // open a box for it.
    picker.reset();
    runMessagesFor (50);
    EXPECT_EQ (openCallOutBox(), nullptr);

    // closed while the popup is open: "Done" reports to nobody and still closes the box
    picker = std::make_unique<ChordPickerComponent> (*state, nullptr);
    window.addAndMakeVisible (*picker);
    picker->setBounds (0, 560, 1280, 300);

    auto* popup = openLowerStructurePopup();
    ASSERT_NE (popup, nullptr);
    choose (*popup, { "G" });
    // With the picker gone, Done has nobody to report to, yet it still has to close the box.
    picker.reset();
    click (popup->doneButton);
    EXPECT_TRUE (runMessagesUntil ([this] { return openCallOutBox() == nullptr; }));
}

} // namespace harvane::test
