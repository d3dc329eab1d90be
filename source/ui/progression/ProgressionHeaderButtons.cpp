// The four small controls of the progression panel's header.

#include "ui/progression/ProgressionHeaderButtons.h"

#include "BinaryData.h"
#include "ui/common/NoteValueGlyphs.h"
#include "ui/common/SharedUntilShutdown.h"
#include "ui/common/ThemeFonts.h"

#include <map>

namespace harvane
{

namespace
{

// Gear outline filled in solid black. GearIcon parses it once and later swaps that black for the
// current icon colour.
const char* const gearSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\"><path fill=\"#000000\" fill-rule=\"evenodd\" d=\""
    "M20.00 10.21 L22.41 10.64 L22.41 13.36 L20.00 13.79 L18.92 16.39 L20.32 18.40 L18.40 20.32 L16.39 18.92 "
    "L13.79 20.00 L13.36 22.41 L10.64 22.41 L10.21 20.00 L7.61 18.92 L5.60 20.32 L3.68 18.40 L5.08 16.39 "
    "L4.00 13.79 L1.59 13.36 L1.59 10.64 L4.00 10.21 L5.08 7.61 L3.68 5.60 L5.60 3.68 L7.61 5.08 "
    "L10.21 4.00 L10.64 1.59 L13.36 1.59 L13.79 4.00 L16.39 5.08 L18.40 3.68 L20.32 5.60 L18.92 7.61 Z "
    "M15.2 12 A3.2 3.2 0 1 0 8.8 12 A3.2 3.2 0 1 0 15.2 12 Z\"/></svg>";

/** Each channel multiplied and truncated; alpha stays opaque. */
juce::Colour scaled (juce::Colour colour, double factor)
{
    // Each channel is multiplied and truncated; for example, channel 201 with factor 0.5 gives
    // 100. Factors below 1 darken the colour.
    const auto channel = [factor] (juce::uint8 value) { return (juce::uint8) (int) (value * factor); };
    return juce::Colour (channel (colour.getRed()), channel (colour.getGreen()), channel (colour.getBlue()), (juce::uint8) 0xFF);
}

/** The hover fill and the icon opacity every icon button shares. */
void paintCommonLook (juce::Graphics& g, juce::Button& button, bool highlighted, bool down)
{
    if (highlighted || down)
    {
        g.setColour (palette::chipFillHover.get());
        g.fillRoundedRectangle (button.getLocalBounds().toFloat(), 6.0f);
    }

    // The opacity is set after the hover fill, so it applies only to the icon each button draws
    // next: 0.7 while pressed, 1 on hover, 0.85 at rest.
    g.setOpacity (down ? 0.7f : (highlighted ? 1.0f : 0.85f));
}

std::unique_ptr<juce::Drawable> parseSvg (const juce::String& text)
{
    // Malformed SVG text yields a null drawable, which each caller checks before drawing.
    if (auto xml = juce::parseXML (text))
        return juce::Drawable::createFromSVG (*xml);

    return {};
}

juce::Rectangle<float> insetArea (const juce::Component& c, float inset)
{
    // For example, a 26 by 26 button with inset 5 gives a 16 by 16 area at (5, 5). A component
    // smaller than twice the inset gets a zero-sized area instead of a negative one.
    return { inset, inset, std::max (0.0f, (float) c.getWidth() - 2.0f * inset), std::max (0.0f, (float) c.getHeight() - 2.0f * inset) };
}

struct CycleIcons
{
    // One parsed icon per ARGB text colour, so switching themes back and forth does not parse the
    // file again.
    std::map<juce::uint32, std::unique_ptr<juce::Drawable>> byColour;
};

struct GearIcon
{
    std::unique_ptr<juce::Drawable> drawable = parseSvg (gearSvg);
    // Tracks the colour the drawable's paths currently have, starting at the black the SVG is
    // written in, so replaceColour can find it.
    juce::Colour colour { 0xFF000000 };
};
} // namespace

//==============================================================================
ProgressionComponent::SaveIconButton::SaveIconButton()
    : juce::Button ("save"),
      icon (juce::ImageCache::getFromMemory (BinaryData::save_icon_png, BinaryData::save_icon_pngSize))
{
    setTooltip ("Save Progression");
    setMouseCursor (juce::MouseCursor::PointingHandCursor);

    // For an invalid icon, both images stay invalid and paintButton draws nothing over the hover
    // fill.
    if (icon.isValid())
    {
        invertedIcon = juce::Image (juce::Image::ARGB, icon.getWidth(), icon.getHeight(), true);
        const juce::Image::BitmapData source (icon, juce::Image::BitmapData::readOnly);
        juce::Image::BitmapData target (invertedIcon, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < icon.getHeight(); ++y)
            for (int x = 0; x < icon.getWidth(); ++x)
            {
                const auto pixel = source.getPixelColour (x, y);
                // Each RGB channel becomes 255 minus itself while alpha is kept; for example, (30,
                // 30, 30) becomes (225, 225, 225). darkMode picks this copy when painting.
                target.setPixelColour (x, y, juce::Colour ((juce::uint8) (255 - pixel.getRed()),
                                                           (juce::uint8) (255 - pixel.getGreen()),
                                                           (juce::uint8) (255 - pixel.getBlue()),
                                                           pixel.getAlpha()));
            }
    }
}

ProgressionComponent::SaveIconButton::~SaveIconButton() = default;

void ProgressionComponent::SaveIconButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    paintCommonLook (g, *this, highlighted, down);

