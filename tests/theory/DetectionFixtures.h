#pragma once

#include "theory/ChordDetection.h"
#include "theory/DetectionCleanUp.h"
#include "theory/SegmentEvaluation.h"

#include <initializer_list>
#include <vector>

// Small note fixtures for the detection tests: times are written in beats and turned into ticks
// at 960 ticks per quarter note, so a slice (an eighth note) is 480 ticks and the tolerance 120.
namespace harvane::fixtures
{

constexpr int ticksPerQuarter = 960;

inline TimedNote note (int midiNote, double startBeat, double endBeat)
{
    return { midiNote, startBeat * ticksPerQuarter, endBeat * ticksPerQuarter };
}

/** The notes of one chord, all struck and released together. */
inline std::vector<TimedNote> chord (const std::vector<int>& midiNotes, double startBeat, double endBeat)
{
    std::vector<TimedNote> notes;

    for (auto n : midiNotes)
        notes.push_back (note (n, startBeat, endBeat));

    return notes;
}

inline std::vector<TimedNote> join (std::initializer_list<std::vector<TimedNote>> parts)
{
    std::vector<TimedNote> notes;

    for (const auto& part : parts)
        notes.insert (notes.end(), part.begin(), part.end());

    return notes;
}

/** An evaluator over eighth-note slices from tick 0, covering sliceCount slices. */
inline SegmentEvaluator evaluatorFor (std::vector<TimedNote> notes, int sliceCount,
                                      double weightThreshold, bool majorityConsistency = false,
                                      int minimumSlices = 1, KeyInfo key = {})
{
    SegmentEvaluator ev;
    ev.slotTicks = ticksPerQuarter * 0.5;
    ev.tolerance = ticksPerQuarter * 0.125;
    ev.grid = sliceNotes (notes, 0.0, ev.slotTicks, ev.tolerance, sliceCount, sliceCount);
    ev.notes = std::move (notes);
    ev.weightThreshold = weightThreshold;
    ev.majorityConsistency = majorityConsistency;
    ev.minimumSlices = minimumSlices;
    ev.key = key;
    return ev;
}

/** Detection settings for material ending at endBeat; Auto mode unless a harmonic rhythm is given. */
inline ChordDetectionSettings settingsFor (double endBeat, int precision = 1, float harmonicRhythm = 0.0f)
{
    ChordDetectionSettings settings;
    settings.ticksPerQuarter = ticksPerQuarter;
    settings.endTime = endBeat * ticksPerQuarter;
    settings.precision = precision;
    settings.harmonicRhythm = harmonicRhythm;
    return settings;
}

/** A readable summary of a detected progression: "C 2, ~C 2, rest 1" (~ marks a tied chord). */
inline juce::String summary (const std::vector<Chord>& chords)
{
    juce::StringArray parts;

    for (const auto& c : chords)
        parts.add ((c.tied ? "~" : "") + (c.root.isEmpty() ? juce::String ("rest") : c.display) + " "
                   + juce::String (c.duration, 1).trimCharactersAtEnd ("0").trimCharactersAtEnd ("."));

    return parts.joinIntoString (", ");
}

} // namespace harvane::fixtures
