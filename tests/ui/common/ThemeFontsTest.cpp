/*
 * Tests how the interface's fonts are chosen and drawn. `sansFont`, `monoFont` and `displayFont`
 * pick an embedded typeface by `darkMode` and by weight 0 or 1, and `themeTextColour` also follows
 * the theme. Each embedded typeface is wrapped in a `GlyphFallbackTypeface`. The wrapper draws
 * what the face covers and passes other characters to a fallback face only when that face has its
 * own glyph. `fontOn` builds a font from a typeface, falling back to a named family with style
 * flags when the typeface is null. `installedNameOr` accepts an installed family only by its whole
 * name.
 */
#include "ui/UiTestSupport.h"

#include "theory/Utf8Text.h"

#include "BinaryData.h"

#include "ui/common/GlyphFallbackTypeface.h"
#include "ui/common/ThemeFonts.h"

namespace harvane::test
{
namespace
{
using themefonts::Face;

class ThemeFontsTest  : public UiTest {};

// Checks the state the fixture starts each test in: the light theme, with the light text colour
// and face.
TEST_F (ThemeFontsTest, StartsInTheLightThemeWithItsTextColour)
{
    EXPECT_FALSE (darkMode);
    EXPECT_EQ (hex (themeTextColour()), "FF281C13");
    EXPECT_EQ (sansFont (14.0f, 0).getTypefacePtr(), themefonts::embeddedTypeface (Face::geistRegular));

    darkMode = true;
    EXPECT_EQ (hex (themeTextColour()), "FFF1F0EC");
}

TEST_F (ThemeFontsTest, EachThemeAndWeightDrawsWithItsEmbeddedTypeface)
{
    // Weight 0 selects the regular face and 1 the medium one. `displayFont` takes no weight and
    // changes face entirely between themes.
    struct Row { bool dark; std::function<juce::Font()> make; Face face; const char* family; };
    const Row rows[] = {
        { true,  [] { return sansFont (14.0f, 0); },    Face::plexSansRegular,       "IBM Plex Sans" },
        { true,  [] { return sansFont (14.0f, 1); },    Face::plexSansMedium,        "IBM Plex Sans" },
        { false, [] { return sansFont (14.0f, 0); },    Face::geistRegular,          "Geist" },
        { false, [] { return sansFont (14.0f, 1); },    Face::geistMedium,           "Geist" },
        { true,  [] { return monoFont (14.0f, 0); },    Face::plexMonoRegular,       "IBM Plex Mono" },
        { true,  [] { return monoFont (14.0f, 1); },    Face::plexMonoMedium,        "IBM Plex Mono" },
        { false, [] { return monoFont (14.0f, 0); },    Face::jetBrainsMonoRegular,  "JetBrains Mono" },
        { false, [] { return monoFont (14.0f, 1); },    Face::jetBrainsMonoMedium,   "JetBrains Mono" },
        { true,  [] { return displayFont (14.0f); },    Face::spaceGroteskMedium,    "Space Grotesk" },
        { false, [] { return displayFont (14.0f); },    Face::instrumentSerifItalic, "Instrument Serif" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (std::string (row.family) + (row.dark ? " dark" : " light") + " face " + std::to_string ((int) row.face));
        darkMode = row.dark;
        const auto font = row.make();
        const auto expected = themefonts::embeddedTypeface (row.face);

        ASSERT_NE (expected, nullptr);
        EXPECT_EQ (font.getTypefacePtr(), expected);
        EXPECT_TRUE (font.getTypefaceName().startsWith (row.family)) << font.getTypefaceName();
        EXPECT_FLOAT_EQ (font.getHeight(), 14.0f);
        // Medium comes from its own embedded file and not from a bold flag, so no font here may
        // carry bold or underline.
        EXPECT_FALSE (font.isBold());
        EXPECT_FALSE (font.isUnderlined());
    }
}

TEST_F (ThemeFontsTest, TheMediumCutsAreHeavierThanTheRegularOnes)
{
    // A Medium request that silently came out regular would look right in every name check.
    for (const auto& [regular, medium] : { std::pair { Face::plexSansRegular, Face::plexSansMedium },
                                          std::pair { Face::geistRegular, Face::geistMedium },
                                          std::pair { Face::plexMonoRegular, Face::plexMonoMedium },
                                          std::pair { Face::jetBrainsMonoRegular, Face::jetBrainsMonoMedium } })
    {
        // Renders the same words in black and sums the alpha of every pixel. That sum measures how
        // much ink the face lays down at 24 px.
        const auto inkOf = [] (Face face)
        {
            juce::Image image (juce::Image::ARGB, 400, 40, true);
            juce::Graphics g (image);
            g.setColour (juce::Colours::black);
            g.setFont (themefonts::fontOn (themefonts::embeddedTypeface (face), 24.0f, {}, 0));
            g.drawSingleLineText ("Harmonize Melody", 2, 30);
            double ink = 0;

            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    ink += image.getPixelAt (x, y).getFloatAlpha();

            return ink;
        };

        SCOPED_TRACE ((int) regular);
        // A medium face must lay down more than 5% more ink than its regular one. The same face
        // loaded twice would fail this, though it passes every name check.
        EXPECT_GT (inkOf (medium), inkOf (regular) * 1.05);
    }
}

TEST_F (ThemeFontsTest, EveryGlyphTheInterfaceDrawsComesFromTheFaceOrTheFallbackNeverAsABox)
{
    // The text faces lack some musical signs; a FreeType face would draw those as its
    // missing-glyph box. Each must come from the embedded file or from the fallback face.
    const auto glyphs = utf8 ("\xe2\x99\xad\xe2\x99\xaf\xc2\xb0\xc3\xb8\xe2\x86\x92\xe2\x81\xba\xe2\x81\xb6"
                              "\xe2\x99\xaa\xe2\x86\x91\xe2\x86\x93\xc3\x97\xc2\xbd\xe2\x80\x94\xc2\xb7"
                              "\xe2\x80\xa6\xe2\x80\x93#bAZaz09()/+");

    // Walks every face from 0 through `instrumentSerifItalic`, casting the integer back to `Face`.
    // The enumerators are taken to be contiguous from zero.
    for (int face = 0; face <= (int) Face::instrumentSerifItalic; ++face)
    {
        const auto typeface = themefonts::embeddedTypeface ((Face) face);
        auto* wrapped = dynamic_cast<GlyphFallbackTypeface*> (typeface.get());
        ASSERT_NE (wrapped, nullptr) << "face " << face;
        ASSERT_NE (wrapped->getFallback(), nullptr);

        for (auto glyph : glyphs)
        {
            SCOPED_TRACE ("face " + std::to_string (face) + " U+" + juce::String::toHexString ((int) glyph).toStdString());
            // The wrapper either covers the character itself or hands it to a fallback that has a
            // real glyph for it. A character that went nowhere would fail here.
            EXPECT_TRUE (wrapped->covers (glyph) || hasOwnGlyph (*wrapped->getFallback(), glyph));

            juce::Array<int> glyphNumbers;
            juce::Array<float> offsets;
            typeface->getGlyphPositions (juce::String::charToString (glyph), glyphNumbers, offsets);
            // Each character must map to exactly one glyph. `offsets` then holds a start and an
            // end, so `offsets[1]` is the glyph's advance and must be positive.
            ASSERT_EQ (glyphNumbers.size(), 1);
            juce::Path outline;
            typeface->getOutlineForGlyph (glyphNumbers[0], outline);
            EXPECT_FALSE (outline.isEmpty());
            EXPECT_GT (offsets[1], 0.0f);
        }
    }
}

TEST_F (ThemeFontsTest, TheSuperscriptPlusOfAugmentedSixthsReadsAsAPlusInEveryFace)
{
    // "E♭⁺⁶" on a suggestion card (monoFont 15) and on a chord card (monoFont 21). A plus whose
    // arms shrink to a speck reads as a dot there.
    const juce::juce_wchar plus = 0x207a;

    for (int face = 0; face <= (int) Face::instrumentSerifItalic; ++face)
    {
        for (const float height : { 15.0f, 21.0f })
        {
            SCOPED_TRACE ("face " + std::to_string (face) + " at " + std::to_string ((int) height));
            juce::Image image (juce::Image::ARGB, 40, 40, true);
            {
                juce::Graphics g (image);
                g.setColour (juce::Colours::black);
                g.setFont (themefonts::fontOn (themefonts::embeddedTypeface ((Face) face), height, {}, 0));
                g.drawSingleLineText (juce::String::charToString (plus), 10, 30);
            }

            // A pixel counts as ink from alpha 96 up, which ignores faint antialiasing around the
            // arms.
            const auto inked = [&image] (int x, int y) { return image.getPixelAt (x, y).getAlpha() >= 96; };
            juce::Rectangle<int> ink;

            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    if (inked (x, y))
                        ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });

            // Arms long enough to be seen (a plus of the text's own size is about a third of the
            // height), with the corners between them empty.
            EXPECT_GE ((float) ink.getWidth(), 0.28f * height) << ink.toString();
            // At 15 px the ink must span at least 4.2 px each way; at 21 px, at least 5.88 px.
            EXPECT_GE ((float) ink.getHeight(), 0.28f * height) << ink.toString();

            // The right and bottom edges of the bounds are exclusive, so each corner is stepped
            // one pixel back inward. Empty corners tell a plus apart from a filled box or a blot.
            for (const auto corner : { ink.getTopLeft(), ink.getTopRight() - juce::Point<int> (1, 0),
                                       ink.getBottomLeft() - juce::Point<int> (0, 1), ink.getBottomRight() - juce::Point<int> (1, 1) })
                EXPECT_FALSE (inked (corner.x, corner.y)) << ink.toString();
        }
    }
}

// Pairs the mono face with Geist, which lacks the character. The wrapper keeps the mono face's own
// plus, because it has nowhere better to send it.
TEST_F (ThemeFontsTest, TheSuperscriptPlusGoesToTheFallbackOnlyWhenTheFallbackHasIt)
{
    // The monospaced face has a (small) superscript plus; Geist has none, so as a fallback it
    // would only draw its missing-glyph box, and the face's own plus is kept.
    const juce::juce_wchar plus = 0x207a;
    const auto mono = juce::Typeface::createSystemTypefaceFor (BinaryData::JetBrainsMonoRegular_ttf,
                                                               (size_t) BinaryData::JetBrainsMonoRegular_ttfSize);
    const auto withoutPlus = juce::Typeface::createSystemTypefaceFor (BinaryData::GeistRegular_ttf,
                                                                      (size_t) BinaryData::GeistRegular_ttfSize);
    ASSERT_TRUE (mono != nullptr && withoutPlus != nullptr);
    ASSERT_TRUE (hasOwnGlyph (*mono, plus));
    ASSERT_FALSE (hasOwnGlyph (*withoutPlus, plus)) << "Geist gained a superscript plus: pick another fallback";

    // Yields an empty outline when the text does not map to exactly one glyph, so a mismatch shows
    // up as unequal strings.
    const auto outlineOf = [plus] (juce::Typeface& typeface)
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        typeface.getGlyphPositions (juce::String::charToString (plus), glyphs, offsets);
        juce::Path outline;

        if (glyphs.size() == 1)
            typeface.getOutlineForGlyph (glyphs[0], outline);

        return outline.toString();
    };

