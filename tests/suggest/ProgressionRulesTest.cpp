/*
 * Checks the two rule tables and applyProgressionBoosts, which raises or caps candidate scores
 * according to the chord that comes before them in a key. candidate builds a suggestion with an
 * empty numeral and category "modal" by default, so rules must match it by root and quality.
 * boosted runs the booster on a one-element list and returns the new score, so each table row is a
 * single before/after pair. The cases cover key scope, excluded categories, secondary-dominant
 * resolutions, the diatonic floor and the tonic 6-4 rules, plus hybrids and polychords, which are
 * left alone.
 */
#include <gtest/gtest.h>

#include "suggest/ChosenChord.h"
#include "suggest/NumeralGlyphs.h"
#include "suggest/ProgressionRules.h"
#include "suggest/SuggestionExpectations.h"

using namespace harvane;
using namespace harvane::testing;

namespace
{
    // The numeral is left empty and the type is always "test"; only the category and score vary
    // between callers.
    ChordSuggestion candidate (const juce::String& root, const juce::String& quality, double score,
                               const juce::String& category = "modal")
    {
        return makeSuggestion (root, quality, {}, "test", category, score);
    }

    // Takes the suggestion by value and moves it into the list, so the caller's copy is never
    // changed.
    double boosted (ChordSuggestion s, const Chord& context, const KeyInfo& key)
    {
        std::vector<ChordSuggestion> list { std::move (s) };
        applyProgressionBoosts (list, context, key);
        return list.front().score;
    }
} // namespace

TEST (ProgressionRules, TablesHoldEveryRuleInOrder)
{
    // Exact counts make any added or removed rule fail here; the indexed checks below pin the
    // order of entries.
    ASSERT_EQ (progressionRules().size(), 19u);
    ASSERT_EQ (secondaryResolutionRules().size(), 23u);

    EXPECT_EQ (secondaryResolutionRules()[4].numeral, "V7/" + flat + "III");
    EXPECT_EQ (secondaryResolutionRules()[18].numeral, "vii" + dim + "7/IV");
    EXPECT_EQ (secondaryResolutionRules()[22].numeral, "V7/N");
    EXPECT_TRUE (progressionRules()[14].from.back() == (DegreeQuality { 3, "maj7" }));
}

TEST (ProgressionRules, OnlyAKeyNamedMajorCountsAsMajor)
{
    // The second argument tells whether the key is major. Major-only rules need true, minor-only
    // rules need false, and anyKey accepts both.
    EXPECT_TRUE (ruleScopeMatches (ruleScope::majorKeys, true));
    EXPECT_FALSE (ruleScopeMatches (ruleScope::majorKeys, false));
    EXPECT_TRUE (ruleScopeMatches (ruleScope::minorKeys, false));
    EXPECT_FALSE (ruleScopeMatches (ruleScope::minorKeys, true));
    EXPECT_TRUE (ruleScopeMatches (ruleScope::anyKey, true));
    EXPECT_TRUE (ruleScopeMatches (ruleScope::anyKey, false));
}

TEST (ProgressionRules, WithoutAContextChordNothingChanges)
{
    std::vector<ChordSuggestion> list { candidate ("G", "7", 0.3), candidate ("C", "maj", 0.95) };
    // A default Chord as context leaves every score unchanged, even a G7 at 0.3 that would rise
    // after ii7 in minor.
    applyProgressionBoosts (list, Chord(), key ("C", "major"));

    EXPECT_DOUBLE_EQ (list[0].score, 0.3);
    EXPECT_DOUBLE_EQ (list[1].score, 0.95);
}

