/*
 * Tests the confirm-pattern dialog body. It covers how the optional excluded and missing warnings
 * move the strict-mode row and the hint, and which colours the warnings paint in each theme. It
 * also covers the preview button, which only asks through onPreviewToggle and draws whatever
 * previewing holds, while its timer polls isPreviewPlaying to turn the button back. Clicks go in
 * as bare mouse-ups.
 */
#include "ui/UiTestSupport.h"

#include "ui/common/ConfirmPatternContent.h"

#include <algorithm>
#include <map>

namespace harvane::test
{
namespace
{
class ConfirmPatternContentTest  : public UiTest
{
protected:
    static void click (juce::Component& body, juce::Point<int> position)
    {
        body.mouseUp (mouseEventAt (body, position));
    }

    /** Whether the button shows the stop bars: the left bar's pixel is ink, not the green. */
    static bool showsStop (ConfirmPatternContent& body)
    {
        return paintToImage (body).getPixelAt (15, 20) == palette::inkOnAccent.get();
    }

    ConfirmPatternContent body;
};

TEST_F (ConfirmPatternContentTest, EachWarningPushesTheStrictModeRowAndTheHintDown)
{
    struct Row
    {
        const char* excluded;
        const char* missing;
        int height, strictModeRow, hint;
    };

    // Each warning adds 32 pixels to the height and moves the row and hint by the same amount:
    // 132, 164, 196 for none, one and two warnings, with the hint always 40 below the row.
    const Row rows[] = {
        { "",         "",        132, 52,  92 },
        { "Excluded", "",        164, 84,  124 },
        { "",         "Missing", 164, 84,  124 },
        { "Excluded", "Missing", 196, 116, 156 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.excluded) + "|" + row.missing);
        body.excludedText = row.excluded;
        body.missingText = row.missing;
        body.updateSize();
        EXPECT_EQ (body.getBounds(), juce::Rectangle<int> (0, 0, 412, row.height));
        EXPECT_EQ (body.getStrictModeRowY(), row.strictModeRow);
        EXPECT_EQ (body.getHintY(), row.hint);

        body.strictMode = false;
        // The row spans x 0 to 411 and y row to row+27. The clicks at x 411 and at row+27 toggle
        // it twice, back to off, while row+28 and row-1 miss it; x 0 then turns it on.
        click (body, { 411, row.strictModeRow });
        click (body, { 200, row.strictModeRow + 27 });
        click (body, { 200, row.strictModeRow + 28 });
        click (body, { 200, row.strictModeRow - 1 });
        EXPECT_FALSE (body.strictMode) << "two clicks inside the row, two beside it";
        click (body, { 0, row.strictModeRow + 10 });
        EXPECT_TRUE (body.strictMode);
    }
}

TEST_F (ConfirmPatternContentTest, TheWarningsTakeTheirOwnColoursInBothThemes)
{
    // Sixty wide letters give each warning band enough ink for its colour to dominate.
    body.excludedText = juce::String::repeatedString ("W", 60);
    body.missingText = juce::String::repeatedString ("W", 60);
    body.updateSize();

    for (const auto dark : bothThemes)
    {
        darkMode = dark;
        const auto image = paintToImage (body);
        // The most frequent fully opaque colour in a band 24 pixels high and 300 wide, or 0 when
        // the band has no opaque pixel.
        const auto dominantColourIn = [&image] (int top)
        {
            std::map<juce::uint32, int> counts;

            for (int y = top; y < top + 24; ++y)
                for (int x = 0; x < 300; ++x)
                    if (const auto c = image.getPixelAt (x, y); c.getAlpha() == 255)
                        ++counts[c.getARGB()];

            return counts.empty() ? 0u : std::max_element (counts.begin(), counts.end(),
                                                           [] (auto& a, auto& b) { return a.second < b.second; })->first;
        };

        EXPECT_EQ (dominantColourIn (52), 0xFFC0392Bu);
        // The first warning keeps one colour in both themes; the second changes with the theme.
        EXPECT_EQ (dominantColourIn (84), dark ? 0xFF5AAFF5u : 0xFF5194D5u);
    }
}

TEST_F (ConfirmPatternContentTest, ThePlayButtonAsksTheEditorAndFollowsWhatItSets)
{
    std::vector<bool> requests;
    body.onPreviewToggle = [this, &requests] (bool start)
    {
        requests.push_back (start);
        body.previewing = start;
    };

    EXPECT_FALSE (showsStop (body));
    // The click only asks to start; the button draws stop because the callback set previewing, as
    // the editor would.
    click (body, { 39, 39 });
    EXPECT_TRUE (body.previewing);
    EXPECT_TRUE (showsStop (body));

    // The corner 0,0 is still on the button and asks to stop.
    click (body, { 0, 0 });
    click (body, { 40, 20 });     // beside the button: nothing
    EXPECT_EQ (requests, (std::vector<bool> { true, false }));
    EXPECT_FALSE (showsStop (body));

    // Without the editor's answer the button keeps its look.
    body.onPreviewToggle = [&requests] (bool start) { requests.push_back (start); };
    click (body, { 20, 20 });
    EXPECT_FALSE (body.previewing);
    EXPECT_EQ (requests.size(), 3u);
}

TEST_F (ConfirmPatternContentTest, APreviewThatEndsByItselfTurnsTheButtonBackAtTheNextTick)
{
    auto stillPlaying = true;
    body.isPreviewPlaying = [&stillPlaying] { return stillPlaying; };
    body.previewing = true;
    body.startTimer (50);

    // Within 120 ms the 50 ms timer has had time to tick while the preview still played, and it
    // left the button as it was.
    runMessagesFor (120);
    EXPECT_TRUE (body.previewing);
    EXPECT_TRUE (body.isTimerRunning());

    stillPlaying = false;
    ASSERT_TRUE (runMessagesUntil ([this] { return ! body.previewing; }));
    EXPECT_FALSE (body.isTimerRunning());
    EXPECT_FALSE (showsStop (body));

    // Without a way to ask, the timer changes nothing.
    body.isPreviewPlaying = nullptr;
    body.previewing = true;
    // Calling the tick directly checks the null case without waiting on the timer.
    body.timerCallback();
    EXPECT_TRUE (body.previewing);
}
} // namespace
} // namespace harvane::test
