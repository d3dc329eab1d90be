/*
 * Lays out and paints the Pattern Mode introduction card, and turns "Got it!", Return and Escape
 * into onDone. resized derives everything paint needs: the illustration height scaled to the
 * 472-pixel content width, the body text height, the centred card bounds and the button's place.
 * paint rebuilds the same text layout at the same width, so its drawing matches the height
 * measured in resized. Until resized has run with a non-empty size, cardBounds stays empty and
 * paint draws only the dimmed backdrop.
 */
#include "ui/common/PatternIntroOverlay.h"

#include "ui/common/ThemeFonts.h"

#include <cmath>

namespace harvane
{
namespace
{
constexpr int cardWidth = 520;
constexpr int cardMargin = 24;
constexpr int contentWidth = cardWidth - 2 * cardMargin;   // 472
// The card margin of 24, plus the 34-pixel title row, plus a 14-pixel gap, gives 72.
constexpr int pictureTop = 72;                              // title, then 14 pixels of space
constexpr int pictureGap = 16;
// Content starts 72 below the card top. Then come an 18-pixel gap, the 38-pixel button and the
// 24-pixel margin: 72 + 18 + 38 + 24 = 152.
constexpr int chromeHeight = 152;   // title, gaps, button and margins around the content
} // namespace

PatternIntroOverlay::PatternIntroOverlay (juce::Image picture)
    : illustration (std::move (picture))
{
    gotItButton.setColour (juce::TextButton::buttonColourId, palette::accentGreen.get());
    gotItButton.setColour (juce::TextButton::textColourOffId, palette::inkOnAccent.get());
    gotItButton.getProperties().set ("useMediumFont", true);
    // onDone may still be unset when the button is clicked, hence the check.
    gotItButton.onClick = [this] { if (onDone != nullptr) onDone(); };
    // Clicked, or answered by Return; as a focus stop of its own it would only take the keys.
    gotItButton.setWantsKeyboardFocus (false);
    addAndMakeVisible (gotItButton);

    // Clicks on the overlay itself are taken, so nothing behind the dimmed window reacts while the
    // card is open.
    setInterceptsMouseClicks (true, true);
}

bool PatternIntroOverlay::keyPressed (const juce::KeyPress& key)
{
    // Other keys return false and are left unhandled.
    if (key.isKeyCode (juce::KeyPress::returnKey) || key.isKeyCode (juce::KeyPress::escapeKey))
    {
        if (onDone != nullptr)
            onDone();

        return true;
    }

    return false;
}

juce::TextLayout PatternIntroOverlay::createBodyLayout (float width) const
{
    const auto regular = sansFont (15.5f, 0);
    const auto secondary = palette::secondaryText.get();

    juce::AttributedString text;
    text.setJustification (juce::Justification::topLeft);
    text.setWordWrap (juce::AttributedString::byWord);
    text.setLineSpacing (3.0f);
    text.append ("Music often consists of patterns, especially for harmony parts. Sequences of notes and rhythms that "
                 "repeat over chord changes. Pattern mode allows you to emulate that within Harvane for your chord "
                 "progression.\n\n", regular, secondary);
    text.append ("You can record 1 or 2 bars of a pattern consisting of ", regular, secondary);
    text.append ("the notes from the first chord in your progression", sansFont (15.5f, mediumWeight),
                 palette::primaryText.get());
    text.append (". Harvane will then automatically apply that pattern to the rest of the chords in the progression, "
                 "even if they have fewer or more notes. Try it out!", regular, secondary);

    juce::TextLayout layout;
    layout.createLayout (text, width);
    return layout;
}

void PatternIntroOverlay::resized()
{
    const auto width = getWidth(), height = getHeight();

    if (width <= 0 || height <= 0)
        return;

    // The 1118 × 270 illustration gives 270 × 472 / 1118 ≈ 113.99, rounded to 114. An invalid or
    // zero-width image gives 0, which drops the picture area.
    illustrationHeight = illustration.isValid() && illustration.getWidth() > 0
                       ? juce::roundToInt (illustration.getHeight() * (double) contentWidth / illustration.getWidth())
                       : 0;
    // Rounding up keeps the last line of text from losing a fraction of a pixel.
    bodyHeight = (int) std::ceil (createBodyLayout ((float) contentWidth).getHeight());

    // The 16-pixel gap below the picture counts only when there is a picture.
    const auto contentHeight = bodyHeight + (illustrationHeight > 0 ? illustrationHeight + pictureGap : 0);
    const auto cardHeight = contentHeight + chromeHeight;
    // The card is centred with integer halving and is not clamped to the overlay.
    cardBounds = { width / 2 - cardWidth / 2, height / 2 - cardHeight / 2, cardWidth, cardHeight };
    // The button sits 18 pixels below the content, which starts at 72: 72 + 18 = 90.
    gotItButton.setBounds (width / 2 - 60, cardBounds.getY() + contentHeight + 90, 120, 38);
}

void PatternIntroOverlay::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha ((juce::uint8) 0x73));

    if (cardBounds.isEmpty())
        return;

    const auto card = cardBounds.toFloat();
    juce::Path cardShape;
    cardShape.addRoundedRectangle (card, 12.0f);
    // The shadow is drawn before the fill, so the card covers the part of the shadow inside its
    // outline.
    juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 0x4C), 18, { 0, 5 }).drawForPath (g, cardShape);
    g.setColour (palette::popupSurface.get());
    g.fillPath (cardShape);
    g.setColour (palette::popupBorder.get());
    g.strokePath (cardShape, juce::PathStrokeType (1.5f));

    const auto x = cardBounds.getX() + cardMargin;
    auto y = cardBounds.getY() + cardMargin;

    g.setColour (palette::primaryText.get());
    g.setFont (displayFont (25.0f));
    g.drawText ("A Brief Intro to Pattern Mode", x, y, contentWidth, 34, juce::Justification::centredLeft, true);
    // The picture starts at the fixed pictureTop, not after the title's 34 pixels, which leaves
    // the 14-pixel gap.
    y = cardBounds.getY() + pictureTop;

    if (illustrationHeight > 0)
    {
        g.drawImageWithin (illustration, x, y, contentWidth, illustrationHeight, juce::RectanglePlacement::centred);
        y += illustrationHeight + pictureGap;
    }

    // The box works out to bodyHeight + 24 high. jmax keeps it from going negative.
    const auto textHeight = juce::jmax (0, cardBounds.getBottom() - y - 56);
    createBodyLayout ((float) contentWidth).draw (g, juce::Rectangle<int> (x, y, contentWidth, textHeight).toFloat());
}

} // namespace harvane
