/*
 * Pins down HarvaneLookAndFeel's drawing and sizing, either by painting into fresh ARGB images and
 * reading single pixels or by checking the fonts and rectangles it returns. When the theme
 * matters, a test sets the fixture's darkMode before drawing. Widgets are configured through
 * component properties (hoverHighlight, borderWidth, useMediumFont, symbolFontSize) and colour
 * ids, and the expectations show the look-and-feel reading these. Table-driven tests build a new
 * widget for each row, so no property set for one row reaches the next.
 */
#include "ui/UiTestSupport.h"
#include "ui/StubEditor.h"

#include "ui/common/HarvaneLookAndFeel.h"

#include <cmath>

namespace harvane::test
{
namespace
{
// Holds one look-and-feel per test. drawBackground sizes its image from the button, so pixel
// coordinates are the button's local ones.
class HarvaneLookAndFeelTest  : public UiTest
{
protected:
    /** Draws the button's background the way a TextButton asks for it and returns the image. */
    juce::Image drawBackground (juce::TextButton& button, juce::Colour fill, bool highlighted, bool down)
    {
        // Cleared to transparent, so any pixel the look-and-feel leaves unpainted reads as alpha
        // 0. The border and disabled tests depend on that.
        juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
        juce::Graphics g (image);
        // Called directly rather than through the button's paint, so the highlighted and down
        // flags come from the arguments and not from the button's mouse state.
        lookAndFeel.drawButtonBackground (g, button, fill, highlighted, down);
        return image;
    }

    // Every test calls this instance directly. None of the widgets here is given it through
    // setLookAndFeel.
    HarvaneLookAndFeel lookAndFeel;
};

TEST_F (HarvaneLookAndFeelTest, ButtonFillFollowsHoverPressAndTheme)
{
    // Each row is one drawing: the theme, whether the button opts into hover shading, the two
    // mouse flags, the fill passed in, and the colour expected at the button's centre.
    struct Row { bool dark; bool hoverHighlight; bool highlighted; bool down; juce::uint32 fill; juce::uint32 expected; };
    const Row rows[] = {
        // The chip fill takes its designed hover shade, in each theme.
        { true,  true,  true,  false, 0xFF2C2E39, 0xFF464859 },
        { false, true,  true,  false, 0xFFF7F3EB, 0xFFF3EADD },
        // The other theme's chip fill is just another colour: darkened by 1 / 1.05.
        { false, true,  true,  false, 0xFF2C2E39, juce::Colour (0xFF2C2E39).darker (0.05f).getARGB() },
        // Pressed wins over hover: darkened by 1 / 1.08.
        { true,  true,  true,  true,  0xFF2C2E39, juce::Colour (0xFF2C2E39).darker (0.08f).getARGB() },
        // Without the property hovering changes nothing.
        { true,  false, true,  false, 0xFF2C2E39, 0xFF2C2E39 },
        { true,  false, false, false, 0xFF92F271, 0xFF92F271 },
    };

    for (const auto& row : rows)
    {
        // The rows have no names, so the trace labels a failure with the row's fill and flags.
        SCOPED_TRACE (hex (juce::Colour (row.fill)) + (row.dark ? " dark" : " light")
                      + (row.highlighted ? " hovered" : "") + (row.down ? " down" : ""));
        // Set before drawing because a designed fill's hover shade depends on the theme. The third
        // row shows the dark chip fill in light mode getting plain darkening instead.
        darkMode = row.dark;
        // A new button for each row, so one row's hoverHighlight property never carries into the
        // next.
        juce::TextButton button;
        button.setSize (60, 24);
        button.getProperties().set ("hoverHighlight", row.hoverHighlight);

        const auto image = drawBackground (button, juce::Colour (row.fill), row.highlighted, row.down);
        // (30, 12) is the centre of the 60 x 24 button, clear of any outline or rounded corner.
        EXPECT_EQ (hex (image.getPixelAt (30, 12)), hex (juce::Colour (row.expected)));
    }
}

TEST_F (HarvaneLookAndFeelTest, BorderWidthSetsTheOutlineInsetAndStroke)
{
    // A red outline on a black fill: 1.5 px inset by 0.75 covers row 0 and half of row 1; the
    // default 0.5 px inset by 0.25 leaves part of row 0 uncovered and row 1 is the fill.
    juce::TextButton thick, thin;
    thick.setSize (60, 24);
    thin.setSize (60, 24);
    // Only thick gets the property, so thin is drawn with the default stroke.
    thick.getProperties().set ("borderWidth", 1.5);

    // The outline is drawn in buttonOnColourId. Both buttons get the same red, so the border width
    // is the only difference between them.
    for (auto* button : { &thick, &thin })
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colours::red);

