#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

namespace harvane
{

/** sin(2π × turns) for any turns within ±2^31, to within 1e-6, without a library call.

    The oscillators take a sine of every voice at every sample, which makes the C library's
    sine the largest cost of the synthesizer; this odd polynomial after folding the phase into a
    quarter turn is several times cheaper and far more accurate than anyone can hear.
*/
inline float sineOfTurns (float turns) noexcept
{
    // Only truncations, absolute values and a sign copy: no branch, so loops over it vectorise.
    auto r = turns - (float) (int) turns;                   // -1 .. 1 turn
    r -= (float) (int) (r + r);                             // -1/2 .. 1/2 turn
    const auto q = 0.25f - std::abs (std::abs (r) - 0.25f); // 0 .. 1/4 turn, the same |sine|

    const auto t = juce::MathConstants<float>::twoPi * q;
    const auto t2 = t * t;
    const auto magnitude = t * (1.0f + t2 * (-1.0f / 6.0f + t2 * (1.0f / 120.0f + t2 * (-1.0f / 5040.0f
                             + t2 * (1.0f / 362880.0f + t2 * (-1.0f / 39916800.0f))))));
    return std::copysign (magnitude, r);
}

/** The band-limiting correction for a waveform step at phase 0 (polyBLEP): the amount to take
    away from a naive saw, or to add at a square's edges, so the step does not alias.

    x is the phase in 0 .. 1, dt the phase increment per sample. Non-zero only within dt of the
    step; 0 when dt is 0 or less.
*/
inline float polyBlep (float x, float dt) noexcept
{
    if (dt <= 0.0f)
        return 0.0f;

    if (x < dt)
    {
        const auto u = x / dt;
        return u + u - u * u - 1.0f;
    }

    if (x > 1.0f - dt)
    {
        const auto u = (x - 1.0f) / dt;
        return u * u + u + u + 1.0f;
    }

    return 0.0f;
}

/** Oscillator shapes at phase x (0 .. 1) with phase increment dt, each swinging between -1 and 1.
    The saw and the square are band-limited. */
inline float triangleOfTurns (float x) noexcept     { return std::abs (2.0f * (x - std::floor (x + 0.5f))) * 2.0f - 1.0f; }
inline float sawOfTurns (float x, float dt) noexcept { return 2.0f * x - 1.0f - polyBlep (x, dt); }

inline float squareOfTurns (float x, float dt) noexcept
{
    auto shifted = x + 0.5f;
    shifted -= std::floor (shifted);
    return (x < 0.5f ? 1.0f : -1.0f) + polyBlep (x, dt) - polyBlep (shifted, dt);
}

/** The numbering of shapes in a preset: 0 sine, 1 triangle, 2 saw, 3 square; any other is a sine. */
enum class OscillatorShape { sine = 0, triangle = 1, saw = 2, square = 3 };

inline OscillatorShape oscillatorShapeOf (int waveform) noexcept
{
    return waveform >= 1 && waveform <= 3 ? (OscillatorShape) waveform : OscillatorShape::sine;
}

} // namespace harvane
