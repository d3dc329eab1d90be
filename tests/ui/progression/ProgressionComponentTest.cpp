// The progression panel: its header, the voicing toggles and voice-led notes, the sounding
// card, export and drag-out.

#include <gtest/gtest.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include "state/PrivateTempFolder.h"
#include "state/ScopedTempFolder.h"
#include "state/StateTestSupport.h"
#include "ui/UiTestSupport.h"
#include "ui/progression/ChordCard.h"
#include "ui/progression/ProgressionComponent.h"
#include "ui/progression/ProgressionHeaderButtons.h"
#include "ui/progression/ProgressionStrip.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace harvane::test
{
namespace
{
// Every test starts from C, Am, F and G7 in the key of C, on a 1280 by 400 panel that has already
// been rebuilt once.
class ProgressionPanelTest  : public AppStateTest
{
protected:
    ProgressionPanelTest()
    {
        startWith ({ chord ("C"), chord ("A", "min"), chord ("F"), chord ("G", "7") });
        state->keyOverride = key ("C");
        panel.setSize (1280, 400);
        rebuild();
    }

    ~ProgressionPanelTest() override
    {
        // darkMode is shared by all tests, so each test restores the light theme for those that
        // follow.
        darkMode = false;
    }

    /** Delivers the pending change message, which the panel answers with its rebuild. */
    void rebuild()
    {
        // The panel rebuilds only in answer to a change message, so tests that edit the state
        // directly call this to see the result.
        state->sendChangeMessage();
        deliveredMessages();
    }

    // Collects each chord's midiNotes; an empty list means no notes were written for that chord.
    std::vector<std::vector<int>> explicitNotes() const
    {
        std::vector<std::vector<int>> notes;

        for (const auto& c : state->progression)
            notes.push_back (c.midiNotes);

        return notes;
    }

    // Built after the AppStateTest base, so *state already exists when the panel takes it.
    ProgressionComponent panel { *state, nullptr, nullptr };
};

TEST_F (ProgressionPanelTest, CountLabelNamesChordsAndKey)
{
    const auto dot = juce::String::fromUTF8 ("\xc2\xb7");
    struct Case { size_t chords; juce::String text; };

    for (const auto& c : { Case { 0, juce::String::fromUTF8 ("empty \xe2\x80\x94 add a chord below") },
                           Case { 1, "1 chord " + dot + " C major" },
                           Case { 4, "4 chords " + dot + " C major" } })
    {
        // resize shortens the four chords to 0 or 1, or keeps all 4. The label uses the singular
        // only for one chord and a hint text when there are none, and the card count follows.
        state->progression.resize (c.chords);
        rebuild();
        EXPECT_EQ (panel.countLabel.getText(), c.text);
        EXPECT_EQ (panel.strip->cards.size(), (int) c.chords);
    }

    EXPECT_EQ (panel.titleLabel.getText(), "Your progression");
}

TEST_F (ProgressionPanelTest, HeaderIsLaidOutFromBothEnds)
{
    // The right side is laid out from the right edge: the save button ends at 1259, 21 pixels from
    // the edge, and the drag handle ends 6 pixels before it. The title starts 21 pixels from the
    // left.
    EXPECT_EQ (panel.saveButton->getBounds(), juce::Rectangle<int> (1233, 15, 26, 26));
    EXPECT_EQ (panel.midiDragHandle->getBounds(), juce::Rectangle<int> (1165, 17, 62, 22));
    EXPECT_EQ (panel.titleLabel.getPosition(), juce::Point<int> (21, 10));
    EXPECT_EQ (panel.titleLabel.getHeight(), 36);

    const auto x0 = panel.titleLabel.getRight() + 8;
    // Each toggle starts 1 pixel before the previous one ends (x0 + 88 - 1 = x0 + 87, x0 + 87 + 96
    // - 1 = x0 + 182). The count starts 8 pixels past the gear at x0 + 214 and stops 8 pixels
    // before the handle at 1165.
    EXPECT_EQ (panel.openVoicingButton.getBounds(), juce::Rectangle<int> (x0, 17, 88, 22));
    EXPECT_EQ (panel.voiceLeadingButton.getBounds(), juce::Rectangle<int> (x0 + 87, 17, 96, 22));
    EXPECT_EQ (panel.voicingOptionsButton->getBounds(), juce::Rectangle<int> (x0 + 182, 17, 24, 22));
    EXPECT_EQ (panel.countLabel.getBounds(), juce::Rectangle<int> (x0 + 214, 18, 1165 - 8 - (x0 + 214), 28));
    // Viewport width 1238 is 1280 minus 21 on each side; its height leaves 58 pixels above and 4
    // below.
    EXPECT_EQ (panel.viewport->getBounds(), juce::Rectangle<int> (21, 58, 1238, 400 - 58 - 4));

    // the re-analyze button appears left of the handle and takes 34 pixels from the count
    const auto countWidth = panel.countLabel.getWidth();
    auto canReanalyze = true;
    panel.canReanalyze = [&canReanalyze] { return canReanalyze; };
    panel.updateReanalyzeButton();
    EXPECT_TRUE (panel.reanalyzeButton->isVisible());
    // 1131 is 1165 - 8 - 26, and the 34 pixels taken from the count are the button's 26 plus its
    // 8-pixel gap.
    EXPECT_EQ (panel.reanalyzeButton->getBounds(), juce::Rectangle<int> (1131, 15, 26, 26));
    EXPECT_EQ (panel.countLabel.getWidth(), countWidth - 34);

    canReanalyze = false;
    // A rebuild consults canReanalyze again, hiding the button and giving the count its width
    // back.
    rebuild();
    EXPECT_FALSE (panel.reanalyzeButton->isVisible());
    EXPECT_EQ (panel.countLabel.getWidth(), countWidth);

    // a narrow panel never hands out negative sizes
    panel.setSize (120, 30);

    for (auto* child : panel.getChildren())
        EXPECT_TRUE (child->getWidth() >= 0 && child->getHeight() >= 0);
}

TEST_F (ProgressionPanelTest, TogglesFlipTheModelAndShowIt)
{
    std::vector<bool> told;
    panel.onOpenVoicingChanged = [&told] (bool on) { told.push_back (on); };

    panel.openVoicingButton.triggerClick();
    // The toggle reaches the model through the message loop, so the test waits up to 500 ms for
    // the flag.
    runMessagesUntil ([this] { return state->openVoicingEnabled; }, 500);
    EXPECT_TRUE (state->openVoicingEnabled);
    ASSERT_FALSE (told.empty());
    EXPECT_TRUE (told.front());

    for (const auto dark : bothThemes)
    {
        darkMode = dark;
        // Button colours follow darkMode only after refreshTheme.
        panel.refreshTheme();
        EXPECT_EQ (panel.openVoicingButton.findColour (juce::TextButton::buttonColourId), juce::Colour (dark ? 0xFFB682ED : 0xFF8559B2));
        EXPECT_EQ (panel.openVoicingButton.findColour (juce::TextButton::buttonOnColourId), juce::Colour (dark ? 0xFF9168BD : 0xFF6A478E));
        EXPECT_EQ (panel.voiceLeadingButton.findColour (juce::TextButton::buttonColourId), juce::Colour (dark ? 0xFF2C2E39 : 0xFFF7F3EB));
        EXPECT_EQ (panel.voiceLeadingButton.findColour (juce::TextButton::textColourOffId), juce::Colour (dark ? 0xFFB0B2BC : 0xFF564B42));
    }

    EXPECT_TRUE (state->undoStack.empty()) << "voicing toggles are not undo steps";
}

TEST_F (ProgressionPanelTest, VoiceLeadingWritesNotesAndClearsExactlyThoseItWrote)
{
    // notes that another workflow set on the first chord, which voice leading leaves to itself
    const std::vector<int> ownNotes { 48, 55, 64 };
    // These notes were set outside voice leading, so turning it on and off must leave them as they
    // are.
    state->progression[0].midiNotes = ownNotes;

    panel.toggleVoiceLeading();
    rebuild();

    auto notes = explicitNotes();
    EXPECT_EQ (notes[0], ownNotes);

    // Every other chord gets notes written by voice leading.
    for (size_t i = 1; i < notes.size(); ++i)
        EXPECT_FALSE (notes[i].empty()) << i;

    // a chord added while voice leading is on is voiced too, and cleared with the others
    state->addChord (chord ("C"));
    deliveredMessages();
    EXPECT_FALSE (state->progression.back().midiNotes.empty());

    // Turning voice leading off clears only the chords it wrote, including the one added while it
    // was on.
    panel.toggleVoiceLeading();
    rebuild();

    notes = explicitNotes();
    EXPECT_EQ (notes[0], ownNotes);

    for (size_t i = 1; i < notes.size(); ++i)
        EXPECT_TRUE (notes[i].empty()) << i;

    EXPECT_FALSE (state->voiceLeading);
}

TEST_F (ProgressionPanelTest, UndoAfterVoiceLeadingIsOffBringsNoStaleNotesBack)
{
    panel.toggleVoiceLeading();
    rebuild();

    // an edit while voice leading is on: its undo snapshot holds the voice-led notes
    state->setChordDuration (2, 2.0f);
    deliveredMessages();
    ASSERT_FALSE (state->undoStack.back().progression[1].midiNotes.empty());

    panel.toggleVoiceLeading();
    rebuild();

    // Undoing after voice leading is off restores the snapshot, yet every chord must come back
    // without notes.
    state->undo();
    deliveredMessages();

    for (const auto& c : state->progression)
        EXPECT_TRUE (c.midiNotes.empty()) << c.display;

    // so inversion reaches the sound again
    state->setChordInversion (1, 1);
    deliveredMessages();
    EXPECT_TRUE (state->progression[1].midiNotes.empty());
    EXPECT_EQ (state->progression[1].inversion, 1);
}

TEST_F (ProgressionPanelTest, SoundingCardIsMarkedByTheTimerAndByTheRebuild)
{
    // Lists the indices of the cards currently marked as playing.
    const auto playing = [this]
    {
        juce::Array<int> marked;

        for (auto* card : panel.strip->cards)
            if (card->playing)
                marked.add (card->index);

        return marked;
    };

    state->soundingChordIndex = 2;
    // timerCallback reads soundingChordIndex and marks the matching card.
    panel.timerCallback();
    EXPECT_EQ (playing(), juce::Array<int> ({ 2 }));

    rebuild();
    EXPECT_EQ (playing(), juce::Array<int> ({ 2 })) << "new cards are created already marked";

    state->soundingChordIndex = 0;
    panel.timerCallback();
    EXPECT_EQ (playing(), juce::Array<int> ({ 0 })) << "the card that stopped sounding is no longer marked";

    // Index 99 is past the four cards, and reset() leaves no index at all; both must leave every
    // card unmarked.
    state->soundingChordIndex = 99;
    panel.timerCallback();
    EXPECT_TRUE (playing().isEmpty()) << "an index past the cards marks none";

    state->soundingChordIndex.reset();
    panel.timerCallback();
    EXPECT_TRUE (playing().isEmpty());
}

//==============================================================================
struct WrittenFile
{
    // Zero means the file could not be read or held no such event.
    double bpm = 0;
    int numerator = 0, denominator = 0;
    int noteOns = 0;
};

// Scans every track. BPM is 60 divided by seconds per quarter note (0.5 s gives 120), and the last
// tempo or time signature event seen wins.
WrittenFile readBack (const juce::File& file)
{
    juce::MidiFile midi;
    juce::FileInputStream in (file);
    WrittenFile result;

    if (! in.openedOk() || ! midi.readFrom (in))
        return result;

    for (int t = 0; t < midi.getNumTracks(); ++t)
        for (const auto* holder : *midi.getTrack (t))
        {
            const auto& m = holder->message;

            if (m.isTempoMetaEvent())
                result.bpm = 60.0 / m.getTempoSecondsPerQuarterNote();
            else if (m.isTimeSignatureMetaEvent())
                m.getTimeSignatureInfo (result.numerator, result.denominator);
            else if (m.isNoteOn())
                ++result.noteOns;
        }

    return result;
}

TEST_F (ProgressionPanelTest, ExportWritesTheSessionsTempoAndMeter)
{
    juce::TemporaryFile target (".mid");

    ASSERT_TRUE (panel.exportMidiFile (target.getFile()));
    auto written = readBack (target.getFile());
    // Without a getTempo callback the export uses 96 bpm. The note count is three triads plus G7's
    // four notes.
    EXPECT_NEAR (written.bpm, 96.0, 0.01) << "no tempo callback";
    EXPECT_EQ (written.numerator, 4) << "an unset meter exports as 4/4";
    EXPECT_EQ (written.denominator, 4);
    EXPECT_EQ (written.noteOns, 3 + 3 + 3 + 4);

    panel.getTempo = [] { return 120.0f; };
    state->meterNum = 3;
    state->meterDen = 4;
    state->dupBass = true;
    // Bass doubling brings the count to 4 + 4 + 4 + 5 = 17.
    ASSERT_TRUE (panel.exportMidiFile (target.getFile()));
    written = readBack (target.getFile());
    EXPECT_NEAR (written.bpm, 120.0, 0.01);
    EXPECT_EQ (written.numerator, 3);
    EXPECT_EQ (written.noteOns, 4 + 4 + 4 + 5) << "bass doubling adds a note to every chord";

    state->progression.clear();
    // The file is deleted first, so its absence shows that the failed export of an empty
    // progression created nothing.
    target.getFile().deleteFile();
    EXPECT_FALSE (panel.exportMidiFile (target.getFile()));
    EXPECT_FALSE (target.getFile().exists());
}

//==============================================================================
using TemporaryTempDir = ScopedTempFolder;

TEST_F (ProgressionPanelTest, DragFilesGoToThePrivateFolderUnderFreshNames)
{
    // Each drag file name gets the next number after the first because the earlier files are still
    // there. Each file holds the default export's 13 note-ons.
    const TemporaryTempDir temp;

    juce::StringArray names;

    for (int drag = 0; drag < 3; ++drag)
    {
        const auto file = panel.writeDragFile();
        ASSERT_TRUE (file.existsAsFile());
        EXPECT_EQ (file.getParentDirectory(), temp.privateFolderName());
        EXPECT_EQ (readBack (file).noteOns, 13);
        names.add (file.getFileName());
    }

    EXPECT_EQ (names, juce::StringArray ({ "Harvane_drag.mid", "Harvane_drag2.mid", "Harvane_drag3.mid" }));

    struct stat info {};
    // lstat is used so that a link at the private name is checked itself rather than followed; the
    // folder must be owner-only, mode 0700.
    ASSERT_EQ (::lstat (temp.privateFolderName().getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 07777, 0700u);

    state->progression.clear();
    // An empty progression gives back the default juce::File rather than writing anything.
    EXPECT_EQ (panel.writeDragFile(), juce::File()) << "an empty progression drags nothing";
}

TEST_F (ProgressionPanelTest, AnUnsafeFolderAtThePrivateNameGetsNothingWritten)
{
    struct Case
    {
        const char* name;
        std::function<void (const juce::File& privateName, const juce::File& elsewhere)> plant;
    };

    // Each case plants something at the private folder's name before anything is written: a link
    // elsewhere, a group- and world-readable folder, a plain file, or a folder owned by another
    // user.
    const Case cases[] = {
        { "link to a folder", [] (const juce::File& at, const juce::File& elsewhere) { elsewhere.createSymbolicLink (at, true); } },
        { "shared mode", [] (const juce::File& at, const juce::File&) { at.createDirectory(); ::chmod (at.getFullPathName().toRawUTF8(), 0755); } },
        { "plain file", [] (const juce::File& at, const juce::File&) { at.replaceWithText ("x"); } },
        { "another user's folder", [] (const juce::File& at, const juce::File&)
          {
              at.createDirectory();
              ::chmod (at.getFullPathName().toRawUTF8(), 0700);

              // only possible where the tests run with the right to give a folder away
              if (::geteuid() == 0)
              {
                  // As root the folder is handed to another owner id. Otherwise it gets mode 0750,
                  // which also makes it unacceptable as the private folder.
                  [[maybe_unused]] const auto result = ::chown (at.getFullPathName().toRawUTF8(), 4242, 4242);
              }
              else
              {
                  ::chmod (at.getFullPathName().toRawUTF8(), 0750);
              }
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const TemporaryTempDir temp;
        const auto elsewhere = temp.base.getChildFile ("elsewhere");
        elsewhere.createDirectory();
        c.plant (temp.privateFolderName(), elsewhere);

        // privateTempFolder refuses what was planted, so neither writeDragFile nor startMidiDrag
        // may leave a file in the link's target.
        EXPECT_EQ (privateTempFolder(), juce::File());
        EXPECT_EQ (panel.writeDragFile(), juce::File());
        panel.startMidiDrag();
        EXPECT_EQ (elsewhere.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

        // The plain file case is not a directory, so there is nothing inside it to count.
        if (temp.privateFolderName().isDirectory())
        {
            EXPECT_EQ (temp.privateFolderName().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
        }
    }
}

TEST_F (ProgressionPanelTest, OnePressOfTheDragHandleStartsOneDrag)
{
    auto& handle = *panel.midiDragHandle;
    int drags = 0;
    handle.onDragStart = [&drags] { ++drags; };

    const auto press = [&handle]
    {
        handle.mouseDown (mouseEventAt (handle, { 5, 5 }));

        // below the drag threshold nothing starts; beyond it, once per press however long it goes
        for (const auto x : { 6, 30, 40, 50, 60 })
        {
            const auto now = juce::Time::getCurrentTime();
            // The last argument marks the event as dragged only beyond x 10, so the move to x 6
            // counts as a press without a drag.
            handle.mouseDrag ({ juce::Desktop::getInstance().getMainMouseSource(), { (float) x, 5.0f }, {},
                                juce::MouseInputSource::defaultPressure, 0, 0, 0, 0, &handle, &handle, now,
                                { 5.0f, 5.0f }, now, 1, x > 10 });
        }
    };

    press();
    EXPECT_EQ (drags, 1);
    // A new mouseDown allows one more drag, so the count reaches 2.
    press();
    EXPECT_EQ (drags, 2);
}

//==============================================================================
TEST_F (ProgressionPanelTest, HeaderButtonsDrawTheirStates)
{
    // the gear pressed while active is the accent darkened twice
    using Gear = ProgressionComponent::VoicingOptionsIconButton;
    darkMode = true;
    // B6 82 ED -> AD 7B E1 (x 0.952381, truncated) -> A0 71 D0 (x 0.9259259, truncated)
    EXPECT_EQ (Gear::fillColour (true, false, true), juce::Colour (0xFFA071D0));
    EXPECT_EQ (Gear::fillColour (true, true, false), juce::Colour (0xFFAD7BE1));
    EXPECT_EQ (Gear::fillColour (false, false, false), juce::Colour (0xFF2C2E39));
    EXPECT_EQ (Gear::fillColour (false, true, false), juce::Colour (0xFF464859));
    darkMode = false;
    EXPECT_EQ (Gear::fillColour (true, false, false), juce::Colour (0xFF8559B2));

    // the gear turns active with bass doubling
    state->dupBass = true;
    darkMode = true;
    // With bass doubling on, the gear is active and its pixel at (2, 2) must match the accent
    // colour closely.
    const auto gear = paintToImage (*panel.voicingOptionsButton);
    EXPECT_TRUE (closeColours (gear.getPixelAt (2, 2), juce::Colour (0xFFB682ED))) << hex (gear.getPixelAt (2, 2));

    // the dark save icon is the inverted picture with the same transparency
    const auto& save = *panel.saveButton;
    ASSERT_TRUE (save.icon.isValid());
    ASSERT_EQ (save.invertedIcon.getBounds(), save.icon.getBounds());

    for (const auto& p : { juce::Point<int> (0, 0), juce::Point<int> (40, 256), juce::Point<int> (256, 400) })
    {
        const auto original = save.icon.getPixelAt (p.x, p.y);
        const auto inverted = save.invertedIcon.getPixelAt (p.x, p.y);
        EXPECT_EQ (inverted.getAlpha(), original.getAlpha());

        // Red is compared only at fully opaque pixels; alpha must match at every sampled point.
        if (original.getAlpha() == 255)
        {
            EXPECT_EQ (inverted.getRed(), 255 - original.getRed());
        }
    }

    // hovering the drag handle fills it; leaving removes the fill
    auto& handle = *panel.midiDragHandle;
    handle.mouseEnter (mouseEventAt (handle, { 30, 10 }));
    // The hover fill is sampled at (20, 2); after mouseExit that pixel must be fully transparent.
    EXPECT_TRUE (closeColours (paintToImage (handle).getPixelAt (20, 2), juce::Colour (0xFF464859)));
    handle.mouseExit (mouseEventAt (handle, { 30, 10 }));
    EXPECT_EQ (paintToImage (handle).getPixelAt (20, 2).getAlpha(), 0);
}

} // namespace
} // namespace harvane::test
