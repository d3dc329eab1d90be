#include "audio/ChordSynthVoice.h"

#include "audio/ProcessWideSound.h"
#include "audio/SynthWaveforms.h"

#include <cmath>

namespace harvane
{

namespace
{
    constexpr int melodyChannel = 2;

    /** Wraps a phase that has just been advanced back into 0 .. 1. */
    inline void wrapPhase (double& phase) noexcept
    {
        if (phase >= 1.0)
            phase -= std::floor (phase);
    }
}

double voiceHoldLimitSeconds (float chordBeats, double tempoBpm) noexcept
{
    constexpr double shortest = 8.0;

    if (! (tempoBpm > 0.0) || ! std::isfinite (tempoBpm))
        return shortest;

    const auto beats = std::isfinite (chordBeats) ? juce::jmax ((double) chordBeats, 4.0) : 4.0;
    return juce::jmax (shortest, 2.0 * beats * 60.0 / tempoBpm);
}

ChordSynthVoice::ChordSynthVoice()
{
    // Build the preset list here, on the thread that creates the voices, so that starting the
    // first note on the audio thread never constructs it.
    preset = &synthPresetAt (0);
}

bool ChordSynthVoice::canPlaySound (juce::SynthesiserSound* sound)
{
    return dynamic_cast<ChordSynthSound*> (sound) != nullptr;
}

void ChordSynthVoice::startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int)
{
    sampleRate = getSampleRate();

    if (sampleRate <= 0.0)
    {
        // Nothing can sound without a sample rate; give the voice back so polyphony never leaks.
        clearCurrentNote();
        return;
    }

    const auto isMelody = isPlayingChannel (melodyChannel);
    preset = &synthPresetAt (isMelody ? melodySoundIndex.load() : chordSoundIndex.load());
    const auto& p = *preset;

    // A voice taken over while still sounding glides from where it was.
    deClickCounter = 0;

    if (active)
    {
        deClickStart = lastOutput;
        deClickCounter = deClickSamples;
    }

    stopFadeCounter = 0;

    noteFrequency = 440.0 * std::pow (2.0, (midiNoteNumber - 69) / 12.0);
    mainPhase = modulatorPhase = detunedPhase = 0.0;
    elapsedSeconds = 0.0;
    level = isMelody ? p.melodyLevel * velocity : 0.2f * velocity * velocity;
    active = true;
    holdBeats = currentChordBeats.load();
    holdLimitSeconds = voiceHoldLimitSeconds (holdBeats, tempoBpm);
    fmMultiplier = 1.0f;

    const auto keyOctaves = juce::jlimit (-1.0f, 3.0f, (float) (midiNoteNumber - p.keyTrackRootNote) / 12.0f);

    if (p.pluck)
        startString();
    else
        startOscillators (p, velocity, keyOctaves);

    amplitudeEnvelope.setSampleRate (sampleRate);
    amplitudeEnvelope.setParameters ({ p.attack, p.decay * (velocity * p.decayVelocity + 1.0f), p.sustain, p.release });
    amplitudeEnvelope.noteOn();
}

void ChordSynthVoice::startOscillators (const SynthPreset& p, float velocity, float keyOctaves) noexcept
{
    fmDecayFactor = p.fmIndexDecay > 0.0f ? (float) std::exp (-1.0 / (p.fmIndexDecay * sampleRate)) : 0.0f;
    fmIndex = p.fmIndex * std::pow (p.fmIndexPerOctave, keyOctaves);

    cutoff = p.cutoffHz;

    if (cutoff > 0.0f && p.cutoffPerOctave != 1.0f)
        cutoff *= std::pow (p.cutoffPerOctave, keyOctaves);

    if (cutoff > 0.0f && p.cutoffVelocityOctaves != 0.0f)
        cutoff *= std::exp2 (p.cutoffVelocityOctaves * velocity);

    filterEnabled = cutoff > 0.0f;
    filterEnvelopeEnabled = false;

    if (filterEnabled)
    {
        filter.reset();
        filter.sampleRate = sampleRate;
        filter.k = 1.0f / juce::jlimit (0.5f, 8.0f, p.resonance);
        filter.updateFilterCoefficients (cutoff);

        filterEnvelopeEnabled = p.filterEnvOctaves != 0.0f;

        if (filterEnvelopeEnabled)
        {
            filterEnvelope.setSampleRate (sampleRate);
            filterEnvelope.setParameters ({ p.filterAttack, p.filterDecay, p.filterSustain, p.filterRelease });
            filterEnvelope.noteOn();
        }
    }

    detunedPhase = 0.0;
    detuneRatio = std::pow (2.0, p.detuneCents / 1200.0);
}

