/*
 * Tests harmonizeMelody, which takes notes timed in ticks, the ticks per quarter, the file's end
 * in ticks, a slot length (rhythm) and grid offset in beats, a key and a beat offset for events.
 * It returns a placeholder chord for each slot and MIDI events for the melody. The first test is
 * driven by a table and reads each placeholder's melody-note name through names(). The second test
 * checks the order, beats, channel and velocity of the events.
 */
#include <gtest/gtest.h>

#include "audio/MelodyHarmonization.h"

namespace harvane::test
{
namespace
{

// Ticks per quarter for every call here; the helpers below give beats, which are scaled by it.
constexpr int tpq = 480;

// Converts beats to ticks, e.g. note (64, 8, 9) spans ticks 3840 to 4320.
TimedNote note (int number, double startBeat, double endBeat, int velocity = 90)
{
    return { number, startBeat * tpq, endBeat * tpq, velocity };
}

// Besides listing the melody note of each slot, checks that every placeholder still has an empty
// root, so no chord has been chosen yet.
juce::StringArray names (const MelodyHarmonization& result)
{
    juce::StringArray list;

    for (const auto& chord : result.placeholders)
    {
        EXPECT_TRUE (chord.root.isEmpty());
        list.add (chord.melodyNote);
    }

    return list;
}

TEST (MelodyHarmonization, SlotsStartAtTheFirstNoteAndAreNamedByTheNoteHeardThere)
{
    struct Case
    {
        const char* what;
        std::vector<TimedNote> notes;
        double fileEndBeats;
        float rhythm, offset;
        KeyInfo key;
        juce::StringArray expected;
    };

    // Traced for "melody from bar 3": the grid starts at beat 8 with 2-beat slots up to beat 14,
    // so [8,10) hears E, [10,12) hears C and [12,14) hears G. The D at beat 9 starts inside a slot
    // and does not name it.
    const Case cases[] = {
        { "melody from bar 3", { note (64, 8, 9), note (62, 9, 10), note (60, 10, 12), note (67, 12, 14) }, 14, 2, 0,
          {}, { "E", "C", "G" } },
        { "held note wins over one starting inside", { note (60, 0, 3), note (62, 2.5, 4) }, 4, 2, 0, {}, { "C", "C" } },
        { "a thirty-second ringing in does not count", { note (60, 0, 2.125), note (62, 3, 4) }, 4, 2, 0, {}, { "C", "D" } },
        { "silence leaves the melody note empty", { note (60, 0, 1) }, 6, 2, 0, {}, { "C", "", "" } },
        { "flats when the key prefers them", { note (70, 0, 2) }, 2, 2, 0, KeyInfo { "F", "major" }, { "Bb" } },
        { "sharps otherwise", { note (70, 0, 2) }, 2, 2, 0, KeyInfo { "G", "major" }, { "A#" } },
        { "offset starts the grid later", { note (60, 0, 1), note (62, 1, 3) }, 3, 2, 1, {}, { "D" } },
        { "no notes: slots over the file", {}, 4, 2, 0, {}, { "", "" } },
        { "65 slots are refused", { note (60, 0, 130) }, 130, 2, 0, {}, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // fileEndBeats is scaled to ticks like the notes; the last argument is the event offset,
        // which plays no part in the names.
        const auto result = harmonizeMelody (c.notes, tpq, c.fileEndBeats * tpq, c.rhythm, c.offset, c.key, 0.0);
        EXPECT_EQ (names (result), c.expected);
    }

    // A negative ticks-per-quarter gives no placeholders at all.
    EXPECT_TRUE (harmonizeMelody ({ note (60, 0, 1) }, -25, 480.0, 2, 0, {}, 0.0).placeholders.empty());
}

TEST (MelodyHarmonization, EventsAreOnChannelTwoFromTheBeatOffsetWithOffsBeforeOns)
{
    // A legato repeat: the first 60 ends where the second starts.
    const auto result = harmonizeMelody ({ note (60, 4, 5, 300), note (60, 5, 6, 300), note (55, 0, 1, 300) }, tpq, 6 * tpq, 1, 0, {}, 10.0);

    struct Expected { double beat; bool on; int number; };
    // Expected beats are the note's beat plus the offset of 10. The 55 given last comes out first,
    // and at beat 15 the off of the first 60 precedes the on of the second.
    const Expected expected[] = { { 10.0, true, 55 }, { 11.0, false, 55 }, { 14.0, true, 60 },
                                  { 15.0, false, 60 }, { 15.0, true, 60 }, { 16.0, false, 60 } };

    // Asserted rather than expected, so the loop below never indexes past the end of expected.
    ASSERT_EQ (result.events.size(), std::size (expected));

    for (size_t i = 0; i < result.events.size(); ++i)
    {
        SCOPED_TRACE (i);
        const auto& event = result.events[i];
        EXPECT_DOUBLE_EQ (event.beat, expected[i].beat);
        EXPECT_EQ (event.message.isNoteOn(), expected[i].on);
        EXPECT_EQ (event.message.getChannel(), 2);
        EXPECT_EQ (event.message.getNoteNumber(), expected[i].number);

        // Only note-ons carry a checked velocity; the 300 given in comes out as 127.
        if (expected[i].on)
        {
            EXPECT_EQ (event.message.getVelocity(), 127);
        }
    }
}

} // namespace
} // namespace harvane::test
