#pragma once

#include <juce_graphics/juce_graphics.h>

#include <unordered_map>

namespace harvane
{

/** True when the typeface draws the character with a glyph of its own, not with the box it
    shows for characters it lacks.

    JUCE 7's FreeType typefaces never report a missing character: they hand out the font's
    ".notdef" box instead. This compares the character's outline and advance with that box.
*/
bool hasOwnGlyph (juce::Typeface& typeface, juce::juce_wchar character);

/** An embedded typeface that draws the characters it lacks (a flat sign in a text face that has
    none) with JUCE's fallback typeface, character by character, instead of with its missing-glyph
    box. Metrics, kerning within runs of its own characters, name and style are the embedded
    typeface's.

    Glyph numbers are character codes, as they are for every JUCE 7 typeface loaded from memory
    or from the system on Linux, so a number says by itself which of the two faces draws it.
*/
class GlyphFallbackTypeface  : public juce::Typeface
{
public:
    /** Wraps the embedded typeface; the fallback is JUCE's (the default sans-serif family). */
    explicit GlyphFallbackTypeface (juce::Typeface::Ptr embedded);

    /** Wraps the embedded typeface with a chosen fallback (null: none). */
    GlyphFallbackTypeface (juce::Typeface::Ptr embedded, juce::Typeface::Ptr fallback);

    /** True when the embedded typeface draws the character: it has its own glyph for it, and
        it is not one of the few whose own glyph is too small to read (the superscript plus)
        while the fallback has a glyph of its own for it. */
    bool covers (juce::juce_wchar character);

    /** The typeface that draws what the embedded one lacks (null: none). */
    juce::Typeface::Ptr getFallback() const    { return fallback; }

    float getAscent() const override;
    float getDescent() const override;
    float getHeightToPointsFactor() const override;
    float getStringWidth (const juce::String& text) override;
    void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets) override;
    bool getOutlineForGlyph (int glyphNumber, juce::Path& path) override;
    juce::EdgeTable* getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform& transform,
                                           float fontHeight) override;

private:
    juce::Typeface& faceFor (int glyphNumber);

    juce::Typeface::Ptr embedded, fallback;
    juce::CriticalSection coverageLock;
    std::unordered_map<juce::juce_wchar, bool> coverage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlyphFallbackTypeface)
};

} // namespace harvane
