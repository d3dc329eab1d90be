/*
 * Drives key changes through the editor the way a user does and checks the model, the strip and
 * the suggestions after each one. The fixture loads a progression and a fixed key before it opens
 * the editor, and puts the editor on the desktop only when a display is ready. The helpers click
 * the "+" and "Key Change" zones of a connector, look for the popup inside a call-out box, then
 * click a key's disc and the fixed "Modulate" point. The tests then read the key changes and undo
 * depth, and check the toast, the pivot tab and the Roman numerals.
 */
#include <gtest/gtest.h>

#include <optional>

#include "state/EffectiveKey.h"
#include "ui/common/KeyChangePopup.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/picker/SuggestionFilterTabs.h"
#include "ui/progression/ArrowConnector.h"
#include "ui/progression/ChordCard.h"
#include "ui/progression/ProgressionStrip.h"

namespace harvane::test
{
namespace
{

using Strip = ProgressionComponent::Strip;

/** A key change made the way a musician makes it: "+" on a connector of the editor's strip,
    "Key Change", and a key picked in the popup that opens. */
class EditorKeyChangeTest  : public EditorTest
{
protected:
    // Opens with C major set as the key override.
    HarvaneAudioProcessorEditor& openInCMajor (std::vector<Chord> chords)
    {
        return openInKey (std::move (chords), { "C", "major", 1.0 });
    }

    HarvaneAudioProcessorEditor& openInKey (std::vector<Chord> chords, KeyInfo key)
    {
        auto& p = makeProcessor();
        // The progression and the key are set and announced before the editor is created, so it
        // opens showing them.
        p.appState.replaceProgression (std::move (chords));
        p.appState.keyOverride = key;
        p.appState.sendChangeMessage();
        auto& e = open();

        // On screen, as in the program: a call-out box in a window that is not shown is closed.
        // The box takes the keyboard focus, so this waits for the other test programs' turns.
        if (displayReady)
        {
            // The focus turn is held until the fixture is destroyed, since the call-out box takes
            // the keyboard focus.
            focusTurn.emplace();
            e.addToDesktop (0);
            e.setVisible (true);
        }

        // Lets the first layout and messages settle before the test starts clicking.
        runMessagesFor (20);
        return e;
    }

    ~EditorKeyChangeTest() override
    {
        // Takes the window off the desktop when the test ends.
        if (editor != nullptr)
            editor->removeFromDesktop();
    }

    Strip& strip() const    { return *editor->progression.strip; }

    static void click (juce::Component& component, juce::Point<int> position)
    {
        // Press and release happen at the same point, so the click cannot turn into a drag.
        EditorTest::click (component, position, position);
    }

    /** The key popup shown in a call-out box of the editor, once one has opened. */
    KeyChangePopup* openedKeyPopup()
    {
        // Looks two levels inside each call-out box among the editor's children for the popup.
        const auto find = [this]() -> KeyChangePopup*
        {
            for (auto* child : editor->getChildren())
                if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                    for (auto* inBox : box->getChildren())
                        for (auto* wrapped : inBox->getChildren())
                            if (auto* popup = dynamic_cast<KeyChangePopup*> (wrapped))
                                return popup;

            return nullptr;
        };

        // Waits up to a second; when no popup appears it returns nullptr and the caller's
        // assertion fails.
        runMessagesUntil ([&] { return find() != nullptr; }, 1000);
        return find();
    }

