#pragma once

#include "audio/PlaybackHarness.h"
#include "audio/ProcessorTestSupport.h"
#include "theory/ChordRealisation.h"

#include <map>

namespace harvane::test
{

/** Sets the process-wide chord sound for the test's length. */
struct ScopedChordSound
{
    explicit ScopedChordSound (int index) : previous (chordSoundIndex.load())    { chordSoundIndex = index; }
    ~ScopedChordSound()                                                          { chordSoundIndex = previous; }
    int previous;
};

/** One event of the MIDI output, at its sample counted from the first block of the session. */
struct OutputEvent
{
    juce::int64 sample = 0;
    juce::MidiMessage message;
};

/** Two chords of a bar each, the progression most host-session tests play. */
inline const std::vector<Chord> cThenF { chordLasting ("C", "maj", 4.0f), chordLasting ("F", "maj", 4.0f) };

/** A host driving the real processor: a fake transport (tempo, position, playing flag), blocks
    of a chosen size in real time (a timer tick after every 33 ms of audio, as the message
    thread would run it) or offline (faster than real time: no tick at all between blocks),
    with everything the processor sends to the MIDI output and the loudness of each block kept.
*/
class HostSessionTest  : public ProcessorTest
{
protected:
    /** Prepares the processor at the rate and block size, in real time or offline. */
    HarvaneAudioProcessor& startSession (double rate, int blockSize, bool offline = false)
    {
        auto& p = makeProcessor();
        p.setNonRealtime (offline);
        isOffline = offline;
        block = blockSize;
        prepare (rate, blockSize);
        playHead.info.setBpm (120.0);
        playHead.info.setPpqPosition (0.0);
        playHead.info.setIsPlaying (false);
        return p;
    }

    void setOutputMode (int index)
    {
        test::setOutputMode (*processor, index);
    }

    void setHostSync (bool on)
    {
        processor->parameters.getParameter (ParameterIds::hostSync)->setValueNotifyingHost (on ? 1.0f : 0.0f);
    }

    /** Hands the progression (and the keyboard settings) over as the model's change message
        and the timer do. */
    void setProgression (const std::vector<Chord>& chords)
    {
        processor->appState.replaceProgression (chords);
        processor->appState.dispatchPendingMessages();
        tick();
    }

    /** Runs blocks until `samples` more samples have passed; `incoming` fills the MIDI of each
        block before it is processed (given the block's first sample). */
    void run (juce::int64 samples, const std::function<void (juce::MidiBuffer&, juce::int64)>& incoming = {},
              bool bypassed = false)
    {
        for (const auto end = now + samples; now < end;)
        {
            juce::MidiBuffer midi;

            if (incoming)
                incoming (midi, now);

            audio.setSize (2, block, false, false, true);

            if (bypassed)
                processor->processBlockBypassed (audio, midi);
            else
                processor->processBlock (audio, midi);

            for (const auto metadata : midi)
                output.push_back ({ now + metadata.samplePosition, metadata.getMessage() });

            peaks.push_back (audio.getMagnitude (0, block));
            playHead.advance (block, sampleRate);
            now += block;

            if (! isOffline)
            {
                sinceTick += block;

                while (sinceTick >= (juce::int64) (sampleRate * 0.033))
                {
                    sinceTick -= (juce::int64) (sampleRate * 0.033);
                    tick();
                }
            }
        }
    }

    /** Runs one block. */
    void runBlock (bool bypassed = false)    { run (block, {}, bypassed); }

    /** The samples at which note-ons of `note` left on `channel`. */
    std::vector<juce::int64> noteOnsOf (int note, int channel = 1) const
    {
        std::vector<juce::int64> samples;

        for (const auto& event : output)
            if (event.message.isNoteOn() && event.message.getNoteNumber() == note && event.message.getChannel() == channel)
                samples.push_back (event.sample);

        return samples;
    }

    /** Faults of the MIDI output so far: a note struck again while it is on, and (with
        `requireAllReleased`) notes and pedals left on. Empty when the output is clean. */
    std::vector<juce::String> outputFaults (bool requireAllReleased = true) const
    {
        std::vector<juce::String> faults;
        std::map<std::pair<int, int>, bool> on;
        std::map<int, bool> pedal;

        for (const auto& event : output)
        {
            const auto& m = event.message;
            const auto key = std::make_pair (m.getChannel(), m.getNoteNumber());

            if (m.isNoteOn())
            {
                if (on[key])
                    faults.push_back ("note " + juce::String (key.second) + " struck twice at " + juce::String (event.sample));

                on[key] = true;
            }
            else if (m.isNoteOff())
            {
                on[key] = false;
            }
            else if (m.isControllerOfType (64))
            {
                pedal[m.getChannel()] = m.getControllerValue() >= 64;
            }
            else if (m.isAllNotesOff())
            {
                for (auto& [k, isOn] : on)
                    if (k.first == m.getChannel())
                        isOn = false;
            }
        }

        if (requireAllReleased)
        {
            for (const auto& [k, isOn] : on)
                if (isOn)
                    faults.push_back ("note " + juce::String (k.second) + " left on, channel " + juce::String (k.first));

            for (const auto& [channel, down] : pedal)
                if (down)
                    faults.push_back ("pedal left down, channel " + juce::String (channel));
        }

        return faults;
    }

    /** The notes the chord synthesizer's voices hold now (not yet released), ascending. */
    std::vector<int> notesHeldInChordSynth() const
    {
        std::vector<int> notes;
        auto& synth = processor->chordSynth.getSynthesiser();

        for (int i = 0; i < synth.getNumVoices(); ++i)
            if (auto* voice = synth.getVoice (i); voice->isVoiceActive() && voice->isKeyDown())
                notes.push_back (voice->getCurrentlyPlayingNote());

        std::sort (notes.begin(), notes.end());
        return notes;
    }

    /** The notes the MIDI output has on now, channel 1, ascending. */
    std::vector<int> notesOnAtMidiOutput() const
    {
        std::map<int, bool> on;

        for (const auto& event : output)
            if (event.message.getChannel() == 1 && event.message.isNoteOnOrOff())
                on[event.message.getNoteNumber()] = event.message.isNoteOn();

        std::vector<int> notes;

        for (const auto& [note, isOn] : on)
            if (isOn)
                notes.push_back (note);

        return notes;
    }

    int voicesSounding() const
    {
        return processor->chordSynth.getNumSoundingVoices() + processor->melodySynth.getNumSoundingVoices();
    }

    juce::int64 samplesPerBeatAt (double bpm) const    { return (juce::int64) std::llround (sampleRate * 60.0 / bpm); }

    int block = 512;
    bool isOffline = false;
    juce::int64 now = 0, sinceTick = 0;
    std::vector<OutputEvent> output;
    std::vector<float> peaks;
};

} // namespace harvane::test
