#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace harvane
{

/** The juce::Synthesiser of a SynthEngine, with two changes that keep the audio thread safe.

    Voice stealing finds the voice in place: JUCE 7's own rule rebuilds a list of candidates on
    every steal, which frees and allocates memory on the audio thread. The rule is JUCE's: the
    oldest voice already playing the note, else the oldest released one, else the oldest with no
    key down, else the oldest other one, keeping the lowest and the highest held notes for last.

    Rendering takes the played MIDI and the live MIDI (what a player plays on a keyboard) as two
    buffers, so that each voice knows whether its note is live. A live note is held for as long
    as its key is: the safety time-out for a lost note-off applies to played notes only. Only
    channel messages of up to three bytes reach the voices; anything else (system exclusive)
    is passed over without being copied.
*/
class EngineSynthesiser  : public juce::Synthesiser
{
public:
    /** Renders numSamples from sample 0 of output, handling the events of both buffers in order
        of their sample positions (played before live at the same position). */
    void renderBlock (juce::AudioBuffer<float>& output, const juce::MidiBuffer& played,
                      const juce::MidiBuffer& live, int numSamples);

protected:
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* sound, int midiChannel,
                                              int midiNoteNumber) const override;

private:
    void handleEvent (const juce::MidiMessageMetadata& event, bool isLive);
};

} // namespace harvane
