/*
 * Tests the editor's play button, chord previews and MIDI export against a real processor. Each
 * test builds a progression with openWith, calls the editor directly (togglePlayback, the preview
 * calls, finishMidiExport) and then reads the outcome from the playback engine, the toast, the
 * open dialog overlays or the written file. Status text reaches the toast through the message
 * loop, so status() and markToast() run messages before anything is read. markToast plants "-" so
 * that an unchanged toast shows that nothing new was reported. Exported files are parsed back with
 * juce::MidiFile, so each check sees what another reader of the file would see.
 */
#include "ui/editor/EditorTestSupport.h"

#include "theory/VoiceLeading.h"
#include "ui/common/HarvaneDialogOverlay.h"

namespace harvane::test
{
namespace
{

/** An editor on C, Am, F, G and a scratch folder to export into. */
class EditorPlaybackAndExportTest  : public EditorTest
{
protected:
    // Makes a new processor and gives it exactly these chords, in order, before the editor opens,
    // so the first view already shows them. An empty list leaves nothing to play or export.
    HarvaneAudioProcessorEditor& openWith (std::vector<Chord> chords)
    {
        makeProcessor();
        // Cleared first so that the progression holds only the chords passed in, whatever a new
        // processor starts with.
        processor->appState.clearProgression();

        for (const auto& chord : chords)
            processor->appState.addChord (chord);

        return open();
    }

    static std::vector<Chord> fourChords()
    {
        return { Chord ("C", "maj"), Chord ("A", "min"), Chord ("F", "maj"), Chord ("G", "maj") };
    }

    /** What the toast shows once the change message has arrived. */
    juce::String status()
    {
        // Runs the message loop briefly so that a posted status change has reached the toast
        // before it is read.
        runMessagesFor (20);
        return editor->toast.getMessage();
    }

    /** Puts a marker in the toast, so that a test can see that nothing new was said. */
    void markToast()
    {
        processor->appState.setStatusText ("-");
        runMessagesFor (20);
    }

    // Presses a button on the single dialog overlay expected to be open, then waits until every
    // overlay has closed. The indices follow the dialog: the rename test uses 0 for Replace and 1
    // for Cancel.
    static void answer (int button)
    {
        auto open = HarvaneDialogOverlay::getOpenOverlays();
        // An ASSERT inside a void helper only returns from the helper; the calling test carries on
        // after the failure.
        ASSERT_EQ (open.size(), 1);
        open.getFirst()->triggerButton (button);
        runMessagesUntil ([] { return HarvaneDialogOverlay::getOpenOverlays().isEmpty(); });
    }

    /** Reads a file back as a DAW would, through JUCE's own reader. */
    static juce::MidiFile readBack (const juce::File& file)
    {
        juce::MidiFile midi;
        juce::FileInputStream in (file);
        // EXPECT rather than ASSERT, so a failed read still returns an empty MidiFile and the
        // caller's own checks report what is missing.
        EXPECT_TRUE (in.openedOk() && midi.readFrom (in));
        return midi;
    }

    // Counts note-ons over every track, so the total is the same whether voices share one track or
    // are split. isNoteOn's default leaves velocity-zero note-ons out of the count.
    static int noteOnsIn (const juce::MidiFile& midi)
    {
        auto count = 0;

        for (int t = 0; t < midi.getNumTracks(); ++t)
            for (const auto* event : *midi.getTrack (t))
                count += event->message.isNoteOn() ? 1 : 0;

        return count;
    }

