/*
 * Table-driven tests of the picker's buttons. Each SelectionCase lists the steps a musician takes,
 * the chord that Add then appends, the quality and tension buttons that end up lit, and how many
 * previews played. take turns a step into a click, and litQualities and litTensions read back the
 * chosen buttons in layout order. Further tests cover flat names after the enharmonic switch, the
 * octave limits, which tensions a key offers a chord, and respelling a loaded polychord.
 */
#include "ui/picker/ChordPickerTestSupport.h"

#include "theory/Utf8Text.h"
#include "ui/picker/LowerStructureFixtures.h"

namespace harvane::test
{

namespace
{
    /** One step a musician takes: "root C#", "quality min", "tension b9", "flip" (the enharmonic
        switch), "inv", "up" or "down". */
    using Steps = juce::StringArray;

    // previews counts the entries in played after the steps and before Add.
    struct SelectionCase
    {
        const char* what;
        Steps steps;
        const char* root;
        const char* quality;
        juce::StringArray extensions;
        int inversion;
        int octave;
        juce::StringArray litQualities;
        juce::StringArray litTensions;
        int previews;
    };

    // Inversions cycle through the chord's tones, tensions included: a triad plus 9 and 13 has
    // five tones, so four presses give inversion 4 and the fifth wraps to 0. Presses of flip, up
    // or down past a limit play nothing, which is why those cases count fewer previews than steps.
    const SelectionCase selectionCases[] = {
        { "min then 6 make min6, both lit", { "quality min", "quality 6" }, "C", "min6", {}, 0, 0, { "min", "6" }, {}, 2 },
        { "min over min6 leaves 6", { "quality min", "quality 6", "quality min" }, "C", "6", {}, 0, 0, { "6" }, {}, 3 },
        { "min again gives min6 back", { "quality min", "quality 6", "quality min", "quality min" }, "C", "min6", {}, 0, 0, { "min", "6" }, {}, 4 },
        { "min then maj7 make minmaj7", { "quality min", "quality maj7" }, "C", "minmaj7", {}, 0, 0, { "min", "maj7" }, {}, 2 },
        { "aug then maj7 make augmaj7", { "quality aug", "quality maj7" }, "C", "augmaj7", {}, 0, 0, { "maj7", "aug" }, {}, 2 },
        { "7 then dim make 7b5", { "quality 7", "quality dim" }, "C", "7b5", {}, 0, 0, { "7", "dim" }, {}, 2 },
        { "7 over 7b5 leaves dim", { "quality 7", "quality dim", "quality 7" }, "C", "dim", {}, 0, 0, { "dim" }, {}, 3 },
        { "a chosen quality stays chosen and plays", { "inv", "quality maj" }, "C", "maj", {}, 0, 0, { "maj" }, {}, 2 },
        { "a chosen root stays chosen, plays and resets the inversion", { "inv", "root C" }, "C", "maj", {}, 0, 0, { "maj" }, {}, 2 },
        { "b9 replaces 9", { "tension 9", "tension b9" }, "C", "maj", { "b9" }, 0, 0, { "maj" }, { "b9" }, 2 },
        { "b9 pressed again goes", { "tension 9", "tension b9", "tension b9" }, "C", "maj", {}, 0, 0, { "maj" }, {}, 3 },
        { "b13 replaces 13", { "tension 13", "tension b13" }, "C", "maj", { "b13" }, 0, 0, { "maj" }, { "b13" }, 2 },
        { "tensions keep their order whatever the order pressed", { "tension 13", "tension #11", "tension b9" }, "C", "maj", { "b9", "#11", "13" }, 0, 0, { "maj" }, { "b9", "#11", "13" }, 3 },
        { "a triad cycles to its first inversion", { "inv" }, "C", "maj", {}, 1, 0, { "maj" }, {}, 1 },
        { "and back to root position after the second", { "inv", "inv", "inv" }, "C", "maj", {}, 0, 0, { "maj" }, {}, 3 },
        { "tensions are tones to cycle through", { "tension 9", "tension 13", "inv", "inv", "inv", "inv" }, "C", "maj", { "9", "13" }, 4, 0, { "maj" }, { "9", "13" }, 6 },
        { "five tones wrap after five steps", { "tension 9", "tension 13", "inv", "inv", "inv", "inv", "inv" }, "C", "maj", { "9", "13" }, 0, 0, { "maj" }, { "9", "13" }, 7 },
        { "a tension resets the inversion", { "inv", "tension 9" }, "C", "maj", { "9" }, 0, 0, { "maj" }, { "9" }, 2 },
        { "the octave stops at +2", { "up", "up", "up" }, "C", "maj", {}, 0, 2, { "maj" }, {}, 2 },
        { "the octave stops at -2", { "down", "down", "down" }, "C", "maj", {}, 0, -2, { "maj" }, {}, 2 },
        { "the octave survives a new root", { "up", "root D" }, "D", "maj", {}, 0, 1, { "maj" }, {}, 2 },
        { "the switch turns C# into Db without playing", { "root C#", "flip" }, "Db", "maj", {}, 0, 0, { "maj" }, {}, 1 },
        { "black keys then read flats: A# gives Bb", { "root C#", "flip", "root A#" }, "Bb", "maj", {}, 0, 0, { "maj" }, {}, 2 },
        { "the switch leaves a natural root alone", { "root E", "flip" }, "E", "maj", {}, 0, 0, { "maj" }, {}, 1 },
    };
}

class ChordPickerSelectionTest  : public ChordPickerTest
{
protected:
    void take (const juce::String& step)
    {
        // The text after the first space names the button; single-word steps leave it empty and do
        // not use it.
        const auto target = step.fromFirstOccurrenceOf (" ", false, false);

        if (step.startsWith ("root "))          click (rootButton (target));
        else if (step.startsWith ("quality "))  click (qualityButton (target));
        else if (step.startsWith ("tension "))  click (tensionButton (target));
        else if (step == "flip")                click (picker->enharmonicButton);
        else if (step == "inv")                 click (picker->inversionButton);
        else if (step == "up")                  click (picker->octaveUpButton);
        else if (step == "down")                click (picker->octaveDownButton);
        else                                    FAIL() << "unknown step " << step;
    }

