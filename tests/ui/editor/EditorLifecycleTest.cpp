/*
 * Checks what the editor keeps and undoes across its life: the layout it writes when closed and
 * reads back when opened, stored values that are clamped on opening, the processor state and
 * callbacks it clears on closing, and the bridges it installs between the app state and the
 * playback engine. Each test builds a processor with makeProcessor or makeFreshProcessor, opens
 * the editor with open(), acts through the callbacks of the editor's components, then checks the
 * editor, the processor, the engine or the settings file. A processor has to exist before open(),
 * and close() comes before the processor is replaced.
 */
#include "ui/editor/EditorTestSupport.h"

#include "state/SettingsFile.h"
#include "ui/common/HarvaneDialogOverlay.h"

namespace harvane::test
{
namespace
{

using Editor = HarvaneAudioProcessorEditor;

/** What a user can change about the window and expects back after reopening it. */
struct LayoutSeen
{
    int progressionHeight, pickerHeightSaved;
    bool pickerCollapsed;
    int sidebarWidth;
    bool sidebarCollapsed;
    float scale;

    // Reads the six values from the editor's own fields; the sidebar value is its width member,
    // not its drawn bounds.
    static LayoutSeen of (const Editor& e)
    {
        return { e.progressionHeight, e.pickerHeightSaved, e.pickerCollapsed, e.sidebar.width, e.sidebar.collapsed, e.uiScale };
    }

