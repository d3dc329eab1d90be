/*
 * Makes the sound of one juce::Synthesiser note at a time. startNote picks a preset by channel and
 * sets the level and hold limit. It prepares either oscillators (FM, waveform, detuned and layer
 * tones through an optional low-pass) or a plucked string, then starts the amplitude envelope.
 * renderNextBlock makes tone a chunk at a time. It runs each sample through the envelope, filter,
 * glide and stop fade, and adds it to every output channel. A note ends when its envelope
 * finishes, on a stop without tail-off, or when the hold limit passes. The last two hand the voice
 * back at once but keep active true through a private fade, so a new note on the same voice glides
 * from lastOutput.
 */
#include "audio/ChordSynthVoice.h"

#include "audio/ProcessWideSound.h"
#include "audio/SynthWaveforms.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace harvane
{

namespace
{
    // Notes the synthesiser assigned to this channel take the melody sound and melody level; notes
    // on any other channel play as chord notes.
    constexpr int melodyChannel = 2;

    /** The phases of the next count samples, advancing the running phase (kept in 0 .. 1). */
    void fillPhases (float* phases, int count, double& phase, double increment) noexcept
    {
        // Each phase is stored before it advances, so a note whose phase starts at 0 plays its
        // first sample at phase 0. Subtracting the floor also wraps steps larger than a turn: 0.9
        // + 1.25 = 2.15 becomes 0.15.
        for (int i = 0; i < count; ++i)
        {
            phases[i] = (float) phase;
            phase += increment;

            if (phase >= 1.0)
                phase -= std::floor (phase);
        }
    }

    // add chooses between overwriting and accumulating: the first tone of a chunk overwrites the
    // buffer, and later layers add onto it.
    template <typename Shape>
    void applyShape (float* tones, const float* phases, int count, float gain, bool add, Shape shape) noexcept
    {
        if (add)
            for (int i = 0; i < count; ++i)
                tones[i] += gain * shape (phases[i]);
        else
            for (int i = 0; i < count; ++i)
                tones[i] = gain * shape (phases[i]);
    }

    /** Writes (or adds) gain × a preset waveform at the given phases into tones. */
    void writeShape (float* tones, const float* phases, int count, int waveform, float dt, float gain, bool add) noexcept
    {
        // Saw and square also get dt, the phase step per sample of the tone being drawn.
        switch (oscillatorShapeOf (waveform))
        {
            case OscillatorShape::triangle:
                applyShape (tones, phases, count, gain, add, [] (float x) { return triangleOfTurns (x); });
                break;
            case OscillatorShape::saw:
                applyShape (tones, phases, count, gain, add, [dt] (float x) { return sawOfTurns (x, dt); });
                break;
            case OscillatorShape::square:
                applyShape (tones, phases, count, gain, add, [dt] (float x) { return squareOfTurns (x, dt); });
                break;
            case OscillatorShape::sine:
                applyShape (tones, phases, count, gain, add, [] (float x) { return sineOfTurns (x); });
                break;
        }
    }
}

double voiceHoldLimitSeconds (float chordBeats, double tempoBpm) noexcept
{
    constexpr double shortest = 8.0;

    // The negated comparison also catches NaN, since any comparison with NaN is false.
    if (! (tempoBpm > 0.0) || ! std::isfinite (tempoBpm))
        return shortest;

    // A NaN chord length counts as 4 beats. Example: 16 beats at 60 BPM gives 2 × 16 × 60 / 60 =
    // 32 s.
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
    // Read at every note, so a prepare at a new sample rate takes effect from the next note.
    sampleRate = getSampleRate();

    if (sampleRate <= 0.0)
    {
        // Nothing can sound without a sample rate; give the voice back so polyphony never leaks.
        clearCurrentNote();
        return;
    }

    // The synthesiser records the note's channel on the voice before calling startNote, so this
    // check sees the new note's channel.
    const auto isMelody = isPlayingChannel (melodyChannel);
    preset = &synthPresetAt (isMelody ? melodySoundIndex.load() : chordSoundIndex.load());
    const auto& p = *preset;

    // A voice taken over while still sounding glides from where it was.
    deClickCounter = 0;

    // active is still true when the voice is taken over mid-note or during a stop fade. With
    // deClickCounter at 220, the first sample equals lastOutput, and the pull toward it shrinks by
    // 1/220 per sample.
    if (active)
    {
        deClickStart = lastOutput;
        deClickCounter = deClickSamples;
    }

    // Cancels a stop fade left over from the previous note; otherwise the new note would be faded
    // out and ended.
    stopFadeCounter = 0;

    // Equal temperament with note 69 at 440 Hz: note 60 gives about 261.63 Hz.
    noteFrequency = 440.0 * std::pow (2.0, (midiNoteNumber - 69) / 12.0);
    mainPhase = modulatorPhase = detunedPhase = 0.0;
    elapsedSeconds = 0.0;
    // Chord notes scale with the square of velocity: 1.0 gives 0.2 and 0.5 gives 0.05.
    level = isMelody ? p.melodyLevel * velocity : 0.2f * velocity * velocity;
    active = true;
    // A NaN minimum is ignored; otherwise the longer of the chord length and the melody minimum
    // counts.
    holdBeats = std::isfinite (minimumHoldBeats) ? std::max (currentChordBeats.load(), minimumHoldBeats)
                                                 : currentChordBeats.load();
    // An infinite limit means elapsedSeconds never exceeds it, so a live note ends only through
    // stopNote.
    holdLimitSeconds = nextNoteLive ? std::numeric_limits<double>::infinity()
                                    : voiceHoldLimitSeconds (holdBeats, tempoBpm);
    fmMultiplier = 1.0f;

    // Octaves above the preset's key-tracking root, clamped: with root 60, note 84 gives 2 and
    // note 36 gives -1.
    const auto keyOctaves = juce::jlimit (-1.0f, 3.0f, (float) (midiNoteNumber - p.keyTrackRootNote) / 12.0f);

    if (p.pluck)
        startString();
    else
        startOscillators (p, velocity, keyOctaves);

    amplitudeEnvelope.setSampleRate (sampleRate);
    // Velocity lengthens the decay: velocity 1 with decayVelocity 0.5 multiplies the decay by 1.5.
    amplitudeEnvelope.setParameters ({ p.attack, p.decay * (velocity * p.decayVelocity + 1.0f), p.sustain, p.release });
    amplitudeEnvelope.noteOn();
}

void ChordSynthVoice::startOscillators (const SynthPreset& p, float velocity, float keyOctaves) noexcept
{
    // The index multiplier falls by this factor every sample, reaching 1/e after fmIndexDecay
    // seconds.
    fmDecayFactor = p.fmIndexDecay > 0.0f ? (float) std::exp (-1.0 / (p.fmIndexDecay * sampleRate)) : 0.0f;
    // With fmIndexPerOctave 0.5, a note two octaves above the root gets a quarter of the index.
    fmIndex = p.fmIndex * std::pow (p.fmIndexPerOctave, keyOctaves);

    cutoff = p.cutoffHz;

    // A cutoff of 0 or less leaves the filter off, so the scalings are skipped for it.
    if (cutoff > 0.0f && p.cutoffPerOctave != 1.0f)
        cutoff *= std::pow (p.cutoffPerOctave, keyOctaves);

    // Example: cutoffVelocityOctaves 2 at velocity 0.5 raises the cutoff by one octave (× 2).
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

        // The filter envelope runs only when the filter does; renderNextBlock then moves the
        // cutoff every sample.
        filterEnvelopeEnabled = p.filterEnvOctaves != 0.0f;

        if (filterEnvelopeEnabled)
        {
            filterEnvelope.setSampleRate (sampleRate);
            filterEnvelope.setParameters ({ p.filterAttack, p.filterDecay, p.filterSustain, p.filterRelease });
            filterEnvelope.noteOn();
        }
    }

    detunedPhase = 0.0;
    // Example: 7 cents gives a ratio of 2^(7/1200) ≈ 1.00405.
    detuneRatio = std::pow (2.0, p.detuneCents / 1200.0);

    // Steps are in turns per sample: 440 Hz at 48 kHz gives about 0.00917.
    phaseIncrement = noteFrequency / sampleRate;
    modulatorIncrement = p.fmRatio * phaseIncrement;
    detunedIncrement = phaseIncrement * detuneRatio;
}

