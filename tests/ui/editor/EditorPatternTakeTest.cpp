/*
 * Tests that only a confirmed take changes what Play sends, what a MIDI export holds, what the app
 * state saves and whether the pattern button is lit. The fixture records a take by feeding timed
 * note-ons and note-offs through processBlock in 256-sample blocks, presses Stop, then answers the
 * dialog by button index. playedFirstChord() and exportedFirstChord() both reduce their output to
 * the same sorted note@beat text for the first four beats. A single string then compares a take
 * across playback and export.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "state/SettingsFile.h"
#include "ui/common/ConfirmPatternContent.h"
#include "ui/common/CreatePatternContent.h"
#include "ui/common/HarvaneDialogOverlay.h"
#include "ui/editor/EditorTestSupport.h"

namespace harvane::test
{
namespace
{

/** Patterns recorded, kept or thrown away through the editor's own buttons, with the processor
    running as a host runs it, and what the musician then hears and exports. */
class EditorPatternTakeTest  : public EditorTest
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 256;

    HarvaneAudioProcessorEditor& openOnCAndF()
    {
        auto& p = makeProcessor();
        p.setRateAndBufferSizeDetails (sampleRate, blockSize);
        p.prepareToPlay (sampleRate, blockSize);
        p.appState.replaceProgression ({ Chord ("C", "maj"), Chord ("F", "maj") });
        // With the introduction marked as seen, the pattern button opens a dialog straight away.
        writeSeenMarker (".patternintro", "patternIntroShown");
        return open();
    }

    static HarvaneDialogOverlay* onlyDialog()
    {
        auto open = HarvaneDialogOverlay::getOpenOverlays();
        return open.size() == 1 ? open.getFirst() : nullptr;
    }

    /** A button of the one open dialog, or Escape for -1. */
    static void answer (int button)
    {
        auto* dialog = onlyDialog();
        ASSERT_NE (dialog, nullptr);

        if (button < 0)
            dialog->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        else
            dialog->triggerButton (button);

        runMessagesUntil ([] { return HarvaneDialogOverlay::getOpenOverlays().isEmpty(); });
    }

    void pressPatternButton()
    {
        editor->toolbar.patternButton.triggerClick();
        // Waits, within the given bound, until exactly one dialog is open.
        runMessagesUntil ([] { return onlyDialog() != nullptr; }, 1000);
    }

    /** Plays the notes at their beats (half a beat each, at the recording's tempo) into the
        running recording and presses "Stop". */
    void playTake (std::vector<std::pair<double, int>> notes)
    {
        ASSERT_NE (editor->captureOverlay, nullptr) << "a recording runs";
        // At 90 BPM a beat is 48000 × 60 / 90 = 32000 samples.
        const auto samplesPerBeat = sampleRate * 60.0 / editor->recordSettings.bpm;
        juce::int64 end = 0;

        for (const auto& [beat, note] : notes)
            end = std::max (end, (juce::int64) ((beat + 1.0) * samplesPerBeat));

        for (juce::int64 start = 0; start < end; start += blockSize)
        {
            juce::MidiBuffer midi;

            for (const auto& [beat, note] : notes)
            {
                // Each event goes into the block that holds its sample, at its offset there. At 90
                // BPM, beat 1.5 is sample 48000: block 47872, offset 128.
                const auto on = (juce::int64) (beat * samplesPerBeat);
                const auto off = (juce::int64) ((beat + 0.5) * samplesPerBeat);

                if (on >= start && on < start + blockSize)
                    midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), (int) (on - start));

                if (off >= start && off < start + blockSize)
                    midi.addEvent (juce::MidiMessage::noteOff (1, note), (int) (off - start));
            }

            juce::AudioBuffer<float> audio (2, blockSize);
            processor->processBlock (audio, midi);
        }

        auto& overlay = dynamic_cast<HarvaneAudioProcessorEditor::CaptureOverlay&> (*editor->captureOverlay);
        overlay.stopButton.triggerClick();
        // Stop builds the take through the message loop; the further pumping lets the dialog or
        // toast that follows appear.
        runMessagesUntil ([this] { return editor->captureOverlay == nullptr; });
        runMessagesFor (20);
    }

    /** The note-ons of the first chord's four beats as "note@beat" rows, in time order. */
    static std::string describe (std::vector<std::pair<double, int>> onsets)
    {
        // Sorting by beat, then by note, makes the text independent of event order and lists chord
        // notes lowest first.
        std::sort (onsets.begin(), onsets.end());
        juce::StringArray rows;

        // Onsets at beat 4 or later belong to the next chord; the 0.001 margin also keeps out an
        // onset that rounds to just under 4.
        for (const auto& [beat, note] : onsets)
            if (beat < 4.0 - 1.0e-3)
                rows.add (juce::String (note) + "@" + juce::String (beat, 2));

        return rows.joinIntoString (" ").toStdString();
    }

    /** What Play sends for the first chord. */
    std::string playedFirstChord()
    {
        // Beats are measured at the playback tempo parameter, not at the recording's tempo.
        const auto tempo = processor->parameters.getRawParameterValue (ParameterIds::tempo)->load();
        const auto samplesPerBeat = sampleRate * 60.0 / tempo;
        std::vector<std::pair<double, int>> onsets;

        // Playback is toggled on for four beats of blocks and off again afterwards, so each call
        // starts from a stopped player.
        editor->togglePlayback();

        for (juce::int64 start = 0; start < (juce::int64) (4.0 * samplesPerBeat); start += blockSize)
        {
            juce::AudioBuffer<float> audio (2, blockSize);
            juce::MidiBuffer midi;
            processor->processBlock (audio, midi);

            // An event's beat is (block start + its sample position) / samples per beat.
            for (const auto metadata : midi)
                if (metadata.getMessage().isNoteOn())
                    onsets.emplace_back ((double) (start + metadata.samplePosition) / samplesPerBeat,
                                         metadata.getMessage().getNoteNumber());
        }

        editor->togglePlayback();
        return describe (onsets);
    }

    /** What the exported file holds for the first chord. */
    std::string exportedFirstChord()
    {
        const auto file = folder.getChildFile ("take.mid");
        editor->finishMidiExport (file);

        juce::MidiFile midi;
        juce::FileInputStream in (file);
        EXPECT_TRUE (in.openedOk() && midi.readFrom (in));
        std::vector<std::pair<double, int>> onsets;

        // Tick time divided by the file's ticks-per-quarter time format gives the onset in beats.
        for (int t = 0; t < midi.getNumTracks(); ++t)
            for (const auto* event : *midi.getTrack (t))
                if (event->message.isNoteOn())
                    onsets.emplace_back (event->message.getTimeStamp() / midi.getTimeFormat(), event->message.getNoteNumber());

        return describe (onsets);
    }

    juce::TemporaryFile scratch { "harvane_take_test" };
    // Uses the temporary file's path as a folder. scratch must stay declared first: members are
    // initialised in declaration order, and this lambda reads scratch.
    juce::File folder = [this] { scratch.getFile().createDirectory(); return scratch.getFile(); }();
};

