#pragma once

// Real windows on a bare X server, for the interface tests and the benchmarks that open them.

#include <dlfcn.h>
#include <initializer_list>

namespace harvane::test
{

/** Makes putting a component on the desktop safe on a bare X server, and returns whether there
    is a display at all.

    JUCE 7 sets the WM_PROTOCOLS property of every new window without checking that the atom
    exists; on an X server without a window manager (the test run's Xvfb) it does not, and the
    X error ends the program. This creates the atoms on one connection kept open for the rest of
    the process, so that the server does not reset and forget them.
*/
inline bool prepareDisplayForRealWindows()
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
        // Kept open, and reachable, for the rest of the process.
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

} // namespace harvane::test
