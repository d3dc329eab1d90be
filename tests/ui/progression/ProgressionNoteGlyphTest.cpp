/*
 * Checks that getProgressionNoteGlyph gives values of four beats and more their own glyphs, while
 * shorter values get the very same glyph that getNoteValueGlyph returns. It also checks that
 * drawProgressionNoteGlyph centres a stemless glyph on the given point and scales it to the head's
 * radii. The first test compares glyph bounds. The second paints into an image and measures the
 * ink.
 */
#include "ui/progression/StripTestSupport.h"

#include "ui/common/NoteValueGlyphs.h"
#include "ui/progression/ProgressionNoteGlyph.h"

namespace harvane::test
{

using ProgressionNoteGlyphTest = UiTest;

TEST_F (ProgressionNoteGlyphTest, LongValuesHaveGlyphsOfTheirOwnAndShortOnesAreTheSharedGlyphs)
{
    const juce::Colour ink (0xFF281C13);
    // An absent glyph yields an empty rectangle, so the ASSERT_FALSE below fails if there is no
    // whole-note glyph.
    const auto boundsOf = [&ink] (float beats)
    {
        const auto* glyph = getProgressionNoteGlyph (beats, ink);
        return glyph != nullptr ? glyph->getDrawableBounds() : juce::Rectangle<float>();
    };

    const auto whole = boundsOf (4.0f);
    ASSERT_FALSE (whole.isEmpty());
    EXPECT_GT (boundsOf (8.0f).getWidth(), whole.getWidth());     // the double whole note's bars
    EXPECT_GT (boundsOf (6.0f).getWidth(), whole.getWidth());     // the dot
    EXPECT_NE (boundsOf (8.0f), boundsOf (6.0f));

    for (const auto wholeNoteValue : { 5.0f, 7.9f, 12.0f })
        EXPECT_EQ (boundsOf (wholeNoteValue), whole) << wholeNoteValue;

    for (const auto shorter : { 3.0f, 2.0f, 1.5f, 1.0f, 0.5f })
        EXPECT_EQ (getProgressionNoteGlyph (shorter, ink), getNoteValueGlyph (shorter, ink)) << shorter;
}

TEST_F (ProgressionNoteGlyphTest, StemlessGlyphsAreCentredAndFitTheirHead)
{
    // Each pair is a beat count and a factor applied to both radii. For 8 beats the limits are 3 ×
    // 20 = 60 pixels wide and 3 × 14 = 42 pixels high.
    const std::pair<float, float> cases[] = { { 8.0f, 3.0f }, { 6.0f, 3.0f }, { 4.0f, 2.2f } };
    constexpr float rx = 20.0f, ry = 14.0f;

    for (const auto& [beats, factor] : cases)
    {
        SCOPED_TRACE (beats);
        juce::Image image (juce::Image::ARGB, 200, 200, true);
        {
            juce::Graphics g (image);
            drawProgressionNoteGlyph (g, 100.0f, 100.0f, beats, juce::Colours::black, rx, ry, 11.0f);
        }

        const auto drawn = inkBounds (image);
        ASSERT_FALSE (drawn.isEmpty());
        EXPECT_NEAR (drawn.toFloat().getCentreX(), 100.0f, 1.0f);
        EXPECT_NEAR (drawn.toFloat().getCentreY(), 100.0f, 1.0f);

        // the tighter of the two limits is reached, the other is kept
        const auto widthShare = (float) drawn.getWidth() / (factor * rx);
        const auto heightShare = (float) drawn.getHeight() / (factor * ry);
        // A glyph drawn 60 wide and 30 high gives shares of 1.0 and about 0.71. The larger share
        // must land near 1 and the smaller must not exceed it.
        EXPECT_NEAR (std::max (widthShare, heightShare), 1.0f, 0.08f);
        EXPECT_LE (std::min (widthShare, heightShare), 1.05f);
    }
}

} // namespace harvane::test
