/*
 * Tests the pattern-intro card's layout, text and picture. The overlay lays its body text at a
 * width of 472. The card grows by the picture's height plus a 16 px gap only when a picture is
 * given, and it stays 520 wide and centred in any window. A "Got it!" button sits a fixed distance
 * below the content and reports presses through `onDone`, and the drawn illustration is rendered
 * separately for each theme.
 */
#include "ui/UiTestSupport.h"

#include "ui/common/PatternIntroOverlay.h"

#include <cmath>

namespace harvane::test
{
namespace
{
class PatternIntroOverlayTest  : public UiTest
{
protected:
    // Rounds the body's laid-out height up to whole pixels, so it can be compared with integer
    // component bounds.
    static int bodyHeight (const PatternIntroOverlay& overlay)
    {
        return (int) std::ceil (overlay.createBodyLayout (472.0f).getHeight());
    }
};

TEST_F (PatternIntroOverlayTest, TheCardMakesRoomForThePictureOnlyWhenThereIsOne)
{
    struct Row
    {
        const char* what;
        juce::Image picture;
        juce::Point<int> window;
        int pictureHeight;
    };

    // The 100 × 100 square is scaled to the 472 text width and so becomes 472 high. The drawn
    // illustration comes out 114 high whatever the window size.
    const Row rows[] = {
        { "the drawn illustration", createPatternIntroIllustration(), { 1280, 860 }, 114 },
        { "a square picture", juce::Image (juce::Image::ARGB, 100, 100, true), { 1280, 860 }, 472 },
        { "no picture", juce::Image(), { 1280, 860 }, 0 },
        { "a very small window", createPatternIntroIllustration(), { 300, 200 }, 114 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        PatternIntroOverlay overlay (row.picture);
        overlay.setSize (row.window.x, row.window.y);

        const auto b = bodyHeight (overlay);
        // Example: with the illustration, content is b + 114 + 16 = b + 130, and the card is b +
        // 282 high.
        const auto content = b + (row.pictureHeight > 0 ? row.pictureHeight + 16 : 0);
        const auto card = overlay.getCardBounds();
        EXPECT_EQ (overlay.getIllustrationHeight(), row.pictureHeight);
        // The card's x is window.x / 2 − 260. In the 300-wide window that is 150 − 260 = −110, so
        // the card stays 520 wide and overhangs both edges rather than shrinking.
        EXPECT_EQ (card, juce::Rectangle<int> (row.window.x / 2 - 260, row.window.y / 2 - (content + 152) / 2,
                                               520, content + 152));
        EXPECT_EQ (overlay.gotItButton.getBounds(),
                   juce::Rectangle<int> (row.window.x / 2 - 60, card.getY() + content + 90, 120, 38));
        // The 152 px beyond the content splits as 90 above the button's top, the button's own 38
        // and this 24 below it: 90 + 38 + 24 = 152.
        EXPECT_EQ (card.getBottom() - overlay.gotItButton.getBottom(), 24);
    }
}

TEST_F (PatternIntroOverlayTest, TheTextHighlightsWhatToPlayAndGotItReportsThePress)
{
    PatternIntroOverlay overlay (createPatternIntroIllustration());
    overlay.setSize (1280, 860);

    // Only what to play stands out, in the primary colour.
    juce::Range<int> highlighted;

    const auto layout = overlay.createBodyLayout (472.0f);

    // Unions the ranges of every run drawn in the primary colour. Any gap between them would also
    // count, so the length matches only if the highlighted text is one stretch of exactly that
    // phrase.
    for (const auto& line : layout)
        for (const auto* run : line.runs)
            if (run->colour == palette::primaryText.get())
                highlighted = highlighted.isEmpty() ? run->stringRange : highlighted.getUnionWith (run->stringRange);

    EXPECT_EQ (highlighted.getLength(), juce::String ("the notes from the first chord in your progression").length());

    auto calls = 0;
    overlay.onDone = [&calls] { ++calls; };
    overlay.gotItButton.triggerClick();
    // The press is not reported by the time `triggerClick` returns, so the message loop is run
    // until the callback has fired exactly once.
    ASSERT_TRUE (runMessagesUntil ([&calls] { return calls == 1; }));

    overlay.setVisible (true);
    // The point (5, 5) lies outside the centred card. Hitting the overlay itself there shows that
    // it takes clicks over the whole window.
    EXPECT_EQ (overlay.getComponentAt (5, 5), &overlay) << "clicks beside the card stay with the overlay";
    EXPECT_EQ (overlay.gotItButton.getButtonText(), "Got it!");
}

TEST_F (PatternIntroOverlayTest, TheIllustrationIsDrawnForEachTheme)
{
    juce::Image pictures[2];

    for (const auto dark : bothThemes)
    {
        darkMode = dark;
        pictures[dark ? 1 : 0] = createPatternIntroIllustration();
        const auto& picture = pictures[dark ? 1 : 0];
        // Both themes must yield the same 1118 × 270 image, so only colours differ between them.
        ASSERT_EQ (picture.getBounds(), juce::Rectangle<int> (0, 0, 1118, 270));

        // The recorded notes in the accent green, the applied ones in blue.
        auto green = 0, blue = 0;

        // Samples every second pixel in both directions, a quarter of the image. It counts exact
        // colour matches, so antialiased edges do not count toward the thresholds.
        for (int y = 0; y < 270; y += 2)
            for (int x = 0; x < 1118; x += 2)
            {
                const auto pixel = picture.getPixelAt (x, y);
                green += pixel == palette::accentGreen.get() ? 1 : 0;
                blue += pixel == juce::Colour (dark ? 0xFF5AAFF5 : 0xFF5194D5) ? 1 : 0;
            }

        EXPECT_GT (green, 500);
        EXPECT_GT (blue, 1000);
    }

    // One pixel compared across the two themes shows that the background really changes with
    // `darkMode`.
    EXPECT_NE (pictures[0].getPixelAt (100, 100), pictures[1].getPixelAt (100, 100));
}
} // namespace
} // namespace harvane::test
