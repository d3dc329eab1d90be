#include <gtest/gtest.h>

#include "suggest/PivotSuggestions.h"
#include "suggest/SuggestionOrchestrator.h"
#include "theory/Glyphs.h"
#include "theory/NoteNames.h"
#include "NumeralGlyphs.h"
#include "SuggestionExpectations.h"

#include <array>
#include <optional>

namespace harvane
{

using testing::flat;
using testing::key;
using testing::sharp;

namespace
{

const juce::StringArray tabs { "diatonic", "secondary", "modal", "chromatic", "tritone", "deceptive", "polychord" };

/** The 24 keys, each tonic written as its key signature writes it. */
std::vector<KeyInfo> signatureKeys()
{
    std::vector<KeyInfo> keys;

    for (auto* tonic : { "C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B" })
        keys.push_back (key (tonic, "major"));

    for (auto* tonic : { "C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B" })
        keys.push_back (key (tonic, "minor"));

    return keys;
}

/** Letters above the tonic of a numeral that names a degree: a Roman numeral with or without one
    sign in front, "N" for the Neapolitan, or "x/y" counted from y. Nothing for any other text. */
std::optional<int> degreeLetters (const juce::String& numeral)
{
    if (numeral.containsChar ('/'))
    {
        const auto own = degreeLetters (numeral.upToFirstOccurrenceOf ("/", false, false));
        const auto target = degreeLetters (numeral.fromFirstOccurrenceOf ("/", false, false));
        return own && target ? std::optional<int> ((*own + *target) % 7) : std::nullopt;
    }

    auto text = numeral;

    if (text.startsWith (flat) || text.startsWith (sharp))
        text = text.substring (1);

    if (text == "N" || text == "N6")
        return 1;

    static const std::array<const char*, 7> longestFirst { "vii", "iii", "vi", "iv", "ii", "v", "i" };
    static const std::array<int, 7> letters { 6, 2, 5, 3, 1, 4, 0 };

    for (size_t i = 0; i < longestFirst.size(); ++i)
        if (text.startsWithIgnoreCase (longestFirst[i]))
            return letters[i];

    return std::nullopt;
}

/** The numeral that names the chord: a pivot's numeral in the key it leads into (where the chosen
    chord lives), a polychord's lower chord. */
juce::String ownNumeral (const juce::String& numeral)
{
    return numeral.fromLastOccurrenceOf (arrowSeparator, false, false).fromLastOccurrenceOf ("|", false, false).trim();
}

/** Why a suggestion's name disagrees with its numeral in the key, or an empty text when it agrees
    (or its numeral names no degree, or the agreeing name would need a double accidental). */
juce::String disagreement (const ChordSuggestion& s, const KeyInfo& key)
{
    const juce::String letters ("CDEFGAB");
    const auto steps = degreeLetters (ownNumeral (s.numeral));

    if (! steps)
        return {};

    const auto expectedLetter = letters[(letters.indexOfChar (key.root[0]) + *steps) % 7];
    static const int naturals[] { 0, 2, 4, 5, 7, 9, 11 };
    const auto accidental = (pitchClassFromName (s.root) - naturals[letters.indexOfChar (expectedLetter)] + 12) % 12;
    const auto needsDouble = accidental != 0 && accidental != 1 && accidental != 11;

    if (s.root[0] == expectedLetter || needsDouble)
        return {};

    return key.getDisplayName() + ": \"" + s.display + "\" as " + s.numeral + " (" + s.type + ")";
}

/** A display that no longer starts with the root (or, for a polychord, no longer ends with the
    lower chord on it) means a name was changed in one place only. */
bool displayFollowsRoot (const ChordSuggestion& s)
{
    const auto lower = s.upperRoot.isNotEmpty() ? s.display.fromLastOccurrenceOf (" | ", false, false) : s.display;

    if (! lower.startsWith (s.root))
        return false;

    for (const auto& variant : s.variants)
        if (! variant.display.startsWith (s.root))
            return false;

    return true;
}

} // namespace

TEST (SuggestionNamesInKey, EveryNamedSuggestionAgreesWithItsNumeralInEveryKeyAndTab)
{
    juce::StringArray problems;
    int checked = 0;

    const auto check = [&] (const std::vector<ChordSuggestion>& list, const KeyInfo& key, const juce::String& where)
    {
        for (const auto& s : list)
        {
            ++checked;

            if (const auto why = disagreement (s, key); why.isNotEmpty())
                problems.add (where + " " + why);

            if (! displayFollowsRoot (s))
                problems.add (where + " " + key.getDisplayName() + ": display \"" + s.display + "\" of root " + s.root);
        }
    };

    const auto keys = signatureKeys();

    for (const auto& k : keys)
    {
        const std::vector<Chord> afterTonic { Chord (k.root, k.mode == "major" ? "maj" : "min") };

        for (const auto& tab : tabs)
        {
            check (generateSuggestions ({}, k, tab), k, tab + " (empty)");
            check (generateSuggestions (afterTonic, k, tab), k, tab + " (after the tonic)");
        }

        // A key change after the last chord offers the chords that lead into each other key.
        for (const auto& to : keys)
        {
            if (to.root == k.root && to.mode == k.mode)
                continue;

            const auto where = "pivot from " + k.getDisplayName() + " to";
            check (suggestPivotChords (k, to), to, where);
            check (suggestModalPivots (k, to), to, where);

            for (const auto& group : suggestChromaticPivots (k, to))
                check (group.suggestions, to, where);
        }
    }

    EXPECT_GT (checked, 3000);
    EXPECT_TRUE (problems.isEmpty()) << problems.size() << " disagreements:\n"
                                     << problems.joinIntoString ("\n").toStdString();
}

TEST (SuggestionNamesInKey, ChordsMusiciansReadAsMistakesNowReadRight)
{
    struct Case
    {
        KeyInfo key;
        juce::String numeral, display;
    };

    const std::vector<Case> cases {
        { key ("Db", "major"), "I7", "Db7" },
        { key ("Eb", "minor"), flat + "VI", "Cb" },
        { key ("E", "major"), sharp + "i" + testing::dim + "7", "E#" + testing::dim + "7" },
        { key ("G", "major"), "V7/N", "Eb7" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((c.key.getDisplayName() + " " + c.numeral).toStdString());
        int found = 0;

        for (const auto& tab : tabs)
        {
            for (const auto& s : generateSuggestions ({}, c.key, tab))
            {
                if (s.numeral == c.numeral)
                {
                    EXPECT_EQ (s.display, c.display) << tab;
                    ++found;
                }
            }
        }

        EXPECT_GT (found, 0);
    }
}

} // namespace harvane
