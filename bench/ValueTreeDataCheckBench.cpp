#include "state/DefaultLibrary.h"
#include "state/SessionTree.h"
#include "state/ValueTreeDataCheck.h"

#include <benchmark/benchmark.h>

// Every project a host opens passes the check before JUCE reads the plug-in's state, and again
// for the wrapper's private data: a large session (a long progression and a large library)
// should add a small fraction of what reading it costs, a few milliseconds per megabyte.

namespace
{
    /** The plug-in's session with `entryCount` library entries and as many of their chords in
        the progression, written as a host keeps it. */
    juce::MemoryBlock largeSessionChunk (int entryCount)
    {
        const auto examples = harvane::loadDefaultLibrary();
        harvane::PluginSessionRecord session;

        for (int i = 0; i < entryCount; ++i)
        {
            auto entry = examples[(size_t) i % examples.size()];
            entry.id = juce::Uuid().toString();
            session.progression.insert (session.progression.end(), entry.chords.begin(), entry.chords.end());
            session.savedProgressions.push_back (entry);
        }

        juce::MemoryBlock chunk;
        juce::MemoryOutputStream stream (chunk, false);
        harvane::writePluginSessionTree (session).writeToStream (stream);
        stream.flush();
        return chunk;
    }
} // namespace

static void BM_ValueTreeDataCheckLargeSession (benchmark::State& state)
{
    const auto chunk = largeSessionChunk ((int) state.range (0));

    for (auto _ : state)
        benchmark::DoNotOptimize (harvane::isSafeToReadValueTreeData (chunk.getData(), chunk.getSize()));

    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) chunk.getSize());
    state.counters["chunkBytes"] = (double) chunk.getSize();
}
BENCHMARK (BM_ValueTreeDataCheckLargeSession)->Arg (300)->Arg (3000)->Unit (benchmark::kMillisecond);
