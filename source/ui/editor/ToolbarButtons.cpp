/*
 * Paints and handles clicks for the toolbar's small buttons. Most icons are SVG text with
 * "#000000" as the tint mark. TintedIconButton::paintIcon swaps in the wanted colour and parses
 * the SVG, caching the drawable until the colour changes, then draws it centred at a given side.
 * Each toggle button picks its colour from its active flag and its size from the button bounds.
 * Undo/redo arrows, the record dot and the kebab dots are drawn directly with paths and ellipses.
 * Click handlers fire on release only when the mouse was not dragged.
 */
#include "ui/editor/ToolbarComponent.h"

namespace harvane
{
namespace
{
    // Our own drawings. "#000000" marks where the tint goes.
    const char* const captureSvg =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" fill="none" stroke="#000000" )svg"
        R"svg(stroke-width="2" stroke-linecap="round" stroke-linejoin="round">)svg"
        R"svg(<path d="M3 8V6a3 3 0 0 1 3-3h2M16 3h2a3 3 0 0 1 3 3v2M21 16v2a3 3 0 0 1-3 3h-2M8 21H6a3 3 0 0 1-3-3v-2"/>)svg"
        R"svg(<path d="M12 8v8M8 12h8"/></svg>)svg";

    const char* const keyTriggerSvg =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 314.043 314.043">)svg"
        R"svg(<path fill="#000000" fill-rule="evenodd" d="M20 40h274v234H20zM40 60v194h50V60zm60 0v194h50V60zm60 0v194h50V60zm60 0v194h54V60z"/>)svg"
        R"svg(<path fill="#000000" d="M72 60h36v120H72zM132 60h36v120h-36zM232 60h36v120h-36z"/></svg>)svg";

    const char* const syncSvg =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256"><g transform="rotate(-45 128 128)">)svg"
        R"svg(<path fill="#000000" fill-rule="evenodd" d="M40 98h70a30 30 0 0 1 0 60H40a30 30 0 0 1 0-60zM40 116a12 12 0 0 0 0 24h70a12 12 0 0 0 0-24z"/>)svg"
        R"svg(<path fill="#000000" fill-rule="evenodd" d="M146 98h70a30 30 0 0 1 0 60h-70a30 30 0 0 1 0-60zM146 116a12 12 0 0 0 0 24h70a12 12 0 0 0 0-24z"/>)svg"
        R"svg(</g></svg>)svg";

    const char* const volumeSvg =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 75 75">)svg"
        R"svg(<path fill="#000000" stroke="#000000" stroke-width="5" stroke-linejoin="round" d="M8 28h12l16-14v47L20 47H8z"/>)svg"
        R"svg(<path fill="none" stroke="#000000" stroke-width="5" stroke-linecap="round" )svg"
        R"svg(d="M45 31a9 9 0 0 1 0 13M52 24a19 19 0 0 1 0 27M59 17a29 29 0 0 1 0 41"/></svg>)svg";

    /** A 3 x 3 grid of rings, each an outer circle with its inner circle cut out. */
    juce::String makePatternSvg()
    {
        juce::String path;

        for (int row = 0; row < 3; ++row)
        {
            for (int column = 0; column < 3; ++column)
            {
                // Ring centres fall at 10, 28 and 46 in the 56-unit view box; each ring has outer
                // radius 7 and inner radius 4, and the even-odd fill leaves the inner circle
                // empty.
                const auto cx = 10 + column * 18;
                const auto cy = 10 + row * 18;
                path << "M" << (cx - 7) << " " << cy << "a7 7 0 1 0 14 0a7 7 0 1 0-14 0z"
                     << "M" << (cx - 4) << " " << cy << "a4 4 0 1 0 8 0a4 4 0 1 0-8 0z";
            }
        }

        return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 56 56"><path fill="#000000" fill-rule="evenodd" d=")svg"
             + path + R"svg("/></svg>)svg";
    }

    const juce::String& patternSvg()
    {
        // Built once on first use and then shared by every paint.
        static const juce::String text = makePatternSvg();
        return text;
    }

    juce::String colourMark (juce::Colour colour)
    {
        // Writes the colour as lowercase "#rrggbb" to replace the tint mark; white gives
        // "#ffffff".
        return juce::String::formatted ("#%02x%02x%02x", colour.getRed(), colour.getGreen(), colour.getBlue());
    }

