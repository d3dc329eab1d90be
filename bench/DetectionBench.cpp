/*
 * Times chord detection in three ways: one chord named from six held pitches, and whole-piece
 * detection over a generated four-voice piece whose length, harmonic rhythm or meter varies. Each
 * benchmark builds its notes and settings once, outside the timed loop, and sets the end time from
 * the last note generated. The automatic run also fits its time against the note count as O(N).
 */
#include <benchmark/benchmark.h>

#include "theory/ChordDetection.h"
#include "theory/ChordRecognition.h"

#include <random>

using namespace harvane;

namespace
{
    constexpr int ticksPerQuarter = 960;

    /** A four-voice piece in 4/4: a bass in half notes under three voices moving in quarters and
        eighths through I vi IV V, about 600 notes a minute at 120 BPM.
    */
    std::vector<TimedNote> fourVoicePiece (int minutes)
    {
        static const int progression[4][4] = { { 36, 60, 64, 67 }, { 45, 60, 64, 69 },
                                               { 41, 60, 65, 69 }, { 43, 59, 62, 67 } };
        // A fixed seed gives the same rhythms and passing tones on every run, so results compare
        // across runs.
        std::mt19937 random (120);
        std::vector<TimedNote> notes;
        // At 120 beats a minute, one minute is 120 beats and 60 bass half notes.
        const auto beats = minutes * 120;

        for (int beat = 0; beat < beats; beat += 2)
        {
            // The chord changes every four beats, one 4/4 bar, cycling the four rows: beat 8 gives
            // (8 / 4) % 4 = 2, the third row.
            const auto& chord = progression[(beat / 4) % 4];
            notes.push_back ({ chord[0], beat * (double) ticksPerQuarter, (beat + 2) * (double) ticksPerQuarter });

            for (int voice = 1; voice < 4; ++voice)
            {
                // Mostly quarters; now and then a pair of eighths with a passing tone.
                for (double t = beat; t < beat + 2;)
                {
                    const auto step = random() % 2 == 0 ? 0.5 : 1.0;
                    // Only an eighth may become a passing tone, two semitones above its chord
                    // tone, on half of the eighths.
                    const auto pitch = step < 1.0 && random() % 2 == 0 ? chord[voice] + 2 : chord[voice];
                    notes.push_back ({ pitch, t * ticksPerQuarter, (t + step) * ticksPerQuarter });
                    t += step;
                }
            }
        }

        return notes;
    }
}

static void BM_DetectChordSixNotes (benchmark::State& state)
{
    const std::vector<int> notes { 54, 60, 64, 67, 71, 74 };

    for (auto _ : state)
        benchmark::DoNotOptimize (detectChord (notes, 0));
}
BENCHMARK (BM_DetectChordSixNotes)->Unit (benchmark::kMicrosecond);

static void BM_AutoDetectionFourVoicePiece (benchmark::State& state)
{
    const auto notes = fourVoicePiece ((int) state.range (0));
    ChordDetectionSettings settings;
    settings.ticksPerQuarter = ticksPerQuarter;
    settings.endTime = notes.back().end;

    for (auto _ : state)
        benchmark::DoNotOptimize (detectChordsFromNotes (notes, settings));

    state.counters["notes"] = (double) notes.size();
    // The complexity is measured against notes, not minutes.
    state.SetComplexityN ((benchmark::IterationCount) notes.size());
}
BENCHMARK (BM_AutoDetectionFourVoicePiece)->Arg (1)->Arg (2)->Arg (5)->Arg (10)
    ->Unit (benchmark::kMillisecond)->Complexity (benchmark::oN);

static void BM_FixedDetectionFourVoicePiece (benchmark::State& state)
{
    const auto notes = fourVoicePiece (1);
    ChordDetectionSettings settings;
    settings.ticksPerQuarter = ticksPerQuarter;
    settings.endTime = notes.back().end;
    // The same one-minute piece as the automatic run, but with a harmonic rhythm set in the
    // settings.
    settings.harmonicRhythm = 2.0f;

    for (auto _ : state)
        benchmark::DoNotOptimize (detectChordsFromNotes (notes, settings));
}
BENCHMARK (BM_FixedDetectionFourVoicePiece)->Unit (benchmark::kMillisecond);

/** Bars of n/4: up to 16 slices every cutting is scored, longer bars use dynamic programming. */
static void BM_AutoDetectionLongBars (benchmark::State& state)
{
    const auto notes = fourVoicePiece (5);
    ChordDetectionSettings settings;
    settings.ticksPerQuarter = ticksPerQuarter;
    settings.endTime = notes.back().end;
    // The arguments give bars of 7, 8, 16 and 255 beats over the same five-minute piece.
    settings.meterNumerator = (int) state.range (0);

    for (auto _ : state)
        benchmark::DoNotOptimize (detectChordsFromNotes (notes, settings));
}
BENCHMARK (BM_AutoDetectionLongBars)->Arg (7)->Arg (8)->Arg (16)->Arg (255)->Unit (benchmark::kMillisecond);