    const auto thickImage = drawBackground (thick, juce::Colours::black, false, false);
    const auto thinImage = drawBackground (thin, juce::Colours::black, false, false);

    EXPECT_EQ (hex (thickImage.getPixelAt (30, 0)), "FFFF0000");
    // Row 1 is only half covered, so red blends with the black fill: strong, but not asserted to
    // be full red.
    EXPECT_GT (thickImage.getPixelAt (30, 1).getRed(), 100);
    EXPECT_LT (thinImage.getPixelAt (30, 0).getAlpha(), 255);
    EXPECT_EQ (hex (thinImage.getPixelAt (30, 1)), "FF000000");
}

TEST_F (HarvaneLookAndFeelTest, ADisabledButtonDrawsAtHalfAlphaOutlineIncluded)
{
    // The button's own enabled flag stays on. isEnabled follows ancestors, so the fade must come
    // from the parent being disabled.
    juce::Component parent;
    juce::TextButton button;
    parent.addAndMakeVisible (button);
    button.setSize (60, 24);
    button.getProperties().set ("borderWidth", 2.0);
    parent.setEnabled (false);   // disabled through an ancestor

    const auto image = drawBackground (button, juce::Colours::white, false, false);
    // White at about half alpha (128 of 255), with 1 of rounding slack.
    EXPECT_NEAR (image.getPixelAt (30, 12).getAlpha(), 128, 1);
    // Row 0 is inside the 2 px outline, so the outline fades as well, not just the fill.
    EXPECT_NEAR (image.getPixelAt (30, 0).getAlpha(), 128, 1);
}

TEST_F (HarvaneLookAndFeelTest, ButtonFontFollowsItsProperties)
{
    juce::TextButton button;
    // With no properties the font follows the button height: 20 gives 14 and 50 gives 24.
    EXPECT_FLOAT_EQ (lookAndFeel.getTextButtonFont (button, 20).getHeight(), 14.0f);
    EXPECT_FLOAT_EQ (lookAndFeel.getTextButtonFont (button, 50).getHeight(), 24.0f);
    // The default face is the one sansFont gives for style 0.
    EXPECT_EQ (lookAndFeel.getTextButtonFont (button, 50).getTypefacePtr(), sansFont (24.0f, 0).getTypefacePtr());

    button.getProperties().set ("useMediumFont", true);
    // useMediumFont switches to the face sansFont gives for style 1 and leaves the height as it
    // was.
    EXPECT_EQ (lookAndFeel.getTextButtonFont (button, 50).getTypefacePtr(), sansFont (24.0f, 1).getTypefacePtr());

    // A symbol button ignores its height and the Medium request.
    button.getProperties().set ("symbolFontSize", 22.0);
    // A height of 80 is passed to show it is ignored. The result has the property's 22 and the
    // regular face, even with useMediumFont still set.
    const auto symbolFont = lookAndFeel.getTextButtonFont (button, 80);
    EXPECT_FLOAT_EQ (symbolFont.getHeight(), 22.0f);
    EXPECT_EQ (symbolFont.getTypefacePtr(), sansFont (22.0f, 0).getTypefacePtr());
}

TEST_F (HarvaneLookAndFeelTest, TooltipSitsBelowThePointerOrFlipsWhereItWouldLeaveTheArea)
{
    const auto font = monoFont (13.0f, 0);
    // Each line takes the font height rounded up plus 2. The expected boxes below stack lines this
    // way.
    const auto lineHeight = (int) std::ceil (font.getHeight()) + 2;
    const juce::String text ("Play\nthe progression");
    // The second line is the wider one, so it sets the box width.
    const auto widest = (int) std::ceil (font.getStringWidthFloat ("the progression"));
    const juce::Rectangle<int> parent (0, 0, 1000, 600);

    const auto below = lookAndFeel.getTooltipBounds (text, { 100, 100 }, parent);
    // At pointer (100, 100) the box starts 14 right and 22 below. It is the widest line plus 28
    // wide and the two lines plus 16 tall.
    EXPECT_EQ (below, juce::Rectangle<int> (114, 122, widest + 28, 2 * lineHeight + 16));

    // Near the bottom-right of the 1000 x 600 area the box flips and ends 6 px left of and above
    // the pointer.
    const auto flipped = lookAndFeel.getTooltipBounds (text, { 990, 590 }, parent);
    EXPECT_EQ (flipped.getX(), 990 - flipped.getWidth() - 6);
    EXPECT_EQ (flipped.getY(), 590 - flipped.getHeight() - 6);

    // Pushed back inside when even the flipped side would leave the area.
    const auto clamped = lookAndFeel.getTooltipBounds (text, { 5, 5 }, { 0, 0, widest + 40, 40 });
    // The area is shorter than the two-line box, so exact placement is not asserted, only that the
    // box does not start above or left of the area.
    EXPECT_GE (clamped.getX(), 0);
    EXPECT_GE (clamped.getY(), 0);
}

TEST_F (HarvaneLookAndFeelTest, PopupMenuItemsAreSizedByTheirTextInTheMenuFont)
{
    for (const auto* text : { "Save", "Open the library folder" })
    {
        int w = 0, h = 0;
        // Arguments: the text, isSeparator false, and a standard item height of 24.
        lookAndFeel.getIdealPopupMenuItemSize (text, false, 24, w, h);
        // Width is the text's width in 14-point sans, rounded up, plus 52. Height is 28 whatever
        // standard height is asked for.
        EXPECT_EQ (w, (int) std::ceil (sansFont (14.0f, 0).getStringWidthFloat (text)) + 52) << text;
        EXPECT_EQ (h, 28);
    }

    int w = 0, h = 0;
    // A separator at standard height 24 measures 50 x 12. At 0 its height becomes 10, so the
    // standard height still affects separators.
    lookAndFeel.getIdealPopupMenuItemSize ({}, true, 24, w, h);
    EXPECT_EQ (juce::Point<int> (w, h), juce::Point<int> (50, 12));
    lookAndFeel.getIdealPopupMenuItemSize ({}, true, 0, w, h);
    EXPECT_EQ (h, 10);
    EXPECT_EQ (lookAndFeel.getPopupMenuBorderSize(), 6);
}

TEST_F (HarvaneLookAndFeelTest, HighlightedSubmenuRowKeepsTextClearOfItsArrow)
{
    // A 200-px row: text from x + 30, 140 wide; the arrow centred at x + 179.
    darkMode = true;
    juce::Image image (juce::Image::ARGB, 240, 28, true);
    juce::Graphics g (image);
    // The flags, in order: not a separator, active, highlighted, not ticked, has a submenu. Forty
    // M's are far wider than the 140-px text column, so the label has to stop short of the arrow.
    lookAndFeel.drawPopupMenuItem (g, { 20, 0, 200, 28 }, false, true, true, false, true,
                                   "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM", {}, nullptr, nullptr);

    // The highlighted row's fill in dark mode. Ink is measured against it.
    const auto row = juce::Colour (0xFF1E2E20);
    // Looks down one whole column for an opaque pixel at least 40 greener than the row fill; such
    // a pixel counts as text or arrow ink.
    const auto isInk = [&] (int x)
    {
        for (int y = 0; y < 28; ++y)
            if (image.getPixelAt (x, y) != row && image.getPixelAt (x, y).getAlpha() == 255
                && image.getPixelAt (x, y).getGreen() > row.getGreen() + 40)
                return true;
        return false;
    };

    // x 30 is inside the row but left of everything drawn on it, so it shows the bare highlight
    // fill.
    EXPECT_EQ (hex (image.getPixelAt (30, 14)), "FF1E2E20");
    // The text column starts at 20 + 30 = 50, so x 48 lies just before it.
    EXPECT_FALSE (isInk (48));      // before the text column
    EXPECT_TRUE (isInk (60));       // the text
    // x 193 lies between the text column's end at 50 + 140 = 190 and the arrow centred at 20 + 179
    // = 199.
    EXPECT_FALSE (isInk (193));     // gap between text and arrow
    EXPECT_TRUE (isInk (199));      // the arrow around x + 179
}

TEST_F (HarvaneLookAndFeelTest, PopupSurfacesTakeTheThemePair)
{
    for (const bool dark : bothThemes)
    {
        darkMode = dark;
        juce::Image image (juce::Image::ARGB, 100, 60, true);
        juce::Graphics g (image);
        lookAndFeel.drawPopupMenuBackground (g, 100, 60);
        // The centre shows the surface colour and the left edge column shows the outline colour of
        // the current theme.
        EXPECT_EQ (hex (image.getPixelAt (50, 30)), dark ? "FF22242E" : "FFFAF6EE");
        EXPECT_EQ (hex (image.getPixelAt (0, 30)), dark ? "FF5C5F70" : "FFC4BCB4");

        // Drawn over the same image. At (90, 50) the tooltip surface must match the menu's
        // surface.
        lookAndFeel.drawTooltip (g, "Undo", 100, 60);
        EXPECT_EQ (hex (image.getPixelAt (90, 50)), dark ? "FF22242E" : "FFFAF6EE");

        // A CallOutBox needs real content and a parent to be built, although only its background
        // drawing is checked here.
        juce::Component boxContent, boxParent;
        boxContent.setSize (60, 20);
        boxParent.setSize (300, 300);
        juce::CallOutBox box (boxContent, { 100, 100, 20, 20 }, &boxParent);
        juce::Path bubble;
        // The look-and-feel fills and strokes this path. Its top edge at y 10 is where the outline
        // is sampled.
        bubble.addRoundedRectangle (10.0f, 10.0f, 80.0f, 40.0f, 6.0f);
        // Starts null. The check after drawing expects the shadow to have been rendered into it.
        juce::Image shadowCache;
        juce::Image boxImage (juce::Image::ARGB, 100, 60, true);
        juce::Graphics boxGraphics (boxImage);
        lookAndFeel.drawCallOutBoxBackground (box, boxGraphics, bubble, shadowCache);
        EXPECT_EQ (hex (boxImage.getPixelAt (50, 30)), dark ? "FF22242E" : "FFFAF6EE");
        // A tolerance of 40, because the stroke along the path's top edge is antialiased.
        EXPECT_TRUE (closeColours (boxImage.getPixelAt (50, 10), juce::Colour (dark ? 0xFF5C5F70 : 0xFFC4BCB4), 40));
        EXPECT_FALSE (shadowCache.isNull()) << "the shadow is drawn once and kept";
    }
}

TEST_F (HarvaneLookAndFeelTest, ComboMenusOpenInsideTheEditorThatHoldsTheBox)
{
    StubProcessor processor;
    StubEditor editor (processor);
    juce::Component panel;
    // inside sits in the editor by way of panel; loose has no parent at all.
    juce::ComboBox inside, loose;
    juce::Label label;
    editor.addAndMakeVisible (panel);
    panel.addAndMakeVisible (inside);

    // The editor is found through the panel between them, so the search walks up all ancestors,
    // not just the direct parent.
    EXPECT_EQ (lookAndFeel.getOptionsForComboBoxPopupMenu (inside, label).getParentComponent(), &editor);
    // With no editor above the box, no parent component is set, so JUCE shows the menu in its own
    // desktop window.
    EXPECT_EQ (lookAndFeel.getOptionsForComboBoxPopupMenu (loose, label).getParentComponent(), nullptr);
}

TEST_F (HarvaneLookAndFeelTest, ComboBoxAndTextFieldDrawWithTheirOwnColourIds)
{
    juce::ComboBox box;
    box.setSize (120, 30);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::navy);
    box.setColour (juce::ComboBox::outlineColourId, juce::Colours::red);
    box.setColour (juce::ComboBox::arrowColourId, juce::Colours::yellow);

