/*
 * Turns a duration in beats into a note glyph and draws it. Durations under 4 beats go straight to
 * the shared note-value glyph functions. From 4 beats on, one of three embedded stemless SVGs is
 * recoloured and parsed, and the result is cached by (beats, ARGB) until shutdown. Drawing centres
 * that glyph's bounds on the given point and scales it from the head's half sizes.
 */
#include "ui/progression/ProgressionNoteGlyph.h"

#include "BinaryData.h"
#include "ui/common/NoteValueGlyphs.h"
#include "ui/common/SharedUntilShutdown.h"

#include <map>

namespace harvane
{

namespace
{
    bool about (float beats, float value)    { return juce::approximatelyEqual (beats, value); }

    /** The stemless glyphs, which only the progression panel tells apart. */
    juce::String stemlessGlyphSvgFor (float beats)
    {
        // Any other value of 4 beats or more, such as 5 or 12, falls through to the plain whole
        // note.
        if (about (beats, 8.0f))
            return juce::String::fromUTF8 (BinaryData::doublewholenote_svg, BinaryData::doublewholenote_svgSize);

        if (about (beats, 6.0f))
            return juce::String::fromUTF8 (BinaryData::dottedwholenote_svg, BinaryData::dottedwholenote_svgSize);

        return juce::String::fromUTF8 (BinaryData::wholenote_svg, BinaryData::wholenote_svgSize);
    }
    /** A type of its own, so that it is not the shared glyphs' cache. */
    struct StemlessGlyphCache
    {
        // The key holds the exact float, so 6.0f and 6.00001f get separate entries even though
        // both pick the dotted whole note.
        std::map<std::pair<float, juce::uint32>, std::unique_ptr<juce::Drawable>> drawables;
    };
} // namespace

const juce::Drawable* getProgressionNoteGlyph (float beats, juce::Colour colour)
{
    // shorter values are the shared glyphs themselves
    if (beats < 4.0f)
        return getNoteValueGlyph (beats, colour);

    auto& cache = sharedUntilShutdown<StemlessGlyphCache>().drawables;
    const auto key = std::make_pair (beats, colour.getARGB());

    if (const auto found = cache.find (key); found != cache.end())
        return found->second.get();

    std::unique_ptr<juce::Drawable> drawable;

    // A failed parse leaves drawable null, and that null is stored and returned too, so later
    // calls with the same key return null without parsing again.
    if (auto xml = juce::parseXML (recolourSvg (stemlessGlyphSvgFor (beats), colour)))
        drawable = juce::Drawable::createFromSVG (*xml);

    return (cache[key] = std::move (drawable)).get();
}

void drawProgressionNoteGlyph (juce::Graphics& g, float x, float y, float beats, juce::Colour colour,
                               float rx, float ry, float size)
{
    if (beats < 4.0f)
    {
        // stemmed notes sit exactly as the shared glyphs do
        drawNoteValueGlyph (g, x, y, beats, colour, rx, ry, size);
        return;
    }

    const auto* glyph = getProgressionNoteGlyph (beats, colour);

    if (glyph == nullptr)
        return;

    const auto bounds = glyph->getDrawableBounds();

    if (bounds.isEmpty())
        return;

    // The factor applies to the half sizes, so the glyph spans k times rx by k times ry at most.
    // For a whole note with rx 10, ry 6 and bounds 20 by 12, both ratios give 1.1; min keeps the
    // aspect ratio by taking the tighter axis.
    const auto k = about (beats, 8.0f) || about (beats, 6.0f) ? 3.0f : 2.2f;
    const auto scale = std::min (k * ry / bounds.getHeight(), k * rx / bounds.getWidth());

    // The order matters: the bounds' centre goes to the origin first, is scaled there, and only
    // then moves to (x, y).
    glyph->draw (g, 1.0f, juce::AffineTransform::translation (-bounds.getCentreX(), -bounds.getCentreY())
                                                .scaled (scale)
                                                .translated (x, y));
}

} // namespace harvane
