#pragma once

// The processor time the calling thread has used, for the tests that bound the time a refusal
// takes: unlike the clock on the wall, it hardly moves while other programs have the cores.

#include <time.h>

namespace harvane::test
{

/** Milliseconds of processor time this thread has used so far. */
inline double threadCpuMilliseconds() noexcept
{
    timespec now {};
    ::clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec * 1.0e3 + (double) now.tv_nsec * 1.0e-6;
}

} // namespace harvane::test
