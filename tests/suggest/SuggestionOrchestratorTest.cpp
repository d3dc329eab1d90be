/*
 * Checks the ranked lists that generateSuggestions returns for a key, a progression and a tab
 * name, mostly by comparing the head of each list with what the panel shows. Progressions are
 * built with chosen, whose later arguments give the numeral and the category the chord was picked
 * under, and several cases turn on them (tritone_sub, polychord, secondary_dominant). Other tests
 * check list lengths, single scores, where leading-tone sevenths are placed, and that scores fall
 * from best to worst. Each test builds its own keys and progressions and calls the generator
 * directly.
 */
#include <gtest/gtest.h>

#include "suggest/ChosenChord.h"
#include "suggest/NumeralGlyphs.h"
#include "suggest/SuggestionExpectations.h"
#include "suggest/SuggestionOrchestrator.h"

using namespace harvane;
using namespace harvane::testing;

namespace
{
    /** What the panel shows of one suggestion. */
    struct Shown
    {
        // The display already holds the glyphs from NumeralGlyphs (dim, flat and so on), so a
        // change in spelling or glyph fails here, not only a change in score.
        juce::String display, numeral;
        double score;
    };

    /** Expects the head of the list, in order, as the panel would show it. */
    void expectTop (const std::vector<ChordSuggestion>& list, const std::vector<Shown>& expected)
    {
        // Only the head of the list is checked, so extra rows after the expected ones pass. A list
        // shorter than expected stops the test before it indexes past its end.
        ASSERT_GE (list.size(), expected.size());

        for (size_t i = 0; i < expected.size(); ++i)
        {
            // The trace gives the row number and the whole actual suggestion, so a failure shows
            // what was generated in that place and not only which field differed.
            SCOPED_TRACE (("row " + juce::String ((int) i) + ": " + describe (list[i])).toStdString());
            EXPECT_EQ (list[i].display, expected[i].display);
            EXPECT_EQ (list[i].numeral, expected[i].numeral);
            // A floating-point comparison within a few ulps, so scores reached by arithmetic still
            // match literals such as 0.55 or 0.72.
            EXPECT_DOUBLE_EQ (list[i].score, expected[i].score);
        }
    }
} // namespace

