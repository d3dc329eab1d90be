#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

namespace harvane
{

/** The band-limiting correction for a waveform step at phase 0 (polyBLEP): the amount to take
    away from a naive saw, or to add at a square's edges, so the step does not alias.

    x is the phase in 0 .. 1, dt the phase increment per sample. Non-zero only within dt of the
    step; 0 when dt is 0 or less.
*/
inline float polyBlep (double x, double dt) noexcept
{
    if (dt <= 0.0)
        return 0.0f;

    if (x < dt)
    {
        const auto u = x / dt;
        return (float) (u + u - u * u - 1.0);
    }

    if (x > 1.0 - dt)
    {
        const auto u = (x - 1.0) / dt;
        return (float) (u * u + u + u + 1.0);
    }

    return 0.0f;
}

/** One sample of an oscillator shape at phase x (0 .. 1) with phase increment dt:
    0 sine, 1 triangle, 2 saw, 3 square (saw and square band-limited); any other shape is a sine.
    Every shape swings between -1 and 1.
*/
inline float oscillatorShape (int shape, double x, double dt) noexcept
{
    switch (shape)
    {
        case 1:
            return (float) (std::abs (2.0 * (x - std::floor (x + 0.5))) * 2.0 - 1.0);

        case 2:
            return (float) (2.0 * x - 1.0) - polyBlep (x, dt);

        case 3:
        {
            auto shifted = x + 0.5;
            shifted -= std::floor (shifted);
            return (x < 0.5 ? 1.0f : -1.0f) + polyBlep (x, dt) - polyBlep (shifted, dt);
        }

        default:
            return std::sin (juce::MathConstants<float>::twoPi * (float) x);
    }
}

} // namespace harvane
