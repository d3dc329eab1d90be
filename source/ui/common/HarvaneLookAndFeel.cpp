/*
 * Draws JUCE's stock widgets in the program's flat, rounded look, taking colours from the palette
 * and from the component being drawn, and per-button variations from component properties. A few
 * local helpers share the geometry: insetForStroke keeps an outline inside its area and
 * withAlphaScaled fades colours for disabled controls. The tooltip font and line height are shared
 * by getTooltipBounds and drawTooltip, so the size measured for a tooltip matches the rows drawn
 * into it. openWindowsWithLookAndFeel finds the windows a callback put on the desktop by comparing
 * the desktop's list before and after it.
 */
#include "ui/common/HarvaneLookAndFeel.h"

#include "ui/common/ThemeFonts.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

namespace harvane
{
namespace
{
// Shared by buttons, text editors, combo boxes, tooltips and highlighted menu rows, so all their
// corners match.
constexpr float cornerRadius = 6.0f;

// Multiplies the alpha rather than replacing it, so a colour that is already translucent stays
// fainter in proportion; e.g. alpha 200 with factor 0.5 gives 100, and a factor above 1 is capped
// at 255.
juce::Colour withAlphaScaled (juce::Colour colour, float factor)
{
    return colour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt ((float) colour.getAlpha() * factor)));
}

/** The rectangle of the area inset by half a stroke, so that a stroke of that width lies inside. */
juce::Rectangle<float> insetForStroke (float width, float height, float strokeWidth)
{
    // A stroke is centred on its path, so half of it would fall outside an area drawn edge to
    // edge; e.g. 100 by 30 with a 2 px stroke gives {1, 1, 98, 28}. Sizes are held at 0 when the
    // stroke is wider than the area.
    return { strokeWidth * 0.5f, strokeWidth * 0.5f,
             juce::jmax (width - strokeWidth, 0.0f), juce::jmax (height - strokeWidth, 0.0f) };
}

void outlineRoundedArea (juce::Graphics& g, float width, float height, float radius,
                         juce::Colour colour, float strokeWidth)
{
    g.setColour (colour);
    g.drawRoundedRectangle (insetForStroke (width, height, 1.0f), radius, strokeWidth);
}

juce::Font tooltipFont()
{
    return monoFont (13.0f, 0);
}

int tooltipLineHeight (const juce::Font& font)
{
    // Rounded up so that rows never overlap, plus 2 px of leading; using it in both tooltip
    // methods keeps the measured height and the drawn rows in agreement.
    return (int) std::ceil (font.getHeight()) + 2;
}
} // namespace

//==============================================================================
void HarvaneLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                               const juce::Colour& backgroundColour,
                                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // Disabled buttons draw both fill and outline at half their alpha.
    const auto alphaFactor = button.isEnabled() ? 1.0f : 0.5f;
    const auto& properties = button.getProperties();
    // The property is a var; the double cast reads its number, and buttons that do not set it get
    // the 0.5 default.
    const auto borderWidth = (float) (double) properties.getWithDefault ("borderWidth", 0.5);

    const auto area = insetForStroke ((float) button.getWidth(), (float) button.getHeight(), borderWidth);
    const bool squareLeft = button.isConnectedOnLeft();
    const bool squareRight = button.isConnectedOnRight();

    juce::Path path;
    // The four flags choose which corners are rounded (top-left, top-right, bottom-left,
    // bottom-right): a side connected to a neighbour gets square corners, so that buttons in a
    // group meet flush.
    path.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                              cornerRadius, cornerRadius,
                              ! squareLeft, ! squareRight, ! squareLeft, ! squareRight);

    auto fill = backgroundColour;

    // Pressed wins over hover; hover changes the fill only for buttons that set hoverHighlight, so
    // other buttons keep a steady fill under the mouse.
    if (shouldDrawButtonAsDown)
    {
        fill = fill.darker (0.08f);
    }
    else if (shouldDrawButtonAsHighlighted && (bool) properties.getWithDefault ("hoverHighlight", false))
    {
        // The chip fill has a designed hover shade; darkening it would look muddy.
        fill = fill == palette::chipFill.get() ? palette::chipFillHover.get() : fill.darker (0.05f);
    }

    g.setColour (withAlphaScaled (fill, alphaFactor));
    g.fillPath (path);

    // A button can colour its own outline through buttonOnColourId; otherwise the palette outline
    // is used.
    const auto outline = button.isColourSpecified (juce::TextButton::buttonOnColourId)
                             ? button.findColour (juce::TextButton::buttonOnColourId)
                             : palette::outline.get();
    g.setColour (withAlphaScaled (outline, alphaFactor));
    g.strokePath (path, juce::PathStrokeType (borderWidth));
}

