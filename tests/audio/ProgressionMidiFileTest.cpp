/*
 * Builds MIDI files from chord progressions with buildProgressionMidiFile, writes them to memory,
 * reads them back with JUCE and compares every event as a line of text. The tests fix what the
 * builder writes: tempo and meter, note timing on a 960-tick grid with an 8-tick gap before each
 * note-off, ties, rests and odd lengths, and split tracks with one voice each. They also cover
 * pattern notes with their controllers and the melody track. Two further tests write real files:
 * one has the external midicsv tool read a file, and one checks that failed writes report failure
 * and leave the previous file untouched.
 */
#include <gtest/gtest.h>

#include "audio/ProgressionMidiFile.h"
#include "support/MidiText.h"
#include "support/ScopedFileSizeLimit.h"

#include <sys/stat.h>

using namespace harvane;
using harvane::test::ScopedFileSizeLimit;

namespace
{
    using Lines = std::vector<std::string>;

    /** One event as "tick text": "0 on 1 60 100", "3832 off 1 60", "3840 end". */
    std::string describe (const juce::MidiMessage& m)
    {
        // Times are still in ticks after reading, because readFrom leaves them unconverted;
        // rounding gives whole ticks for the comparison.
        return std::to_string (juce::roundToInt (m.getTimeStamp())) + " " + harvane::test::describeMidi (m);
    }

    /** Writes the file as it goes to disk and reads it back, as a host would. */
    std::vector<Lines> readBack (const juce::MidiFile& written, int* format = nullptr)
    {
        juce::MemoryOutputStream bytes;
        // Non-fatal checks are used because a helper that returns a value cannot use gtest's
        // ASSERT macros.
        EXPECT_TRUE (written.writeTo (bytes, 1));

        juce::MidiFile read;
        juce::MemoryInputStream input (bytes.getData(), bytes.getDataSize(), false);
        // Note-offs are not generated on reading, so the lines show exactly the note-offs the
        // builder wrote.
        EXPECT_TRUE (read.readFrom (input, false, format));
        // Every timing below is in units of 960 ticks per quarter note: a 4-beat chord ends at
        // 3840.
        EXPECT_EQ (read.getTimeFormat(), 960);

        std::vector<Lines> tracks;

        for (int t = 0; t < read.getNumTracks(); ++t)
        {
            tracks.emplace_back();
            for (const auto* event : *read.getTrack (t))
                tracks.back().push_back (describe (event->message));
        }

        return tracks;
    }

    // The defaults are a 120 bpm, 4/4, single-track export at velocity 100 with no pattern or
    // melody.
    struct Options
    {
        float bpm = 120.0f;
        bool open = false;
        int velocity = 100;
        const CapturedPattern* pattern = nullptr;
        const std::vector<SavedMelodyEvent>* melody = nullptr;
        int num = 4, den = 4;
        bool split = false;
        bool equalVoices = false;
        int bassOctaves = 0;
    };

    std::vector<Lines> exported (const std::vector<Chord>& chords, const Options& o = {})
    {
        return readBack (buildProgressionMidiFile (chords, o.bpm, o.open, o.velocity, o.pattern, o.melody,
                                                   o.num, o.den, o.split, o.equalVoices, o.bassOctaves));
    }

    bool write (const juce::File& file, const std::vector<Chord>& chords, const Options& o = {})
    {
        return writeProgressionMidiFile (file, chords, o.bpm, o.open, o.velocity, o.pattern, o.melody,
                                         o.num, o.den, o.split, o.equalVoices, o.bassOctaves);
    }

    Chord lasting (Chord chord, float beats, bool tied = false)
    {
        chord.duration = beats;
        chord.tied = tied;
        return chord;
    }

    /** A folder of its own under the temporary folder, removed afterwards. */
    struct ScratchFolder
    {
        ScratchFolder()     { folder.createDirectory(); }
        // Write permission is restored before deleting, so a test that stops after making the
        // folder read-only still cleans up.
        ~ScratchFolder()    { ::chmod (folder.getFullPathName().toRawUTF8(), 0755); folder.deleteRecursively(); }

        const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                      .getChildFile ("harvane_midi_" + juce::Uuid().toString());
    };
}

TEST (ProgressionMidiFile, OneChordIsTempoMeterAndItsNotes)
{
    int format = 0;
    const auto tracks = readBack (buildProgressionMidiFile ({ Chord ("C", "maj") }, 120.0f, false, 100,
                                                            nullptr, nullptr, 4, 4, false, false, 0),
                                  &format);
    EXPECT_EQ (format, 1);
    ASSERT_EQ (tracks.size(), 1u);
    // The C major notes end 8 ticks before the chord's end at 3840, leaving a gap before the next
    // chord's notes start.
    EXPECT_EQ (tracks[0], (Lines { "0 tempo 07A120", "0 time 04 02 01 60",
                                   "0 on 1 60 100", "0 on 1 64 100", "0 on 1 67 100",
                                   "3832 off 1 60", "3832 off 1 64", "3832 off 1 67", "3840 end" }));
}

