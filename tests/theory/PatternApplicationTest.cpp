#include <gtest/gtest.h>

#include "theory/PatternApplication.h"

using namespace harvane;

namespace harvane
{
    // Found by argument-dependent lookup, so they live beside the record.
    static bool operator== (const PatternNoteEvent& a, const PatternNoteEvent& b)
    {
        return std::abs (a.start - b.start) < 1e-9 && std::abs (a.duration - b.duration) < 1e-9
            && a.note == b.note && a.velocity == b.velocity && a.chordIndex == b.chordIndex;
    }

    [[maybe_unused]] static std::ostream& operator<< (std::ostream& os, const PatternNoteEvent& e)
    {
        return os << "{" << e.start << ", " << e.duration << ", " << e.note << ", " << e.velocity << ", " << e.chordIndex << "}";
    }
}

namespace
{
    /** An event as a test writes it: start, duration, note, velocity, chord index. */
    using Event = PatternNoteEvent;

    /** A pattern of notes { start, duration, midi, velocity, voice } over `beats`. */
    CapturedPattern makePattern (double beats, std::vector<PatternNote> notes, bool strict = false)
    {
        CapturedPattern pattern;
        pattern.totalBeats = beats;
        pattern.notes = std::move (notes);
        pattern.strict = strict;
        return pattern;
    }

    Chord chordOfNotes (std::vector<int> notes)
    {
        Chord chord ("C", "maj");
        chord.midiNotes = std::move (notes);
        return chord;
    }

    // Recorded on C major (60 64 67): root on beat 1, third on beat 2, fifth held over beats 3-4.
    const CapturedPattern oneBar = makePattern (4.0, { { 0.0, 1.0, 60, 100, 0, 0 },
                                                       { 1.0, 1.0, 64, 90, 1, 0 },
                                                       { 2.0, 2.0, 67, 80, 2, 0 } });

    // Two bars: the root on beat 1, a short third near the end of beat 2, the fifth only in bar 2.
    const CapturedPattern twoBars = makePattern (8.0, { { 0.0, 3.0, 60, 100, 0, 0 },
                                                        { 1.99, 0.5, 64, 90, 1, 0 },
                                                        { 5.0, 1.0, 67, 80, 2, 0 } });
}