    const auto& image = darkMode ? invertedIcon : icon;

    if (image.isValid())
        g.drawImage (image, insetArea (*this, 5.0f),
                     juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize);
}

//==============================================================================
ProgressionComponent::ReanalyzeIconButton::ReanalyzeIconButton()
    : juce::Button ("reanalyze")
{
    setTooltip ("Re-analyze MIDI");
}

ProgressionComponent::ReanalyzeIconButton::~ReanalyzeIconButton() = default;

void ProgressionComponent::ReanalyzeIconButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    paintCommonLook (g, *this, highlighted, down);

    const auto colour = themeTextColour();
    auto& cache = sharedUntilShutdown<CycleIcons>().byColour;
    // A first lookup inserts an empty entry. If parsing fails, the entry stays null and parsing is
    // tried again on the next paint.
    auto& drawable = cache[colour.getARGB()];

    if (drawable == nullptr)
        drawable = parseSvg (recolourSvg (juce::String::fromUTF8 (BinaryData::cycle_svg, BinaryData::cycle_svgSize), colour));

    if (drawable != nullptr)
        drawable->drawWithin (g, insetArea (*this, 6.0f), juce::RectanglePlacement::centred, 1.0f);
}

//==============================================================================
ProgressionComponent::VoicingOptionsIconButton::VoicingOptionsIconButton()
    : juce::Button ("voicingOptions")
{
    setTooltip ("Voicing Options");
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

ProgressionComponent::VoicingOptionsIconButton::~VoicingOptionsIconButton() = default;

juce::Colour ProgressionComponent::VoicingOptionsIconButton::fillColour (bool active, bool highlighted, bool down)
{
    if (active)
    {
        const auto base = voicingAccent::fill.get();

        // Active buttons start from the accent fill; hover darkens it once and pressing darkens it
        // twice. Inactive buttons use the chip colours, with pressing darkening the hover fill.
        if (down)
            return scaled (scaled (base, 0.952381), 0.9259259);

        return highlighted ? scaled (base, 0.952381) : base;
    }

    if (down)
        return scaled (palette::chipFillHover.get(), 0.9259259);

    return highlighted ? palette::chipFillHover.get() : palette::chipFill.get();
}

void ProgressionComponent::VoicingOptionsIconButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto active = isActive != nullptr && isActive();
    // The half-pixel offsets place the 1-pixel stroke on pixel centres.
    const auto r = (float) getWidth() - 0.5f;
    const auto b = (float) getHeight() - 0.5f;
    // The corner radius is capped at half the size, so a narrow or short button gets no crossing
    // curves.
    const auto cx = std::min (6.0f, ((float) getWidth() - 1.0f) * 0.5f);
    const auto cy = std::min (6.0f, ((float) getHeight() - 1.0f) * 0.5f);

    // square on the left, where it joins "Voice Leading"; rounded on the right
    juce::Path outline;
    outline.startNewSubPath (0.5f, 0.5f);
    outline.lineTo (r - cx, 0.5f);
    outline.cubicTo (r - 0.45f * cx, 0.5f, r, 0.45f * cy + 0.5f, r, cy + 0.5f);
    outline.lineTo (r, b - cy);
    outline.cubicTo (r, b - 0.45f * cy, r - 0.45f * cx, b, r - cx, b);
    outline.lineTo (0.5f, b);
    outline.closeSubPath();

    g.setColour (fillColour (active, highlighted, down));
    g.fillPath (outline);
    g.setColour (active ? voicingAccent::shade.get() : palette::outline.get());
    g.strokePath (outline, juce::PathStrokeType (1.0f));

    // One drawable is shared by every options button and recoloured in place whenever the colour
    // differs from the last paint.
    auto& gear = sharedUntilShutdown<GearIcon>();
    const auto iconColour = active ? juce::Colours::white : palette::secondaryText.get();

    if (gear.drawable == nullptr)
        return;

    if (iconColour != gear.colour)
    {
        // replaceColour swaps only the old colour. Recording the new one keeps the next swap able
        // to find it.
        gear.drawable->replaceColour (gear.colour, iconColour);
        gear.colour = iconColour;
    }

    gear.drawable->drawWithin (g, insetArea (*this, 4.5f), juce::RectanglePlacement::centred, 1.0f);
}

