#include "theory/BarSegmentation.h"

#include "theory/CompositionSearch.h"

#include "theory/ChordRecognition.h"
#include "theory/NoteNames.h"
#include "theory/PitchClassSets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace harvane
{
namespace
{
    bool sameRootAndQuality (const Chord& a, const Chord& b)
    {
        return a.root == b.root && a.quality == b.quality;
    }

    int slicesOf (float durationBeats)
    {
        return (int) std::round ((double) durationBeats * 2.0);
    }

    void appendBarEntry (BarContext& context, size_t before, bool full)
    {
        context.barEntries.push_back ({ before, context.result.size(), full });
    }

    bool limitReached (const BarContext& context)
    {
        return (int) context.result.size() >= chordLimit;
    }

    /** Whole-bar reading: one chord explains every tone of the bar. */
    bool tryWholeBar (BarContext& context, SegmentChordMemo& memo, int first, int end, size_t before, bool full)
    {
        const auto len = end - first;
        const auto& ev = context.evaluator;
        const auto barChord = memo.chordFor (first, end);
        const auto bar = mergeSlices (ev.grid, first, end);

        if (barChord.root.isEmpty())
        {
            if (bar.pitchClasses.size() < 2)
                return false;

            auto diatonic = diatonicChordContaining (ev.key, bar.pitchClasses, bar.lowestNote);

            // The chord of the key stands in for a bar that recognition cannot name as a whole
            // (a melody, a thin texture). It must not overrule the full chords played inside the
            // bar: C then Am would otherwise merge into one Am7 at every precision.
            if (diatonic.root.isEmpty()
                || ! isSegmentChordConsistent (ev, first, end, bar.pitchClasses, diatonic.root))
                return false;

            diatonic.duration = (float) len * 0.5f;
            context.result.push_back (std::move (diatonic));
            appendBarEntry (context, before, full);
            return true;
        }

        // The bar's tones must all belong to the chord, counting the tensions the bar itself
        // names when read as a whole.
        const auto whole = detectChord (bar.pitchClasses, -1);
        const auto tones = chordTonePitchClasses (pitchClassFromName (barChord.root), barChord.quality,
                                                  whole.root.isNotEmpty() ? whole.extensions : barChord.extensions);

        for (auto pc : bar.pitchClasses)
            if (! containsPitchClass (tones, pc))
                return false;

        auto chord = barChord;
        chord.duration = (float) len * 0.5f;

        if (! context.result.empty() && sameRootAndQuality (context.result.back(), chord)
            && ! hasOnsetNear (context, first * ev.slotTicks))
            chord.tied = true;

        context.result.push_back (std::move (chord));
        appendBarEntry (context, before, full);
        return true;
    }

    /** Melodic split: a full bar of single notes whose length is no chord length takes one chord
        of the key, re-struck on each joined group of beats.
    */
    bool tryMelodicSplit (BarContext& context, int first, int end, size_t before)
    {
        const auto& ev = context.evaluator;

        for (int s = first; s < end && s < (int) ev.grid.slices.size(); ++s)
            if (ev.grid.slices[(size_t) s].pitchClasses.size() >= 2)
                return false;

        const auto bar = mergeSlices (ev.grid, first, end);

        if (bar.pitchClasses.size() < 2)
            return false;

        const auto diatonic = diatonicChordContaining (ev.key, bar.pitchClasses, bar.lowestNote);

        if (diatonic.root.isEmpty())
            return false;

        std::vector<int> parts;

        for (auto group : context.groupParts)
        {
            if (! parts.empty() && isAllowedSpan (parts.back() + group))
                parts.back() += group;
            else
                parts.push_back (group);
        }

        // Groups counted in units finer than the eighth-note grid (11/16), or a chosen grouping
        // that does not add up to the meter, cannot be laid on this bar: the chord then spans
        // the bar once, so that the progression keeps the bar's length.
        if (std::accumulate (parts.begin(), parts.end(), 0) != end - first)
            parts = { end - first };

        for (size_t i = 0; i < parts.size() && ! limitReached (context); ++i)
        {
            auto chord = diatonic;
            chord.id = juce::Uuid();
            chord.duration = (float) parts[i] * 0.5f;
            chord.tied = i > 0;
            context.result.push_back (std::move (chord));
        }

        appendBarEntry (context, before, true);
        return true;
    }

    /** Appends the chosen segments' chords, merging equal neighbours within the bar. */
    void mergeSegments (BarContext& context, SegmentChordMemo& memo, int first,
                        const Composition& composition, size_t before)
    {
        const auto slot = context.evaluator.slotTicks;
        int p = first, off = 0;

        for (auto length : composition)
        {
            auto chord = memo.chordFor (p, p + length);
            chord.duration = (float) length * 0.5f;
            p += length;

            auto& result = context.result;

            if (result.size() > before && sameRootAndQuality (result.back(), chord)
                && isAllowedSpan (slicesOf (result.back().duration + chord.duration)))
            {
                result.back().duration += chord.duration;
            }
            else
            {
                if (! result.empty() && sameRootAndQuality (result.back(), chord) && chord.root.isNotEmpty()
                    && ! hasOnsetNear (context, (first + off) * slot))
                    chord.tied = true;

                result.push_back (std::move (chord));
            }

            if (limitReached (context))
                break;

            off += slicesOf ((float) length * 0.5f);
        }
    }
} // namespace

bool isAllowedSpan (int slices)
{
    return slices == 1 || slices == 2 || slices == 3 || slices == 4 || slices == 6 || slices == 8;
}

const Chord& SegmentChordMemo::chordFor (int first, int end)
{
    // Spans never reach 2^31 slices, so first and end pack into one key without collisions.
    const auto key = ((juce::int64) first << 32) | (juce::int64) (juce::uint32) end;
    auto found = chords.find (key);

    if (found == chords.end())
        found = chords.emplace (key, evaluateSegmentChord (evaluator, first, end)).first;

    return found->second;
}

bool hasOnsetNear (const BarContext& context, double offsetTicks)
{
    const auto& ev = context.evaluator;
    const auto& attacks = ev.grid.attackingNotes;

    if (attacks.empty() || ! (ev.slotTicks > 0.0))
        return false;

    // Only notes struck in the slices around the offset can lie within the tolerance of it.
    const auto last = (double) attacks.size() - 1.0;
    const auto from = (size_t) juce::jlimit (0.0, last, std::floor ((offsetTicks - ev.tolerance) / ev.slotTicks) - 1.0);
    const auto to = (size_t) juce::jlimit (0.0, last, std::floor ((offsetTicks + ev.tolerance) / ev.slotTicks) + 1.0);
    const auto target = ev.startTick + offsetTicks;

    for (auto s = from; s <= to; ++s)
        for (auto index : attacks[s])
            if (std::abs (ev.notes[(size_t) index].start - target) <= ev.tolerance)
                return true;

    return false;
}

bool detectBarChords (BarContext& context, int first, int end)
{
    const auto len = end - first;
    const auto full = len == context.slicesPerBar;
    const auto before = context.result.size();
    const auto pickupInside = first < context.pickupSlice && context.pickupSlice < end;
    SegmentChordMemo memo (context.evaluator);

    if (isAllowedSpan (len) && ! pickupInside)
    {
        if (tryWholeBar (context, memo, first, end, before, full))
            return limitReached (context);
    }
    else if (full && ! pickupInside)
    {
        if (tryMelodicSplit (context, first, end, before))
            return limitReached (context);
    }

    const auto composition = len <= longestEnumeratedBar
                                 ? bestCompositionByEnumeration (context, memo, first, end, pickupInside)
                                 : bestCompositionByDynamicProgramming (context, memo, first, end, pickupInside);

    mergeSegments (context, memo, first, composition, before);
    appendBarEntry (context, before, full);
    return limitReached (context);
}

} // namespace harvane