    // The temporary file's path is made into a directory. Members initialise in declaration order,
    // so scratch must stay above folder.
    juce::TemporaryFile scratch { "harvane_export_test" };
    juce::File folder = [this] { scratch.getFile().createDirectory(); return scratch.getFile(); }();
};

TEST_F (EditorPlaybackAndExportTest, PlayStartsAndStopsTheEngineAndTheLabelFollows)
{
    auto& view = openWith ({});
    auto& engine = processor->playbackEngine;

    // With an empty progression a toggle does not start the engine, and the label stays "Play".
    view.togglePlayback();
    EXPECT_FALSE (engine.playing.load());
    EXPECT_EQ (view.toolbar.playButton.getButtonText(), "Play");

    processor->appState.addChord (Chord ("C", "maj"));
    // Once a chord exists, the toolbar button's own click starts the engine.
    view.toolbar.playButton.triggerClick();
    runMessagesFor (20);
    EXPECT_TRUE (engine.playing.load());
    EXPECT_EQ (view.toolbar.playButton.getButtonText(), "Playing");

    view.togglePlayback();
    EXPECT_FALSE (engine.playing.load());
    EXPECT_EQ (view.toolbar.playButton.getButtonText(), "Play");

    // A started engine goes on without an editor; a new one shows "Play" and its first press stops.
    view.togglePlayback();
    close();
    auto& reopened = open();
    EXPECT_EQ (reopened.toolbar.playButton.getButtonText(), "Play");
    reopened.togglePlayback();
    EXPECT_FALSE (engine.playing.load());
    EXPECT_EQ (reopened.toolbar.playButton.getButtonText(), "Play");

    // The processor's host-sync notice moves the label too.
    processor->onPlayingStateChanged (true);
    EXPECT_EQ (reopened.toolbar.playButton.getButtonText(), "Playing");
    processor->onPlayingStateChanged (false);
    EXPECT_EQ (reopened.toolbar.playButton.getButtonText(), "Play");
}

TEST_F (EditorPlaybackAndExportTest, UnderHostSyncTheLabelFollowsTheTransportAndAPressStandsUntilItChanges)
{
    auto& view = openWith (fourChords());
    FakePlayHead playHead;
    // The processor reads the transport from this play head, and turning hostSync on through its
    // parameter makes playback follow that transport.
    processor->setPlayHead (&playHead);
    processor->setRateAndBufferSizeDetails (48000.0, 256);
    processor->prepareToPlay (48000.0, 256);
    auto& sync = *processor->parameters.getParameter (ParameterIds::hostSync);
    sync.setValueNotifyingHost (1.0f);

    juce::AudioBuffer<float> audio (2, 256);
    // Each call reports the transport at beat 0 and 120 BPM, runs one audio block and then calls
    // the timer directly, so the label can be checked without waiting for a real timer.
    const auto hostBlock = [&] (bool transportRuns)
    {
        playHead.info.setIsPlaying (transportRuns);
        playHead.info.setBpm (120.0);
        playHead.info.setPpqPosition (0.0);
        juce::MidiBuffer midi;
        processor->processBlock (audio, midi);
        processor->timerCallback();
    };
    const auto label = [&] { return view.toolbar.playButton.getButtonText(); };

    hostBlock (true);
    EXPECT_TRUE (processor->playbackEngine.playing.load());
    EXPECT_EQ (label(), "Playing");

    // A press while the transport runs stops the engine, and the stop holds through the next
    // running block.
    view.togglePlayback();
    hostBlock (true);
    EXPECT_FALSE (processor->playbackEngine.playing.load());
    EXPECT_EQ (label(), "Play");

    // After the transport stops and runs again, the label follows it once more.
    hostBlock (false);
    EXPECT_EQ (label(), "Play");
    hostBlock (true);
    EXPECT_EQ (label(), "Playing");
    hostBlock (false);
    EXPECT_EQ (label(), "Play");

    // Detaches the play head before playHead goes out of scope, so the processor keeps no pointer
    // to it.
    processor->releaseResources();
    processor->setPlayHead (nullptr);
}

TEST_F (EditorPlaybackAndExportTest, PreviewsSoundTheirChordAndChangeNothingInTheModel)
{
    auto& view = openWith ({ Chord ("C", "maj") });
    auto& model = processor->appState;
    const auto undoDepth = model.undoStack.size();

    // Has the engine hand its pending preview into a local object and returns that preview's
    // notes.
    const auto pendingNotes = [this]
    {
        ChordPreview taken;
        processor->playbackEngine.handOverPreview (taken);
        return taken.notes;
    };

    const Chord f ("F", "maj");
    model.voiceLeading = true;
    view.previewSuggestionChord (f);
    // With voice leading on, the suggestion is voiced from the progression's C major to F,
    // matching voiceLeadChordPair in the effective key.
    EXPECT_EQ (pendingNotes(), voiceLeadChordPair (Chord ("C", "maj"), f, model.getEffectiveKey(), false));

    // Without voice leading, or from the picker, the chord sounds in its own voicing.
    model.voiceLeading = false;
    view.previewSuggestionChord (f);
    const auto plain = pendingNotes();
    view.previewPickerChord (f);
    EXPECT_EQ (pendingNotes(), plain);
    EXPECT_NE (plain, voiceLeadChordPair (Chord ("C", "maj"), f, model.getEffectiveKey(), false));

    // Notes the chord already carries are kept, voice leading or not.
    model.voiceLeading = true;
    auto explicitNotes = f;
    explicitNotes.midiNotes = { 41, 57, 60, 65 };
    view.previewSuggestionChord (explicitNotes);
    EXPECT_EQ (pendingNotes(), explicitNotes.midiNotes);

    // A card sounds with the progression's voicing options, here bass doubling; the picker not.
    processor->playbackEngine.bassDoublingOctaves = 1;
    view.previewCardChord (f);
    // Compared by size because bass doubling adds notes to the plain voicing.
    EXPECT_GT (pendingNotes().size(), plain.size());
    view.previewPickerChord (f);
    EXPECT_EQ (pendingNotes(), plain);

    // The progression is still the single C major chord and the undo stack has not grown, so
    // previews leave the model as it was.
    ASSERT_EQ (model.progression.size(), 1u);
    EXPECT_EQ (model.progression.front().root, "C");
    EXPECT_EQ (model.undoStack.size(), undoDepth);
}

TEST_F (EditorPlaybackAndExportTest, ExportWritesTheProgressionUnderAMidNameAndSaysSo)
{
    auto& view = openWith (fourChords());

    struct Case { juce::String chosen; juce::String written; };
    // A chosen name lacking .mid gets it: song.txt becomes song.mid, loud becomes loud.mid, and
    // UPPER.MID is kept as it stands.
    const Case cases[] = {
        { "Harvane-progression.mid", "Harvane-progression.mid" },
        { "song.txt", "song.mid" },
        { "loud", "loud.mid" },
        { "UPPER.MID", "UPPER.MID" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chosen);
        view.finishMidiExport (folder.getChildFile (c.chosen));
        const auto written = folder.getChildFile (c.written);
        ASSERT_TRUE (written.existsAsFile());
        EXPECT_EQ (status(), "Saved " + c.written);

        const auto midi = readBack (written);
        // 960 ticks per quarter note is the time format the export is expected to use.
        EXPECT_EQ (midi.getTimeFormat(), 960);
        EXPECT_GE (noteOnsIn (midi), 12);   // four triads at least
    }

    // The name the user chose is never written as such; only its .mid form is.
    EXPECT_FALSE (folder.getChildFile ("song.txt").existsAsFile());

    // The tempo set in the toolbar and the session's meter travel with the file.
    auto& tempo = *processor->parameters.getParameter ("tempo");
    // The parameter takes a value from 0 to 1, so 132 BPM is first converted through its range.
    tempo.setValueNotifyingHost (tempo.convertTo0to1 (132.0f));
    processor->appState.setMeter (3, 4);
    const auto target = folder.getChildFile ("waltz.mid");
    view.finishMidiExport (target);

    juce::MidiMessageSequence meta;
    readBack (target).findAllTempoEvents (meta);
    ASSERT_GT (meta.getNumEvents(), 0);
    // The tempo event stores seconds per quarter note, and 60 divided by that gives BPM: 60 /
    // 0.4545 ≈ 132.
    EXPECT_NEAR (60.0 / meta.getEventPointer (0)->message.getTempoSecondsPerQuarterNote(), 132.0, 0.01);

    juce::MidiMessageSequence signatures;
    readBack (target).findAllTimeSigEvents (signatures);
    ASSERT_GT (signatures.getNumEvents(), 0);
    int numerator = 0, denominator = 0;
    signatures.getEventPointer (0)->message.getTimeSignatureInfo (numerator, denominator);
    EXPECT_EQ (numerator, 3);
    EXPECT_EQ (denominator, 4);
}

TEST_F (EditorPlaybackAndExportTest, TheMelodyAndSplitOptionsShapeTheExportedFile)
{
    auto& view = openWith (fourChords());
    auto& model = processor->appState;

    // One recorded melody note, as the engine's melody store would hand it over.
    model.getMelodyEvents = []
    {
        return std::vector<SavedMelodyEvent> { { 0.0, true, 76, 100 }, { 1.0, false, 76, 0 } };
    };

    const auto exportAs = [&] (const juce::String& name)
    {
        const auto file = folder.getChildFile (name);
        view.finishMidiExport (file);
        return readBack (file);
    };

    model.includeMelodyOnExport = false;
    model.splitVoiceTracksOnExport = false;
    const auto plain = exportAs ("plain.mid");

    model.includeMelodyOnExport = true;
    // The single melody note adds exactly one note-on.
    EXPECT_EQ (noteOnsIn (exportAs ("melody.mid")), noteOnsIn (plain) + 1);

    model.includeMelodyOnExport = false;
    model.splitVoiceTracksOnExport = true;
    const auto split = exportAs ("split.mid");
    // Splitting spreads the same notes over more tracks, and noteOnsIn counts across all tracks,
    // so the totals stay equal.
    EXPECT_GT (split.getNumTracks(), plain.getNumTracks());
    EXPECT_EQ (noteOnsIn (split), noteOnsIn (plain));
}

TEST_F (EditorPlaybackAndExportTest, AnExistingFileIsReplacedNotAppendedTo)
{
    auto& view = openWith (fourChords());
    const auto target = folder.getChildFile ("take.mid");

    view.finishMidiExport (target);
    const auto firstSize = target.getSize();
    view.finishMidiExport (target);

    // Equal size after a second export shows the file was replaced, not appended to. A file the
    // user picked directly gets no replace prompt.
    EXPECT_EQ (target.getSize(), firstSize);
    EXPECT_TRUE (HarvaneDialogOverlay::getOpenOverlays().isEmpty());
}

TEST_F (EditorPlaybackAndExportTest, ARenameOntoAnExistingFileAsksBeforeReplacingIt)
{
    auto& view = openWith (fourChords());
    const auto existing = folder.getChildFile ("song.mid");
    // Known non-MIDI text, so a later check can tell whether the file was overwritten.
    existing.replaceWithText ("keep me");
    markToast();

    // Both ways out, Cancel and dismissing with -1, must leave the file and the toast untouched.
    for (const auto escape : { false, true })
    {
        // song.txt is renamed to song.mid, which already exists, so a dialog asks before anything
        // is written.
        view.finishMidiExport (folder.getChildFile ("song.txt"));
        auto open = HarvaneDialogOverlay::getOpenOverlays();
        ASSERT_EQ (open.size(), 1);

        if (escape)
            open.getFirst()->dismiss (-1);
        else
            answer (1);   // "Cancel"

        // Waits for the overlay to close on both paths before the file and toast are checked.
        runMessagesUntil ([] { return HarvaneDialogOverlay::getOpenOverlays().isEmpty(); });
        EXPECT_EQ (existing.loadFileAsString(), "keep me");
        // The "-" marker is still shown, so no Saved message was posted.
        EXPECT_EQ (status(), "-");
    }

    view.finishMidiExport (folder.getChildFile ("song.txt"));
    answer (0);   // "Replace"
    EXPECT_EQ (status(), "Saved song.mid");
    // The replaced file now parses as MIDI holding at least the four triads.
    EXPECT_GE (noteOnsIn (readBack (existing)), 12);
}

TEST_F (EditorPlaybackAndExportTest, NothingToWriteOrNowhereToWriteKeepsTheOldFileAndSaysSo)
{
    auto& view = openWith ({});
    const auto existing = folder.getChildFile ("old.mid");
    existing.replaceWithText ("old");

    // An empty progression gives nothing to write: the old file keeps its text and the failure is
    // reported.
    view.finishMidiExport (existing);
    EXPECT_EQ (status(), "Couldn't save MIDI");
    EXPECT_EQ (existing.loadFileAsString(), "old");

    processor->appState.addChord (Chord ("C", "maj"));
    markToast();
    // A parent folder that does not exist fails the same way.
    view.finishMidiExport (folder.getChildFile ("no such folder").getChildFile ("x.mid"));
    EXPECT_EQ (status(), "Couldn't save MIDI");

    // A cancelled dialog hands over the empty file: nothing is written or said.
    markToast();
    view.finishMidiExport (juce::File());
    EXPECT_EQ (status(), "-");
}

} // namespace
} // namespace harvane::test
