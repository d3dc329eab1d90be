/*
 * Exercises importing a MIDI file into the editor. A routing question picks Harmonize Melody
 * (button 0) or Detect Chords (button 1), and that dialog's button 1 runs the import. When the
 * progression already has chords, a further question asks whether to overwrite (0) or add (1).
 * Fixture files are written into a scratch folder with juce::MidiFile at 480 ticks per quarter
 * note, and tests answer dialogs through press, which acts on the newest open overlay and then
 * runs posted messages. EditorReanalyzeTest starts from a detection added after an existing chord,
 * to check that re-analysis replaces only the chords anchored on the import session's first chord
 * id.
 */
#include "support/MidiFixtures.h"
#include "ui/editor/EditorTestSupport.h"

#include <sys/stat.h>

#include "ui/common/DetectChordsContent.h"
#include "ui/common/HarmonizeMelodyContent.h"
#include "ui/common/HarvaneDialogOverlay.h"

namespace harvane::test
{
namespace
{

/** One note of a fixture: note number, start and length in beats. */
struct FixtureNote
{
    int note;
    // Beats are quarter notes; writeMidi turns them into ticks at 480 per beat.
    double startBeat, beats;
};

/** An editor and a scratch folder for MIDI files written with juce::MidiFile. */
class EditorMidiImportTest  : public EditorTest
{
protected:
    // Only its path is used: it becomes the scratch folder, which SetUp creates and TearDown
    // deletes with everything in it.
    juce::TemporaryFile folderName;
    // Declared after folderName so that it is initialised from an already constructed member;
    // swapping the two declarations would read folderName before it exists.
    juce::File folder = folderName.getFile();

    void SetUp() override
    {
        folder.createDirectory();
    }

    void TearDown() override
    {
        folder.deleteRecursively();
    }

    /** A one-track file at 480 ticks per quarter with a tempo and, when given, a time signature
        (its denominator as the raw exponent byte, so that an unusable one can be written). */
    juce::File writeMidi (const juce::String& name, const std::vector<FixtureNote>& notes, double bpm = 100.0,
                          int numerator = 3, int denominatorExponent = 2)
    {
        juce::MidiMessageSequence track;
        // The tempo event holds microseconds per quarter note, so the default 100 bpm gives
        // 60000000 / 100 = 600000.
        track.addEvent (juce::MidiMessage::tempoMetaEvent ((int) (60000000.0 / bpm)), 0.0);

        // A numerator of 0 or less writes no time signature at all.
        if (numerator > 0)
        {
            // Standard time-signature meta event: numerator, then the denominator as a power of
            // two (the default 2 gives 2^2 = 4, hence 3/4), then clocks per click and 32nds per
            // quarter.
            const juce::uint8 bytes[] = { 0xff, 0x58, 4, (juce::uint8) numerator, (juce::uint8) denominatorExponent, 24, 8 };
            track.addEvent (juce::MidiMessage (bytes, (int) sizeof (bytes)), 0.0);
        }

        for (const auto& n : notes)
        {
            // A note starting at beat 3 lands at tick 3 * 480 = 1440, and its note-off follows at
            // (start + length) * 480.
            track.addEvent (juce::MidiMessage::noteOn (1, n.note, (juce::uint8) 90), n.startBeat * 480.0);
            track.addEvent (juce::MidiMessage::noteOff (1, n.note), (n.startBeat + n.beats) * 480.0);
        }

        // Pairs each note-on with its note-off inside the sequence before the track is written.
        track.updateMatchedPairs();
        juce::MidiFile file;
        file.setTicksPerQuarterNote (480);
        file.addTrack (track);

        auto target = folder.getChildFile (name);
        // Tests reuse names such as tempo.mid across cases, and FileOutputStream writes after the
        // existing contents of a file, so the old file is deleted first.
        target.deleteFile();
        juce::FileOutputStream out (target);
        file.writeTo (out);
        return target;
    }