void ChordSynthVoice::startString() noexcept
{
    filterEnabled = false;
    filterEnvelopeEnabled = false;
    fmIndex = 0.0f;
    string.pluck (*preset, noteFrequency, sampleRate, random);
}

void ChordSynthVoice::stopNote (float, bool allowTailOff)
{
    if (! allowTailOff)
    {
        // Stop means silence now: hand the voice back to the synthesiser at once (as JUCE
        // expects) and fade privately so the cut does not click.
        clearCurrentNote();

        if (active && stopFadeCounter == 0)
            stopFadeCounter = deClickSamples;

        return;
    }

    amplitudeEnvelope.noteOff();

    if (filterEnvelopeEnabled)
        filterEnvelope.noteOff();
}

float ChordSynthVoice::nextOscillatorSample() noexcept
{
    const auto& p = *preset;
    const auto dt = noteFrequency / sampleRate;
    float tone;

    if (p.fmEnabled)
    {
        const auto modulator = std::sin (juce::MathConstants<float>::twoPi * (float) modulatorPhase);
        tone = std::sin (juce::MathConstants<float>::twoPi * (float) mainPhase + fmIndex * fmMultiplier * modulator);
    }
    else
    {
        tone = oscillatorShape (p.waveform, mainPhase, dt);
    }

    if (p.detuneLevel > 0.0f)
        tone += p.detuneLevel * oscillatorShape (p.waveform, detunedPhase, dt * detuneRatio);

    if (p.layerLevel > 0.0f)
        tone += p.layerLevel * oscillatorShape (p.layerWaveform, mainPhase, dt);

    mainPhase += dt;
    modulatorPhase += p.fmRatio * dt;
    detunedPhase += dt * detuneRatio;
    wrapPhase (mainPhase);
    wrapPhase (modulatorPhase);
    wrapPhase (detunedPhase);
    fmMultiplier *= fmDecayFactor;

    return tone;
}

void ChordSynthVoice::renderNextBlock (juce::AudioBuffer<float>& output, int startSample, int numSamples)
{
    if (! active || sampleRate <= 0.0)
        return;

    const auto& p = *preset;
    const auto gain = level * p.outputGain;
    const auto numChannels = output.getNumChannels();
    auto* const* channels = output.getArrayOfWritePointers();
    const auto secondsPerSample = 1.0 / sampleRate;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto envelope = amplitudeEnvelope.getNextSample();
        float sample;

        if (p.pluck)
        {
            sample = string.nextSample() * envelope * gain;
        }
        else
        {
            sample = nextOscillatorSample() * envelope * gain;

            if (filterEnabled)
            {
                if (filterEnvelopeEnabled)
                    filter.updateFilterCoefficients (cutoff * std::exp2 (filterEnvelope.getNextSample() * p.filterEnvOctaves));

                sample = filter.process (sample);
            }
        }

        if (deClickCounter > 0)
        {
            sample += ((float) deClickCounter / (float) deClickSamples) * (deClickStart - sample);
            --deClickCounter;
        }

        if (stopFadeCounter > 0)
            sample *= (float) stopFadeCounter / (float) (deClickSamples + 1);

        lastOutput = sample;

        for (int channel = 0; channel < numChannels; ++channel)
            channels[channel][startSample + i] += sample;

        elapsedSeconds += secondsPerSample;

        if (stopFadeCounter > 0)
        {
            // The note was already handed back to the synthesiser when the fade began.
            if (--stopFadeCounter == 0)
            {
                finishNote (false);
                return;
            }
        }
        else if (! amplitudeEnvelope.isActive())
        {
            finishNote (true);
            return;
        }
        else if (elapsedSeconds > holdLimitSeconds)
        {
            // A note-off never came: end the note, fading like a stop so it does not click.
            clearCurrentNote();
            stopFadeCounter = deClickSamples;
        }
    }
}

void ChordSynthVoice::finishNote (bool releaseToSynthesiser) noexcept
{
    if (releaseToSynthesiser)
        clearCurrentNote();

    active = false;
    stopFadeCounter = 0;
    deClickCounter = 0;
    lastOutput = 0.0f;
    amplitudeEnvelope.reset();
    filterEnvelope.reset();
}

} // namespace harvane