    juce::Image image (juce::Image::ARGB, 120, 30, true);
    {
        juce::Graphics g (image);
        // Not pressed, with an empty arrow-button rectangle, drawn into an image the size of the
        // box.
        lookAndFeel.drawComboBox (g, 120, 30, false, 0, 0, 0, 0, box);
    }
    // The backgroundColourId navy fills the inside at (40, 15).
    EXPECT_EQ (hex (image.getPixelAt (40, 15)), "FF000080");
    // The top edge takes outlineColourId red.
    EXPECT_GT (image.getPixelAt (60, 0).getRed(), 200);
    // Yellow has a high green channel, so green above 100 there is the arrow colour.
    EXPECT_GT (image.getPixelAt (106, 17).getGreen(), 100) << "the chevron's point at (w - 14, c + 3)";

    juce::TextEditor field;
    field.setSize (100, 24);
    field.setColour (juce::TextEditor::backgroundColourId, juce::Colours::navy);
    field.setColour (juce::TextEditor::outlineColourId, juce::Colours::red);
    juce::Image fieldImage (juce::Image::ARGB, 100, 24, true);
    {
        juce::Graphics g (fieldImage);
        lookAndFeel.fillTextEditorBackground (g, 100, 24, field);
        // The outline is drawn after the fill, in the order a text editor paints them.
        lookAndFeel.drawTextEditorOutline (g, 100, 24, field);
    }
    EXPECT_EQ (hex (fieldImage.getPixelAt (50, 12)), "FF000080");
    EXPECT_GT (fieldImage.getPixelAt (50, 0).getRed(), 200);

