/*
 * Tests turning captured MIDI events, given with sample positions, into a one-track MIDI file, and
 * writing that file into a folder. The first tests check the tick timing, trimming, tempo clamping
 * and refusal without a note-on. The later tests check file permissions, refusal to write through
 * existing files or links, cleanup after failed writes, and the shape of generated names. They
 * share one short capture and a temporary folder that removes itself.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "audio/CapturedMidiFile.h"
#include "support/ScopedFileSizeLimit.h"

namespace harvane::test
{
namespace
{
    /** Tick and raw bytes of every event of the single track, the tempo event included. */
    std::vector<std::pair<double, juce::String>> eventsOf (const juce::MidiFile& midi)
    {
        std::vector<std::pair<double, juce::String>> result;

        // Only track 0 is read, because these captures hold a single track.
        for (const auto* holder : *midi.getTrack (0))
            result.emplace_back (holder->message.getTimeStamp(),
                                 juce::String::toHexString (holder->message.getRawData(), holder->message.getRawDataSize(), 0));

        return result;
    }

    // At 48 kHz, 12,000 samples are a quarter second, so the pedal comes half a quarter note
    // before the note at 120 BPM.
    const std::vector<SampleMidiEvent> pedalThenNote {
        { 12000, 0xb0, 64, 127 },       // pedal pressed before the first note
        { 24000, 0x90, 60, 100 },
        { 48000, 0x80, 60, 0 },
    };

    struct ScopedFolder
    {
        juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getNonexistentChildFile ("harvane-capture-test", "");
        ScopedFolder()      { folder.createDirectory(); }
        // The permission is restored first because a test may leave the folder at 0500, which
        // would stop deleteRecursively from removing its contents.
        ~ScopedFolder()     { ::chmod (folder.getFullPathName().toRawUTF8(), 0700); folder.deleteRecursively(); }
    };
} // namespace

TEST (CapturedMidiFile, TheTempoEventAndTicksFollowTheTempoAndTrimming)
{
    // Trimmed, the note-on at 24,000 samples moves to tick 0 and the earlier pedal event is
    // dropped. At 40 BPM a quarter is 72,000 samples, so the 24,000-sample note lasts 160 ticks.
    struct Case { double bpm; bool trim; const char* tempoBytes; std::vector<std::pair<double, juce::String>> notes; };
    // 48 kHz throughout; at 120 BPM 24,000 samples are one quarter (480 ticks).
    const Case cases[] = {
        { 120.0, true,  "ff510307a120", { { 0.0, "903c64" }, { 480.0, "803c00" } } },
        { 120.0, false, "ff510307a120", { { 240.0, "b0407f" }, { 480.0, "903c64" }, { 960.0, "803c00" } } },
        { 40.0,  true,  "ff510316e360", { { 0.0, "903c64" }, { 160.0, "803c00" } } },
        { 10.0,  true,  "ff510316e360", { { 0.0, "903c64" }, { 160.0, "803c00" } } },     // clamped to 40
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.bpm) + (c.trim ? " trimmed" : ""));
        const auto midi = capturedMidiFile (pedalThenNote, c.bpm, 48000.0, c.trim);
        // The tempo event is expected first at tick 0, ahead of the case's note events.
        ASSERT_TRUE (midi.has_value());
        EXPECT_EQ (midi->getTimeFormat(), 480);

        auto expected = c.notes;
        expected.insert (expected.begin(), { 0.0, c.tempoBytes });
        EXPECT_EQ (eventsOf (*midi), expected);
    }
}

TEST (CapturedMidiFile, ACaptureWithoutANoteOnGivesNoFile)
{
    EXPECT_FALSE (capturedMidiFile ({ { 0, 0xb0, 64, 127 }, { 10, 0xb0, 64, 0 } }, 120.0, 48000.0, true).has_value());
    // A note-on with velocity 0 counts as a note-off in MIDI, so this capture has no real note-on
    // either.
    EXPECT_FALSE (capturedMidiFile ({ { 0, 0x80, 60, 0 }, { 10, 0x90, 60, 0 } }, 120.0, 48000.0, false).has_value());
    EXPECT_FALSE (capturedMidiFile ({}, 120.0, 48000.0, false).has_value());
}