    /** C, F and G major triads, one 3/4 bar each. */
    juce::File threeTriads()
    {
        std::vector<FixtureNote> notes;
        const int roots[] = { 60, 65, 67 };

        // Bar b starts at beat 3b, and each root adds its major third (+4) and fifth (+7), so bar
        // 0 holds notes 60, 64 and 67 from beat 0 to 3, nine notes in all.
        for (int bar = 0; bar < 3; ++bar)
            for (auto interval : { 0, 4, 7 })
                notes.push_back ({ roots[bar] + interval, bar * 3.0, 3.0 });

        return writeMidi ("triads.mid", notes);
    }

    /** The overlay shown last that is still waiting for an answer. */
    static HarvaneDialogOverlay* topDialog()
    {
        auto open = HarvaneDialogOverlay::getOpenOverlays();
        // An empty list, as when every dialog has closed, yields nullptr.
        return open.isEmpty() ? nullptr : open.getLast();
    }

    /** Presses a button of the newest dialog and lets the posted follow-ups run. */
    static void press (int button)
    {
        auto* dialog = topDialog();
        // An ASSERT in a void helper returns only from press itself, so the calling test carries
        // on after the failure is recorded.
        ASSERT_NE (dialog, nullptr);
        dialog->triggerButton (button);
        // Answers can post their follow-ups, such as showing the next dialog, so the message loop
        // runs before the next press looks for a dialog.
        runMessagesFor (30);
    }

    /** Routes the file to "Detect Chords" and presses "Detect". */
    void detect (const juce::File& file)
    {
        editor->showImportMidiChooser (file);
        // Button 1 of the routing question picks Detect Chords; once that dialog is confirmed to
        // be showing, the second press starts detection.
        press (1);
        ASSERT_NE (dynamic_cast<DetectChordsContent*> (topDialog()->getContent()), nullptr);
        press (1);
    }

    /** Closes the editor and lets its dialogs' deferred deletions run before the next case. */
    void closeAndSettle()
    {
        close();
        // Waiting for an empty overlay list keeps a dialog left over from this case from being
        // found by topDialog in the next one.
        runMessagesUntil ([] { return HarvaneDialogOverlay::getOpenOverlays().isEmpty(); });
    }

    juce::String status()
    {
        runMessagesFor (20);
        return editor->toast.getMessage();
    }

    // Reads the raw parameter value, so the result is in bpm and can be compared with the file's
    // tempo directly.
    float tempo() const    { return processor->parameters.getRawParameterValue ("tempo")->load(); }