void ChordSynthVoice::startString() noexcept
{
    // Clearing these makes renderNextBlock skip the filter for the string. fmIndex is cleared too,
    // though the pluck path never reads it.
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

        // A fade already running is left alone, so repeated stops do not restart it at full
        // length.
        if (active && stopFadeCounter == 0)
            stopFadeCounter = deClickSamples;

        return;
    }

    // With tail-off the voice stays with the synthesiser until the envelope's release ends.
    amplitudeEnvelope.noteOff();

    if (filterEnvelopeEnabled)
        filterEnvelope.noteOff();
}

void ChordSynthVoice::renderOscillators (float* tones, int count) noexcept
{
    const auto& p = *preset;
    // The stack buffers hold chunkSize samples, so callers must pass count no larger than
    // chunkSize, as renderNextBlock does.
    float mainPhases[chunkSize];
    fillPhases (mainPhases, count, mainPhase, phaseIncrement);

    if (p.fmEnabled)
    {
        float modulatorPhases[chunkSize];
        fillPhases (modulatorPhases, count, modulatorPhase, modulatorIncrement);

        // The index is in radians; the sine takes turns.
        const auto indexInTurns = fmIndex / juce::MathConstants<float>::twoPi;

        float indices[chunkSize];

        // fmMultiplier carries over between chunks, so the index keeps decaying across block
        // boundaries.
        for (int i = 0; i < count; ++i)
        {
            indices[i] = indexInTurns * fmMultiplier;
            fmMultiplier *= fmDecayFactor;
        }

        for (int i = 0; i < count; ++i)
            tones[i] = sineOfTurns (mainPhases[i] + indices[i] * sineOfTurns (modulatorPhases[i]));
    }
    else
    {
        writeShape (tones, mainPhases, count, p.waveform, (float) phaseIncrement, 1.0f, false);
    }

    if (p.detuneLevel > 0.0f)
    {
        float detunedPhases[chunkSize];
        fillPhases (detunedPhases, count, detunedPhase, detunedIncrement);
        writeShape (tones, detunedPhases, count, p.waveform, (float) detunedIncrement, p.detuneLevel, true);
    }

    // The layer reuses the main phases, so it stays in phase with the main tone while using its
    // own waveform.
    if (p.layerLevel > 0.0f)
        writeShape (tones, mainPhases, count, p.layerWaveform, (float) phaseIncrement, p.layerLevel, true);
}

