#include "ui/picker/SuggestionColours.h"

#include "suggest/ChordSuggestion.h"

namespace harvane
{
namespace
{
struct BandColours
{
    ColourPair line, tint;
};

// The bands are cut by the same function as the strength filter, so the two cannot drift apart.
const BandColours& bandFor (double score)
{
    static const BandColours strong  { { 0xFF62D286, 0xFF438C60 }, { 0xFF1E3528, 0xFFE6F4E7 } };
    static const BandColours medium  { { 0xFF48BBD9, 0xFF318EA2 }, { 0xFF1D2B33, 0xFFEEF8F9 } };
    static const BandColours distant { { 0xFFAF9DB8, 0xFFC2B5C9 }, { 0xFF26252D, 0xFFFAF7F5 } };

    const auto bucket = strengthBucketForScore (score);

    if (bucket == "strong")
        return strong;

    return bucket == "medium" ? medium : distant;
}
} // namespace

juce::Colour scoreColour (double score)
{
    return bandFor (score).line.get();
}

juce::Colour scoreTintColour (double score)
{
    return bandFor (score).tint.get();
}

} // namespace harvane