    juce::StringArray roots() const
    {
        juce::StringArray names;

        for (const auto& chord : processor->appState.progression)
            names.add (chord.root);

        return names;
    }
};

TEST_F (EditorMidiImportTest, DetectingIntoAnEmptyProgressionTakesOverTempoMeterAndKeepsTheImport)
{
    makeProcessor();
    processor->appState.clearProgression();
    open();

    // With no chords to add to, no add-or-overwrite question is asked, and the file's 100 bpm and
    // 3/4 become the plug-in's tempo and meter.
    detect (threeTriads());

    EXPECT_FLOAT_EQ (tempo(), 100.0f);
    EXPECT_EQ (processor->appState.meterNum, 3);
    EXPECT_EQ (processor->appState.meterDen, 4);
    EXPECT_EQ (roots(), juce::StringArray ({ "C", "F", "G" }));
    EXPECT_EQ (status(), "Chords detected");
    // The session keeps all nine notes and the name of the file, and it is anchored on the first
    // new chord; re-analysis later relies on that anchor.
    EXPECT_EQ (processor->importSession.notes.size(), 9u);
    EXPECT_EQ (processor->importSession.fileName, "triads.mid");
    EXPECT_EQ (processor->importSession.firstChordId, processor->appState.progression.front().id);
}

TEST_F (EditorMidiImportTest, ABorrowedChordIsNamedByItsNumeralInTheKey)
{
    // Written by abc2midi from flat-three-in-g.abc: G, Bb, C, D and G major, a 4/4 bar each.
    makeProcessor();
    processor->appState.clearProgression();
    // Fixes the key to G major before the import, so the Bb chord is detected against that key.
    processor->appState.setKeyOverride (KeyInfo { "G", "major", 1.0 });
    open();
    detect (testDataFile ("flat-three-in-g.mid"));

    EXPECT_EQ (roots(), juce::StringArray ({ "G", "Bb", "C", "D", "G" }));
    ASSERT_EQ (processor->appState.progression.size(), 5u);
    EXPECT_EQ (processor->appState.progression[1].display, "Bb");
}

TEST_F (EditorMidiImportTest, OverChordsTheQuestionAddsOrOverwritesWithKeyChangesAndMelody)
{
    for (const auto overwrite : { false, true })
    {
        SCOPED_TRACE (overwrite ? "Overwrite" : "Add");
        makeProcessor();
        processor->appState.clearProgression();
        processor->appState.addChord (Chord ("A", "min"));
        processor->appState.addKeyChange (processor->appState.progression.front().id.toString(), KeyInfo { "G", "major" });
        // Raw bytes in the standard MIDI layout: 0x91 is a note-on on channel 2 at beat 0 and 0x81
        // its note-off at beat 1.
        processor->playbackEngine.setMelodyEvents ({ { 0.0, { 0x91, 60, 100 } }, { 1.0, { 0x81, 60, 0 } } });
        open();

        editor->showImportMidiChooser (threeTriads());
        // Routes to Detect and confirms it; the existing A minor then brings up the
        // add-or-overwrite question.
        press (1);
        press (1);
        press (overwrite ? 0 : 1);   // "Overwrite", "Add"

        EXPECT_EQ (roots(), overwrite ? juce::StringArray ({ "C", "F", "G" }) : juce::StringArray ({ "A", "C", "F", "G" }));
        EXPECT_EQ (status(), overwrite ? "Chords detected" : "3 chords added");
        // Overwriting clears the earlier key change and melody, while adding keeps both.
        EXPECT_EQ (processor->appState.keyChanges.empty(), overwrite);
        EXPECT_EQ (processor->playbackEngine.getMelodyEvents().empty(), overwrite);
        // The anchor is the first imported chord, which is index 0 after overwriting and index 1
        // after the kept A minor.
        EXPECT_EQ (processor->importSession.firstChordId, processor->appState.progression[overwrite ? 0 : 1].id);
        closeAndSettle();
    }
}

TEST_F (EditorMidiImportTest, CancelOrDismissInTheRoutingQuestionStartsNothing)
{
    makeProcessor();
    open();

    // Button 2 cancels; on the second pass the overlay is dismissed with -1 instead of a button
    // being pressed.
    for (const auto answer : { 2, -1 })
    {
        editor->showImportMidiChooser (threeTriads());
        auto* dialog = topDialog();
        ASSERT_NE (dialog, nullptr);

        if (answer < 0)
            dialog->dismiss (-1);
        else
            dialog->triggerButton (answer);

        runMessagesFor (30);
        EXPECT_TRUE (HarvaneDialogOverlay::getOpenOverlays().isEmpty());
    }
}

TEST_F (EditorMidiImportTest, AFileThatGivesNoChordsChangesNothing)
{
    const auto fifo = folder.getChildFile ("x.mid");
    // A named pipe with a MIDI file name, which the import must report as giving no chords.
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    folder.getChildFile ("garbage.mid").replaceWithText ("MThd not really");

    // Timed in SMPTE frames; the fixture writes the header's division itself, since JUCE's
    // setSmpteTimeFormat shifts a negative number.
    const MidiFixture smpte (MidiFixture::SmpteTiming {}, { noteTrack ({ { 60, 0, 100 } }) });

    // Four ways to get no chords: a pipe, text under a MIDI name, SMPTE timing, and a file with a
    // tempo but no notes.
    const juce::File files[] = { fifo, folder.getChildFile ("garbage.mid"), smpte.getFile(),
                                 writeMidi ("tempo-only.mid", {}) };

    for (const auto& file : files)
    {
        SCOPED_TRACE (file.getFileName());
        makeProcessor();
        processor->appState.clearProgression();
        processor->appState.addChord (Chord ("D", "min"));
        processor->appState.setMeter (5, 4);
        const auto tempoBefore = tempo();
        open();

        DetectChordsRequest request;
        request.editor = editor.get();
        request.midiFile = file;
        request.key = KeyInfo { "Eb", "major" };
        request.bpm = 150.0f;
        // The request is handed straight to the editor, bypassing the dialogs; its Eb major key
        // and 150 bpm must not be applied when nothing is detected.
        editor->detectChordsFromMidiFile (request, false);

        EXPECT_EQ (status(), "No chords detected");
        EXPECT_FLOAT_EQ (tempo(), tempoBefore);
        EXPECT_FALSE (processor->appState.keyOverride.has_value());
        EXPECT_EQ (roots(), juce::StringArray ({ "D" }));
        EXPECT_EQ (processor->appState.meterNum, 5);
        EXPECT_TRUE (processor->importSession.notes.empty());
        closeAndSettle();
    }
}

TEST_F (EditorMidiImportTest, AnUnusableTimeSignatureImportsTheChordsAndKeepsTheMeter)
{
    makeProcessor();
    processor->appState.clearProgression();
    processor->appState.setMeter (5, 4);
    open();

    std::vector<FixtureNote> notes;

    for (auto interval : { 0, 4, 7 })
        notes.push_back ({ 60 + interval, 0.0, 5.0 });

    // Exponent 20 would mean a denominator of 2^20, so the chords are taken but the earlier 5/4
    // meter stays.
    detect (writeMidi ("exponent.mid", notes, 100.0, 3, 20));

    EXPECT_FALSE (processor->appState.progression.empty());
    EXPECT_EQ (processor->appState.meterNum, 5);
    EXPECT_EQ (processor->appState.meterDen, 4);
}

TEST_F (EditorMidiImportTest, TempoIsClampedAndTheMinimumNoteValueCountsHalfBeats)
{
    struct Case { float noteValue; int slices; };

    // Note values are in beats and slices are half beats, so 1.5 beats gives 3 slices and 1 beat
    // gives 2; anything shorter than half a beat, including 0, still counts as 1.
    for (const auto& c : { Case { 0.25f, 1 }, Case { 1.0f, 2 }, Case { 1.5f, 3 }, Case { 0.0f, 1 } })
        EXPECT_EQ (minimumSlicesForNoteValue (c.noteValue), c.slices) << c.noteValue;

    for (const auto bpm : { 300.0, 20.0 })
    {
        makeProcessor();
        processor->appState.clearProgression();
        open();
        detect (writeMidi ("tempo.mid", { { 60, 0, 3 }, { 64, 0, 3 }, { 67, 0, 3 } }, bpm));

        // Tempo is clamped to 40 to 240 bpm, so a 300 bpm file comes in at 240 and a 20 bpm file
        // at 40.
        EXPECT_FLOAT_EQ (tempo(), bpm > 100 ? 240.0f : 40.0f);
        closeAndSettle();
    }
}

/** Chords added after A minor (with its key change) by a detection, ready for re-analysis. */
class EditorReanalyzeTest  : public EditorMidiImportTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first because threeTriads writes into the folder it creates.
        EditorMidiImportTest::SetUp();
        makeProcessor();
        processor->appState.clearProgression();
        processor->appState.addChord (Chord ("A", "min"));
        processor->appState.addKeyChange (processor->appState.progression.front().id.toString(), KeyInfo { "G", "major" });
        open();

