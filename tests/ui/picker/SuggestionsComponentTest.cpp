/*
 * Drives a whole SuggestionsComponent inside the test window against the shared state, where each
 * change message makes the panel rebuild its type tabs, filter, caption and card list. Expected
 * headings come from groupSuggestionsIntoSections over the state's filtered suggestions, so the
 * tests check that the panel follows the model rather than re-testing the grouping. Changes travel
 * as messages, so after each change a test calls settle or dispatches by hand before it asserts.
 * Other cases cover header layout at very small sizes, the chord-tone dialog committing only on
 * OK, tabs answering only releases inside them, paint colours in both themes and cards reaching
 * the two editor callbacks.
 */
#include "ui/picker/PickerTestSupport.h"

#include "state/EffectiveKey.h"
#include "state/StateTestSupport.h"
#include "ui/common/HarvaneLookAndFeel.h"
#include "ui/picker/ChordTonesFilter.h"
#include "ui/picker/SuggestionColours.h"
#include "ui/picker/SuggestionFilterTabs.h"
#include "ui/picker/SuggestionList.h"

namespace harvane::test
{
namespace
{
class SuggestionsComponentTest  : public PickerTest
{
protected:
    SuggestionsComponentTest()
    {
        // The look and feel is installed before any panel exists, so every component the panel
        // builds picks it up.
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    }

