#pragma once

#include <cstddef>

namespace harvane::test
{

/** Counts the heap allocations made by the current thread while it lives.

    The test program replaces the global operator new, so everything that allocates through
    new (std::vector, juce::String, juce::Array growth through new[]...) is seen. Wrap exactly
    the code that must not allocate, e.g. one render call of the synthesizer:

        AllocationCounter counter;
        synth.render (buffer, midi, 0, 256);
        EXPECT_EQ (counter.count(), 0u);

    Other threads are not counted, so a test can build its fixtures freely on the side.
*/
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    /** The number of allocations this thread made since construction. */
    std::size_t count() const;

    AllocationCounter (const AllocationCounter&) = delete;
    AllocationCounter& operator= (const AllocationCounter&) = delete;

private:
    std::size_t startCount;
    bool wasCounting;
};

} // namespace harvane::test
