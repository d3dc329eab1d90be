#pragma once

#include <juce_graphics/juce_graphics.h>

#include <unordered_map>

namespace harvane
{

/** Draws single lines of text exactly as juce::Graphics::drawText does, keeping each line's
    glyph arrangement for later paints.

    The progression's cards draw the same few dozen lines on every paint and after every
    rebuild. JUCE's own arrangement cache orders its entries by whole fonts, comparing family
    and style names several times per line; this one finds a line by a hash of what its layout
    depends on (typeface, height, style, scale, kerning, text, area, justification), so a line
    drawn before costs one lookup. A line differing in any of those is laid out afresh, so
    nothing drawn can be stale; the cache empties itself when it grows past a few hundred lines.

    Message thread only.
*/
class LaidOutTextCache
{
public:
    /** Draws the text in g's current font and colour as g.drawText (text, area, justification,
        useEllipsesIfTooBig) would, pixel for pixel; nothing for empty text or an area outside
        the clip region. */
    void drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                   juce::Justification justification, bool useEllipsesIfTooBig);

    /** The lines held now. */
    size_t size() const noexcept    { return lines.size(); }

    /** The cache the progression panel's components share. */
    static LaidOutTextCache& shared();

private:
    struct Key
    {
        juce::Typeface::Ptr typeface;   // held, so its address cannot be reused by another
        float height, horizontalScale, kerning;
        int styleFlags;
        juce::String text;
        juce::Rectangle<int> area;
        int justification;
        bool useEllipsesIfTooBig;

        bool operator== (const Key&) const;
    };

    struct KeyHash
    {
        size_t operator() (const Key&) const noexcept;
    };

    static constexpr size_t capacity = 512;
    std::unordered_map<Key, juce::GlyphArrangement, KeyHash> lines;
};

} // namespace harvane
