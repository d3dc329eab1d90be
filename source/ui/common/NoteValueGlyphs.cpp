/*
 * Picks an embedded SVG glyph for a duration in beats, turns its black into the requested colour,
 * and parses it into a Drawable. The Drawable is cached per exact (beats, ARGB) pair for the life
 * of the process. glyphRowFor holds the duration rules and, for each glyph, the anchor
 * drawNoteValueGlyph uses to place it. The whole note, with r of 0, is centred and fitted to the
 * head size. Every other glyph is pinned by its note-head anchor and scaled so its height follows
 * stemSize.
 */
#include "ui/common/NoteValueGlyphs.h"

#include "ui/common/SharedUntilShutdown.h"

#include <BinaryData.h>

#include <map>
#include <memory>
#include <utility>

namespace harvane
{
namespace
{
/** Where a glyph's anchor lies, as fractions of its drawn bounds: t across, r down. */
struct GlyphRow
{
    // The resource file name; getNoteValueGlyph turns it into the BinaryData name by replacing '.'
    // with '_'.
    const char* file;
    float r, t;
};

const GlyphRow& glyphRowFor (float beats)
{
    // The zero r marks the whole note, which drawNoteValueGlyph centres instead of anchoring.
    static const GlyphRow whole        { "wholenote.svg",         0.0f,  0.0f };
    static const GlyphRow dottedHalf   { "dottedhalfnote.svg",    0.87f, 0.30f };
    static const GlyphRow half         { "halfnote.svg",          0.87f, 0.46f };
    static const GlyphRow dottedQuarter { "dottedquarternote.svg", 0.91f, 0.32f };
    static const GlyphRow quarter      { "quarternote.svg",       0.91f, 0.50f };
    static const GlyphRow eighth       { "eighthnote.svg",        0.88f, 0.28f };

    // The order of the tests matters: the approximate matches for the dotted values sit between
    // the threshold tests. So 3.0 fails ">= 4" and becomes a dotted half, 1.5 becomes a dotted
    // quarter, and 0.5 falls through to the eighth.
    if (beats >= 4.0f)                              return whole;
    if (juce::approximatelyEqual (beats, 3.0f))     return dottedHalf;
    if (beats >= 2.0f)                              return half;
    if (juce::approximatelyEqual (beats, 1.5f))     return dottedQuarter;
    if (beats >= 1.0f)                              return quarter;
    return eighth;
}
} // namespace

juce::String recolourSvg (const juce::String& svgText, juce::Colour colour)
{
    // Two lowercase hex digits per channel, so alpha never reaches the SVG.
    const auto hex = juce::String::formatted ("#%02x%02x%02x", colour.getRed(), colour.getGreen(), colour.getBlue());

    // The fill-rule replacement adds a fill attribute in front of the rule. Open note heads, which
    // carry no colour of their own, are painted that way.
    return svgText.replace ("#000000", hex)
                  .replace ("stroke=\"#000\"", "stroke=\"" + hex + "\"")
                  .replace ("fill-rule=\"evenodd\"", "fill=\"" + hex + "\" fill-rule=\"evenodd\"");
}

const char* noteValueGlyphFile (float beats)
{
    return glyphRowFor (beats).file;
}

const juce::Drawable* getNoteValueGlyph (float beats, juce::Colour colour)
{
    // Each (beats, colour) is parsed once; paints after that only look it up.
    using Cache = std::map<std::pair<float, juce::uint32>, std::unique_ptr<juce::Drawable>>;
    // The map owns each Drawable. Returned pointers stay valid because the map is only added to
    // and outlives every paint.
    auto& cache = sharedUntilShutdown<Cache>();

    // The key compares beats exactly, so 3.0 and 2.9999 are cached separately even when they map
    // to the same glyph file.
    const auto key = std::make_pair (beats, colour.getARGB());
    const auto cached = cache.find (key);

    if (cached != cache.end())
        return cached->second.get();

    std::unique_ptr<juce::Drawable> glyph;
    int size = 0;
    // For example, "halfnote.svg" becomes the resource name "halfnote_svg".
    const auto resourceName = juce::String (noteValueGlyphFile (beats)).replaceCharacter ('.', '_');

    if (const auto* data = BinaryData::getNamedResource (resourceName.toRawUTF8(), size))
        if (const auto xml = juce::parseXML (recolourSvg (juce::String::fromUTF8 (data, size), colour)))
            glyph = juce::Drawable::createFromSVG (*xml);

    // A failed lookup or parse stores null too, so a bad resource is not fetched or parsed again
    // on later paints.
    return cache.emplace (key, std::move (glyph)).first->second.get();
}

void drawNoteValueGlyph (juce::Graphics& g, float x, float y, float beats, juce::Colour colour,
                         float headHalfWidth, float headHalfHeight, float stemSize)
{
    const auto* glyph = getNoteValueGlyph (beats, colour);

    if (glyph == nullptr)
        return;

    const auto bounds = glyph->getDrawableBounds();

    // Empty bounds would make the scale divide by zero in both branches below.
    if (bounds.isEmpty())
        return;

    const auto& row = glyphRowFor (beats);
    juce::AffineTransform placement;

    if (row.r == 0.0f)
    {
        // The scale uses the smaller of the two fits. With the callers' 5.5 and 4, a glyph 20 × 10
        // gives min(8.8 / 10, 12.1 / 20) = 0.605.
        const auto scale = juce::jmin (2.2f * headHalfHeight / bounds.getHeight(), 2.2f * headHalfWidth / bounds.getWidth());
        placement = juce::AffineTransform::translation (-bounds.getCentreX(), -bounds.getCentreY())
                        .scaled (scale).translated (x, y);
    }
    else
    {
        // The distance from the glyph's top to its anchor becomes 1.4 × stemSize, whatever the glyph.
        const auto scale = 1.4f * stemSize / (row.r * bounds.getHeight());
        // The anchor is moved to the origin before scaling, so it lands exactly on (x, y). With
        // stemSize 13, its top ends 18.2 pixels above.
        placement = juce::AffineTransform::translation (-(bounds.getX() + row.t * bounds.getWidth()),
                                                        -(bounds.getY() + row.r * bounds.getHeight()))
                        .scaled (scale).translated (x, y);
    }

    glyph->draw (g, 1.0f, placement);
}

} // namespace harvane