TEST_F (EditorPatternTakeTest, OnlyAConfirmedTakeIsHeardExportedSavedAndLightsTheButton)
{
    auto& e = openOnCAndF();
    const std::string arpeggio = "60@0.00 64@1.00 67@2.00";
    const std::string outerVoices = "60@0.00 64@2.00 67@2.00";    // without strict mode E joins G
    const std::string plainChord = "60@0.00 64@0.00 67@0.00";
    ASSERT_EQ (playedFirstChord(), plainChord);

    const auto expectHeardAndExported = [&] (const std::string& notes, bool lit, size_t savedNotes)
    {
        EXPECT_EQ (playedFirstChord(), notes);
        EXPECT_EQ (exportedFirstChord(), notes);
        EXPECT_EQ (e.toolbar.patternButton.active, lit);
        EXPECT_EQ (processor->appState.getCapturedPattern().notes.size(), savedNotes) << "what a saved entry stores";
    };

    // 1. "Record" without count-in or metronome, a three-note take, "Confirm".
    pressPatternButton();
    auto* create = onlyDialog();
    ASSERT_NE (create, nullptr);

    // Count-in and metronome are turned off in the dialog so the notes of playTake are recorded
    // without waiting for a count-in.
    for (auto* child : create->getChildren())
        if (auto* content = dynamic_cast<CreatePatternContent*> (child))
            content->preCount = content->metronome = false;

    answer (2);
    playTake ({ { 0.0, 60 }, { 1.0, 64 }, { 2.0, 67 } });
    ASSERT_TRUE (e.pendingPattern.has_value());
    EXPECT_FALSE (e.toolbar.patternButton.active) << "not before Confirm";
    answer (2);
    {
        SCOPED_TRACE ("confirmed three-note take");
        expectHeardAndExported (arpeggio, true, 3);
    }

    // 2. "Re-Record" from the pattern button, a one-note take, Escape.
    pressPatternButton();
    EXPECT_FALSE (e.pendingPattern.has_value()) << "the button shows the confirmed pattern";
    answer (1);
    playTake ({ { 0.0, 64 } });
    ASSERT_NE (onlyDialog(), nullptr);
    answer (-1);
    {
        SCOPED_TRACE ("one-note take dismissed");
        EXPECT_FALSE (e.pendingPattern.has_value());
        expectHeardAndExported (arpeggio, true, 3);
    }

    // 3. A take without a chord tone.
    pressPatternButton();
    answer (1);
    // D is not a tone of C, so the take keeps no note: no dialog opens, a toast says so, and the
    // confirmed arpeggio stays.
    playTake ({ { 0.0, 62 } });
    EXPECT_EQ (onlyDialog(), nullptr);
    EXPECT_EQ (e.toast.getMessage(), "No chord-tone notes captured");
    {
        SCOPED_TRACE ("take without chord tones");
        expectHeardAndExported (arpeggio, true, 3);
    }

    // ... after which the button still opens the confirmed pattern, and "Confirm" keeps it.
    pressPatternButton();
    ASSERT_NE (e.confirmPatternContent, nullptr);
    // The dialog shows the confirmed pattern, not the dropped take, so no note is reported
    // missing.
    EXPECT_TRUE (e.confirmPatternContent->missingText.isEmpty());
    answer (2);
    EXPECT_EQ (processor->playbackEngine.getCapturedPattern().notes.size(), 3u);

    // 4. "Re-Record", a two-note take, "Confirm".
    pressPatternButton();
    answer (1);
    playTake ({ { 0.0, 60 }, { 2.0, 67 } });
    answer (2);
    {
        SCOPED_TRACE ("confirmed two-note take");
        // The saved size is 2: the app state stores the two played notes, while playback and
        // export still sound E.
        expectHeardAndExported (outerVoices, true, 2);
    }

    // 5. "Clear".
    pressPatternButton();
    // Button 0 clears: the plain chord returns, the button goes dark and nothing is saved.
    answer (0);
    {
        SCOPED_TRACE ("cleared");
        EXPECT_FALSE (e.pendingPattern.has_value());
        expectHeardAndExported (plainChord, false, 0);
    }
}

