/*
 * Drives the two MIDI import dialog bodies, DetectChordsContent and HarmonizeMelodyContent,
 * against MIDI files built in code. The tests cover the chord-count previews reported through
 * onChordCountChanged, the rules that allow or refuse the action, the tempo and meter each body
 * takes, and the key, meter and grouping pop-ups. Clicks are mouseUps at fixed body coordinates.
 * The offset field is edited by setting its text and then calling its focus-lost handler, which is
 * where a typed value is committed. Pop-up tests run in KeyBoxTest, with each body inside a
 * desktop-shown editor, and pump messages until a menu or the key popup appears or closes.
 */
#include "ui/PopupMenuTestSupport.h"
#include "ui/StubEditor.h"

#include "support/BeatGroupings.h"
#include "support/MidiFixtures.h"
#include "ui/common/DetectChordsContent.h"
#include "ui/common/HarmonizeMelodyContent.h"
#include "ui/common/KeyChangePopup.h"

#include <optional>

namespace harvane::test
{
namespace
{
/** A file whose notes are given and whose last event (an end of track) lies at endTick. */
MidiFixture fileOf (std::initializer_list<TimedNote> notes, double endTick)
{
    auto sequence = noteTrack (notes);
    // The end-of-track at endTick sets the file's length separately from its last note. The
    // harmonize previews count up to it.
    sequence.addEvent (at (endTick, juce::MidiMessage::endOfTrack()));
    return MidiFixture { sequence };
}

/** Eight bars of 4/4 at 480 ticks per quarter, a C major triad per bar. */
MidiFixture eightBarsOfTriads()
{
    auto sequence = noteTrack ({});

    for (int bar = 0; bar < 8; ++bar)
        for (auto note : { 60, 64, 67 })
        {
            // Bar b starts at b * 1920 ticks, four 480-tick quarters.
            sequence.addEvent (at (bar * 1920.0, juce::MidiMessage::noteOn (1, note, (juce::uint8) 90)));
            // Each triad ends 20 ticks before its bar does, so the last note ends at 7 * 1920 +
            // 1900 = 15340.
            sequence.addEvent (at (bar * 1920.0 + 1900.0, juce::MidiMessage::noteOff (1, note)));
        }

    // Each note adds its on and off events in turn, so the events are out of time order until
    // sorted.
    sequence.sort();
    return MidiFixture { sequence };
}

// One key shared by every body; the key-popup test checks that its reset returns to it.
const KeyInfo dMinor { "D", "minor", 0.8 };

class MidiImportDialogBodiesTest  : public UiTest
{
protected:
    static void click (juce::Component& body, juce::Point<int> position)
    {
        body.mouseUp (mouseEventAt (body, position));
    }

    /** Types into the offset field and leaves it, as a user does. */
    static void enterOffset (MidiImportDialogBody& body, const juce::String& text)
    {
        // false means no change message is sent, so nothing is committed until the focus-lost
        // handler runs.
        body.offsetEditor.setText (text, false);
        body.offsetEditor.onFocusLost();
    }

    /** The centre of note-value button i of a body whose buttons start at top. */
    static juce::Point<int> noteValueButton (const juce::Component& body, int i, int top)
    {
        // Six buttons share the body width less 30 px of 6-px gaps. For the 412-wide body that is
        // (412 - 30) / 6 = 63, so button 2 is centred at x 2 * 69 + 31 = 169.
        const auto width = (body.getWidth() - 30) / 6;
        return { i * (width + 6) + width / 2, top + 18 };
    }

    /** Every count the body reported, in order; kept for the test's lifetime. */
    std::vector<int>& recordCounts (MidiImportDialogBody& body)
    {
        // Shared between the callback and the fixture, so the returned reference stays valid until
        // the fixture is destroyed.
        auto counts = std::make_shared<std::vector<int>>();
        body.onChordCountChanged = [counts] (int count) { counts->push_back (count); };
        reported.push_back (counts);
        return *counts;
    }