TEST (SuggestionOrchestrator, NextChordListsRankTheUsualContinuationsFirst)
{
    const auto viio = "vii" + dim;
    const auto flatVI = flat + "VI";

    const struct
    {
        const char* name;
        KeyInfo key;
        std::vector<Chord> progression;
        juce::String filter;
        std::vector<Shown> top;
    } cases[] {
        { "opening in C major", key ("C", "major"), {}, "diatonic",
          { { "C", "I", 0.9 }, { "Cmaj7", "Imaj7", 0.55 }, { "Dm", "ii", 0.55 }, { "Dm7", "ii7", 0.55 } } },
        { "C major after G7", key ("C", "major"), { chosen ("G", "7", "V7") }, "diatonic",
          { { "C", "I", 0.98 }, { "Cmaj7", "Imaj7", 0.98 }, { "B" + dim, viio, 0.85 }, { "Em", "iii", 0.75 },
            { "Em7", "iii7", 0.75 }, { "Am", "vi", 0.75 }, { "Am7", "vi7", 0.75 }, { "Dm", "ii", 0.6 } } },
        { "A minor after E", key ("A", "minor"), { chosen ("E", "maj", "V") }, "diatonic",
          { { "Am", "i", 0.95 }, { "Am7", "i7", 0.95 }, { "Am6", "i6", 0.95 }, { "Am(maj7)", "i(maj7)", 0.95 },
            { "G#" + dim + "7", viio + "7", 0.85 }, { "F", flatVI, 0.72 }, { "Fmaj7", flatVI + "maj7", 0.72 },
            { "C", flat + "III", 0.62 } } },
        { "F# major after C#7: the leading tone on E#", key ("F#", "major"), { chosen ("C#", "7", "V7") }, "diatonic",
          { { "F#", "I", 0.98 }, { "F#maj7", "Imaj7", 0.98 }, { "E#" + dim, viio, 0.85 } } },
        { "opening in C minor", key ("C", "minor"), {}, "diatonic",
          { { "Cm", "i", 0.9 }, { "Cm7", "i7", 0.55 }, { "Cm6", "i6", 0.55 } } },
        { "tonic after a plain SubV7", key ("C", "major"), { chosen ("Db", "7", "SubV7", "tritone_sub") }, "diatonic",
          { { "C", "I", 0.95 }, { "B" + dim, viio, 0.85 } } },
        { "dominant polychord heard as V7", key ("C", "major"), { chosen ("G", "7", "", "polychord") }, "diatonic",
          { { "C", "I", 0.98 }, { "Cmaj7", "Imaj7", 0.98 }, { "B" + dim, viio, 0.85 } } },
        { "secondary dominant resolves and pairs", key ("C", "major"),
          { chosen ("E", "7", "V7/vi", "secondary_dominant") }, "secondary",
          { { "A7", "V7/ii", 0.92 }, { "C#" + dim + "7", viio + "7/ii", 0.4 }, { "G#" + dim + "7", viio + "7/vi", 0.85 },
            { "Bm7" + flat + "5", "ii" + halfDim + "7", 0.8 } } },
        { "deceptive tab after V7", key ("C", "major"), { chosen ("G", "7", "V7") }, "deceptive",
          { { "Am7", "vi7", 0.9 }, { "Em7", "iii7", 0.9 } } },
        { "tritone tab after V7", key ("C", "major"), { chosen ("G", "7", "V7") }, "tritone",
          { { "Db7", "SubV7", 0.85 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The filter is the tab name. The generator is called with no other state, so each case
        // stands alone.
        expectTop (generateSuggestions (c.progression, c.key, c.filter), c.top);
    }
}

TEST (SuggestionOrchestrator, OpeningListEndsWithTheCadential64InSecondInversion)
{
    const auto list = generateSuggestions ({}, key ("C", "major"), "diatonic");
    // The opening diatonic list in C major has exactly 14 rows. Its last row is the cadential 6-4:
    // numeral I(6-4) with type dominant, in second inversion, at 0.55. That is the same score as
    // Imaj7 and ii in the opening case above, so being last among equal scores is part of what is
    // checked.
    ASSERT_EQ (list.size(), 14u);

    const auto& last = list.back();
    EXPECT_EQ (last.numeral, "I(6-4)");
    EXPECT_EQ (last.type, "dominant");
    EXPECT_EQ (last.inversion, 2);
    EXPECT_DOUBLE_EQ (last.score, 0.55);
}

TEST (SuggestionOrchestrator, UnknownTabsShowTheDiatonicList)
{
    const std::vector<Chord> progression { chosen ("C", "maj", "I"), chosen ("A", "min", "vi") };
    const auto diatonic = generateSuggestions (progression, key ("C", "major"), "diatonic");

    // Tab names are matched exactly. An unknown name, an empty one or "Diatonic" with a capital
    // letter all give the same rows, in the same order, as "diatonic".
    for (const juce::String filter : { "pivot", "", "Diatonic" })
    {
        SCOPED_TRACE (filter.toStdString());
        const auto other = generateSuggestions (progression, key ("C", "major"), filter);
        ASSERT_EQ (other.size(), diatonic.size());

        for (size_t i = 0; i < other.size(); ++i)
        {
            EXPECT_EQ (other[i].display, diatonic[i].display);
            EXPECT_EQ (other[i].numeral, diatonic[i].numeral);
            EXPECT_DOUBLE_EQ (other[i].score, diatonic[i].score);
        }
    }
}

TEST (SuggestionOrchestrator, OpeningSecondaryDominantsAreNeverStrong)
{
    const auto list = generateSuggestions ({}, key ("C", "major"), "secondary");
    // With nothing played yet, the secondary tab has 11 rows, and no row may score above 0.75.
    ASSERT_EQ (list.size(), 11u);

    for (const auto& s : list)
    {
        SCOPED_TRACE (describe (s).toStdString());
        EXPECT_LE (s.score, 0.75);
    }
}

TEST (SuggestionOrchestrator, EachSecondaryDominantIsFollowedByItsLeadingToneSeventh)
{
    // Runs once on an empty progression and once after E7 chosen as V7/vi, so the rule holds with
    // and without a chord to resolve.
    for (const auto& progression : { std::vector<Chord>(), std::vector<Chord> { chosen ("E", "7", "V7/vi", "secondary_dominant") } })
    {
        const auto list = generateSuggestions (progression, key ("C", "major"), "secondary");

        for (size_t i = 0; i < list.size(); ++i)
        {
            if (! list[i].numeral.startsWith ("V7/"))
                continue;

            SCOPED_TRACE (describe (list[i]).toStdString());
            // substring (3) strips "V7/" to leave the target degree. For example, "V7/ii" gives
            // "ii", so the partner is "vii°7/ii".
            const auto partner = "vii" + dim + "7/" + list[i].numeral.substring (3);

            // A partner ranked above its dominant stays where it is; one ranked below is pulled up.
            for (size_t j = i + 1; j < list.size(); ++j)
                if (list[j].numeral == partner)
                {
                    // Only a partner found below its dominant is checked, and it must sit in the
                    // very next row. In the secondary case above, vii°7/ii at 0.4 sits just after
                    // V7/ii at 0.92, ahead of vii°7/vi at 0.85.
                    EXPECT_EQ (j, i + 1);
                }
        }
    }
}

TEST (SuggestionOrchestrator, LeadingToneSeventhIsReadAsTheDominantItStandsFor)
{
    // A vii°7/x leads where V7/x does, so the secondary tab offers the related ii7 of that V7.
    const auto viio7 = "vii" + dim + "7/";

    const struct
    {
        const char* name;
        KeyInfo key;
        Chord last;
        juce::String relatedII;
    } cases[] {
        { "viio7/V in C major is D7", key ("C", "major"), chosen ("F#", "dim7", viio7 + "V", "secondary_dominant"), "Am7" },
        { "viio7/vi in A minor is C7 to the flat six", key ("A", "minor"),
          chosen ("E", "dim7", viio7 + "vi", "secondary_dominant"), "Gm7" },
        { "viio7/ii in A minor falls back to the major degrees", key ("A", "minor"),
          chosen ("A#", "dim7", viio7 + "ii", "secondary_dominant"), "C#m7" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The single chord is the whole progression. The row with type related_ii7 must carry the
        // expected display and must have insertBefore set.
        const auto list = generateSuggestions ({ c.last }, c.key, "secondary");
        const auto related = std::find_if (list.begin(), list.end(),
                                           [] (const ChordSuggestion& s) { return s.type == "related_ii7"; });
        ASSERT_NE (related, list.end());
        EXPECT_EQ (related->display, c.relatedII);
        EXPECT_TRUE (related->insertBefore);
    }
}

TEST (SuggestionOrchestrator, HybridChordsFitAsWellAsTheFunctionTheyStandFor)
{
    // A hybrid over the fifth stands for the dominant, one over the fourth for the subdominant:
    // each takes the best score the diatonic V / V7 or IV / IVmaj7 gets at this point.
    const struct
    {
        const char* name;
        std::vector<Chord> progression;
        double dominant, subdominant;
    } cases[] {
        { "opening", {}, 0.55, 0.55 },
        { "after vi: IV 0.9, V 0.7", { chosen ("C", "maj", "I"), chosen ("A", "min", "vi") }, 0.7, 0.9 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case must give 10 rows of type hybrid_v7 or hybrid_iv in the chromatic tab. After
        // vi, every hybrid_iv must score 0.9 and every hybrid_v7 must score 0.7.
        const auto list = generateSuggestions (c.progression, key ("C", "major"), "chromatic");
        int hybrids = 0;

        for (const auto& s : list)
        {
            if (s.type != "hybrid_v7" && s.type != "hybrid_iv")
                continue;

            SCOPED_TRACE (describe (s).toStdString());
            EXPECT_DOUBLE_EQ (s.score, s.type == "hybrid_v7" ? c.dominant : c.subdominant);
            ++hybrids;
        }

        EXPECT_EQ (hybrids, 10);
    }
}

TEST (SuggestionOrchestrator, FlatSixInMinorLeadsToThePredominants)
{
    // After ♭VI in A minor, iv and iiø7 must score at least 0.8, and i and i7 at least 0.65.
    const auto list = generateSuggestions ({ chosen ("F", "maj", flat + "VI") }, key ("A", "minor"), "diatonic");

    for (const juce::String& numeral : { juce::String ("iv"), "ii" + halfDim + "7" })
    {
        SCOPED_TRACE (numeral.toStdString());
        ASSERT_NE (findByNumeral (list, numeral), nullptr);
        EXPECT_GE (findByNumeral (list, numeral)->score, 0.8);
    }

    for (const juce::String numeral : { "i", "i7" })
        EXPECT_GE (findByNumeral (list, numeral)->score, 0.65);
}

TEST (SuggestionOrchestrator, TheChordJustPlayedIsNotAStrongContinuation)
{
    // Dm7 after Dm7: the transition weights list ii after ii only through the diatonic floor.
    const auto list = generateSuggestions ({ chosen ("C", "maj", "I"), chosen ("D", "min7", "ii7") },
                                           key ("C", "major"), "diatonic");
    const auto* again = findByNumeral (list, "ii7");
    ASSERT_NE (again, nullptr);
    EXPECT_LE (again->score, 0.45);
}

TEST (SuggestionOrchestrator, LeadingToneIsSpelledOnTheSeventhLetter)
{
    const struct
    {
        juce::String note, expected;
    } cases[] {
        { "C", "B" }, { "D", "C#" }, { "Eb", "D" }, { "F", "E" }, { "F#", "E#" }, { "Bb", "A" },
        { "C#", "B#" }, { "Cb", "Bb" }, { "G#", "F##" }, { "", "" }, { "H", "" }, { "c", "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.note.toStdString());
        // The expected name is the letter below the note, raised until it sits a semitone under
        // it. So G# gives F## and Cb gives Bb. An empty name, "H" and lowercase "c" all give an
        // empty string.
        EXPECT_EQ (leadingToneName (c.note), c.expected);
    }

    // In Eb major the leading tone D is already spelled right and stays.
    const auto list = generateSuggestions ({}, key ("Eb", "major"), "diatonic");
    ASSERT_NE (findByNumeral (list, "vii" + dim), nullptr);
    // D is the leading tone of Eb major, and vii° keeps that spelling as its root.
    EXPECT_EQ (findByNumeral (list, "vii" + dim)->root, "D");
}

TEST (SuggestionOrchestrator, SameInputGivesTheSameRankedList)
{
    const std::vector<Chord> progression { chosen ("C", "maj", "I"), chosen ("A", "min7", "vi7"),
                                           chosen ("D", "7", "V7/V", "secondary_dominant") };

    for (const juce::String filter : { "diatonic", "secondary", "modal", "chromatic", "tritone", "deceptive", "polychord" })
    {
        SCOPED_TRACE (filter.toStdString());
        // Two calls with the same input must give rows that describe the same, in the same order.
        const auto a = generateSuggestions (progression, key ("C", "major"), filter);
        const auto b = generateSuggestions (progression, key ("C", "major"), filter);
        ASSERT_EQ (a.size(), b.size());

        for (size_t i = 0; i < a.size(); ++i)
        {
            EXPECT_EQ (describe (a[i]), describe (b[i]));
            // The ids must differ between the two calls even though every described field matches,
            // so an id is never shared between calls.
            EXPECT_NE (a[i].id, b[i].id);
        }

        // Best first, apart from leading-tone sevenths pulled up behind their dominants.
        const ChordSuggestion* previous = nullptr;

        for (size_t i = 0; i < a.size(); ++i)
        {
            // A row counts as pulled up when it is the vii°7 partner of the V7/ row directly above
            // it. It is skipped and does not become previous, so the row after it is compared with
            // the dominant instead.
            const auto pulledUp = i > 0 && a[i - 1].numeral.startsWith ("V7/")
                               && a[i].numeral == "vii" + dim + "7/" + a[i - 1].numeral.substring (3);

            if (pulledUp)
                continue;

            if (previous != nullptr)
            {
                EXPECT_GE (previous->score, a[i].score) << describe (a[i]);
            }

            previous = &a[i];
        }
    }
}
