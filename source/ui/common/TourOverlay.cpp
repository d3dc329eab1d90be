/*
 * Dims the editor for a guided tour, outlines the current step's target and shows a card with a
 * step counter, a title, wrapped body text and Previous, Next and Skip buttons. setStep stores the
 * step and sets the buttons. layoutCard then places the card below, beside or above the target,
 * keeps it inside the overlay and has updatePointer build the triangle that points from the card
 * toward the target. paint draws from that stored geometry. The overlay only reports clicks,
 * Return and Escape through onPrevious, onNext and onSkip; the caller decides which step comes
 * next.
 */
#include "ui/common/TourOverlay.h"

#include "ui/common/ThemeFonts.h"

#include <cmath>

namespace harvane
{
namespace
{
constexpr int cardWidth = 320;
constexpr int cardMargin = 18;
constexpr int textWidth = cardWidth - 2 * cardMargin;   // 284
constexpr int edgeGap = 14;          // the card stays this far inside the overlay
constexpr int targetGap = 17;        // between the target and the card
// A card goes beside the target only when more than this width is free on that side; see
// layoutCard.
constexpr int sideRoom = 350;        // free width that a card beside the target needs
constexpr float pointerSize = 11.0f;
constexpr float cornerRadius = 12.0f;

constexpr ColourPair cardFill = palette::popupSurface;
constexpr ColourPair cardOutline = palette::popupBorder;
// The accent green pair at alpha F2 rather than fully opaque.
constexpr ColourPair targetOutline { 0xF292F271, 0xF2519160 };
} // namespace

TourOverlay::TourOverlay()
{
    // An unset callback makes its button do nothing when clicked.
    previousButton.onClick = [this] { if (onPrevious != nullptr) onPrevious(); };
    nextButton.onClick = [this] { if (onNext != nullptr) onNext(); };
    skipButton.onClick = [this] { if (onSkip != nullptr) onSkip(); };

    // addChildComponent keeps these visibility flags as they are; setStep changes them for each
    // step.
    nextButton.setVisible (true);
    previousButton.setVisible (false);
    skipButton.setVisible (false);

    // Clicked, or Next answered by Return; as focus stops they would only take the keys.
    for (auto* button : { &previousButton, &nextButton, &skipButton })
    {
        button->setWantsKeyboardFocus (false);
        addChildComponent (button);
    }

    // The overlay takes clicks itself, so the panels under it cannot be clicked while the tour is
    // shown.
    setInterceptsMouseClicks (true, true);
    applyButtonStyles();
}

bool TourOverlay::keyPressed (const juce::KeyPress& key)
{
    // Return calls onNext only while Next is shown and enabled, but the key is consumed either
    // way.
    if (key.isKeyCode (juce::KeyPress::returnKey))
    {
        if (nextButton.isVisible() && nextButton.isEnabled() && onNext != nullptr)
            onNext();

        return true;
    }

    // Escape skips on any step, even when the Skip button is hidden.
    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        if (onSkip != nullptr)
            onSkip();

        return true;
    }

    return false;
}

void TourOverlay::setStep (const juce::String& newTitle, const juce::String& newBody, juce::Rectangle<int> target,
                           int index, int count)
{
    title = newTitle;
    body = newBody;
    targetArea = target;
    stepIndex = index;
    stepCount = count;

    // Previous appears only after the first step and Skip only on the first. Example: with count
    // 5, index 4 labels Next as "Finish".
    previousButton.setVisible (index > 0);
    skipButton.setVisible (index == 0);
    nextButton.setButtonText (index < count - 1 ? "Next" : "Finish");

    // The colours are read again because darkMode may have changed since the last step.
    applyButtonStyles();
    layoutCard();
    repaint();
}

void TourOverlay::applyButtonStyles()
{
    nextButton.setColour (juce::TextButton::buttonColourId, palette::accentGreen.get());
    nextButton.setColour (juce::TextButton::textColourOffId, palette::inkOnAccent.get());
    nextButton.getProperties().set ("useMediumFont", true);

    previousButton.setColour (juce::TextButton::buttonColourId, palette::chipFill.get());
    previousButton.setColour (juce::TextButton::textColourOffId, palette::primaryText.get());

    skipButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    skipButton.setColour (juce::TextButton::textColourOffId, palette::secondaryText.get());
}

