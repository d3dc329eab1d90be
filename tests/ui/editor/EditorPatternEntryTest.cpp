/*
 * Tests of where the editor's pattern button leads: the one-time introduction, the Create Pattern
 * dialog and its tempo field, Confirm Pattern when a pattern is already set, and a live take
 * recorded through processBlock. onlyDialog() returns the single open dialog or null. answer()
 * presses a button of that dialog and pumps messages until every dialog has closed.
 */
#include <gtest/gtest.h>

#include "ui/common/ConfirmPatternContent.h"
#include "ui/common/CreatePatternContent.h"
#include "ui/common/HarvaneDialogOverlay.h"
#include "ui/common/PatternIntroOverlay.h"
#include "ui/editor/EditorTestSupport.h"

namespace harvane::test
{

class EditorPatternEntryTest  : public EditorTest
{
protected:
    static HarvaneDialogOverlay* onlyDialog()
    {
        auto open = HarvaneDialogOverlay::getOpenOverlays();
        // Null when no dialog or more than one is open, so tests can assert that exactly one is
        // showing.
        return open.size() == 1 ? open.getFirst() : nullptr;
    }

    static void answer (int button)
    {
        ASSERT_NE (onlyDialog(), nullptr);
        onlyDialog()->triggerButton (button);
        runMessagesUntil ([] { return HarvaneDialogOverlay::getOpenOverlays().isEmpty(); });
    }
};

TEST_F (EditorPatternEntryTest, TheIntroductionComesOnceThenCreatePatternOpensAtOnce)
{
    // A fresh processor has no stored introduction marker, so the first press shows the
    // introduction instead of a dialog.
    makeFreshProcessor();
    auto& e = open();

    e.toolbar.onPatternMode();
    ASSERT_NE (e.patternIntroOverlay, nullptr);
    EXPECT_EQ (onlyDialog(), nullptr);

    dynamic_cast<PatternIntroOverlay&> (*e.patternIntroOverlay).onDone();
    // Finishing the introduction opens Create Pattern through the message loop, hence the pumping
    // before the checks.
    runMessagesFor (20);
    EXPECT_EQ (e.patternIntroOverlay, nullptr);
    ASSERT_NE (onlyDialog(), nullptr);
    answer (1);     // "Clear" changes nothing

    close();
    auto& reopened = open();        // as after a restart: the marker stays
    reopened.toolbar.onPatternMode();
    EXPECT_EQ (reopened.patternIntroOverlay, nullptr);
    EXPECT_NE (onlyDialog(), nullptr);
    answer (0);
}

TEST_F (EditorPatternEntryTest, RecordPassesTheTempoReadAsAWholeNumberWithinItsRange)
{
    struct Case { const char* typed; float expected; };
    // Typed tempos are kept within 20 to 300 BPM; zero, blank and non-numeric text fall back to
    // 120.
    const Case cases[] = { { "350", 300.0f }, { "0", 120.0f }, { "", 120.0f }, { "abc", 120.0f }, { "90", 90.0f }, { "5", 20.0f } };

    makeProcessor();
    // The stored marker skips the introduction, so enterPatternMode opens Create Pattern directly.
    writeSeenMarker (".patternintro", "patternIntroShown");
    auto& e = open();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        e.enterPatternMode();
        auto* dialog = onlyDialog();
        ASSERT_NE (dialog, nullptr);
        auto typedIn = false;

        // The tempo field belongs to the dialog's CreatePatternContent child; typedIn proves it
        // was found before button 2 starts the recording.
        for (auto* child : dialog->getChildren())
        {
            if (auto* found = dynamic_cast<CreatePatternContent*> (child))
            {
                found->bpmChip.field.setText (c.typed, false);
                typedIn = true;
            }
        }

        ASSERT_TRUE (typedIn);

        answer (2);
        EXPECT_NE (e.captureOverlay, nullptr) << "recording started";
        EXPECT_FLOAT_EQ (e.recordSettings.bpm, c.expected);
        EXPECT_EQ (e.recordSettings.bars, 1);
        // Ends the take so that the capture overlay is gone before the next case opens the dialog
        // again.
        e.finishPatternRecording();
        runMessagesFor (20);
        EXPECT_EQ (e.captureOverlay, nullptr);
    }
}

TEST_F (EditorPatternEntryTest, WithAPatternSetUpTheButtonOpensConfirmPattern)
{
    makeProcessor();
    auto& e = open();
    // Marking a pattern as active is enough for the button to open Confirm Pattern instead of
    // Create Pattern.
    e.patternActive = true;
    e.toolbar.onPatternMode();
    ASSERT_NE (onlyDialog(), nullptr);
    EXPECT_NE (e.confirmPatternContent, nullptr);
    answer (1);     // "Re-Record" starts a recording with the last settings
    EXPECT_NE (e.captureOverlay, nullptr);
    e.finishPatternRecording();
}

TEST_F (EditorPatternEntryTest, ALiveRecordingOnCBecomesThePatternOfEveryChordOnConfirm)
{
    auto& p = makeProcessor();
    p.setRateAndBufferSizeDetails (48000.0, 256);
    p.prepareToPlay (48000.0, 256);
    p.appState.replaceProgression ({ Chord ("C", "maj"), Chord ("F", "maj") });
    auto& e = open();

    PatternRecordSettings settings;
    settings.preCount = false;
    settings.metronome = false;
    e.startPatternRecording (settings);

    juce::AudioBuffer<float> audio (2, 256);
    juce::MidiBuffer midi;
    // Three note-ons at sample 0 of one block, with no note-offs, make a three-note take.
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100), 0);
    midi.addEvent (juce::MidiMessage::noteOn (1, 67, (juce::uint8) 100), 0);
    p.processBlock (audio, midi);

    // Pressing Stop ends the recording; the built take shows up as pendingPattern once messages
    // are pumped.
    dynamic_cast<HarvaneAudioProcessorEditor::CaptureOverlay&> (*e.captureOverlay).stopButton.triggerClick();
    runMessagesFor (20);
    ASSERT_TRUE (e.pendingPattern.has_value());
    ASSERT_EQ (e.pendingPattern->notes.size(), 3u);
    EXPECT_FALSE (p.playbackEngine.patternEnabled.load()) << "not before Confirm";
    answer (2);

    const auto confirmed = p.playbackEngine.getCapturedPattern();
    ASSERT_EQ (confirmed.notes.size(), 3u);

    // On Confirm the voices are numbered 0, 1, 2 in the order C, E, G.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (confirmed.notes[(size_t) i].voiceIndex, i);

    EXPECT_TRUE (p.playbackEngine.patternEnabled.load());
}

} // namespace harvane::test