TEST (CapturedMidiFile, IsWrittenOwnerOnlyAndNeverIntoAPlantedFileOrLink)
{
    ScopedFolder scoped;
    const auto midi = capturedMidiFile (pedalThenNote, 120.0, 48000.0, true);
    ASSERT_TRUE (midi.has_value());

    const auto planted = scoped.folder.getChildFile ("harvane_captured_planted.mid");
    const auto target = scoped.folder.getChildFile ("victim.txt");
    const auto link = scoped.folder.getChildFile ("harvane_captured_link.mid");
    ASSERT_TRUE (planted.replaceWithText ("planted"));
    ASSERT_TRUE (target.replaceWithText ("victim"));
    ASSERT_TRUE (target.createSymbolicLink (link, true));

    const juce::StringArray names { planted.getFileName(), link.getFileName(), "harvane_captured_0123abcd.mid" };
    auto next = 0;
    // The name supplier is called again each time a name is taken. The first two names already
    // exist, as a plain file and a symbolic link, so only the third may be used.
    const auto written = writeCapturedMidiFile (*midi, scoped.folder, [&] { return names[next++]; });

    EXPECT_EQ (written, scoped.folder.getChildFile ("harvane_captured_0123abcd.mid"));
    EXPECT_EQ (planted.loadFileAsString(), "planted");
    EXPECT_EQ (target.loadFileAsString(), "victim");

    struct stat info {};
    ASSERT_EQ (::stat (written.getFullPathName().toRawUTF8(), &info), 0);
    // Only the owner may read and write the written file.
    EXPECT_EQ (info.st_mode & 0777, 0600u);

    juce::FileInputStream in (written);
    juce::MidiFile readBack;
    ASSERT_TRUE (readBack.readFrom (in));
    EXPECT_EQ (eventsOf (readBack).size(), 3u + 1u);     // tempo, note-on, note-off, end of track
}

TEST (CapturedMidiFile, AnUnwritableOrMissingFolderWritesNothing)
{
    ScopedFolder scoped;
    const auto midi = capturedMidiFile (pedalThenNote, 120.0, 48000.0, true);
    ASSERT_TRUE (midi.has_value());

    ::chmod (scoped.folder.getFullPathName().toRawUTF8(), 0500);
    if (::geteuid() != 0)     // root writes anywhere
    {
        EXPECT_EQ (writeCapturedMidiFile (*midi, scoped.folder), juce::File());
    }

    {
        // A disk that fills mid-write: the half-written file must not be left for the import.
        ::chmod (scoped.folder.getFullPathName().toRawUTF8(), 0700);
        ScopedFileSizeLimit full (10);
        EXPECT_EQ (writeCapturedMidiFile (*midi, scoped.folder), juce::File());
    }
    // Neither failed write may leave anything behind, not even a partly written file.
    EXPECT_EQ (scoped.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

    EXPECT_EQ (writeCapturedMidiFile (*midi, juce::File()), juce::File());
    EXPECT_EQ (writeCapturedMidiFile (*midi, scoped.folder.getChildFile ("missing")), juce::File());
}

TEST (CapturedMidiFile, NamesAreFreshLowerCaseHex)
{
    const auto name = newCapturedMidiFileName();
    EXPECT_TRUE (name.startsWith ("harvane_captured_"));
    EXPECT_TRUE (name.endsWith (".mid"));
    // The fixed prefix is 17 characters, so characters 17 to 24 are the eight hex digits. With
    // ".mid" the name is 29 characters long.
    EXPECT_TRUE (name.substring (17, 25).containsOnly ("0123456789abcdef"));
    EXPECT_EQ (name.length(), 29);
    EXPECT_NE (name, newCapturedMidiFileName());
}

} // namespace harvane::test
