#pragma once

// What the suggestion-panel tests share: a session model on a library file of its own, a window
// stand-in for dialogs to open in, and suggestions built the way the engine builds them.

#include "ui/UiTestSupport.h"

#include "state/AppState.h"
#include "suggest/ChordSuggestion.h"
#include "ui/common/HarvaneDialogOverlay.h"

namespace harvane::test
{

/** An ordinary diatonic suggestion, e.g. suggestion ("A", "min", "vi") is "Am". */
inline ChordSuggestion suggestion (const juce::String& root, const juce::String& quality,
                                   const juce::String& numeral, const juce::String& type = "tonic",
                                   double score = 0.9)
{
    return makeSuggestion (root, quality, numeral, type, "diatonic", score);
}

/** Dm with the variants Dm (same quality, never shown), Dm7 and Dm6. */
inline ChordSuggestion suggestionWithVariants()
{
    auto s = suggestion ("D", "min", "ii", "subdominant");
    s.variants = { { "min", "Dm", "ii" }, { "min7", "Dm7", "ii7" }, { "min6", "Dm6", "ii6" } };
    return s;
}

/** A fixture with a real session model and a window that dialogs open in. */
class PickerTest  : public UiTest
{
protected:
    PickerTest()
    {
        folder.createDirectory();
        window.setSize (1280, 860);
    }

    ~PickerTest() override
    {
        closeDialogs();
        folder.deleteRecursively();
    }

    /** Deletes every dialog, including answered ones still awaiting their deferred deletion. */
    static void closeDialogs()
    {
        for (auto* overlay : HarvaneDialogOverlay::getOpenOverlays())
            delete overlay;
    }

    /** Starts from these chords, with no key changes, history, selection or pending message. */
    void startWith (std::vector<Chord> chords)
    {
        state.progression = std::move (chords);
        state.keyChanges.clear();
        state.undoStack.clear();
        state.selectedChordIndex.reset();
        state.dispatchPendingMessages();
        state.takeStatusText();
    }

    juce::StringArray displays() const
    {
        juce::StringArray names;

        for (const auto& c : state.progression)
            names.add (c.display);

        return names;
    }

    /** The dialog open now, or null. */
    static HarvaneDialogOverlay* openDialog()
    {
        const auto open = HarvaneDialogOverlay::getOpenOverlays();
        return open.isEmpty() ? nullptr : open.getLast();
    }

    const juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getChildFile ("harvane_picker_test_" + juce::Uuid().toString()) };
    AppState state { folder.getChildFile ("saved_progressions.xml") };
    juce::Component window;
};

} // namespace harvane::test
