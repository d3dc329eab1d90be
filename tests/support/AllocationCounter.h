#pragma once

#include <cstddef>

namespace harvane::test
{

/** Counts the heap allocations made by the current thread while it lives.

    Every block the C allocator hands out is counted once: malloc, calloc, realloc, the aligned
    forms (posix_memalign, aligned_alloc, memalign, valloc, pvalloc) and operator new, which takes
    its memory from them. So std::vector and juce::String growth are seen, and so are
    juce::HeapBlock, juce::Array, juce::MidiBuffer and juce::MidiMessage, which call malloc and
    realloc directly. This holds in the plain build and under AddressSanitizer alike. Freeing
    counts nothing. Wrap exactly the code that must not allocate, e.g. one render call of the
    synthesizer:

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
