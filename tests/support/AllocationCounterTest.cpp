/*
 * Checks AllocationCounter against each way the audio code could reach the heap. allocatingCases
 * pairs a routine with the number of allocations it must be counted as, and the tests run those
 * routines under counters. They also check that using room reserved beforehand and freeing count
 * nothing, that only the constructing thread is counted, and that nested counters each see
 * allocations. keep hides every block from the optimiser so the calls being counted really happen.
 */
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <thread>
#include <vector>

namespace harvane::test
{
namespace
{

/** Lets the block escape, so that the compiler cannot drop an allocation together with its release. */
void keep (const void* block)
{
    // The empty asm takes the pointer as input and clobbers memory, so the compiler must assume
    // the block is read and cannot remove a malloc/free pair.
    asm volatile ("" : : "g" (block) : "memory");
}

// An alignment of 64 is above the usual default new alignment, so make_unique goes through the
// aligned operator new.
struct alignas (64) CacheLine
{
    char bytes[64];
};

/** Each way the audio code could reach the heap, with the allocations it makes. */
struct Case
{
    const char* what;
    // A captureless lambda, converted to a plain function pointer so the table can be a constant
    // array.
    void (*run)();
    std::size_t allocations;
};

// A realloc that grows a block counts as a second allocation after the malloc, while a realloc to
// 0 frees the block and adds nothing, so that case totals 1.
const Case allocatingCases[] = {
    { "malloc",                 [] { auto* p = std::malloc (64); keep (p); std::free (p); }, 1 },
    { "malloc of nothing",      [] { auto* p = std::malloc (0); keep (p); std::free (p); }, 1 },
    { "calloc",                 [] { auto* p = std::calloc (16, 4); keep (p); std::free (p); }, 1 },
    { "realloc of no block",    [] { auto* p = std::realloc (nullptr, 64); keep (p); std::free (p); }, 1 },
    { "malloc, realloc larger", [] { auto* p = std::malloc (16); keep (p); p = std::realloc (p, 4096); keep (p); std::free (p); }, 2 },
    { "malloc, realloc to 0",   [] { auto* p = std::malloc (16); keep (p); keep (std::realloc (p, 0)); }, 1 },
    { "posix_memalign",         [] { void* p = nullptr; EXPECT_EQ (posix_memalign (&p, 64, 100), 0); keep (p); std::free (p); }, 1 },
    { "aligned_alloc",          [] { auto* p = aligned_alloc (64, 128); keep (p); std::free (p); }, 1 },
    { "memalign",               [] { auto* p = memalign (64, 100); keep (p); std::free (p); }, 1 },
    { "valloc",                 [] { auto* p = valloc (100); keep (p); std::free (p); }, 1 },
    { "pvalloc",                [] { auto* p = pvalloc (100); keep (p); std::free (p); }, 1 },
    { "operator new",           [] { auto p = std::make_unique<int> (3); keep (p.get()); }, 1 },
    { "operator new[]",         [] { auto p = std::make_unique<int[]> (100); keep (p.get()); }, 1 },
    { "aligned operator new",   [] { auto p = std::make_unique<CacheLine>(); keep (p.get()); }, 1 },
    { "std::vector growth",     [] { std::vector<int> v; v.push_back (1); keep (v.data()); }, 1 },
    { "juce::HeapBlock",        [] { juce::HeapBlock<float> block (256); keep (block.get()); }, 1 },
    { "juce::HeapBlock zeroed", [] { juce::HeapBlock<float> block (256, true); keep (block.get()); }, 1 },
    { "juce::HeapBlock grown",  [] { juce::HeapBlock<float> block (16); keep (block.get()); block.realloc (4096); keep (block.get()); }, 2 },
    { "juce::Array growth",     [] { juce::Array<int> array; array.add (1); keep (array.data()); }, 1 },
    { "juce::MidiBuffer growth",
      [] { juce::MidiBuffer midi; midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0); keep (midi.data.data()); }, 1 },
    { "juce::MidiMessage SysEx",
      [] { const juce::uint8 bytes[32] {}; auto m = juce::MidiMessage::createSysExMessage (bytes, 32); keep (m.getRawData()); }, 2 },   // framed, then copied in
};

} // namespace

// Each case gets a fresh counter, so a count wrong in one case is not carried into the next.
TEST (AllocationCounter, CountsEveryWayOfReachingTheHeapOnce)
{
    for (const auto& c : allocatingCases)
    {
        SCOPED_TRACE (c.what);
        AllocationCounter counter;
        c.run();
        EXPECT_EQ (counter.count(), c.allocations);
    }
}

// Every container and block is made before the counter, and inside it they only fill capacity
// reserved beforehand or release memory.
TEST (AllocationCounter, UsingRoomMadeBeforehandAndFreeingCountNothing)
{
    std::vector<int> reserved;
    reserved.reserve (16);
    juce::MidiBuffer midi;
    midi.ensureSize (1024);
    juce::HeapBlock<float> block (256);
    auto* raw = std::malloc (64);
    auto owned = std::make_unique<int> (3);

    AllocationCounter counter;
    reserved.push_back (1);
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    midi.clear();
    block.free();
    std::free (raw);
    owned.reset();
    const auto shortMessage = juce::MidiMessage::noteOff (1, 60);   // fits inside the message
    keep (shortMessage.getRawData());
    EXPECT_EQ (counter.count(), 0u);
}

TEST (AllocationCounter, CountsOnlyTheThreadItWasMadeOn)
{
    // The other thread runs every case under its own counter while this thread's counter lives;
    // the threads hand over through an atomic, which allocates nothing.
    std::atomic<int> step { 0 };
    // Written by the other thread and read only after join, which orders the write before the
    // read.
    std::size_t countedThere = 0;

    std::thread other ([&step, &countedThere]
    {
        // Waits until this thread's counter is live, so both counters run at once.
        while (step.load() != 1)
            std::this_thread::yield();

        {
            AllocationCounter counter;

            for (const auto& c : allocatingCases)
                c.run();

            // Taken before the counter is destroyed, since count is only read while the counter
            // lives.
            countedThere = counter.count();
        }

        // These runs happen with no counter on that thread, and they must not reach the counter
        // still live on the main thread either.
        for (const auto& c : allocatingCases)   // and uncounted, with no counter there at all
            c.run();

        step = 2;
    });

    {
        AllocationCounter counter;
        step = 1;

        while (step.load() != 2)
            std::this_thread::yield();

        // Meanwhile this thread only stored and loaded the atomic and yielded, so nothing was
        // counted here.
        EXPECT_EQ (counter.count(), 0u);
    }

    other.join();

    // The other thread's counter must equal the sum of every case's expected allocations.
    std::size_t expectedThere = 0;

    for (const auto& c : allocatingCases)
        expectedThere += c.allocations;

    EXPECT_EQ (countedThere, expectedThere);
}

TEST (AllocationCounter, ANestedCounterLeavesTheOuterOneCounting)
{
    AllocationCounter outer;

    {
        // The inner counter's destructor restores the counting flag it found, which is true here,
        // so the outer counter keeps counting and sees both allocations.
        AllocationCounter inner;
        keep (std::make_unique<int> (1).get());
        EXPECT_EQ (inner.count(), 1u);
    }

    keep (std::make_unique<int> (2).get());
    EXPECT_EQ (outer.count(), 2u);
}

} // namespace harvane::test