void ChordSynthVoice::renderNextBlock (juce::AudioBuffer<float>& output, int startSample, int numSamples)
{
    if (! active || sampleRate <= 0.0)
        return;

    const auto& p = *preset;
    // Fixed for the whole note: level is set at startNote and the preset does not change mid-note.
    const auto gain = level * p.outputGain;
    const auto secondsPerSample = 1.0 / sampleRate;

    // The tone is made a chunk at a time, then shaped sample by sample (envelopes, filter,
    // fades) and added to every channel at once.
    for (int done = 0; done < numSamples && active; done += chunkSize)
    {
        const auto count = juce::jmin (chunkSize, numSamples - done);
        float samples[chunkSize];

        if (p.pluck)
        {
            for (int i = 0; i < count; ++i)
                samples[i] = string.nextSample();
        }
        else
        {
            renderOscillators (samples, count);
        }

        // Shortened when the note finishes mid-chunk, so the unwritten rest of samples is never
        // added to the output.
        auto rendered = count;

        for (int i = 0; i < count; ++i)
        {
            auto sample = samples[i] * amplitudeEnvelope.getNextSample() * gain;

            if (filterEnabled)
            {
                if (filterEnvelopeEnabled)
                    filter.updateFilterCoefficients (cutoff * std::exp2 (filterEnvelope.getNextSample() * p.filterEnvOctaves));

                sample = filter.process (sample);
            }

            if (deClickCounter > 0)
            {
                sample += ((float) deClickCounter / (float) deClickSamples) * (deClickStart - sample);
                --deClickCounter;
            }

            if (stopFadeCounter > 0)
                sample *= (float) stopFadeCounter / (float) (deClickSamples + 1);

            // The faded value is kept as lastOutput, so a retrigger glides from what was actually
            // heard.
            samples[i] = lastOutput = sample;
            elapsedSeconds += secondsPerSample;

            // A running stop fade takes precedence: the envelope end and the hold limit are not
            // checked during it.
            if (stopFadeCounter > 0)
            {
                // The note was already handed back to the synthesiser when the fade began.
                if (--stopFadeCounter == 0)
                {
                    finishNote (false);
                    rendered = i + 1;
                    break;
                }
            }
            else if (! amplitudeEnvelope.isActive())
            {
                finishNote (true);
                rendered = i + 1;
                break;
            }
            else if (elapsedSeconds > holdLimitSeconds)
            {
                // A note-off never came: end the note, fading like a stop so it does not click.
                clearCurrentNote();
                stopFadeCounter = deClickSamples;
            }
        }

        // The voice is mono: the same samples go to every channel, starting at the block's offset.
        for (int channel = 0; channel < output.getNumChannels(); ++channel)
            juce::FloatVectorOperations::add (output.getWritePointer (channel, startSample + done), samples, rendered);
    }
}

void ChordSynthVoice::silence() noexcept
{
    finishNote (true);
}

// Clearing active and the counters means the next startNote neither glides nor fades.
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