TEST (PatternApplication, PatternsFitChordsOfEveryLengthAndSize)
{
    struct Case
    {
        const char* what;
        CapturedPattern pattern;
        Chord chord;
        double span;
        std::vector<Event> expected;
    };

    const auto strictOneBar = makePattern (4.0, oneBar.notes, true);

    const Case cases[] = {
        { "one bar twice over 8 beats", oneBar, Chord ("G", "maj"), 8.0,
          { { 0, 1, 55, 100, 0 }, { 1, 1, 59, 90, 1 }, { 2, 2, 62, 80, 2 },      // G B D, each nearest its recorded key
            { 4, 1, 55, 100, 0 }, { 5, 1, 59, 90, 1 }, { 6, 2, 62, 80, 2 } } },
        { "two bars cut to 2 beats", twoBars, Chord ("C", "maj"), 2.0,
          { { 0, 2, 60, 100, 0 },                       // clipped at the chord's end
            { 1.99, 1.0 / 12.0, 64, 90, 1 },            // never shorter than 1/12 beat
            { 0, 2, 67, 80, 2 } } },                     // the fifth's bar never comes: struck at 0, held
        { "three voices on four notes", oneBar, Chord ("C", "7"), 4.0,
          { { 0, 1, 60, 100, 0 }, { 1, 1, 64, 90, 1 }, { 2, 2, 67, 80, 2 },
            { 2, 2, 70, 80, 3 } } },                     // the seventh takes the rhythm of the nearest voice, the fifth
        { "strict leaves the seventh silent", strictOneBar, Chord ("C", "7"), 4.0,
          { { 0, 1, 60, 100, 0 }, { 1, 1, 64, 90, 1 }, { 2, 2, 67, 80, 2 } } },
        { "three voices on two notes", oneBar, chordOfNotes ({ 60, 67 }), 4.0,
          { { 0, 1, 60, 100, 0 }, { 1, 1, 67, 90, 1 }, { 2, 2, 72, 80, 0 } } },   // voice 2 plays chord note 0
        { "rest", oneBar, Chord(), 4.0, {} },
        { "no span", oneBar, Chord ("C", "maj"), 0.0, {} },
        { "endless span", oneBar, Chord ("C", "maj"), std::numeric_limits<double>::infinity(), {} },
        { "no pattern", CapturedPattern(), Chord ("C", "maj"), 4.0, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (applyPatternToChord (c.pattern, c.chord, c.span, false, 0, 0), c.expected);
    }
}

TEST (PatternApplication, DoublingsAvoidASemitoneAgainstAnotherNote)
{
    struct Case { const char* what; CapturedPattern pattern; std::vector<int> chord; std::vector<Event> expected; };

    const Case cases[] = {
        // The major seventh doubles the fifth's voice at 71, a semitone under the root played
        // at 72: it moves an octave up.
        { "moved up", makePattern (4.0, { { 0, 4, 72, 100, 0, 12 }, { 0, 4, 64, 100, 1, 0 }, { 0, 4, 67, 100, 2, 0 } }),
          { 60, 64, 67, 71 },
          { { 0, 4, 72, 100, 0 }, { 0, 4, 64, 100, 1 }, { 0, 4, 67, 100, 2 }, { 0, 4, 83, 100, 3 } } },
        // Up would leave the keyboard's range, so down.
        { "moved down", makePattern (4.0, { { 0, 4, 99, 100, 0, 0 } }),
          { 99, 100 },
          { { 0, 4, 99, 100, 0 }, { 0, 4, 88, 100, 1 } } },
        // Up is out of range and down clashes with 87: dropped.
        { "dropped", makePattern (4.0, { { 0, 4, 87, 100, 0, 0 }, { 0, 4, 99, 100, 1, 0 } }),
          { 87, 99, 100 },
          { { 0, 4, 87, 100, 0 }, { 0, 4, 99, 100, 1 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (applyPatternToChord (c.pattern, chordOfNotes (c.chord), 4.0, false, 0, 0), c.expected);
    }
}

TEST (PatternApplication, BassDoublingAndMergingOfRepeatedKeys)
{
    // One octave below every event of the lowest chord note; a copy below 0 is left out.
    EXPECT_EQ (applyPatternToChord (oneBar, Chord ("C", "maj"), 4.0, false, 0, 1),
               (std::vector<Event> { { 0, 1, 60, 100, 0 }, { 1, 1, 64, 90, 1 }, { 2, 2, 67, 80, 2 }, { 0, 1, 48, 100, 0 } }));

    const auto lowRoot = makePattern (4.0, { { 0, 1, 5, 100, 0, 0 } }, true);
    EXPECT_EQ (applyPatternToChord (lowRoot, chordOfNotes ({ 5, 60 }), 4.0, false, 0, 1),
               (std::vector<Event> { { 0, 1, 5, 100, 0 } }));

    // The same key struck twice at once sounds once, as long and as loud as the stronger.
    const auto doubled = makePattern (4.0, { { 0, 1, 60, 80, 0, 0 }, { 0, 2, 60, 100, 0, 0 } }, true);
    EXPECT_EQ (applyPatternToChord (doubled, Chord ("C", "maj"), 4.0, false, 0, 0),
               (std::vector<Event> { { 0, 2, 60, 100, 0 } }));

    // Equal voices pad the chord (60 64 67 72) before the voices are mapped. A one-voice pattern
    // doubles every other note near the recorded key: the fifth below at 55, and the padded
    // octave lands on the root itself and merges into it.
    EXPECT_EQ (applyPatternToChord (makePattern (4.0, { { 0, 1, 60, 100, 0, 0 } }), Chord ("C", "maj"), 4.0, false, 4, 0),
               (std::vector<Event> { { 0, 1, 60, 100, 0 }, { 0, 1, 64, 100, 1 }, { 0, 1, 55, 100, 2 } }));
}

TEST (PatternApplication, NearestNoteOfAPitchClassTiesDownwards)
{
    struct Case { int pitchClass, reference, expected; };

    for (const auto& c : { Case { 7, 64, 67 }, Case { 10, 64, 58 }, Case { 0, 60, 60 }, Case { 11, 60, 59 },
                           Case { 6, 60, 54 }, Case { 1, 0, 1 }, Case { 11, 0, -1 } })
    {
        SCOPED_TRACE (std::to_string (c.pitchClass) + " near " + std::to_string (c.reference));
        EXPECT_EQ (nearestNoteWithPitchClass (c.pitchClass, c.reference), c.expected);
    }
}

TEST (PatternApplication, ControllersRepeatAndAHeldPedalIsReleasedBeforeTheNextChord)
{
    auto pattern = oneBar;
    pattern.ccs = { { 0.0, 64, 127 }, { 2.0, 1, 40 }, { 3.5, 64, 0 }, { 3.75, 64, 100 } };

    const auto tiled = tilePatternCCs (pattern, 6.0);

    struct Expected { double beat; int num, value; };
    const Expected expected[] = { { 0.0, 64, 127 }, { 2.0, 1, 40 }, { 3.5, 64, 0 }, { 3.75, 64, 100 },
                                  { 4.0, 64, 127 }, { 6.0 - 0.0001, 64, 0 } };

    ASSERT_EQ (tiled.size(), std::size (expected));

    for (size_t i = 0; i < tiled.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_NEAR (tiled[i].beat, expected[i].beat, 1e-9);
        EXPECT_EQ (tiled[i].num, expected[i].num);
        EXPECT_EQ (tiled[i].value, expected[i].value);
    }

    // Released pedal: nothing is added; a rest still gets its controllers.
    pattern.ccs = { { 0.0, 64, 127 }, { 3.0, 64, 0 } };
    EXPECT_EQ (tilePatternCCs (pattern, 4.0).size(), 2u);
    EXPECT_TRUE (tilePatternCCs (pattern, 0.0).empty());
    EXPECT_TRUE (applyPatternToChord (pattern, Chord(), 4.0, false, 0, 0).empty());
}
