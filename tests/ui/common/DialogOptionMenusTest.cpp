/*
 * Tests for the meter and beat-grouping choice menus: how they are built, how a chosen item id
 * maps back to a meter or grouping, and how groupings are written as text. describeMenu turns a
 * built menu into one string per item, so each expected menu can be written as a plain list. The
 * last fixture opens the menus for real on a desktop window. It picks an item through the support
 * helpers and pumps the message loop until the callback has run, or until it is clear that no
 * callback will run.
 */
#include "ui/PopupMenuTestSupport.h"

#include "support/BeatGroupings.h"
#include "ui/common/DialogOptionMenus.h"

#include <optional>

namespace harvane::test
{
namespace
{
/** The menu as text: "2/2", "---" for a separator, a "*" after a ticked item, a "|" after an
    item that ends a column. */
std::vector<std::string> describeMenu (const juce::PopupMenu& menu)
{
    // Items come in menu order, separators included, so the position of "---" and of the column
    // break are checked as well.
    std::vector<std::string> lines;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        auto text = item.isSeparator ? juce::String ("---") : item.text;

        if (item.isTicked)
            text << "*";

        if (item.shouldBreakAfter)
            text << "|";

        lines.push_back (text.toStdString());
    }

    return lines;
}

using Lines = std::vector<std::string>;

class DialogOptionMenusTest  : public UiTest {};

TEST_F (DialogOptionMenusTest, TheMeterMenuListsTheTableInTwoColumnsWithTheCurrentMeterTicked)
{
    // For 6/8, the 4 and 8 denominators fill two columns of seven meters each, and "|" marks where
    // the first column breaks.
    EXPECT_EQ (describeMenu (makeMeterChoiceMenu (6, 8)),
               (Lines { "2/2", "---", "2/4", "3/4", "4/4", "5/4", "6/4", "7/4|",
                        "3/8", "4/8", "5/8", "6/8*", "7/8", "9/8", "12/8" }));

    // Keeps only the ticked lines, so each case states just which meter the menu ticks.
    const auto ticked = [] (int numerator, int denominator)
    {
        Lines result;
        for (const auto& line : describeMenu (makeMeterChoiceMenu (numerator, denominator)))
            if (line.find ('*') != std::string::npos)
                result.push_back (line);
        return result;
    };
    EXPECT_EQ (ticked (2, 2), Lines { "2/2*" });
    EXPECT_EQ (ticked (11, 8), Lines {}) << "a meter outside the table ticks nothing";

    // Item ids count only the meters and skip the separator, from 1 for 2/2 up to 14 for 12/8. So
    // id 3 is 3/4, while 0, 15 and -1 map to no meter.
    struct Row { int itemId; std::optional<std::pair<int, int>> meter; };
    const Row rows[] = { { 3, std::pair (3, 4) }, { 1, std::pair (2, 2) }, { 14, std::pair (12, 8) },
                         { 0, std::nullopt }, { 15, std::nullopt }, { -1, std::nullopt } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.itemId);
        const auto meter = meterForMenuResult (row.itemId);
        // A mismatch here stops the row, so the next line never dereferences an empty optional.
        ASSERT_EQ (meter.has_value(), row.meter.has_value());
        if (meter.has_value())
        {
            EXPECT_EQ (std::pair (meter->numerator, meter->denominator), *row.meter);
        }
    }
}

