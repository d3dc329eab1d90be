/*
 * Drives the save dialog that showSaveProgressionDialog opens over a panel, using a fixture
 * library of five entries and a three-chord progression. Text typed into a field reaches the
 * dialog's listeners only through posted messages, so every edit is followed by draining the
 * message queue before button states are read. The tests cover which buttons are enabled and what
 * each button or Return writes to disk. They also cover the folder menu, a failed library write,
 * and where keyboard focus lands.
 */
#include "ui/progression/LibraryUiTestSupport.h"

#include "ui/progression/SaveProgressionDialog.h"

namespace harvane::test
{
namespace
{
class SaveProgressionDialogTest  : public LibraryUiTest
{
protected:
    // The panel lives inside the test window, so the overlay attaches to that window and
    // waitUntilClosed can look for it there.
    SaveProgressionDialogTest()
    {
        window.addAndMakeVisible (panel);
        panel.setBounds (300, 500, 900, 300);
        useFixtureLibrary();
        model->progression = { Chord ("D", "min"), Chord ("G", "7"), Chord ("C", "maj") };
    }

    void open()
    {
        // The fields are filled from the model when the dialog opens. Tests that load an entry do
        // so before calling open.
        overlay = showSaveProgressionDialog (*model, &panel);
        content = dynamic_cast<SaveDialogContent*> (overlay->getContent());
        ASSERT_NE (content, nullptr);
    }

    /** Types into a field as the user does: the field's text changes and it tells its listeners,
        through a posted message. */
    static void type (juce::TextEditor& field, const juce::String& text)
    {
        // Passing true makes setText notify listeners through a posted message. Draining the queue
        // right after makes the buttons reflect the new text.
        field.setText (text, true);
        deliverPostedMessages();
    }

    static void deliverPostedMessages()
    {
        // Dispatches pending messages until the call reports that none was dispatched.
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {
        }
    }

    void pressReturnIn (juce::TextEditor& field)
    {
        // Calls keyPressed directly, so Return reaches the field whether or not it has focus.
        field.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    }

    /** Which buttons are enabled, as "Cancel Save+" style text: a "-" marks a disabled one. */
    juce::String buttonStates() const
    {
        juce::StringArray states;

        for (int i = 0; i < overlay->getNumButtons(); ++i)
            states.add (juce::String (i) + (overlay->getButton (i)->isEnabled() ? "+" : "-"));

        return states.joinIntoString (" ");
    }

    // True only while this overlay is the topmost dialog. A null overlay never counts as open.
    bool isOpen() const    { return topDialog() == overlay && overlay != nullptr; }

    bool waitUntilClosed()
    {
        return runMessagesUntil ([this] { return HarvaneDialogOverlay::getOpenOverlays (&window).isEmpty(); });
    }

    juce::StringArray namesOnDisk() const
    {
        juce::StringArray names;

        // Entries are rendered as "name @ folder", the form that the expected strings in the tests
        // use.
        for (const auto& e : onDisk().library)
            names.add (e.name + " @ " + e.folder);

        return names;
    }

