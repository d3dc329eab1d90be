// A library save that fails (a read-only folder, a full disk) while the window is open: the old
// file stays byte for byte, the user is told until they dismiss it, no entry is shown or counted
// as saved that is not, and quitting with such changes asks first, where only a press on
// "Quit Anyway" quits.

#include "ui/editor/OnScreenEditorTest.h"

#include "state/LibraryFile.h"
#include "state/PersistenceTestSupport.h"
#include "ui/editor/UnsavedLibraryOnQuit.h"

#include "support/ScopedFileSizeLimit.h"
#include "support/ScopedReadOnlyFolder.h"

#include <optional>

namespace harvane::test
{

class EditorLibrarySaveTest  : public OnScreenEditorTest
{
protected:
    /** The sidebar row of the entry with that id, or null when none shows it. */
    SidebarComponent::SavedItem* rowOf (const juce::String& entryId) const
    {
        for (auto* row : editor->sidebar.itemList->rows)
            if (auto* saved = dynamic_cast<SidebarComponent::SavedItem*> (row); saved != nullptr && saved->progressionId == entryId)
                return saved;

        return nullptr;
    }

    juce::Array<HarvaneDialogOverlay*> openDialogs() const    { return HarvaneDialogOverlay::getOpenOverlays (editor.get()); }

    bool rowMarkedUnsaved (const juce::String& entryId) const
    {
        auto* row = rowOf (entryId);
        return row != nullptr && row->unsaved;
    }

    /** The second line of the sidebar's count: what the library holds. */
    juce::String libraryCountLine() const
    {
        return juce::StringArray::fromLines (editor->sidebar.countLabel.getText())[1];
    }