TEST_F (DialogOptionMenusTest, TheGroupingMenuOffersTheMetersGroupingsAndTicksTheChosenOrDefaultOne)
{
    struct Row { const char* what; int numerator, denominator; BeatGrouping current; Lines items; };
    // Each row gives the expected items in menu order. With no current grouping, the first one
    // listed is ticked.
    const Row rows[] = {
        { "7/8 with nothing chosen ticks the default", 7, 8, {},                 { "2+2+3*", "3+2+2", "2+3+2" } },
        { "5/4 with 2+3 chosen",                       5, 4, grouping ({ 2, 3 }), { "3+2", "2+3*" } },
        { "9/8 with 2+2+2+3 chosen",                   9, 8, grouping ({ 2, 2, 2, 3 }), { "3+3+3", "2+2+2+3*" } },
        { "4/4 has one grouping",                      4, 4, {},                 { "4*" } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        EXPECT_EQ (describeMenu (makeBeatGroupingMenu (row.numerator, row.denominator, row.current)), row.items);
    }

    // Ids are 1-based positions in the 7/8 list: 1 is 2+2+3 and 3 is 2+3+2. Id 4 is one past the
    // three items, and 4/4 has only id 1.
    EXPECT_EQ (beatGroupingForMenuResult (7, 8, 3), grouping ({ 2, 3, 2 }));
    EXPECT_EQ (beatGroupingForMenuResult (7, 8, 1), grouping ({ 2, 2, 3 }));
    EXPECT_FALSE (beatGroupingForMenuResult (7, 8, 4).has_value());
    EXPECT_FALSE (beatGroupingForMenuResult (7, 8, 0).has_value());
    EXPECT_FALSE (beatGroupingForMenuResult (4, 4, 2).has_value());
}

TEST_F (DialogOptionMenusTest, GroupingsReadAsTheirSizesJoinedByPlus)
{
    struct Row { BeatGrouping grouping; const char* text; };
    // Its groupCount is set above the four sizes it was built with, and the output still stops at
    // those four sizes.
    BeatGrouping tooMany = grouping ({ 3, 3, 3, 3 });
    tooMany.groupCount = 9;
    const Row rows[] = {
        { grouping ({ 3, 3, 3, 3 }), "3+3+3+3" },
        { grouping ({ 2, 2, 3 }),    "2+2+3" },
        { grouping ({ 4 }),          "4" },
        { {},                        "" },
        { tooMany,                   "3+3+3+3" },
    };

    for (const auto& row : rows)
        EXPECT_EQ (formatBeatGrouping (row.grouping), row.text);
}

/** The menus open for real over a box of a window on screen and answer through their callbacks. */
class ShownMenuTest  : public UiTest
{
protected:
    // Fails the test early on a machine with no display. The window must be on the desktop for a
    // menu to open over it.
    void SetUp() override
    {
        ASSERT_TRUE (displayReady);
        window.setSize (600, 400);
        window.addToDesktop (0);
        window.setVisible (true);
    }

    void TearDown() override
    {
        // Closes any menu a test left open and lets its teardown messages run before the window
        // member is destroyed.
        juce::PopupMenu::dismissAllActiveMenus();
        runMessagesFor (50);
    }

    juce::Component window;
};

TEST_F (ShownMenuTest, AChosenItemReachesTheCallbackAndADismissedMenuCallsNothing)
{
    std::optional<std::pair<int, int>> meter;
    showMeterChoiceMenu (&window, { 78, 170, 80, 36 }, 4, 4, [&meter] (int n, int d) { meter = std::pair (n, d); });
    auto* menuWindow = waitForMenuWindow();
    ASSERT_NE (menuWindow, nullptr);
    chooseMenuItem (*menuWindow, 2);    // 2/2, then 2/4: the separator is skipped
    ASSERT_TRUE (runMessagesUntil ([&meter] { return meter.has_value(); }));
    EXPECT_EQ (*meter, std::pair (2, 4));

    std::optional<BeatGrouping> chosen;
    showBeatGroupingMenu (&window, { 166, 170, 86, 36 }, 7, 8, {}, [&chosen] (BeatGrouping g) { chosen = g; });
    menuWindow = waitForMenuWindow();
    ASSERT_NE (menuWindow, nullptr);
    // The third 7/8 grouping, 2+3+2, which is the same item that id 3 maps to in the grouping
    // test.
    chooseMenuItem (*menuWindow, 3);
    ASSERT_TRUE (runMessagesUntil ([&chosen] { return chosen.has_value(); }));
    EXPECT_EQ (*chosen, grouping ({ 2, 3, 2 }));

    auto calls = 0;
    showMeterChoiceMenu (&window, { 78, 170, 80, 36 }, 4, 4, [&calls] (int, int) { ++calls; });
    ASSERT_NE (waitForMenuWindow(), nullptr);
    // Dismissing the menu instead of choosing must leave the callback unrun, even after the
    // pending messages are handled.
    juce::PopupMenu::dismissAllActiveMenus();
    runMessagesFor (50);
    EXPECT_EQ (calls, 0);
}

TEST_F (ShownMenuTest, AMenuWhoseDialogBodyWentAwayCallsNothing)
{
    auto body = std::make_unique<juce::Component>();
    body->setBounds (0, 0, 412, 300);
    window.addAndMakeVisible (*body);

    auto calls = 0;
    showMeterChoiceMenu (body.get(), { 78, 170, 80, 36 }, 4, 4, [&calls] (int, int) { ++calls; });
    auto* menuWindow = waitForMenuWindow();
    ASSERT_NE (menuWindow, nullptr);
    // The menu window may be deleted when the body it was shown for goes, so it is reached only
    // through a SafePointer.
    juce::Component::SafePointer<juce::Component> safeMenu (menuWindow);

    body.reset();
    // Whether or not the menu survived the body's deletion, no choice may reach the callback.
    if (safeMenu != nullptr)
        chooseMenuItem (*safeMenu, 1);

    runMessagesFor (50);
    EXPECT_EQ (calls, 0);
}
} // namespace
} // namespace harvane::test
