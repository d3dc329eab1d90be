/*
 * Checks that scoreColour and scoreTintColour, which map a suggestion score to an outline colour
 * and a tint in each theme, switch bands exactly at their thresholds.
 */
#include "ui/UiTestSupport.h"

#include "ui/picker/SuggestionColours.h"

#include <limits>

namespace harvane::test
{
namespace
{
class SuggestionColoursTest  : public UiTest {};

TEST_F (SuggestionColoursTest, TheBandsCutStrictlyAboveTheirThresholdsInBothThemes)
{
    struct Row
    {
        double score;
        juce::uint32 lineDark, lineLight, tintDark, tintLight;
    };

    constexpr juce::uint32 greenD = 0xFF62D286, greenL = 0xFF438C60, blueD = 0xFF48BBD9, blueL = 0xFF318EA2;
    constexpr juce::uint32 lilacD = 0xFFAF9DB8, lilacL = 0xFFC2B5C9;

    // Bands start strictly above their thresholds: 0.75 itself stays blue and 0.5 stays lilac. A
    // NaN score fails every comparison and falls into the lowest band.
    const Row rows[] = {
        { 0.7500001, greenD, greenL, 0xFF1E3528, 0xFFE6F4E7 },
        { 0.75,      blueD,  blueL,  0xFF1D2B33, 0xFFEEF8F9 },
        { 0.5000001, blueD,  blueL,  0xFF1D2B33, 0xFFEEF8F9 },
        { 0.5,       lilacD, lilacL, 0xFF26252D, 0xFFFAF7F5 },
        { std::numeric_limits<double>::quiet_NaN(), lilacD, lilacL, 0xFF26252D, 0xFFFAF7F5 },
    };

    for (const auto& row : rows)
    {
        for (const auto dark : bothThemes)
        {
            // Seven decimals keep 0.7500001 and 0.75 apart in the trace.
            SCOPED_TRACE (juce::String (row.score, 7) + (dark ? " dark" : " light"));
            // The theme is set before each pair of calls, so both colours are checked under the
            // theme being tested.
            darkMode = dark;
            EXPECT_EQ (hex (scoreColour (row.score)), hex (juce::Colour (dark ? row.lineDark : row.lineLight)));
            EXPECT_EQ (hex (scoreTintColour (row.score)), hex (juce::Colour (dark ? row.tintDark : row.tintLight)));
        }
    }
}

} // namespace
} // namespace harvane::test
