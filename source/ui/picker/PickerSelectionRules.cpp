/*
 * Implements the picker's button rules as pure table lookups. Compound qualities, black-key
 * spellings and mode names live in fixed arrays, and each function scans one of them.
 * toggleTension also takes its groups of exclusive tensions from extensionIds() and their order
 * from tensionSortRank.
 */
#include "ui/picker/PickerSelectionRules.h"

#include "theory/ChordQualities.h"

#include <algorithm>
#include <array>

namespace harvane
{

namespace
{
    /** A quality that has no button and is made by pressing its two parts. */
    struct CompoundQuality
    {
        const char* id;
        const char* firstPart;
        const char* secondPart;
    };

    // Entries are scanned in order and the first match wins. "min" is a part of two compounds, so
    // which compound a press makes depends on the partner pressed.
    constexpr std::array<CompoundQuality, 4> compoundQualities
    {{
        { "min6",    "min", "6" },
        { "minmaj7", "min", "maj7" },
        { "augmaj7", "aug", "maj7" },
        { "7b5",     "7",   "dim" },
    }};

    struct Respelling
    {
        const char* sharpName;
        const char* flatName;
    };

    constexpr std::array<Respelling, 5> blackKeySpellings
    {{
        { "C#", "Db" }, { "D#", "Eb" }, { "F#", "Gb" }, { "G#", "Ab" }, { "A#", "Bb" },
    }};

    struct ModeName
    {
        const char* id;
        const char* displayName;
    };

    constexpr std::array<ModeName, 7> modeNames
    {{
        { "ionian", "Ionian" }, { "dorian", "Dorian" }, { "phrygian", "Phrygian" },
        { "lydian", "Lydian" }, { "mixolydian", "Mixolydian" }, { "aeolian", "Aeolian" },
        { "locrian", "Locrian" },
    }};
}

juce::String combineQualities (const juce::String& currentQuality, const juce::String& pressedQuality)
{
    // Example: "maj7" pressed over "min6" matches no entry, because "min6" is no part and "maj7"
    // is no part of min6, so the result is plain "maj7".
    for (const auto& compound : compoundQualities)
    {
        const auto isPart = [&compound] (const juce::String& q)   { return q == compound.firstPart || q == compound.secondPart; };
        const auto otherPart = [&compound] (const juce::String& q) { return juce::String (q == compound.firstPart ? compound.secondPart : compound.firstPart); };

        // This test comes before the pairing test, so pressing a part over its compound strips
        // that part instead of rebuilding the compound.
        if (currentQuality == compound.id && isPart (pressedQuality))
            return otherPart (pressedQuality);

        // Without the inequality, pressing "min" over "min" would give "min6".
        if (isPart (currentQuality) && isPart (pressedQuality) && currentQuality != pressedQuality)
            return compound.id;
    }

    return pressedQuality;
}

bool qualityButtonIsChosen (const juce::String& buttonQuality, const juce::String& currentQuality)
{
    if (buttonQuality == currentQuality)
        return true;

    return std::any_of (compoundQualities.begin(), compoundQualities.end(), [&] (const CompoundQuality& compound)
    {
        return currentQuality == compound.id
            && (buttonQuality == compound.firstPart || buttonQuality == compound.secondPart);
    });
}

int tensionSortRank (const juce::String& tensionId)
{
    static const juce::StringArray order { "b9", "9", "#9", "11", "#11", "13", "b13" };
    const auto index = order.indexOf (tensionId);
    // An unknown id ranks at order.size(), which is 7, after every known tension. Note that 13
    // ranks before b13.
    return index >= 0 ? index : order.size();
}

juce::StringArray toggleTension (juce::StringArray extensions, const juce::String& tensionId)
{
    // Removing a tension leaves the rest in their existing order, with no re-sort.
    if (extensions.contains (tensionId))
    {
        extensions.removeString (tensionId);
        return extensions;
    }

    // Every group that holds the tension is cleared, the tension included, so at most one member
    // of that group remains after the add.
    for (const auto& group : extensionIds())
        if (group.contains (tensionId))
            for (const auto& member : group)
                extensions.removeString (member);

    extensions.add (tensionId);
    // stable_sort keeps unknown ids, all ranked 7, in their existing order at the end. Example: {
    // "9", "13" } plus "b9" drops "9", giving { "13", "b9" }, which sorts to { "b9", "13" }.
    std::stable_sort (extensions.begin(), extensions.end(), [] (const juce::String& a, const juce::String& b)
    {
        return tensionSortRank (a) < tensionSortRank (b);
    });

    return extensions;
}

juce::String toggleEnharmonicName (const juce::String& noteName)
{
    for (const auto& spelling : blackKeySpellings)
    {
        if (noteName == spelling.sharpName)  return spelling.flatName;
        if (noteName == spelling.flatName)   return spelling.sharpName;
    }

    return noteName;
}

juce::String flatToSharpName (const juce::String& noteName)
{
    for (const auto& spelling : blackKeySpellings)
        if (noteName == spelling.flatName)
            return spelling.sharpName;

    return noteName;
}

juce::String modeDisplayName (const juce::String& modeId)
{
    for (const auto& mode : modeNames)
        if (modeId == mode.id)
            return mode.displayName;

    return {};
}

int nextInversion (int inversion, int toneCount) noexcept
{
    // Fewer than two tones returns the input unchanged, which also avoids a modulo by zero.
    if (toneCount < 2)
        return inversion;

    // The double modulo also brings a negative inversion into range. Example: inversion -3 of 3
    // tones gives ((-2) % 3 + 3) % 3 = 1.
    return ((inversion + 1) % toneCount + toneCount) % toneCount;
}

} // namespace harvane