        editor->showImportMidiChooser (threeTriads());
        press (1);
        press (1);
        press (1);      // "Add"
        ASSERT_EQ (roots(), juce::StringArray ({ "A", "C", "F", "G" }));
    }

    /** Opens "Re-analyze MIDI" in Fixed mode with 6-beat chords. */
    DetectChordsContent* openFixedSixBeats()
    {
        editor->showReanalyzeDialog();
        auto* body = dynamic_cast<DetectChordsContent*> (topDialog()->getContent());

        if (body != nullptr)
        {
            // The fields are set directly rather than through the dialog's controls, so the chord
            // count preview is updated by hand afterwards.
            body->autoMode = false;
            body->harmonicRhythm = 6.0f;
            body->updateChordCountPreview();
        }

        return body;
    }
};

TEST_F (EditorReanalyzeTest, ReplacesOnlyTheImportedChordsAndAnchorsOnTheNewFirstOne)
{
    const auto oldAnchor = processor->importSession.firstChordId;
    ASSERT_TRUE (editor->canReanalyzeImport());
    ASSERT_NE (openFixedSixBeats(), nullptr);
    press (1);

    auto& chords = processor->appState.progression;
    ASSERT_GE (chords.size(), 2u);
    EXPECT_EQ (chords.front().root, "A");
    // The first re-analysed chord lasts the chosen 6 beats, while A minor and its one key change
    // stay as they were.
    EXPECT_EQ (chords[1].duration, 6.0f);
    EXPECT_EQ (processor->appState.keyChanges.size(), 1u);
    EXPECT_NE (processor->importSession.firstChordId, oldAnchor);
    EXPECT_EQ (processor->importSession.firstChordId, chords[1].id);
    EXPECT_EQ (processor->importSession.notes.size(), 9u);
    EXPECT_FLOAT_EQ (processor->importSession.settings.harmonicRhythm, 6.0f);
}

