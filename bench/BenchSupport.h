#pragma once

// What the benchmarks that run a whole processor share.

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include "state/ScopedConfigFolder.h"
#include "state/ScopedDataFolder.h"
#include "ui/RealWindowDisplay.h"

namespace harvane::bench
{

/** Keeps the processor's library and settings in temporary folders for the benchmark's run,
    so measuring never touches the user's own files; the environment is as it was afterwards.
    The tests' own helpers do the work, so both isolate the same locations the same way. */
struct ScopedTemporaryFolders
{
    test::ScopedDataFolder data;
    test::ScopedConfigFolder config;
};

/** A host's transport as the benchmark sets it. */
struct RunningTransport  : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override    { return info; }
    PositionInfo info;
};

/** Lets a benchmark put a window on a bare X server (the Xvfb it runs under), as the
    interface tests do. False when there is no display. */
using test::prepareDisplayForRealWindows;

} // namespace harvane::bench
