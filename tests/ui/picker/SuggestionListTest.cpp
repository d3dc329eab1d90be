#include "ui/picker/PickerTestSupport.h"

#include "ui/picker/SuggestionList.h"
#include "theory/KeyFixtures.h"

#include <numeric>

namespace harvane::test
{
namespace
{
using List = SuggestionsComponent::List;

juce::StringArray headingsOf (const std::vector<SuggestionSection>& sections)
{
    juce::StringArray headings;

    for (const auto& section : sections)
        headings.add (section.heading + " " + juce::String ((int) section.suggestions.size()));

    return headings;
}

/** Suggestions of the given types, each scored as given, named after their position. */
std::vector<ChordSuggestion> ofTypes (std::initializer_list<std::pair<const char*, double>> types)
{
    std::vector<ChordSuggestion> result;
    auto roots = juce::StringArray { "C", "D", "E", "F", "G", "A", "B" };

    for (const auto& [type, score] : types)
        result.push_back (suggestion (roots[(int) result.size() % 7], "maj", "I", type, score));

    return result;
}

class SuggestionListTest  : public PickerTest
{
protected:
    SuggestionListTest()
    {
        window.addAndMakeVisible (list);
        list.setBounds (0, 0, 300, 10);
    }

    /** A section of plain cards whose widths are fixed, so layout is checked without fonts. */
    void addSectionOfWidths (std::initializer_list<int> widths, bool withVariants = false)
    {
        std::vector<ChordSuggestion> cards;

        for (size_t i = 0; i < widths.size(); ++i)
            cards.push_back (withVariants ? suggestionWithVariants() : suggestion ("C", "maj", "I"));

        auto index = list.items.size();
        list.addSection (state, "Section", cards, nullptr, nullptr, nullptr);

        for (const auto w : widths)
            list.items[index++]->cachedWidth = w;
    }

    /** Opens or closes a card through its chevron, as a click would. */
    static void clickChevron (SuggestionsComponent::Item& item)
    {
        paintToImage (item);
        const auto at = item.chevronArea.getCentre();
        item.mouseDown (mouseEventAt (item, at));
        item.mouseUp (mouseEventAt (item, at));
    }

    /** A press and release through the window's peer, as the mouse would make them. */
    void realPressAt (juce::Point<int> position)
    {
        auto* peer = window.getPeer();
        ASSERT_NE (peer, nullptr);
        const auto now = juce::Time::currentTimeMillis();
        const auto type = juce::MouseInputSource::InputSourceType::mouse;
        peer->handleMouseEvent (type, position.toFloat(), juce::ModifierKeys::leftButtonModifier,
                                juce::MouseInputSource::defaultPressure, 0.0f, now);
        peer->handleMouseEvent (type, position.toFloat(), {}, juce::MouseInputSource::defaultPressure, 0.0f, now + 1);
    }

    /** A press somewhere in the window, as the global watcher hears it. */
    void pressInWindowAt (juce::Point<int> position)
    {
        list.outsideClickWatcher.mouseDown (mouseEventAt (window, position));
    }

