#pragma once

namespace harvane
{

/** Any integer reduced to a pitch class 0 to 11; negative values wrap upwards, so intervals
    measured downwards land on the same pitch class as upwards.
    Example: pitchClassOf (-3) gives 9, pitchClassOf (14) gives 2.
*/
constexpr int pitchClassOf (int value) noexcept
{
    return ((value % 12) + 12) % 12;
}

} // namespace harvane
