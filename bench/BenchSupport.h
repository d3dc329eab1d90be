#pragma once

// What the benchmarks that run a whole processor share.

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <cstdlib>
#include <dlfcn.h>

#include "state/ScopedConfigFolder.h"
#include "state/ScopedDataFolder.h"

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

/** Lets a benchmark put a window on a bare X server (the Xvfb it runs under): JUCE 7 sets the
    WM_PROTOCOLS property of a new window without checking that the atom exists, and without a
    window manager it does not, so the X error would end the run. Creates the atoms on one
    connection that stays open, so the server keeps them. False when there is no display. */
inline bool prepareDisplayForWindows()
{
    static const bool ready = []
    {
        auto* x11 = ::dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);

        if (x11 == nullptr)
            return false;

        using OpenDisplay = void* (*) (const char*);
        using InternAtom = unsigned long (*) (void*, const char*, int);
        const auto openDisplay = reinterpret_cast<OpenDisplay> (::dlsym (x11, "XOpenDisplay"));
        const auto internAtom = reinterpret_cast<InternAtom> (::dlsym (x11, "XInternAtom"));
        static void* display = nullptr;
        display = openDisplay != nullptr ? openDisplay (nullptr) : nullptr;

        if (display == nullptr || internAtom == nullptr)
            return false;

        for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                  "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE" })
            internAtom (display, name, 0);

        return true;
    }();

    return ready;
}

} // namespace harvane::bench
