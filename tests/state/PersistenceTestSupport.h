#pragma once

#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include <cstdlib>

#include "state/AppState.h"
#include "state/ScopedDataFolder.h"
#include "state/SessionRecords.h"

namespace harvane::test
{

/** A library entry that uses every stored field, with values that a careless writer or reader
    would change (a fractional tempo, a negative octave, a flat sign, a melody note-off). */
inline SavedProgression richEntry()
{
    SavedProgression entry;
    entry.id = "0123456789abcdef0123456789abcdef";
    entry.name = juce::String::fromUTF8 ("B\xe2\x99\xad ballad & \"friends\" <1>");
    entry.folder = "Jazz";
    entry.bpm = 92.5f;
    entry.meterNum = 7;
    entry.meterDen = 8;
    entry.equalVoices = true;
    entry.dupBass = true;
    entry.dupBassOct = 2;
    entry.openVoicingEnabled = true;
    entry.voiceLeading = true;
    entry.key = KeyInfo { "Bb", "minor", 0.0 };

    Chord first ("Bb", "min7", { "9", "11" }, {});
    first.type = "diatonic";
    first.numeral = "i7";
    first.inversion = 2;
    first.octave = -1;
    first.melodyNote = "Db";
    first.duration = 1.5f;

    Chord second ("Eb", "7", {}, "Eb7 | G");
    second.bass = "G";
    second.upperRoot = "F";
    second.upperQuality = "min";
    second.tied = true;
    second.duration = 2.0f;

    entry.chords = { first, second };
    entry.keyChanges = { { first.id.toString(), KeyInfo { "F", "major", 0.0 } } };

    entry.pattern.notes = { { 0.0, 0.5, 60, 90, 0, 0 }, { 1.25, 0.75, 79, 64, 2, 12 } };
    entry.pattern.ccs = { { 0.0, 64, 127 }, { 3.5, 64, 0 } };
    entry.pattern.totalBeats = 7.0;
    entry.pattern.bpm = 101.5f;
    entry.pattern.tsNum = 7;
    entry.pattern.tsDen = 8;
    entry.pattern.metronome = false;
    entry.pattern.preCount = false;
    entry.pattern.recordFromDaw = true;
    entry.pattern.bars = 2;
    entry.pattern.grouping.groupSizes = { 3, 2, 2, 0 };
    entry.pattern.grouping.groupCount = 3;
    entry.pattern.strict = true;

    entry.melody = { { 0.0, true, 61, 96 }, { 1.0, false, 61, 0 } };
    return entry;
}

/** Every stored field of each chord, the identity included, came back as written. */
inline void expectSameChords (const std::vector<Chord>& a, const std::vector<Chord>& b)
{
    ASSERT_EQ (a.size(), b.size());

    for (size_t i = 0; i < a.size(); ++i)
    {
        SCOPED_TRACE ("chord " + std::to_string (i));
        EXPECT_EQ (a[i].id, b[i].id);
        EXPECT_EQ (a[i], b[i]);
        EXPECT_EQ (a[i].display, b[i].display);
        EXPECT_EQ (a[i].type, b[i].type);
        EXPECT_EQ (a[i].numeral, b[i].numeral);
        EXPECT_EQ (a[i].melodyNote, b[i].melodyNote);
        EXPECT_EQ (a[i].duration, b[i].duration);
        EXPECT_EQ (a[i].tied, b[i].tied);
    }
}

/** Reads a whole file's bytes, to show that a file was kept exactly as it was. */
inline std::string bytesOf (const juce::MemoryBlock& block)
{
    return block.isEmpty() ? std::string() : std::string (static_cast<const char*> (block.getData()), block.getSize());
}

inline std::string bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return bytesOf (block);
}

} // namespace harvane::test