    // `covers` is true here: the face's own glyph is used because the fallback has none.
    GlyphFallbackTypeface lacking (mono, withoutPlus);
    EXPECT_TRUE (lacking.covers (plus));
    EXPECT_EQ (outlineOf (lacking), outlineOf (*mono));

    // A fallback that has it (the platform's, as the interface uses) draws it.
    const auto platformFallback = GlyphFallbackTypeface (mono).getFallback();
    // The one-argument constructor supplies the platform's fallback face. The test needs that face
    // to have the plus before it checks the handover.
    ASSERT_NE (platformFallback, nullptr);
    ASSERT_TRUE (hasOwnGlyph (*platformFallback, plus)) << "the platform's fallback face lacks the superscript plus";
    GlyphFallbackTypeface having (mono, platformFallback);
    // Now the fallback has the character, so the wrapper stops covering it and draws the
    // fallback's outline.
    EXPECT_FALSE (having.covers (plus));
    EXPECT_EQ (outlineOf (having), outlineOf (*platformFallback));
}

TEST_F (ThemeFontsTest, AMissingSignIsDrawnByTheFallbackInsideTextOfTheFace)
{
    const auto typeface = themefonts::embeddedTypeface (Face::plexSansRegular);
    auto& wrapped = dynamic_cast<GlyphFallbackTypeface&> (*typeface);
    const juce::juce_wchar flat = 0x266d;

    // Confirms that `hasOwnGlyph` can return false for the fallback at all. Otherwise the checks
    // on it would prove nothing.
    ASSERT_FALSE (hasOwnGlyph (*wrapped.getFallback(), 0xe000 + 0x0fff)) << "a private-use character should be missing";
    EXPECT_TRUE (wrapped.covers ('B'));
    EXPECT_FALSE (wrapped.covers (flat)) << "the subset has no flat sign; if it gains one, this test needs another sign";

    // "B♭7": the flat is the fallback's own glyph, and the text advances past it.
    juce::Array<int> glyphNumbers;
    juce::Array<float> offsets;
    // "B", flat, "7" must give three glyphs with strictly rising offsets, so the fallback's flat
    // still advances the line. The final offset must match the string width, within 1e-5.
    typeface->getGlyphPositions (utf8 ("B\xe2\x99\xad" "7"), glyphNumbers, offsets);
    ASSERT_EQ (glyphNumbers.size(), 3);

    juce::Path drawn, fromFallback;
    typeface->getOutlineForGlyph (glyphNumbers[1], drawn);
    // Passes the flat's code point as the glyph number to the fallback. The result must equal the
    // outline the wrapper produced for the middle glyph.
    wrapped.getFallback()->getOutlineForGlyph (flat, fromFallback);
    EXPECT_EQ (drawn.toString(), fromFallback.toString());
    EXPECT_LT (offsets[1], offsets[2]);
    EXPECT_LT (offsets[2], offsets[3]);
    EXPECT_NEAR (typeface->getStringWidth (utf8 ("B\xe2\x99\xad" "7")), offsets[3], 1.0e-5f);
}

