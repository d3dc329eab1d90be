#include "theory/SegmentEvaluation.h"

#include "theory/ChordQualities.h"
#include "theory/ChordRecognition.h"
#include "theory/ChordSpelling.h"
#include "theory/ChordSymbol.h"
#include "theory/NearlyEqual.h"
#include "theory/NoteNames.h"

#include <algorithm>

namespace harvane
{
namespace
{
    int pitchClassOf (int value) noexcept { return ((value % 12) + 12) % 12; }

    bool contains (const std::vector<int>& values, int value)
    {
        return std::find (values.begin(), values.end(), value) != values.end();
    }

    void addOnce (std::vector<int>& values, int value)
    {
        if (! contains (values, value))
            values.push_back (value);
    }

    /** A root is only trusted over a thinned-out set when some kind of fifth supports it. */
    bool hasFifthAbove (int rootPitchClass, const std::vector<int>& pitchClasses)
    {
        for (int interval = 6; interval <= 8; ++interval)
            if (contains (pitchClasses, pitchClassOf (rootPitchClass + interval)))
                return true;

        return false;
    }

    struct DiatonicFitRow
    {
        int semitones;
        const char* quality;
        int priority;   // lower wins between rows that fit the bass equally well
    };

    const std::vector<DiatonicFitRow>& diatonicFitRows (bool major)
    {
        static const std::vector<DiatonicFitRow> majorRows {
            { 0, "maj", 1 }, { 0, "maj7", 1 }, { 0, "7", 3 },
            { 2, "min", 1 }, { 2, "min7", 1 }, { 2, "7", 4 },
            { 3, "maj", 2 }, { 3, "maj7", 2 },
            { 4, "min", 1 }, { 4, "min7", 1 }, { 4, "7", 4 },
            { 5, "maj", 1 }, { 5, "maj7", 1 }, { 5, "min", 2 },
            { 7, "maj", 1 }, { 7, "7", 1 }, { 7, "min", 2 },
            { 8, "maj", 2 }, { 8, "maj7", 2 },
            { 9, "min", 1 }, { 9, "min7", 1 }, { 9, "7", 4 },
            { 10, "maj", 3 }, { 10, "7", 3 },
            { 11, "dim", 1 }, { 11, "m7b5", 1 }, { 11, "7", 4 }
        };

        static const std::vector<DiatonicFitRow> minorRows {
            { 0, "min", 1 }, { 0, "min7", 1 }, { 0, "maj", 2 },
            { 2, "dim", 1 }, { 2, "m7b5", 1 }, { 2, "min", 2 },
            { 3, "maj", 1 }, { 3, "maj7", 1 },
            { 5, "min", 1 }, { 5, "min7", 1 }, { 5, "maj", 2 },
            { 7, "min", 1 }, { 7, "min7", 1 }, { 7, "maj", 1 }, { 7, "7", 1 },
            { 8, "maj", 1 }, { 8, "maj7", 1 },
            { 10, "maj", 1 }, { 10, "7", 1 },
            { 11, "dim", 2 }, { 11, "dim7", 2 },
            { 2, "7", 4 }, { 3, "7", 4 }, { 5, "7", 4 }, { 8, "7", 4 }, { 10, "7", 4 }
        };

        return major ? majorRows : minorRows;
    }

    /** Tones of a quality on a root, as pitch classes in chord-tone order. */
    std::vector<int> chordTonePitchClasses (int rootPitchClass, const juce::String& quality,
                                            const juce::StringArray& extensions = {})
    {
        auto tones = getChordIntervals (quality, extensions);

        for (auto& tone : tones)
            tone = pitchClassOf (rootPitchClass + tone);

        return tones;
    }

    /** Start and end offsets of a note from the grid start, in ticks. */
    struct NoteSpan
    {
        double start;
        double end;
    };

    NoteSpan offsetsOf (const TimedNote& note, double startTick)
    {
        return { juce::jmax (0.0, note.start - startTick), note.end - startTick };
    }

    double overlapOf (NoteSpan note, double spanStart, double spanEnd)
    {
        return juce::jmin (spanEnd, note.end) - juce::jmax (spanStart, note.start);
    }

