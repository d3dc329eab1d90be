/*
 * Tests how chords become MIDI note numbers. chordToMidiNotes is covered for close and open
 * voicing, inversions, slash basses, hybrid numerals, octave shifts, polychords and explicit
 * notes. The other helpers covered are voiceChordAboveFloor, padChordToVoiceCount, addBassDoubling
 * and maxChordVoiceCount, and lookUpChordIntervals must agree with getChordIntervals across
 * qualityIntervalTable. Small builders copy a Chord and set one field, so cases read as nested
 * calls. Several cases pass extreme ints to check that results stay out of range rather than
 * wrapping into audible notes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "theory/ChordIntervalList.h"
#include "theory/ChordRealisation.h"
#include "theory/ChordQualities.h"

using namespace harvane;

namespace
{
    using Notes = std::vector<int>;

    // The builders take Chord by value and return the changed copy, which lets them nest.
    Chord chordOf (const juce::String& root, const juce::String& quality, int inversion = 0)
    {
        Chord chord (root, quality);
        chord.inversion = inversion;
        return chord;
    }

    Chord withBass (Chord chord, const juce::String& bass)           { chord.bass = bass; return chord; }
    Chord withNumeral (Chord chord, const juce::String& numeral)     { chord.numeral = numeral; return chord; }
    Chord withOctave (Chord chord, int octave)                       { chord.octave = octave; return chord; }

    Chord withUpper (Chord chord, const juce::String& root, const juce::String& quality)
    {
        chord.upperRoot = root;
        chord.upperQuality = quality;
        return chord;
    }
}

TEST (ChordRealisation, ChordsSoundAroundMiddleC)
{
    struct Case { const char* what; Chord chord; bool open; Notes expected; };

    // Explicit midiNotes are expected back unchanged despite octave 2, the hybrid numeral and open
    // voicing.
    Chord explicitNotes = withNumeral (withOctave (chordOf ("C", "maj"), 2), "Hyb V7");
    explicitNotes.midiNotes = { 40, 52 };

    // A default chord with only a bass set is expected to sound like the slash chord C over E.
    Chord bassOnly;
    bassOnly.bass = "E";

    // Close voicings start at the root in the octave from 60 and stack upward, so B starts at 71,
    // not 59. Inversion n starts on the nth tone; 5 clamps to 2, and -1 acts as 0. Open voicing
    // spreads C E G to 60 67 76. A hybrid numeral drops an octave, which octave 1 cancels. A
    // polychord puts the lower chord at 48 and the upper from 62, and its inversion turns only the
    // upper chord.
    const Case cases[] = {
        { "root position",                 chordOf ("C", "maj"),                            false, { 60, 64, 67 } },
        { "first inversion",               chordOf ("C", "maj", 1),                         false, { 64, 67, 72 } },
        { "second inversion",              chordOf ("C", "maj", 2),                         false, { 67, 72, 76 } },
        { "inversion beyond the tones",    chordOf ("C", "maj", 5),                         false, { 67, 72, 76 } },
        { "negative inversion",            chordOf ("C", "maj", -1),                        false, { 60, 64, 67 } },
        { "B never moves down",            chordOf ("B", "maj"),                            false, { 71, 75, 78 } },
        { "B second inversion",            chordOf ("B", "maj", 2),                         false, { 78, 83, 87 } },
        { "open triad",                    chordOf ("C", "maj"),                            true,  { 60, 67, 76 } },
        { "open seventh",                  chordOf ("C", "7"),                              true,  { 60, 67, 76, 82 } },
        { "open first inversion",          chordOf ("C", "maj", 1),                         true,  { 64, 67, 72 } },
        { "slash chord",                   withBass (chordOf ("C", "maj"), "E"),            false, { 64, 72, 76, 79 } },
        { "slash chord inverted",          withBass (chordOf ("C", "maj", 1), "E"),         false, { 64, 76, 79, 84 } },
        { "hybrid an octave lower",        withNumeral (chordOf ("G", "7"), "Hyb V7"),      false, { 55, 59, 62, 65 } },
        { "hybrid and octave cancel",      withOctave (withNumeral (chordOf ("G", "7"), "Hyb V7"), 1), false, { 67, 71, 74, 77 } },
        { "octave down",                   withOctave (chordOf ("C", "maj"), -2),           false, { 36, 40, 43 } },
        { "polychord",                     withUpper (chordOf ("C", "maj"), "D", "maj"),    false, { 48, 52, 55, 62, 66, 69 } },
        { "polychord ignores hybrid",      withNumeral (withUpper (chordOf ("C", "maj"), "D", "maj"), "Hyb IV"), false, { 48, 52, 55, 62, 66, 69 } },
        { "polychord inversion is upper",  withUpper (chordOf ("C", "maj", 1), "D", "maj"), false, { 48, 52, 55, 66, 69, 74 } },
        { "explicit notes win",            explicitNotes,                                     true,  { 40, 52 } },
        { "rest",                          Chord(),                                           false, {} },
        { "bass alone",                    bassOnly,                                          false, { 64, 72, 76, 79 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (chordToMidiNotes (c.chord, c.open), c.expected);
    }
}

TEST (ChordRealisation, AnAbsurdOctaveSilencesTheChordInsteadOfWrappingIntoRange)
{
    // An octave read from a damaged file must not come back round into audible notes.
    for (auto octave : { INT_MAX, 1 << 28, INT_MIN, -(1 << 28) })
    {
        for (auto open : { false, true })
        {
            SCOPED_TRACE (juce::String (octave).toStdString() + (open ? " open" : " close"));
            // C7 with 9 and 13 has six tones, so six notes must come back, all above 127 for a
            // positive octave and all below 0 for a negative one.
            const auto notes = chordToMidiNotes (withOctave (Chord ("C", "7", { "9", "13" }), octave), open);
            ASSERT_EQ (notes.size(), 6u);

            for (auto note : notes)
                EXPECT_TRUE (octave > 0 ? note > 127 : note < 0) << note;
        }
    }
}

TEST (ChordRealisation, WideOpenVoicingsAboveABassCloseUp)
{
    // A thirteenth spread tone by tone spans far more than two octaves, so above a slash bass
    // it is voiced in close position instead: every tone within the octave above the lowest,
    // in chord-tone order.
    const auto notes = chordToMidiNotes (withBass (Chord ("C", "7", { "9", "13" }), "E"), true);
    // The bass E is 64. The tones follow from 72 in tone order: C 72, E 76, G 79 and Bb 82, with D
    // and A folded into that octave as 74 and 81.
    EXPECT_EQ (notes, (Notes { 64, 72, 76, 79, 82, 74, 81 }));

    // Without a bass, an open voicing keeps its full spread.
    const auto plain = chordToMidiNotes (Chord ("C", "7", { "9", "13" }), true);
    // The open order is root 60, fifth 67, third 76, seventh 82, ninth 86 and thirteenth 93.
    EXPECT_EQ (plain, (Notes { 60, 67, 76, 82, 86, 93 }));

    // The voicing starts at 72, the first C above 71, and the open spread continues with 79 and
    // 88.
    EXPECT_EQ (voiceChordAboveFloor (0, { 0, 4, 7 }, 0, 71, true), (Notes { 72, 79, 88 }));
    EXPECT_TRUE (voiceChordAboveFloor (0, {}, 0, 71, true).empty());
}

TEST (ChordRealisation, EqualVoicesDoubleUpwardsUntilTheCountIsReached)
{
    // Padding repeats the tones an octave up in order: 72, then 76, reaching five.
    EXPECT_EQ (padChordToVoiceCount ({ 60, 64, 67 }, 5), (Notes { 60, 64, 67, 72, 76 }));
    EXPECT_EQ (padChordToVoiceCount ({ 64, 67, 72 }, 4), (Notes { 64, 67, 72, 76 }));
    EXPECT_EQ (padChordToVoiceCount ({ 67, 60, 64 }, 3), (Notes { 67, 60, 64 }));       // enough: own order kept
    EXPECT_EQ (padChordToVoiceCount ({}, 4), Notes {});
    // 110 plus 12 is 122. Adding 12 to 120 gives 132, and to 122 gives 134, both over 127, so only
    // one note is added.
    EXPECT_EQ (padChordToVoiceCount ({ 110, 120 }, 6), (Notes { 110, 120, 122 }));     // nothing fits at 128 or above
    // From 60, only 72, 84, 96, 108 and 120 fit under 128, so six notes come back however many are
    // requested.
    EXPECT_EQ (padChordToVoiceCount ({ 60 }, 1000).size(), 6u);                         // 60 .. 120
    // INT_MAX is kept but not doubled, and the valid 60 fills the remaining voices in ascending
    // order.
    EXPECT_EQ (padChordToVoiceCount ({ INT_MAX, 60 }, 5), (Notes { 60, 72, 84, 96, INT_MAX })); // a wild note is never doubled
}

TEST (ChordRealisation, BassDoublingAddsTheLowestNoteOctavesBelow)
{
    // The lowest note, not the first, is doubled that many octaves down. 60 two octaves down is
    // 36, and from { 64, 60, 67 } one octave gives 48 at the front.
    EXPECT_EQ (addBassDoubling ({ 60, 64, 67 }, 2), (Notes { 36, 60, 64, 67 }));
    EXPECT_EQ (addBassDoubling ({ 64, 60, 67 }, 1), (Notes { 48, 60, 64, 67 }));
    // Six octaves below 60 is -12, under the MIDI range, so nothing is added; a count of 0 also
    // adds nothing.
    EXPECT_EQ (addBassDoubling ({ 60, 64, 67 }, 6), (Notes { 60, 64, 67 }));
    EXPECT_EQ (addBassDoubling ({ 60, 64, 67 }, 0), (Notes { 60, 64, 67 }));
    EXPECT_EQ (addBassDoubling ({}, 1), Notes {});
    EXPECT_EQ (addBassDoubling ({ 60, 64, 67 }, INT_MAX), (Notes { 60, 64, 67 }));     // far below 0, not wrapped around
    // Subtracting an octave from INT_MIN + 5 would overflow, so the note stays undoubled.
    EXPECT_EQ (addBassDoubling ({ INT_MIN + 5 }, 1), (Notes { INT_MIN + 5 }));
}

TEST (ChordRealisation, BassDoublingOnTheAudioThreadReusesTheRealisedNotes)
{
    // The playback engine doubles the bass of each chord it realises; that must not need a
    // second allocation.
    auto notes = chordToMidiNotes (Chord ("C", "7", { "b9", "#9", "#11", "13", "b13" }), true);
    // Equal data pointers prove the vector grew in place, so the realised notes must already have
    // spare capacity for the added bass.
    const auto* storage = notes.data();

    const auto doubled = addBassDoubling (std::move (notes), 1);
    // C7 with five extensions is nine notes, and one bass doubling makes ten.
    EXPECT_EQ (doubled.size(), 10u);
    EXPECT_EQ (doubled.data(), storage);

    // Voice-led chords carry explicit notes; their copy has the same room.
    Chord voiceLed ("G", "7");
    voiceLed.midiNotes = { 59, 62, 65, 67 };
    auto copied = chordToMidiNotes (voiceLed, false);
    const auto* copiedStorage = copied.data();
    // The same storage after doubling shows the copy of explicit notes was made with spare
    // capacity too.
    EXPECT_EQ (addBassDoubling (std::move (copied), 2).data(), copiedStorage);
}

TEST (ChordRealisation, VoiceCountIsTheLargestChordWithARoot)
{
    Chord restWithNotes;
    restWithNotes.midiNotes = { 1, 2, 3, 4, 5, 6, 7 };

    // Only chords with a root count. The rest with seven notes is ignored, so G7's four tones set
    // the maximum.
    const std::vector<Chord> chords { Chord ("C", "maj"), restWithNotes, Chord ("G", "7"), Chord() };
    EXPECT_EQ (maxChordVoiceCount (chords, false), 4);
    // A list holding only a rest gives 0.
    EXPECT_EQ (maxChordVoiceCount ({ Chord() }, false), 0);
}

TEST (ChordRealisation, EveryQualityOfTheTablePlaysItsOwnTones)
{
    // Walks the one table of chord qualities, so a quality added there is covered here at once
    // and can never fall back to sounding like a major triad.
    const juce::StringArray extensionSets[] = {
        {}, { "9" }, { "b9", "#11" }, { "13", "9" }, { "9", "b9", "#9", "11", "#11", "13", "b13" }, { "b5", "9" },
    };

    // Each row's intervals, added to 60 and sorted, must be exactly what a close C chord of that
    // quality plays.
    for (const auto& row : qualityIntervalTable())
    {
        SCOPED_TRACE (row.id.toStdString());

        Notes expected;
        for (auto interval : row.intervals)
            expected.push_back (60 + interval);
        std::sort (expected.begin(), expected.end());

        EXPECT_EQ (chordToMidiNotes (Chord ("C", row.id), false), expected);

        for (const auto& extensions : extensionSets)
        {
            SCOPED_TRACE (extensions.joinIntoString (",").toStdString());
            // Each extension set, including the empty set, a full set with conflicting tokens and
            // the unknown b5, must give the same intervals from both functions.
            const auto fixed = lookUpChordIntervals (row.id, extensions);
            EXPECT_EQ (Notes (fixed.begin(), fixed.end()), getChordIntervals (row.id, extensions));
        }
    }

    // Unknown ids, including the empty string, must fall back the same way in both functions.
    for (const auto* unknown : { "", "xyz" })
    {
        const auto fixed = lookUpChordIntervals (unknown, { "9" });
        EXPECT_EQ (Notes (fixed.begin(), fixed.end()), getChordIntervals (unknown, { "9" }));
    }
}
