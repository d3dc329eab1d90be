// A note played on the keyboard ends when its key comes up (or the pedal that holds it), even when
// a switch changed the way from the keys to the synthesizer and the MIDI output meanwhile: the
// keyboard trigger, MIDI listen, a capture, a recording of a pattern, the output.

#include "audio/HostSession.h"
#include "audio/PlaybackHarness.h"
#include "ui/editor/EditorTestSupport.h"

#include <optional>

namespace harvane::test
{
namespace
{

/** The key held through the switch: the third of the four trigger keys from C3. */
constexpr int heldKey = 62;

constexpr int synthOnly = 1, both = 2;

/** How the key is held through the switch and then let go. */
enum class Hold
{
    key,            ///< the key alone, released after the switch
    keyAndPedal,    ///< key and pedal down at the switch; the key comes up, then the pedal
    pedal           ///< the key came up before the switch; only the pedal holds the note
};

const std::vector<Chord> fourChords { chordLasting ("C", "maj", 4.0f), chordLasting ("A", "min", 4.0f),
                                      chordLasting ("F", "maj", 4.0f), chordLasting ("G", "maj", 4.0f) };

const char* nameOf (Hold hold)
{
    switch (hold)
    {
        case Hold::key:          return "key";
        case Hold::keyAndPedal:  return "key and pedal";
        case Hold::pedal:        return "pedal";
    }

    return "";
}

class LiveKeyReleaseTest  : public HostSessionTest
{
protected:
    /** 48 kHz, 512-sample blocks offline (the timer ticks only when a test says so), four
        chords for the trigger keys from C3, in the given output mode. */
    void startWith (int outputMode)
    {
        output.clear();
        peaks.clear();
        now = sinceTick = 0;
        startSession (48000.0, 512, true);
        setOutputMode (outputMode);
        setProgression (fourChords);
    }

    /** Sets MIDI listen and the keyboard trigger as the toolbar does; the timer passes them on. */
    void setKeyboard (bool listen, bool trigger)
    {
        processor->appState.setMidiListenEnabled (listen);
        processor->appState.setKeyboardTriggerEnabled (trigger);
        processor->appState.dispatchPendingMessages();
        tick();
    }

    void play (const juce::MidiMessage& message)
    {
        run (block, [message] (juce::MidiBuffer& midi, juce::int64) { midi.addEvent (message, 100); });
    }

    void runSeconds (double seconds)    { run ((juce::int64) (seconds * sampleRate)); }

    /** The loudest sample of the blocks of the last `seconds`. */
    float loudestOfLast (double seconds) const
    {
        const auto blocks = juce::jlimit ((size_t) 1, peaks.size(), (size_t) (seconds * sampleRate / block));
        return *std::max_element (peaks.end() - (std::ptrdiff_t) blocks, peaks.end());
    }
};

/** The editor on a prepared processor, driven in blocks of 256 samples as a host does. */
class LiveKeyReleaseInEditorTest  : public EditorTest
{
protected:
    /** Processes `seconds` of blocks, the first with `message` as its incoming MIDI; returns the
        loudest sample of the last 0.1 s. Note-ons and note-offs of the MIDI output are counted. */
    float play (double seconds, std::optional<juce::MidiMessage> message = std::nullopt)
    {
        std::vector<float> peaks;

        for (int done = 0; done < (int) (seconds * 48000.0); done += blockSize)
        {
            juce::AudioBuffer<float> audio (2, blockSize);
            juce::MidiBuffer midi;

            if (message.has_value())
                midi.addEvent (*std::exchange (message, std::nullopt), 10);

            processor->processBlock (audio, midi);
            peaks.push_back (audio.getMagnitude (0, blockSize));

            for (const auto metadata : midi)
            {
                const auto m = metadata.getMessage();

                if (m.isNoteOnOrOff() && m.getNoteNumber() == heldKey)
                    keyNotesAtOutput += m.isNoteOn() ? 1 : -1;
            }
        }

        const auto recent = juce::jmin (peaks.size(), (size_t) (0.1 * 48000.0 / blockSize));
        return *std::max_element (peaks.end() - (std::ptrdiff_t) recent, peaks.end());
    }

