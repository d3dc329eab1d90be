/*
 * Fuzzes chord detection over 400 seeded trials. randomSettings draws meters, tick resolutions and
 * options that include zero, negative and oversized values. randomNotes builds up to 299 notes
 * with clustered timing, rare far jumps, reversed lengths and out-of-range pitches, and reports
 * the latest sounding time through lastEvent. The test passes both to detectChordsFromNotes and
 * requires each call to return within five seconds with at most 60 chords, all with finite,
 * positive durations. The fixed seed makes any failing trial reproducible, and the scoped trace
 * names its settings.
 */
#include "theory/ChordDetection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace harvane;

namespace
{
    /** Settings as a dropped MIDI file and an arbitrary dialog state could produce them. */
    ChordDetectionSettings randomSettings (std::mt19937& random)
    {
        // Each row pairs a numerator with a denominator. Besides common meters the table holds
        // 0/0, an oversized numerator, a denominator of 256 and a negative numerator, so detection
        // must cope with values no real score carries.
        static const int meters[][2] = { { 4, 4 }, { 3, 4 }, { 6, 8 }, { 7, 8 }, { 5, 4 }, { 12, 8 },
                                         { 0, 0 }, { 16, 4 }, { 1, 1 }, { 255, 4 }, { 3, 256 }, { -3, 2 } };
        // Zero and a negative resolution sit beside real ones. The test clamps the value only for
        // the note generator, so the settings keep the raw value.
        static const int ticks[] = { 1, 3, 24, 96, 480, 960, 1920, 0, -480 };

        ChordDetectionSettings settings;
        const auto& meter = meters[random() % std::size (meters)];
        settings.meterNumerator = meter[0];
        settings.meterDenominator = meter[1];
        settings.ticksPerQuarter = ticks[random() % std::size (ticks)];
        // random() % 5 minus 1 gives -1 to 3, so a negative precision is drawn one time in five.
        // The same pattern gives minimumSlices from -1 to 8.
        settings.precision = (int) (random() % 5) - 1;
        settings.minimumSlices = (int) (random() % 10) - 1;
        settings.trimLeadingSilence = random() % 2 == 0;
        settings.ignoreExtensions = random() % 2 == 0;
        // One time in four the grid is shifted by a multiple of 0.25 up to 249.75 beats, which can
        // put the grid start after every note.
        settings.offsetBeats = random() % 4 == 0 ? (float) (random() % 1000) * 0.25f : 0.0f;
        // Harmonic rhythm is 0 three times in four. Otherwise it is a half-beat step from 0 to 8,
        // so 0 can also come from this branch.
        settings.harmonicRhythm = random() % 4 == 0 ? (float) (random() % 17) * 0.5f : 0.0f;
        settings.key = random() % 2 == 0 ? KeyInfo { "C", "major" } : KeyInfo { "F#", "minor" };

        // One time in four a grouping is set; its values include a zero.
        if (random() % 4 == 0)
            settings.grouping = { { 3, 2, 2, 0 }, 3 };

        return settings;
    }

    /** Clustered chords and melodies with occasional far-away notes and broken ones. */
    std::vector<TimedNote> randomNotes (std::mt19937& random, double ticksPerQuarter, double& lastEvent)
    {
        std::vector<TimedNote> notes;
        // The count ranges from 0 to 299, so an empty note list is one of the cases.
        const auto count = random() % 300;
        auto time = 0.0;
        lastEvent = 0.0;

        for (size_t i = 0; i < count; ++i)
        {
            const auto roll = random() % 100;

            // Rolls 0 to 2 jump ahead by 1e6 to 1e9 ticks. Rolls 3 to 59 step 0 to 8 sixteenths,
            // and the remaining 40 percent keep the time, stacking notes into chords.
            if (roll < 3)
                time += 1.0e6 * (double) (1 + random() % 1000);     // a note far away
            else if (roll < 60)
                time += ticksPerQuarter * 0.25 * (double) (random() % 9);

            // Rolls divisible by 17 give a negative length. Other lengths are 0 to 39
            // thirty-second notes, so zero-length notes occur as well.
            const auto length = roll % 17 == 0 ? -ticksPerQuarter                      // ends before it starts
                                               : ticksPerQuarter * 0.125 * (double) (random() % 40);
            // Rolls divisible by 23 give pitch 200, above the MIDI range of 0 to 127. Otherwise
            // the pitch is 24 plus 0 to 71, so 24 to 95.
            const auto midiNote = roll % 23 == 0 ? 200 : (int) (24 + random() % 72);

            notes.push_back ({ midiNote, time, time + length });
            // A negative length counts as zero, so lastEvent never falls before a note's start.
            lastEvent = std::max (lastEvent, time + std::max (0.0, length));
        }

        return notes;
    }
}

TEST (ChordDetectionFuzz, AnyMaterialFinishesPromptlyWithAtMostSixtyChords)
{
    // The fixed seed makes all 400 trials identical on every run.
    std::mt19937 random (4);

    for (int trial = 0; trial < 400; ++trial)
    {
        auto settings = randomSettings (random);
        auto lastEvent = 0.0;
        // jmax keeps note spacing meaningful when the drawn resolution is zero or negative.
        const auto notes = randomNotes (random, juce::jmax (1, settings.ticksPerQuarter), lastEvent);
        // One trial in eight stretches the end a thousandfold past the last note, giving a long
        // silent tail. When lastEvent is 0 the end stays 0.
        settings.endTime = random() % 8 == 0 ? lastEvent * 1000.0 : lastEvent;

        SCOPED_TRACE (juce::String (trial) + ": " + juce::String (settings.meterNumerator) + "/"
                      + juce::String (settings.meterDenominator) + ", " + juce::String (notes.size())
                      + " notes, tpq " + juce::String (settings.ticksPerQuarter) + ", hr "
                      + juce::String (settings.harmonicRhythm));

        // A guard against hangs, far above what a healthy run needs even unoptimised.
        const auto started = juce::Time::getMillisecondCounterHiRes();
        const auto chords = detectChordsFromNotes (notes, settings);
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 5000.0);

        // 60 is the chord cap that the fixed-mode detection test probes at 60 and 61 slots.
        EXPECT_LE (chords.size(), 60u);

        // The check requires both finiteness and positivity, so NaN, infinity, zero and negative
        // durations all fail and print the offending value.
        for (const auto& chord : chords)
            EXPECT_TRUE (std::isfinite (chord.duration) && chord.duration > 0.0f) << chord.duration;
    }
}