    // Buttons are read in layout order, not press order, which is why "aug then maj7" expects maj7
    // first.
    juce::StringArray litQualities()
    {
        juce::StringArray ids;

        for (auto* button : picker->qualityButtons)
            if (button->isChosen())
                ids.add (button->qualityId);

        return ids;
    }

    juce::StringArray litTensions()
    {
        juce::StringArray ids;

        for (auto* button : picker->extensionButtons)
            if (button->isChosen())
                ids.add (button->tensionId);

        return ids;
    }
};

TEST_F (ChordPickerSelectionTest, ButtonsBuildTheChordThatIsAddedLitAndPlayed)
{
    for (const auto& c : selectionCases)
    {
        SCOPED_TRACE (c.what);
        // Each case starts from a new chord with the octave back at 0, and played is cleared so
        // the count covers only its steps.
        picker->resetToNewChord();
        played.clear();

        for (const auto& step : c.steps)
            take (step);

        EXPECT_EQ (litQualities(), juce::StringArray (c.litQualities));
        EXPECT_EQ (litTensions(), juce::StringArray (c.litTensions));
        EXPECT_EQ ((int) played.size(), c.previews);

        // Add comes after the preview count, so its own effect is not counted.
        click (picker->addButton);
        const auto& added = state->progression.back();
        EXPECT_EQ (added.root, c.root);
        EXPECT_EQ (added.quality, c.quality);
        EXPECT_EQ (added.extensions, c.extensions);
        EXPECT_EQ (added.inversion, c.inversion);
        EXPECT_EQ (added.octave, c.octave);
    }
}

TEST_F (ChordPickerSelectionTest, RootButtonsReadInFlatsAfterAFlatRootAndKeepItLit)
{
    click (rootButton ("C#"));
    // The switch respells the root as Db, and all black-key buttons then read flats while naturals
    // keep their names.
    click (picker->enharmonicButton);

    EXPECT_EQ (rootButton ("C#").label(), "Db");
    EXPECT_EQ (rootButton ("F#").label(), "Gb");
    EXPECT_EQ (rootButton ("E").label(), "E");
    // The button under the C# id stays lit even though it now reads Db.
    EXPECT_TRUE (rootButton ("C#").isChosen());
    EXPECT_FALSE (rootButton ("C").isChosen());
    EXPECT_EQ (picker->chordLabel.getText(), "Db");

    click (rootButton ("F#"));
    // Switching again after choosing F# goes back to sharps, for the root and the button names
    // alike.
    click (picker->enharmonicButton);
    EXPECT_EQ (picker->root, "F#");
    EXPECT_EQ (rootButton ("A#").label(), "A#");
}

TEST_F (ChordPickerSelectionTest, OctaveButtonsShowTheShiftAndStopAtTheEnds)
{
    click (picker->octaveUpButton);
    EXPECT_EQ (picker->octaveUpButton.getButtonText(), utf8 ("\xe2\x86\x91 +1"));
    EXPECT_EQ (picker->octaveDownButton.getButtonText(), utf8 ("\xe2\x86\x93"));

    click (picker->octaveUpButton);
    // After two presses the octave is at +2 and the up button is disabled.
    EXPECT_FALSE (picker->octaveUpButton.isEnabled());

    // Resetting returns the octave to 0, so the down limit is tested from a clean start.
    picker->resetToNewChord();
    click (picker->octaveDownButton);
    EXPECT_TRUE (picker->octaveDownButton.isEnabled());
    click (picker->octaveDownButton);
    EXPECT_EQ (picker->octaveDownButton.getButtonText(), utf8 ("\xe2\x86\x93 -2"));
    EXPECT_FALSE (picker->octaveDownButton.isEnabled());
    EXPECT_TRUE (picker->octaveUpButton.isEnabled());
}

TEST_F (ChordPickerSelectionTest, TensionButtonsFollowWhatTheKeyOffersTheChord)
{
    state->setKeyOverride (key ("C"));
    click (rootButton ("G"));
    click (qualityButton ("7"));

    EXPECT_EQ (picker->tensionStatus ("9"), 1);
    EXPECT_EQ (picker->tensionStatus ("13"), 1);
    EXPECT_EQ (picker->tensionStatus ("11"), 2);
    EXPECT_EQ (picker->tensionStatus ("#9"), 0);

    // Pressing 7 again turns it off, and min then leaves G minor, a triad.
    click (qualityButton ("7"));
    click (qualityButton ("min"));

    for (const auto& option : { "9", "b9", "#9", "11", "#11", "13", "b13" })
        EXPECT_EQ (picker->tensionStatus (option), 0) << "a triad is offered no tension: " << option;

    click (tensionButton ("#9"));
    EXPECT_TRUE (tensionButton ("#9").isChosen()) << "a tension the key does not offer can still be chosen";
}

TEST_F (ChordPickerSelectionTest, TheSwitchRespellsTheNoteALoadedChordShowsAsItsRoot)
{
    // a polychord from the progression shows its lower root
    picker->loadChordWithLowerStructure (polychordOf ("E", "maj", "C#", "min"));

    // A loaded polychord shows its lower root, so the switch respells C# as Db and leaves the
    // upper E alone.
    click (picker->enharmonicButton);
    EXPECT_EQ (picker->buildChord().root, "Db");
    EXPECT_EQ (picker->buildChord().upperRoot, "E");
    EXPECT_EQ (picker->chordLabel.getText(), "E | Dbm");
    EXPECT_EQ (picker->lowerStructureSelection, juce::StringArray ("C#", "E", "G#")) << "the popup names notes in sharps";

    // after the popup, the root is the chord on top
    picker->resetToNewChord();
    click (rootButton ("F#"));
    // After the popup the picker's F# is the upper chord, so the switch respells it and not the
    // lower C.
    picker->applyLowerStructure ({ "C", "E", "G" });
    played.clear();

    click (picker->enharmonicButton);
    EXPECT_EQ (picker->buildChord().upperRoot, "Gb");
    EXPECT_EQ (picker->buildChord().root, "C");
    EXPECT_EQ (picker->chordLabel.getText(), "Gb | C");
    // Respelling changes no pitch, so nothing is previewed.
    EXPECT_TRUE (played.empty());
}

} // namespace harvane::test