TEST_F (EditorReanalyzeTest, AnAnchorDeletedWhileTheDialogIsOpenChangesNothing)
{
    ASSERT_NE (openFixedSixBeats(), nullptr);
    // Removes index 1, the anchored chord, while the dialog is open; the meter change then shows
    // that nothing from the file was applied.
    processor->appState.removeChord (1);
    processor->appState.setMeter (5, 4);
    const auto before = processor->appState.progression;
    const auto anchor = processor->importSession.firstChordId;
    const auto key = processor->appState.keyOverride;

    press (1);

    EXPECT_EQ (status(), "Imported chords not found");
    EXPECT_EQ (processor->appState.progression.size(), before.size());
    EXPECT_EQ (processor->appState.meterNum, 5);
    EXPECT_EQ (processor->importSession.firstChordId, anchor);
    EXPECT_EQ (processor->appState.keyOverride.has_value(), key.has_value());
    EXPECT_FALSE (editor->canReanalyzeImport());
}

TEST_F (EditorReanalyzeTest, UndoingTheImportMakesItUnavailable)
{
    // Undo takes back the whole added import, so its anchor chord no longer exists.
    processor->appState.undo();
    EXPECT_FALSE (editor->canReanalyzeImport());
    editor->showReanalyzeDialog();
    EXPECT_TRUE (HarvaneDialogOverlay::getOpenOverlays().isEmpty());
}

