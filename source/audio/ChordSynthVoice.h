#pragma once

#include "audio/PluckedString.h"
#include "audio/SynthFilters.h"
#include "audio/SynthPreset.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace harvane
{

/** The one sound of a SynthEngine: every note on every channel. */
class ChordSynthSound : public juce::SynthesiserSound
{
public:
    bool appliesToNote (int) override       { return true; }
    bool appliesToChannel (int) override    { return true; }
};

/** How long a voice lets a note sound without a note-off before it ends it by itself:
    2 × max(chordBeats, 4) beats at the tempo, never less than 8 seconds.

    Example: a 4-beat chord at 120 BPM gives 8 s; an 8-beat pattern at 40 BPM gives 24 s.
    A tempo of 0 or less (or not a number) counts as no tempo and gives 8 s.
*/
double voiceHoldLimitSeconds (float chordBeats, double tempoBpm) noexcept;

/** One voice of the built-in synthesizer: a sine or FM tone, band-limited waveforms through a
    resonant low-pass, an organ-like detuned layer, or a plucked string with body resonance,
    shaped by an amplitude envelope.

    The sound is the preset that chordSoundIndex (or, for a melody note on MIDI channel 2,
    melodySoundIndex) selects when the note starts. Everything runs on the audio thread without
    allocating: the string's loop lives inside the voice.

    Clicks are avoided at both ends: a voice taken over by a new note glides from its last
    output to the new note over deClickSamples, and a note stopped without tail-off (Stop,
    all-notes-off) fades out over the same length after releasing the voice to the synthesiser.
*/
class ChordSynthVoice : public juce::SynthesiserVoice
{
public:
    /** The length of the glide when a sounding voice is retriggered or stopped at once. */
    static constexpr int deClickSamples = 220;

    /** How many samples of tone the voice makes in one go. */
    static constexpr int chunkSize = 64;

    ChordSynthVoice();

    bool canPlaySound (juce::SynthesiserSound*) override;
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int) override {}
    void controllerMoved (int, int) override {}

    void renderNextBlock (juce::AudioBuffer<float>&, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;

    /** The tempo at which the next note's hold limit is worked out (see voiceHoldLimitSeconds).
        The engine sets it from its render call before any note of the block starts.
    */
    void setTempo (double bpm) noexcept         { tempoBpm = bpm; }

    /** The fewest beats the next note's hold limit counts, whatever the chord's length: the
        melody's longest note, so a melody note held over several chords is not cut short.
        The engine sets it from its render call, as the tempo. */
    void setMinimumHoldBeats (float beats) noexcept    { minimumHoldBeats = beats; }

    /** Whether the next note started is played live on a keyboard: a live note is held for as
        long as its key, without the safety time-out. Set around each live note-on. */
    void setNextNoteLive (bool isLive) noexcept { nextNoteLive = isLive; }

    /** Ends whatever the voice plays at once, without a fade: for a synthesizer that was
        already faded out by its caller. */
    void silence() noexcept;

    /** True while the voice produces sound, including a stop fade after its note was released. */
    bool isSounding() const noexcept            { return active; }

    /** The sounding note's level before the envelope and the preset's output gain:
        0.2 × velocity² for chords, melodyLevel × velocity for melody notes.
    */
    float getLevel() const noexcept             { return level; }

    /** The sounding note's hold limit in seconds (see voiceHoldLimitSeconds). */
    double getHoldLimitSeconds() const noexcept { return holdLimitSeconds; }

private:
    void startOscillators (const SynthPreset&, float velocity, float keyOctaves) noexcept;
    void startString() noexcept;
    void renderOscillators (float* tones, int count) noexcept;
    void finishNote (bool releaseToSynthesiser) noexcept;

    const SynthPreset* preset = nullptr;
    double sampleRate = 44100.0;
    double noteFrequency = 440.0;

    double mainPhase = 0.0, modulatorPhase = 0.0, detunedPhase = 0.0;
    double detuneRatio = 1.0;
    double phaseIncrement = 0.0, modulatorIncrement = 0.0, detunedIncrement = 0.0;  // per sample
    double elapsedSeconds = 0.0;
    float level = 0.1f;

    bool active = false;
    int deClickCounter = 0;
    float deClickStart = 0.0f;
    int stopFadeCounter = 0;
    float lastOutput = 0.0f;
    float holdBeats = 4.0f;
    double holdLimitSeconds = 8.0;
    double tempoBpm = 120.0;
    float minimumHoldBeats = 0.0f;
    bool nextNoteLive = false;

    juce::ADSR amplitudeEnvelope, filterEnvelope;
    bool filterEnvelopeEnabled = false;

    float fmIndex = 0.0f;
    float fmMultiplier = 1.0f;
    float fmDecayFactor = 0.0f;

    bool filterEnabled = false;
    float cutoff = 1000.0f;
    StateVariableLowPass filter;

    juce::Random random;
    PluckedString string;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChordSynthVoice)
};

} // namespace harvane