    bool callOutIsOpen() const
    {
        // A box that is no longer modal counts as closed.
        for (auto* child : editor->getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                if (box->isCurrentlyModal (false))
                    return true;

        return false;
    }

    /** "+" and then "Key Change" on the connector after the chord; the popup that opens. */
    KeyChangePopup* chooseKeyChangeAfter (int chordIndex)
    {
        // arrows[chordIndex] is the connector following that chord; its "+" opens the menu that
        // holds "Key Change".
        auto& connector = *strip().arrows[chordIndex];
        click (connector, connector.getPlusButtonZone().getCentre());
        click (connector, connector.getKeyChangeItemZone().getCentre());
        return openedKeyPopup();
    }

    /** Clicks a key's disc, then "Modulate to …". */
    static void pick (KeyChangePopup& popup, int keyId)
    {
        click (popup, KeyChangePopup::discCentre (keyId).roundToInt());
        // The fixed point (170, 414) in the popup is where the test expects "Modulate to …".
        click (popup, { 170, 414 });
    }

    bool pivotTabShown() const
    {
        // The pivot tab counts as shown only if its segment exists and is visible.
        const auto* pivot = editor->suggestions.typeTabs->segmentFor ("pivot");
        return pivot != nullptr && pivot->isVisible();
    }

    juce::StringArray keyChanges() const
    {
        juce::StringArray described;

        // Each change reads as the id of the chord it follows plus the key's name, such as "<id> D
        // major".
        for (const auto& change : processor->appState.keyChanges)
            described.add (change.afterChordId + " " + change.key.getDisplayName());

        return described;
    }

    // Popup key ids used by the tests: picking dMajor must produce a "D major" entry.
    static constexpr int cMajor = 0, gMajor = 1, dMajor = 2;

    // Empty unless the editor was put on screen.
    std::optional<ScopedKeyboardFocusTurn> focusTurn;
};

TEST_F (EditorKeyChangeTest, KeyChangeAfterTheLastChordModulatesInOneUndoStepAndOpensThePivots)
{
    auto& e = openInCMajor ({ Chord ("C", "maj"), Chord ("F", "maj") });
    auto& model = processor->appState;
    const auto afterF = chordIdText (model.progression[1]) + " D major";
    const auto undoDepth = model.undoStack.size();
    ASSERT_FALSE (pivotTabShown());

    auto* popup = chooseKeyChangeAfter (1);
    ASSERT_NE (popup, nullptr) << "the program opens the key popup itself";
    EXPECT_TRUE (callOutIsOpen());
    EXPECT_FALSE (popup->isSetKeyMode());
    EXPECT_EQ (popup->getCurrentId(), cMajor) << "the key in force at F is marked";
    // G major, the major key a fifth above C, is preselected.
    EXPECT_EQ (popup->getSelectedId(), gMajor);

    // the key in force cannot be picked
    click (*popup, KeyChangePopup::discCentre (cMajor).roundToInt());
    EXPECT_EQ (popup->getSelectedId(), gMajor);

    pick (*popup, dMajor);
    runMessagesFor (20);
    EXPECT_FALSE (callOutIsOpen());
    EXPECT_EQ (keyChanges(), juce::StringArray (afterF));
    // Modulating adds one step to the undo stack, so a single undo removes the key change.
    EXPECT_EQ (model.undoStack.size(), undoDepth + 1);
    EXPECT_EQ (e.toast.getMessage(), "Modulated to D major");

    ASSERT_TRUE (pivotTabShown());
    click (*e.suggestions.typeTabs->segmentFor ("pivot"), { 5, 5 });
    runMessagesFor (20);
    EXPECT_EQ (e.suggestions.captionPrefixLabel.getText(), juce::String (juce::CharPointer_UTF8 ("C major \xe2\x86\x92 D major")));

    click (e.toolbar.undoButton, { 5, 5 });
    runMessagesFor (20);
    EXPECT_TRUE (model.keyChanges.empty());
    // With the change undone, the pivot tab hides again.
    EXPECT_FALSE (pivotTabShown());

    click (e.toolbar.redoButton, { 5, 5 });
    runMessagesFor (20);
    EXPECT_EQ (keyChanges(), juce::StringArray (afterF));
    EXPECT_TRUE (pivotTabShown());
}

TEST_F (EditorKeyChangeTest, FromAMinorKeyThePopupMarksThatMinorKeyAndOffersTheMinorKeyAFifthAbove)
{
    constexpr int aMinor = 12, eMinor = 13, cMajorId = 0;
    openInKey ({ Chord ("A", "min"), Chord ("D", "min") }, { "A", "minor", 1.0 });

    auto* popup = chooseKeyChangeAfter (1);
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (popup->getHeaderKeyText(), "A minor");
    EXPECT_EQ (popup->getCurrentId(), aMinor) << "A minor, not A major, is the key in force";
    EXPECT_EQ (popup->getSelectedId(), eMinor);
    EXPECT_EQ (popup->getKeyDisplayName(), "E minor");

    // A minor cannot be picked; its relative major can
    click (*popup, KeyChangePopup::discCentre (aMinor).roundToInt());
    EXPECT_EQ (popup->getSelectedId(), eMinor);
    click (*popup, KeyChangePopup::discCentre (cMajorId).roundToInt());
    EXPECT_EQ (popup->getSelectedId(), cMajorId);

    pick (*popup, eMinor);
    // Waits up to ten seconds for the box to close before reading the key changes.
    runMessagesUntil ([this] { return ! callOutIsOpen(); }, 10000);
    EXPECT_EQ (keyChanges(), juce::StringArray (chordIdText (processor->appState.progression[1]) + " E minor"));
}

TEST_F (EditorKeyChangeTest, ChordsAfterTheKeyChangeReadTheirNumeralsInTheNewKey)
{
    openInCMajor ({ Chord ("C", "maj"), Chord ("F", "maj"), Chord ("G", "7") });
    // Before the change, G7 reads as V7 in C major.
    ASSERT_EQ (strip().cards[2]->analysis.numeral, "V7");

    auto* popup = chooseKeyChangeAfter (1);
    ASSERT_NE (popup, nullptr);
    pick (*popup, dMajor);
    runMessagesFor (20);

    const auto& connector = *strip().arrows[1];
    ASSERT_TRUE (connector.keyChange.has_value());
    EXPECT_EQ (connector.keyChange->getDisplayName(), "D major");
    EXPECT_FALSE (strip().arrows[0]->keyChange.has_value());

    EXPECT_EQ (strip().cards[1]->key.getDisplayName(), "C major");
    EXPECT_EQ (strip().cards[2]->key.getDisplayName(), "D major");
    // After the modulation to D major after F, the same G7 reads as IV7.
    EXPECT_EQ (strip().cards[2]->analysis.numeral, "IV7");
    EXPECT_FALSE (pivotTabShown()) << "the key change does not follow the last chord";

    // the remove control under the pill takes it away again
    auto& shown = *strip().arrows[1];
    click (shown, shown.getRemoveKeyChangeZone().getCentre());
    runMessagesFor (20);
    EXPECT_TRUE (processor->appState.keyChanges.empty());
    // Removing the change brings G7 back to V7 in C major.
    EXPECT_EQ (strip().cards[2]->analysis.numeral, "V7");
}

} // namespace
} // namespace harvane::test
