/*
 * Tests the editor's MIDI capture from start to finish. A capture is started from the toolbar or
 * directly, processor blocks are fed with incoming MIDI, and stopping writes a file into the
 * private temp folder. That file is handed to the editor's openCapturedMidi callback, which the
 * fixture replaces so it records files instead of opening them. The second test checks that an
 * empty capture, or a folder refused for not being private, opens nothing and shows a toast saying
 * why. Each case also checks that the keyboard trigger setting ends up where it was before the
 * capture.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "state/PrivateTempFolder.h"
#include "ui/editor/EditorTestSupport.h"

namespace harvane::test
{

class EditorMidiCaptureTest  : public EditorTest
{
protected:
    /** Opens the plug-in's editor with the keyboard trigger as given and a prepared processor. */
    HarvaneAudioProcessorEditor& openWithTrigger (bool trigger)
    {
        auto& p = makeProcessor();
        // The processor is prepared before the editor opens, at 48 kHz with 256-sample blocks,
        // which matches the two-channel 256-sample buffer that feed passes to processBlock.
        p.prepareToPlay (48000.0, 256);
        p.appState.setKeyboardTriggerEnabled (trigger);
        auto& e = open();
        // Replaces the editor's hand-off so that a finished capture is appended to opened instead
        // of being opened, and tests count its entries to see how many files were handed on.
        e.openCapturedMidi = [this] (const juce::File& f) { opened.push_back (f); };
        return e;
    }

    /** One block whose incoming MIDI is the given messages at their sample offsets. */
    void feed (std::initializer_list<std::pair<juce::MidiMessage, int>> messages)
    {
        juce::AudioBuffer<float> audio (2, 256);
        juce::MidiBuffer midi;

        for (const auto& [message, offset] : messages)
            midi.addEvent (message, offset);

        // The given messages reach the processor as the host's incoming MIDI for this one block,
        // which is what a running capture sees.
        processor->processBlock (audio, midi);
    }

    juce::String status()
    {
        // Runs the message loop before reading, so any update posted by finishing a capture has
        // reached the toast.
        runMessagesFor (20);
        return editor->toast.getMessage();
    }

    std::vector<juce::File> opened;
};

TEST_F (EditorMidiCaptureTest, StopWritesThePlayedNotesAndHandsTheFileOn)
{
    auto& e = openWithTrigger (true);
    // The first request shows the capture overlay and turns the keyboard trigger off for as long
    // as capturing lasts.
    e.toolbar.onCaptureMidi();

    ASSERT_NE (e.captureOverlay, nullptr);
    EXPECT_FALSE (processor->appState.keyboardTriggerEnabled) << "switched off while capturing";
    e.toolbar.onCaptureMidi();      // a second request while capturing is ignored

    // A note-on at sample 10 and its note-off at sample 200, both inside the one 256-sample block.
    feed ({ { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 10 }, { juce::MidiMessage::noteOff (1, 60), 200 } });
    auto& overlay = dynamic_cast<HarvaneAudioProcessorEditor::CaptureOverlay&> (*e.captureOverlay);
    // Stops through the overlay's own button, as a user would; afterwards the overlay is gone and
    // the trigger is back on.
    overlay.stopButton.triggerClick();
    runMessagesFor (20);

    EXPECT_EQ (e.captureOverlay, nullptr);
    EXPECT_TRUE (processor->appState.keyboardTriggerEnabled);
    ASSERT_EQ (opened.size(), 1u);
    EXPECT_TRUE (opened[0].getFileName().startsWith ("harvane_captured_"));
    EXPECT_EQ (opened[0].getParentDirectory(), privateTempFolder());

    juce::FileInputStream in (opened[0]);
    juce::MidiFile midi;
    ASSERT_TRUE (midi.readFrom (in));
    EXPECT_EQ (midi.getTrack (0)->getNumEvents(), 4);     // tempo, note-on, note-off, end of track

    e.finishMidiCapture();      // a late second Stop finds nothing to do
    EXPECT_EQ (opened.size(), 1u);
}

TEST_F (EditorMidiCaptureTest, NothingUsableOrAnUnwritableFolderOpensNothingAndSaysWhy)
{
    // Each case names the toast text expected when nothing is handed on.
    struct Case { bool playNote; bool breakFolder; const char* message; };
    const Case cases[] = {
        { false, false, "No MIDI captured" },
        { true,  true,  "Couldn't save captured MIDI" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.message);
        opened.clear();
        auto& e = openWithTrigger (false);
        const auto folder = privateTempFolder();

        if (c.breakFolder)
            ::chmod (folder.getFullPathName().toRawUTF8(), 0755);     // no longer private: refused

        e.beginMidiCapture();
        // A controller message (number 64, the sustain pedal) is not a note, so in the first case
        // there is nothing usable to write.
        feed ({ { juce::MidiMessage::controllerEvent (1, 64, 127), 0 } });

        if (c.playNote)
            feed ({ { juce::MidiMessage::noteOn (1, 64, (juce::uint8) 90), 5 } });

        e.finishMidiCapture();
        EXPECT_EQ (status(), c.message);
        EXPECT_TRUE (opened.empty());
        EXPECT_FALSE (processor->appState.keyboardTriggerEnabled) << "an off trigger stays off";

        ::chmod (folder.getFullPathName().toRawUTF8(), 0700);
        // The folder was set back to 0700 just before, so later cases find it private again; the
        // editor is closed so the next openWithTrigger starts with a fresh one.
        close();
    }
}

} // namespace harvane::test