    static constexpr int blockSize = 256;
    int keyNotesAtOutput = 0;     ///< note-ons less note-offs of the held key at the MIDI output
};

} // namespace

TEST_F (LiveKeyReleaseTest, ANoteFromAKeyEndsWithItsReleaseWhateverWasSwitchedWhileItWasHeld)
{
    // Each switch is flipped while the key (or the pedal) is down, heard through the synthesizer
    // ("Synth only") and also passed on as MIDI thru ("Both"). The note goes on sounding while
    // it is held and is silent within the release (0.08 s, Organ) once let go; the MIDI output
    // and the held-chord naming let it go too. Only leaving the synthesizer's output ends it at
    // the switch, with a short fade.
    struct Switch
    {
        const char* name;
        std::function<void()> before, flip;
        bool endsAtSwitch = false;
    };

    const Switch switches[] = {
        { "keyboard trigger switched on",
          [this] { setKeyboard (true, false); },
          [this] { setKeyboard (true, true); } },
        { "MIDI listen switched off",
          [this] { setKeyboard (true, false); },
          [this] { setKeyboard (false, false); } },
        { "capture ends",
          [this] { setKeyboard (false, false); processor->startMidiCapture(); },
          [this] { processor->stopMidiCapture(); } },
        { "pattern recording ends and the trigger comes back",
          [this] { setKeyboard (false, false); processor->startMidiCapture(); },
          [this] { processor->stopMidiCapture(); setKeyboard (false, true); } },
        { "recording from the DAW stopped by the host",
          [this]
          {
              setKeyboard (false, false);
              playHead.info.setIsPlaying (true);
              processor->armDawRecording (1);
              runBlock();
              ASSERT_TRUE (processor->captureArmed.load()) << "recording from the bar line";
          },
          [this] { playHead.info.setIsPlaying (false); } },
        { "output switched to MIDI only",
          [this] { setKeyboard (true, false); },
          [this] { setOutputMode (0); },
          true },
    };

    ScopedChordSound organ (2);    // a level that stays while held

    for (const auto& change : switches)
    {
        for (const auto hold : { Hold::key, Hold::keyAndPedal, Hold::pedal })
        {
            for (const int mode : { synthOnly, both })
            {
                SCOPED_TRACE (juce::String (change.name) + ", " + nameOf (hold) + (mode == both ? ", Both" : ", Synth only"));
                startWith (mode);
                change.before();

                if (hold != Hold::key)
                    play (juce::MidiMessage::controllerEvent (1, 64, 127));

                play (juce::MidiMessage::noteOn (1, heldKey, (juce::uint8) 100));
                runSeconds (1.0);

                if (hold == Hold::pedal)
                {
                    play (juce::MidiMessage::noteOff (1, heldKey));
                    runSeconds (0.5);
                }

                const auto heldLevel = loudestOfLast (0.1);
                ASSERT_GT (heldLevel, 0.01f) << "heard while held";

                change.flip();
                runSeconds (0.5);

                if (change.endsAtSwitch)
                {
                    EXPECT_EQ (voicesSounding(), 0) << "ended with the synthesizer's output";
                }
                else
                {
                    EXPECT_GT (loudestOfLast (0.1), heldLevel * 0.8f) << "still sounds while held";
                }

                if (hold == Hold::keyAndPedal)
                {
                    play (juce::MidiMessage::noteOff (1, heldKey));
                    runSeconds (0.5);

                    if (! change.endsAtSwitch)
                    {
                        EXPECT_GT (loudestOfLast (0.1), heldLevel * 0.8f) << "the pedal holds it";
                    }
                }

                play (hold == Hold::key ? juce::MidiMessage::noteOff (1, heldKey)
                                        : juce::MidiMessage::controllerEvent (1, 64, 0));
                runSeconds (0.2);
                EXPECT_EQ (voicesSounding(), 0) << "released within the release time";

                runSeconds (1.0);
                EXPECT_LT (loudestOfLast (0.5), heldLevel * 0.01f) << "no more than the reverb's tail, below -40 dB";

                EXPECT_EQ (outputFaults(), std::vector<juce::String>()) << "the MIDI output let it go";
                EXPECT_EQ (processor->heldPitchClassMask.load(), 0) << "the picker no longer names it as held";
            }
        }
    }
}

TEST_F (LiveKeyReleaseTest, ATriggerKeyStillPlaysItsChordAndSendsNothingOfItsOwn)
{
    // Trigger on from the start, "Both": the key's chord sounds, and neither the key's note-on
    // nor its note-off leaves by MIDI thru or reaches the synthesizer as a note of its own.
    startWith (both);
    setKeyboard (true, true);
    play (juce::MidiMessage::noteOn (1, heldKey, (juce::uint8) 100));
    runSeconds (0.2);

    const auto chord = chordToMidiNotes (Chord ("F", "maj"), false);
    EXPECT_EQ (notesOnAtMidiOutput(), chord);
    EXPECT_EQ (notesHeldInChordSynth(), chord);

    play (juce::MidiMessage::noteOff (1, heldKey));
    runSeconds (0.2);
    EXPECT_EQ (notesOnAtMidiOutput(), chord) << "the chord plays its own length";
    ASSERT_EQ (std::count (chord.begin(), chord.end(), heldKey), 0);
    EXPECT_TRUE (std::none_of (output.begin(), output.end(), [] (const OutputEvent& e) { return e.message.isNoteOnOrOff() && e.message.getNoteNumber() == heldKey; }));
}

TEST_F (LiveKeyReleaseInEditorTest, AKeyHeldThroughACaptureEndsWhenReleasedAfterStop)
{
    // Keyboard trigger on, MIDI listen off, "Both". Capture MIDI switches the trigger off and
    // lets the keys be heard; a trigger key goes down while capturing, Stop brings the trigger
    // back and closes the way to the synthesizer, and then the key comes up.
    auto& p = makeProcessor();
    ScopedChordSound organ (2);
    p.prepareToPlay (48000.0, blockSize);
    p.appState.setMidiListenEnabled (false);
    p.appState.setKeyboardTriggerEnabled (true);
    p.appState.replaceProgression (fourChords);
    p.appState.dispatchPendingMessages();
    auto& e = open();
    e.openCapturedMidi = [] (const juce::File&) {};
    p.timerCallback();

    e.toolbar.onCaptureMidi();
    p.timerCallback();
    ASSERT_TRUE (p.captureArmed.load());

    const auto held = play (1.0, juce::MidiMessage::noteOn (1, heldKey, (juce::uint8) 100));
    ASSERT_GT (held, 0.01f) << "heard while capturing";

    dynamic_cast<HarvaneAudioProcessorEditor::CaptureOverlay&> (*e.captureOverlay).stopButton.triggerClick();
    runMessagesFor (20);
    p.timerCallback();
    ASSERT_TRUE (p.appState.keyboardTriggerEnabled);
    ASSERT_FALSE (p.captureArmed.load());
    EXPECT_GT (play (0.3), held * 0.8f) << "still sounds while held";

    play (0.2, juce::MidiMessage::noteOff (1, heldKey));
    EXPECT_EQ (p.chordSynth.getNumSoundingVoices(), 0) << "released within the release time";
    EXPECT_LT (play (1.0), held * 0.01f) << "no more than the reverb's tail, below -40 dB";
    EXPECT_EQ (keyNotesAtOutput, 0) << "the MIDI output let it go";
}

} // namespace harvane::test
