#pragma once

#include "theory/BarSegmentation.h"

#include <vector>

namespace harvane
{

/*  The search for the best way to cut one bar into chords. A cutting (composition) is scored
    by the root changes its chords explain, less a cost per segment and per extension, plus a
    bonus for each cut on a beat or a beat-group boundary; the first of the best-scoring cuttings
    in the order below is chosen.
*/

/** Every way of writing n as an ordered sum of the allowed lengths (all lengths when the bar
    holds the pickup), in order of the length list, longest first segments first; the single
    composition { n } when there is none. Cached in the context for the run. Meant for bars of
    at most longestEnumeratedBar slices: the count grows about 1.95-fold per slice.
    Example: n = 8 with all lengths starts { 8 }, { 6, 2 }, { 6, 1, 1 }, { 4, 4 }.
*/
const std::vector<Composition>& compositionsOf (BarContext& context, int n, bool containsPickup);

/** The best cutting of slices first to end - 1 found by trying every composition of the bar:
    the first one with the highest score. Empty when no composition fits (every one straddles
    the pickup).
*/
Composition bestCompositionByEnumeration (BarContext& context, SegmentChordMemo& memo,
                                          int first, int end, bool containsPickup);

/** The same choice as bestCompositionByEnumeration, ties included, found by dynamic programming
    over cut positions in time proportional to the bar's length; used for long bars.
*/
Composition bestCompositionByDynamicProgramming (BarContext& context, SegmentChordMemo& memo,
                                                 int first, int end, bool containsPickup);

} // namespace harvane