juce::Font HarvaneLookAndFeel::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    const auto& properties = button.getProperties();
    // A positive symbolFontSize replaces the height-based size entirely, and useMediumFont is then
    // not read.
    const auto symbolFontSize = (float) (double) properties.getWithDefault ("symbolFontSize", 0.0);

    if (symbolFontSize > 0.0f)
        return sansFont (symbolFontSize, 0);

    const bool medium = properties.getWithDefault ("useMediumFont", false);
    // Scales with the button but never goes below 14: a 20 px button gives 9.6, which is raised to
    // 14; a 40 px button gives 19.2.
    return sansFont (juce::jmax ((float) buttonHeight * 0.48f, 14.0f), medium ? mediumWeight : 0);
}

void HarvaneLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto height = (float) button.getHeight();
    // The font follows the button height up to 15, and the tick box is 10% larger, centred
    // vertically; e.g. a 16 px button gets font 12 and a 13.2 px box at y 1.4.
    const auto fontSize = juce::jmin (height * 0.75f, 15.0f);
    const auto tickSide = fontSize * 1.1f;

    drawTickBox (g, button, 4.0f, (height - tickSide) * 0.5f, tickSide, tickSide,
                 button.getToggleState(), button.isEnabled(),
                 shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    g.setFont (monoFont (fontSize, mediumWeight));

    // Set after the colour, so the label is drawn at half opacity; the tick box is already drawn
    // and got the disabled state from the flag passed to it.
    if (! button.isEnabled())
        g.setOpacity (0.5f);

    // The label starts 10 px past the tick box (e.g. a 13.2 px box rounds to 13, so the label
    // starts at 23) and may wrap onto up to 10 lines.
    g.drawFittedText (button.getButtonText(),
                      button.getLocalBounds().withTrimmedLeft (juce::roundToInt (tickSide) + 10).withTrimmedRight (2),
                      juce::Justification::centredLeft, 10);
}

//==============================================================================
void HarvaneLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height,
                                                   juce::TextEditor& editor)
{
    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, cornerRadius);
}

void HarvaneLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height,
                                                juce::TextEditor& editor)
{
    // A disabled editor shows only its background, with no outline.
    if (! editor.isEnabled())
        return;

    // Focus on the editor or any of its children counts; a read-only editor never shows the
    // focused outline.
    const bool focused = editor.hasKeyboardFocus (true) && ! editor.isReadOnly();
    outlineRoundedArea (g, (float) width, (float) height, cornerRadius,
                        editor.findColour (focused ? juce::TextEditor::focusedOutlineColourId
                                                   : juce::TextEditor::outlineColourId),
                        focused ? 1.5f : 1.0f);
}

//==============================================================================
void HarvaneLookAndFeel::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g,
                                                   const juce::Path& path, juce::Image& cachedImage)
{
    // The shadow is rendered once into the image the box passes in, and is reused on later paints
    // while that image stays non-null.
    if (cachedImage.isNull())
    {
        cachedImage = { juce::Image::ARGB, box.getWidth(), box.getHeight(), true };
        juce::Graphics shadowGraphics (cachedImage);
        juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 64), 12, { 0, 3 })
            .drawForPath (shadowGraphics, path);
    }

    // drawImageAt draws at the context's current opacity, so an opaque colour is set first to keep
    // the cached shadow unfaded.
    g.setColour (juce::Colours::black);
    g.drawImageAt (cachedImage, 0, 0);

    // The fill and border go over the shadow and hide the part of it under the box.
    g.setColour (palette::popupSurface.get());
    g.fillPath (path);
    g.setColour (palette::popupBorder.get());
    g.strokePath (path, juce::PathStrokeType (1.5f));
}

