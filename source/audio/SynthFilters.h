#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

namespace harvane
{

/** The resonant low-pass of the oscillator voices: a trapezoidal (zero-delay-feedback)
    state-variable filter, stable at any cutoff and resonance, cheap to retune every sample.
*/
struct StateVariableLowPass
{
    double sampleRate = 44100.0;
    float k = 1.0f;                 ///< 1 / Q
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
    float ic1 = 0.0f, ic2 = 0.0f;   ///< the two integrator states

    /** Retunes the filter; the cutoff is held within 20 Hz .. 0.45 × sample rate. */
    void updateFilterCoefficients (float cutoffHz) noexcept
    {
        const auto limited = juce::jlimit (20.0, 0.45 * sampleRate, (double) cutoffHz);
        const auto g = (float) std::tan (juce::MathConstants<double>::pi * limited / sampleRate);
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }

    void reset() noexcept               { ic1 = ic2 = 0.0f; }

    /** Filters one sample and returns the low-pass output. */
    float process (float x) noexcept
    {
        const auto d = x - ic2;
        const auto band = a1 * ic1 + a2 * d;
        const auto low = ic2 + a2 * ic1 + a3 * d;
        ic1 = 2.0f * band - ic1;
        ic2 = 2.0f * low - ic2;
        return low;
    }
};

/** One biquad section in transposed direct form II; coefficients already divided by a0. */
struct BiquadSection
{
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float s1 = 0.0f, s2 = 0.0f;

    float process (float x) noexcept
    {
        const auto y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        return y;
    }
};

/** A peaking-equaliser band (the Audio EQ Cookbook's), with zero states.

    The frequency is held within 20 Hz .. 0.45 × sample rate and Q to at least 0.1; gain in dB
    (0 dB is a flat band).
*/
inline BiquadSection makePeakingBand (double sampleRate, float frequencyHz, float q, float gainDb) noexcept
{
    const auto a = std::pow (10.0, gainDb / 40.0);
    const auto w0 = juce::MathConstants<double>::twoPi * juce::jlimit (20.0, 0.45 * sampleRate, (double) frequencyHz) / sampleRate;
    const auto alpha = std::sin (w0) / (2.0 * juce::jmax ((double) q, 0.1));
    const auto cosW0 = std::cos (w0);
    const auto a0 = 1.0 + alpha / a;

    BiquadSection band;
    band.b0 = (float) ((1.0 + alpha * a) / a0);
    band.b1 = (float) (-2.0 * cosW0 / a0);
    band.b2 = (float) ((1.0 - alpha * a) / a0);
    band.a1 = (float) (-2.0 * cosW0 / a0);
    band.a2 = (float) ((1.0 - alpha / a) / a0);
    return band;
}

} // namespace harvane
