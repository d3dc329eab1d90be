// A library save that fails (a read-only folder, a full disk) while the window is open: the old
// file stays byte for byte, the user is told until they dismiss it, no entry is shown as saved
// that is not, and quitting with such changes asks first.

#include "ui/editor/EditorTestSupport.h"

#include "state/LibraryFile.h"
#include "state/PersistenceTestSupport.h"
#include "ui/common/HarvaneDialogOverlay.h"

#include "support/ScopedFileSizeLimit.h"
#include "support/ScopedReadOnlyFolder.h"

#include <optional>

namespace harvane::test
{
namespace
{

} // namespace

class EditorLibrarySaveTest  : public EditorTest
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

        runMessagesFor (50);
        EXPECT_EQ (bytesOf (data.libraryFile()), before) << "the old file, byte for byte";

        auto* lost = rowOf (model.activeId);
        ASSERT_NE (lost, nullptr);
        EXPECT_TRUE (lost->unsaved) << "the new entry is marked as not saved";
        EXPECT_FALSE (rowOf (model.savedProgressions.front().id)->unsaved);

        EXPECT_EQ (editor->toast.getMessage(), "Couldn't save library");
        editor->toast.timerCallback();   // the end of a brief text's time
        EXPECT_EQ (editor->toast.getMessage(), "Couldn't save library") << "it stays until the user dismisses it";

        // The pill takes the click that dismisses it, and nothing else does.
        const auto pill = editor->toast.getPillBounds();
        EXPECT_FALSE (editor->toast.hitTest (pill.getX() - 5, pill.getCentreY()));
        ASSERT_TRUE (editor->toast.hitTest (pill.getCentreX(), pill.getCentreY()));
        editor->toast.mouseUp (mouseEventAt (editor->toast, pill.getCentre()));
        runMessagesFor (20);
        EXPECT_TRUE (editor->toast.getMessage().isEmpty());
        EXPECT_TRUE (rowOf (model.activeId)->unsaved) << "dismissed, the entry is still not saved";

        // A window opened again still marks it, and says so again.
        close();
        open();
        runMessagesFor (20);
        EXPECT_TRUE (rowOf (model.activeId)->unsaved);
        EXPECT_EQ (bytesOf (data.libraryFile()), before);

        readOnly.reset();
        fullDisk.reset();

        // Once the folder takes it again, the next change writes it too.
        model.saveProgressionAs ("Next idea", {});
        runMessagesFor (20);
        EXPECT_FALSE (model.hasUnsavedLibraryChanges());

        for (auto* row : editor->sidebar.itemList->rows)
        {
            if (auto* saved = dynamic_cast<SidebarComponent::SavedItem*> (row))
            {
                EXPECT_FALSE (saved->unsaved) << saved->name;
            }
        }

        EXPECT_TRUE (readLibraryFile (data.libraryFile()).library.size() == model.savedProgressions.size());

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
        dialogs[0]->triggerButton (0);   // "Cancel"
        ASSERT_TRUE (runMessagesUntil ([this] { return openDialogs().isEmpty(); }));
        EXPECT_TRUE (model.hasUnsavedLibraryChanges());
    }

    // With room again, quitting writes the changes first and has nothing to ask.
    editor->toolbar.handleKebabMenuResult (502);
    runMessagesFor (20);
    EXPECT_TRUE (openDialogs().isEmpty());
    EXPECT_FALSE (model.hasUnsavedLibraryChanges());
    EXPECT_EQ (readLibraryFile (data.libraryFile()).library.back().name, "Lost idea");
}

} // namespace harvane::test
