#pragma once

#include "theory/MeterGroupings.h"

#include <vector>

namespace harvane::test
{

/** A chosen beat grouping of the given sizes: { 2, 2, 3 } is 7/8 felt as 2+2+3. */
inline BeatGrouping grouping (const std::vector<int>& sizes)
{
    BeatGrouping result;

    for (auto size : sizes)
        result.groupSizes[(size_t) result.groupCount++] = size;

    return result;
}

} // namespace harvane::test