    /** Indices of the notes that make up slices from..to - 1 of the grid (sorted, each once). */
    std::vector<int> notesOfSlices (const std::vector<std::vector<int>>& perSlice, int from, int to)
    {
        std::vector<int> indices;
        from = juce::jmax (0, from);
        to = juce::jmin (to, (int) perSlice.size());

        for (int s = from; s < to; ++s)
            indices.insert (indices.end(), perSlice[(size_t) s].begin(), perSlice[(size_t) s].end());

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

            if (note.end <= ev.startTick + ev.tolerance)
                continue;

            const auto slice = sliceIndexForOffset (offsets.start, ev.slotTicks, ev.tolerance,
                                                    ev.grid.sliceCount);

            if (slice >= end || offsets.end <= span.start + ev.tolerance)
                continue;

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

        if (keptLowest <= u.lowestNote)
            return;

        u.lowestNote = keptLowest;
        std::vector<int> remaining;

        for (auto pc : u.pitchClasses)
            if (contains (kept, pc))
                remaining.push_back (pc);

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
        nearby.insert (nearby.end(), struck.begin(), struck.end());
        std::sort (nearby.begin(), nearby.end());
        nearby.erase (std::unique (nearby.begin(), nearby.end()), nearby.end());

        for (auto index : nearby)
        {
            const auto& note = ev.notes[(size_t) index];
            const auto overlap = overlapOf (offsetsOf (note, ev.startTick), span.start, span.end);

            if (overlap > 0.0)
                weight[(size_t) pitchClassOf (note.midiNote)] += overlap;
        }

        const auto bassPitchClass = u.lowestNote >= 0 ? pitchClassOf (u.lowestNote) : -1;
        std::vector<int> kept, others;

        for (auto pc : u.pitchClasses)
        {
            if (pc == bassPitchClass || weight[(size_t) pc] / span.length >= ev.weightThreshold)
                kept.push_back (pc);
            else
                others.push_back (pc);
        }

        if (kept.size() < 3)
        {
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

        if (kept.size() == u.pitchClasses.size())
            return u.pitchClasses;

        const auto whole = detectChord (u.pitchClasses, bassPitchClass);
        const auto thinned = detectChord (kept, bassPitchClass);

        if (thinned.root.isEmpty())
            return u.pitchClasses;

        const auto thinnedRoot = pitchClassFromName (thinned.root);

        if ((whole.root.isEmpty() || pitchClassFromName (whole.root) != thinnedRoot)
            && hasFifthAbove (thinnedRoot, kept))
            return kept;

        return u.pitchClasses;
    }
} // namespace

Chord chordFromSlice (const DetectionSlice& slice, const KeyInfo& key, bool ignoreExtensions)
{
    if (slice.pitchClasses.size() < 2)
        return {};

    const auto bass = slice.lowestNote < 0 ? -1 : pitchClassOf (slice.lowestNote);
    auto chord = respellChordForKey (detectChord (slice.pitchClasses, bass), key);

    if (chord.root.isEmpty())
        return chord;

    chord.pitchClasses.clear();

    if (bass >= 0)
        chord.pitchClasses.push_back (bass);

    for (auto pc : slice.pitchClasses)
        if (pitchClassOf (pc) != bass)
            chord.pitchClasses.push_back (pitchClassOf (pc));

    if (ignoreExtensions)
    {
        chord.extensions.clear();
        chord.display = chordSymbol (chord.root, chord.quality, {});
    }

    if (bass >= 0)
    {
        const auto tones = chordTonePitchClasses (pitchClassFromName (chord.root), chord.quality);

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
    if (first >= end)
        return {};

    auto u = unionOfSlices (ev, first, end);

    if (! u.harmonic)
        return {};

    if (ev.weightThreshold > 0.0 && u.lowestNote >= 0)
        filterAnticipations (ev, first, end, u);

    auto chosen = u.pitchClasses;

    if (ev.weightThreshold > 0.0 && u.pitchClasses.size() >= 3)
        chosen = weightedPitchClasses (ev, first, end, u);

    DetectionSlice chosenSlice;
    chosenSlice.pitchClasses = chosen;
    chosenSlice.lowestNote = u.lowestNote;

    auto named = chordFromSlice (chosenSlice, ev.key, ev.ignoreExtensions);

    if (named.root.isNotEmpty() && contains (chosen, pitchClassFromName (named.root)))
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
            if (contains (chosenPitchClasses, pc))
                shared.push_back (pc);

        if (shared.size() < 3)
            continue;

        ++fullSlices;
        const auto lowest = slice.lowestNote >= 0 ? pitchClassOf (slice.lowestNote) : -1;
        const auto bass = lowest >= 0 && contains (shared, lowest) ? lowest : -1;
        const auto chord = detectChord (shared, bass);

        if (chord.root.isNotEmpty() && pitchClassFromName (chord.root) != rootPitchClass)
            ++disagreements;
    }

    if (fullSlices == 0)
        return true;

    return ev.majorityConsistency ? disagreements <= fullSlices / 2 : disagreements == 0;
}

Chord diatonicChordContaining (const KeyInfo& key, const std::vector<int>& pitchClasses, int bassNote)
{
    if (pitchClasses.size() < 2)
        return {};

    const auto tonic = pitchClassFromName (key.root);
    const auto bass = bassNote >= 0 ? pitchClassOf (bassNote) : -1;
    const DiatonicFitRow* best = nullptr;
    int bestScore = -1, bestPriority = 999;

    for (const auto& row : diatonicFitRows (key.mode == "major"))
    {
        const auto tones = chordTonePitchClasses (tonic + row.semitones, row.quality);

        const auto holdsAll = std::all_of (pitchClasses.begin(), pitchClasses.end(),
                                           [&] (int pc) { return contains (tones, pitchClassOf (pc)); });

        if (! holdsAll)
            continue;

        // The root in the bass fits best, then the third, then the fifth.
        auto score = 1;

        if (bass >= 0)
        {
            const auto position = std::find (tones.begin(), tones.end(), bass) - tones.begin();
            score = position >= (long) tones.size() ? 0 : juce::jmax (1, 4 - (int) position);
        }

        if (score > bestScore || (score == bestScore && row.priority < bestPriority))
        {
            best = &row;
            bestScore = score;
            bestPriority = row.priority;
        }
    }

    if (best == nullptr)
        return {};

    const auto rootPitchClass = pitchClassOf (tonic + best->semitones);
    auto chord = respellChordForKey (Chord (noteNames()[(size_t) rootPitchClass], best->quality), key);

    if (bass >= 0)
    {
        const auto tones = chordTonePitchClasses (rootPitchClass, best->quality);
        const auto position = std::find (tones.begin(), tones.end(), bass) - tones.begin();

        if (position > 0 && position < (long) tones.size())
            chord.inversion = (int) position;
    }

    chord.display = chordSymbol (chord.root, chord.quality, {});
    return chord;
}

} // namespace harvane
