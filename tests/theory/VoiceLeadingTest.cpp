/*
 * Checks the voice leading of a progression through two entry points. voiceLeadChordPair voices
 * one chord against the chord before it, in a key and with an open-voicing flag, and returns its
 * MIDI notes low to high, or nothing when the chord keeps its own realisation. voiceLeadingVoicer
 * walks a whole progression and returns one entry per chord, empty for the first chord and for a
 * chord with nothing voiced before it. Every expectation is an exact note list, so a change to the
 * voicing rules shows up as the pitches that moved.
 */
#include <gtest/gtest.h>

#include <set>

#include "theory/KeyFixtures.h"
#include "theory/VoiceLeading.h"

using namespace harvane;
using harvane::testing::makeKey;

namespace
{
    using Notes = std::vector<int>;

    /** A chord that sounds exactly the given notes, as a voiced chord of the progression does. */
    Chord voiced (const juce::String& root, const juce::String& quality, Notes notes)
    {
        Chord chord (root, quality);
        // Replaces the notes the constructor gives, so the pair is led from exactly these pitches,
        // as from a chord the voicer has already placed.
        chord.midiNotes = std::move (notes);
        return chord;
    }
}

TEST (VoiceLeading, ChordsMoveSmoothlyFromTheChordBefore)
{
    struct Case { const char* what; Chord previous, next; Notes expected; };

    // In the first case the bare C major leads to B D F G as 59 62 65 67. In the augmented-sixth
    // case the bass 44 falls to 43 and the top 66 rises to 67, so the outer voices open by a
    // semitone each.
    const Case cases[] = {
        { "dominant seventh takes its third in the bass", Chord ("C", "maj"), Chord ("G", "7"), { 59, 62, 65, 67 } },
        { "leading tone resolves up to the tonic",        voiced ("G", "7", { 55, 59, 62, 65 }), Chord ("C", "maj"), { 55, 60, 64 } },
        { "bass is kept within its range",                voiced ("C", "maj", { 36, 52, 55, 60 }), Chord ("G", "maj"), { 38, 55, 59 } },
        { "Neapolitan sounds as a sixth chord",           Chord ("C", "maj"), Chord ("Db", "maj"), { 65, 68, 73 } },
        { "augmented sixth opens to the dominant",        voiced ("Ab", "ger6", { 44, 60, 63, 66 }), Chord ("G", "maj"), { 43, 62, 67, 71 } },
        { "common tone held",                             Chord ("C", "maj"), Chord ("F", "maj"), { 60, 65, 69 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The last argument false asks for close voicing; true, as the open-voicing test shows,
        // spreads the chord wider than an octave.
        EXPECT_EQ (voiceLeadChordPair (c.previous, c.next, makeKey ("C", "major"), false), c.expected);
    }
}

TEST (VoiceLeading, ChordsThatKeepTheirOwnRealisationGetNoVoicing)
{
    const auto key = makeKey ("C", "major");

    Chord slash ("C", "maj");
    slash.bass = "E";
    Chord poly ("C", "maj");
    poly.upperRoot = "D";
    poly.upperQuality = "maj";

    EXPECT_TRUE (voiceLeadChordPair (Chord ("G", "7"), slash, key, false).empty());
    EXPECT_TRUE (voiceLeadChordPair (Chord ("G", "7"), poly, key, false).empty());
    // An empty chord on either side, as the next chord here and as the previous chord below, gives
    // no voicing.
    EXPECT_TRUE (voiceLeadChordPair (Chord ("G", "7"), Chord(), key, false).empty());
    EXPECT_TRUE (voiceLeadChordPair (Chord(), Chord ("C", "maj"), key, false).empty());

    // A lone chord has nothing to be led from, so its one entry is empty; an empty progression
    // gives no entries at all.
    const auto single = voiceLeadingVoicer ({ Chord ("C", "maj") }, key, false, 0);
    ASSERT_EQ (single.size(), 1u);
    EXPECT_TRUE (single[0].empty());
    EXPECT_TRUE (voiceLeadingVoicer ({}, key, false, 0).empty());
}

TEST (VoiceLeading, EveryChordGetsAnEntryAndARestStartsAfresh)
{
    const std::vector<Chord> chords { Chord ("C", "maj"), Chord ("F", "maj"), Chord(), Chord ("G", "7"), Chord ("C", "maj") };
    const auto voicings = voiceLeadingVoicer (chords, makeKey ("C", "major"), false, 0);

    ASSERT_EQ (voicings.size(), chords.size());
    EXPECT_TRUE (voicings[0].empty());
    // The F major after the first chord keeps the held C at 60, as in the pair case, while E and G
    // rise to 65 and 69.
    EXPECT_EQ (voicings[1], (Notes { 60, 65, 69 }));
    EXPECT_TRUE (voicings[2].empty());      // the rest
    EXPECT_TRUE (voicings[3].empty());      // after the rest: its own realisation
    EXPECT_EQ (voicings[4], (Notes { 67, 72, 76 }));    // led from the G7 as realised, 67 71 74 77
}

TEST (VoiceLeading, AfterASlashChordTheChordAboveTheBassLeads)
{
    Chord slash ("C", "maj");
    slash.bass = "E";       // sounds 64 72 76 79; the next chord follows 72 76 79

    const auto voicings = voiceLeadingVoicer ({ Chord ("G", "maj"), slash, Chord ("F", "maj") },
                                              makeKey ("C", "major"), false, 0);
    ASSERT_EQ (voicings.size(), 3u);
    EXPECT_TRUE (voicings[1].empty());
    // From 72 76 79 the C stays at 72 while 76 and 79 rise to 77 and 81.
    EXPECT_EQ (voicings[2], (Notes { 72, 77, 81 }));
}

TEST (VoiceLeading, EqualVoicesMeasureAgainstThePaddedVoicingButReturnTheChordItself)
{
    const std::vector<Chord> chords { Chord ("C", "maj"), Chord ("G", "7"), Chord ("C", "maj") };
    const auto key = makeKey ("C", "major");

    const auto plain = voiceLeadingVoicer (chords, key, false, 0);
    // The last argument 6 pads each chord to six voices for measuring only; 0 leaves the chords as
    // they are.
    const auto padded = voiceLeadingVoicer (chords, key, false, 6);

    ASSERT_EQ (padded.size(), 3u);
    EXPECT_EQ (padded[1].size(), 4u);           // the G7's own four tones, not six
    EXPECT_EQ (padded[2].size(), 3u);
    EXPECT_NE (padded[1], plain[1]);            // the doubled C major above pulls the voicing up
}

TEST (VoiceLeading, OpenVoicingAvoidsPackingTheChordIntoOneOctave)
{
    const auto key = makeKey ("C", "major");
    const auto closeResult = voiceLeadChordPair (Chord ("C", "maj"), Chord ("F", "maj"), key, false);
    const auto openResult = voiceLeadChordPair (Chord ("C", "maj"), Chord ("F", "maj"), key, true);

    ASSERT_FALSE (openResult.empty());
    EXPECT_LE (closeResult.back() - closeResult.front(), 12);
    EXPECT_GT (openResult.back() - openResult.front(), 12);
}

TEST (VoiceLeading, VeryLargeChordsAreStillVoicedCompletely)
{
    // Eleven tones: far beyond what an exhaustive search over octave choices could afford.
    const Chord big ("C", "7", { "9", "b9", "#9", "11", "#11", "13", "b13" });

    const auto voicing = voiceLeadChordPair (Chord ("G", "7"), big, makeKey ("C", "minor"), false);
    ASSERT_EQ (voicing.size(), 11u);
    EXPECT_TRUE (std::is_sorted (voicing.begin(), voicing.end()));
    EXPECT_GE (voicing.front(), 36);
    EXPECT_LE (voicing.front(), 72);

    // Eleven distinct pitch classes in eleven notes mean no tone was dropped or doubled.
    std::set<int> pitchClasses;
    for (auto note : voicing)
        pitchClasses.insert (note % 12);
    EXPECT_EQ (pitchClasses.size(), 11u);
}
