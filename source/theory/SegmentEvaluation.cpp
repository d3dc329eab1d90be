/*
 * Names the chord of a span of detection-grid slices. evaluateSegmentChord merges the span's
 * slices. When a weight threshold is set, it also drops anticipating tones that alone held the
 * bass and thins the set to tones that fill enough of the span. chordFromSlice names what remains,
 * and a diatonic chord of the key is tried when recognition names no root among the chosen tones.
 * Every proposed root must then pass isSegmentChordConsistent, which detects each slice holding
 * three or more chosen tones again. All state is read from a const SegmentEvaluator.
 */
#include "theory/SegmentEvaluation.h"

#include "theory/ChordRecognition.h"
#include "theory/ChordSpelling.h"
#include "theory/ChordSymbol.h"
#include "theory/NearlyEqual.h"
#include "theory/NoteNames.h"
#include "theory/PitchClassSets.h"

#include <algorithm>

namespace harvane
{
namespace
{
    void addOnce (std::vector<int>& values, int value)
    {
        if (! containsPitchClass (values, value))
            values.push_back (value);
    }

    /** A root is only trusted over a thinned-out set when some kind of fifth supports it. */
    bool hasFifthAbove (int rootPitchClass, const std::vector<int>& pitchClasses)
    {
        // Intervals 6, 7 and 8 take in the diminished, perfect and augmented fifth; e.g. root 9
        // with pitch class 4 in the set passes at interval 7, since pitchClassOf (16) is 4.
        for (int interval = 6; interval <= 8; ++interval)
            if (containsPitchClass (pitchClasses, pitchClassOf (rootPitchClass + interval)))
                return true;

        return false;
    }

    /** Start and end offsets of a note from the grid start, in ticks. */
    struct NoteSpan
    {
        double start;
        double end;
    };

    NoteSpan offsetsOf (const TimedNote& note, double startTick)
    {
        // Only the start is clamped: a note struck before slice 0 counts from 0, while its end
        // offset can still be negative for a note that stopped before startTick.
        return { juce::jmax (0.0, note.start - startTick), note.end - startTick };
    }

    double overlapOf (NoteSpan note, double spanStart, double spanEnd)
    {
        // Zero or negative when the note and the span do not meet; callers count only a positive
        // result.
        return juce::jmin (spanEnd, note.end) - juce::jmax (spanStart, note.start);
    }

    /** Indices of the notes that make up slices from..to - 1 of the grid (sorted, each once). */
    std::vector<int> notesOfSlices (const std::vector<std::vector<int>>& perSlice, int from, int to)
    {
        std::vector<int> indices;
        // Clamping lets callers pass first - 1 or end + 1 at the grid's edges without reading
        // outside perSlice.
        from = juce::jmax (0, from);
        to = juce::jmin (to, (int) perSlice.size());

        for (int s = from; s < to; ++s)
            indices.insert (indices.end(), perSlice[(size_t) s].begin(), perSlice[(size_t) s].end());

        // A note lasting over several slices is listed in each of them, so sort and unique leave
        // each index once.
        std::sort (indices.begin(), indices.end());
        indices.erase (std::unique (indices.begin(), indices.end()), indices.end());
        return indices;
    }

    struct SpanGeometry
    {
        double start;
        double end;
        double length;
    };

    SpanGeometry geometryOf (const SegmentEvaluator& ev, int first, int end)
    {
        const auto start = first * ev.slotTicks;
        const auto stop = end * ev.slotTicks;
        // The floor of one tick keeps the shares taken of length from dividing by zero.
        return { start, stop, juce::jmax (1.0, stop - start) };
    }

    struct SpanUnion
    {
        std::vector<int> pitchClasses;
        int lowestNote = -1;
        bool harmonic = false;
    };

