#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace harvane::test
{

TEST (AllocationCounter, SeesAllocationsOfItsOwnThreadOnly)
{
    std::vector<int> reserved;
    reserved.reserve (16);

    AllocationCounter counter;
    reserved.push_back (1);                        // fits the reserve: no allocation
    EXPECT_EQ (counter.count(), 0u);

    auto owned = std::make_unique<int> (3);
    EXPECT_EQ (counter.count(), 1u);

    std::thread other ([] { auto elsewhere = std::make_unique<int> (4); });
    other.join();
    EXPECT_LE (counter.count(), 2u);               // the thread object itself may allocate here
}

} // namespace harvane::test