TEST_F (ThemeFontsTest, AMissingTypefaceFallsBackToTheNamedFamilyWithStyleFlags)
{
    // With no typeface, the font is made from the family name. `mediumWeight` becomes the bold
    // flag, because no separate medium file is available on that path.
    const auto bold = themefonts::fontOn (nullptr, 14.0f, "IBM Plex Sans", mediumWeight);
    EXPECT_EQ (bold.getTypefaceName(), "IBM Plex Sans");
    EXPECT_TRUE (bold.isBold());
    EXPECT_FLOAT_EQ (bold.getHeight(), 14.0f);

    // `installedSerifName` gives either the embedded serif's family or the platform's default
    // serif when that family is not installed.
    const auto serif = themefonts::fontOn (nullptr, 20.0f, themefonts::installedSerifName(), juce::Font::italic);
    EXPECT_TRUE (serif.isItalic());
    EXPECT_FALSE (serif.isBold());
    EXPECT_TRUE (themefonts::installedSerifName() == "Instrument Serif"
                 || themefonts::installedSerifName() == juce::Font::getDefaultSerifFontName());

    // An empty name falls to the platform's default sans-serif.
    const auto unnamed = themefonts::fontOn (nullptr, 12.0f, {}, 0);
    EXPECT_EQ (unnamed.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
}

TEST_F (ThemeFontsTest, InstalledFamiliesCountOnlyByTheirWholeName)
{
    // A family that merely starts with the name, or differs only in case, does not count as
    // installed.
    const juce::StringArray lookalikes { "Geist Mono", "GeistVF", "geist" };
    // When the name is missing, the third argument comes back: empty here, and "Mono" in the last
    // check.
    EXPECT_EQ (themefonts::installedNameOr (lookalikes, "Geist", {}), "");
    EXPECT_EQ (themefonts::installedNameOr ({ "DejaVu Sans", "Geist" }, "Geist", {}), "Geist");
    EXPECT_EQ (themefonts::installedNameOr (lookalikes, "JetBrains Mono", "Mono"), "Mono");
}

} // namespace
} // namespace harvane::test