    ~SuggestionsComponentTest() override
    {
        // The dialogs and the panel go first, while the look and feel is still the default; the
        // lookAndFeel member itself is destroyed only after this body finishes.
        closeDialogs();
        panel.reset();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    /** Makes the panel in the window, laid out at the given size. */
    SuggestionsComponent& makePanel (int width = 1000, int height = 600)
    {
        // The callbacks record display names into played and opened, which the card callback test
        // reads back.
        panel = std::make_unique<SuggestionsComponent> (state,
                                                        [this] (const Chord& c) { played.add (c.display); },
                                                        [this] (const ChordSuggestion& s) { opened.add (s.display); });
        window.addAndMakeVisible (*panel);
        panel->setBounds (0, 0, width, height);
        return *panel;
    }

    /** Delivers the pending change message, and the one a refresh's own reset may send. */
    void settle()
    {
        // Three dispatches drain messages that refreshes queue in turn; anything queued by a
        // fourth round would stay pending.
        for (int i = 0; i < 3; ++i)
            state.dispatchPendingMessages();
    }

    juce::StringArray visibleTypeTabs() const
    {
        juce::StringArray shown;

        // Segments and ids share an index, and only visible segments count, so a hidden optional
        // tab drops out of the result.
        for (int i = 0; i < panel->typeTabs->segments.size(); ++i)
            if (panel->typeTabs->segments[i]->isVisible())
                shown.add (panel->typeTabs->ids[i]);

        return shown;
    }

    juce::StringArray headings() const
    {
        juce::StringArray texts;

        for (auto* label : panel->list->headers)
            texts.add (label->getText());

        return texts;
    }

    juce::StringArray expectedHeadings() const
    {
        juce::StringArray texts;

        for (const auto& section : groupSuggestionsIntoSections (state.getFilteredSuggestions(), state.getEffectiveKey()))
            texts.add (section.heading);

        return texts;
    }

    juce::String caption() const
    {
        // Joins the three caption labels the same way the model test joins the caption, so an
        // empty chord label shows as "||".
        return panel->captionPrefixLabel.getText() + "|" + panel->captionChordLabel.getText() + "|"
             + panel->captionSuffixLabel.getText();
    }

    /** C, F, G7 in C major: a dominant seventh last opens every optional tab. */
    void startWithCFG7()
    {
        startWith ({ Chord ("C", "maj"), Chord ("F", "maj"), Chord ("G", "7") });
        state.keyOverride = KeyInfo { "C", "major", 1.0 };
        // keyOverride is written directly and sends no message, so one is sent by hand for the
        // panel to refresh.
        state.sendChangeMessage();
        settle();
    }

    // Calls mouseDown and mouseUp straight on the component at its centre, with no peer, so it
    // works without a display.
    static void click (juce::Component& component)
    {
        const auto centre = component.getLocalBounds().getCentre();
        component.mouseDown (mouseEventAt (component, centre));
        component.mouseUp (mouseEventAt (component, centre));
    }

    HarvaneLookAndFeel lookAndFeel;
    std::unique_ptr<SuggestionsComponent> panel;
    juce::StringArray played, opened;
};

// The tabs every row shows, even for an empty progression; any further tab depends on the chords.
const juce::StringArray fixedTabs { "diatonic", "secondary", "modal", "chromatic" };

TEST_F (SuggestionsComponentTest, EachRefreshDerivesTabsFilterCaptionAndListFromTheModel)
{
    makePanel();

    struct Row
    {
        const char* what;
        std::function<void()> change;
        juce::StringArray tabs;
        const char* filter;
        const char* caption;
    };

    // Queues the change without settling; the loop settles after each row's change.
    const auto withSelection = [this] (std::vector<Chord> chords, int index)
    {
        startWith (std::move (chords));
        state.keyOverride = KeyInfo { "C", "major", 1.0 };
        state.selectedChordIndex = index;
        state.sendChangeMessage();
    };

    // The last two rows show the optional tabs following the chord the suggestions start from:
    // with chord 0 selected, tritone and deceptive are gone, and with the rest selected, deceptive
    // stays while tritone and polychord are gone.
    const Row rows[] = {
        { "empty progression", [this] { startWith ({}); state.keyOverride.reset(); state.sendChangeMessage(); },
          fixedTabs, "diatonic", "add a chord to get started||" },
        { "a dominant seventh last", [this] { startWithCFG7(); },
          { "diatonic", "secondary", "modal", "chromatic", "tritone", "deceptive", "polychord" }, "diatonic", "from ||G7" },
        { "the first chord selected: no chord before it to deceive",
          [&] { withSelection ({ Chord ("C", "maj"), Chord ("F", "maj"), Chord ("G", "7") }, 0); },
          { "diatonic", "secondary", "modal", "chromatic", "polychord" }, "diatonic", "replacing ||C" },
        { "a selected rest: the deceptive tab looks past it",
          [&] { withSelection ({ Chord ("C", "maj"), Chord ("G", "7"), Chord ("", "") }, 2); },
          { "diatonic", "secondary", "modal", "chromatic", "deceptive" }, "diatonic", "from |G7| (replacing rest)" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        row.change();
        settle();

        EXPECT_EQ (visibleTypeTabs(), row.tabs);
        EXPECT_EQ (state.filter, juce::String (row.filter));
        EXPECT_EQ (caption(), juce::String (row.caption));
        EXPECT_EQ (headings(), expectedHeadings());
        // The highlighted segment must be the filter's own, not one left over from an earlier row.
        EXPECT_EQ (panel->typeTabs->segmentFor (row.filter)->selected, true);
    }
}

TEST_F (SuggestionsComponentTest, AFilterWhoseTabVanishesIsDiatonicWithinTheSameRefresh)
{
    makePanel();
    startWithCFG7();
    // The click sets the filter at once, but the list only catches up once the message is
    // dispatched.
    click (*panel->typeTabs->segmentFor ("tritone"));
    EXPECT_EQ (state.filter, "tritone");
    settle();
    EXPECT_EQ (headings(), expectedHeadings());

    // Replacing G7 with A minor removes the tritone tab, and with one dispatch the same refresh
    // must drop the filter to diatonic and rebuild the list; a "Tonic" heading shows the stale
    // tritone list is gone.
    state.progression.back() = Chord ("A", "min");
    state.sendChangeMessage();
    state.dispatchPendingMessages();   // exactly one refresh

    EXPECT_EQ (state.filter, "diatonic");
    EXPECT_FALSE (visibleTypeTabs().contains ("tritone"));
    EXPECT_TRUE (panel->typeTabs->segmentFor ("diatonic")->selected);
    EXPECT_EQ (headings(), expectedHeadings());
    EXPECT_TRUE (headings().contains ("Tonic"));
}

TEST_F (SuggestionsComponentTest, AKeyChangeAfterTheLastChordOffersPivotsUntilItIsRemoved)
{
    makePanel();
    startWithCFG7();
    const auto lastId = chordIdText (state.progression.back());
    // A key change tied to the last chord's id is what makes the pivot tab appear.
    state.addKeyChange (lastId, { "A", "minor", 1.0 });
    settle();
    ASSERT_TRUE (visibleTypeTabs().contains ("pivot"));

    click (*panel->typeTabs->segmentFor ("pivot"));
    settle();
    EXPECT_EQ (headings()[0], "Diatonic");
    // The pivot caption has only a prefix: chord and suffix are empty, and the prefix names the
    // key in force, here the C major override.
    EXPECT_EQ (caption(), caption().upToFirstOccurrenceOf ("|", false, false) + "||");
    EXPECT_TRUE (caption().startsWith ("C major"));

    // A chord-tone filter does not narrow the pivots.
    const auto pivotCount = panel->list->items.size();
    // C# would thin an ordinary list, yet the pivot count holds while the button still shows the
    // filter as active.
    state.setChordToneFilter ({ "C#" });
    settle();
    EXPECT_EQ (panel->list->items.size(), pivotCount);
    EXPECT_TRUE (panel->chordTonesButton->active);

    // Removing the key change hides the pivot tab, and the filter falls back to diatonic.
    state.removeKeyChange (lastId);
    settle();
    EXPECT_FALSE (visibleTypeTabs().contains ("pivot"));
    EXPECT_EQ (state.filter, "diatonic");

    // A pivot card appends its chord when nothing is selected, after the key change's chord.
    state.addKeyChange (lastId, { "A", "minor", 1.0 });
    state.setFilter ("pivot");
    settle();
    auto& pivotCard = *panel->list->items[0];
    // With no chord selected the pivot card appends, so the three chords become four and the new
    // last one is the card's chord.
    pivotCard.addToProgression (pivotCard.suggestion);
    EXPECT_EQ (state.progression.size(), 4u);
    EXPECT_EQ (state.progression.back().display, pivotCard.suggestion.display);
}

TEST_F (SuggestionsComponentTest, TheGroupBySwitchChangesTabsFilterAndLegend)
{
    makePanel();
    startWithCFG7();
    EXPECT_FALSE (panel->legendArea.isEmpty());

    // Switching to strength sets the filter to "strong", swaps the tab rows and clears the legend
    // area.
    click (*panel->groupByTabs->segmentFor ("strength"));
    settle();
    EXPECT_EQ (state.viewMode, "strength");
    EXPECT_EQ (state.filter, "strong");
    EXPECT_TRUE (panel->strengthTabs->isVisible());
    EXPECT_FALSE (panel->typeTabs->isVisible());
    EXPECT_TRUE (panel->strengthTabs->segmentFor ("strong")->selected);
    EXPECT_TRUE (panel->legendArea.isEmpty());

    click (*panel->groupByTabs->segmentFor ("type"));
    settle();
    EXPECT_EQ (state.filter, "diatonic");
    EXPECT_TRUE (panel->typeTabs->isVisible());
    EXPECT_FALSE (panel->legendArea.isEmpty());

    // A strength filter in the type view highlights nothing and is left alone.
    state.setFilter ("medium");
    settle();
    EXPECT_EQ (state.filter, "medium");

    // A strength filter matches no type segment, so none is highlighted.
    for (auto* segment : panel->typeTabs->segments)
        EXPECT_FALSE (segment->selected);
}

TEST_F (SuggestionsComponentTest, TheHeaderFitsAnyWidthAndTheListKeepsItsPlace)
{
    startWithCFG7();
    // Null callbacks are accepted, and before its first layout the list is 600 wide.
    panel = std::make_unique<SuggestionsComponent> (state, nullptr, nullptr);
    EXPECT_EQ (panel->list->getWidth(), 600) << "before the first layout";

    window.addAndMakeVisible (*panel);
    panel->setBounds (0, 0, 1000, 220);
    // At width 1000 the group-by tabs end at 972, which with the title at x 28 leaves a 28-pixel
    // margin on both sides; the list is the width less both margins (56) and 8 more.
    EXPECT_EQ (panel->groupByTabs->getBounds(), juce::Rectangle<int> (816, 23, 156, 30));
    EXPECT_EQ (panel->titleLabel.getX(), 28);
    EXPECT_TRUE (panel->captionChordLabel.getBounds().isEmpty()) << "an empty caption takes no space";
    EXPECT_EQ (panel->captionPrefixLabel.getX(), panel->titleLabel.getRight());
    EXPECT_EQ (panel->list->getWidth(), 1000 - 56 - 8);

    // A refresh called directly must rebuild the list without moving the scroll position.
    panel->viewport->setViewPosition (0, 60);
    ASSERT_EQ (panel->viewport->getViewPositionY(), 60);
    panel->changeListenerCallback (nullptr);
    EXPECT_EQ (panel->viewport->getViewPositionY(), 60);

    // 40 by 30 is far too small for the header, yet every child must keep a non-negative size and
    // the filter button must stay inside.
    panel->setBounds (0, 0, 40, 30);

    for (auto* child : panel->getChildren())
        EXPECT_TRUE (child->getWidth() >= 0 && child->getHeight() >= 0);

    EXPECT_LE (panel->chordTonesButton->getRight(), 40);
}

//==============================================================================
TEST_F (SuggestionsComponentTest, TheChordToneDialogWritesOnlyOnOk)
{
    makePanel();
    startWithCFG7();
    // Counts the change messages the state broadcasts, to tell a commit from silence.
    ChangeCounter changes;
    state.addChangeListener (&changes);

    struct Row
    {
        const char* what;
        juce::StringArray before;
        std::vector<int> switchOn;   // toggle indices switched on before answering
        int answer;                  // 1 "OK", 0 "Cancel", -1 Escape
        juce::StringArray after;
        int messages;
    };

    // OK reports a change whenever a filter is set, even an unchanged one; only an empty filter
    // staying empty is silent, and a flat name matches no toggle, so OK replaces it with the empty
    // selection.
    const Row rows[] = {
        { "OK adds in toggle order",           { "E", "G" }, { 0 }, 1,  { "C", "E", "G" }, 1 },
        { "Cancel changes nothing",            { "E", "G" }, { 0 }, 0,  { "E", "G" },      0 },
        { "Escape changes nothing",            { "E", "G" }, { 0 }, -1, { "E", "G" },      0 },
        { "an unchanged filter still reports", { "E" },      {},    1,  { "E" },           1 },
        { "nothing on, nothing set: silence",  {},           {},    1,  {},                0 },
        { "a flat name lights nothing; OK drops it", { "Bb" }, {},  1,  {},                1 },
        { "Cancel keeps the flat name",        { "Bb" },     {},    0,  { "Bb" },          0 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        state.chordToneFilter = row.before;
        // A direct refresh makes the button's active state match the seeded filter without
        // dispatching messages.
        panel->changeListenerCallback (nullptr);
        EXPECT_EQ (panel->chordTonesButton->active, ! row.before.isEmpty());
        // The count is cleared after seeding so that only the dialog's answer is measured.
        changes.count = 0;

        click (*panel->chordTonesButton);
        auto* dialog = openDialog();
        ASSERT_NE (dialog, nullptr);
        auto* content = dynamic_cast<ChordTonesContent*> (dialog->getContent());
        ASSERT_NE (content, nullptr);
        EXPECT_EQ (content->getSelectedNotes(), row.before.contains ("Bb") ? juce::StringArray() : row.before);

        // Toggles change without notifying; the dialog reads them only when answered.
        for (const auto index : row.switchOn)
            content->toggles[index]->setToggleState (true, juce::dontSendNotification);

        // Dismissing with -1 and no button stands in for Escape.
        if (row.answer < 0)
            dialog->dismiss (-1);
        else
            dialog->triggerButton (row.answer);

        // Delivers any change message a commit queued, so the counter sees it.
        state.dispatchPendingMessages();
        EXPECT_EQ (state.chordToneFilter, row.after);
        EXPECT_EQ (changes.count, row.messages);
        EXPECT_EQ (panel->chordTonesButton->active, ! row.after.isEmpty());
        // Closing the dialog lets the next row's openDialog find the new one.
        closeDialogs();
    }

    state.removeChangeListener (&changes);
}

TEST_F (SuggestionsComponentTest, TabsAndTheFilterButtonAnswerOnlyAReleaseInsideThem)
{
    makePanel();
    startWithCFG7();
    auto opensDialog = [] { return openDialog() != nullptr; };

    auto& secondary = *panel->typeTabs->segmentFor ("secondary");
    // A release 3 pixels right of the segment lies outside it, so the filter stays diatonic.
    secondary.mouseUp (mouseEventAt (secondary, { secondary.getWidth() + 3, 5 }));
    EXPECT_EQ (state.filter, "diatonic");
    secondary.mouseUp (mouseEventAt (secondary, { 3, 5 }));
    EXPECT_EQ (state.filter, "secondary");

    auto& button = *panel->chordTonesButton;
    // A y equal to the height lies just below the bottom edge, since bounds exclude their far
    // side.
    button.mouseUp (mouseEventAt (button, { 5, button.getHeight() }));
    EXPECT_FALSE (opensDialog());
    button.mouseUp (mouseEventAt (button, { 5, 5 }));
    EXPECT_TRUE (opensDialog());
    // The dialog offers two buttons, the OK and Cancel the dialog test answers with.
    EXPECT_EQ (openDialog()->getNumButtons(), 2);
}

TEST_F (SuggestionsComponentTest, TwelveTogglesInASixByTwoGrid)
{
    // Made with C# on: the toggles lie in a six-by-two grid of 68 by 32 cells, so toggle 6 starts
    // the second row at (0, 32) and toggle 11 sits at column 5, x 5 * 68 = 340.
    ChordTonesContent content ({ "C#" });
    EXPECT_EQ (content.getWidth(), 412);
    EXPECT_EQ (content.getHeight(), 64);

    const juce::StringArray labels { "C", "C#/Db", "D", "D#/Eb", "E", "F", "F#/Gb", "G", "G#/Ab", "A", "A#/Bb", "B" };
    ASSERT_EQ (content.toggles.size(), 12);

    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (content.toggles[i]->getButtonText(), labels[i]);

    // The preselected C# lights the C#/Db toggle, and reading back gives the sharp name.
    EXPECT_TRUE (content.toggles[1]->getToggleState());
    EXPECT_EQ (content.toggles[6]->getBounds(), juce::Rectangle<int> (0, 32, 68, 32));
    EXPECT_EQ (content.toggles[11]->getBounds(), juce::Rectangle<int> (340, 32, 68, 32));
    EXPECT_EQ (content.getSelectedNotes(), juce::StringArray ("C#"));
}

TEST_F (SuggestionsComponentTest, LegendSelectedSegmentAndActiveButtonPaintInBothThemes)
{
    // The panel is rebuilt for each theme and reset at the end, so each pass paints with that
    // theme.
    for (const auto dark : bothThemes)
    {
        darkMode = dark;
        SCOPED_TRACE (dark ? "dark" : "light");
        makePanel();
        startWithCFG7();
        state.setChordToneFilter ({ "G" });
        settle();

        // Pixels are looked up in the panel's image by adding a child's position, so the at helper
        // holds only for direct children of the panel.
        const auto image = paintToImage (*panel);
        const auto at = [&] (juce::Component& c, juce::Point<int> p)
        {
            return image.getPixelAt (c.getX() + p.x, c.getY() + p.y);
        };

        // The active button is purple; the selected tab is filled with the card base colour.
        const auto purple = juce::Colour (dark ? 0xFFB682ED : 0xFF8559B2);
        EXPECT_TRUE (closeColours (at (*panel->chordTonesButton, { 3, 11 }), purple)) << hex (at (*panel->chordTonesButton, { 3, 11 }));
        auto* diatonic = panel->typeTabs->segmentFor ("diatonic");
        // A tab segment sits inside typeTabs, so both offsets are added.
        const auto segmentTopLeft = panel->typeTabs->getPosition() + diatonic->getPosition();
        const auto inSegment = image.getPixelAt (segmentTopLeft.x + 6, segmentTopLeft.y + diatonic->getHeight() / 2);
        EXPECT_TRUE (closeColours (inSegment, suggestionPalette::cardBase.get(), 4)) << hex (inSegment);

        // The rightmost legend dot is the distant band's colour, 13 px before "Explore".
        const auto exploreX = panel->legendArea.getRight()
                            - (int) std::ceil (sansFont (12.0f, 0).getStringWidthFloat ("Explore"));
        // The dot centre is 9 pixels left of where the right-aligned "Explore" text begins.
        const auto dotCentre = juce::Point<int> (exploreX - 9, panel->legendArea.getCentreY());
        EXPECT_TRUE (closeColours (image.getPixelAt (dotCentre.x, dotCentre.y), scoreColour (0.0), 4))
            << hex (image.getPixelAt (dotCentre.x, dotCentre.y));

        panel.reset();
    }
}

TEST_F (SuggestionsComponentTest, AThemeRefreshRestylesTheLabels)
{
    makePanel();
    darkMode = true;
    // A theme refresh restyles the existing labels in place; colours are compared as hex strings
    // so a failure prints readable values.
    panel->refreshTheme();

    EXPECT_EQ (hex (panel->titleLabel.findColour (juce::Label::textColourId)), hex (juce::Colour (0xFFF1F0EC)));
    EXPECT_EQ (hex (panel->captionPrefixLabel.findColour (juce::Label::textColourId)), hex (juce::Colour (0xFF7B7E8A)));
    EXPECT_EQ (hex (panel->captionSuffixLabel.findColour (juce::Label::textColourId)), hex (juce::Colour (0xFFB0B2BC)));
    EXPECT_EQ (panel->titleLabel.getFont().getHeight(), displayFont (26.0f).getHeight());
    EXPECT_EQ (panel->list->headers[0]->findColour (juce::Label::textColourId), themeTextColour());
}

TEST_F (SuggestionsComponentTest, CardsReachTheEditorsCallbacks)
{
    makePanel();
    startWithCFG7();
    ASSERT_FALSE (panel->list->items.isEmpty());
    // The card is painted before any press, and openArea is read only after that.
    paintToImage (*panel);
    auto& card = *panel->list->items[0];

    // A press and release at x 10, away from the pencil, plays the card's chord.
    card.mouseDown (mouseEventAt (card, { 10, 17 }));
    card.mouseUp (mouseEventAt (card, { 10, 17 }));
    EXPECT_EQ (played, juce::StringArray (card.suggestion.display));

    // The pencil's centre x at the same height opens the card in the editor through the second
    // callback.
    const juce::Point<int> pencil { card.openArea.getCentreX(), 17 };
    card.mouseDown (mouseEventAt (card, pencil));
    card.mouseUp (mouseEventAt (card, pencil));
    EXPECT_EQ (opened, juce::StringArray (card.suggestion.display));
}

} // namespace
} // namespace harvane::test