    // A disabled field draws no outline.
    field.setEnabled (false);
    juce::Image disabledImage (juce::Image::ARGB, 100, 24, true);
    {
        juce::Graphics g (disabledImage);
        lookAndFeel.drawTextEditorOutline (g, 100, 24, field);
    }
    // This image started transparent and only the outline call drew into it, so alpha 0 on the top
    // edge means no stroke was drawn.
    EXPECT_EQ (disabledImage.getPixelAt (50, 0).getAlpha(), 0);
}

TEST_F (HarvaneLookAndFeelTest, ToggleTextStartsPastItsTickBoxAndFadesWhenDisabled)
{
    // Height 20: font min(15, 15) = 15, tick box 16.5 wide from x 4, text from x 27.
    juce::ToggleButton toggle ("MMMM");
    toggle.setSize (200, 20);
    toggle.setColour (juce::ToggleButton::textColourId, juce::Colours::red);
    // The tick colours are made transparent so that only the red text can count as red ink.
    toggle.setColour (juce::ToggleButton::tickDisabledColourId, juce::Colours::transparentBlack);
    toggle.setColour (juce::ToggleButton::tickColourId, juce::Colours::transparentBlack);

    // Gives the highest alpha among clearly red pixels (red more than 100 above green) in columns
    // fromX to toX, or 0 if there are none.
    const auto redInk = [] (const juce::Image& image, int fromX, int toX)
    {
        int strongest = 0;

        for (int x = fromX; x < toX; ++x)
            for (int y = 0; y < image.getHeight(); ++y)
                if (const auto p = image.getPixelAt (x, y); p.getRed() > p.getGreen() + 100)
                    strongest = juce::jmax (strongest, (int) p.getAlpha());

        return strongest;
    };

    // Paints a fresh transparent image each time, so the enabled and disabled results never mix.
    const auto paint = [&]
    {
        juce::Image image (juce::Image::ARGB, 200, 20, true);
        juce::Graphics g (image);
        lookAndFeel.drawToggleButton (g, toggle, false, false);
        return image;
    };

    const auto enabled = paint();
    // Nothing red left of x 26: the tick box and the gap after it carry no text.
    EXPECT_EQ (redInk (enabled, 0, 26), 0);
    // Somewhere within the text span the red is fully opaque.
    EXPECT_EQ (redInk (enabled, 27, 120), 255);

    toggle.setEnabled (false);
    // Disabled text fades to about half alpha.
    EXPECT_NEAR (redInk (paint(), 27, 120), 128, 2);
}

} // namespace
} // namespace harvane::test
