/*
 * Tests the BPM chip, the play icon and deferred calls. The chip's text field accepts at most
 * three digits and drops anything else, and it lays itself out beside a painted "BPM" caption in
 * theme colours that `refreshTheme` re-applies. The play icon is one shape filled in whatever
 * colour is asked for and fitted into its rectangle with its proportions kept. `deferUntilMouseUp`
 * holds a callback while any mouse button is down and runs it once after release.
 */
#include "ui/UiTestSupport.h"

#include "ui/common/BpmChip.h"
#include "ui/common/DeferUntilMouseUp.h"
#include "ui/common/PlayIcon.h"

namespace harvane::test
{
namespace
{
class SharedWidgetsTest  : public UiTest {};

TEST_F (SharedWidgetsTest, BpmFieldTakesAtMostThreeDigitsAndNothingElse)
{
    struct Row { const char* typed; const char* expected; };
    const Row rows[] = {
        { "120",   "120" },
        { "1204",  "120" },     // a fourth digit is refused
        { "9a8.7", "987" },     // non-digits are dropped
        { "-40",   "40" },
        { "072",   "072" },     // kept as typed until the owner commits it
    };

    // A fresh chip for each row, so typed text never accumulates across rows.
    for (const auto& row : rows)
    {
        BpmChip chip;
        chip.field.insertTextAtCaret (row.typed);
        EXPECT_EQ (chip.field.getText(), row.expected) << row.typed;
    }
}

TEST_F (SharedWidgetsTest, BpmChipDrawsItsCaptionAndLaysTheFieldOutBesideIt)
{
    for (const bool dark : bothThemes)
    {
        darkMode = dark;
        BpmChip chip;
        chip.setSize (110, 30);
        // In a 110 × 30 chip the field runs from x 52 to 98, leaving a 12 px margin at the right
        // and the space left of 52 for the caption.
        EXPECT_EQ (chip.field.getBounds(), juce::Rectangle<int> (52, 0, 46, 30));
        EXPECT_EQ (hex (chip.field.findColour (juce::TextEditor::textColourId)), dark ? "FFF1F0EC" : "FF281C13");
        EXPECT_EQ (chip.field.getFont().getTypefacePtr(), monoFont (14.0f, 0).getTypefacePtr());

        const auto image = paintToImage (chip);
        // The point (104, 15) lies in the right margin past the field. What is checked there is
        // the chip's own background fill for the theme.
        EXPECT_EQ (hex (image.getPixelAt (104, 15)), dark ? "FF2C2E39" : "FFF7F3EB");

        // "BPM" in the muted colour between x 12 and 44.
        bool captionInk = false;

        // Stops at the first pixel within a tolerance of 10 of the muted colour. Antialiased
        // caption text rarely hits the colour exactly.
        for (int x = 12; x < 44 && ! captionInk; ++x)
            for (int y = 8; y < 22 && ! captionInk; ++y)
                captionInk = closeColours (image.getPixelAt (x, y), juce::Colour (dark ? 0xFF7B7E8A : 0xFF8D847D), 10);

        EXPECT_TRUE (captionInk);
    }
}

TEST_F (SharedWidgetsTest, BpmChipTakesTheOtherThemeWhenRefreshed)
{
    BpmChip chip;
    chip.field.setText ("96");
    darkMode = true;
    chip.refreshTheme();
    EXPECT_EQ (hex (chip.field.findColour (juce::TextEditor::textColourId)), "FFF1F0EC");
    EXPECT_EQ (chip.field.getFont().getTypefacePtr(), monoFont (14.0f, 0).getTypefacePtr());
    // Restyling keeps the field's text.
    EXPECT_EQ (chip.field.getText(), "96");
}

/** The colour at the middle of the triangle's left half, where it is widest. */
juce::Colour playIconColourAt (juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    juce::Graphics g (image);
    drawPlayIcon (g, { 0.0f, 0.0f, 40.0f, 40.0f }, colour);
    // The point (10, 18) lies inside the triangle near its widest part, away from the antialiased
    // edges.
    return image.getPixelAt (10, 18);
}

TEST_F (SharedWidgetsTest, PlayIconRecoloursItsOneDrawingForEveryColourAsked)
{
    // Red is asked for again after other colours, so a colour requested a second time must still
    // come out right. Black is included too, which shows the icon's own drawing colour does not
    // leak through.
    for (const auto colour : { juce::Colours::red, juce::Colours::blue, juce::Colours::red,
                               juce::Colour (0xFF92F271), juce::Colours::black })
        EXPECT_EQ (hex (playIconColourAt (colour)), hex (colour));

    // Fitted, centred, proportions kept: nothing right of the apex, nothing above the top.
    juce::Image image (juce::Image::ARGB, 100, 40, true);
    // Per the expectation below, the icon spans about x 28.5 to 71.5, that is (100 − 43) / 2 from
    // each side. So x 5 and x 80 are empty and x 35 is solid.
    juce::Graphics g (image);
    drawPlayIcon (g, { 0.0f, 0.0f, 100.0f, 40.0f }, juce::Colours::white);
    EXPECT_EQ (image.getPixelAt (5, 18).getAlpha(), 0) << "the icon is 43 wide, centred in 100";
    EXPECT_EQ (image.getPixelAt (35, 18).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (80, 18).getAlpha(), 0);
}

TEST_F (SharedWidgetsTest, ADeferredCallWaitsForTheMouseButtonToBeReleased)
{
    for (const auto button : { juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::rightButtonModifier,
                               juce::ModifierKeys::middleButtonModifier })
    {
        // Left, right and middle buttons are each held, then released.
        int calls = 0;
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys (button);
        deferUntilMouseUp ([&calls] { ++calls; });
        runMessagesFor (30);
        EXPECT_EQ (calls, 0) << "still held";

        // A modifier with no mouse button counts as released: only the buttons hold the call back.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
        EXPECT_TRUE (runMessagesUntil ([&calls] { return calls > 0; }));
        // Runs more messages after the first call so that a second, repeated call would show up.
        runMessagesFor (10);
        EXPECT_EQ (calls, 1);
    }

    // Clears the faked modifiers so later tests do not start with a button held.
    juce::ModifierKeys::currentModifiers = {};
}

} // namespace
} // namespace harvane::test
