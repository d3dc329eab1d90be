/*
 * Tests detectChordsWithExtent in Auto mode, where the chord limit stops detection and the outcome
 * reports whether it stopped and which bars it covered. The material is built by twoChordsABar,
 * which gives two chords per 4/4 bar. Each row sets where the music starts, where it ends, the
 * offset and the harmonic rhythm, then checks the stop flag, the bar range and the chord count. It
 * also checks that the chords match those from plain detectChordsFromNotes.
 */
#include <gtest/gtest.h>

#include "theory/DetectionFixtures.h"

using namespace harvane;
using namespace harvane::fixtures;

namespace
{
/** Bars of 4/4 from firstBar (counted from 0), each C major for two beats and G major for two. */
std::vector<TimedNote> twoChordsABar (int firstBar, int bars)
{
    // Each bar adds C then G, so n bars give 2n chords; 137 bars give 274, well over the 60 at
    // which the outcome stops.
    std::vector<TimedNote> notes;

    for (int bar = firstBar; bar < firstBar + bars; ++bar)
    {
        const auto beat = bar * 4.0;
        const auto c = chord ({ 48, 60, 64, 67 }, beat, beat + 2.0);
        const auto g = chord ({ 43, 59, 62, 67 }, beat + 2.0, beat + 4.0);
        notes.insert (notes.end(), c.begin(), c.end());
        notes.insert (notes.end(), g.begin(), g.end());
    }

    return notes;
}
} // namespace

TEST (DetectionExtent, AutoModeCutShortByTheChordLimitNamesTheBarsItTook)
{
    struct Row
    {
        const char* what;
        int firstBar, bars;
        double endBeat;
        float offsetBeats;
        float harmonicRhythm;
        size_t chords;
        bool stopped;
        juce::int64 first, last;
    };

    // The reported bars count from 1. In the first row, 60 chords at two a bar fill bars 1 to 30,
    // and endBeat 548 is 137 bars of 4 beats. Starting two bars later shifts the range to 3 to 32.
    // A 4-beat offset moves it to 2 to 31. When nothing is cut off, both bars are reported as 0.
    const Row rows[] = {
        { "137 bars stop after the 60th chord, in bar 30",         0, 137, 548.0, 0.0f, 0.0f, 60, true,  1,  30 },
        { "music starting in bar 3 is counted in the file's bars",  2, 137, 556.0, 0.0f, 0.0f, 60, true,  3,  32 },
        { "an offset of a bar starts the count a bar later",        0, 137, 548.0, 4.0f, 0.0f, 60, true,  2,  31 },
        { "exactly 60 chords leave nothing out",                    0, 30,  120.0, 0.0f, 0.0f, 60, false, 0,  0 },
        { "silence after the limit leaves nothing out",             0, 30,  400.0, 0.0f, 0.0f, 60, false, 0,  0 },
        { "Fixed mode has no such cut",                             0, 20,  80.0,  0.0f, 2.0f, 40, false, 0,  0 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // The harmonic rhythm from the row picks the mode: 0 means Auto, and 2 means Fixed.
        auto settings = settingsFor (row.endBeat, 1, row.harmonicRhythm);
        settings.offsetBeats = row.offsetBeats;
        const auto notes = twoChordsABar (row.firstBar, row.bars);

        const auto outcome = detectChordsWithExtent (notes, settings);
        EXPECT_EQ (outcome.stoppedAtLimit, row.stopped);
        EXPECT_EQ (outcome.firstBar, row.first);
        EXPECT_EQ (outcome.lastBar, row.last);
        // The chords match what plain detection returns for the same notes and settings, so the
        // extent call only adds the stop flag and the bar range.
        EXPECT_EQ (summary (outcome.chords), summary (detectChordsFromNotes (notes, settings)));
        EXPECT_EQ (outcome.chords.size(), row.chords);
    }
}
