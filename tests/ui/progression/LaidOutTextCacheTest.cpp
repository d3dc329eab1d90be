#include "ui/UiTestSupport.h"

#include "ui/common/ThemeFonts.h"
#include "ui/progression/LaidOutTextCache.h"

#include <gtest/gtest.h>

// The cache stands in for juce::Graphics::drawText on every card, so what it draws must be
// exactly what drawText draws, also when the same text comes back in another theme's font or
// in another place, and the text drawn before must not be reused for it.

namespace harvane::test
{
namespace
{

juce::Image drawnBy (const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, 120, 40, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    draw (g);
    return image;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

TEST (LaidOutTextCacheTest, DrawsWhatDrawTextDrawsWhateverWasDrawnBefore)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    LaidOutTextCache cache;

    const struct
    {
        bool dark;
        float height;
        const char* text;
        juce::Rectangle<int> area;
        juce::Justification justification;
        bool ellipses;
    } lines[] = {
        { false, 21.0f, "Cmaj7", { 0, 5, 113, 21 }, juce::Justification::centred, true },
        { true, 21.0f, "Cmaj7", { 0, 5, 113, 21 }, juce::Justification::centred, true },      // theme switched
        { true, 21.0f, "Cmaj7", { 3, 9, 113, 21 }, juce::Justification::centred, true },      // moved
        { true, 13.0f, "Cmaj7", { 3, 9, 113, 21 }, juce::Justification::right, true },
        { true, 21.0f, "Cmaj7add9sus4", { 0, 5, 60, 21 }, juce::Justification::centred, true },
        { true, 21.0f, "Cmaj7add9sus4", { 0, 5, 60, 21 }, juce::Justification::centred, false },
        { false, 21.0f, "Cm7", { 0, 5, 113, 21 }, juce::Justification::centred, true },
    };

    for (int pass = 0; pass < 2; ++pass)    // the second pass draws only remembered lines
    {
        for (const auto& line : lines)
        {
            SCOPED_TRACE (juce::String (line.text) + (line.dark ? " dark" : " light") + " pass " + juce::String (pass));
            darkMode = line.dark;
            const auto font = monoFont (line.height, 0);

            const auto expected = drawnBy ([&] (juce::Graphics& g)
            {
                g.setFont (font);
                g.drawText (line.text, line.area, line.justification, line.ellipses);
            });
            const auto drawn = drawnBy ([&] (juce::Graphics& g)
            {
                g.setFont (font);
                cache.drawText (g, line.text, line.area, line.justification, line.ellipses);
            });

            EXPECT_TRUE (samePixels (drawn, expected));
        }
    }

    EXPECT_EQ (cache.size(), std::size (lines)) << "every line is remembered once";
    darkMode = false;
}

} // namespace
} // namespace harvane::test
