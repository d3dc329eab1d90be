/*
 * Tests the transposition helpers. transpositionShift gives the signed semitone move between two
 * tonics. transposeChord moves a chord's root, bass, upper chord, display text, explicit MIDI
 * notes and melody note, given the shift and the target key. transposeKeyChange moves a key
 * change's root while keeping its mode and score.
 */
#include "state/StateTestSupport.h"

#include "state/EffectiveKey.h"
#include "state/Transposition.h"

namespace harvane::test
{

TEST (Transposition, MovesAtMostAFifthDownOrATritoneUp)
{
    // C to G is 7 up, given as -5, but C to F# stays +6; enharmonic roots such as Bb and A# give
    // 0.
    const std::vector<std::tuple<const char*, const char*, int>> cases {
        { "C", "G", -5 }, { "G", "C", 5 }, { "C", "F#", 6 }, { "C", "Gb", 6 }, { "C", "D", 2 },
        { "C", "B", -1 }, { "A", "C", 3 }, { "F#", "F", -1 }, { "Bb", "A#", 0 },
    };

    for (const auto& [from, to, shift] : cases)
    {
        SCOPED_TRACE (juce::String (from) + " to " + to);
        EXPECT_EQ (transpositionShift (from, to), shift);
    }
}

TEST (Transposition, SlashChordsAndPolychordsKeepTheirShape)
{
    auto slash = chord ("C");
    slash.bass = "E";
    slash.display = "C/E";
    transposeChord (slash, 2, { "D", "major", 1.0 });
    EXPECT_EQ (slash.root, "D");
    EXPECT_EQ (slash.bass, "F#");
    EXPECT_EQ (slash.display, "D/F#");

    auto poly = Chord ("C", "maj", {}, "D | C");
    poly.upperRoot = "D";
    poly.upperQuality = "maj";
    transposeChord (poly, 2, { "D", "major", 1.0 });
    EXPECT_EQ (poly.upperRoot, "E");
    EXPECT_EQ (poly.display, "E | D");
}

TEST (Transposition, ExplicitNotesMoveAndStayPlayable)
{
    auto c = chord ("C");
    // 125 + 5 = 130 is too high and drops an octave to 118; on the second move 0 + 5 - 6 = -1
    // rises an octave to 11.
    c.midiNotes = { 0, 60, 125 };

    transposeChord (c, 5, { "F", "major", 1.0 });
    EXPECT_EQ (c.midiNotes, (std::vector<int> { 5, 65, 118 }));

    transposeChord (c, -6, { "B", "major", 1.0 });
    EXPECT_EQ (c.midiNotes, (std::vector<int> { 11, 59, 112 }));
}

TEST (Transposition, RestsKeepTheirTextButCarryTheirMelodyNoteAlong)
{
    // A default Chord has an empty root and is a rest.
    Chord placeholder;
    placeholder.display = "?";
    placeholder.melodyNote = "E";

    transposeChord (placeholder, 1, { "F", "major", 1.0 });

    EXPECT_TRUE (placeholder.root.isEmpty());
    EXPECT_EQ (placeholder.display, "?");
    EXPECT_EQ (placeholder.melodyNote, "F");
}

TEST (Transposition, KeyChangesAreSpelledAsTheirOwnKeyPrefers)
{
    struct Case { KeyInfo change; int shift; KeyInfo target; juce::String root; };

    // The target key does not decide the spelling: the new root is spelled for its own key, and a
    // score of 0.4 does not change that.
    const std::vector<Case> cases {
        { { "A", "minor", 1.0 }, 5,  { "F", "major", 1.0 }, "D" },
        { { "E", "minor", 1.0 }, -3, { "F", "major", 1.0 }, "C#" },  // first named Db, but Db minor is written C# minor
        { { "G", "major", 1.0 }, -1, { "B", "major", 1.0 }, "F#" },
        { { "E", "minor", 1.0 }, 3,  { "A", "major", 1.0 }, "G" },
        { { "D", "major", 1.0 }, 3,  { "D", "major", 1.0 }, "F" },
        { { "A", "minor", 0.4 }, 1,  { "E", "major", 1.0 }, "A#" },  // A# minor keeps sharps
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.change.getDisplayName() + " by " + juce::String (c.shift));
        KeyChange change { "id", c.change };
        transposeKeyChange (change, c.shift, c.target);
        EXPECT_EQ (change.key.root, c.root);
        EXPECT_EQ (change.key.mode, c.change.mode);
        EXPECT_EQ (change.key.score, c.change.score);
    }
}

} // namespace harvane::test