    std::vector<std::shared_ptr<std::vector<int>>> reported;
};

TEST_F (MidiImportDialogBodiesTest, DetectChordsPreviewsFixedModeCountsAndTheActionRule)
{
    const auto triads = eightBarsOfTriads();
    DetectChordsContent body (triads.getFile(), dMinor, 4, 4);
    auto& counts = recordCounts (body);

    EXPECT_FALSE (body.monophonic);
    // -2 stands for Auto mode, where the count is left to detection; detection is still allowed.
    body.updateChordCountPreview();
    EXPECT_EQ (counts.back(), -2) << "Auto mode leaves the count to detection";
    EXPECT_TRUE (body.allowsDetection (counts.back()));

    // Choosing Fixed reports a new count at once, with no explicit preview update.
    click (body, { 160, 140 });     // Fixed
    ASSERT_FALSE (body.autoMode);
    // The notes span 0 to 15340 ticks: 15340 / 480 / 4 is about 7.99, rounded up to 8.
    EXPECT_EQ (counts.back(), 8) << "(last note end - first note start) / 480 / 4, rounded up";
    EXPECT_TRUE (body.allowsDetection (counts.back()));

    struct Row { const char* what; int noteValueButton; const char* offset; const char* offsetShown; int expected; bool allowed; };
    const Row rows[] = {
        { "half-note chords",                 2, "0",    "0",   16,  true },
        { "an offset of 2.5 beats",           2, "2.5",  "2.5", 15,  true },
        { "3.0 reads as 3",                   2, "3.0",  "3",   15,  true },
        { "eighth-note chords",               5, "0",    "0",   64,  false },
        { "an offset beyond 999 is clamped",  0, "1500", "999", 0,   false },
        { "whole-bar chords again",           0, "0",    "0",   8,   true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        click (body, noteValueButton (body, row.noteValueButton, 244));
        // For example, 2.5 beats is 1200 ticks, and half-note chords over (15340 - 1200) / 960
        // round up to 15.
        enterOffset (body, row.offset);
        EXPECT_EQ (body.offsetEditor.getText(), row.offsetShown);
        EXPECT_EQ (counts.back(), row.expected);
        EXPECT_EQ (body.chordCountPreview, row.expected);
        // 64 chords are refused while 16 are allowed, and a count of 0 is refused too.
        EXPECT_EQ (body.allowsDetection (counts.back()), row.allowed);
    }

    // Still 0.5 after all the note-value clicks made in Fixed mode.
    EXPECT_FLOAT_EQ (body.minimumNoteValue, 0.5f) << "Fixed mode's buttons set the rhythm only";
}

TEST_F (MidiImportDialogBodiesTest, DetectChordsRefusesMidiWhoseNotesNeverSoundTogether)
{
    // Note 60 ends at 540 and note 64 starts at 480, so they overlap by 60 ticks, an eighth of a
    // 480-tick quarter.
    const auto sixtyTicks = fileOf ({ { 60, 0, 540 }, { 64, 480, 1920 } }, 1920);
    const auto sixtyOneTicks = fileOf ({ { 60, 0, 541 }, { 64, 480, 1920 } }, 1920);
    // A path in the temp directory that the test never creates, so the file cannot be read.
    const auto missing = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("no-such-file.mid");

    // Two notes sounding together, but with SMPTE timing instead of ticks per quarter.
    const MidiFixture smpteFile (MidiFixture::SmpteTiming {}, { noteTrack ({ { 60, 0, 1000 }, { 64, 0, 1000 } }) });

    struct Row { const char* what; juce::File file; bool monophonic; int fixedCount; };
    const Row rows[] = {
        { "an overlap of exactly a 32nd note",  sixtyTicks.getFile(),    true,  1 },
        { "an overlap of one tick more",        sixtyOneTicks.getFile(), false, 1 },
        { "a file that cannot be read",         missing,                 true,  -1 },
        { "SMPTE timing",                       smpteFile.getFile(),     false, -1 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        DetectChordsContent body (row.file, dMinor, 4, 4);
        EXPECT_EQ (body.monophonic, row.monophonic);
        // Set directly rather than by clicking, so the preview has to be updated explicitly.
        body.autoMode = false;
        body.updateChordCountPreview();
        // 1 for the short readable files; -1 when no tick-based count can be made, both for the
        // unreadable file and for SMPTE timing.
        EXPECT_EQ (body.chordCountPreview, row.fixedCount);
        // Detection is refused exactly when the body finds the file monophonic, in Auto mode (-2)
        // as well. The unreadable file counts as monophonic.
        EXPECT_EQ (body.allowsDetection (-2), ! row.monophonic) << "Auto mode too";
    }
}

TEST_F (MidiImportDialogBodiesTest, DetectChordsTakesTheFilesTempoAndMeterOverTheSessions)
{
    // The first track sets 120 bpm (500000 µs per quarter) and 3/4. The second sets 666667 µs per
    // quarter, which is 90 bpm, and 7/8, and it holds the only note.
    const auto withTempoAndMeter = MidiFixture {
        track ({ at (0, juce::MidiMessage::tempoMetaEvent (500000)), at (0, juce::MidiMessage::timeSignatureMetaEvent (3, 4)) }),
        track ({ at (0, juce::MidiMessage::tempoMetaEvent (666667)), at (0, juce::MidiMessage::timeSignatureMetaEvent (7, 8)),
                 at (0, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90)), at (960, juce::MidiMessage::noteOff (1, 60)) }) };
    DetectChordsContent fromFile (withTempoAndMeter.getFile(), dMinor, 4, 4);
    EXPECT_EQ (fromFile.bpmChip.field.getText(), "90") << "the second track's tempo, the first being 120";
    EXPECT_EQ (fromFile.meterNumerator, 7);
    EXPECT_EQ (fromFile.meterDenominator, 8);
    // A 7/8 meter gives a grouping choice.
    EXPECT_TRUE (fromFile.hasGroupingChoice());

    const auto badMeter = MidiFixture { track ({ rawMeta (0, { 0xFF, 0x58, 4, 6, 99, 24, 8 }),
                                                 at (0, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90)),
                                                 at (960, juce::MidiMessage::noteOff (1, 60)) }) };
    // Session meter 0/4. The file's meter is not taken, so the session's is used.
    DetectChordsContent keepsSession (badMeter.getFile(), dMinor, 0, 4);
    EXPECT_EQ (keepsSession.meterNumerator, 1) << "raised to at least 1";
    EXPECT_EQ (keepsSession.meterDenominator, 4);
    // The file has no tempo event, and 120 is shown.
    EXPECT_EQ (keepsSession.bpmChip.field.getText(), "120");
    // A 1/4 meter offers no grouping choice.
    EXPECT_FALSE (keepsSession.hasGroupingChoice());
}

TEST_F (MidiImportDialogBodiesTest, ReanalysisRestoresTheLastDetectionsSettings)
{
    struct Row { const char* what; float harmonicRhythm; int minimumSlices; int precision;
                 bool autoMode; float minimumNoteValue; float shownRhythm; int shownPrecision; };
    // A zero harmonic rhythm reopens in Auto, with the rhythm shown as 4. Stored precision 7 is
    // shown as 1, and minimum slices 3 come back as a 1.5 minimum note value.
    const Row rows[] = {
        { "Auto with a dotted-quarter minimum",  0.0f, 3, 0, true,  1.5f, 4.0f, 0 },
        { "Auto below the shortest value",       0.0f, 0, 2, true,  0.5f, 4.0f, 2 },
        { "Fixed half-note chords",              2.0f, 6, 7, false, 0.5f, 2.0f, 1 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        MidiImportSession session;
        session.notes = { { 60, 0, 960 }, { 64, 0, 960 }, { 67, 960, 1920 } };
        session.settings.key = { "Bb", "major", 0.5 };
        session.settings.ticksPerQuarter = 480;
        session.settings.endTime = 1920;
        session.settings.harmonicRhythm = row.harmonicRhythm;
        session.settings.minimumSlices = row.minimumSlices;
        session.settings.precision = row.precision;
        session.settings.offsetBeats = 2.5f;
        session.settings.meterNumerator = 7;
        session.settings.meterDenominator = 8;
        session.settings.grouping = grouping ({ 3, 2, 2 });
        session.settings.ignoreExtensions = true;

        // The second argument is the tempo shown in the BPM chip.
        DetectChordsContent body (session, 133.5f);
        EXPECT_EQ (body.autoMode, row.autoMode);
        EXPECT_FLOAT_EQ (body.minimumNoteValue, row.minimumNoteValue);
        EXPECT_FLOAT_EQ (body.harmonicRhythm, row.shownRhythm);
        EXPECT_EQ (body.precision, row.shownPrecision);
        EXPECT_EQ (body.key.root, "Bb");
        EXPECT_EQ (body.grouping, grouping ({ 3, 2, 2 }));
        EXPECT_TRUE (body.ignoreExtensions);
        EXPECT_FALSE (body.monophonic);
        EXPECT_EQ (body.offsetEditor.getText(), "2.5");
        // 133.5 lies halfway and rounds to the even 134.
        EXPECT_EQ (body.bpmChip.field.getText(), "134") << "halves round to even";
        EXPECT_DOUBLE_EQ (body.firstNoteStart, 0.0);
        // Taken from the session's notes: the first starts at 0 and the last ends at 1920.
        EXPECT_DOUBLE_EQ (body.lastNoteEnd, 1920.0);
    }
}

TEST_F (MidiImportDialogBodiesTest, FixedModeLeavesPrecisionAndMeterAloneAndTheCheckBoxToggles)
{
    const auto triads = eightBarsOfTriads();
    DetectChordsContent body (triads.getFile(), dMinor, 4, 4);

    // (300, 360) is the Detailed segment of the Precision row.
    click (body, { 300, 360 });     // Detailed
    EXPECT_EQ (body.precision, 2);
    click (body, { 30, 460 });      // anywhere along the ignore-extensions row
    EXPECT_TRUE (body.ignoreExtensions);
    click (body, { 300, 462 });
    EXPECT_FALSE (body.ignoreExtensions);
    click (body, noteValueButton (body, 3, 244));
    EXPECT_FLOAT_EQ (body.minimumNoteValue, 1.5f);

    click (body, { 160, 140 });     // Fixed
    // In Fixed mode the Precision row is faded and its clicks are ignored, so precision stays 2.
    click (body, { 20, 360 });      // Broad, faded: ignored
    EXPECT_EQ (body.precision, 2);
    // Hover tracking stops as well: the meter box and the Precision segments no longer register
    // hovering.
    body.mouseMove (mouseEventAt (body, { 100, 188 }));
    EXPECT_FALSE (body.meterHovered);
    body.mouseMove (mouseEventAt (body, { 20, 360 }));
    EXPECT_EQ (body.hoveredPrecision, -1);

    // The Precision row is drawn at 40 % in Fixed mode: its selected segment is no longer opaque.
    const auto selectedAlpha = [&body] { return paintToImage (body).getPixelAt (290, 346).getAlpha(); };
    // 40 % of 255 is 102, below 120.
    EXPECT_LT (selectedAlpha(), 120);
    click (body, { 50, 140 });      // Auto
    // Back in Auto the selected segment is opaque again.
    EXPECT_EQ (selectedAlpha(), 255);
}

TEST_F (MidiImportDialogBodiesTest, HarmonizeMelodyPreviewsPlaceholdersToTheEndOfTheFile)
{
    // The single note ends at 480, but the file ends at 7680, four 1920-tick bars.
    const auto oneNote = fileOf ({ { 72, 0, 480 } }, 7680);
    HarmonizeMelodyContent body (oneNote.getFile(), dMinor);
    auto& counts = recordCounts (body);
    EXPECT_FALSE (body.polyphonic);

    body.updateChordCountPreview();
    EXPECT_EQ (counts.back(), 4) << "to the end of the file, not of the note";
    EXPECT_TRUE (body.allowsHarmonization (counts.back()));

    struct Row { const char* what; int button; const char* offset; int expected; bool allowed; };
    const Row rows[] = {
        { "an offset of 2 beats",              0, "2",  4,  true },
        { "an offset at the end of the file",  0, "16", 0,  false },
        { "eighth-note chords",                5, "0",  32, true },
        { "dotted quarters",                   3, "1",  10, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        click (body, noteValueButton (body, row.button, 124));
        enterOffset (body, row.offset);
        EXPECT_EQ (counts.back(), row.expected);
        EXPECT_EQ (body.allowsHarmonization (counts.back()), row.allowed);
    }

    const auto fortyBars = fileOf ({ { 72, 0, 480 } }, 40 * 1920);
    HarmonizeMelodyContent tooLong (fortyBars.getFile(), dMinor);
    click (tooLong, noteValueButton (tooLong, 5, 124));
    // 40 bars of eighths is 40 * 8 = 320 chords, and that count is refused.
    EXPECT_EQ (tooLong.chordCountPreview, 320);
    EXPECT_FALSE (tooLong.allowsHarmonization (320));

    struct Overlap { const char* what; double firstEnd; bool polyphonic; };
    // The same 60- and 61-tick overlaps as in the detect test. Harmonizing is refused once the
    // melody is polyphonic.
    for (const auto& overlap : { Overlap { "exactly an eighth of a quarter", 540, false }, Overlap { "one tick more", 541, true } })
    {
        SCOPED_TRACE (overlap.what);
        const auto file = fileOf ({ { 60, 0, overlap.firstEnd }, { 62, 480, 960 } }, 1920);
        HarmonizeMelodyContent melody (file.getFile(), dMinor);
        EXPECT_EQ (melody.polyphonic, overlap.polyphonic);
        melody.updateChordCountPreview();
        EXPECT_EQ (melody.allowsHarmonization (melody.chordCountPreview), ! overlap.polyphonic);
    }

    // A default File cannot be read: the count is -1 and the tempo falls back to 120.
    HarmonizeMelodyContent unreadable (juce::File(), dMinor);
    unreadable.updateChordCountPreview();
    EXPECT_EQ (unreadable.chordCountPreview, -1);
    EXPECT_EQ (unreadable.getBpm(), 120);
}

TEST_F (MidiImportDialogBodiesTest, TheBpmFieldCommitsAClampedTempo)
{
    const auto oneNote = fileOf ({ { 72, 0, 480 } }, 1920);
    HarmonizeMelodyContent body (oneNote.getFile(), dMinor);

    struct Row { const char* typed; int read; const char* committed; };
    // Reading gives 120 for empty or zero text, but committing clamps to 20..300, so an empty
    // field is committed as 20. A leading zero is dropped.
    const Row rows[] = { { "", 120, "20" }, { "0", 120, "20" }, { "10", 20, "20" }, { "072", 72, "72" },
                         { "999", 300, "300" }, { "99999999999", 300, "300" } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.typed);
        body.bpmChip.field.setText (row.typed, false);
        EXPECT_EQ (body.getBpm(), row.read);
        body.bpmChip.field.onFocusLost();
        EXPECT_EQ (body.bpmChip.field.getText(), row.committed);
    }
}

/** The key box opens the circle-of-fifths popup inside the editor, for both bodies. */
class KeyBoxTest  : public MidiImportDialogBodiesTest
{
protected:
    // The editor must be on the desktop so the pop-ups can open inside it.
    void SetUp() override
    {
        ASSERT_TRUE (displayReady);
        editor.addToDesktop (0);
        editor.setVisible (true);
    }

    /** The popup, once its posted launch has run. */
    static KeyChangePopup* waitForPopup (MidiImportDialogBody& body)
    {
        KeyChangePopup* popup = nullptr;
        runMessagesUntil ([&]
        {
            // The popup is the first child of the box that the body reports.
            if (auto* box = body.getKeyPopupBox())
                popup = dynamic_cast<KeyChangePopup*> (box->getChildComponent (0));
            return popup != nullptr;
        });
        // nullptr if the launch never ran within the wait.
        return popup;
    }

    StubProcessor processor;
    StubEditor editor { processor };
    const MidiFixture melody = fileOf ({ { 72, 0, 480 } }, 1920);
};

TEST_F (KeyBoxTest, TheKeyPopupSetsTheKeyAndResetsToTheKeyTheDialogOpenedWith)
{
    std::unique_ptr<MidiImportDialogBody> bodies[] = {
        std::make_unique<DetectChordsContent> (melody.getFile(), dMinor, 4, 4),
        std::make_unique<HarmonizeMelodyContent> (melody.getFile(), dMinor),
    };

    for (auto& body : bodies)
    {
        // The key box sits at a different x in each body, which tells the two bodies apart in a
        // failure.
        SCOPED_TRACE (body->getKeyBoxBounds().getX());
        editor.addAndMakeVisible (*body);
        body->setTopLeftPosition (100, 100);

        click (*body, body->getKeyBoxBounds().getCentre());
        auto* popup = waitForPopup (*body);
        ASSERT_NE (popup, nullptr);
        EXPECT_EQ (popup->getKeyLabel(), "Dm");
        // The box is placed in the editor that holds the body.
        EXPECT_EQ (body->getKeyPopupBox()->getParentComponent(), &editor);

        // Disc 18 is Eb minor; the action button at (170, 414) then hands it to the body.
        popup->mouseUp (mouseEventAt (*popup, KeyChangePopup::discCentre (18).roundToInt()));
        popup->mouseUp (mouseEventAt (*popup, { 170, 414 }));
        // The body's key changes at once, before the box has finished closing.
        EXPECT_EQ (body->key.getDisplayName(), "Eb minor");
        ASSERT_TRUE (runMessagesUntil ([&body] { return body->getKeyPopupBox() == nullptr; }));

        click (*body, body->getKeyBoxBounds().getCentre());
        popup = waitForPopup (*body);
        ASSERT_NE (popup, nullptr);
        // (170, 458) is the reset line, which returns the body to the key the dialog opened with.
        popup->mouseUp (mouseEventAt (*popup, { 170, 458 }));
        EXPECT_EQ (body->key.getDisplayName(), "D minor") << "the dialog's first key, not C major";
        ASSERT_TRUE (runMessagesUntil ([&body] { return body->getKeyPopupBox() == nullptr; }));
    }
}

TEST_F (KeyBoxTest, AutoModesMeterAndGroupingBoxesOpenTheirMenusAndANewMeterResetsTheGrouping)
{
    DetectChordsContent body (melody.getFile(), dMinor, 4, 4);
    editor.addAndMakeVisible (body);
    // A non-default grouping, so its reset after a new meter can be seen.
    body.grouping = grouping ({ 4 });

    // (100, 188) is the meter box in Auto mode.
    click (body, { 100, 188 });
    auto* menu = waitForMenuWindow();
    ASSERT_NE (menu, nullptr);
    // Item 12 is 7/8. The menu result arrives asynchronously, so messages are pumped until the
    // meter changes.
    chooseMenuItem (*menu, 12);     // 7/8
    ASSERT_TRUE (runMessagesUntil ([&body] { return body.meterNumerator == 7; }));
    EXPECT_EQ (body.meterDenominator, 8);
    EXPECT_EQ (body.grouping.groupCount, 0) << "the meter's default grouping again";
    ASSERT_TRUE (body.hasGroupingChoice());

    click (body, { 200, 188 });
    menu = waitForMenuWindow();
    ASSERT_NE (menu, nullptr);
    // Item 3 on the 7/8 grouping menu gives 2 + 3 + 2.
    chooseMenuItem (*menu, 3);
    ASSERT_TRUE (runMessagesUntil ([&body] { return body.grouping.groupCount == 3; }));
    EXPECT_EQ (body.grouping, grouping ({ 2, 3, 2 }));

    // Waits for the menu to close, so the next check cannot see the old menu.
    ASSERT_TRUE (runMessagesUntil ([] { return findMenuWindow() == nullptr; }));
    body.autoMode = false;
    click (body, { 100, 188 });
    // Time for a posted launch to run, if there were one.
    runMessagesFor (50);
    EXPECT_EQ (findMenuWindow(), nullptr) << "Fixed mode's meter box does not react";
}

TEST_F (KeyBoxTest, ABodyClosedWhileItsKeyPopupIsOpenTakesThePopupWithIt)
{
    auto body = std::make_unique<HarmonizeMelodyContent> (melody.getFile(), dMinor);
    editor.addAndMakeVisible (*body);

    click (*body, body->getKeyBoxBounds().getCentre());
    auto* popup = waitForPopup (*body);
    ASSERT_NE (popup, nullptr);
    // Turns null once the popup is deleted, with no reference to the body left to read.
    juce::Component::SafePointer<KeyChangePopup> safePopup (popup);

    // Deleting the body must close its popup too.
    body.reset();
    EXPECT_TRUE (runMessagesUntil ([&safePopup] { return safePopup == nullptr; }));

    // A launch still in the queue when the body goes opens nothing.
    body = std::make_unique<HarmonizeMelodyContent> (melody.getFile(), dMinor);
    editor.addAndMakeVisible (*body);
    click (*body, body->getKeyBoxBounds().getCentre());
    // Deleted before the posted launch can run.
    body.reset();
    runMessagesFor (50);
    // The destroyed body left the editor, and the queued launch added no box, so the editor is
    // empty.
    EXPECT_EQ (editor.getNumChildComponents(), 0);
}

TEST_F (MidiImportDialogBodiesTest, BothBodiesPaintEveryStateInEitherTheme)
{
    const auto triads = eightBarsOfTriads();
    const auto unreadable = juce::File();

    for (auto dark : bothThemes)
    {
        SCOPED_TRACE (dark ? "dark" : "light");
        darkMode = dark;

        for (const auto& file : { triads.getFile(), unreadable })
        {
            // A 7/8 meter and the ignore-extensions tick, painted for the readable and the
            // unreadable file in both modes.
            DetectChordsContent detect (file, dMinor, 7, 8);
            detect.ignoreExtensions = true;

            for (auto autoMode : { true, false })
            {
                detect.autoMode = autoMode;
                detect.updateChordCountPreview();
                const auto image = paintToImage (detect);
                // The detect body stays 412 x 474 in every state.
                EXPECT_EQ (image.getWidth(), 412);
                EXPECT_EQ (image.getHeight(), 474);
                // (13, 468) lies inside the ticked ignore-extensions box.
                EXPECT_TRUE (closeColours (image.getPixelAt (13, 468), juce::Colour (dark ? 0xFF92F271 : 0xFF519160)))
                    << "the ticked check box";
            }

            HarmonizeMelodyContent harmonize (file, dMinor);
            harmonize.updateChordCountPreview();
            // The harmonize body paints 256 tall for both files.
            EXPECT_EQ (paintToImage (harmonize).getHeight(), 256);
        }
    }
}
} // namespace
} // namespace harvane::test
