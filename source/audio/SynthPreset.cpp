/*
 * Defines the program's four built-in sounds. Each one starts from a default SynthPreset and
 * changes only the fields that make it that sound, and all of them are served from one static list
 * built on first call. synthPresetAt maps any index to an entry of that list, falling back to the
 * first.
 */
#include "audio/SynthPreset.h"

namespace harvane
{

namespace
{
    SynthPreset electricPiano()
    {
        SynthPreset p;
        p.name = "E-Piano";
        // FM replaces the main oscillator. With a per-octave factor of 0.62, two octaves above
        // note 60 the index 3 falls to about 3 × 0.62² ≈ 1.15.
        p.fmEnabled = true;
        p.fmIndex = 3.0f;
        p.fmIndexDecay = 0.35f;
        p.fmIndexPerOctave = 0.62f;
        p.attack = 0.003f;
        p.decay = 1.6f;
        p.sustain = 0.4f;
        p.release = 0.35f;
        p.outputGain = 0.19f;
        p.chorusMix = 0.25f;
        p.reverbWet = 0.18f;
        p.reverbRoomSize = 0.4f;
        return p;
    }

    SynthPreset warmPad()
    {
        SynthPreset p;
        p.name = "Warm Pad";
        // Shape 2 is the saw. A cutoff factor of 1.15 per octave gives about 2990 Hz one octave
        // above note 60.
        p.waveform = 2;
        p.detuneCents = 8.0f;
        p.detuneLevel = 0.8f;
        p.cutoffHz = 2600.0f;
        p.resonance = 1.1f;
        p.cutoffPerOctave = 1.15f;
        p.attack = 0.4f;
        p.decay = 1.0f;
        p.sustain = 0.3f;
        p.release = 1.0f;
        p.decayVelocity = 0.3f;
        p.outputGain = 0.091f;
        p.chorusMix = 0.35f;
        p.reverbWet = 0.3f;
        p.reverbRoomSize = 0.6f;
        return p;
    }

    SynthPreset organ()
    {
        SynthPreset p;
        p.name = "Organ";
        p.waveform = 0;
        p.detuneCents = 1200.0f;        // the "detuned" copy is the octave above
        p.detuneLevel = 0.55f;
        p.attack = 0.005f;
        // No decay with full sustain: the level holds at its peak until release.
        p.decay = 0.0f;
        p.sustain = 1.0f;
        p.release = 0.08f;
        p.outputGain = 0.152f;
        p.chorusMix = 0.15f;
        p.reverbWet = 0.12f;
        p.reverbRoomSize = 0.4f;
        return p;
    }

    SynthPreset pluckedString()
    {
        SynthPreset p;
        p.name = "Pluck";
        // The string replaces oscillators and filter, so waveform and cutoff fields are unused
        // here.
        p.pluck = true;
        p.pluckDecay = 0.999f;
        p.pluckDamping = 0.4f;
        p.pluckBurstColour = 0.6f;
        p.pluckPosition = 0.3f;
        p.bodyMix = 0.45f;
        p.body1GainDb = 4.0f;
        p.body2GainDb = 3.0f;
        p.attack = 0.001f;
        p.decay = 0.0f;
        p.sustain = 1.0f;
        p.release = 0.4f;
        p.outputGain = 0.28f;
        p.reverbWet = 0.38f;
        p.reverbRoomSize = 0.68f;
        return p;
    }
}

const std::vector<SynthPreset>& getSynthPresets()
{
    // This order sets the numbers 0 to 3 that menus and settings use, so reordering changes which
    // sound a stored number selects.
    static const std::vector<SynthPreset> presets { electricPiano(), warmPad(), organ(), pluckedString() };
    return presets;
}

const SynthPreset& synthPresetAt (int index)
{
    const auto& presets = getSynthPresets();
    // Negative or too-large indexes both fall back to entry 0; synthPresetAt (-1) is "E-Piano".
    return presets[index >= 0 && index < (int) presets.size() ? (std::size_t) index : 0u];
}

} // namespace harvane