    SpanUnion unionOfSlices (const SegmentEvaluator& ev, int first, int end)
    {
        const auto merged = mergeSlices (ev.grid, first, end);
        SpanUnion u { merged.pitchClasses, merged.lowestNote, false };
        const auto last = juce::jmin (end, (int) ev.grid.slices.size());

        // One slice with two or more tones at once is enough, and the loop stops there; a melody
        // spread over the span, whose union may hold many pitch classes, stays non-harmonic.
        for (int s = juce::jmax (0, first); s < last && ! u.harmonic; ++s)
            u.harmonic = ev.grid.slices[(size_t) s].pitchClasses.size() >= 2;

        return u;
    }

    /** Drops the tones that only anticipate the next chord, when they alone held the lowest note.

        Every note that takes part in the span is a note of one of its slices, so only those are
        read.
    */
    void filterAnticipations (const SegmentEvaluator& ev, int first, int end, SpanUnion& u)
    {
        const auto span = geometryOf (ev, first, end);
        std::vector<int> kept;
        int keptLowest = -1;

        for (auto index : notesOfSlices (ev.grid.soundingNotes, first, end))
        {
            const auto& note = ev.notes[(size_t) index];
            const auto offsets = offsetsOf (note, ev.startTick);

            // Notes that end within a tolerance of the grid start only ring into slice 0 and are
            // not counted.
            if (note.end <= ev.startTick + ev.tolerance)
                continue;

            // The slice a note is struck in decides whether it anticipates; offsets.start is
            // clamped, so a note struck before the grid start is placed by offset 0.
            const auto slice = sliceIndexForOffset (offsets.start, ev.slotTicks, ev.tolerance,
                                                    ev.grid.sliceCount);

            // Notes struck after the span, or ending within a tolerance of its start, do not
            // belong to it.
            if (slice >= end || offsets.end <= span.start + ev.tolerance)
                continue;

            // Example: span 960 ticks, threshold 0.25; a note struck 120 ticks before the span's
            // end that rings past it overlaps 120 < 240 ticks and is dropped.
            if (slice == end - 1 && offsets.end > span.end)
            {
                const auto overlap = overlapOf (offsets, span.start, span.end);

                if (overlap > 0.0 && overlap < ev.weightThreshold * span.length)
                    continue;
            }

            addOnce (kept, pitchClassOf (note.midiNote));

            if (keptLowest < 0 || note.midiNote < keptLowest)
                keptLowest = note.midiNote;
        }

        // Nothing changes unless the kept notes' lowest is higher than the union's, so the dropped
        // notes alone held the bass; an empty kept set (keptLowest -1) also returns here, as the
        // caller guarantees lowestNote >= 0.
        if (keptLowest <= u.lowestNote)
            return;

        // The raised lowest note stands even when the pitch-class set is left whole below.
        u.lowestNote = keptLowest;
        std::vector<int> remaining;

        for (auto pc : u.pitchClasses)
            if (containsPitchClass (kept, pc))
                remaining.push_back (pc);

        // The set shrinks only when at least two kept pitch classes remain, so a span is never cut
        // to a single tone here.
        if (remaining.size() >= 2)
            u.pitchClasses = std::move (remaining);
    }

