#include "theory/BarSegmentation.h"

#include "theory/ChordQualities.h"
#include "theory/ChordRecognition.h"
#include "theory/NoteNames.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace harvane
{
namespace
{
    // Composition scores are kept in twentieths: every term (a root change, the segment
    // penalties 0.6, 0.5 and 0.25, 0.1 per extension, beat bonuses of 0.15 and 0.3) is a whole
    // number of them, so equal scores compare equal however the sum was formed, and the listing
    // and the dynamic-programming searches agree exactly on ties.
    constexpr int scoreUnitsPerPoint = 20;
    constexpr int rootChangeScore = 20;
    constexpr int extensionCost = 2;
    constexpr int beatBonus = 6;
    constexpr int beatInGroupsBonus = 3;
    constexpr int groupBonus = 6;

    int segmentCost (const BarContext& context)
    {
        return (int) std::lround (context.segmentPenalty * scoreUnitsPerPoint);
    }

    /** Bonus for a cut p slices into the bar: cuts on beats and on beat-group boundaries read
        as where a musician would change chord.
    */
    int cutBonus (const BarContext& context, int p)
    {
        const auto onBeat = context.beatUnit > 0 && p % context.beatUnit == 0;

        if (! context.multiGroup)
            return onBeat ? beatBonus : 0;

        const auto onGroup = p >= 0 && p < (int) context.groupMarks.size() && context.groupMarks[(size_t) p];
        return (onBeat ? beatInGroupsBonus : 0) + (onGroup ? groupBonus : 0);
    }

    bool sameRootAndQuality (const Chord& a, const Chord& b)
    {
        return a.root == b.root && a.quality == b.quality;
    }

    int slicesOf (float durationBeats)
    {
        return (int) std::round ((double) durationBeats * 2.0);
    }

    bool straddles (int pickup, int p, int e) { return p < pickup && pickup < e; }

    void enumerate (const std::vector<int>& lengths, int remaining, Composition& prefix,
                    std::vector<Composition>& out)
    {
        if (remaining == 0)
        {
            out.push_back (prefix);
            return;
        }

        for (auto length : lengths)
        {
            if (length > remaining)
                continue;

            prefix.push_back (length);
            enumerate (lengths, remaining - length, prefix, out);
            prefix.pop_back();
        }
    }

    /** The detected-chord lengths of a composition and its score, or false when it cannot be
        used (it overruns the bar or straddles the pickup).
    */
    bool scoreComposition (const BarContext& context, SegmentChordMemo& memo, int first, int end,
                           const Composition& composition, int& score)
    {
        int p = first, changes = 0, extensions = 0, bonus = 0;
        const juce::String* lastRoot = nullptr;

        for (auto length : composition)
        {
            const auto e = p + length;

            if (e > end || straddles (context.pickupSlice, p, e))
                return false;

            const auto& chord = memo.chordFor (p, e);
            extensions += chord.extensions.size();

            if (chord.root.isNotEmpty())
            {
                if (lastRoot == nullptr || *lastRoot != chord.root)
                    ++changes;

                lastRoot = &chord.root;
            }

            if (e != end)
                bonus += cutBonus (context, e - first);

            p = e;
        }

        if (p != end)
            return false;

        score = changes * rootChangeScore - (int) composition.size() * segmentCost (context)
                - extensions * extensionCost + bonus;
        return true;
    }

    const std::vector<int>& lengthsFor (const BarContext& context, bool containsPickup)
    {
        return containsPickup ? context.allLengths : context.allowedLengths;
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

            if (diatonic.root.isEmpty())
                return false;

            diatonic.duration = (float) len * 0.5f;
            context.result.push_back (std::move (diatonic));
            appendBarEntry (context, before, full);
            return true;
        }

        // The bar's tones must all belong to the chord, counting the tensions the bar itself
        // names when read as a whole.
        const auto whole = detectChord (bar.pitchClasses, -1);
        const auto rootPitchClass = pitchClassFromName (barChord.root);
        auto tones = getChordIntervals (barChord.quality,
                                        whole.root.isNotEmpty() ? whole.extensions : barChord.extensions);

        for (auto& tone : tones)
            tone = (rootPitchClass + tone) % 12;

        for (auto pc : bar.pitchClasses)
            if (std::find (tones.begin(), tones.end(), pc) == tones.end())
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

const std::vector<Composition>& compositionsOf (BarContext& context, int n, bool containsPickup)
{
    auto& cache = containsPickup ? context.allCompositions : context.allowedCompositions;
    auto found = cache.find (n);

    if (found != cache.end())
        return found->second;

    std::vector<Composition> compositions;
    Composition prefix;
    enumerate (lengthsFor (context, containsPickup), n, prefix, compositions);

    if (compositions.empty())
        compositions.push_back ({ n });

    return cache.emplace (n, std::move (compositions)).first->second;
}

Composition bestCompositionByEnumeration (BarContext& context, SegmentChordMemo& memo,
                                          int first, int end, bool containsPickup)
{
    const Composition* best = nullptr;
    auto bestScore = std::numeric_limits<int>::min();

    for (const auto& composition : compositionsOf (context, end - first, containsPickup))
    {
        int score = 0;

        if (scoreComposition (context, memo, first, end, composition, score)
            && (best == nullptr || score > bestScore))
        {
            best = &composition;
            bestScore = score;
        }
    }

    return best != nullptr ? *best : Composition();
}

Composition bestCompositionByDynamicProgramming (BarContext& context, SegmentChordMemo& memo,
                                                 int first, int end, bool containsPickup)
{
    const auto len = end - first;
    const auto& lengths = lengthsFor (context, containsPickup);
    const auto pickup = context.pickupSlice;

    // The score of a segment depends on the root of the last chord before it, so the state of
    // a cut position is that root: index 0 for none yet, else 1 + its place in this list.
    std::vector<juce::String> roots;

    auto stateAfter = [&roots] (const Chord& chord, int state)
    {
        if (chord.root.isEmpty())
            return state;

        const auto found = std::find (roots.begin(), roots.end(), chord.root);
        return 1 + (int) (found - roots.begin());
    };

    for (int r = 0; r < len; ++r)
        for (auto length : lengths)
            if (r + length <= len && ! straddles (pickup, first + r, first + r + length))
            {
                const auto& root = memo.chordFor (first + r, first + r + length).root;

                if (root.isNotEmpty() && std::find (roots.begin(), roots.end(), root) == roots.end())
                    roots.push_back (root);
            }

    const auto states = (int) roots.size() + 1;
    constexpr auto unreachable = std::numeric_limits<int>::min();
    std::vector<int> best ((size_t) ((len + 1) * states), unreachable);
    std::vector<int> choice ((size_t) ((len + 1) * states), 0);
    auto at = [states] (int r, int state) { return (size_t) (r * states + state); };

    for (int state = 0; state < states; ++state)
        best[at (len, state)] = 0;

    // Backwards over cut positions; taking the first length (in list order) that strictly
    // improves, over suffixes chosen the same way, yields the first best composition in the
    // order the listing would try them.
    for (int r = len - 1; r >= 0; --r)
        for (int state = 0; state < states; ++state)
            for (auto length : lengths)
            {
                const auto e = r + length;

                if (e > len || straddles (pickup, first + r, first + e))
                    continue;

                const auto& chord = memo.chordFor (first + r, first + e);
                const auto next = stateAfter (chord, state);

                if (best[at (e, next)] == unreachable)
                    continue;

                const auto rootChanges = chord.root.isNotEmpty() && next != state;
                const auto segment = (rootChanges ? rootChangeScore : 0) - segmentCost (context)
                                     - chord.extensions.size() * extensionCost
                                     + (e != len ? cutBonus (context, e) : 0);
                const auto value = segment + best[at (e, next)];

                if (best[at (r, state)] == unreachable || value > best[at (r, state)])
                {
                    best[at (r, state)] = value;
                    choice[at (r, state)] = length;
                }
            }

    if (best[at (0, 0)] == unreachable)
        return straddles (pickup, first, end) ? Composition() : Composition { len };

    Composition composition;

    for (int r = 0, state = 0; r < len;)
    {
        const auto length = choice[at (r, state)];
        composition.push_back (length);
        state = stateAfter (memo.chordFor (first + r, first + r + length), state);
        r += length;
    }

    return composition;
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
