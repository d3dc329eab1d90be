/*
 * Tests of the Confirm Pattern dialog on an editor whose progression is C then F. recorded() turns
 * note numbers into MIDI events and runs them through the editor's pattern builder. Each test
 * stores that take as the editor's pending pattern and opens the dialog. answer() presses a button
 * by index, or Escape for -1, then pumps messages until no overlay is left, so the result of the
 * choice can be checked at once.
 */
#include <gtest/gtest.h>

#include "ui/common/ConfirmPatternContent.h"
#include "ui/common/HarvaneDialogOverlay.h"
#include "ui/editor/EditorTestSupport.h"

namespace harvane::test
{

class EditorPatternConfirmTest  : public EditorTest
{
protected:
    HarvaneAudioProcessorEditor& openOnCAndF()
    {
        auto& p = makeProcessor();
        p.prepareToPlay (48000.0, 256);
        p.appState.replaceProgression ({ Chord ("C", "maj"), Chord ("F", "maj") });
        return open();
    }

    /** A pattern recorded on C: the notes given, one beat apart. */
    static CapturedPattern recorded (std::initializer_list<int> notes)
    {
        std::vector<SampleMidiEvent> events;
        juce::int64 at = 0;

        for (auto note : notes)
        {
            // A note-on (0x90) at each onset and a note-off (0x80) 12000 samples later, halfway to
            // the next onset 24000 samples on; at 48 kHz these are 0.25 s and 0.5 s.
            events.push_back ({ at, 0x90, (juce::uint8) note, 100 });
            events.push_back ({ at + 12000, 0x80, (juce::uint8) note, 0 });
            at += 24000;
        }

        PatternRecordSettings settings;
        settings.preCount = false;
        return HarvaneAudioProcessorEditor::buildCapturedPattern (events, settings, 48000.0, Chord ("C", "maj"), false);
    }

    static void answer (int button)
    {
        auto open = HarvaneDialogOverlay::getOpenOverlays();
        // Exactly one dialog must be open, so a stray or missing overlay fails here rather than a
        // wrong button being pressed.
        ASSERT_EQ (open.size(), 1);

        if (button < 0)
            open.getFirst()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        else
            open.getFirst()->triggerButton (button);

        runMessagesUntil ([] { return HarvaneDialogOverlay::getOpenOverlays().isEmpty(); });
    }

    const CapturedPattern* exported() const     { return editor->progression.getCapturedPattern(); }
};

TEST_F (EditorPatternConfirmTest, OnlyConfirmHandsThePatternToThePlayerAndTheExport)
{
    auto& e = openOnCAndF();
    auto& engine = processor->playbackEngine;

    e.pendingPattern = recorded ({ 60, 64, 67 });
    ASSERT_EQ (e.pendingPattern->notes.size(), 3u);
    // The third recorded note, G, gets voice index 2.
    EXPECT_EQ (e.pendingPattern->notes[2].voiceIndex, 2);
    e.showConfirmPatternDialog();
    // Button 2 confirms: the take becomes the engine's pattern and the export's, and
    // pendingPattern is emptied.
    answer (2);

    EXPECT_TRUE (e.patternActive);
    EXPECT_FALSE (e.pendingPattern.has_value());
    EXPECT_TRUE (engine.patternEnabled.load());
    EXPECT_EQ (engine.getCapturedPattern().notes.size(), 3u);
    ASSERT_NE (exported(), nullptr);
    EXPECT_EQ (exported()->notes.size(), 3u);

    // A new recording dismissed with Escape leaves the player and the export as they were.
    e.pendingPattern = recorded ({ 60 });
    e.showConfirmPatternDialog();
    answer (-1);
    EXPECT_EQ (engine.getCapturedPattern().notes.size(), 3u);
    ASSERT_NE (exported(), nullptr);
    EXPECT_EQ (exported()->notes.size(), 3u);
    EXPECT_FALSE (e.pendingPattern.has_value());

    // With no pending take left, button 0 clears the confirmed pattern from the editor, the engine
    // and the export.
    e.showConfirmPatternDialog();
    answer (0);
    EXPECT_FALSE (e.patternActive);
    EXPECT_FALSE (engine.patternEnabled.load());
    EXPECT_TRUE (engine.getCapturedPattern().notes.empty());
    EXPECT_EQ (exported(), nullptr);
}

TEST_F (EditorPatternConfirmTest, TheDialogWarnsAboutExcludedAndMissingNotes)
{
    struct Case { std::initializer_list<int> notes; bool excluded; bool missing; };
    // C, E, G warns of nothing; adding D (62), which is not in C major, adds the excluded line;
    // leaving out G adds the missing line.
    const Case cases[] = {
        { { 60, 64, 67 }, false, false },
        { { 60, 62, 64, 67 }, true, false },
        { { 60, 64 }, false, true },
    };

    for (const auto& c : cases)
    {
        auto& e = openOnCAndF();
        e.pendingPattern = recorded (c.notes);
        e.showConfirmPatternDialog();
        ASSERT_NE (e.confirmPatternContent, nullptr);
        EXPECT_EQ (e.confirmPatternContent->excludedText,
                   c.excluded ? "Some notes excluded. Pattern must contain only notes from C." : "");
        EXPECT_EQ (e.confirmPatternContent->missingText, c.missing ? "Some notes from C were not played." : "");

        // The content is 132 px high plus 32 px per warning line, so the case with D is 164 px.
        EXPECT_EQ (e.confirmPatternContent->getHeight(), 132 + (c.excluded ? 32 : 0) + (c.missing ? 32 : 0));
        answer (-1);
        close();
    }
}

TEST_F (EditorPatternConfirmTest, APreviewPlaysTheNotesAsRecordedAndAMutedChordVelocitySilencesIt)
{
    struct Case { int chordVelocity; int expectedNoteOns; };
    // At chord velocity 100 the three recorded notes sound once each; at 0 the preview sends no
    // note-on.
    const Case cases[] = { { 100, 3 }, { 0, 0 } };

    for (const auto& c : cases)
    {
        auto& e = openOnCAndF();
        processor->appState.chordVelocity = c.chordVelocity;
        e.pendingPattern = recorded ({ 60, 64, 67 });
        e.previewCurrentPattern (true);

        auto noteOns = 0;

        // Runs 256-sample blocks until the preview reports it has ended. The cap of 400 blocks
        // (102400 samples, about 2.1 s at 48 kHz) means a preview that never ends cannot hang the
        // test.
        for (int block = 0; block < 400 && processor->isPatternPlaybackActive(); ++block)
        {
            juce::AudioBuffer<float> audio (2, 256);
            juce::MidiBuffer midi;
            processor->processBlock (audio, midi);

            for (const auto metadata : midi)
                noteOns += metadata.getMessage().isNoteOn() ? 1 : 0;
        }

        EXPECT_EQ (noteOns, c.expectedNoteOns);
        close();
    }
}

} // namespace harvane::test
