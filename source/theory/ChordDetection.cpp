#include "theory/ChordDetection.h"

#include "theory/BarSegmentation.h"
#include "theory/ChordSpelling.h"
#include "theory/DetectionCleanUp.h"
#include "theory/DetectedReadings.h"
#include "theory/MeterGroupings.h"
#include "theory/NearlyEqual.h"
#include "theory/SegmentEvaluation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace harvane
{
namespace
{
    /** Fixed mode refuses material that needs more chords than this. */
    constexpr int fixedSlotLimit = 60;

    /** The longest bar, in slices: far beyond any meter a MIDI file can carry (numerators up to
        255 give 2,040 slices), so it only keeps a nonsensical meter from exhausting memory.
    */
    constexpr juce::int64 maximumBarSlices = juce::int64 (1) << 16;

    /** Slice counts are kept well inside the range where doubles count exactly. */
    constexpr double maximumSliceCount = 9.0e15;

    bool isRest (const Chord& chord) { return chord.root.isEmpty(); }

    /** The notes detection can trust: a real note number, finite times, not ending before it starts. */
    std::vector<TimedNote> playableNotes (const std::vector<TimedNote>& notes)
    {
        std::vector<TimedNote> kept;
        kept.reserve (notes.size());

        for (const auto& note : notes)
            if (note.midiNote >= 0 && note.midiNote <= 127 && std::isfinite (note.start)
                && std::isfinite (note.end) && note.end >= note.start)
                kept.push_back (note);

        return kept;
    }

    /** Where the grid starts, in ticks, or a non-finite value when the settings give none. */
    double gridStartTick (const std::vector<TimedNote>& notes, const ChordDetectionSettings& settings,
                          int numerator, int denominator)
    {
        auto origin = 0.0;

        if (! notes.empty())
        {
            origin = notes.front().start;

            for (const auto& note : notes)
                origin = juce::jmin (origin, note.start);
        }

        if (! settings.trimLeadingSilence)
        {
            const auto barTicks = numerator * 4.0 / denominator * settings.ticksPerQuarter;
            origin = std::floor (origin / barTicks) * barTicks;
        }

        return (double) settings.offsetBeats * settings.ticksPerQuarter + origin;
    }

    /** ceil (length / slot) as a slice count, or 0 when it is not a positive finite number. */
    juce::int64 sliceCountFor (double length, double slot)
    {
        const auto count = std::ceil (length / slot);

        if (! (count >= 1.0))
            return 0;

        return (juce::int64) juce::jmin (count, maximumSliceCount);
    }

    std::vector<Chord> detectFixed (const std::vector<TimedNote>& notes, const ChordDetectionSettings& settings,
                                    double startTick, double length)
    {
        const auto tolerance = settings.ticksPerQuarter * 0.125;
        const auto slot = (double) settings.harmonicRhythm * settings.ticksPerQuarter;
        const auto count = std::ceil (length / slot);

        if (! (count >= 1.0 && count <= fixedSlotLimit))
            return {};

        const auto grid = sliceNotes (notes, startTick, slot, tolerance, (juce::int64) count, (juce::int64) count);
        std::vector<Chord> chords;

        for (const auto& slice : grid.slices)
        {
            chords.push_back (chordFromSlice (slice, settings.key, settings.ignoreExtensions));
            chords.back().duration = settings.harmonicRhythm;
        }

        if (settings.trimLeadingSilence)
        {
            const auto firstChord = std::find_if (chords.begin(), chords.end(),
                                                  [] (const Chord& c) { return ! isRest (c); });
            chords.erase (chords.begin(), firstChord);
        }

        removeTrailingRests (chords);
        return chords;
    }

    /** The beat-group frame of a bar: how group ends fall on the eighth-note grid. */
    void setBeatGroups (BarContext& context, const ChordDetectionSettings& settings, int numerator, int denominator)
    {
        const auto grouping = effectiveBeatGrouping (settings.grouping, numerator, denominator);
        const auto groupCount = juce::jlimit (0, (int) grouping.groupSizes.size(), (int) grouping.groupCount);
        const auto eighthsPerUnit = juce::jmax (1, 8 / denominator);

        context.multiGroup = groupCount > 1;
        int position = 0;

        for (int g = 0; g < groupCount; ++g)
        {
            const auto part = eighthsPerUnit * grouping.groupSizes[(size_t) g];
            context.groupParts.push_back (part);

            if (g == groupCount - 1)
                break;

            position += part;

            if (position >= 1 && position < (int) context.groupMarks.size())
                context.groupMarks[(size_t) position] = true;
        }
    }

    /** Whether a note sounds more than the tolerance past a tick. */
    bool soundsPast (const std::vector<TimedNote>& notes, double tick, double tolerance)
    {
        return std::any_of (notes.begin(), notes.end(), [&] (const TimedNote& note) { return note.end > tick + tolerance; });
    }

    /** Bar numbers from 1 at tick 0, kept far inside the integer range. */
    juce::int64 barNumber (double bars)
    {
        return (juce::int64) juce::jlimit (1.0, 1.0e15, bars);
    }

    /** The bars from startTick to endTick, when the notes go on past endTick. */
    void markStoppedAtLimit (ChordDetectionOutcome& outcome, const std::vector<TimedNote>& notes,
                             double startTick, double endTick, double barTicks, double tolerance)
    {
        if (! soundsPast (notes, endTick, tolerance))
            return;

        outcome.stoppedAtLimit = true;
        outcome.firstBar = barNumber (std::floor (startTick / barTicks) + 1.0);
        outcome.lastBar = juce::jmax (outcome.firstBar, barNumber (std::ceil (endTick / barTicks)));
    }

    ChordDetectionOutcome detectAuto (std::vector<TimedNote> notes, const ChordDetectionSettings& settings,
                                      int numerator, int denominator, double startTick, double length)
    {
        const auto slot = settings.ticksPerQuarter * 0.5;

        if (! (slot > 0.0))
            return {};

        const auto sliceCount = sliceCountFor (length, slot);

        if (sliceCount < 1)
            return {};

        // A bar longer than the grid can ever build only comes from a nonsensical numerator.
        const auto slicesPerBar = (int) juce::jlimit ((juce::int64) 1, maximumBarSlices,
                                                      (juce::int64) numerator * 8 / denominator);
        const auto precision = precisionParameters (settings.precision);

        BarContext context;
        auto& ev = context.evaluator;
        ev.startTick = startTick;
        ev.slotTicks = slot;
        ev.tolerance = settings.ticksPerQuarter * 0.125;
        ev.grid = DetectionGrid (notes, startTick, slot, ev.tolerance, sliceCount);
        ev.notes = std::move (notes);
        ev.weightThreshold = precision.weightThreshold;
        ev.majorityConsistency = precision.majorityConsistency;
        ev.minimumSlices = settings.minimumSlices;
        ev.slicesPerBar = slicesPerBar;
        ev.key = settings.key;
        ev.ignoreExtensions = settings.ignoreExtensions;

        context.slicesPerBar = ev.slicesPerBar;
        context.beatUnit = denominator == 8 && (numerator == 6 || numerator == 9 || numerator == 12) ? 3 : 2;
        setBeatGroups (context, settings, numerator, denominator);
        context.allLengths = { 8, 6, 4, 3, 2, 1 };

        for (auto allowedLength : context.allLengths)
            if (allowedLength >= settings.minimumSlices)
                context.allowedLengths.push_back (allowedLength);

        if (context.allowedLengths.empty())
            context.allowedLengths = { 8 };

        context.segmentPenalty = precision.segmentPenalty;

        if (! settings.trimLeadingSilence)
        {
            const auto f = ev.grid.getFirstSoundingSlice();

            if (f >= 0 && f % slicesPerBar != 0)
                context.pickupSlice = (int) juce::jmin (f, (juce::int64) std::numeric_limits<int>::max());
        }

        // Every bar adds at least one chord, so the chord limit ends the loop within 60 bars;
        // slices are built bar by bar (with one slice of look-ahead for attacks just after a
        // bar), so nothing past the bar where the limit is reached is built or visited.
        juce::int64 examinedEnd = 0;
        bool limitReached = false;

        for (juce::int64 bar = 0, first = 0; bar < chordLimit && first < sliceCount; ++bar, first += slicesPerBar)
        {
            const auto end = juce::jmin (first + slicesPerBar, sliceCount);

            if (end <= first)
                break;

            ev.grid.buildUpTo (end + 1);
            examinedEnd = end;
            limitReached = detectBarChords (context, (int) first, (int) end);

            if (limitReached)
                break;
        }

        ChordDetectionOutcome outcome;

        if (limitReached && examinedEnd < sliceCount)
            markStoppedAtLimit (outcome, ev.notes, startTick, startTick + (double) examinedEnd * slot,
                                slicesPerBar * slot, ev.tolerance);

        const auto pickupBar = context.pickupSlice >= 0 ? context.pickupSlice / context.slicesPerBar : -1;
        absorbRests (context.result, context.barEntries, pickupBar);
        trimSilentBars (context.result, context.barEntries, settings.trimLeadingSilence);
        outcome.chords = std::move (context.result);
        return outcome;
    }
} // namespace

DetectionPrecision precisionParameters (int precision)
{
    switch (precision)
    {
        case 0:  return { 0.6, 0.5, true };
        case 1:  return { 0.5, 0.25, false };
        case 2:  return { 0.25, 0.0, false };
        default: return { 0.5, 0.0, false };
    }
}

std::vector<Chord> detectChordsFromNotes (const std::vector<TimedNote>& notes,
                                          const ChordDetectionSettings& settings)
{
    return detectChordsWithExtent (notes, settings).chords;
}

ChordDetectionOutcome detectChordsWithExtent (const std::vector<TimedNote>& notes,
                                              const ChordDetectionSettings& settings)
{
    if (settings.ticksPerQuarter < 1)
        return {};

    // "No meter" is stored as 0/0; a bar needs at least one beat of at least a whole note.
    const auto numerator = juce::jmax (1, settings.meterNumerator);
    const auto denominator = juce::jmax (1, settings.meterDenominator);

    auto playable = playableNotes (notes);
    const auto startTick = gridStartTick (playable, settings, numerator, denominator);
    const auto length = juce::jmax (0.0, settings.endTime - startTick);

    if (! std::isfinite (startTick) || ! (length > 0.0))
        return {};

    ChordDetectionOutcome outcome;

    if (nearlyEqual (settings.harmonicRhythm, 0.0f))
        outcome = detectAuto (std::move (playable), settings, numerator, denominator, startTick, length);
    else
        outcome.chords = detectFixed (playable, settings, startTick, length);

    auto& chords = outcome.chords;
    markSecondaryDominants (chords, settings.key);
    applyAugmentedSixthReadings (chords, settings.key);
    applyNeapolitanReadings (chords, settings.key);

    // Named once every reading is known, as the numeral each chord shows decides its letter.
    for (auto& chord : chords)
        chord = nameChordInKey (std::move (chord), settings.key);

    return outcome;
}

} // namespace harvane
