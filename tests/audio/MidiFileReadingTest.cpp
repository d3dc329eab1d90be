/*
 * Tests readMidiFile, which turns a MIDI file, or an already parsed juce::MidiFile, into ticks per
 * quarter, tempo, meter, notes paired with their velocities, an end time and a readable flag.
 * Small helpers stamp messages at ticks, and MidiFixture writes the tracks to a file. Most tests
 * run rows of a table under SCOPED_TRACE. Pairing is also checked against the notes obtained when
 * JUCE's own note-off matching runs first. Unreadable inputs, the size limit, SMPTE timing and two
 * files from an outside tool are covered too.
 */
#include <gtest/gtest.h>

#include "audio/MidiFileReading.h"
#include "support/MidiFixtures.h"
#include "theory/ImportPreview.h"

#include <sys/stat.h>

using namespace harvane;
using namespace harvane::test;

namespace
{
using Notes = std::vector<std::tuple<int, double, double>>;

// Drops velocities and keeps (note, start, end) in the order the reading lists them, so row
// expectations also pin down that order.
Notes notesOf (const MidiFileReading& reading)
{
    Notes notes;

    for (const auto& n : reading.notes)
        notes.emplace_back (n.midiNote, n.start, n.end);

    return notes;
}

// A tempo event holds microseconds per quarter, 60,000,000 / bpm rounded; 90 bpm becomes 666,667.
juce::MidiMessage tempo (double tick, double bpm)
{
    return at (tick, juce::MidiMessage::tempoMetaEvent (juce::roundToInt (60'000'000.0 / bpm)));
}

// A time-signature meta event placed at the given tick.
juce::MidiMessage meter (double tick, int numerator, int denominator)
{
    return at (tick, juce::MidiMessage::timeSignatureMetaEvent (numerator, denominator));
}

// A note-on on the given channel, placed at the given tick.
juce::MidiMessage on (double tick, int channel, int note, int velocity = 100)
{
    return at (tick, juce::MidiMessage::noteOn (channel, note, (juce::uint8) velocity));
}

// A note-off on the given channel, placed at the given tick.
juce::MidiMessage off (double tick, int channel, int note)
{
    return at (tick, juce::MidiMessage::noteOff (channel, note));
}

/** The tracks written to a file at 480 ticks per quarter. */
MidiFixture fileOfTracks (const std::vector<juce::MidiMessageSequence>& tracks)
{
    // Fixed at 480 ticks per quarter, so the tick values in the rows are read as 480 to a beat.
    juce::MidiFile midiFile;
    midiFile.setTicksPerQuarterNote (480);

    for (const auto& t : tracks)
        midiFile.addTrack (t);

    return MidiFixture (midiFile);
}

using NotesWithVelocity = std::vector<std::tuple<int, double, double, int>>;

// Keeps the velocity in each tuple, so comparisons with JUCE's pairing also catch a note given the
// wrong note-on's velocity.
NotesWithVelocity withVelocities (const std::vector<TimedNote>& notes)
{
    NotesWithVelocity result;

    for (const auto& n : notes)
        result.emplace_back (n.midiNote, n.start, n.end, n.velocity);

    return result;
}

/** What the reading gives when JUCE's own note-off matching pairs the notes first. */
NotesWithVelocity notesAfterJuceMatching (const juce::File& file)
{
    juce::FileInputStream in (file);
    juce::MidiFile matched;

    // readFrom with true asks JUCE to create matching note-offs while parsing; a file JUCE cannot
    // parse gives an empty list, which then fails the comparison.
    if (! matched.readFrom (in, true))
        return {};

    // Passes the parsed juce::MidiFile straight in, so both sides of the comparison use the same
    // reading code after pairing.
    return withVelocities (readMidiFile (matched).notes);
}

/** count messages made by a function of the index, one after another on a track. */
template <typename MakeMessage>
juce::MidiMessageSequence generatedTrack (int count, MakeMessage&& make)
{
    // Messages are added in index order; make decides each one's tick, so ticks may repeat.
    juce::MidiMessageSequence sequence;

    for (int i = 0; i < count; ++i)
        sequence.addEvent (make (i));

    return sequence;
}
} // namespace

