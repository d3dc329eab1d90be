/*
 * Plucking sets up a tuned feedback loop, and each later sample circulates it. pluck sizes the
 * loop from the frequency, fills it with a normalised, comb-filtered noise burst and resets the
 * write position and filter states. nextSample reads the oldest loop sample, low-passes it, delays
 * it by a fractional all-pass and writes it back scaled by the loop gain. Call pluck before
 * nextSample.
 */
#include "audio/PluckedString.h"

#include <cmath>

namespace harvane
{

void PluckedString::pluck (const SynthPreset& preset, double frequency, double sampleRate, juce::Random& random) noexcept
{
    // Loop length: whole samples plus a fractional all-pass delay. A fraction below 0.1 would
    // push the all-pass coefficient towards 1, where it rings; borrow a sample instead.
    const auto period = sampleRate / juce::jmax (frequency, 1.0);
    auto whole = (int) std::floor (period);
    auto fraction = period - whole;

    // At 44,100 Hz and 440 Hz the period is 100.227: whole 100, fraction 0.227. A period of 100.05
    // becomes whole 99, fraction 1.05.
    if (fraction < 0.1)
    {
        fraction += 1.0;
        --whole;
    }

    length = juce::jlimit (2, maxLength - 1, whole);
    // A fraction of 0.227 gives (0.773 / 1.227) ≈ 0.63.
    allPassCoefficient = (float) ((1.0 - fraction) / (1.0 + fraction));
    writeIndex = 0;
    dampingState = allPassInput = allPassOutput = 0.0f;

    // One octave above middle C (523.25 Hz) gives 2^-0.7 ≈ 0.616, so a pluckDecay of 0.99 yields
    // loopGain 1 − 0.01 × 0.616 ≈ 0.9938.
    const auto keyScale = (float) std::pow (2.0, -0.7 * std::log2 (juce::jmax (frequency, 1.0) / 261.6256));
    const auto loss = 1.0f - juce::jlimit (0.8f, 0.9999f, preset.pluckDecay);
    loopGain = juce::jlimit (0.8f, 0.9999f, 1.0f - loss * keyScale);
    damping = juce::jlimit (0.0f, 0.98f, juce::jlimit (0.0f, 0.98f, preset.pluckDamping) * keyScale);

    // Excitation: low-passed white noise, its colour set by the burst coefficient.
    const auto colour = juce::jlimit (0.0f, 0.99f, preset.pluckBurstColour);
    auto noise = 0.0f;

    for (int k = 0; k < length; ++k)
    {
        const auto r = random.nextFloat();
        noise = (2.0f * r - 1.0f) * (1.0f - colour) + noise * colour;
        line[(size_t) k] = noise;
    }

    // Picking at a point along the string cancels the harmonics with a node there: a comb.
    const auto pick = juce::jlimit (1, length - 1, juce::roundToInt (preset.pluckPosition * (float) length));

    // Walking downwards means each subtraction reads a sample that has not yet been combed.
    for (int l = length - 1; l >= pick; --l)
        line[(size_t) l] -= line[(size_t) (l - pick)];

    // The floor keeps the division finite if the burst is all zeros.
    auto peak = 1.0e-6f;

    for (int k = 0; k < length; ++k)
        peak = juce::jmax (peak, std::abs (line[(size_t) k]));

    const auto normalise = 0.9f / peak;

    for (int k = 0; k < length; ++k)
        line[(size_t) k] *= normalise;

    bodyEnabled = preset.bodyMix > 0.0f;

    if (bodyEnabled)
    {
        bodyMix = juce::jlimit (0.0f, 1.0f, preset.bodyMix);
        body1 = makePeakingBand (sampleRate, preset.body1Hz, preset.body1Q, preset.body1GainDb);
        body2 = makePeakingBand (sampleRate, preset.body2Hz, preset.body2Q, preset.body2GainDb);
    }
}

float PluckedString::nextSample() noexcept
{
    // The sample at writeIndex was written one loop length ago, so it is read before it is
    // overwritten.
    auto y = line[(size_t) writeIndex];

    const auto lowPassed = (1.0f - damping) * y + damping * dampingState;
    dampingState = lowPassed;

    const auto allPassed = allPassCoefficient * lowPassed + allPassInput - allPassCoefficient * allPassOutput;
    allPassInput = lowPassed;
    allPassOutput = allPassed;

    line[(size_t) writeIndex] = allPassed * loopGain;

    if (++writeIndex >= length)
        writeIndex = 0;

    if (bodyEnabled)
    {
        // The body colours only the output; its result never re-enters the loop.
        const auto body = body2.process (body1.process (y));
        y += (body - y) * bodyMix;
    }

    return y;
}

} // namespace harvane
