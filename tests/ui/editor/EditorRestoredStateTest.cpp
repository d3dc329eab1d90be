// A state the host restores while the window is open (undo, a preset, A/B comparison, a
// reloaded project): the window shows the restored pattern and layout, and what it exports,
// drags out and saves is what now plays.

#include "ui/editor/EditorTestSupport.h"

#include "audio/PlaybackHarness.h"
#include "ui/common/ConfirmPatternContent.h"
#include "ui/common/HarvaneDialogOverlay.h"

#include <thread>

namespace harvane::test
{
namespace
{

using Editor = HarvaneAudioProcessorEditor;

/** The voice 0 of the chord on the beat and voice 1 at beat 2, softer: a rhythm no block chord
    has. */
CapturedPattern twoStrokes()
{
    return patternOf (4.0, { { 0.0, 1.0, 60, 100, 0, 0 }, { 2.0, 1.0, 64, 90, 1, 0 } });
}

/** The note-ons of a MIDI file as midicsv, an independent reader, sees them: "tick note
    velocity", sorted. */
std::vector<juce::String> noteOnsReadByMidicsv (const juce::File& file)
{
    juce::ChildProcess midicsv;

    if (! midicsv.start (juce::StringArray { "midicsv", file.getFullPathName() }))
    {
        ADD_FAILURE() << "midicsv did not start";
        return {};
    }

    juce::StringArray lines;
    lines.addLines (midicsv.readAllProcessOutput());
    std::vector<juce::String> noteOns;

    for (const auto& line : lines)
    {
        auto fields = juce::StringArray::fromTokens (line, ",", "");
        fields.trim();

        if (fields.size() == 6 && fields[2] == "Note_on_c" && fields[5].getIntValue() > 0)
            noteOns.push_back (fields[1] + " " + fields[4] + " " + fields[5]);
    }

    std::sort (noteOns.begin(), noteOns.end());
    return noteOns;
}

class EditorRestoredStateTest  : public EditorTest
{
protected:
    /** Opens the window as a host does. */
    Editor& openAsHost()
    {
        auto* created = dynamic_cast<Editor*> (processor->createEditor());
        EXPECT_NE (created, nullptr);
        editor.reset (created);
        return *editor;
    }

    juce::MemoryBlock state()
    {
        juce::MemoryBlock block;
        processor->getStateInformation (block);
        return block;
    }

    juce::ValueTree stateTree()
    {
        const auto block = state();
        return juce::ValueTree::readFromData (block.getData(), block.getSize());
    }

    void restore (const juce::MemoryBlock& block)
    {
        processor->setStateInformation (block.getData(), (int) block.getSize());
    }

    void restoreFromAnotherThread (const juce::MemoryBlock& block)
    {
        std::thread ([this, &block] { restore (block); }).join();
    }

    /** Exports through the menu's path and reads the file back. */
    std::vector<juce::String> exportedNoteOns (Editor& e)
    {
        const auto file = folder.getChildFile ("restored.mid");
        file.deleteFile();
        e.finishMidiExport (file);
        EXPECT_TRUE (file.existsAsFile());
        return noteOnsReadByMidicsv (file);
    }

