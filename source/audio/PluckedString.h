#pragma once

#include "audio/SynthFilters.h"
#include "audio/SynthPreset.h"

#include <juce_core/juce_core.h>

#include <array>

namespace harvane
{

/** A plucked string: a noise burst circulating in a tuned, damped delay loop, optionally
    coloured by a two-band body resonance.

    Everything it needs lives inside the object (an 8,192-sample loop), so plucking and playing
    allocate nothing and are safe on the audio thread. Plucking costs one pass over the loop;
    each sample after that a few multiplications.
*/
class PluckedString
{
public:
    static constexpr int maxLength = 8192;

    /** Tunes the loop to a frequency, fills it with a fresh excitation from random and sets up
        the body, all from the preset's pluck and body fields.

        Higher strings decay and darken faster: the loss and damping scale by
        2^(-0.7 × octaves above middle C), so C4 uses the preset's values unchanged.
    */
    void pluck (const SynthPreset& preset, double frequency, double sampleRate, juce::Random& random) noexcept;

    /** The next output sample of the string (with the body when it is on). */
    float nextSample() noexcept;

    /** The whole-sample part of the loop delay, 2 .. 8,191. */
    int getLength() const noexcept              { return length; }

    /** The loop gain per round trip after key scaling, 0.8 .. 0.9999. */
    float getLoopGain() const noexcept          { return loopGain; }

    /** The loop low-pass coefficient after key scaling, 0 .. 0.98. */
    float getDamping() const noexcept           { return damping; }

private:
    std::array<float, maxLength> line {};
    int length = 2;
    int writeIndex = 0;

    float damping = 0.0f;
    float dampingState = 0.0f;
    float allPassCoefficient = 0.0f;
    float allPassInput = 0.0f;
    float allPassOutput = 0.0f;
    float loopGain = 0.99f;

    bool bodyEnabled = false;
    float bodyMix = 0.0f;
    BiquadSection body1, body2;
};

} // namespace harvane
