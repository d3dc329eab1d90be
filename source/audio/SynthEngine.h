#pragma once

#include "audio/ChordSynthVoice.h"
#include "audio/EngineSynthesiser.h"
#include "audio/SynthPreset.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <vector>

namespace harvane
{

/** The built-in synthesizer: a juce::Synthesiser of ChordSynthVoices followed by a chorus, an
    echo (plain or tempo-synced stereo), a reverb and a tremolo, rendered block by block into
    its own output buffer.

    The processor owns two: one for chords (16 voices) and one for the melody (8 voices).
    Call addVoices once and prepare before rendering. render runs on the audio thread and
    allocates and logs nothing; the only lock it takes is juce::Synthesiser's own voice-list
    lock, which nothing else holds once the voices are added. An effect whose level is 0 costs
    nothing.
*/
class SynthEngine
{
public:
    SynthEngine();

    /** Adds count voices to the synthesiser (each gets its current playback rate) and, when
        the engine has none yet, its one ChordSynthSound. Call on the message thread before
        rendering starts.
    */
    void addVoices (int count);

    /** Gets ready to render blocks of up to spec.maximumBlockSize samples on spec.numChannels
        channels at sampleRate: the voices, chorus and reverb take the rate, the output buffer
        and a two-second echo line are sized and cleared, the tremolo restarts.
        Not on the audio thread: it allocates.
    */
    void prepare (const juce::dsp::ProcessSpec& spec, double sampleRate);

    /** Silences the effects' tails: chorus, reverb and echo line cleared. */
    void reset();

    /** Renders one block: the synthesiser plays the MIDI (note-ons, note-offs, sustain pedal,
        voice stealing) into the output buffer from sample 0, then the preset's effects run over
        it. The voices take their sound from chordSoundIndex / melodySoundIndex when each note
        starts; the preset given here decides the effects.

        numSamples must not exceed the prepared maximum block size (splitting longer blocks is
        the caller's job); anything beyond it is not rendered. tempoBpm times the synced echo and
        the voices' hold limit (see voiceHoldLimitSeconds).
    */
    void render (const juce::MidiBuffer& midi, const SynthPreset& preset, int numSamples,
                 double sampleRate, double tempoBpm);

    /** As render, with a second buffer of live MIDI (what a player plays): its notes sound for
        as long as they are held, without the safety time-out of played notes. */
    void render (const juce::MidiBuffer& played, const juce::MidiBuffer& live, const SynthPreset& preset,
                 int numSamples, double sampleRate, double tempoBpm);

    /** Ends every voice at once and clears the effects' tails, so nothing is left to sound
        when rendering resumes. For a caller that has faded the output out itself. */
    void silence() noexcept;

    /** The fewest beats any note's hold limit counts from the next render on (see
        ChordSynthVoice::setMinimumHoldBeats); 0 leaves it to the chord's length. */
    void setMinimumHoldBeats (float beats) noexcept    { minimumHoldBeats = beats; }

    /** The last rendered block, in its first numSamples samples. hasBeenCleared() is true when
        nothing was written into it since it was last cleared, so the caller may skip it.
    */
    const juce::AudioBuffer<float>& getOutput() const noexcept     { return scratch; }

    /** The synthesiser itself, e.g. for allNotesOff (0, false) when playback stops. */
    juce::Synthesiser& getSynthesiser() noexcept                    { return synth; }

    /** The number of voices currently producing sound (stop fades included). */
    int getNumSoundingVoices() const noexcept;

private:
    void applyEcho (const SynthPreset&, int numSamples, double sampleRate, double tempoBpm) noexcept;
    void applyReverb (const SynthPreset&, int numSamples) noexcept;
    void applyTremolo (const SynthPreset&, int numSamples, double sampleRate) noexcept;

    EngineSynthesiser synth;
    juce::MidiBuffer noLiveMidi;
    float minimumHoldBeats = 0.0f;
    juce::dsp::Chorus<float> chorus;
    juce::dsp::Reverb reverb;

    juce::AudioBuffer<float> echoLine;
    int echoPosition = 0;
    float echoFilterLeft = 0.0f, echoFilterRight = 0.0f;

    double tremoloPhase = 0.0;

    juce::AudioBuffer<float> scratch;

    std::vector<ChordSynthVoice*> voices;       // owned by synth; kept to pass the tempo on
    float reverbRoomSize = -1.0f, reverbWet = -1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SynthEngine)
};

} // namespace harvane