TEST_F (EditorPatternTakeTest, AnUnconfirmedTakeKeepsItsSettingsAndStrictModeToItself)
{
    auto& e = openOnCAndF();

    PatternRecordSettings settings;
    settings.preCount = false;
    settings.metronome = false;
    settings.bpm = 90.0f;
    e.startPatternRecording (settings);
    playTake ({ { 0.0, 60 }, { 1.0, 64 }, { 2.0, 67 } });
    ASSERT_NE (e.confirmPatternContent, nullptr);
    e.confirmPatternContent->strictMode = true;
    answer (2);
    ASSERT_TRUE (e.currentPattern.strict);

    // A faster take shows its own, unticked check box; dismissed, it changes nothing.
    settings.bpm = 140.0f;
    e.startPatternRecording (settings);
    playTake ({ { 0.0, 60 } });
    ASSERT_NE (e.confirmPatternContent, nullptr);
    // Each new take's dialog starts unticked, whatever the confirmed pattern has.
    EXPECT_FALSE (e.confirmPatternContent->strictMode);
    answer (-1);

    EXPECT_TRUE (e.currentPattern.strict);
    EXPECT_FLOAT_EQ (e.currentPattern.bpm, 90.0f);
    EXPECT_TRUE (processor->playbackEngine.getCapturedPattern().strict);

    // "Re-Record" of the confirmed pattern records at its tempo, not the dismissed take's.
    pressPatternButton();
    // The button's dialog shows the strict setting of the confirmed pattern again.
    EXPECT_TRUE (e.confirmPatternContent->strictMode);
    answer (1);
    // Re-Record takes its tempo from the confirmed pattern: 90, not the dismissed 140.
    EXPECT_FLOAT_EQ (e.recordSettings.bpm, 90.0f);
    e.finishPatternRecording();
    EXPECT_FLOAT_EQ (e.recordSettings.bpm, 90.0f);
}

} // namespace
} // namespace harvane::test
