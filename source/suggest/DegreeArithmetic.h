#pragma once

namespace harvane
{

/** Naming directions for generated roots, as `noteNameForDirection` reads them. */
constexpr int flatNames = -1;
constexpr int sharpNames = 1;

/** How many semitones a pitch class lies above a reference pitch class, 0 to 11, whatever the
    sign or size of either.

    e.g. semitonesAbove (2, 7) is 7 (D above G); semitonesAbove (-1, 0) is 11
*/
constexpr int semitonesAbove (int pitchClass, int reference) noexcept
{
    // Reduce each side first: far-out values must not overflow when subtracted.
    return ((pitchClass % 12) - (reference % 12) + 24) % 12;
}

} // namespace harvane