    juce::TemporaryFile scratch { "harvane_restore_test" };
    juce::File folder = [this] { scratch.getFile().createDirectory(); return scratch.getFile(); }();
};

TEST_F (EditorRestoredStateTest, TheOpenWindowTakesThePatternARestoreBringsOrDrops)
{
    // One C major chord of four beats, saved once with the pattern playing and once without.
    juce::MemoryBlock withPattern, withoutPattern;

    {
        auto& saving = makeFreshProcessor();
        saving.appState.replaceProgression ({ Chord ("C", "maj") });
        saving.appState.dispatchPendingMessages();
        withoutPattern = state();
        saving.playbackEngine.setCapturedPattern (twoStrokes());
        saving.playbackEngine.patternEnabled = true;
        withPattern = state();
    }

    const std::vector<juce::String> blockChord { "0 60 100", "0 64 100", "0 67 100" };
    const std::vector<juce::String> strokes { "0 60 100", "1920 64 90" };

    writeSeenMarker (".patternintro", "patternIntroShown");
    auto& p = makeProcessor();
    p.appState.replaceProgression ({ Chord ("C", "maj") });
    p.appState.dispatchPendingMessages();
    auto& e = openAsHost();
    ASSERT_EQ (exportedNoteOns (e), blockChord);

    restore (withPattern);
    EXPECT_TRUE (e.toolbar.patternButton.active);
    EXPECT_TRUE (e.patternActive);
    EXPECT_EQ (exportedNoteOns (e), strokes);
    EXPECT_EQ (e.progression.getCapturedPattern(), &e.currentPattern) << "the drag-out's pattern";
    EXPECT_EQ (p.appState.getCapturedPattern().notes.size(), 2u) << "what a library save stores";

    // The pattern button offers the restored pattern, not a new one.
    e.toolbar.onPatternMode();
    EXPECT_NE (e.confirmPatternContent.getComponent(), nullptr);
    HarvaneDialogOverlay::closeAll (&e);

    restore (withoutPattern);
    EXPECT_FALSE (e.toolbar.patternButton.active);
    EXPECT_FALSE (e.patternActive);
    EXPECT_EQ (exportedNoteOns (e), blockChord);
    EXPECT_EQ (e.progression.getCapturedPattern(), nullptr);
    EXPECT_TRUE (p.appState.getCapturedPattern().notes.empty());

    // A host restoring from its own thread reaches the window through the message thread.
    restoreFromAnotherThread (withPattern);
    EXPECT_TRUE (runMessagesUntil ([&e] { return e.toolbar.patternButton.active; }, 20000));
    EXPECT_EQ (exportedNoteOns (e), strokes);

    // One that arrives after the window closed changes the processor and nothing else.
    restoreFromAnotherThread (withoutPattern);
    close();
    EXPECT_TRUE (runMessagesUntil ([&p] { return ! p.playbackEngine.patternEnabled.load(); }, 20000));
    EXPECT_FALSE (p.onStateRestored);
}

TEST_F (EditorRestoredStateTest, TheOpenWindowShowsARestoredLayoutAndKeepsIt)
{
    auto& p = makeFreshProcessor();
    auto& e = openAsHost();

    auto root = stateTree();
    auto layout = root.getChildWithName ("EditorUI");
    ASSERT_TRUE (layout.isValid());
    layout.setProperty ("scale", 1.25, nullptr);
    layout.setProperty ("progressionHeight", 300, nullptr);
    layout.setProperty ("pickerHeight", 280, nullptr);
    layout.setProperty ("pickerHeightSaved", 290, nullptr);
    layout.setProperty ("pickerCollapsed", 1, nullptr);
    layout.setProperty ("sidebarWidth", 250, nullptr);
    layout.setProperty ("logicalHeight", 900, nullptr);
    const auto restored = layout.createCopy();

    juce::MemoryBlock chunk;
    {
        juce::MemoryOutputStream stream (chunk, false);
        root.writeToStream (stream);
    }

    // The window was resized by the user before: the restored heights are not shared out
    // against that size.
    e.setSize (1280, 1000);
    restore (chunk);

    EXPECT_FLOAT_EQ (e.uiScale, 1.25f);
    EXPECT_EQ (e.getWidth(), 1600);
    EXPECT_EQ (e.progressionHeight, 300);
    EXPECT_EQ (e.progression.getHeight(), 300);
    EXPECT_TRUE (e.pickerCollapsed);
    EXPECT_TRUE (e.pickerSplitter.collapsed);
    EXPECT_EQ (e.chordPicker.getHeight(), 0);
    EXPECT_EQ (e.pickerHeightSaved, 290);
    EXPECT_EQ (e.sidebar.getWidth(), 250);
    EXPECT_EQ (e.lastLogicalHeight, 900);

    // Later layout passes and closing the window keep it, in the host's state and the settings.
    e.applyTheme (true);
    const auto afterPass = stateTree();
    EXPECT_TRUE (afterPass.getChildWithName ("EditorUI").isEquivalentTo (restored))
        << afterPass.getChildWithName ("EditorUI").toXmlString();

    close();
    const auto afterClose = stateTree();
    EXPECT_TRUE (afterClose.getChildWithName ("EditorUI").isEquivalentTo (restored))
        << afterClose.getChildWithName ("EditorUI").toXmlString();

    juce::PropertiesFile file (makeSettingsOptions());
    EXPECT_EQ (file.getIntValue ("uiVST3_progressionHeight"), 300);
    EXPECT_EQ (file.getIntValue ("uiVST3_pickerHeightSaved"), 290);
    EXPECT_EQ (file.getIntValue ("uiVST3_sidebarWidth"), 250);
    EXPECT_EQ (p.logicalHeight, 900);
}

} // namespace
} // namespace harvane::test