TEST (MidiFileReading, TheFirstTempoOtherThan120WinsAcrossTracksClampedToTheDialogRange)
{
    struct Row { const char* what; juce::MidiMessage first; double second; float expected; };
    // In each row the first track also holds a 60 bpm tempo at tick 960. The rows expect that 60
    // only when the first tempo is passed over, and the second track's tempo when the first is
    // exactly 120.
    const Row rows[] = {
        { "120 in the first track lets the second track's tempo in", tempo (0, 120.0), 90.0,  90.0f },
        { "a first tempo other than 120 stays",                     tempo (0, 100.0), 90.0,  100.0f },
        { "a very fast tempo is clamped to 300",                    tempo (0, 400.0), 90.0,  300.0f },
        { "a very slow tempo is clamped to 20",                     tempo (0, 10.0),  90.0,  20.0f },
        { "a tempo of zero length is passed over",                  rawMeta (0, { 0xFF, 0x51, 3, 0, 0, 0 }), 90.0, 60.0f },
        { "a tempo event without its bytes is passed over",         rawMeta (0, { 0xFF, 0x51, 1, 0x07 }),    90.0, 60.0f },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        const MidiFixture file { track ({ row.first, tempo (960, 60.0) }),
                                 track ({ tempo (0, row.second), on (0, 1, 60), off (480, 1, 60) }) };
        // Tolerance is needed because bpm comes back from rounded microseconds; 666,667 µs gives
        // about 89.99995 bpm.
        EXPECT_NEAR (readMidiFile (file.getFile()).bpm, row.expected, 0.01f);
    }
}

