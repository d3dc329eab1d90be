/*
 * Renders one block of MIDI through the synthesiser into a scratch buffer, then runs chorus, echo,
 * reverb and tremolo over it in that order, each only when the preset's level for it is above 0.
 * prepare must run before render: it sizes the scratch buffer and a two-second echo line. reset
 * clears the effect tails, and silence also cuts every voice. Between blocks the echo keeps its
 * write position and filter states, the tremolo its phase, and the reverb the last settings it was
 * given, so it is only reconfigured when they change.
 */
#include "audio/SynthEngine.h"

#include <cmath>

namespace harvane
{

namespace
{
    // Length of the echo line, so no delay can exceed about two seconds.
    constexpr double echoLineSeconds = 2.0;

    /** A delay in samples held to 1 .. lineLength - 1; a delay that is not a number (a tempo of
        0 would give one) becomes the shortest. */
    int delayWithinLine (double samples, int lineLength) noexcept
    {
        // A delay of at least 1 keeps the tap behind the sample about to be written; zero and
        // negative delays land here too.
        if (! (samples >= 1.0))
            return 1;

        // A tempo of 0 with a non-zero beat count gives an infinite delay, which lands here. At 48
        // kHz the line holds 96001 samples, so the longest delay is 96000.
        if (samples >= (double) (lineLength - 1))
            return lineLength - 1;

        return (int) std::lround (samples);
    }
}

SynthEngine::SynthEngine()
{
    // Enabled once here; it still only runs when a preset's reverbWet is above 0.
    reverb.setEnabled (true);
}

void SynthEngine::addVoices (int count)
{
    // A negative count reserves and adds nothing.
    voices.reserve (voices.size() + (size_t) juce::jmax (count, 0));

    for (int i = 0; i < count; ++i)
    {
        auto* voice = new ChordSynthVoice();
        // The synthesiser owns the voice; the raw pointer is kept only to pass on tempo and hold,
        // count sounding voices and silence them.
        synth.addVoice (voice);
        voices.push_back (voice);
    }

    // Only the first call adds a sound, so later calls add voices without a second sound.
    if (synth.getNumSounds() == 0)
        synth.addSound (new ChordSynthSound());
}

void SynthEngine::prepare (const juce::dsp::ProcessSpec& spec, double sampleRate)
{
    synth.setCurrentPlaybackSampleRate (sampleRate);

    chorus.prepare (spec);
    chorus.setRate (0.8f);
    chorus.setDepth (0.25f);
    chorus.setCentreDelay (7.0f);
    chorus.setFeedback (0.0f);
    // Starts dry; render sets the mix from the preset before every chorus block.
    chorus.setMix (0.0f);

    reverb.prepare (spec);
    reverb.reset();
    // applyReverb only runs with a wet above 0, so -1 never matches and the first reverb block
    // after prepare always sets the parameters.
    reverbRoomSize = reverbWet = -1.0f;
    tremoloPhase = 0.0;

    const auto numChannels = (int) spec.numChannels;
    scratch.setSize (numChannels, (int) spec.maximumBlockSize);
    scratch.clear();

    // One extra sample so a full two-second delay fits: at 44100 Hz the line holds 88201 samples
    // and delays reach 88200.
    echoLine.setSize (numChannels, (int) std::ceil (echoLineSeconds * sampleRate) + 1);
    echoLine.clear();
    echoPosition = 0;
    echoFilterLeft = echoFilterRight = 0.0f;
}

void SynthEngine::reset()
{
    chorus.reset();
    reverb.reset();
    echoLine.clear();
    // Position and filter states restart with the cleared line, so the next echo reads only
    // silence.
    echoPosition = 0;
    echoFilterLeft = echoFilterRight = 0.0f;
}

int SynthEngine::getNumSoundingVoices() const noexcept
{
    int sounding = 0;

    for (auto* voice : voices)
        if (voice->isSounding())
            ++sounding;

    return sounding;
}

void SynthEngine::silence() noexcept
{
    // With no tail-off, then each voice's own silence, so fades in progress end as well.
    synth.allNotesOff (0, false);

    for (auto* voice : voices)
        voice->silence();

    reset();
}

void SynthEngine::render (const juce::MidiBuffer& midi, const SynthPreset& preset, int numSamples,
                          double sampleRate, double tempoBpm)
{
    // Played MIDI only, with an always-empty live buffer.
    render (midi, noLiveMidi, preset, numSamples, sampleRate, tempoBpm);
}

void SynthEngine::render (const juce::MidiBuffer& midi, const juce::MidiBuffer& live, const SynthPreset& preset,
                          int numSamples, double sampleRate, double tempoBpm)
{
    juce::ScopedNoDenormals noDenormals;

    // Longer blocks must be split by the caller: the effects are prepared for this length.
    jassert (numSamples <= scratch.getNumSamples());
    // Where the assertion is compiled out, the block is cut to the buffer and the samples past it
    // are not rendered.
    const auto n = juce::jmin (numSamples, scratch.getNumSamples());

    if (n <= 0)
        return;

    // Pushed every block, so a tempo change or setMinimumHoldBeats takes effect from the next
    // render.
    for (auto* voice : voices)
    {
        voice->setTempo (tempoBpm);
        voice->setMinimumHoldBeats (minimumHoldBeats);
    }

    // Only the first n samples are cleared and rendered; the output's reader must stop there.
    scratch.clear (0, n);
    synth.renderBlock (scratch, midi, live, n);

    // Because of this order, echo repeats get reverb, and the tremolo also shapes the reverb tail.
    if (preset.chorusMix > 0.0f)
    {
        chorus.setMix (preset.chorusMix);
        auto block = juce::dsp::AudioBlock<float> (scratch).getSubBlock (0, (size_t) n);
        chorus.process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    if (preset.delayWet > 0.0f)
        applyEcho (preset, n, sampleRate, tempoBpm);

    if (preset.reverbWet > 0.0f)
        applyReverb (preset, n);

    if (preset.tremoloDepth > 0.0f)
        applyTremolo (preset, n, sampleRate);
}

void SynthEngine::applyEcho (const SynthPreset& preset, int numSamples, double sampleRate, double tempoBpm) noexcept
{
    const auto length = echoLine.getNumSamples();
    const auto numChannels = juce::jmin (echoLine.getNumChannels(), scratch.getNumChannels());

    if (length <= 1 || numChannels <= 0)
        return;

    const auto wet = preset.delayWet;

    // A mono buffer cannot ping-pong, so a synced preset falls back to the plain echo with
    // delayTimeMs and delayFeedback.
    if (preset.delaySynced && numChannels >= 2)
    {
        // Two taps timed in beats, each feeding the other side's line: a ping-pong echo.
        const auto secondsPerBeat = 60.0 / tempoBpm;
        // Example: 120 BPM, 0.5 beats, 48000 Hz gives 0.5 × 0.5 × 48000 = 12000 samples.
        const auto leftDelay = delayWithinLine (preset.delayLeftBeats * secondsPerBeat * sampleRate, length);
        const auto rightDelay = delayWithinLine (preset.delayRightBeats * secondsPerBeat * sampleRate, length);
        const auto leftToRight = juce::jlimit (0.0f, 0.95f, preset.delayLeftToRight);
        const auto rightToLeft = juce::jlimit (0.0f, 0.95f, preset.delayRightToLeft);
        const auto damped = preset.delayDampingHz > 0.0f;
        // One-pole coefficient 1 - exp(-2π f / fs): 4000 Hz at 48000 Hz gives about 0.41; without
        // damping the tap passes unchanged.
        const auto damping = damped ? (float) (1.0 - std::exp (-juce::MathConstants<double>::twoPi * preset.delayDampingHz / sampleRate))
                                    : 1.0f;

        auto* lineLeft = echoLine.getWritePointer (0);
        auto* lineRight = echoLine.getWritePointer (1);
        auto* left = scratch.getWritePointer (0);
        auto* right = scratch.getWritePointer (1);
        auto p = echoPosition;

        for (int i = 0; i < numSamples; ++i)
        {
            // Adding length first keeps the index non-negative, since each delay is at most length
            // - 1.
            auto tapLeft = lineLeft[(p + length - leftDelay) % length];
            auto tapRight = lineRight[(p + length - rightDelay) % length];

            if (damped)
            {
                // Each tap moves part of the way toward its new value; the filtered tap feeds both
                // the output and the other line, so every repeat is darker than the last.
                tapLeft = echoFilterLeft += (tapLeft - echoFilterLeft) * damping;
                tapRight = echoFilterRight += (tapRight - echoFilterRight) * damping;
            }

            const auto inLeft = left[i];
            const auto inRight = right[i];
            left[i] = inLeft + tapLeft * wet;
            right[i] = inRight + tapRight * wet;
            // Each line stores its own side's dry input plus the other side's tap, so a left echo
            // returns on the right and echoes alternate sides; gains held at or below 0.95 make
            // the loop die away.
            lineLeft[p] = inLeft + tapRight * rightToLeft;
            lineRight[p] = inRight + tapLeft * leftToRight;

            if (++p == length)
                p = 0;
        }

        echoPosition = p;
        return;
    }

    // Example: 300 ms at 48000 Hz gives 14400 samples.
    const auto delay = delayWithinLine (preset.delayTimeMs * 0.001 * sampleRate, length);
    const auto feedback = juce::jlimit (0.0f, 0.95f, preset.delayFeedback);

    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto* line = echoLine.getWritePointer (channel);
        auto* samples = scratch.getWritePointer (channel);
        // Every channel starts from the same position and walks the same samples; the shared
        // position moves once, after all channels.
        auto p = echoPosition;

        for (int i = 0; i < numSamples; ++i)
        {
            const auto tap = line[(p + length - delay) % length];
            const auto in = samples[i];
            samples[i] = in + tap * wet;
            // With feedback at most 0.95, each repeat is at most 95% of the one before.
            line[p] = in + tap * feedback;

            if (++p == length)
                p = 0;
        }
    }

    // The same position each channel's loop stopped at.
    echoPosition = (echoPosition + numSamples) % length;
}

void SynthEngine::applyReverb (const SynthPreset& preset, int numSamples) noexcept
{
    const auto numChannels = scratch.getNumChannels();

    // The reverb handles one or two channels only; any other layout gets no reverb.
    if (numChannels != 1 && numChannels != 2)
        return;

    // Parameters are passed on only when room size or wet changed since the last reverb block.
    if (preset.reverbRoomSize != reverbRoomSize || preset.reverbWet != reverbWet)
    {
        juce::Reverb::Parameters parameters;
        parameters.roomSize = preset.reverbRoomSize;
        parameters.damping = 0.4f;
        parameters.wetLevel = preset.reverbWet;
        // Full dry level keeps the signal as it was, with the reverb added on top.
        parameters.dryLevel = 1.0f;
        parameters.width = 1.0f;
        parameters.freezeMode = 0.0f;
        reverb.setParameters (parameters);
        reverbRoomSize = preset.reverbRoomSize;
        reverbWet = preset.reverbWet;
    }

    auto block = juce::dsp::AudioBlock<float> (scratch).getSubBlock (0, (size_t) numSamples);
    reverb.process (juce::dsp::ProcessContextReplacing<float> (block));
}

void SynthEngine::applyTremolo (const SynthPreset& preset, int numSamples, double sampleRate) noexcept
{
    const auto numChannels = scratch.getNumChannels();
    auto* const* channels = scratch.getArrayOfWritePointers();
    // Radians per sample: 5 Hz at 48000 Hz is about 0.00065.
    const auto increment = juce::MathConstants<double>::twoPi * preset.tremoloRate / sampleRate;

    for (int i = 0; i < numSamples; ++i)
    {
        // Gain swings between 1 and 1 - depth: a depth of 0.5 moves the level between 0.5 and 1.
        const auto gain = 1.0f - ((float) std::sin (tremoloPhase) * 0.5f + 0.5f) * preset.tremoloDepth;

        for (int channel = 0; channel < numChannels; ++channel)
            channels[channel][i] *= gain;

        tremoloPhase += increment;

        // Wrapping keeps the phase small, so the increment does not lose precision over long
        // playback.
        if (tremoloPhase >= juce::MathConstants<double>::twoPi)
            tremoloPhase -= juce::MathConstants<double>::twoPi;
    }
}

} // namespace harvane
