#pragma once

// What the sidebar and save dialog tests share: a model whose library lives in a temporary
// folder, a window stand-in to show dialogs in, and a small library with the awkward cases.

#include "ui/UiTestSupport.h"

#include "state/AppState.h"
#include "state/LibraryFile.h"
#include "ui/common/HarvaneDialogOverlay.h"

namespace harvane::test
{

class LibraryUiTest  : public UiTest
{
protected:
    LibraryUiTest()
    {
        libraryFolder.createDirectory();
        model = std::make_unique<AppState> (libraryFile());
        window.setSize (1280, 860);
    }

    ~LibraryUiTest() override
    {
        // Whatever a test left open goes before the window it was shown in.
        for (auto* overlay : HarvaneDialogOverlay::getOpenOverlays())
            delete overlay;

        model.reset();
        libraryFolder.deleteRecursively();
    }

    juce::File libraryFile() const    { return libraryFolder.getChildFile ("saved_progressions.xml"); }

    static SavedProgression entry (const char* entryId, const char* name, const char* folder,
                                   std::vector<Chord> chords = {})
    {
        SavedProgression e;
        e.id = entryId;
        e.name = name;
        e.folder = folder;
        e.chords = std::move (chords);
        return e;
    }

    /** Folders "Jazz", "jazz" (differing only in case), "Empty" (holds nothing) and "Pop"
        (collapsed); entries "Autumn" (Jazz, C and Am), "Blue" (" JAZZ "), "Chorale" (in "Demos",
        which is no folder), "Dance" (Pop) and "Evening" ("jazz"). The file holds the same. */
    void useFixtureLibrary()
    {
        model->folders = { { "Jazz", 0, false }, { "jazz", 1, false }, { "Empty", 2, false }, { "Pop", 3, true } };
        model->savedProgressions = {
            entry ("a", "Autumn", "Jazz", { Chord ("C", "maj"), Chord ("A", "min") }),
            entry ("b", "Blue", " JAZZ "),
            entry ("c", "Chorale", "Demos"),
            entry ("d", "Dance", "Pop"),
            entry ("e", "Evening", "jazz"),
        };
        ASSERT_EQ (writeLibraryFile (libraryFile(), model->savedProgressions, model->folders, &model->libraryFileVersion),
                   LibraryWrite::written);
        model->activeId = {};
        model->takeStatusText();
        model->sendChangeMessage();
        model->dispatchPendingMessages();
    }

    LibraryFileContents onDisk() const    { return readLibraryFile (libraryFile()); }

    /** The dialog on top of the window, or null. */
    HarvaneDialogOverlay* topDialog() const
    {
        auto open = HarvaneDialogOverlay::getOpenOverlays (&window);
        return open.isEmpty() ? nullptr : open.getLast();
    }

    /** Answers the dialog on top with a result (a button index, or -1 for Escape) and lets the
        message loop run until it is gone. Returns false when there was no dialog. */
    bool answerDialog (int result)
    {
        auto* dialog = topDialog();

        if (dialog == nullptr)
            return false;

        if (result < 0)
            dialog->dismiss (-1);
        else
            dialog->triggerButton (result);

        return runMessagesUntil ([this] { return HarvaneDialogOverlay::getOpenOverlays (&window).isEmpty(); });
    }

    /** Delivers the model's pending change message, as the message loop would. */
    void deliverChanges()    { model->dispatchPendingMessages(); }

    juce::File libraryFolder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                   .getChildFile ("harvane_library_ui_" + juce::Uuid().toString()) };
    std::unique_ptr<AppState> model;
    juce::Component window;
};

} // namespace harvane::test