TEST (MidiFileReading, EachTracksFirstUsableTimeSignatureOverridesEarlierTracks)
{
    struct Row { const char* what; juce::MidiMessage first, second; int numerator, denominator; };
    // The second track always carries a 2/2 at tick 960 after its first signature; no row expects
    // it, not even when that first signature is ignored.
    const Row rows[] = {
        { "the last track's meter wins",                 meter (0, 3, 4), meter (0, 6, 8),                         6, 8 },
        { "a denominator byte beyond 64ths is ignored",  meter (0, 3, 4), rawMeta (0, { 0xFF, 0x58, 4, 7, 200, 24, 8 }), 3, 4 },
        { "a denominator byte of 7 is ignored",          meter (0, 3, 4), rawMeta (0, { 0xFF, 0x58, 4, 7, 7, 24, 8 }),   3, 4 },
        { "a numerator of 0 is ignored",                 meter (0, 3, 4), rawMeta (0, { 0xFF, 0x58, 4, 0, 2, 24, 8 }),   3, 4 },
        { "64ths are the finest note value read",        meter (0, 3, 4), rawMeta (0, { 0xFF, 0x58, 4, 7, 6, 24, 8 }),   7, 64 },
        { "only a track's first signature counts",       meter (0, 5, 4), meter (0, 3, 4),                         3, 4 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // Notes are added so the file holds more than meta events.
        const MidiFixture file { track ({ row.first }), track ({ row.second, meter (960, 2, 2), on (0, 1, 60), off (480, 1, 60) }) };
        const auto reading = readMidiFile (file.getFile());
        EXPECT_EQ (reading.meterNumerator, row.numerator);
        EXPECT_EQ (reading.meterDenominator, row.denominator);
    }

    const MidiFixture withoutMeter { noteTrack ({ { 60, 0, 480 } }) };
    // A file with no time-signature event at all reports no meter.
    EXPECT_FALSE (readMidiFile (withoutMeter.getFile()).hasMeter());
}

TEST (MidiFileReading, NotesPairAcrossChannelsAndTheLastOnesCloseAtTheFilesEnd)
{
    struct Row { const char* what; std::vector<juce::MidiMessageSequence> tracks; Notes expected; };
    // In the last row the notes left sounding close at 1920, where the longer track ends, not at
    // 960 where their own track ends.
    const Row rows[] = {
        { "a note struck on two channels runs from the second note-on to the first note-off",
          { track ({ on (0, 1, 60), on (100, 2, 60), off (200, 1, 60), off (300, 2, 60) }) },
          { { 60, 100, 200 } } },
        { "striking a sounding note again on its channel closes it there",
          { track ({ on (0, 1, 60), on (100, 1, 60), off (200, 1, 60), off (300, 1, 60) }) },
          { { 60, 0, 100 }, { 60, 100, 200 } } },
        { "a note-on at velocity 0 is a note-off; a stray note-off is ignored",
          { track ({ off (0, 1, 64), on (0, 1, 60), on (480, 1, 60, 0) }) },
          { { 60, 0, 480 } } },
        { "notes left sounding last to the end of the whole file, lowest first",
          { track ({ on (0, 1, 67), on (0, 1, 60), at (960, juce::MidiMessage::endOfTrack()) }),
            track ({ on (0, 1, 72), off (240, 1, 72), at (1920, juce::MidiMessage::endOfTrack()) }) },
          { { 60, 0, 1920 }, { 67, 0, 1920 }, { 72, 0, 240 } } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // Built with fileOfTracks because the rows hold vectors of tracks, not separate messages.
        const auto file = fileOfTracks (row.tracks);
        EXPECT_EQ (notesOf (readMidiFile (file.getFile())), row.expected);
    }
}

TEST (MidiFileReading, NotesPairInOnePassAsJucesOwnNoteOffMatchingPairsThem)
{
    struct Row { const char* what; std::vector<juce::MidiMessageSequence> tracks; size_t notes; };
    // The expected counts follow from the rows. For example, the two tracks in "left open" strike
    // 60, 60 and 64, then 64 twice, giving 5 notes, and the stray note-off on channel 2 leaves
    // channel 1's first 60 to close at its re-strike at 100.
    const Row rows[] = {
        { "strikes of one note overlapping on two channels",
          { track ({ on (0, 1, 60, 40), on (100, 2, 60, 90), off (200, 1, 60), off (300, 2, 60) }) }, 1 },
        { "re-strikes on one channel before any release",
          { track ({ on (0, 1, 60, 10), on (100, 1, 60, 20), on (200, 1, 60, 30), off (300, 1, 60) }) }, 3 },
        { "a re-strike at the tick another channel releases the note",
          { track ({ on (0, 1, 60), on (50, 2, 60), off (100, 2, 60), on (100, 1, 60), off (200, 1, 60) }) }, 2 },
        { "re-strikes interleaved with another channel's strike",
          { track ({ on (0, 1, 60), on (5, 2, 60), on (10, 1, 60), off (20, 2, 60), off (30, 1, 60) }) }, 2 },
        { "another channel's release does not end a channel's strike for it",
          { track ({ on (0, 1, 60), off (50, 2, 60), on (100, 1, 60), off (200, 1, 60) }) }, 2 },
        { "velocity-0 note-ons among re-strikes",
          { track ({ on (0, 1, 60), on (100, 1, 60), on (200, 1, 60, 0), on (300, 1, 60), off (400, 1, 60) }) }, 3 },
        { "re-struck notes left open at the file's end",
          { track ({ on (0, 1, 60), on (100, 1, 60), on (100, 1, 64), at (1000, juce::MidiMessage::endOfTrack()) }),
            track ({ on (0, 3, 64), on (400, 3, 64), at (1500, juce::MidiMessage::endOfTrack()) }) }, 5 },

        // The shapes that once took minutes at 4 MB, small.
        { "the same note struck again and again without release",
          { generatedTrack (400, [] (int i) { return on (i * 10.0, 1, 60, 1 + i % 127); }) }, 400 },
        { "a drum track without note-offs",
          { generatedTrack (400, [] (int i) { return on (i * 60.0, 10, 36 + (i * 5) % 11, 100); }) }, 400 },
        { "triads, each released before the next",
          { generatedTrack (600, [] (int i) { const auto tick = (i / 6) * 480.0;
                                              // Each group of six messages shares a tick of (i /
                                              // 6) * 480. The first three turn on 60, 64 and 68,
                                              // and the last three turn them off 240 ticks later.
                                              // For example i = 10 is in group 1 with i % 6 = 4,
                                              // so it is the off of 64 at tick 720. 100 groups
                                              // give 300 notes.
                                              const auto note = 60 + (i % 3) * 4;
                                              return i % 6 < 3 ? on (tick, 1, note) : off (tick + 240.0, 1, note); }) }, 300 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        const auto file = fileOfTracks (row.tracks);
        const auto notes = withVelocities (readMidiFile (file.getFile()).notes);
        // The count pins down the case by itself; the next check requires the same notes, times
        // and velocities as JUCE's pairing.
        EXPECT_EQ (notes.size(), row.notes);
        EXPECT_EQ (notes, notesAfterJuceMatching (file.getFile()));
    }
}

TEST (MidiFileReading, EachNoteKeepsTheVelocityOfTheNoteOnThatStartedIt)
{
    juce::MidiFile midiFile;
    midiFile.setTicksPerQuarterNote (480);
    // Note 60 is struck on channel 1 and then channel 2, released once on channel 1, then 62 is
    // struck and never released.
    midiFile.addTrack (track ({ on (0, 1, 60, 40), on (100, 2, 60, 90), off (200, 1, 60), on (300, 1, 62, 127) }));

    const MidiFixture file (midiFile);
    const auto notes = readMidiFile (file.getFile()).notes;

    ASSERT_EQ (notes.size(), 2u);
    // Matches the pairing above: the note runs 100 to 200 and takes the second note-on's velocity.
    EXPECT_EQ (notes[0].velocity, 90);      // struck again on another channel: the later strike
    EXPECT_EQ (notes[1].velocity, 127);     // left sounding to the end
}

TEST (MidiFileReading, FilesThatCannotBeReadGiveNothingAndNeverBlock)
{
    // A temporary file name is turned into a directory to hold the bad inputs, and the directory
    // itself is one of them.
    const auto folder = juce::File::createTempFile ("reading");
    ASSERT_TRUE (folder.createDirectory());

    const auto garbage = folder.getChildFile ("garbage.mid");
    // Text that starts with the header tag but is not a valid MIDI file.
    garbage.replaceWithText ("MThd but not really a MIDI file");

    const auto pipe = folder.getChildFile ("pipe.mid");
    // A named pipe with no writer; an ordinary blocking open for reading would wait on it, so this
    // case finishing shows the reading returns.
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);

    for (const auto& file : { garbage, pipe, folder.getChildFile ("missing.mid"), folder })
    {
        SCOPED_TRACE (file.getFileName().toStdString());
        const auto reading = readMidiFile (file);
        // Every unreadable input gives the same defaults: not readable, 0 ticks per quarter, end
        // time 0, 120 bpm and no notes.
        EXPECT_FALSE (reading.readable);
        EXPECT_EQ (reading.ticksPerQuarter, 0);
        EXPECT_EQ (reading.endTime, 0.0);
        EXPECT_FLOAT_EQ (reading.bpm, 120.0f);
        EXPECT_TRUE (reading.notes.empty());
    }

    folder.deleteRecursively();
}

TEST (MidiFileReading, AFileBeyondTheSizeLimitIsNotRead)
{
    const auto fileWithText = [] (int textLength)
    {
        // The length of the text meta event sets the file's size.
        return MidiFixture { track ({ at (0, juce::MidiMessage::textMetaEvent (1, juce::String::repeatedString ("a", textLength))),
                                      on (0, 1, 60), off (480, 1, 60) }) };
    };

    const auto small = fileWithText (1000);
    EXPECT_TRUE (readMidiFile (small.getFile()).readable);

    // A text as long as the limit makes the file larger than the limit once headers and notes are
    // added, which the assertion below confirms before the real check.
    const auto large = fileWithText ((int) maxReadableMidiFileBytes);
    ASSERT_GT (large.getFile().getSize(), maxReadableMidiFileBytes);
    EXPECT_FALSE (readMidiFile (large.getFile()).readable);
}

TEST (MidiFileReading, SmpteTimingKeepsItsNegativeTimeFormat)
{
    const MidiFixture file (MidiFixture::SmpteTiming {}, { noteTrack ({ { 60, 0, 1000 }, { 64, 0, 1000 } }) });

    const auto reading = readMidiFile (file.getFile());
    EXPECT_TRUE (reading.readable);
    // The header's timing value is kept as the negative short the fixture wrote, not converted to
    // ticks per quarter.
    EXPECT_EQ (reading.ticksPerQuarter, (short) 0xE728);
    EXPECT_EQ (reading.notes.size(), 2u);
}

TEST (MidiFileReading, ReadsFilesWrittenByAnIndependentTool)
{
    // Written by abc2midi from the .abc files beside them.
    const auto chords = readMidiFile (testDataFile ("block-chords.mid"));
    ASSERT_TRUE (chords.readable);
    EXPECT_EQ (chords.ticksPerQuarter, 480);
    EXPECT_NEAR (chords.bpm, 90.0f, 0.01f);
    EXPECT_EQ (chords.meterNumerator, 3);
    EXPECT_EQ (chords.meterDenominator, 4);
    ASSERT_EQ (chords.notes.size(), 12u);
    // The first note in the reading's order is 67, from tick 21 to 1440.
    EXPECT_EQ (notesOf (chords).front(), std::make_tuple (67, 21.0, 1440.0));

    // The block chords are found to overlap and the melody is not, using the same spans check the
    // import preview uses.
    EXPECT_TRUE (hasSimultaneousNotes (noteSpansOf (chords.notes), chords.ticksPerQuarter));

    const auto melody = readMidiFile (testDataFile ("melody.mid"));
    ASSERT_TRUE (melody.readable);
    EXPECT_NEAR (melody.bpm, 140.0f, 0.01f);
    EXPECT_EQ (melody.meterNumerator, 4);
    EXPECT_EQ (melody.notes.size(), 15u);

    EXPECT_FALSE (hasSimultaneousNotes (noteSpansOf (melody.notes), melody.ticksPerQuarter));
}