    /** Keeps the tones that fill enough of the span (and the bass), when what they name differs
        from the whole set and has a fifth to stand on.
    */
    std::vector<int> weightedPitchClasses (const SegmentEvaluator& ev, int first, int end,
                                           const SpanUnion& u)
    {
        const auto span = geometryOf (ev, first, end);
        std::vector<double> weight (12, 0.0);

        // A note overlapping the span either sounds into it from an earlier slice (and so belongs
        // to the slice before the span or to the span's own slices) or is struck inside it.
        auto nearby = notesOfSlices (ev.grid.soundingNotes, first - 1, end);
        const auto struck = notesOfSlices (ev.grid.attackingNotes, first - 1, end + 1);
        // Merging the sounding and struck lists and removing repeats weighs each note once.
        nearby.insert (nearby.end(), struck.begin(), struck.end());
        std::sort (nearby.begin(), nearby.end());
        nearby.erase (std::unique (nearby.begin(), nearby.end()), nearby.end());

        for (auto index : nearby)
        {
            const auto& note = ev.notes[(size_t) index];
            const auto overlap = overlapOf (offsetsOf (note, ev.startTick), span.start, span.end);

            // Weight is the tick overlap summed per pitch class, so notes of one pitch class add
            // up; two 240-tick E notes in a 960-tick span give E a share of 0.5.
            if (overlap > 0.0)
                weight[(size_t) pitchClassOf (note.midiNote)] += overlap;
        }

        const auto bassPitchClass = u.lowestNote >= 0 ? pitchClassOf (u.lowestNote) : -1;
        std::vector<int> kept, others;

        for (auto pc : u.pitchClasses)
        {
            // The bass tone is kept whatever its weight.
            if (pc == bassPitchClass || weight[(size_t) pc] / span.length >= ev.weightThreshold)
                kept.push_back (pc);
            else
                others.push_back (pc);
        }

        // Topping up to three takes whole tie groups, so kept may end with more than three tones,
        // and tones of zero weight can join too.
        if (kept.size() < 3)
        {
            // stable_sort keeps the union's order among equal weights.
            std::stable_sort (others.begin(), others.end(),
                              [&] (int a, int b) { return weight[(size_t) a] > weight[(size_t) b]; });

            // Equally heavy tones join together, so no tone is preferred over its equal by order.
            for (size_t i = 0; i < others.size() && kept.size() < 3;)
            {
                const auto groupWeight = weight[(size_t) others[i]];

                while (i < others.size() && nearlyEqual (weight[(size_t) others[i]], groupWeight))
                    kept.push_back (others[i++]);
            }
        }

        // Nothing was dropped, so the whole set stands without any detection.
        if (kept.size() == u.pitchClasses.size())
            return u.pitchClasses;

        // Both sets are read with the same bass, so the comparison turns on the tones alone.
        const auto whole = detectChord (u.pitchClasses, bassPitchClass);
        const auto thinned = detectChord (kept, bassPitchClass);

        if (thinned.root.isEmpty())
            return u.pitchClasses;

        const auto thinnedRoot = pitchClassFromName (thinned.root);

        // Example: the whole set names root C, the thinned set names A and still holds E (9 + 7
        // folds to 4), so the thinned set is returned.
        if ((whole.root.isEmpty() || pitchClassFromName (whole.root) != thinnedRoot)
            && hasFifthAbove (thinnedRoot, kept))
            return kept;

        return u.pitchClasses;
    }
} // namespace

Chord chordFromSlice (const DetectionSlice& slice, const KeyInfo& key, bool ignoreExtensions)
{
    // A default Chord has an empty root, which callers read as a rest.
    if (slice.pitchClasses.size() < 2)
        return {};

    const auto bass = slice.lowestNote < 0 ? -1 : pitchClassOf (slice.lowestNote);
    auto chord = respellChordForKey (detectChord (slice.pitchClasses, bass), key);

    // An unrecognised set is returned as detection and respelling left it, without the bass-first
    // rebuild below.
    if (chord.root.isEmpty())
        return chord;

    // Rebuilt from the slice: the bass first, then the other tones in slice order, each folded by
    // pitchClassOf; a bass of -1 adds no entry.
    chord.pitchClasses.clear();

    if (bass >= 0)
        chord.pitchClasses.push_back (bass);

    for (auto pc : slice.pitchClasses)
        if (pitchClassOf (pc) != bass)
            chord.pitchClasses.push_back (pitchClassOf (pc));

    if (ignoreExtensions)
    {
        chord.extensions.clear();
        // The display symbol is rebuilt with no extensions so it matches the cleared list.
        chord.display = chordSymbol (chord.root, chord.quality, {});
    }

    if (bass >= 0)
    {
        const auto tones = chordTonePitchClasses (pitchClassFromName (chord.root), chord.quality);

        // Starting at index 1 leaves root position to the root; with chord tones { 0, 4, 7 } and
        // bass 7, j = 2 becomes the inversion.
        for (size_t j = 1; j < tones.size(); ++j)
            if (tones[j] == bass)
            {
                chord.inversion = (int) j;
                break;
            }
    }

    return chord;
}

Chord evaluateSegmentChord (const SegmentEvaluator& ev, int first, int end)
{
    // An empty or reversed span is a rest.
    if (first >= end)
        return {};

    auto u = unionOfSlices (ev, first, end);

    if (! u.harmonic)
        return {};

    // Filtering compares against u.lowestNote, so it needs a known bass as well as a positive
    // threshold.
    if (ev.weightThreshold > 0.0 && u.lowestNote >= 0)
        filterAnticipations (ev, first, end, u);

    auto chosen = u.pitchClasses;

    if (ev.weightThreshold > 0.0 && u.pitchClasses.size() >= 3)
        chosen = weightedPitchClasses (ev, first, end, u);

    DetectionSlice chosenSlice;
    chosenSlice.pitchClasses = chosen;
    chosenSlice.lowestNote = u.lowestNote;

    auto named = chordFromSlice (chosenSlice, ev.key, ev.ignoreExtensions);

    // A named chord whose root is among the chosen tones never falls back to the diatonic chord,
    // even when the consistency check turns it into a rest; only a root absent from the tones
    // leads to the fallback.
    if (named.root.isNotEmpty() && containsPitchClass (chosen, pitchClassFromName (named.root)))
        return isSegmentChordConsistent (ev, first, end, chosen, named.root) ? named : Chord();

    auto diatonic = diatonicChordContaining (ev.key, chosen, u.lowestNote);

    if (diatonic.root.isNotEmpty() && isSegmentChordConsistent (ev, first, end, chosen, diatonic.root))
        return diatonic;

    return {};
}

bool isSegmentChordConsistent (const SegmentEvaluator& ev, int first, int end,
                               const std::vector<int>& chosenPitchClasses, const juce::String& root)
{
    if (root.isEmpty())
        return true;

    const auto length = end - first;

    if (ev.minimumSlices >= 2)
    {
        // Example: with minimumSlices 4, spans of up to 4 slices agree; a whole bar of 8 is exempt
        // only when minimumSlices is 5 or more (8 < 10).
        if (length <= ev.minimumSlices)
            return true;

        if (length == ev.slicesPerBar && ev.slicesPerBar < 2 * ev.minimumSlices)
            return true;
    }

    const auto rootPitchClass = pitchClassFromName (root);
    const auto last = juce::jmin (end, (int) ev.grid.slices.size());
    int fullSlices = 0, disagreements = 0;

    for (int s = juce::jmax (0, first); s < last; ++s)
    {
        const auto& slice = ev.grid.slices[(size_t) s];
        std::vector<int> shared;

        for (auto pc : slice.pitchClasses)
            if (containsPitchClass (chosenPitchClasses, pc))
                shared.push_back (pc);

        // Slices sharing fewer than three chosen tones neither agree nor disagree.
        if (shared.size() < 3)
            continue;

        ++fullSlices;
        const auto lowest = slice.lowestNote >= 0 ? pitchClassOf (slice.lowestNote) : -1;
        // The slice's lowest note counts as bass only when it is among the shared tones.
        const auto bass = lowest >= 0 && containsPitchClass (shared, lowest) ? lowest : -1;
        const auto chord = detectChord (shared, bass);

        // A slice that names no root is not a disagreement.
        if (chord.root.isNotEmpty() && pitchClassFromName (chord.root) != rootPitchClass)
            ++disagreements;
    }

    // With no full slice there is nothing to contradict the root.
    if (fullSlices == 0)
        return true;

    // Integer halving: 4 full slices allow 2 disagreements, 3 allow only 1.
    return ev.majorityConsistency ? disagreements <= fullSlices / 2 : disagreements == 0;
}

} // namespace harvane