// The same layout measures the body in layoutCard and draws it in paint, so both see the same line
// breaks.
juce::TextLayout TourOverlay::createBodyLayout (float width) const
{
    juce::AttributedString text;
    text.setJustification (juce::Justification::topLeft);
    text.setWordWrap (juce::AttributedString::byWord);
    text.setLineSpacing (2.0f);
    text.append (body, sansFont (16.0f, 0), palette::secondaryText.get());

    juce::TextLayout layout;
    layout.createLayout (text, width);
    return layout;
}

void TourOverlay::resized()
{
    layoutCard();
}

void TourOverlay::layoutCard()
{
    const auto width = getWidth(), height = getHeight();

    // Before the first resize there is nothing to place, and cardBounds keeps its old value.
    if (width <= 0 || height <= 0)
        return;

    bodyHeight = (int) std::ceil (createBodyLayout ((float) textWidth).getHeight());
    // 130 px is room for the counter, the title, the gap above the body at top + 70 and the button
    // row. Example: a 60 px body gives a 190 px card.
    const auto cardHeight = bodyHeight + 130;
    const auto& t = targetArea;

    // With no target, the card is centred and has no pointer.
    if (t.getWidth() <= 0 || t.getHeight() <= 0)
    {
        pointerSide = PointerSide::none;
        cardBounds = { width / 2 - cardWidth / 2, height / 2 - cardHeight / 2, cardWidth, cardHeight };
    }
    else
    {
        auto x = t.getX() + t.getWidth() / 2 - cardWidth / 2;
        int y;

        // 31 is targetGap plus edgeGap. Example: height 600, target bottom 300, card 190 gives 300
        // ≥ 221, so the card goes below at y 317.
        if (height - t.getBottom() >= cardHeight + 31)
        {
            pointerSide = PointerSide::below;
            y = t.getBottom() + targetGap;
        }
        else if (t.getY() < cardHeight + 31)
        {
            // No room above or below: beside the target, centred on it, or below it after all
            // when neither side has room (a wide target near the top of a short window).
            y = t.getY() + t.getHeight() / 2 - cardHeight / 2;

            if (width - t.getRight() > sideRoom)
            {
                pointerSide = PointerSide::right;
                x = t.getRight() + targetGap;
            }
            else if (t.getX() <= sideRoom)
            {
                // Neither side has more than sideRoom free, so the card goes below the target even
                // though it may not fit.
                pointerSide = PointerSide::below;
                y = t.getBottom() + targetGap;
            }
            else
            {
                pointerSide = PointerSide::left;
                x = t.getX() - cardWidth - targetGap;
            }
        }
        else
        {
            pointerSide = PointerSide::above;
            y = t.getY() - cardHeight - targetGap;
        }

        // In a wide enough overlay the card stays edgeGap from every side; in a narrower one the
        // right or bottom limit wins.
        x = x < edgeGap ? edgeGap : juce::jmin (x, width - cardWidth - edgeGap);
        y = y < edgeGap ? edgeGap : juce::jmin (y, height - edgeGap - cardHeight);
        cardBounds = { x, y, cardWidth, cardHeight };
    }

    updatePointer();

    const auto buttonTop = cardBounds.getBottom() - 48;
    const auto left = cardBounds.getX() + cardMargin;
    // The right edge of Next is at 302 (cardWidth − cardMargin), in line with the text column.
    nextButton.setBounds (cardBounds.getX() + 302 - 86, buttonTop, 86, 30);
    previousButton.setBounds (left, buttonTop, 92, 30);
    // setStep never shows Previous and Skip together, so Skip lands at the left margin.
    skipButton.setBounds (previousButton.isVisible() ? previousButton.getRight() : left, buttonTop, 84, 30);
}