    /** The icon side of the filled icons: the inner square less a margin, scaled. */
    float filledIconSide (const juce::Component& button, float factor)
    {
        // A 34 px button at factor 0.85 gives (34 - 10) * 0.85 = 20.4; buttons under 10 px give a
        // negative side, which paintIcon skips.
        return ((float) juce::jmin (button.getWidth(), button.getHeight()) - 10.0f) * factor;
    }

    juce::Colour toggleIconColour (bool active)
    {
        // White when active, to stand out on the toggle-on fill.
        return active ? juce::Colours::white : toolbarPalette::idleIcon.get();
    }

    /** #FF0000 with each channel scaled by 0.9090909 and truncated. */
    const juce::Colour recordRed { 0xFFE70000 };
} // namespace

//==============================================================================
void ToolbarComponent::TitleLabel::mouseUp (const juce::MouseEvent& e)
{
    if (! e.mouseWasDraggedSinceMouseDown() && onClick)
        onClick();
}

//==============================================================================
void ToolbarComponent::IconButton::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void ToolbarComponent::IconButton::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void ToolbarComponent::IconButton::mouseUp (const juce::MouseEvent& e)
{
    // Unlike the title, an icon button ignores clicks while not available.
    if (! e.mouseWasDraggedSinceMouseDown() && available && onClick)
        onClick();
}

juce::MouseCursor ToolbarComponent::IconButton::getMouseCursor()
{
    return available ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor;
}

void ToolbarComponent::IconButton::paint (juce::Graphics& g)
{
    using juce::MathConstants;
    constexpr float radius = 6.5f;
    constexpr float pi = MathConstants<float>::pi;
    const auto cx = (float) getWidth() * 0.5f;
    const auto cy = (float) getHeight() * 0.5f;

    // An unavailable arrow is drawn in the caption colour at alpha 0x40, so it reads as disabled
    // and does not change on hover.
    if (! available)
        g.setColour (toolbarPalette::caption.get().withAlpha ((juce::uint8) 0x40));
    else
        g.setColour ((hovered ? toolbarPalette::hoveredIcon : toolbarPalette::idleIcon).get());

    // The whole drawing is rotated 2 radians about the centre, opposite ways for the two arrows.
    g.addTransform (juce::AffineTransform::rotation (mirrored ? 2.0f : -2.0f, cx, cy));

    // Arc angles are JUCE's, clockwise from twelve o'clock; the mirrored arrow uses the reflected
    // pair of angles.
    const auto start = mirrored ? pi / 6.0f + 0.06f * pi : 11.0f * pi / 6.0f - 0.06f * pi;
    const auto end = mirrored ? 5.0f * pi / 3.0f : pi / 3.0f;

    juce::Path arc;
    arc.addCentredArc (cx, cy, radius, radius, 0.0f, start, end, true);
    // Arc and head are filled as one shape, so that where they meet the dimmed arrow is not
    // drawn twice and darker.
    juce::Path arrow;
    // The 1.5 px stroke is turned into an outline so it can be filled together with the head.
    juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::butt).createStrokedPath (arrow, arc);
    // Non-zero winding makes the overlap of stroke outline and triangle fill solid instead of
    // leaving a hole.
    arrow.setUsingNonZeroWinding (true);

    // The arrow tip sits on the arc at its end angle, using the same angle convention as
    // addCentredArc.
    const juce::Point<float> tip { cx + radius * std::sin (end), cy - radius * std::cos (end) };
    const auto direction = mirrored ? end - 0.5f : end + 0.5f;
    auto u = juce::Point<float> (std::cos (direction), std::sin (direction)) * 4.5f;

    if (mirrored)
        u = -u;

    const juce::Point<float> n { -u.y, u.x };
    // The head is a triangle with apex at tip - u and base through tip + u, 9 px long and 9 px
    // wide, since u is 4.5 px and n is u turned a quarter turn.
    arrow.addTriangle (tip - u, tip + u + n, tip + u - n);
    g.fillPath (arrow);
}