    juce::Component panel;
    HarvaneDialogOverlay* overlay = nullptr;
    SaveDialogContent* content = nullptr;
};
} // namespace

TEST_F (SaveProgressionDialogTest, WithoutAnActiveEntrySaveWaitsForANameAndAFolder)
{
    open();
    EXPECT_TRUE (content->folderField.isEmpty());
    EXPECT_TRUE (content->nameField.isEmpty());
    EXPECT_EQ (content->getWidth(), 412);
    EXPECT_EQ (content->getHeight(), 102);

    struct Step { const char* folder; const char* name; const char* buttons; };
    // Steps run in order on the same dialog. Save (button 1) enables only once both folder and
    // name hold something other than spaces.
    const Step steps[] = {
        { "",        "",         "0+ 1-" },
        { "",        "Verse",    "0+ 1-" },
        { "   ",     "Verse",    "0+ 1-" },
        { "jazz",    "  ",       "0+ 1-" },
        { "jazz",    "Verse",    "0+ 1+" },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (juce::String ("folder '") + step.folder + "', name '" + step.name + "'");
        type (content->folderField, step.folder);
        type (content->nameField, step.name);
        EXPECT_EQ (buttonStates(), step.buttons);
    }

    pressReturnIn (content->nameField);
    ASSERT_TRUE (waitUntilClosed());

    EXPECT_EQ (model->takeStatusText(), "Verse saved");
    // The index is 5 because the new entry follows the fixture's five. "jazz" was stored under the
    // existing "Jazz".
    EXPECT_EQ (model->savedProgressions.back().folder, "Jazz") << "a folder typed in another case is the existing one";
    EXPECT_EQ (model->activeId, model->savedProgressions.back().id);
    EXPECT_EQ (namesOnDisk()[5], "Verse @ Jazz");
}

TEST_F (SaveProgressionDialogTest, ReturnPressesSaveExistingUntilTheFolderChanges)
{
    struct Case { const char* what; const char* folder; const char* name; const char* buttons;
                  const char* status; const char* savedAs; };
    // Each case reloads entry "d" (Dance in Pop) and appends an E minor chord. Button 2 stays
    // enabled while the trimmed folder matches Pop in any case. A different folder disables it,
    // and Return then saves a new entry.
    const Case cases[] = {
        { "as opened",                     nullptr,       nullptr,     "0+ 1+ 2+", "Dance updated",  "Dance @ Pop" },
        { "renamed",                       nullptr,       "Dance II",  "0+ 1+ 2+", "Dance II updated", "Dance II @ Pop" },
        { "the same folder in other case", "  pOP ",      nullptr,     "0+ 1+ 2+", "Dance updated",  "Dance @ Pop" },
        { "another folder",                "Jazz",        nullptr,     "0+ 1+ 2-", "Dance saved",    "Dance @ Jazz" },
        { "a new folder",                  "Ballads",     nullptr,     "0+ 1+ 2-", "Dance saved",    "Dance @ Ballads" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        useFixtureLibrary();
        model->loadSavedProgression ("d");
        model->progression.push_back (Chord ("E", "min"));

        open();
        EXPECT_EQ (content->folderField.getText(), "Pop");
        EXPECT_EQ (content->nameField.getText(), "Dance");
        // The caret sits after the three letters of "Pop".
        EXPECT_EQ (content->folderField.getCaretPosition(), 3);

        if (c.folder != nullptr)
            type (content->folderField, c.folder);

        if (c.name != nullptr)
            type (content->nameField, c.name);

        EXPECT_EQ (buttonStates(), c.buttons);
        pressReturnIn (content->folderField);
        ASSERT_TRUE (waitUntilClosed());

        EXPECT_EQ (model->takeStatusText(), c.status);
        EXPECT_TRUE (namesOnDisk().contains (c.savedAs)) << namesOnDisk().joinIntoString (", ");

        const auto updated = juce::String (c.status).endsWith ("updated");
        EXPECT_EQ (model->activeId == "d", updated) << "an update keeps the entry's id; a new save makes a new one active";
        EXPECT_EQ (onDisk().library.size(), updated ? 5u : 6u);
    }
}

TEST_F (SaveProgressionDialogTest, OnlyTheActionsButtonsSaveAndOnlyWhileEnabled)
{
    struct Case { const char* what; bool active; const char* name; int result; int entriesAfter; };
    // The result is the button index passed to dismiss, where -1 stands for Escape or a click
    // outside. Button 1 with an existing name still adds an entry, but a blank name adds none.
    const Case cases[] = {
        { "Cancel",                                false, "Verse", 0,  5 },
        { "Escape or a click outside",             false, "Verse", -1, 5 },
        { "Save New with an existing entry's name", true, "Dance", 1,  6 },
        { "a blank name saves nothing",            true,  "   ",   1,  5 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        useFixtureLibrary();

        if (c.active)
            model->loadSavedProgression ("d");

        open();
        type (content->folderField, "Pop");
        type (content->nameField, c.name);

        if (c.result < 0)
            overlay->dismiss (-1);
        else
            overlay->dismiss (c.result);   // as a click would, whatever the button's state

        ASSERT_TRUE (waitUntilClosed());
        EXPECT_EQ ((int) onDisk().library.size(), c.entriesAfter);
    }

    // Return while the fitting button is disabled keeps the dialog open and saves nothing.
    model->activeId = {};
    open();
    type (content->nameField, "Verse");
    pressReturnIn (content->nameField);
    // Gives any posted close a chance to run before checking that the dialog is still open.
    runMessagesFor (20);
    ASSERT_TRUE (isOpen());
    EXPECT_EQ (onDisk().library.size(), 5u);

    // Escape in a field closes it without saving.
    content->nameField.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (waitUntilClosed());
    EXPECT_EQ (onDisk().library.size(), 5u);
}

TEST_F (SaveProgressionDialogTest, TheFolderMenuListsFoldersHoldingProgressionsAndFillsTheField)
{
    open();

    // "jazz" and "Empty" hold nothing; the entry in "Demos" has no folder record but shows as one.
    EXPECT_EQ (content->folderMenuNames(), juce::StringArray ("Jazz", "Pop", "Demos"));

    type (content->nameField, "Verse");
    const auto names = content->folderMenuNames();

    // Menu results count from 1 into names, so 0 is a dismissed menu and 2 picks "Pop".
    SaveDialogContent::applyFolderMenuResult (content, names, 0);
    EXPECT_TRUE (content->folderField.isEmpty()) << "a dismissed menu changes nothing";

    SaveDialogContent::applyFolderMenuResult (content, names, 2);
    deliverPostedMessages();
    EXPECT_EQ (content->folderField.getText(), "Pop");
    EXPECT_EQ (content->folderField.getCaretPosition(), 3);
    EXPECT_EQ (buttonStates(), "0+ 1+") << "choosing a folder updates the buttons";

    // Null content stands for a dialog closed while the menu was up. The call must then do
    // nothing.
    SaveDialogContent::applyFolderMenuResult ({}, names, 1);   // the dialog was closed meanwhile

    model->savedProgressions.clear();
    EXPECT_TRUE (content->folderMenuNames().isEmpty());
    // With no folders to list, the click opens no menu, so there is nothing for
    // dismissAllActiveMenus to close.
    content->arrowPad.mouseUp (mouseEventAt (content->arrowPad, { 13, 13 }));   // nothing to list: no menu
    EXPECT_EQ (juce::PopupMenu::dismissAllActiveMenus(), false);
}

TEST_F (SaveProgressionDialogTest, AFailedLibraryWriteIsToldInsteadOfSaved)
{
    // Something that is no folder now sits where the library's folder was.
    libraryFolder.deleteRecursively();
    // A plain file where the library folder belongs makes the write fail.
    libraryFolder.replaceWithText ("not a folder");

    open();
    type (content->folderField, "Pop");
    type (content->nameField, "Lost chords");
    pressReturnIn (content->nameField);
    ASSERT_TRUE (waitUntilClosed());

    EXPECT_EQ (model->getLastingStatusText(), "Couldn't save library");
    EXPECT_TRUE (model->takeStatusText().isEmpty()) << "nothing claims it was saved";
    EXPECT_TRUE (model->isLibraryEntryUnsaved (model->activeId));
    // Removes the text file so the library location is free again for later tests.
    libraryFolder.deleteFile();
}

TEST_F (SaveProgressionDialogTest, TheFocusWaitsOnTheDialogAndTheFirstKeyTypedStartsTheName)
{
    ASSERT_TRUE (displayReady);
    // Needs a real display and a window on the desktop, because focus and key routing go through
    // the window's peer.
    ScopedKeyboardFocusTurn focusTurn;
    window.addToDesktop (0);
    window.setVisible (true);

    open();
    ASSERT_TRUE (runMessagesUntil ([this] { return overlay->hasKeyboardFocus (false); }, 60000));
    deliverPostedMessages();
    EXPECT_TRUE (overlay->hasKeyboardFocus (false)) << "both fields stay unfocused, showing their placeholders";

    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);
    // Sends the key as a real keystroke through the peer. With no field focused, the dialog routes
    // it into the name field, which takes focus and the character.
    peer->handleKeyPress (juce::KeyPress ('J', juce::ModifierKeys::shiftModifier, 'J'));
    deliverPostedMessages();
    EXPECT_TRUE (content->nameField.hasKeyboardFocus (false));
    EXPECT_EQ (content->nameField.getText(), "J");
    EXPECT_TRUE (content->folderField.isEmpty());

    overlay->dismiss (-1);
    ASSERT_TRUE (waitUntilClosed());
    // Takes the window off the desktop again so later tests start without a peer.
    window.removeFromDesktop();
}

} // namespace harvane::test