TEST_F (EditorMidiImportTest, HarmonizingMakesPlaceholdersAndAMelodyOrAddsThemAfterTheChords)
{
    // Four notes spanning beats 6 to 12; shifted to start at beat 0, these six beats with 2-beat
    // chords give three chords whose first melody note is E and last is G.
    const std::vector<FixtureNote> melody { { 64, 6, 1 }, { 62, 7, 1 }, { 60, 8, 2 }, { 67, 10, 2 } };

    for (const auto append : { false, true })
    {
        SCOPED_TRACE (append ? "Add" : "empty progression");
        makeProcessor();
        processor->appState.clearProgression();

        if (append)
        {
            processor->appState.addChord (Chord ("A", "min"));
            // A 10-beat chord, so melody events added after it start at beat 10.
            processor->appState.progression.back().duration = 10.0f;
        }

        open();
        editor->showImportMidiChooser (writeMidi ("melody.mid", melody));
        // Button 0 of the routing question picks Harmonize Melody.
        press (0);
        auto* body = dynamic_cast<HarmonizeMelodyContent*> (topDialog()->getContent());
        ASSERT_NE (body, nullptr);
        body->harmonicRhythm = 2.0f;
        body->updateChordCountPreview();
        press (1);

        // Only when a chord already exists is there an add-or-overwrite question, and 1 answers
        // Add.
        if (append)
            press (1);

        auto& chords = processor->appState.progression;
        ASSERT_EQ (chords.size(), append ? 4u : 3u);
        EXPECT_EQ (chords.back().melodyNote, "G");
        EXPECT_EQ (chords[append ? 1 : 0].melodyNote, "E");
        EXPECT_EQ (status(), append ? "3 chords added" : "Melody imported");

        const auto events = processor->playbackEngine.getMelodyEvents();
        // Four notes, each with a note-on and a note-off.
        ASSERT_EQ (events.size(), 8u);
        EXPECT_DOUBLE_EQ (events.front().beat, append ? 10.0 : 0.0);
        EXPECT_EQ (events.front().message.getChannel(), 2);
        EXPECT_EQ (events.front().message.getNoteNumber(), 64);
        EXPECT_EQ (events.front().message.getVelocity(), 90);       // as struck in the file
        closeAndSettle();
    }
}

TEST_F (EditorMidiImportTest, AFileWithoutAMelodyChangesNothing)
{
    makeProcessor();
    processor->appState.clearProgression();
    processor->appState.addChord (Chord ("D", "min"));
    const auto tempoBefore = tempo();
    open();

    HarmonizeMelodyRequest request;
    request.midiFile = folder.getChildFile ("garbage.mid");
    request.midiFile.replaceWithText ("not MIDI");
    request.bpm = 150.0f;
    // Text under a MIDI name yields no melody, and tempo, key and chords must all stay as they
    // were.
    editor->importMelodyFromMidiFile (request, false);

    EXPECT_EQ (status(), "No melody detected");
    EXPECT_FLOAT_EQ (tempo(), tempoBefore);
    EXPECT_FALSE (processor->appState.keyOverride.has_value());
    EXPECT_EQ (roots(), juce::StringArray ({ "D" }));
}

