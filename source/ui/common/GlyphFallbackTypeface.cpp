#include "ui/common/GlyphFallbackTypeface.h"

#include <algorithm>
#include <iterator>

namespace harvane
{
namespace
{
// Characters drawn by the fallback when it has a glyph of its own for them, even by a face that
// has them too: the superscript plus of the augmented sixths ("E♭⁺⁶") is a speck a few pixels
// wide in the monospaced text face at the sizes chord symbols use, while the fallback's reads as
// a plus. A fallback without it would draw its box, so the face's own speck is better then.
constexpr juce::juce_wchar preferredFromTheFallback[] { 0x207a };

struct GlyphShape
{
    juce::String outline;
    float advance = 0.0f;
};

GlyphShape shapeOf (juce::Typeface& typeface, juce::juce_wchar character)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface.getGlyphPositions (juce::String::charToString (character), glyphs, offsets);

    GlyphShape shape;

    if (glyphs.isEmpty())
        return shape;

    juce::Path path;
    typeface.getOutlineForGlyph (glyphs.getFirst(), path);
    shape.outline = path.toString();
    shape.advance = offsets[1];
    return shape;
}
} // namespace

bool hasOwnGlyph (juce::Typeface& typeface, juce::juce_wchar character)
{
    // U+FFFF is a noncharacter: no font maps it, so it always comes out as the missing-glyph box.
    const auto missing = shapeOf (typeface, 0xffff);
    const auto shape = shapeOf (typeface, character);
    return shape.outline != missing.outline || ! juce::approximatelyEqual (shape.advance, missing.advance);
}

GlyphFallbackTypeface::GlyphFallbackTypeface (juce::Typeface::Ptr embeddedFace)
    : GlyphFallbackTypeface (embeddedFace, getFallbackTypeface())
{
}

GlyphFallbackTypeface::GlyphFallbackTypeface (juce::Typeface::Ptr embeddedFace, juce::Typeface::Ptr fallbackFace)
    : juce::Typeface (embeddedFace->getName(), embeddedFace->getStyle()),
      embedded (std::move (embeddedFace)),
      fallback (std::move (fallbackFace))
{
    jassert (embedded != nullptr);
}

bool GlyphFallbackTypeface::covers (juce::juce_wchar character)
{
    const juce::ScopedLock lock (coverageLock);
    const auto known = coverage.find (character);

    if (known != coverage.end())
        return known->second;

    // Without a fallback the embedded face draws everything, its box included.
    const auto preferred = std::find (std::begin (preferredFromTheFallback), std::end (preferredFromTheFallback), character)
                               != std::end (preferredFromTheFallback);
    const bool own = fallback == nullptr
                  || ((! preferred || ! hasOwnGlyph (*fallback, character)) && hasOwnGlyph (*embedded, character));
    coverage.emplace (character, own);
    return own;
}

juce::Typeface& GlyphFallbackTypeface::faceFor (int glyphNumber)
{
    return covers ((juce::juce_wchar) glyphNumber) ? *embedded : *fallback;
}

float GlyphFallbackTypeface::getAscent() const                 { return embedded->getAscent(); }
float GlyphFallbackTypeface::getDescent() const                { return embedded->getDescent(); }
float GlyphFallbackTypeface::getHeightToPointsFactor() const   { return embedded->getHeightToPointsFactor(); }

float GlyphFallbackTypeface::getStringWidth (const juce::String& text)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    getGlyphPositions (text, glyphs, offsets);
    return offsets.getLast();
}

void GlyphFallbackTypeface::getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs,
                                               juce::Array<float>& xOffsets)
{
    xOffsets.add (0.0f);
    float x = 0.0f;

    // Runs of characters drawn by one face are measured together, so kerning within them holds.
    for (auto runStart = text.getCharPointer(); ! runStart.isEmpty();)
    {
        const bool own = covers (*runStart);
        auto runEnd = runStart;

        while (! runEnd.isEmpty() && covers (*runEnd) == own)
            ++runEnd;

        juce::Array<int> runGlyphs;
        juce::Array<float> runOffsets;
        (own ? *embedded : *fallback).getGlyphPositions (juce::String (runStart, runEnd), runGlyphs, runOffsets);

        for (int i = 0; i < runGlyphs.size(); ++i)
        {
            glyphs.add (runGlyphs[i]);
            xOffsets.add (x + runOffsets[i + 1]);
        }

        x += runOffsets.getLast();
        runStart = runEnd;
    }
}

bool GlyphFallbackTypeface::getOutlineForGlyph (int glyphNumber, juce::Path& path)
{
    return faceFor (glyphNumber).getOutlineForGlyph (glyphNumber, path);
}

juce::EdgeTable* GlyphFallbackTypeface::getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform& transform,
                                                              float fontHeight)
{
    return faceFor (glyphNumber).getEdgeTableForGlyph (glyphNumber, transform, fontHeight);
}

} // namespace harvane
