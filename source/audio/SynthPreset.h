#pragma once

#include <vector>

namespace harvane
{

/** Everything that decides what the built-in synthesizer sounds like: the voice (oscillators,
    FM, filter, plucked string, envelopes, levels) and the engine's effects.

    A plain record, copied by value. The default record is a quiet sine called "Sound" with every
    effect bypassed; the program's own presets are default records with a few fields changed
    (see getSynthPresets). Times are seconds unless the name says otherwise; a level or mix of 0
    or less leaves its part out entirely.
*/
struct SynthPreset
{
    const char* name = "Sound";

    // Oscillators. Shapes: 0 sine, 1 triangle, 2 saw, 3 square; any other value plays a sine.
    int waveform = 0;                       ///< the main oscillator's shape
    int layerWaveform = 0;                  ///< a second oscillator at the main pitch and phase
    float layerLevel = 0.0f;

    // Two-operator FM, replacing the main oscillator when enabled.
    bool fmEnabled = false;
    float fmRatio = 1.0f;                   ///< modulator frequency / note frequency
    float fmIndex = 0.0f;                   ///< modulation index at keyTrackRootNote
    float fmIndexDecay = 0.3f;              ///< time constant of the index's decay; 0 or less: index 0 after one sample

    // Resonant low-pass with its own envelope.
    float cutoffHz = 0.0f;                  ///< 0 or less switches the filter off
    float resonance = 0.707f;               ///< Q, used within 0.5 .. 8
    float cutoffVelocityOctaves = 0.0f;     ///< octaves the cutoff rises at full velocity
    float filterEnvOctaves = 0.0f;          ///< depth of the filter envelope; 0 switches it off
    float filterAttack = 0.0f;
    float filterDecay = 0.2f;
    float filterSustain = 0.0f;             ///< a level, 0 .. 1
    float filterRelease = 0.2f;

    // Key tracking: the FM index and the cutoff change by a factor per octave above this note.
    int keyTrackRootNote = 60;
    float fmIndexPerOctave = 1.0f;
    float cutoffPerOctave = 1.0f;

    // Amplitude envelope and levels.
    float attack = 0.003f;
    float decay = 1.2f;
    float sustain = 0.4f;                   ///< a level, 0 .. 1
    float release = 0.3f;
    float decayVelocity = 0.0f;             ///< decay time × (1 + velocity × this)
    float outputGain = 0.8f;                ///< final gain of every voice
    float melodyLevel = 0.25f;              ///< level factor of melody notes (MIDI channel 2)

    // Engine effects.
    float chorusMix = 0.0f;
    float reverbWet = 0.0f;
    float reverbRoomSize = 0.45f;
    float tremoloDepth = 0.0f;
    float tremoloRate = 5.0f;               ///< Hz

    // Echo: plain (one time, one feedback) or tempo-synced stereo cross-feedback.
    float delayWet = 0.0f;                  ///< echo output level
    float delayTimeMs = 300.0f;             ///< plain echo time
    float delayFeedback = 0.0f;             ///< plain echo feedback, used within 0 .. 0.95
    bool delaySynced = false;
    float delayLeftBeats = 0.5f;
    float delayRightBeats = 1.0f;
    float delayLeftToRight = 0.0f;          ///< left tap into the right line, used within 0 .. 0.95
    float delayRightToLeft = 0.0f;          ///< right tap into the left line, used within 0 .. 0.95
    float delayDampingHz = 0.0f;            ///< one-pole low-pass on the synced taps; 0 or less none

    // A detuned copy of the main oscillator.
    float detuneCents = 0.0f;
    float detuneLevel = 0.0f;

    // Plucked string with body resonance, replacing oscillators and filter when enabled.
    bool pluck = false;
    float pluckDecay = 0.996f;              ///< loop gain, used within 0.8 .. 0.9999 before key scaling
    float pluckDamping = 0.5f;              ///< loop low-pass, used within 0 .. 0.98 before key scaling
    float pluckBurstColour = 0.5f;          ///< low-pass of the excitation noise, used within 0 .. 0.99
    float pluckPosition = 0.15f;            ///< pick position as a fraction of the string
    float bodyMix = 0.0f;                   ///< body resonance mixed into the string, used within 0 .. 1
    float body1Hz = 110.0f;
    float body1Q = 1.0f;
    float body1GainDb = 0.0f;
    float body2Hz = 200.0f;
    float body2Q = 1.2f;
    float body2GainDb = 0.0f;
};

/** The program's four sounds, in the order the sound menus and the settings file number them:
    "E-Piano" (0), "Warm Pad" (1), "Organ" (2), "Pluck" (3).

    Built once on first use (safe from any thread) and never changed afterwards, so references
    into it stay valid for the life of the process.
*/
const std::vector<SynthPreset>& getSynthPresets();

/** The preset at an index of getSynthPresets(); an index outside the list gives preset 0.
    Example: synthPresetAt (7) is "E-Piano". Allocates nothing once the list exists.
*/
const SynthPreset& synthPresetAt (int index);

} // namespace harvane