TEST_F (EditorMidiImportTest, OnlyMidiFileNamesAreAcceptedForDropping)
{
    open();

    struct Case { juce::StringArray files; bool accepted; };
    // Extensions match in any letter case, and one MIDI file among other files is enough; a name
    // that merely ends in mid, or an empty list, is refused.
    const Case cases[] = {
        { { "/tmp/song.MID" }, true },
        { { "/tmp/song.midi" }, true },
        { { "/tmp/song.Midi" }, true },
        { { "/tmp/take.wav" }, false },
        { { "/tmp/notes.txt", "/tmp/b.mid" }, true },
        { { "/tmp/mid" }, false },
        { {}, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (editor->isInterestedInFileDrag (c.files), c.accepted) << c.files.joinIntoString (", ");
}

TEST_F (EditorMidiImportTest, DroppingRoutesTheFirstMidiFileAndDropsTheHighlight)
{
    makeProcessor();
    processor->appState.clearProgression();
    open();

    const auto triads = threeTriads();
    const auto other = writeMidi ("other.midi", { { 62, 0, 3 }, { 66, 0, 3 }, { 69, 0, 3 } });
    const juce::StringArray files { folder.getChildFile ("notes.txt").getFullPathName(), triads.getFullPathName(),
                                    other.getFullPathName() };

    // The highlight comes on when files enter and goes off both on exit and on drop.
    editor->fileDragEnter (files, 10, 10);
    EXPECT_TRUE (editor->fileDragHighlight);
    editor->fileDragExit (files);
    EXPECT_FALSE (editor->fileDragHighlight);

    editor->fileDragEnter (files, 10, 10);
    editor->filesDropped (files, 10, 10);
    EXPECT_FALSE (editor->fileDragHighlight);
    // Only one routing question opens, for the first MIDI file in the list (the triads); the text
    // file is skipped and the second MIDI file is ignored.
    EXPECT_EQ (HarvaneDialogOverlay::getOpenOverlays().size(), 1);

    press (1);
    press (1);
    EXPECT_EQ (roots(), juce::StringArray ({ "C", "F", "G" }));
}

TEST_F (EditorMidiImportTest, TheDropHighlightFramesTheWholeEditorInTheAccent)
{
    open();
    editor->applyTheme (true);
    const juce::StringArray files { "/tmp/song.mid" };

    const auto framePixel = [this]
    {
        auto image = editor->createComponentSnapshot (editor->getLocalBounds(), false, 1.0f);
        // A pixel 8 in from the left edge and halfway down, where the highlight's frame is drawn.
        return image.getPixelAt (8, editor->getHeight() / 2);
    };

    const auto without = framePixel();
    editor->fileDragEnter (files, 10, 10);
    const auto with = framePixel();

    EXPECT_NE (with, without);
    EXPECT_GT (with.getGreen(), with.getRed());     // the dark theme's green accent
    EXPECT_GT (with.getGreen(), 150);
}

TEST_F (EditorMidiImportTest, DetectStaysDisabledForASingleMelodyLine)
{
    open();
    editor->showImportMidiChooser (writeMidi ("line.mid", { { 60, 0, 1 }, { 62, 1, 1 }, { 64, 2, 1 } }));
    press (1);

    auto* dialog = topDialog();
    ASSERT_NE (dynamic_cast<DetectChordsContent*> (dialog->getContent()), nullptr);
    // A single line of one note at a time leaves the Detect button disabled.
    EXPECT_FALSE (dialog->getButton (1)->isEnabled());
}

TEST_F (EditorMidiImportTest, NoDropIsTakenWhileAnyQuestionOrDialogOfAnImportIsOpen)
{
    const auto triads = threeTriads();
    const auto melody = writeMidi ("melody.mid", { { 64, 0, 3 }, { 62, 3, 3 }, { 60, 6, 3 } });
    const juce::StringArray dropped { writeMidi ("other.mid", { { 62, 0, 3 }, { 66, 0, 3 }, { 69, 0, 3 } }).getFullPathName() };

    struct Row
    {
        const char* what;
        std::function<void()> reach;    ///< opens the question or dialog the drop lands on
        std::vector<int> answers;       ///< then finish the import: the progression gets 3 chords
    };

    // Each row stops at a different point of an import, and its answers then finish that import
    // with the choices Detect or Harmonize, then Add.
    const Row rows[] = {
        { "the routing question",
          [&] { editor->showImportMidiChooser (triads); }, { 1, 1, 1 } },
        { "the routing answered, its dialog not yet open",
          [&] { editor->showImportMidiChooser (triads); topDialog()->triggerButton (1); }, { 1, 1 } },
        { "Detect Chords",
          [&] { editor->showImportMidiChooser (triads); press (1); }, { 1, 1 } },
        { "add or overwrite the detected chords",
          [&] { editor->showImportMidiChooser (triads); press (1); press (1); }, { 1 } },
        { "Harmonize Melody",
          [&] { editor->showImportMidiChooser (melody); press (0); }, { 1, 1 } },
        { "add or overwrite the placeholders",
          [&] { editor->showImportMidiChooser (melody); press (0); press (1); }, { 1 } },
        { "Re-analyze MIDI",
          [&] { detect (triads); press (1); editor->showReanalyzeDialog(); }, { 1 } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        makeProcessor();
        processor->appState.clearProgression();
        processor->appState.addChord (Chord ("A", "min"));
        open();

        row.reach();
        // Undo steps are counted from here, so the finished import must add exactly one and the
        // ignored drop none.
        const auto changesBefore = processor->appState.undoStack.size();

        EXPECT_FALSE (editor->isInterestedInFileDrag (dropped));
        // The drop is delivered anyway and must be ignored, leaving the one overlay of the import
        // still open.
        editor->filesDropped (dropped, 10, 10);
        runMessagesFor (30);
        EXPECT_EQ (HarvaneDialogOverlay::getOpenOverlays (editor.get()).size(), 1);

        for (const auto answer : row.answers)
            press (answer);

        EXPECT_TRUE (HarvaneDialogOverlay::getOpenOverlays (editor.get()).isEmpty());
        EXPECT_EQ (processor->appState.undoStack.size(), changesBefore + 1);
        EXPECT_EQ (processor->appState.progression.size(), 4u);
        // The dropped file holds D major triads, so a D after A minor would mean the drop got
        // through.
        EXPECT_NE (roots()[1], "D");

        // Once every question is answered, drops are taken again.
        EXPECT_TRUE (editor->isInterestedInFileDrag (dropped));
        closeAndSettle();
    }
}

TEST_F (EditorMidiImportTest, TheImportTakesTheFileAsItsDialogReadIt)
{
    for (const auto harmonize : { false, true })
    {
        SCOPED_TRACE (harmonize ? "Harmonize Melody" : "Detect Chords");
        makeProcessor();
        processor->appState.clearProgression();
        open();

        const auto file = harmonize ? writeMidi ("melody.mid", { { 64, 0, 3 }, { 62, 3, 3 }, { 60, 6, 3 } }) : threeTriads();
        editor->showImportMidiChooser (file);
        press (harmonize ? 0 : 1);

        // Whatever happens to the file after the dialog opened, the import is what it showed.
        ASSERT_TRUE (file.replaceWithText ("no longer MIDI"));
        press (1);

        ASSERT_EQ (processor->appState.progression.size(), 3u);

        if (harmonize)
            EXPECT_EQ (processor->appState.progression.front().melodyNote, "E");
        else
            EXPECT_EQ (roots(), juce::StringArray ({ "C", "F", "G" }));

        closeAndSettle();
    }
}

TEST_F (EditorMidiImportTest, AutoDetectionStoppedAtItsLimitSaysWhichBarsItTook)
{
    // 137 bars of 4/4, each C major for two beats, then G major.
    std::vector<FixtureNote> notes;

    // Two chords a bar over 137 bars would be 274 chords; detection stops at 60, which covers bars
    // 1 to 30, and the toast names those bars.
    for (int bar = 0; bar < 137; ++bar)
        for (const auto& [root, beat] : { std::pair { 60, 0 }, std::pair { 67, 2 } })
            for (const auto interval : { 0, 4, 7 })
                notes.push_back ({ root + interval, bar * 4.0 + beat, 2.0 });

    makeProcessor();
    processor->appState.clearProgression();
    open();
    detect (writeMidi ("movement.mid", notes, 100.0, 4, 2));

    EXPECT_EQ (processor->appState.progression.size(), 60u);
    EXPECT_EQ (status(), juce::String (juce::CharPointer_UTF8 ("60 chords detected (bars 1\xe2\x80\x93" "30)")));
}

TEST_F (EditorMidiImportTest, AnEditorClosedBeforeTheQuestionRunsNothing)
{
    makeProcessor();
    processor->appState.clearProgression();
    processor->appState.addChord (Chord ("A", "min"));
    open();

    editor->showImportMidiChooser (threeTriads());
    press (1);
    topDialog()->triggerButton (1);     // "Detect": the add-or-overwrite question is posted
    // The editor closes before the posted question has run, so the progression must keep only A
    // minor and no overlay may be left open.
    close();
    runMessagesFor (30);

    EXPECT_EQ (roots(), juce::StringArray ({ "A" }));
    EXPECT_TRUE (HarvaneDialogOverlay::getOpenOverlays().isEmpty());
}

} // namespace
} // namespace harvane::test
