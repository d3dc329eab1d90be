/*
 * Tests for the diatonic suggestion layer. `baseNumeral` strips sixth and seventh suffixes so that
 * chords can be looked up by their triad. `diatonicCandidates` lists each key's chords with their
 * roots. `scoredDiatonicSuggestions` scores the candidates after the last chord of a progression.
 * The transition test pins exact scores for many previous chords, so a change to any weight row
 * shows up here.
 */
#include <gtest/gtest.h>

#include "suggest/ChosenChord.h"
#include "suggest/DiatonicSuggestions.h"
#include "suggest/NumeralGlyphs.h"
#include "suggest/SuggestionExpectations.h"

using namespace harvane;
using namespace harvane::testing;

namespace
{
    /** Expects the scores of the named numerals in the diatonic layer after the given chord. */
    void expectScoresAfter (const Chord& last, const KeyInfo& key,
                            const std::vector<std::pair<juce::String, double>>& expected)
    {
        // Only one chord is passed, so each score depends on that chord alone.
        const auto list = scoredDiatonicSuggestions ({ last }, key);

        for (const auto& [numeral, score] : expected)
        {
            SCOPED_TRACE (numeral.toStdString());
            const auto* s = findByNumeral (list, numeral);
            // ASSERT stops this numeral's check before a null suggestion would be dereferenced.
            ASSERT_NE (s, nullptr);
            EXPECT_DOUBLE_EQ (s->score, score);
        }
    }
} // namespace

