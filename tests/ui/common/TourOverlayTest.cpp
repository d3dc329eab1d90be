/*
 * Tests TourOverlay's placement, buttons, keyboard handling and painting. Each step is given
 * through setStep with a title, a body, a target rectangle, the step index and the step count.
 * From these the overlay chooses a pointer side and lays out a 320-wide card with its triangular
 * pointer and its buttons along the card's bottom. Presses are reported through the onNext,
 * onPrevious and onSkip callbacks. Most checks read the layout back through getters rather than
 * pixels.
 */
#include "ui/UiTestSupport.h"

#include "ui/common/TourOverlay.h"

#include <cmath>
#include <optional>

namespace harvane::test
{
namespace
{
using Side = TourOverlay::PointerSide;

class TourOverlayTest  : public UiTest
{
protected:
    /** The card height the overlay computes for the step's body: its text height + 130. */
    int cardHeight() const
    {
        // 284 is the card's 320 width less 18 on each side; the previous and next buttons sit on
        // those same 18 px margins.
        return (int) std::ceil (overlay.createBodyLayout (284.0f).getHeight()) + 130;
    }

    TourOverlay overlay;
};

TEST_F (TourOverlayTest, TheCardGoesWhereItFitsAndStaysInsideTheWindow)
{
    overlay.setSize (1280, 860);
    overlay.setStep ("Progression", "Your chords live here.", {}, 0, 9);
    // The body text is the same in every row, so one card height serves the whole table.
    const auto c = cardHeight();

    struct Row
    {
        const char* what;
        juce::Point<int> window;
        juce::Rectangle<int> target;
        Side side;
        juce::Point<int> card;
        std::optional<juce::Point<float>> pointerTip;
    };

    // Worked example, room below: the target's bottom is 140, so the card top is 140 + 17 = 157
    // and the pointer tip is 6 below the target at 146. The card's x is the target centre 200 less
    // half the card, 40. Above and to the sides the same 17 and 6 apply, e.g. left of x 1000 gives
    // 1000 - 17 - 320 = 663 and a tip at 994.
    const Row rows[] = {
        { "no target: centred", { 1280, 860 }, {}, Side::none, { 480, 430 - c / 2 }, std::nullopt },
        { "room below", { 1280, 860 }, { 100, 100, 200, 40 }, Side::below, { 40, 157 }, juce::Point<float> (200, 146) },
        { "near the bottom with room above", { 1280, 860 }, { 600, 800, 100, 40 }, Side::above,
          { 490, 800 - c - 17 }, juce::Point<float> (650, 794) },
        { "tall target with room to the right", { 1280, 860 }, { 0, 0, 200, 860 }, Side::right,
          { 217, 430 - c / 2 }, juce::Point<float> (206, 430) },
        { "short window: centred on the target, kept 14 inside", { 1280, 200 }, { 0, 0, 200, 60 }, Side::right,
          { 217, 14 }, juce::Point<float> (206, 30) },
        { "right edge, left edge beyond 350", { 1280, 860 }, { 1000, 0, 280, 860 }, Side::left,
          { 663, 430 - c / 2 }, juce::Point<float> (994, 430) },
        { "no room on any side: below after all", { 1280, 860 }, { 100, 0, 1000, 860 }, Side::below,
          { 440, 860 - 14 - c }, std::nullopt },
        { "at the left window edge", { 1280, 860 }, { 0, 100, 20, 20 }, Side::below, { 14, 137 },
          juce::Point<float> (30, 126) },
        { "at the right window edge", { 1280, 860 }, { 1260, 100, 20, 20 }, Side::below, { 946, 137 },
          juce::Point<float> (1250, 126) },
    };

    // At the window edges the card is held 14 inside. On the left, x 10 - 160 becomes 14. On the
    // right, x becomes 1280 - 14 - 320 = 946. The tip then stays 16 inside the card, at 30 and at
    // 1250.
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        overlay.setSize (row.window.x, row.window.y);
        // Index 1 of 9 gives the layout of a middle step.
        overlay.setStep ("Progression", "Your chords live here.", row.target, 1, 9);

        EXPECT_EQ (overlay.getPointerSide(), row.side);
        EXPECT_EQ (overlay.getCardBounds(), juce::Rectangle<int> (row.card.x, row.card.y, 320, c));

        if (row.pointerTip.has_value())
        {
            // The triangle: its tip 11 pixels out from the card, its 22-pixel base on the card's edge.
            const auto tip = *row.pointerTip;
            // The triangle spans 22 px along the card's edge and reaches 11 px from it, so its
            // bounds run from the tip back toward the card on the chosen side.
            const auto expected = row.side == Side::below ? juce::Rectangle<float> (tip.x - 11, tip.y, 22, 11)
                                : row.side == Side::above ? juce::Rectangle<float> (tip.x - 11, tip.y - 11, 22, 11)
                                : row.side == Side::right ? juce::Rectangle<float> (tip.x, tip.y - 11, 11, 22)
                                                          : juce::Rectangle<float> (tip.x - 11, tip.y - 11, 11, 22);
            EXPECT_EQ (overlay.getPointerPath().getBounds(), expected);
            // The base strip must overlap the triangle, so that the pointer joins the card.
            EXPECT_TRUE (overlay.getPointerBaseStrip().intersects (expected));
            EXPECT_FALSE (overlay.getCardBounds().toFloat().contains (tip));
        }
        else if (row.side == Side::none)
        {
            EXPECT_TRUE (overlay.getPointerPath().isEmpty());
        }

        const auto card = overlay.getCardBounds();
        // Next starts 216 in and ends at 302, 18 short of the card's 320 width. Both buttons are
        // 30 high with their tops 48 above the card's bottom.
        EXPECT_EQ (overlay.nextButton.getBounds(), juce::Rectangle<int> (card.getX() + 216, card.getBottom() - 48, 86, 30));
        EXPECT_EQ (overlay.previousButton.getBounds(), juce::Rectangle<int> (card.getX() + 18, card.getBottom() - 48, 92, 30));
    }
}

TEST_F (TourOverlayTest, TheButtonsFollowTheStepAndReportThePresses)
{
    overlay.setSize (1280, 860);

    struct Row
    {
        int index, count;
        bool previous, skip;
        const char* next;
        int skipX;     // relative to the card
    };

    // Skip takes the previous button's slot at 18 on a first step and sits right of it at 110 = 18
    // + 92 otherwise. The last step and a one-step tour label Next "Finish".
    const Row rows[] = {
        { 0, 9, false, true,  "Next",   18 },
        { 4, 9, true,  false, "Next",   110 },
        { 8, 9, true,  false, "Finish", 110 },
        { 0, 1, false, true,  "Finish", 18 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.index);
        overlay.setStep ("Title", "Body", { 100, 100, 50, 50 }, row.index, row.count);
        EXPECT_EQ (overlay.previousButton.isVisible(), row.previous);
        EXPECT_EQ (overlay.skipButton.isVisible(), row.skip);
        EXPECT_TRUE (overlay.nextButton.isVisible());
        EXPECT_EQ (overlay.nextButton.getButtonText(), row.next);
        // The offset is checked even where skip is hidden.
        EXPECT_EQ (overlay.skipButton.getX() - overlay.getCardBounds().getX(), row.skipX);
    }

    juce::StringArray presses;
    overlay.onNext = [&presses] { presses.add ("next"); };
    overlay.onPrevious = [&presses] { presses.add ("previous"); };
    overlay.onSkip = [&presses] { presses.add ("skip"); };

    for (auto* button : { &overlay.nextButton, &overlay.previousButton, &overlay.skipButton })
        button->triggerClick();

    // triggerClick delivers its click through the message loop, so the presses must be waited for
    // rather than read at once.
    ASSERT_TRUE (runMessagesUntil ([&presses] { return presses.size() == 3; }));
    EXPECT_EQ (presses.joinIntoString (","), "next,previous,skip");

    // Clicks that miss the buttons stay with the overlay, whatever lies below it.
    overlay.setVisible (true);
    EXPECT_EQ (overlay.getComponentAt (5, 5), &overlay);

    // The keyboard stays with the tour: its buttons are no focus stops of their own, Return
    // presses Next and Escape ends the tour.
    EXPECT_TRUE (overlay.getWantsKeyboardFocus());
    EXPECT_TRUE (overlay.isKeyboardFocusContainer());

    for (auto* button : { &overlay.nextButton, &overlay.previousButton, &overlay.skipButton })
        EXPECT_FALSE (button->getWantsKeyboardFocus());

    presses.clear();
    // true means the overlay consumed the key.
    EXPECT_TRUE (overlay.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (overlay.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (presses.joinIntoString (","), "next,skip");
}

TEST_F (TourOverlayTest, PaintingDimsTheWindowOutlinesTheTargetAndFillsTheCardInBothThemes)
{
    overlay.setSize (800, 600);

    for (const auto dark : bothThemes)
    {
        darkMode = dark;
        // Button colours are taken from the theme when this is called, so they are reapplied after
        // each theme switch.
        overlay.applyButtonStyles();
        overlay.setStep ("Chord picker", "Build any chord here.", { 100, 300, 200, 100 }, 2, 8);
        const auto image = paintToImage (overlay);

        const auto dimmed = juce::Colours::black.withAlpha ((juce::uint8) 0x73);
        // Five pixels above the target's top edge, the theme's outline colour is composited over
        // the dimmed window.
        EXPECT_TRUE (closeColours (image.getPixelAt (200, 295), dimmed.overlaidWith (juce::Colour (dark ? 0xF292F271 : 0xF2519160))))
            << hex (image.getPixelAt (200, 295));
        EXPECT_TRUE (closeColours (image.getPixelAt (5, 5), dimmed)) << hex (image.getPixelAt (5, 5));

        const auto card = overlay.getCardBounds();
        // Inside the card, away from text and buttons, the fill is the theme's surface colour.
        EXPECT_EQ (image.getPixelAt (card.getX() + 160, card.getY() + 66), juce::Colour (dark ? 0xFF22242E : 0xFFFAF6EE));
        EXPECT_EQ (overlay.nextButton.findColour (juce::TextButton::buttonColourId), palette::accentGreen.get());
    }
}
} // namespace
} // namespace harvane::test