//==============================================================================
void ToolbarComponent::RecordButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    // The background turns red while recording; otherwise it has the ordinary chip fill.
    getLookAndFeel().drawButtonBackground (g, *this, active ? recordRed : toolbarPalette::chipFill.get(),
                                           highlighted, down);

    // The dot is 36% of the shorter side: a 34 px button gives a 12.24 px dot.
    const auto diameter = (float) juce::jmin (getWidth(), getHeight()) * 0.36f;
    const auto dot = juce::Rectangle<float> (diameter, diameter).withCentre (getLocalBounds().toFloat().getCentre());

    if (active)
    {
        g.setColour (juce::Colours::white);
        g.fillEllipse (dot);
        return;
    }

    // Idle: a faint red fill under a red ring.
    g.setColour (recordRed.withAlpha ((juce::uint8) 0x26));
    g.fillEllipse (dot);
    g.setColour (recordRed);
    g.drawEllipse (dot, 1.5f);
}

//==============================================================================
juce::Rectangle<float> ToolbarComponent::TintedIconButton::iconSquare (float side) const
{
    return juce::Rectangle<float> (side, side).withCentre (getLocalBounds().toFloat().getCentre());
}

void ToolbarComponent::TintedIconButton::paintIcon (juce::Graphics& g, const juce::String& svgText, juce::Colour colour,
                                                    float side, bool highlighted, bool down, float opacity)
{
    getLookAndFeel().drawButtonBackground (g, *this, findColour (juce::TextButton::buttonColourId), highlighted, down);

    // The SVG is parsed only on first paint or when the colour changes; each button passes its own
    // fixed SVG, so the cache is keyed on colour alone.
    if (icon == nullptr || colour != iconColour)
    {
        icon.reset();

        // If parsing fails the icon stays null and nothing is drawn, and it is not retried until
        // the colour changes.
        if (auto svg = juce::parseXML (svgText.replace ("#000000", colourMark (colour))))
            icon = juce::Drawable::createFromSVG (*svg);

        iconColour = colour;
    }

    if (icon != nullptr && side > 0.0f)
        icon->drawWithin (g, iconSquare (side), juce::RectanglePlacement::centred, opacity);
}

void ToolbarComponent::CaptureButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    // The capture icon uses the whole inner square less 8 px, not filledIconSide.
    paintIcon (g, captureSvg, toolbarPalette::idleIcon.get(), (float) juce::jmin (getWidth(), getHeight()) - 8.0f,
               highlighted, down);
}

void ToolbarComponent::PatternButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    paintIcon (g, patternSvg(), toggleIconColour (active), filledIconSide (*this, 0.85f), highlighted, down);
}

void ToolbarComponent::KbdTriggerButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    paintIcon (g, keyTriggerSvg, toggleIconColour (active), filledIconSide (*this, 0.9f), highlighted, down);
}

void ToolbarComponent::SyncButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    paintIcon (g, syncSvg, toggleIconColour (active), filledIconSide (*this, 0.85f), highlighted, down);
}

void ToolbarComponent::VolumeButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto side = filledIconSide (*this, 0.85f);
    // Muted dims the icon to 40% opacity before the slash is drawn over it.
    paintIcon (g, volumeSvg, toolbarPalette::idleIcon.get(), side, highlighted, down, muted ? 0.4f : 1.0f);

    if (! muted)
        return;

    const auto square = iconSquare (side);
    // The slash runs from bottom-left to top-right, inset 6% of the side, with a width of 9% of
    // the side but never under 1.5 px; side 20.4 gives inset 1.224 and width 1.836.
    const auto inset = 0.06f * side;
    g.setColour (toolbarPalette::idleIcon.get().withAlpha ((juce::uint8) 0xD9));
    g.drawLine (square.getX() + inset, square.getBottom() - inset, square.getRight() - inset, square.getY() + inset,
                juce::jmax (0.09f * side, 1.5f));
}

//==============================================================================
void ToolbarComponent::KebabButton::mouseUp (const juce::MouseEvent& e)
{
    if (! e.mouseWasDraggedSinceMouseDown() && onClick)
        onClick();
}

juce::MouseCursor ToolbarComponent::KebabButton::getMouseCursor()
{
    return juce::MouseCursor::PointingHandCursor;
}

void ToolbarComponent::KebabButton::paint (juce::Graphics& g)
{
    // Uses isMouseOver at paint time rather than a hover flag.
    g.setColour ((isMouseOver() ? toolbarPalette::hoveredIcon : toolbarPalette::idleIcon).get());

    const auto centre = getLocalBounds().toFloat().getCentre();
    constexpr float diameter = 5.0f;

    // Three 5 px dots stacked 7 px apart, centred on the button.
    for (auto offset : { -7.0f, 0.0f, 7.0f })
        g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (centre.translated (0.0f, offset)));
}

} // namespace harvane
