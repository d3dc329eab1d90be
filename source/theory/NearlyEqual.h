#pragma once

#include <cmath>
#include <limits>

namespace harvane
{

/** True when two floating-point values are equal within the type's usual tolerance: an absolute
    difference of at most the smallest normal value, or a difference relative to the larger
    magnitude of at most the machine epsilon. Values that are not finite must match exactly.

    Detection uses it where a value typed or computed in floating point stands for an exact
    musical quantity (a harmonic rhythm of 0 beats, two notes held equally long).
    Example: nearlyEqual (0.1 + 0.2, 0.3) is true; nearlyEqual (1.0, 1.0001) is false.
*/
template <typename Float>
bool nearlyEqual (Float a, Float b) noexcept
{
    if (! (std::isfinite (a) && std::isfinite (b)))
        return a == b;

    const auto difference = std::abs (a - b);
    return difference <= std::numeric_limits<Float>::min()
           || difference <= std::numeric_limits<Float>::epsilon() * std::max (std::abs (a), std::abs (b));
}

} // namespace harvane