//==============================================================================
juce::Rectangle<int> HarvaneLookAndFeel::getTooltipBounds (const juce::String& tipText,
                                                           juce::Point<int> screenPos,
                                                           juce::Rectangle<int> parentArea)
{
    const auto font = tooltipFont();
    const auto lineHeight = tooltipLineHeight (font);
    const auto lines = juce::StringArray::fromLines (tipText);

    int widest = 0;

    for (const auto& line : lines)
        widest = juce::jmax (widest, (int) std::ceil (font.getStringWidthFloat (line)));

    // 14 px of padding on each side, matching drawTooltip's x of 14 and width - 28, and 8 px above
    // and below, matching rows that start at y 8.
    const auto width = widest + 28;
    const auto height = lineHeight * lines.size() + 16;

    // The tooltip goes 14 px right of the pointer unless its right edge, screenPos.x + 14 + width,
    // passes the parent's right; then it sits 6 px left of the pointer. E.g. pointer x 1000,
    // widest 100, right edge 1080: 1142 > 1080, so x = 1000 - 128 - 6 = 866. The vertical
    // placement works the same way, with 22 px below or 6 px above.
    auto x = screenPos.x + widest + 42 > parentArea.getRight() ? screenPos.x - width - 6
                                                                : screenPos.x + 14;
    auto y = screenPos.y + 22 + height > parentArea.getBottom() ? screenPos.y - height - 6
                                                                 : screenPos.y + 22;

    // Then clamped into the parent area; when the tooltip is larger than the area, jmax wins and
    // pins it to the area's left or top edge.
    x = juce::jmax (parentArea.getX(), juce::jmin (x, parentArea.getRight() - width));
    y = juce::jmax (parentArea.getY(), juce::jmin (y, parentArea.getBottom() - height));

    return { x, y, width, height };
}

void HarvaneLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.setColour (palette::popupSurface.get());
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, cornerRadius);
    outlineRoundedArea (g, (float) width, (float) height, cornerRadius, palette::outline.get(), 1.0f);

    const auto font = tooltipFont();
    const auto lineHeight = tooltipLineHeight (font);
    const auto lines = juce::StringArray::fromLines (text);

    g.setFont (font);
    g.setColour (palette::primaryText.get());

    // Each line of the tip gets one row; a line wider than the text width is cut with an ellipsis.
    for (int i = 0; i < lines.size(); ++i)
        g.drawText (lines[i], 14, 8 + i * lineHeight, width - 28, lineHeight,
                    juce::Justification::centredLeft, true);
}

//==============================================================================
void HarvaneLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool,
                                       int, int, int, int, juce::ComboBox& box)
{
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, cornerRadius);
    outlineRoundedArea (g, (float) width, (float) height, cornerRadius,
                        box.findColour (juce::ComboBox::outlineColourId), 1.0f);

    // Integer division keeps the chevron's centre on a whole pixel; the V spans 12 px and ends 8
    // px from the right edge.
    const auto centreY = (float) (height / 2);
    juce::Path chevron;
    chevron.startNewSubPath ((float) width - 20.0f, centreY - 2.0f);
    chevron.lineTo ((float) width - 14.0f, centreY + 3.0f);
    chevron.lineTo ((float) width - 8.0f, centreY - 2.0f);

    const auto arrow = box.findColour (juce::ComboBox::arrowColourId);
    // A disabled box draws its arrow at a fifth of the arrow colour's alpha.
    g.setColour (box.isEnabled() ? arrow : arrow.withMultipliedAlpha (0.2f));
    g.strokePath (chevron, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

juce::PopupMenu::Options HarvaneLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box,
                                                                             juce::Label& label)
{
    // The box may itself be the editor, for a class that derives from both; otherwise the nearest
    // editor among its parents is used.
    auto* editor = dynamic_cast<juce::AudioProcessorEditor*> (&box);

    if (editor == nullptr)
        editor = box.findParentComponentOfClass<juce::AudioProcessorEditor>();

    // When no editor holds the box, the parent is null and JUCE opens the menu as its own desktop
    // window.
    return LookAndFeel_V4::getOptionsForComboBoxPopupMenu (box, label).withParentComponent (editor);
}

//==============================================================================
void HarvaneLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const juce::Rectangle<float> area (0.0f, 0.0f, (float) width, (float) height);
    g.setColour (palette::popupSurface.get());
    g.fillRect (area);
    g.setColour (palette::popupBorder.get());
    g.drawRect (area, 1.0f);
}

void HarvaneLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                            bool isSeparator, bool isActive, bool isHighlighted,
                                            bool isTicked, bool hasSubMenu, const juce::String& text,
                                            const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

    if (isSeparator)
    {
        g.setColour (palette::outline.get());
        // A 1 px line across the middle of the row, inset 10 px at each end; jmax keeps the sizes
        // non-negative for rows narrower than the insets.
        g.fillRect ((float) x + 10.0f, (float) y + (float) juce::jmax (h, 0) * 0.5f - 0.5f,
                    (float) juce::jmax (w - 20, 0), 1.0f);
        return;
    }

    juce::Colour textColour;

    // Disabled items never take the highlight, even under the mouse.
    if (isActive && isHighlighted)
    {
        g.setColour (palette::highlightedRow.get());
        g.fillRoundedRectangle ((float) x + 4.0f, (float) y + 1.0f,
                                (float) juce::jmax (w - 8, 0), (float) juce::jmax (h - 2, 0), cornerRadius);
        textColour = palette::highlightedRowText.get();
    }
    else
    {
        textColour = isActive ? palette::primaryText.get() : palette::mutedText.get();
    }

    // 12 px margins at each side; the first 18 px are the tick column (the tick spans x + 16 to x
    // + 27), so the text starts at x + 30. Both values are clamped for very narrow rows.
    const auto usable = juce::jmax (w - 24, 0);
    const auto tickColumn = juce::jmin (18, usable);
    auto textArea = juce::Rectangle<int> (x + tickColumn + 12, y, usable - tickColumn, h);
    const auto centreY = (float) (y + h / 2);
    const juce::PathStrokeType roundStroke (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    if (isTicked)
    {
        juce::Path tick;
        tick.startNewSubPath ((float) x + 16.0f, centreY + 0.5f);
        tick.lineTo ((float) x + 20.0f, centreY + 4.5f);
        tick.lineTo ((float) x + 27.0f, centreY - 4.0f);
        g.setColour (textColour);
        g.strokePath (tick, roundStroke);
    }

    // The submenu arrow takes 18 px from the right of the text area and is centred in that strip,
    // so the text never runs under it.
    if (hasSubMenu)
    {
        const auto arrowColumn = juce::jmin (18, textArea.getWidth());
        textArea.removeFromRight (arrowColumn);
        const auto arrowX = (float) textArea.getRight() + (float) arrowColumn * 0.5f;

        juce::Path arrow;
        arrow.startNewSubPath (arrowX - 2.5f, centreY - 4.0f);
        arrow.lineTo (arrowX + 3.0f, centreY);
        arrow.lineTo (arrowX - 2.5f, centreY + 4.0f);
        g.setColour (textColour.withAlpha ((juce::uint8) 0xA6));
        g.strokePath (arrow, juce::PathStrokeType (1.3f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    g.setColour (textColour);
    g.setFont (getPopupMenuFont());
    g.drawFittedText (text, textArea, juce::Justification::centredLeft, 1);
}

juce::Font HarvaneLookAndFeel::getPopupMenuFont()
{
    return sansFont (14.0f, 0);
}

void HarvaneLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                    int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        // E.g. a standard height of 24 gives a 12 px separator.
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 2 : 10;
        return;
    }

    // The text area is w - 42 wide, so this width leaves 10 px beyond the text.
    idealWidth = (int) std::ceil (getPopupMenuFont().getStringWidthFloat (text)) + 52;
    idealHeight = 28;
}

int HarvaneLookAndFeel::getPopupMenuBorderSize()
{
    return 6;
}

//==============================================================================
juce::Array<juce::Component*> openWindowsWithLookAndFeel (juce::LookAndFeel& lookAndFeel,
                                                          const std::function<void()>& openWindows)
{
    // The desktop's windows are listed before the call, so that only the ones the callback added
    // get the look-and-feel; a null callback adds none, and the result is empty.
    auto& desktop = juce::Desktop::getInstance();
    juce::Array<juce::Component*> before, opened;

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        before.add (desktop.getComponent (i));

    if (openWindows != nullptr)
        openWindows();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        auto* window = desktop.getComponent (i);

        if (! before.contains (window))
        {
            window->setLookAndFeel (&lookAndFeel);
            opened.add (window);
        }
    }

    return opened;
}

} // namespace harvane
