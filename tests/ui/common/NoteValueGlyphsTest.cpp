/*
 * Tests that pick, recolour, cache and place note-value glyphs. A beat count chooses an embedded
 * SVG file, and `recolourSvg` swaps its black for the requested colour. `getNoteValueGlyph` caches
 * the parsed drawable per duration and colour. `drawNoteValueGlyph` places the glyph against an
 * anchor point at sizes set by three numbers.
 */
#include "ui/UiTestSupport.h"

#include "ui/common/NoteValueGlyphs.h"

#include <BinaryData.h>

namespace harvane::test
{
namespace
{
class NoteValueGlyphsTest  : public UiTest {};

TEST (NoteValueGlyphs, EachDurationPicksItsGlyph)
{
    struct Row { float beats; const char* file; };
    // The rows pin the boundaries. Four beats or more give the whole note. Dotted glyphs come only
    // at exactly 3 and 1.5 here, so 2.9 and 3.5 both fall to the plain half note and 1.75 to the
    // quarter. Anything under one beat, zero included, is an eighth.
    const Row rows[] = {
        { 8.0f,  "wholenote.svg" },        { 6.0f, "wholenote.svg" },   { 4.0f, "wholenote.svg" },
        { 3.0f,  "dottedhalfnote.svg" },   { 2.9f, "halfnote.svg" },    { 3.5f, "halfnote.svg" },
        { 2.0f,  "halfnote.svg" },         { 1.5f, "dottedquarternote.svg" },
        { 1.75f, "quarternote.svg" },      { 1.0f, "quarternote.svg" },
        { 0.75f, "eighthnote.svg" },       { 0.5f, "eighthnote.svg" },  { 0.0f, "eighthnote.svg" },
    };

    for (const auto& row : rows)
        EXPECT_STREQ (noteValueGlyphFile (row.beats), row.file) << row.beats;
}

TEST (NoteValueGlyphs, RecolouringReplacesEveryBlackAndFillsOpenShapes)
{
    const auto colour = juce::Colour (0x801a2b3c);   // alpha ignored, lower-case hex
    struct Row { const char* svg; const char* expected; };
    // Both six- and three-digit black are replaced, in fill and in stroke alike. A path with no
    // fill gains one, written before its other attributes. A colour only one step from black, such
    // as #000001, is left untouched.
    const Row rows[] = {
        { R"(<a fill="#000000"/><b stroke="#000000"/>)", R"(<a fill="#1a2b3c"/><b stroke="#1a2b3c"/>)" },
        { R"(<line stroke="#000"/>)",                    R"(<line stroke="#1a2b3c"/>)" },
        { R"(<path fill-rule="evenodd" d="M0,0"/>)",     R"(<path fill="#1a2b3c" fill-rule="evenodd" d="M0,0"/>)" },
        { R"(<rect fill="#000001"/>)",                   R"(<rect fill="#000001"/>)" },
    };

    for (const auto& row : rows)
        EXPECT_EQ (recolourSvg (row.svg, colour), row.expected) << row.svg;
}

// Each named resource is recoloured, parsed back to XML, turned into a drawable and rendered. Any
// step that fails stops that glyph with its name in the trace.
TEST_F (NoteValueGlyphsTest, EveryEmbeddedGlyphParsesAndKeepsNoBlackAfterRecolouring)
{
    // The progression panel's own variant also draws the double and dotted whole notes.
    for (const auto* name : { "wholenote_svg", "dottedhalfnote_svg", "halfnote_svg", "dottedquarternote_svg",
                              "quarternote_svg", "eighthnote_svg", "doublewholenote_svg", "dottedwholenote_svg" })
    {
        SCOPED_TRACE (name);
        int size = 0;
        // The resource's byte count comes back through `size`. The text is then built from exactly
        // that many bytes, since the data need not end in a terminator.
        const auto* data = BinaryData::getNamedResource (name, size);
        ASSERT_NE (data, nullptr);

        const auto recoloured = recolourSvg (juce::String::fromUTF8 (data, size), juce::Colours::red);
        const auto xml = juce::parseXML (recoloured);
        ASSERT_NE (xml, nullptr);
        const auto drawable = juce::Drawable::createFromSVG (*xml);
        ASSERT_NE (drawable, nullptr);
        EXPECT_FALSE (drawable->getDrawableBounds().isEmpty());

        // Drawn large, no pixel may be anything but red: an unrecoloured part would stay black.
        juce::Image image (juce::Image::ARGB, 120, 120, true);
        {
            juce::Graphics g (image);
            drawable->drawWithin (g, { 0.0f, 0.0f, 120.0f, 120.0f }, juce::RectanglePlacement::centred, 1.0f);
        }
        int inked = 0;

        // Only fully opaque pixels are checked. Antialiased edges blend red with the transparent
        // background and would never equal pure red.
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x)
                if (const auto pixel = image.getPixelAt (x, y); pixel.getAlpha() == 255)
                {
                    ++inked;
                    EXPECT_EQ (hex (pixel), "FFFF0000") << x << "," << y;
                }

        // More than 100 solid pixels in a 120 × 120 image makes sure the glyph really drew and did
        // not pass by being blank.
        EXPECT_GT (inked, 100);
    }
}

TEST_F (NoteValueGlyphsTest, GlyphsAreCachedPerDurationAndColour)
{
    // Pointers are compared, not images. The same duration and colour must return the very same
    // cached drawable, while changing either one yields another.
    const auto* red = getNoteValueGlyph (1.0f, juce::Colours::red);
    ASSERT_NE (red, nullptr);
    EXPECT_EQ (getNoteValueGlyph (1.0f, juce::Colours::red), red);
    EXPECT_NE (getNoteValueGlyph (1.0f, juce::Colours::blue), red);
    EXPECT_NE (getNoteValueGlyph (2.0f, juce::Colours::red), red);
}

/** The bounds of every pixel with ink in the image. */
juce::Rectangle<int> inkBounds (const juce::Image& image)
{
    // Stays empty when no pixel passes the alpha threshold of 128.
    juce::Rectangle<int> bounds;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 128)
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });

    // The first inked pixel replaces the empty default instead of being unioned with it, so the
    // box starts at real ink.
    return bounds;
}

TEST_F (NoteValueGlyphsTest, StemmedGlyphsReachTheSameHeightAboveTheirAnchor)
{
    // Whatever the glyph, its top lies 1.4 × 13 ≈ 18 px above the anchor, and its head is
    // around the anchor.
    for (const auto beats : { 3.0f, 2.0f, 1.5f, 1.0f, 0.5f })
    {
        SCOPED_TRACE (beats);
        juce::Image image (juce::Image::ARGB, 80, 80, true);
        {
            juce::Graphics g (image);
            // The anchor is (30, 50), and the last three numbers set the glyph's size. The stem
            // height is derived from the 13.
            drawNoteValueGlyph (g, 30.0f, 50.0f, beats, juce::Colours::white, 5.5f, 4.0f, 13.0f);
        }
        const auto ink = inkBounds (image);
        // The expected top is 50 − 18.2 = 31.8 px, within 1.5 px. The bottom must fall just below
        // the anchor, between 50 and 56. The ink must span x = 30 so that the head straddles the
        // anchor.
        EXPECT_NEAR (ink.getY(), 50 - 18.2, 1.5);
        EXPECT_GT (ink.getBottom(), 50);
        EXPECT_LT (ink.getBottom(), 50 + 6);
        EXPECT_LT (ink.getX(), 30);
        EXPECT_GT (ink.getRight(), 30);
    }
}

TEST_F (NoteValueGlyphsTest, AWholeNoteIsCentredOnItsPointAtTheHeadsSize)
{
    juce::Image image (juce::Image::ARGB, 80, 80, true);
    {
        juce::Graphics g (image);
        drawNoteValueGlyph (g, 40.0f, 40.0f, 4.0f, juce::Colours::white, 5.5f, 4.0f, 13.0f);
    }
    const auto ink = inkBounds (image);
    const auto* glyph = getNoteValueGlyph (4.0f, juce::Colours::white);
    const auto bounds = glyph->getDrawableBounds();
    // The whole note has no stem, so it is fitted to the head alone. It takes the smaller of two
    // scales: one makes it 2.2 × 4.0 = 8.8 px tall, the other 2.2 × 5.5 = 12.1 px wide. The
    // tighter one wins, so the aspect ratio is kept.
    const auto scale = juce::jmin (2.2f * 4.0f / bounds.getHeight(), 2.2f * 5.5f / bounds.getWidth());

    EXPECT_NEAR (ink.getCentreX(), 40, 1);
    EXPECT_NEAR (ink.getCentreY(), 40, 1);
    EXPECT_NEAR (ink.getWidth(), bounds.getWidth() * scale, 1.5);
    EXPECT_NEAR (ink.getHeight(), bounds.getHeight() * scale, 1.5);
}

} // namespace
} // namespace harvane::test
