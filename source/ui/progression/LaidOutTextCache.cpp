/*
 * Caches single-line glyph layouts under a key of everything that shapes them. Key and KeyHash let
 * the unordered_map find a line; drawText builds the key from the graphics context's current font
 * and lays the line out only on a miss. It then draws the stored arrangement in the current
 * colour. The map is the only state, and it is dropped whole once full.
 */
#include "ui/progression/LaidOutTextCache.h"

#include "ui/common/SharedUntilShutdown.h"

namespace harvane
{

bool LaidOutTextCache::Key::operator== (const Key& other) const
{
    return typeface == other.typeface && height == other.height && horizontalScale == other.horizontalScale
        && kerning == other.kerning && styleFlags == other.styleFlags && area == other.area
        && justification == other.justification && useEllipsesIfTooBig == other.useEllipsesIfTooBig
        && text == other.text;
}

size_t LaidOutTextCache::KeyHash::operator() (const Key& key) const noexcept
{
    // Horizontal scale and kerning stay out of the hash, but operator== still compares them, so
    // lines that differ only there share a bucket and are never mixed up.
    auto hash = (size_t) key.text.hash();
    const auto mix = [&hash] (size_t value) { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };

    mix (std::hash<const void*>() (key.typeface.get()));
    mix (std::hash<float>() (key.height));
    mix ((size_t) key.styleFlags);
    mix ((size_t) key.area.getX() * 31u + (size_t) key.area.getY());
    mix ((size_t) key.area.getWidth() * 31u + (size_t) key.area.getHeight());
    mix ((size_t) key.justification * 2u + (key.useEllipsesIfTooBig ? 1u : 0u));
    return hash;
}

void LaidOutTextCache::drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                                 juce::Justification justification, bool useEllipsesIfTooBig)
{
    // Returns before any key is built, so an empty or clipped-out line costs no lookup and takes
    // no slot.
    if (text.isEmpty() || ! g.clipRegionIntersects (area))
        return;

    const auto font = g.getCurrentFont();
    Key key { font.getTypefacePtr(), font.getHeight(), font.getHorizontalScale(), font.getExtraKerningFactor(),
              font.getStyleFlags(), text, area, justification.getFlags(), useEllipsesIfTooBig };

    auto found = lines.find (key);

    if (found == lines.end())
    {
        // At 512 lines every entry is dropped rather than one being evicted, and then the new line
        // is added.
        if (lines.size() >= capacity)
            lines.clear();

        // the layout juce::Graphics::drawText makes
        const auto bounds = area.toFloat();
        juce::GlyphArrangement glyphs;
        glyphs.addCurtailedLineOfText (font, text, 0.0f, 0.0f, bounds.getWidth(), useEllipsesIfTooBig);
        glyphs.justifyGlyphs (0, glyphs.getNumGlyphs(), bounds.getX(), bounds.getY(),
                              bounds.getWidth(), bounds.getHeight(), justification);
        found = lines.emplace (std::move (key), std::move (glyphs)).first;
    }

    found->second.draw (g);
}

LaidOutTextCache& LaidOutTextCache::shared()
{
    return sharedUntilShutdown<LaidOutTextCache>();
}

} // namespace harvane