    List list;
};

TEST_F (SuggestionListTest, SectionsFollowTheFixedOrderUnlessEveryTypeIsAMode)
{
    using harvane::testing::cMajor;

    struct Row
    {
        const char* what;
        std::vector<ChordSuggestion> suggestions;
        juce::StringArray expected;
    };

    const Row rows[] = {
        { "fixed order; unknown types left out",
          ofTypes ({ { "dominant", 0.9 }, { "tonic", 0.9 }, { "pivot_chord", 0.9 }, { "secondary", 0.9 }, { "tonic", 0.4 } }),
          { "Tonic 2", "Dominant 1", "Secondary Dominants 1" } },
        { "one non-mode among modes keeps the fixed order",
          ofTypes ({ { "dorian", 0.9 }, { "tonic", 0.9 } }),
          { "Tonic 1", "Dorian 1" } },
        { "modes alone: by weight",
          ofTypes ({ { "dorian", 0.6 }, { "lydian", 0.9 } }),
          { "Lydian 1", "Dorian 1" } },
        { "modes alone, equal weight: closest to the key's mode first",
          ofTypes ({ { "dorian", 0.9 }, { "mixolydian", 0.9 } }),
          { "Mixolydian 1", "Dorian 1" } },
        { "nothing to list", {}, {} },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        EXPECT_EQ (headingsOf (groupSuggestionsIntoSections (row.suggestions, cMajor)), row.expected);
    }

    // Inside a section the cards keep the order in which they arrived.
    const auto sections = groupSuggestionsIntoSections (rows[0].suggestions, cMajor);
    EXPECT_EQ (sections[0].suggestions[0].score, 0.9);
    EXPECT_EQ (sections[0].suggestions[1].score, 0.4);
}

TEST_F (SuggestionListTest, ABuildListsTheModelsSuggestionsAndAnEmptyListIsEightHigh)
{
    startWith ({ Chord ("C", "maj"), Chord ("F", "maj") });
    list.buildSuggestionSections (state, nullptr, nullptr);

    const auto expected = groupSuggestionsIntoSections (state.getFilteredSuggestions(), state.getEffectiveKey());
    ASSERT_FALSE (expected.empty());
    ASSERT_EQ (list.headers.size(), (int) expected.size());
    EXPECT_EQ (list.headers[0]->getText(), expected[0].heading);
    EXPECT_EQ (list.items.size(), std::accumulate (list.sectionSizes.begin(), list.sectionSizes.end(), 0));
    EXPECT_EQ (list.headerTops.size(), expected.size());

    // No chord has C, C# and D at once: nothing is left to list.
    state.chordToneFilter = { "C", "C#", "D" };
    list.buildSuggestionSections (state, nullptr, nullptr);
    EXPECT_TRUE (list.items.isEmpty());
    EXPECT_TRUE (list.headers.isEmpty());
    EXPECT_EQ (list.getHeight(), 8);
}

TEST_F (SuggestionListTest, CardsWrapIntoRowsUnderTheirHeadings)
{
    addSectionOfWidths ({ 100, 100, 100, 10 });
    addSectionOfWidths ({ 400, 50 });
    list.resized();

    // Width 300 leaves 276 for cards: two 100-wide cards fit a row; a narrow card is still 64.
    const juce::Rectangle<int> expected[] = {
        { 12, 32, 100, 34 }, { 120, 32, 100, 34 }, { 12, 74, 100, 34 }, { 120, 74, 64, 34 },
        // An over-wide card sits alone at the row start and keeps its width.
        { 12, 154, 400, 34 }, { 12, 196, 64, 34 },
    };

    for (int i = 0; i < list.items.size(); ++i)
        EXPECT_EQ (list.items[i]->getBounds(), expected[i]) << i;

    EXPECT_EQ (list.headerTops, (std::vector<int> { 0, 122 }));
    EXPECT_EQ (list.headers[1]->getBounds(), juce::Rectangle<int> (12, 122, 276, 28));
    EXPECT_EQ (list.getHeight(), 196 + 48 + 8);

    // Too narrow for two cards: every card after a section's first starts a row.
    list.setSize (20, list.getHeight());
    EXPECT_EQ (list.items[1]->getY(), 74);
    EXPECT_EQ (list.items[3]->getY(), 158);
}

TEST_F (SuggestionListTest, AnExpandedCardHangsOverTheRowsBelowAndTheListReachesItsEnd)
{
    addSectionOfWidths ({ 100, 100, 100 }, true);
    list.resized();
    clickChevron (*list.items[0]);

    EXPECT_EQ (list.items[0]->getBounds(), juce::Rectangle<int> (12, 32, 100, 102));
    EXPECT_EQ (list.items[2]->getY(), 74) << "rows advance by 42 whatever the expansion";
    EXPECT_EQ (list.getHeight(), juce::jmax (74 + 48, 32 + 102) + 8);
    EXPECT_EQ (list.getIndexOfChildComponent (list.items[0]), list.getNumChildComponents() - 1)
        << "drawn over its neighbours";
}

TEST_F (SuggestionListTest, OneCardIsOpenAtATimeAndThePressWatcherLivesOnlyWhileItIs)
{
    addSectionOfWidths ({ 100, 100 }, true);
    list.resized();
    auto& first = *list.items[0];
    auto& second = *list.items[1];

    clickChevron (first);
    EXPECT_TRUE (first.expanded);
    EXPECT_TRUE (list.watcherInstalled);

    clickChevron (second);
    EXPECT_FALSE (first.expanded);
    EXPECT_TRUE (second.expanded);
    EXPECT_TRUE (list.watcherInstalled);

    pressInWindowAt (second.getBounds().getCentre());
    EXPECT_TRUE (second.expanded) << "a press inside the open card keeps it open";
    EXPECT_TRUE (list.watcherInstalled);

    pressInWindowAt ({ 600, 600 });
    EXPECT_FALSE (second.expanded);
    EXPECT_FALSE (list.watcherInstalled);

    clickChevron (second);
    clickChevron (second);
    EXPECT_FALSE (list.watcherInstalled) << "closing through the chevron";

    clickChevron (first);
    list.items[1]->mouseDown (mouseEventAt (*list.items[1], { 50, 17 }));
    EXPECT_FALSE (first.expanded) << "pressing another card closes the open one";

    clickChevron (first);
    ASSERT_TRUE (list.watcherInstalled);
    list.buildSuggestionSections (state, nullptr, nullptr);
    EXPECT_FALSE (list.watcherInstalled) << "a rebuild starts with every card closed";

    for (auto* item : list.items)
        EXPECT_FALSE (item->expanded);
}

TEST_F (SuggestionListTest, AListDestroyedWithAnOpenCardLeavesNoWatcherBehind)
{
    if (! displayReady)
        GTEST_SKIP() << "needs a display for a real press";

    window.addToDesktop (0);
    window.setVisible (true);

    // A real press outside goes through the desktop's global listeners and closes the card.
    addSectionOfWidths ({ 100 }, true);
    list.resized();
    clickChevron (*list.items[0]);
    realPressAt ({ 600, 600 });
    EXPECT_FALSE (list.items[0]->expanded);
    EXPECT_FALSE (list.watcherInstalled);

    auto doomed = std::make_unique<List>();
    doomed->setSize (300, 10);
    doomed->addSection (state, "Tonic", { suggestionWithVariants() }, nullptr, nullptr, nullptr);
    doomed->resized();
    clickChevron (*doomed->items[0]);
    ASSERT_TRUE (doomed->watcherInstalled);
    doomed.reset();

    // Were the freed list's watcher still registered, this press would call into freed memory
    // (the sanitizer run reports it).
    realPressAt ({ 600, 600 });
    window.removeFromDesktop();
}

} // namespace
} // namespace harvane::test
