#include "theory/CompositionSearch.h"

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
} // namespace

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

} // namespace harvane