void TourOverlay::updatePointer()
{
    // Cleared first, so a step without a pointer draws none.
    pointerPath.clear();
    pointerOutline.clear();
    pointerBaseStrip = {};

    if (pointerSide == PointerSide::none || targetArea.isEmpty())
        return;

    const auto card = cardBounds.toFloat();
    const auto centre = targetArea.toFloat().getCentre();
    // The tip is kept 16 px inside the card's corners so the 11 px half-base clears the 12 px
    // rounding. Example: card x 600 and target centre x 1000 give px 904.
    const auto px = juce::jlimit (card.getX() + 16.0f, card.getX() + 304.0f, centre.x);
    const auto py = juce::jlimit (card.getY() + 16.0f, card.getBottom() - 16.0f, centre.y);
    const auto s = pointerSize;

    juce::Point<float> a, tip, b;

    switch (pointerSide)
    {
        case PointerSide::below:
            a = { px - s, card.getY() };   tip = { px, card.getY() - s };   b = { px + s, card.getY() };
            // A 2.5 px strip centred on the card's edge, under the pointer's base, wide enough to
            // cover the 1.5 px outline there.
            pointerBaseStrip = { px - s, card.getY() - 1.25f, 2.0f * s, 2.5f };
            break;
        case PointerSide::above:
            a = { px - s, card.getBottom() };   tip = { px, card.getBottom() + s };   b = { px + s, card.getBottom() };
            pointerBaseStrip = { px - s, card.getBottom() - 1.25f, 2.0f * s, 2.5f };
            break;
        case PointerSide::right:
            a = { card.getX(), py - s };   tip = { card.getX() - s, py };   b = { card.getX(), py + s };
            pointerBaseStrip = { card.getX() - 1.25f, py - s, 2.5f, 2.0f * s };
            break;
        case PointerSide::left:
            a = { card.getRight(), py - s };   tip = { card.getRight() + s, py };   b = { card.getRight(), py + s };
            pointerBaseStrip = { card.getRight() - 1.25f, py - s, 2.5f, 2.0f * s };
            break;
        case PointerSide::none:
            return;
    }

    pointerPath.addTriangle (a, tip, b);
    // The outline is left open at the base, so only the two slanted sides are stroked.
    pointerOutline.startNewSubPath (a);
    pointerOutline.lineTo (tip);
    pointerOutline.lineTo (b);
}

void TourOverlay::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha ((juce::uint8) 0x73));

    if (! targetArea.isEmpty())
    {
        g.setColour (targetOutline.get());
        // Target coordinates are in the overlay's space; the ring sits 5 px outside the target.
        g.drawRoundedRectangle (targetArea.expanded (5).toFloat(), 8.0f, 2.5f);
    }

    if (cardBounds.isEmpty())
        return;

    const auto card = cardBounds.toFloat();
    juce::Path cardShape;
    cardShape.addRoundedRectangle (card, cornerRadius);
    juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 0x4C), 16, { 0, 4 }).drawForPath (g, cardShape);

    g.setColour (cardFill.get());
    g.fillPath (cardShape);
    // The pointer is filled before the card outline, so that outline crosses the pointer's base
    // until the strip below covers it.
    g.fillPath (pointerPath);

    g.setColour (cardOutline.get());
    g.strokePath (cardShape, juce::PathStrokeType (1.5f));

    if (! pointerPath.isEmpty())
    {
        // Opens the outline under the pointer's base, so pointer and card read as one shape.
        g.setColour (cardFill.get());
        g.fillRect (pointerBaseStrip);
        g.setColour (cardOutline.get());
        g.strokePath (pointerOutline, juce::PathStrokeType (1.5f));
    }

    const auto textX = cardBounds.getX() + cardMargin, top = cardBounds.getY();

    g.setColour (palette::secondaryText.get());
    g.setFont (sansFont (12.0f, 0));
    // The counter is one-based: index 2 of 5 reads "3 / 5".
    g.drawText (juce::String (stepIndex + 1) + " / " + juce::String (stepCount), textX, top + 18, textWidth, 16,
                juce::Justification::centredRight, false);

    g.setColour (palette::primaryText.get());
    g.setFont (displayFont (23.0f));
    g.drawText (title, textX, top + 34, textWidth, 30, juce::Justification::centredLeft, true);

    // bodyHeight comes from layoutCard, so a body changed without a new layout would be cut to the
    // old height.
    createBodyLayout ((float) textWidth).draw (g, juce::Rectangle<int> (textX, top + 70, textWidth, bodyHeight).toFloat());
}

} // namespace harvane