// With `ofPreviousChord` set, a half-diminished seventh maps to its diminished triad (iiø7 to
// ii°); without it, the ø sign is dropped and plain "ii" remains. A diminished seventh keeps its °
// either way.
TEST (DiatonicSuggestions, BaseNumeralFindsTheTriadOfASeventhOrSixthChord)
{
    const struct
    {
        juce::String numeral;
        bool ofPreviousChord;
        juce::String expected;
    } cases[] {
        { "V7", false, "V" },
        { "Imaj7", false, "I" },
        { "i(maj7)", false, "i" },
        { "iv6", false, "iv" },
        { "ii" + halfDim + "7", false, "ii" },
        { "ii" + halfDim + "7", true, "ii" + dim },
        { "vii" + dim + "7", false, "vii" + dim },
        { flat + "VImaj7", true, flat + "VI" },
        { "IV", true, "IV" },
        { "", false, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((c.numeral + (c.ofPreviousChord ? " (previous)" : "")).toStdString());
        EXPECT_EQ (baseNumeral (c.numeral, c.ofPreviousChord), c.expected);
    }
}

TEST (DiatonicSuggestions, MajorKeyOffersEachTriadWithItsSeventh)
{
    juce::StringArray numerals, roots;

    // A major key gives 13 candidates: each triad followed by its seventh, except vii°, which has
    // no seventh form here.
    for (const auto& c : diatonicCandidates (key ("C", "major")))
    {
        numerals.add (c.numeral);
        roots.add (c.root);
    }

    EXPECT_EQ (numerals.joinIntoString (" "),
               "I Imaj7 ii ii7 iii iii7 IV IVmaj7 V V7 vi vi7 vii" + dim);
    EXPECT_EQ (roots.joinIntoString (" "), "C C D D E E F F G G A A B");
}

TEST (DiatonicSuggestions, MinorKeyRootsFollowTheKeyOrEachChordsLeaning)
{
    const struct
    {
        KeyInfo key;
        std::vector<std::pair<juce::String, juce::String>> numeralsAndRoots;
    } cases[] {
        { key ("A", "minor"), { { flat + "IImaj7", "Bb" }, { flat + "III", "C" }, { flat + "VII", "G" },
                                { "vi" + halfDim + "7", "F#" }, { "vii" + dim + "7", "G#" } } },
        { key ("C", "minor"), { { "vii" + dim + "7", "B" }, { flat + "IImaj7", "Db" }, { "V7", "G" } } },
        { key ("E", "minor"), { { flat + "VI", "C" }, { "vii" + dim + "7", "D#" }, { flat + "IImaj7", "F" } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key.getDisplayName().toStdString());
        const auto candidates = diatonicCandidates (c.key);
        // A minor key gives 27 candidates, while the dorian key tested below gives 13.
        ASSERT_EQ (candidates.size(), 27u);

        for (const auto& [numeral, root] : c.numeralsAndRoots)
        {
            SCOPED_TRACE (numeral.toStdString());
            // Each numeral is looked up by exact match, so a change in the sign glyphs breaks the
            // lookup, not just the root check.
            auto it = std::find_if (candidates.begin(), candidates.end(),
                                    [&] (const DiatonicCandidate& d) { return d.numeral == numeral; });
            ASSERT_NE (it, candidates.end());
            EXPECT_EQ (it->root, root);
        }
    }
}

TEST (DiatonicSuggestions, OpeningChordFavoursTheTonicThenTheCadential64)
{
    // An empty progression gives the opening list: 13 chords plus a cadential 6-4 at the end.
    const auto list = scoredDiatonicSuggestions ({}, key ("C", "major"));
    ASSERT_EQ (list.size(), 14u);

    for (const auto& s : list)
    {
        SCOPED_TRACE (s.numeral.toStdString());
        // Only "I" scores 0.9; the other 13 entries, the 6-4 among them, score 0.55.
        EXPECT_DOUBLE_EQ (s.score, s.numeral == "I" ? 0.9 : 0.55);
        EXPECT_EQ (s.category, "diatonic");
    }

    const auto& cadential = list.back();
    EXPECT_EQ (cadential.numeral, "I(6-4)");
    EXPECT_EQ (cadential.display, "C");
    EXPECT_EQ (cadential.type, "dominant");
    // The cadential 6-4 shows as a plain C but is typed "dominant" and marked as second inversion.
    EXPECT_EQ (cadential.inversion, 2);

    EXPECT_EQ (scoredDiatonicSuggestions ({}, key ("A", "minor")).back().numeral, "i(6-4)");
}

TEST (DiatonicSuggestions, TransitionWeightsScoreWhatFollowsTheLastChord)
{
    const auto cMajor = key ("C", "major");
    const auto aMinor = key ("A", "minor");

    // Each SCOPED_TRACE here stays active to the end of the test, so a failure lists its own label
    // and every label before it.
    SCOPED_TRACE ("G7 in C major is found under V");
    expectScoresAfter (chosen ("G", "7", "V7"), cMajor,
                       { { "I", 0.98 }, { "Imaj7", 0.98 }, { "vi", 0.75 }, { "iii", 0.75 }, { "IV", 0.5 },
                         { "ii", 0.4 }, { "V", 0.4 }, { "V7", 0.0 } });

    SCOPED_TRACE ("the same chord again starts at nothing");
    // Repeating the same chord scores 0, while its seventh form scores 0.4.
    expectScoresAfter (chosen ("C", "maj", "I"), cMajor, { { "I", 0.0 }, { "Imaj7", 0.4 }, { "IV", 0.95 } });

    SCOPED_TRACE ("natural minor v");
    expectScoresAfter (chosen ("E", "min"), aMinor, { { "i", 0.95 }, { flat + "VI", 0.7 }, { flat + "III", 0.4 } });

    SCOPED_TRACE ("a major v is read as the raised V");
    // The scores after a major E differ from those after the minor one (♭VI 0.72 against 0.7, ♭III
    // 0.62 against 0.4), so the two chords are scored differently.
    expectScoresAfter (chosen ("E", "maj"), aMinor,
                       { { "i", 0.95 }, { flat + "VI", 0.72 }, { flat + "III", 0.62 }, { "i7", 0.95 } });

    SCOPED_TRACE ("a half-diminished previous chord uses its diminished row");
    expectScoresAfter (chosen ("B", "m7b5"), aMinor, { { "V7", 0.9 }, { "i", 0.7 }, { "iv", 0.65 } });

    SCOPED_TRACE ("the flat is dropped for a candidate's degree: bIImaj7 after i finds II");
    expectScoresAfter (chosen ("A", "min"), aMinor, { { flat + "IImaj7", 0.72 }, { "iv", 0.9 } });

    SCOPED_TRACE ("a hybrid dominant is heard as V7");
    expectScoresAfter (chosen ("A", "min7", "Hyb V7"), cMajor, { { "I", 0.98 }, { "vi", 0.75 } });

    SCOPED_TRACE ("a hybrid subdominant in minor is heard as iv");
    expectScoresAfter (chosen ("C", "maj", "Hyb IV"), aMinor, { { "i", 0.85 }, { "V7", 0.9 } });

    SCOPED_TRACE ("a previous chord with no row leaves the defaults");
    // F# major has no transition row in C major, so its candidates keep the 0.4 default.
    expectScoresAfter (chosen ("F#", "maj"), cMajor, { { "I", 0.4 }, { "V", 0.4 } });
}

TEST (DiatonicSuggestions, ChurchModeKeysUseTheMinorTablesWithoutMinorOnlyRules)
{
    const auto dorian = key ("D", "dorian");
    const auto candidates = diatonicCandidates (dorian);
    // A dorian key gets 13 candidates, led by the minor tonic and its seventh.
    ASSERT_EQ (candidates.size(), 13u);
    EXPECT_EQ (candidates[0].numeral, "i");
    EXPECT_EQ (candidates[1].numeral, "i7");

    // "v" stays "v" outside a key named "minor".
    expectScoresAfter (chosen ("A", "maj"), dorian, { { "i", 0.95 }, { "i7", 0.95 } });
}