    /** True when every line of the sidebar's count is drawn whole: at most squeezed as far as
        the label allows, never cut short. */
    bool countLinesFit() const
    {
        const auto& label = editor->sidebar.countLabel;
        const auto width = (float) label.getBorderSize().subtractedFrom (label.getLocalBounds()).getWidth();

        for (const auto& line : juce::StringArray::fromLines (label.getText()))
            if (label.getFont().getStringWidthFloat (line) * label.getMinimumHorizontalScale() > width)
                return false;

        return true;
    }
};

TEST_F (EditorLibrarySaveTest, AFailedSaveLeavesTheFileMarksTheEntryAndIsToldUntilDismissed)
{
    struct Case { const char* what; bool readOnly; };
    const Case cases[] = { { "read-only folder", true }, { "full disk", false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& model = makeProcessor().appState;
        open();
        const auto before = bytesOf (data.libraryFile());
        ASSERT_GT (before.size(), 0u);

        std::optional<ScopedReadOnlyFolder> readOnly;
        std::optional<ScopedFileSizeLimit> fullDisk;

        if (c.readOnly)
            readOnly.emplace (data.folder);
        else
            fullDisk.emplace (512);

        model.saveProgressionAs ("Lost idea", {});

        EXPECT_TRUE (runMessagesUntil ([&] { return rowMarkedUnsaved (model.activeId); }, 60000))
            << "the new entry is marked as not saved";
        EXPECT_EQ (bytesOf (data.libraryFile()), before) << "the old file, byte for byte";
        ASSERT_NE (rowOf (model.savedProgressions.front().id), nullptr);
        EXPECT_FALSE (rowOf (model.savedProgressions.front().id)->unsaved);

        // "saved" counts what the file holds; the entry it lacks is counted apart.
        const auto dot = juce::String::fromUTF8 (" \xc2\xb7 ");
        const auto inFile = (int) readLibraryFile (data.libraryFile()).library.size();
        EXPECT_EQ (libraryCountLine(), "saved" + dot + juce::String (inFile) + dot + "1 not saved");
        EXPECT_TRUE (countLinesFit()) << editor->sidebar.countLabel.getWidth();

        EXPECT_TRUE (runMessagesUntil ([this] { return editor->toast.getMessage() == "Couldn't save library"; }, 60000));
        editor->toast.timerCallback();   // the end of a brief text's time
        EXPECT_EQ (editor->toast.getMessage(), "Couldn't save library") << "it stays until the user dismisses it";

        // The pill takes the click that dismisses it, and nothing else does.
        const auto pill = editor->toast.getPillBounds();
        EXPECT_FALSE (editor->toast.hitTest (pill.getX() - 5, pill.getCentreY()));
        ASSERT_TRUE (editor->toast.hitTest (pill.getCentreX(), pill.getCentreY()));
        editor->toast.mouseUp (mouseEventAt (editor->toast, pill.getCentre()));
        EXPECT_TRUE (runMessagesUntil ([this] { return editor->toast.getMessage().isEmpty(); }, 60000));
        EXPECT_TRUE (rowMarkedUnsaved (model.activeId)) << "dismissed, the entry is still not saved";

        // A window opened again still marks and counts it.
        close();
        open();
        EXPECT_TRUE (runMessagesUntil ([&] { return rowMarkedUnsaved (model.activeId); }, 60000));
        EXPECT_EQ (libraryCountLine(), "saved" + dot + juce::String (inFile) + dot + "1 not saved");
        EXPECT_EQ (bytesOf (data.libraryFile()), before);

        readOnly.reset();
        fullDisk.reset();

        // Once the folder takes it again, the next change writes it too.
        model.saveProgressionAs ("Next idea", {});
        EXPECT_FALSE (model.hasUnsavedLibraryChanges());

        const auto noRowMarked = [this]
        {
            const auto& rows = editor->sidebar.itemList->rows;
            return std::none_of (rows.begin(), rows.end(), [] (auto* row)
            {
                auto* saved = dynamic_cast<SidebarComponent::SavedItem*> (row);
                return saved != nullptr && saved->unsaved;
            });
        };

        EXPECT_TRUE (runMessagesUntil ([&] { return rowOf (model.activeId) != nullptr && noRowMarked(); }, 60000));
        EXPECT_TRUE (readLibraryFile (data.libraryFile()).library.size() == model.savedProgressions.size());
        EXPECT_EQ (libraryCountLine(), "saved" + dot + juce::String ((int) model.savedProgressions.size()));

        close();
        processor.reset();
        data.folder.deleteRecursively();
    }
}

TEST_F (EditorLibrarySaveTest, QuittingWithUnsavedLibraryChangesAsksFirst)
{
    auto& model = makeProcessor().appState;
    open();

    {
        ScopedReadOnlyFolder readOnly (data.folder);
        model.saveProgressionAs ("Lost idea", {});

        editor->toolbar.handleKebabMenuResult (502);   // "Quit"

        auto dialogs = openDialogs();
        ASSERT_EQ (dialogs.size(), 1) << "quitting says that library changes would be lost";
        dialogs[0]->triggerButton (buttonLabelled (*dialogs[0], "Cancel"));
        ASSERT_TRUE (runMessagesUntil ([this] { return openDialogs().isEmpty(); }, 60000));
        EXPECT_TRUE (model.hasUnsavedLibraryChanges());
    }

    // With room again, quitting writes the changes first and has nothing to ask (a question
    // would be open at once).
    editor->toolbar.handleKebabMenuResult (502);
    EXPECT_TRUE (openDialogs().isEmpty());
    EXPECT_FALSE (model.hasUnsavedLibraryChanges());
    EXPECT_EQ (readLibraryFile (data.libraryFile()).library.back().name, "Lost idea");
}

TEST_F (EditorLibrarySaveTest, LibraryNotSavedQuitsOnlyForAPressOnQuitAnyway)
{
    struct Case { const char* what; std::function<void (HarvaneDialogOverlay&)> answer; bool quits; };

    const Case cases[] = {
        { "Return",  [this] (auto& dialog) { EXPECT_EQ (pressAnswering (dialog, returnKey()), buttonLabelled (dialog, "Cancel")); }, false },
        { "Escape",  [this] (auto& dialog) { EXPECT_EQ (pressAnswering (dialog, escape()), -1); }, false },
        { "a click on Quit Anyway", [this] (auto& dialog) { click (*dialog.getButton (buttonLabelled (dialog, "Quit Anyway"))); }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        openOnScreen ({});
        auto& model = processor->appState;
        const auto before = bytesOf (data.libraryFile());
        ScopedReadOnlyFolder readOnly (data.folder);
        model.saveProgressionAs ("Lost idea", {});
        ASSERT_TRUE (model.hasUnsavedLibraryChanges());

        // As the standalone program asks when its window is closed or the system quits it.
        int quits = 0;
        quitUnlessLibraryChangesAreLost (*processor, [&quits] { ++quits; });

        auto* dialog = topDialog();
        ASSERT_NE (dialog, nullptr) << "quitting asks first";
        ASSERT_EQ (dialog->getNumButtons(), 2);
        ASSERT_GE (buttonLabelled (*dialog, "Quit Anyway"), 0);
        ASSERT_TRUE (runMessagesUntil ([&] { return focusIsInside (dialog); }, 60000));

        c.answer (*dialog);
        ASSERT_TRUE (runMessagesUntil ([this] { return openDialogs().isEmpty(); }, 60000));

        EXPECT_EQ (quits, c.quits ? 1 : 0);
        EXPECT_TRUE (model.hasUnsavedLibraryChanges()) << "the changes are still held";
        EXPECT_TRUE (runMessagesUntil ([&] { return rowMarkedUnsaved (model.activeId); }, 60000)) << "and still marked";
        EXPECT_EQ (bytesOf (data.libraryFile()), before);
    }
}

} // namespace harvane::test
