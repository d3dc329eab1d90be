/*
 * Draws the pencil icon from an inline SVG through one shared RecolouredSvg instance obtained from
 * sharedUntilShutdown, after taking a margin of 4 off each side of the target area.
 */
#include "ui/picker/EditIcon.h"

#include "ui/common/RecolouredSvg.h"
#include "ui/common/SharedUntilShutdown.h"

namespace harvane
{

void drawEditIcon (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    static const char* const svg =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" fill="none" stroke="#000000" )svg"
        R"svg(stroke-width="1.3" stroke-linecap="round" stroke-linejoin="round">)svg"
        R"svg(<g transform="rotate(-45 12 12)">)svg"
        R"svg(<rect x="9" y="3" width="6" height="13.5" rx="1.4"/>)svg"
        R"svg(<line x1="11" y1="4.2" x2="11" y2="15.2"/>)svg"
        R"svg(<line x1="13" y1="4.2" x2="13" y2="15.2"/>)svg"
        R"svg(<path d="M9 16.5 L12 21 L15 16.5 Z"/>)svg"
        R"svg(<path d="M11.2 19.8 L12 21 L12.8 19.8"/>)svg"
        R"svg(</g></svg>)svg";

    // A local type whose default constructor binds the svg text, so the type alone is what
    // sharedUntilShutdown is given.
    struct Icon  : RecolouredSvg
    {
        Icon() : RecolouredSvg (svg) {}
    };

    // The icon's own margin of 4 on every side, never below an empty box.
    const juce::Rectangle<float> inner (area.getX() + 4.0f, area.getY() + 4.0f,
                                        juce::jmax (0.0f, area.getWidth() - 8.0f),
                                        juce::jmax (0.0f, area.getHeight() - 8.0f));
    // Example: a 20 × 6 area at the origin gives the box (4, 4, 12, 0), with a zero height rather
    // than a negative one.
    sharedUntilShutdown<Icon>().drawWithin (g, inner, colour);
}

} // namespace harvane