// Most rules lift a score to a fixed level, 0.6 or 0.8, and keep any higher score, as "never
// lowers" shows. The 6-4 rules set or cap instead: the tonic falls from 0.9 to 0.45 and ii in
// minor from 0.8 to 0.6. Categories "secondary_dominant" and "tritone_sub" are not lifted by the
// continuation rules, but the diatonic floor of 0.6 in major applies to any category.
TEST (ProgressionRules, WellKnownContinuationsRiseAfterTheContextChord)
{
    const auto cMajor = key ("C", "major");
    const auto cMinor = key ("C", "minor");
    const auto cDorian = key ("C", "dorian");
    // The 6-4 rules need both this numeral and the tonic as root; "I" or an F root leaves the
    // score at 0.9.
    const auto iOf64 = juce::String ("I(6-4)");

    const struct
    {
        const char* name;
        KeyInfo key;
        Chord context;
        ChordSuggestion candidate;
        double expected;
    } cases[] {
        { "ii7 to bII maj7 in major",         cMajor, contextChord ("D", "min7"), candidate ("Db", "maj7", 0.3), 0.6 },
        { "ii7 in minor: no major rule",      cMinor, contextChord ("D", "min7"), candidate ("Db", "maj7", 0.3), 0.3 },
        { "ii7 in minor raises G7",           cMinor, contextChord ("D", "min7"), candidate ("G", "7", 0.3), 0.8 },
        { "ii7 in minor raises F7",           cMinor, contextChord ("D", "min7"), candidate ("F", "7", 0.3), 0.8 },
        { "dorian counts as minor",           cDorian, contextChord ("D", "min7"), candidate ("C", "min7", 0.3), 0.8 },
        { "never lowers",                     cMinor, contextChord ("D", "min7"), candidate ("G", "7", 0.9), 0.9 },
        { "iv to bVII7 in any key",           cMajor, contextChord ("F", "min"), candidate ("Bb", "7", 0.2), 0.8 },
        { "#iv dim to V",                     cMinor, contextChord ("F#", "dim7"), candidate ("G", "min7", 0.2), 0.8 },
        { "secondary category is not raised", cMinor, contextChord ("D", "min7"), candidate ("G", "7", 0.3, "secondary_dominant"), 0.3 },
        { "tritone sub is not raised",        cMajor, contextChord ("F", "min"), candidate ("Bb", "7", 0.2, "tritone_sub"), 0.2 },
        { "V7/vi resolves to vi",             cMajor, contextChord ("E", "7", "secondary_dominant", "V7/vi"), candidate ("A", "min7", 0.3), 0.8 },
        { "V7/vi resolves to ii",             cMajor, contextChord ("E", "7", "secondary_dominant", "V7/vi"), candidate ("D", "min", 0.3), 0.8 },
        { "V7/vi typed diatonic: no rule",    cMajor, contextChord ("E", "7", "diatonic", "V7/vi"), candidate ("A", "min", 0.3, "chromatic"), 0.3 },
        { "V7/V deceptive to vi",             cMajor, contextChord ("D", "7", "secondary_dominant", "V7/V"), candidate ("A", "min", 0.3), 0.6 },
        { "V7/V deceptive to iii",            cMajor, contextChord ("D", "7", "secondary_dominant", "V7/V"), candidate ("E", "min7", 0.3), 0.6 },
        { "V7/V: G gets no resolution rule",  cMajor, contextChord ("D", "7", "secondary_dominant", "V7/V"), candidate ("G", "maj", 0.3, "chromatic"), 0.3 },
        { "substitute of V7/IV",              cMajor, contextChord ("Gb", "7", "tritone_sub", "SubV7/IV"), candidate ("F", "maj7", 0.3), 0.8 },
        { "V7/bVI in minor",                  cMinor, contextChord ("Eb", "7", "secondary_dominant", "V7/" + flat + "VI"), candidate ("Ab", "maj7", 0.3), 0.8 },
        { "diatonic after diatonic",          cMajor, contextChord ("G", "7"), candidate ("A", "min7", 0.3), 0.6 },
        { "not the tonic seventh",            cMajor, contextChord ("G", "7"), candidate ("C", "7", 0.3), 0.3 },
        { "not the seventh on IV",            cMajor, contextChord ("G", "7"), candidate ("F", "7", 0.3), 0.3 },
        { "not the context's own root",       cMajor, contextChord ("G", "7"), candidate ("G", "maj", 0.3), 0.3 },
        { "chromatic context raises nothing", cMajor, contextChord ("Ab", "maj"), candidate ("D", "min", 0.3), 0.3 },
        { "the diatonic floor is major only", cMinor, contextChord ("G", "min"), candidate ("F", "min", 0.3), 0.3 },
        { "floor holds for any category",     cMajor, contextChord ("G", "7"), candidate ("D", "min", 0.3, "secondary_dominant"), 0.6 },
        { "6-4 caps the tonic",               cMajor, contextChord ("C", "maj", {}, iOf64, 2), candidate ("C", "maj7", 0.9), 0.45 },
        { "6-4 caps the tonic minor too",     cMajor, contextChord ("C", "maj", {}, iOf64, 2), candidate ("C", "min", 0.9, "secondary_dominant"), 0.45 },
        { "6-4 raises the dominant",          cMajor, contextChord ("C", "maj", {}, iOf64, 2), candidate ("G", "7", 0.3), 0.8 },
        { "6-4 in major: Gm only from I-v",   cMajor, contextChord ("C", "maj", {}, iOf64, 2), candidate ("G", "min7", 0.3), 0.6 },
        { "6-4 in minor raises Gm7",          cMinor, contextChord ("C", "min", {}, "i(6-4)", 2), candidate ("G", "min7", 0.3), 0.8 },
        { "6-4 in minor sets ii to 0.6",      cMinor, contextChord ("C", "min", {}, "i(6-4)", 2), candidate ("D", "min7", 0.8), 0.6 },
        { "6-4 in minor sets IV7 to 0.6",     cMinor, contextChord ("C", "min", {}, "i(6-4)", 2), candidate ("F", "7", 0.3), 0.6 },
        { "no 6-4 without its numeral",       cMajor, contextChord ("C", "maj", {}, "I", 2), candidate ("C", "maj7", 0.9), 0.9 },
        { "no 6-4 off the tonic",             cMajor, contextChord ("F", "maj", {}, iOf64, 2), candidate ("F", "maj7", 0.9), 0.9 },
    };

    for (const auto& c : cases)
    {
        // The case name appears in any failure, since the table rows are otherwise hard to tell
        // apart.
        SCOPED_TRACE (c.name);
        EXPECT_DOUBLE_EQ (boosted (c.candidate, c.context, c.key), c.expected);
    }
}

// An A min7 after V7/vi rises to 0.8 in the table above, but setting a bass or an upper root keeps
// it at 0.3.
TEST (ProgressionRules, HybridsAndPolychordsAreLeftToTheirOwnRules)
{
    auto hybrid = candidate ("A", "min7", 0.3);
    hybrid.bass = "G";
    auto polychord = candidate ("A", "min7", 0.3);
    polychord.upperRoot = "E";
    const auto afterV7ofVi = contextChord ("E", "7", "secondary_dominant", "V7/vi");

    EXPECT_DOUBLE_EQ (boosted (hybrid, afterV7ofVi, key ("C", "major")), 0.3);
    EXPECT_DOUBLE_EQ (boosted (polychord, afterV7ofVi, key ("C", "major")), 0.3);
}
