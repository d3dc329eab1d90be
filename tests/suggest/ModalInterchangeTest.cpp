/*
 * Tests for the modal interchange suggestions. `suggestModalInterchange` borrows seven chords from
 * each mode other than the key's own, scores each by how usual the borrowing is, and then raises
 * some scores depending on the last chord. The helpers behind it are also tested alone:
 * `scoreModalChord`, `boostModalAfterContext`, `modalDegreeNumeral` and `modeDegreeSemitones`.
 * `ofMode` groups the result by its `type`, which holds the mode name, so indexes into a group are
 * scale degrees from 0.
 */
#include <gtest/gtest.h>

#include "suggest/ModalInterchange.h"
#include "theory/Glyphs.h"
#include "theory/Keys.h"
#include "SuggestionExpectations.h"

#include <algorithm>

namespace harvane
{

using testing::expectSuggestions;
using testing::key;
using testing::progression;

namespace
{

// Keeps the original order, so entry n of the result is the chord on degree n of that mode.
std::vector<ChordSuggestion> ofMode (const std::vector<ChordSuggestion>& all, const juce::String& mode)
{
    std::vector<ChordSuggestion> out;
    std::copy_if (all.begin(), all.end(), std::back_inserter (out),
                  [&] (const ChordSuggestion& s) { return s.type == mode; });
    return out;
}

// Returns the first suggestion with that root and quality; a missing pair is reported with both
// names.
const ChordSuggestion& find (const std::vector<ChordSuggestion>& list, const juce::String& root,
                             const juce::String& quality)
{
    const auto it = std::find_if (list.begin(), list.end(),
                                  [&] (const ChordSuggestion& s) { return s.root == root && s.quality == quality; });
    EXPECT_NE (it, list.end()) << root << " " << quality;
    return *it;
}

} // namespace

TEST (ModalInterchange, CMajorBorrowsTheDorianChordsWithTheirScores)
{
    // An empty progression gives only the base scores, with no boost from a last chord.
    const auto dorian = ofMode (suggestModalInterchange ({}, key ("C", "major")), "dorian");
    const auto flat = flatSign;

    expectSuggestions (dorian, {
        { "C",  "min7", "i7",                     "dorian", "modal", 0.35 },
        { "D",  "min7", "ii7",                    "dorian", "modal", 0.35 },
        { "Eb", "maj7", flat + "IIImaj7",         "dorian", "modal", 0.65 },
        { "F",  "7",    "IV7",                    "dorian", "modal", 0.6 },
        { "G",  "min7", "v7",                     "dorian", "modal", 0.35 },
        { "A",  "dim",  "vi" + diminishedSign,    "dorian", "modal", 0.35 },
        { "Bb", "maj7", flat + "VIImaj7",         "dorian", "modal", 0.6 },
    });

    EXPECT_EQ (dorian[2].display, "Ebmaj7");
}

TEST (ModalInterchange, EachChordOffersItsTriadSixthAndSeventhForms)
{
    const auto dorian = ofMode (suggestModalInterchange ({}, key ("C", "major")), "dorian");

    // `degree` indexes the dorian group. The forms come in order: triad, sixth, then seventh.
    const struct { size_t degree; std::vector<SuggestionVariant> variants; } cases[] {
        { 3, { { "maj", "F", "IV" }, { "6", "F6", "IV6" }, { "7", "F7", "IV7" } } },
        { 0, { { "min", "Cm", "i" }, { "min6", "Cm6", "i6" }, { "min7", "Cm7", "i7" } } },
        // A diminished triad under a minor seventh is offered as a half-diminished chord.
        { 5, { { "dim", "A" + diminishedSign, "vi" + diminishedSign },
               { "m7b5", "Am7" + flatSign + "5", "vi" + halfDiminishedSign + "7" } } },
        { 2, { { "maj", "Eb", flatSign + "III" }, { "6", "Eb6", flatSign + "III6" },
               { "maj7", "Ebmaj7", flatSign + "IIImaj7" } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.degree);
        const auto& actual = dorian[c.degree].variants;
        ASSERT_EQ (actual.size(), c.variants.size());

        for (size_t i = 0; i < actual.size(); ++i)
        {
            EXPECT_EQ (actual[i].quality, c.variants[i].quality);
            EXPECT_EQ (actual[i].display, c.variants[i].display);
            EXPECT_EQ (actual[i].numeral, c.variants[i].numeral);
        }
    }
}

TEST (ModalInterchange, OffersSevenChordsFromEachModeButTheKeysOwn)
{
    // `own` is the mode left out for each key; a dorian key leaves out aeolian, the same as minor.
    const struct { const char* mode; const char* own; } cases[] { { "major", "ionian" }, { "minor", "aeolian" },
                                                                   { "dorian", "aeolian" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.mode);
        const auto all = suggestModalInterchange ({}, key ("D", c.mode));
        // Six borrowed modes of seven chords each make 42.
        ASSERT_EQ (all.size(), 42u);

        juce::StringArray modesInOrder;

        for (const auto& s : all)
            modesInOrder.addIfNotAlreadyThere (s.type);

        for (const auto& mode : getModeTable())
            if (mode.name != c.own)
            {
                EXPECT_EQ (ofMode (all, mode.name).size(), 7u) << mode.name;
            }

        EXPECT_FALSE (modesInOrder.contains (c.own));
        EXPECT_EQ (modesInOrder.size(), 6);
    }
}

TEST (ModalInterchange, RaisedAndLoweredDegreesAreSpelledAndNumberedAsSuch)
{
    const auto all = suggestModalInterchange ({}, key ("C", "major"));

    const auto lydianFourth = ofMode (all, "lydian")[3];
    EXPECT_EQ (lydianFourth.root, "F#");
    EXPECT_EQ (lydianFourth.quality, "dim");
    EXPECT_EQ (lydianFourth.numeral, sharpSign + "iv" + diminishedSign);
    EXPECT_DOUBLE_EQ (lydianFourth.score, 0.35);

    const auto phrygianSecond = ofMode (all, "phrygian")[1];
    EXPECT_EQ (phrygianSecond.root, "Db");
    EXPECT_EQ (phrygianSecond.numeral, flatSign + "IImaj7");
    EXPECT_DOUBLE_EQ (phrygianSecond.score, 0.5);

    // A diminished second degree scores as "dim" (its half-diminished form is only a variant).
    const auto aeolianSecond = ofMode (all, "aeolian")[1];
    EXPECT_EQ (aeolianSecond.quality, "dim");
    EXPECT_DOUBLE_EQ (aeolianSecond.score, 0.6);
}

TEST (ModalInterchange, TheLastChordRaisesTheBorrowingsItMakesNatural)
{
    const auto cMajor = key ("C", "major");
    // After the tonic, the dorian F7 and Ebmaj7 rise from 0.6 and 0.65 to 0.75, while Bbmaj7 keeps
    // its base 0.6.
    const auto afterTonic = ofMode (suggestModalInterchange (progression ({ { "C", "maj" } }), cMajor), "dorian");
    EXPECT_DOUBLE_EQ (afterTonic[3].score, 0.75);   // F7
    EXPECT_DOUBLE_EQ (afterTonic[2].score, 0.75);   // Ebmaj7
    EXPECT_DOUBLE_EQ (afterTonic[6].score, 0.6);    // Bbmaj7 untouched

    // After G7 the rises change: Ebmaj7 and Bbmaj7 reach 0.85 and F7 stays at 0.6. Only the last
    // chord of the progression is G7.
    const auto afterDominant = ofMode (suggestModalInterchange (progression ({ { "A", "min" }, { "G", "7" } }), cMajor),
                                       "dorian");
    EXPECT_DOUBLE_EQ (afterDominant[2].score, 0.85);
    EXPECT_DOUBLE_EQ (afterDominant[6].score, 0.85);
    EXPECT_DOUBLE_EQ (afterDominant[3].score, 0.6);

    const auto afterTonicAll = suggestModalInterchange (progression ({ { "C", "maj7" } }), cMajor);
    EXPECT_DOUBLE_EQ (find (ofMode (afterTonicAll, "aeolian"), "F", "min7").score, 0.8);
    EXPECT_DOUBLE_EQ (find (ofMode (afterTonicAll, "aeolian"), "Ab", "maj7").score, 0.8);

    const auto afterPredominant = suggestModalInterchange (progression ({ { "D", "min7" } }), cMajor);
    EXPECT_DOUBLE_EQ (find (ofMode (afterPredominant, "aeolian"), "F", "min7").score, 0.8);
    // After a predominant, the aeolian Fm7 still reaches 0.8, but Abmaj7 only 0.7.
    EXPECT_DOUBLE_EQ (find (ofMode (afterPredominant, "aeolian"), "Ab", "maj7").score, 0.7);

    const auto afterBorrowedIv = suggestModalInterchange (progression ({ { "F", "min" } }), cMajor);
    EXPECT_DOUBLE_EQ (find (ofMode (afterBorrowedIv, "aeolian"), "Ab", "maj7").score, 0.75);

    // Minor key: after the major dominant, the major tonic (Picardy third).
    const auto aMinor = suggestModalInterchange (progression ({ { "E", "maj" } }), key ("A", "minor"));
    EXPECT_DOUBLE_EQ (find (ofMode (aMinor, "ionian"), "A", "maj7").score, 0.7);
    // In A minor after E major, the ionian A maj7 rises to 0.7, while the mixolydian A7 keeps a
    // base 0.35.
    EXPECT_DOUBLE_EQ (find (ofMode (aMinor, "mixolydian"), "A", "7").score, 0.35);
}

TEST (ModalInterchange, ARestAtTheEndLeavesTheScoresAlone)
{
    // A default-built `Chord` at the end stands for a rest after the C.
    auto withRest = progression ({ { "C", "maj" } });
    withRest.push_back (Chord());

    const auto plain = suggestModalInterchange ({}, key ("C", "major"));
    const auto afterRest = suggestModalInterchange (withRest, key ("C", "major"));
    ASSERT_EQ (plain.size(), afterRest.size());

    // Every score must equal the one with no progression, so the C before the rest raises nothing.
    for (size_t i = 0; i < plain.size(); ++i)
        EXPECT_DOUBLE_EQ (plain[i].score, afterRest[i].score) << i;
}

TEST (ModalInterchange, BoostsNeverLowerAScore)
{
    auto strong = makeSuggestion ("Ab", "maj7", flatSign + "VImaj7", "aeolian", "modal", 0.9);
    auto weak = makeSuggestion ("Ab", "maj7", flatSign + "VImaj7", "aeolian", "modal", 0.2);
    std::vector<ChordSuggestion> list { strong, weak };

    // After G7 the boosted value is 0.85, as for the dorian Ebmaj7 above: the weak entry rises to
    // it and the strong 0.9 keeps its own score.
    boostModalAfterContext (list, progression ({ { "G", "7" } }), key ("C", "major"));
    EXPECT_DOUBLE_EQ (list[0].score, 0.9);
    EXPECT_DOUBLE_EQ (list[1].score, 0.85);
}

TEST (ModalInterchange, BorrowedChordsScoreByHowUsualTheBorrowingIs)
{
    // `semitones` is the chord root above the tonic, and the mode is the key's mode as text. The
    // last case spells it "Major" and pins its score separately.
    const struct { int semitones; const char* quality; const char* mode; double score; } cases[] {
        { 5, "min6", "major", 0.7 },  { 8, "maj", "major", 0.7 },   { 2, "m7b5", "major", 0.65 },
        { 3, "maj7", "major", 0.65 }, { 0, "7", "major", 0.55 },    { 1, "maj7", "major", 0.5 },
        { 2, "7", "major", 0.5 },     { 10, "7", "major", 0.5 },    { 6, "m7b5", "major", 0.45 },
        { 7, "min7", "major", 0.35 },
        { 0, "maj7", "minor", 0.55 }, { 4, "maj", "minor", 0.55 },  { 9, "min7", "minor", 0.55 },
        { 11, "maj", "minor", 0.5 },  { 8, "maj", "minor", 0.35 },  { 0, "maj", "Major", 0.55 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.semitones) + " " + c.quality + " " + c.mode);
        EXPECT_DOUBLE_EQ (scoreModalChord (c.semitones, c.quality, c.mode), c.score);
    }
}

TEST (ModalInterchange, DegreeNumeralsCarryCaseSignsAndSuffix)
{
    // `degree` (0–6) gives the numeral; comparing `root` with the major-scale step of that degree
    // gives the accidental. Degree 2 is 4 semitones in major, so a root at 3 gives ♭III; degree 3
    // is 5, so a root at 6 gives ♯iv. "aug" and "sus4" add no suffix.
    const struct { int degree, root; const char* quality; juce::String numeral; } cases[] {
        { 2, 3, "maj7", flatSign + "IIImaj7" },
        { 3, 5, "min7", "iv7" },
        { 3, 6, "dim", sharpSign + "iv" + diminishedSign },
        { 5, 9, "m7b5", "vi" + halfDiminishedSign + "7" },
        { 0, 0, "min6", "i6" },
        { 6, 11, "dim7", "vii" + diminishedSign + "7" },
        { 4, 7, "7b5", "V7" + flatSign + "5" },
        { 2, 4, "aug", "III" },
        { 1, 1, "maj", flatSign + "II" },
        { 0, 0, "sus4", "I" },
        { 6, 10, "7", flatSign + "VII7" },
        { 5, 9, "6", "VI6" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.numeral);
        EXPECT_EQ (modalDegreeNumeral (c.degree, c.root, c.quality), c.numeral);
    }
}

TEST (ModalInterchange, ModeDegreesContinuePastTheOctave)
{
    // Dorian steps are 0 2 3 5 7 9 10. Degree 9 is one octave plus degree 2, so 12 + 3 = 15;
    // degree 13 is 12 + 10 = 22.
    const auto& dorian = findMode ("dorian")->steps;
    EXPECT_EQ (modeDegreeSemitones (dorian, 2), 3);
    EXPECT_EQ (modeDegreeSemitones (dorian, 9), 15);
    EXPECT_EQ (modeDegreeSemitones (dorian, 13), 22);
}

} // namespace harvane