    // Every field is compared exactly, the float scale too, which works because the expected 1.25
    // is exactly representable.
    bool operator== (const LayoutSeen& o) const
    {
        return progressionHeight == o.progressionHeight && pickerHeightSaved == o.pickerHeightSaved
            && pickerCollapsed == o.pickerCollapsed && sidebarWidth == o.sidebarWidth
            && sidebarCollapsed == o.sidebarCollapsed && scale == o.scale;
    }
};

// The theme change is not part of LayoutSeen; the test that calls this checks it through darkMode
// instead.
void changeEverything (Editor& e)
{
    // From the default height of 180 (a 30 drag gives 210 in the prefix test), a 40 drag gives
    // 220.
    e.progressionSplitter.onDrag (40);
    // Dragging up by 20 grows the picker from its default of 266 to 286, and the toggle then
    // collapses it while 286 stays saved.
    e.pickerSplitter.onDrag (-20);
    e.pickerSplitter.onToggle();
    e.sidebar.width = 300;
    // Setting the width member alone is not enough; onLayoutChanged is what makes the editor take
    // it up.
    e.sidebar.onLayoutChanged();
    e.toolbar.onScale (1.25f);
    e.toolbar.darkTheme = true;
    e.toolbar.onTheme (true);
}

// Traced from changeEverything: 180 + 40 = 220, 266 + 20 = 286, the picker collapsed by the
// toggle, the sidebar at 300 and not collapsed, and a scale of 1.25.
const LayoutSeen changedLayout { 220, 286, true, 300, false, 1.25f };

class EditorLifecycleTest  : public EditorTest {};

TEST_F (EditorLifecycleTest, ReopeningTheEditorOrTheProjectBringsTheLayoutBack)
{
    changeEverything (open());
    ASSERT_TRUE (LayoutSeen::of (*editor) == changedLayout);
    close();
    // Cleared here so that the check below can only pass if reopening restores dark mode from the
    // settings file.
    darkMode = false;

    // The same processor: the layout comes from its record, the theme from the settings file.
    auto& reopened = open();
    EXPECT_TRUE (LayoutSeen::of (reopened) == changedLayout);
    EXPECT_TRUE (darkMode);
    EXPECT_TRUE (reopened.pickerSplitter.collapsed);
    // The logical width of 1280 times the restored scale of 1.25.
    EXPECT_EQ (reopened.getWidth(), 1600);
    EXPECT_EQ (reopened.sidebar.getWidth(), 300);

    // A project saved by the host and opened in a new instance.
    juce::MemoryBlock chunk;
    // The host's view of the project: the state is saved, a new processor is made, and the state
    // is restored into it.
    processor->getStateInformation (chunk);
    close();
    makeProcessor();
    processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
    // Delivers whatever the restore queued on the app state, so the editor opened next sees the
    // restored layout.
    processor->appState.dispatchPendingMessages();
    EXPECT_TRUE (LayoutSeen::of (open()) == changedLayout);
}

TEST_F (EditorLifecycleTest, ClosingWritesTheLayoutUnderTheHostsOwnPrefix)
{
    const std::pair<juce::AudioProcessor::WrapperType, const char*> hosts[] {
        { juce::AudioProcessor::wrapperType_VST3, "uiVST3_" },
        { juce::AudioProcessor::wrapperType_Standalone, "uiStandalone_" },
    };

    for (const auto& [wrapper, prefix] : hosts)
    {
        SCOPED_TRACE (prefix);
        // Both passes expect exactly 8 keys in the file, so the first host's keys must not survive
        // into the second pass.
        makeFreshProcessor (wrapper);
        auto& e = open();
        e.progressionSplitter.onDrag (30);
        // The progression splitter's toggle collapses the suggestions, which is why
        // suggestionsCollapsed is true below.
        e.progressionSplitter.onToggle();
        close();

        juce::PropertiesFile file (makeSettingsOptions());
        const juce::String p (prefix);
        // 180 + 30 from the drag; the other values are the defaults left untouched: 266 for the
        // picker, 208 for the sidebar and 860 for the logical height.
        EXPECT_EQ (file.getIntValue (p + "progressionHeight"), 210);
        EXPECT_EQ (file.getIntValue (p + "pickerHeight"), 266);
        EXPECT_EQ (file.getIntValue (p + "pickerHeightSaved"), 266);
        EXPECT_TRUE (file.getBoolValue (p + "suggestionsCollapsed"));
        // The default of true means a missing key would fail the check, so the key must be written
        // as false.
        EXPECT_FALSE (file.getBoolValue (p + "pickerCollapsed", true));
        EXPECT_FALSE (file.getBoolValue (p + "sidebarCollapsed", true));
        EXPECT_EQ (file.getIntValue (p + "sidebarWidth"), 208);
        EXPECT_EQ (file.getIntValue (p + "logicalHeight"), 860);
        // Together with the count of 8, the file holds the eight keys checked above and nothing
        // more, and the scale is not among them.
        EXPECT_FALSE (file.containsKey (p + "editorScale"));
        EXPECT_EQ (file.getAllProperties().getAllKeys().size(), 8);

        // A new instance of that host opens with it.
        makeProcessor (wrapper);
        EXPECT_EQ (open().progressionHeight, 210);
        EXPECT_TRUE (editor->suggestionsCollapsed);
        close();
    }
}

TEST_F (EditorLifecycleTest, ADamagedStoredLayoutOpensClamped)
{
    struct DamageCase
    {
        const char* name;
        float scale;
        int height, sidebarWidth, logicalHeight;
        float openedScale;
        int openedHeight, openedSidebar, openedLogical;
    };

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // "zeros" and "negative" open at the lowest values (scale 0.5, picker 266, sidebar 140) and
    // take the window's own 430 / 0.5 = 860 as the logical height. "not a number" replaces only
    // the scale, with 1.0, and keeps the finite 500, 208 and 900. "huge" stops at the top values:
    // 3.0, 2000, 400 and 4000.
    const DamageCase cases[] {
        // Without a stored logical height the window's own (640 x 430 at 0.5) counts. Heights
        // below a panel's minimum open at the minimum (the picker's is 266).
        { "zeros", 0.0f, 0, 0, 0, 0.5f, 266, 140, 860 },
        { "negative", -1.0f, -1, -1, -1, 0.5f, 266, 140, 860 },
        { "not a number", nan, 500, 208, 900, 1.0f, 500, 208, 900 },
        { "huge", 1.0e9f, 1000000000, 1000000000, 1000000000, 3.0f, 2000, 400, 4000 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& p = makeFreshProcessor();
        p.editorScale = c.scale;
        p.progressionHeight = p.pickerHeight = p.pickerHeightSaved = c.height;
        p.sidebarWidth = c.sidebarWidth;
        p.logicalHeight = c.logicalHeight;

        auto& e = open();
        EXPECT_FLOAT_EQ (e.uiScale, c.openedScale);
        EXPECT_EQ (e.pickerHeightSaved, c.openedHeight);
        EXPECT_EQ (e.sidebar.width, c.openedSidebar);
        EXPECT_EQ (e.lastLogicalHeight, c.openedLogical);
        // Whatever the stored heights were, the progression keeps at least 172.
        EXPECT_GE (e.progression.getHeight(), 172);

        // A resize by the host afterwards lays out a usable window.
        e.setSize (1000, 700);
        EXPECT_GT (e.content.getWidth(), 0);
        EXPECT_GE (e.chordPicker.getHeight(), 0);
        close();
    }
}

TEST_F (EditorLifecycleTest, ClosingUndoesEverythingTheEditorStarted)
{
    auto& p = makeProcessor();
    auto& e = open();

    // Starts capture, recording, the metronome and a keyboard-trigger suspension, all of which
    // closing has to turn off or give back.
    p.startMidiCapture();
    p.armDawRecording (1);
    p.startMetronome (120.0f, 4, 4, BeatGrouping {});
    p.appState.setKeyboardTriggerEnabled (false);
    e.keyboardTriggerSuspended = true;
    // Filled with empty lambdas so that the checks after close show closing emptied them, not that
    // they were never set.
    p.onDawRecordingStarted = [] {};
    p.onDawRecordingFinished = [] {};
    p.onDawRecordingAborted = [] {};

    // A dialog closed together with the editor must not report a result; a call to this callback
    // fails the test.
    HarvaneDialogOverlay::showMessage (&e, "Title", "Message", { { "OK", true } }, [] (int) { FAIL() << "no result on close"; });
    e.startTour();
    e.toolbar.showAboutWindow();
    // A SafePointer turns null once the card is deleted, which is what the check after close looks
    // at.
    juce::Component::SafePointer<juce::Component> aboutWatch (e.toolbar.aboutOverlay.getComponent());
    ASSERT_NE (aboutWatch.getComponent(), nullptr);

    // Another window's dialog is not this editor's to close.
    juce::Component otherWindow;
    otherWindow.setSize (400, 300);
    // A dialog on a different component; closing this editor has to leave it open.
    HarvaneDialogOverlay::showMessage (&otherWindow, "Other", "Stays", { { "OK", true } }, nullptr);

    close();
    // Lets deletions and callbacks that close() posted run before the checks.
    runMessagesFor (20);

    EXPECT_FALSE (p.captureArmed.load());
    EXPECT_FALSE (p.dawRecordArmed.load());
    EXPECT_FALSE (p.metronomeOn.load());
    // The trigger was disabled with the editor marked as having suspended it, so closing must
    // enable it again.
    EXPECT_TRUE (p.appState.keyboardTriggerEnabled);
    EXPECT_EQ (aboutWatch.getComponent(), nullptr);
    EXPECT_EQ (HarvaneDialogOverlay::getOpenOverlays (&otherWindow).size(), 1);
    // One overlay left in all, the other window's, so every one this editor opened has gone.
    EXPECT_EQ (HarvaneDialogOverlay::getOpenOverlays().size(), 1);

    EXPECT_FALSE (p.onPlayingStateChanged);
    EXPECT_FALSE (p.onDawRecordingStarted);
    EXPECT_FALSE (p.onDawRecordingFinished);
    EXPECT_FALSE (p.onDawRecordingAborted);
    EXPECT_FALSE (p.appState.getBpm);
    EXPECT_FALSE (p.appState.setBpm);
    EXPECT_FALSE (p.appState.getCapturedPattern);
    EXPECT_FALSE (p.appState.setCapturedPattern);
    EXPECT_FALSE (p.appState.getMelodyEvents);
    EXPECT_FALSE (p.appState.setMelodyEvents);

    // Closed here so the other window's dialog does not outlive the test.
    HarvaneDialogOverlay::closeAll (&otherWindow);
}

TEST_F (EditorLifecycleTest, VelocitiesKeepZeroAsMuteAndClampTheRest)
{
    auto& p = makeProcessor();
    // Set before opening: a chord velocity of 0 stays 0 (mute) instead of being raised to a
    // minimum.
    p.appState.setChordVelocity (0);
    auto& e = open();
    EXPECT_EQ (p.playbackEngine.chordVelocity.load(), 0);

    // Each pair is the value given and the value the engine uses: 200 becomes 127, -5 becomes 0,
    // and 0 and 64 stay as they are.
    const std::tuple<int, int> cases[] { { 200, 127 }, { 0, 0 }, { -5, 0 }, { 64, 64 } };

    for (const auto& [given, used] : cases)
    {
        e.toolbar.onChordVelocity (given);
        e.toolbar.onMelodyVelocity (given);
        EXPECT_EQ (p.playbackEngine.chordVelocity.load(), used) << given;
        EXPECT_EQ (p.playbackEngine.melodyVelocity.load(), used) << given;

        juce::PropertiesFile file (makeSettingsOptions());
        // The file stores the value as given, so 200 and -5 are written unclamped; only the
        // engine's copy is clamped.
        EXPECT_EQ (file.getIntValue ("chordVelocity"), given);
        EXPECT_EQ (file.getIntValue ("melodyVelocity"), given);
    }
}

TEST_F (EditorLifecycleTest, SettingsCallbacksWriteTheirKeysAndOpeningReadsThem)
{
    // Written before the processor exists, so opening has to read these keys into the app state.
    config.write ({ { "includeMelodyOnExport", true }, { "autoChordToneFilter", false },
                    { "splitVoiceTracksOnExport", true }, { "autoTrimImportSilence", false } });
    auto& p = makeProcessor();
    auto& e = open();
    EXPECT_TRUE (p.appState.includeMelodyOnExport);
    EXPECT_FALSE (p.appState.autoChordToneFilter);
    EXPECT_TRUE (p.appState.splitVoiceTracksOnExport);
    EXPECT_FALSE (p.appState.autoTrimImportSilence);

    e.toolbar.onIncludeMelodyOnExport (false);
    e.toolbar.onAutoTrimImportSilence (true);
    e.toolbar.onChordSound (2);
    e.progression.onOpenVoicingChanged (true);

    juce::PropertiesFile file (makeSettingsOptions());
    EXPECT_FALSE (file.getBoolValue ("includeMelodyOnExport", true));
    EXPECT_TRUE (file.getBoolValue ("autoTrimImportSilence", false));
    // The chord sound is written under a key that differs from its callback's name.
    EXPECT_EQ (file.getIntValue ("chordSoundV2"), 2);
    EXPECT_FALSE (p.appState.includeMelodyOnExport);
    EXPECT_EQ (chordSoundIndex.load(), 2);
    EXPECT_TRUE (p.playbackEngine.openVoicing.load());
    // Open voicing reaches the engine but is not written to the settings file.
    EXPECT_FALSE (file.containsKey ("openVoicing"));
    // chordSoundIndex outlives the test, so it is put back to 0 for the tests after it.
    chordSoundIndex = 0;
}

TEST_F (EditorLifecycleTest, OnlyThePlugInInstallsMidiCapture)
{
    const std::pair<juce::AudioProcessor::WrapperType, bool> programs[] {
        { juce::AudioProcessor::wrapperType_VST3, true },
        { juce::AudioProcessor::wrapperType_Standalone, false },
    };

    for (const auto& [wrapper, installed] : programs)
    {
        makeProcessor (wrapper);
        // The capture callback is installed only for the VST3 wrapper and stays empty in the
        // standalone program.
        EXPECT_EQ ((bool) open().toolbar.onCaptureMidi, installed) << installed;
        close();
    }
}

TEST_F (EditorLifecycleTest, TheStandaloneWindowLosesItsFrameButNotTheLayout)
{
    makeProcessor (juce::AudioProcessor::wrapperType_Standalone);
    auto& e = open();
    e.progressionSplitter.onDrag (20);

    juce::DocumentWindow window ("Harvane", juce::Colours::grey, juce::DocumentWindow::allButtons);
    window.setUsingNativeTitleBar (true);
    // Putting the editor into a window with a native title bar is what makes it style the window
    // and drop the frame.
    window.setContentNonOwned (&e, true);

    EXPECT_TRUE (e.windowStyled);
    EXPECT_EQ (window.getTitleBarHeight(), 0);
    EXPECT_FALSE (window.isUsingNativeTitleBar());
    // 1280 x 860 at a scale of 1.0.
    EXPECT_EQ (e.getBounds().withZeroOrigin(), juce::Rectangle<int> (0, 0, 1280, 860));
    // Being squeezed while the window was put together is not a resize by the user.
    EXPECT_EQ (e.progression.getHeight(), 200);
    // 180 + 20 from the drag, and the picker keeps its default of 266.
    EXPECT_EQ (e.chordPicker.getHeight(), 266);

    // The window does not own the editor, so it is detached before the window is destroyed at the
    // end of the scope.
    window.clearContentComponent();
}

//==============================================================================
TEST_F (EditorLifecycleTest, PatternBridgeSwitchesPatternModeOnAndOff)
{
    auto& p = makeProcessor();
    auto& e = open();

    CapturedPattern pattern;
    pattern.notes.push_back ({});
    pattern.totalBeats = 4.0;
    pattern.bpm = 90.0f;
    pattern.tsNum = 3;

    // A pattern with a length turns on pattern mode in the editor, the engine and the toolbar, and
    // copies its tempo and metre into the record settings.
    p.appState.setCapturedPattern (pattern);
    EXPECT_TRUE (e.patternActive);
    EXPECT_TRUE (p.playbackEngine.patternEnabled.load());
    EXPECT_EQ (p.playbackEngine.getCapturedPattern().notes.size(), 1u);
    EXPECT_EQ (e.recordSettings.bpm, 90.0f);
    EXPECT_EQ (e.recordSettings.tsNum, 3);
    EXPECT_TRUE (e.toolbar.patternButton.active);
    EXPECT_EQ (p.appState.getCapturedPattern().totalBeats, 4.0);
    // The progression points at the editor's own copy of the pattern, not at the one passed in.
    EXPECT_EQ (e.progression.getCapturedPattern(), &e.currentPattern);

    // The editor opened again finds the pattern in the engine.
    close();
    auto& reopened = open();
    EXPECT_TRUE (reopened.patternActive);
    EXPECT_EQ (reopened.recordSettings.bpm, 90.0f);

    CapturedPattern withoutLength = pattern;
    // A length of 0 turns pattern mode off and leaves the engine with no notes, even though the
    // pattern still has one.
    withoutLength.totalBeats = 0.0;
    p.appState.setCapturedPattern (withoutLength);
    EXPECT_FALSE (reopened.patternActive);
    EXPECT_FALSE (p.playbackEngine.patternEnabled.load());
    EXPECT_TRUE (p.playbackEngine.getCapturedPattern().notes.empty());
    EXPECT_FALSE (reopened.toolbar.patternButton.active);
    EXPECT_EQ (reopened.progression.getCapturedPattern(), nullptr);
}

TEST_F (EditorLifecycleTest, MelodyBridgeKeepsStoredNotesAudibleAndLegatoNotesWhole)
{
    auto& p = makeProcessor();
    open();

    // A repeated note: the first one's release and the second one's start share beat 1.
    p.appState.setMelodyEvents ({ { 1.0, true, 60, 0 }, { 0.0, true, 60, 90 }, { 1.0, false, 60, 0 },
                                  { 2.0, false, 60, 0 }, { 0.5, true, 200, 300 } });

    juce::StringArray order;

    for (const auto& event : p.playbackEngine.getMelodyEvents())
        order.add (juce::String (event.beat, 1) + (event.message.isNoteOn() ? " on " : " off ")
                   + juce::String (event.message.getNoteNumber()) + " v" + juce::String (event.message.getVelocity())
                   + " ch" + juce::String (event.message.getChannel()));

    EXPECT_EQ (order.joinIntoString (", "),
               "0.0 on 60 v90 ch2, 0.5 on 72 v127 ch2, 1.0 off 60 v0 ch2, 1.0 on 60 v1 ch2, 2.0 off 60 v0 ch2");

    // The stored events come back in the same order as the engine's, with the velocity of 1
    // written back in place of 0.
    const auto back = p.appState.getMelodyEvents();
    ASSERT_EQ (back.size(), 5u);
    EXPECT_TRUE (back[3].on);
    EXPECT_EQ (back[3].velocity, 1);
    EXPECT_FALSE (back[2].on);
}

TEST_F (EditorLifecycleTest, TransposingMovesThePlayedMelodyAndUndoBringsItBack)
{
    auto& p = makeProcessor();
    open();
    auto& state = p.appState;
    state.setKeyOverride (KeyInfo { "C", "major", 1.0 });
    state.addChord (Chord ("C", "maj"));
    state.setMelodyEvents ({ { 0.0, true, 64, 90 }, { 1.0, false, 64, 0 } });

    const auto playedNotes = [&p]
    {
        std::vector<int> notes;

        for (const auto& event : p.playbackEngine.getMelodyEvents())
            notes.push_back (event.message.getNoteNumber());

        return notes;
    };

    // C major to D major is up 2, so the melody's note 64 becomes 66 in both its start and its
    // release.
    state.transposeToKey (KeyInfo { "D", "major", 1.0 });
    EXPECT_EQ (playedNotes(), std::vector<int> ({ 66, 66 }));
    EXPECT_EQ (state.progression[0].root, "D");

    state.undo();
    EXPECT_EQ (playedNotes(), std::vector<int> ({ 64, 64 }));
    EXPECT_EQ (state.progression[0].root, "C");

    state.redo();
    EXPECT_EQ (playedNotes(), std::vector<int> ({ 66, 66 }));
}

TEST_F (EditorLifecycleTest, TempoBridgeClampsAndReadsTheParameter)
{
    auto& p = makeProcessor();
    open();

    // 300 is above the parameter's range and is read back as 240.
    p.appState.setBpm (300.0f);
    EXPECT_FLOAT_EQ (p.appState.getBpm(), 240.0f);
    p.appState.setBpm (72.0f);
    EXPECT_FLOAT_EQ (p.appState.getBpm(), 72.0f);
    EXPECT_FLOAT_EQ (editor->progression.getTempo(), 72.0f);
}

TEST_F (EditorLifecycleTest, ABuiltEditorAddsAClickedSuggestionToTheProgression)
{
    auto& p = makeProcessor();
    auto& e = open();
    p.appState.addChord (Chord ("C", "maj"));
    p.appState.addChord (Chord ("G", "7"));

    // Several rounds, so that messages queued while earlier messages are handled are delivered too
    // and the suggestions are up to date.
    for (int i = 0; i < 4; ++i)
        p.appState.dispatchPendingMessages();

    // Painting once before the cards are read.
    paintToImage (e);
    ASSERT_FALSE (e.suggestions.list->items.isEmpty());
    auto& card = *e.suggestions.list->items[0];
    const auto symbol = card.suggestion.display;
    const auto before = p.appState.progression.size();
    const juce::Point<int> middle { card.getWidth() / 2, 17 };
    click (card, middle, middle);
    p.appState.dispatchPendingMessages();

    ASSERT_EQ (p.appState.progression.size(), before + 1);
    EXPECT_EQ (p.appState.progression.back().display, symbol);
    // The click adds the card's chord at the end and shows its symbol followed by "added".
    EXPECT_EQ (e.toast.getMessage(), symbol + " added");
}

TEST_F (EditorLifecycleTest, AnAboutCardOpenWhileTheEditorClosesGoesWithIt)
{
    auto& view = open();
    view.toolbar.showAboutWindow();
    juce::Component::SafePointer<juce::Component> card (view.toolbar.aboutOverlay.getComponent());
    ASSERT_NE (card.getComponent(), nullptr);
    EXPECT_EQ (card->getParentComponent(), &view);

    // A close posted just before must find nothing to touch.
    card->mouseDown (mouseEventAt (*card, { 0, 0 }));
    close();
    EXPECT_EQ (card.getComponent(), nullptr);
    // Runs the close that the mouseDown posted, which has to find the card already gone.
    runMessagesFor (20);
}

} // namespace
} // namespace harvane::test
