#pragma once

// What the benchmarks that run a whole processor share.

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <cstdlib>

namespace harvane::bench
{

/** Keeps the processor's library and settings in a temporary folder for the benchmark's run,
    so measuring never touches the user's own files. */
struct ScopedTemporaryFolders
{
    ScopedTemporaryFolders()
    {
        ::setenv ("HARVANE_DATA_DIR", folder.getChildFile ("data").getFullPathName().toRawUTF8(), 1);
        ::setenv ("HARVANE_CONFIG_DIR", folder.getChildFile ("config").getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedTemporaryFolders()    { folder.deleteRecursively(); }

    const juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getChildFile ("harvane_bench_" + juce::Uuid().toString()) };
};

/** A host's transport as the benchmark sets it. */
struct RunningTransport  : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override    { return info; }
    PositionInfo info;
};

} // namespace harvane::bench
