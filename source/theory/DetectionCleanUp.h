#pragma once

#include "theory/BarSegmentation.h"

#include <vector>

namespace harvane
{

/*  The clean-up of an Auto-mode detection, after every bar has been segmented: rests are folded
    into the chords they precede, and silence at the edges of the material is dropped. Both
    work bar by bar on the BarEntry list that segmentation left, and keep it in step.
*/

/** Rests inside a bar become part of the chord that follows them in the same bar when the
    joined length is a chord length (isAllowedSpan), so that a late entry reads as the chord
    starting earlier. The rests that open the pickup bar (index pickupBar, or -1 for none) stay,
    as do rests that no chord follows within their bar.
    Example: a bar of rest (1 beat) and "C" (1 beat) becomes "C" (2 beats); rest (0.5) and
    "C" (2) stay apart, since 5 slices is no chord length.
*/
void absorbRests (std::vector<Chord>& result, std::vector<BarEntry>& entries, int pickupBar);

/** Removes full bars of nothing but rests from the end of the result, and from its start when
    trimLeading is set; afterwards, when the last bar is not full (or there is none), the rests
    at the very end go too. When nothing but silent bars remains, the result becomes empty.
    entries is read, not changed.
*/
void trimSilentBars (std::vector<Chord>& result, const std::vector<BarEntry>& entries, bool trimLeading);

/** Removes the rests at the end of a list of chords: a progression never ends in silence. */
void removeTrailingRests (std::vector<Chord>& chords);

} // namespace harvane