TEST (ProgressionMidiFile, TempoAndMeterBytes)
{
    struct Case { const char* what; float bpm; int num, den; std::string tempo, time; };

    // The last three cases pin down what is written for a denominator that is not a power of two,
    // for no meter at all, and for a denominator far beyond a byte.
    const Case cases[] = {
        { "120 in 4/4",                 120.0f,  4, 4,         "0 tempo 07A120", "0 time 04 02 01 60" },
        { "96 in 6/8",                  96.0f,   6, 8,         "0 tempo 098968", "0 time 06 03 01 60" },
        { "a denominator of 3",         120.0f,  3, 3,         "0 tempo 07A120", "0 time 03 02 01 60" },
        { "240 without a meter",        240.0f,  0, 0,         "0 tempo 03D090", "0 time 01 00 01 60" },
        { "a huge denominator",         120.0f,  4, 1 << 30,   "0 tempo 07A120", "0 time 04 06 01 60" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Options options;
        options.bpm = c.bpm;
        options.num = c.num;
        options.den = c.den;
        const auto tracks = exported ({ Chord ("C", "maj") }, options);
        EXPECT_EQ (tracks[0][0], c.tempo);
        EXPECT_EQ (tracks[0][1], c.time);
    }
}

TEST (ProgressionMidiFile, TiesRestsAndShortChordsKeepTheirPlaceOnTheGrid)
{
    struct Case { const char* what; std::vector<Chord> chords; Lines notes; };

    // Two 4-beat C major chords, the second tied, give one note of 8 beats: off at 7680 − 8 =
    // 7672. A 1-beat chord, a 2-beat rest and a 1-beat chord put D minor at 3 × 960 = 2880. A
    // length of 0.005 beats is about 4.8 ticks, so the file ends at 5 while the note-off falls at
    // tick 1, after its start rather than 8 ticks before the end. A negative length adds no time,
    // so F major also starts at 0.
    const Case cases[] = {
        { "equal tied chords sound once", { Chord ("C", "maj"), lasting (Chord ("C", "maj"), 4.0f, true) },
          { "0 on 1 60 100", "0 on 1 64 100", "0 on 1 67 100", "7672 off 1 60", "7672 off 1 64", "7672 off 1 67", "7680 end" } },
        { "a rest moves the next chord on", { lasting (Chord ("C", "maj"), 1.0f), lasting (Chord(), 2.0f), lasting (Chord ("D", "min"), 1.0f) },
          { "0 on 1 60 100", "0 on 1 64 100", "0 on 1 67 100", "952 off 1 60", "952 off 1 64", "952 off 1 67",
            "2880 on 1 62 100", "2880 on 1 65 100", "2880 on 1 69 100", "3832 off 1 62", "3832 off 1 65", "3832 off 1 69", "3840 end" } },
        { "a chord shorter than the gap still ends after it starts", { lasting (Chord ("C", "maj"), 0.005f) },
          { "0 on 1 60 100", "0 on 1 64 100", "0 on 1 67 100", "1 off 1 60", "1 off 1 64", "1 off 1 67", "5 end" } },
        { "a negative length takes no time", { lasting (Chord ("C", "maj"), -2.0f), lasting (Chord ("F", "maj"), 1.0f) },
          { "0 on 1 60 100", "0 on 1 64 100", "0 on 1 67 100", "1 off 1 60", "1 off 1 64", "1 off 1 67",
            "0 on 1 65 100", "0 on 1 69 100", "0 on 1 72 100", "952 off 1 65", "952 off 1 69", "952 off 1 72", "960 end" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto notes = exported (c.chords)[0];
        notes.erase (notes.begin(), notes.begin() + 2);     // tempo and time signature

        // Reading sorts events by tick; compare in that order.
        auto expected = c.notes;
        // The sort is stable, so events on the same tick keep the order they were listed in.
        std::stable_sort (expected.begin(), expected.end(),
                          [] (const std::string& a, const std::string& b) { return std::stoi (a) < std::stoi (b); });
        EXPECT_EQ (notes, expected);
    }
}

TEST (ProgressionMidiFile, SplitTracksHoldOneVoiceEachAndEndTogether)
{
    // Two 8-beat chords last 16 beats, but the melody's note-off at beat 20 sets every track's end
    // to 20 × 960 = 19200.
    const std::vector<Chord> chords { lasting (Chord ("C", "maj"), 8.0f), lasting (Chord ("G", "7"), 8.0f) };
    const std::vector<SavedMelodyEvent> melody { { 0.0, true, 72, 90 }, { 20.0, false, 72, 0 } };

    Options options;
    options.split = true;
    options.melody = &melody;
    // A velocity of 500 is written as 127 for the chord notes, while the melody keeps its own 90
    // on channel 2.
    options.velocity = 500;

    const auto tracks = exported (chords, options);
    // Conductor, melody and four voice tracks, because G7 has four notes; voices are numbered from
    // the top note down.
    ASSERT_EQ (tracks.size(), 6u);
    EXPECT_EQ (tracks[0], (Lines { "0 tempo 07A120", "0 time 04 02 01 60", "19200 end" }));
    EXPECT_EQ (tracks[1], (Lines { "0 on 2 72 90", "0 name Melody", "19200 off 2 72", "19200 end" }));
    // C major has only three notes, so Voice 4 stays silent until G7 starts at 8 × 960 = 7680.
    EXPECT_EQ (tracks[2], (Lines { "0 name Voice 4", "7680 on 1 77 127", "15352 off 1 77", "19200 end" }));   // only G7's top note
    EXPECT_EQ (tracks[3][0], "0 on 1 67 127");
    EXPECT_EQ (tracks[3][1], "0 name Voice 3");
    EXPECT_EQ (tracks[5][1], "0 name Voice 1");
    EXPECT_EQ (tracks[5][2], "7672 off 1 60");

    for (const auto& track : tracks)
        EXPECT_EQ (track.back(), "19200 end");

    // An empty melody still gets its track when splitting, and adds nothing otherwise.
    const std::vector<SavedMelodyEvent> none;
    options.melody = &none;
    options.velocity = 100;
    const auto withEmptyMelody = exported ({ Chord ("C", "maj") }, options);
    // Conductor, melody and three voices for C major's three notes.
    ASSERT_EQ (withEmptyMelody.size(), 5u);
    EXPECT_EQ (withEmptyMelody[1], (Lines { "0 name Melody", "3840 end" }));

    options.split = false;
    EXPECT_EQ (exported ({ Chord ("C", "maj") }, options).size(), 1u);
}

TEST (ProgressionMidiFile, PatternChordsKeepTheirRecordedLoudnessAndShareTheirControllers)
{
    CapturedPattern pattern;
    pattern.totalBeats = 4.0;
    pattern.notes = { { 0.0, 1.0, 60, 70, 0, 0 }, { 1.0, 1.0, 64, 200, 1, 0 } };
    pattern.ccs = { { 0.0, 64, 127 } };
    pattern.strict = true;

    Options options;
    options.pattern = &pattern;
    // Pattern notes keep their recorded velocity, 70, and 200 is written as 127; the chord
    // velocity of 20 plays no part.
    options.velocity = 20;      // the chord velocity does not scale pattern notes

    // The controller recorded at 0 is reset to 0 at the pattern's end, 4 × 960 = 3840, so it does
    // not stay held after the file ends.
    EXPECT_EQ (exported ({ Chord ("C", "maj") }, options)[0],
               (Lines { "0 tempo 07A120", "0 time 04 02 01 60", "0 on 1 60 70", "0 cc 1 64 127",
                        "952 off 1 60", "960 on 1 64 127", "1912 off 1 64",
                        "3840 cc 1 64 0", "3840 end" }));

    options.split = true;
    const auto tracks = exported ({ Chord ("C", "maj") }, options);
    ASSERT_EQ (tracks.size(), 3u);
    // With split tracks, each voice track carries its own copy of the controllers along with its
    // single note.
    EXPECT_EQ (tracks[1], (Lines { "0 name Voice 2", "0 cc 1 64 127", "960 on 1 64 127", "1912 off 1 64", "3840 cc 1 64 0", "3840 end" }));
    EXPECT_EQ (tracks[2], (Lines { "0 on 1 60 70", "0 name Voice 1", "0 cc 1 64 127", "952 off 1 60", "3840 cc 1 64 0", "3840 end" }));
}

TEST (ProgressionMidiFile, AnIndependentReaderSeesTheSameTracksAndNotes)
{
    // midicsv reads the file as any sequencer would; what it prints is what a DAW will see.
    ScratchFolder scratch;
    const auto file = scratch.folder.getChildFile ("Harvane-progression.mid");
    const std::vector<SavedMelodyEvent> melody { { 1.0, true, 76, 90 }, { 2.0, false, 76, 0 } };

    Options options;
    options.bpm = 96.0f;
    options.num = 6;
    options.den = 8;
    options.split = true;
    options.melody = &melody;
    ASSERT_TRUE (write (file, { lasting (Chord ("A", "min"), 3.0f), lasting (Chord ("E", "maj"), 3.0f) }, options));

    juce::ChildProcess midicsv;
    // The test needs the midicsv program on the path; if it cannot be started the test fails here.
    ASSERT_TRUE (midicsv.start (juce::StringArray { "midicsv", file.getFullPathName() }));
    const auto text = midicsv.readAllProcessOutput();
    EXPECT_EQ (midicsv.getExitCode(), 0u);

    juce::StringArray lines;
    lines.addLines (text);
    lines.removeEmptyStrings();
    lines.trim();

    const auto has = [&lines] (const char* line) { return lines.contains (line); };
    // midicsv numbers tracks from 1 and channels from 0, so JUCE's channel 1 shows as 0 and the
    // melody's channel 2 as 1.
    EXPECT_TRUE (has ("0, 0, Header, 1, 5, 960")) << text;           // conductor, melody, three voices
    // Microseconds per quarter note at 96 bpm: 60,000,000 / 96 = 625000.
    EXPECT_TRUE (has ("1, 0, Tempo, 625000"));
    EXPECT_TRUE (has ("1, 0, Time_signature, 6, 3, 1, 96"));
    EXPECT_TRUE (has ("2, 0, Title_t, \"Melody\""));
    // The melody note from beat 1 to beat 2 sits at 960 and 1920.
    EXPECT_TRUE (has ("2, 960, Note_on_c, 1, 76, 90"));
    EXPECT_TRUE (has ("2, 1920, Note_off_c, 1, 76, 0"));
    EXPECT_TRUE (has ("3, 0, Title_t, \"Voice 3\""));
    EXPECT_TRUE (has ("3, 0, Note_on_c, 0, 76, 100"));               // A minor's top note, E
    // A minor lasts 3 beats, 2880 ticks, and its note ends 8 ticks before that.
    EXPECT_TRUE (has ("3, 2872, Note_off_c, 0, 76, 0"));
    EXPECT_TRUE (has ("5, 2880, Note_on_c, 0, 64, 100"));            // E major's root, in Voice 1
    EXPECT_TRUE (has ("5, 5752, Note_off_c, 0, 64, 0"));
    // Two 3-beat chords end together at 6 × 960 = 5760.
    EXPECT_TRUE (has ("5, 5760, End_track"));
    EXPECT_TRUE (has ("0, 0, End_of_file"));
}

TEST (ProgressionMidiFile, AFailedWriteKeepsTheOldFileAndSaysSo)
{
    ScratchFolder scratch;
    const auto file = scratch.folder.getChildFile ("song.mid");
    ASSERT_TRUE (file.replaceWithText ("the previous export"));
    // 64 four-note-plus chords make a file that cannot fit under the 256 size limit set below.
    const std::vector<Chord> progression (64, Chord ("C", "7", { "9", "13" }));

    EXPECT_FALSE (write (file, {})) << "an empty progression writes nothing";

    {
        ScopedFileSizeLimit fullDisk (256);
        // Under the size limit the write must report failure rather than leave a truncated file in
        // place.
        EXPECT_FALSE (write (file, progression));
    }

    EXPECT_EQ (file.loadFileAsString(), "the previous export");
    // Only song.mid is left in the folder, so the failed writes have not left any other file
    // behind.
    EXPECT_EQ (scratch.folder.findChildFiles (juce::File::findFiles, false, "*").size(), 1) << "no temporary file is left";

    // Something that is not a folder where the folder should be.
    const auto blocked = scratch.folder.getChildFile ("not a folder");
    ASSERT_TRUE (blocked.replaceWithText ("x"));
    EXPECT_FALSE (write (blocked.getChildFile ("song.mid"), progression));

    // A folder without write permission (the superuser ignores permissions, so only where
    // they hold).
    ASSERT_EQ (::chmod (scratch.folder.getFullPathName().toRawUTF8(), 0555), 0);

    // Creating a probe file shows whether the permission is actually enforced; when it succeeds,
    // the read-only check is skipped.
    if (! scratch.folder.getChildFile ("probe").create().wasOk())
    {
        EXPECT_FALSE (write (file, progression));
        EXPECT_EQ (file.loadFileAsString(), "the previous export");
    }

    ::chmod (scratch.folder.getFullPathName().toRawUTF8(), 0755);

    // With write permission restored, the same progression writes in full and JUCE can read the
    // result.
    ASSERT_TRUE (write (file, progression));
    EXPECT_EQ (juce::MidiFile().readFrom (*file.createInputStream()), true);
}