//==============================================================================
ProgressionComponent::MidiDragHandle::MidiDragHandle()
{
    setTooltip ("MIDI Drag Export");
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

ProgressionComponent::MidiDragHandle::~MidiDragHandle() = default;

void ProgressionComponent::MidiDragHandle::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void ProgressionComponent::MidiDragHandle::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

// A new press allows one more drag-out.
void ProgressionComponent::MidiDragHandle::mouseDown (const juce::MouseEvent&)
{
    draggedThisPress = false;
}

void ProgressionComponent::MidiDragHandle::mouseDrag (const juce::MouseEvent& e)
{
    // Only the first drag event of a press that has really moved starts an export.
    if (onDragStart == nullptr || ! e.mouseWasDraggedSinceMouseDown() || dragInProgress || draggedThisPress)
        return;

    // set before the call: on Linux the system drag returns at once and the drag events of this
    // same press keep arriving, each of which would otherwise write another file
    draggedThisPress = true;
    dragInProgress = true;
    // The guard clears dragInProgress however onDragStart returns, so a later press can drag
    // again.
    const juce::ScopeGuard endOfDrag { [this] { dragInProgress = false; } };
    onDragStart();
}

void ProgressionComponent::MidiDragHandle::paint (juce::Graphics& g)
{
    if (hovered)
    {
        g.setColour (palette::chipFillHover.get());
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 6.0f);
    }

    g.setColour (palette::outline.get());
    g.drawRoundedRectangle (0.5f, 0.5f, std::max (0.0f, (float) getWidth() - 1.0f), std::max (0.0f, (float) getHeight() - 1.0f), 6.0f, 1.0f);

    const auto font = sansFont (12.0f, mediumWeight);
    const auto textWidth = (int) std::ceil (font.getStringWidthFloat ("MIDI"));
    // The dots (6 pixels wide) plus a 7-pixel gap, followed by the text, are centred. For example,
    // width 62 with text 25 wide gives x0 = 12 and the text at 25.
    const auto x0 = (getWidth() - textWidth - 13) / 2;
    // The 6-pixel dot grid is centred in an 8-pixel band, then moved down a pixel; at height 22,
    // y0 is 8.
    const auto y0 = (getHeight() - 8) / 2 + 1;

    g.setColour (palette::secondaryText.get());

    // Four 2-pixel dots, 4 pixels apart, form a two-by-two grid left of the label.
    for (const auto& [dx, dy] : { std::pair { 0, 0 }, { 4, 0 }, { 0, 4 }, { 4, 4 } })
        g.fillEllipse ((float) (x0 + dx), (float) (y0 + dy), 2.0f, 2.0f);

    g.setFont (font);
    g.drawText ("MIDI", x0 + 13, 0, textWidth + 2, getHeight(), juce::Justification::centredLeft, true);
}

} // namespace harvane
