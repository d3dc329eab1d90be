#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "state/AppState.h"
#include "ui/common/LineFittedLabel.h"

namespace harvane
{

class SidebarTrashIcon;

/** The panel of saved progressions at the left edge of the editor.

    It lists the library by folder: a folder row (click: collapse or expand it) followed by the
    rows of its progressions (click: load it, asking first when the session holds chords; the
    trash zone: delete it, after a confirmation). A header link collapses or expands all folders,
    "+  New progression" clears the session after a confirmation, and two counts tell how many
    chords the session holds and how many progressions are saved. A handle on the right edge
    resizes the sidebar (140 to 400 pixels) and, clicked in its middle, collapses it to 8 pixels.

    The library is changed only through the model's library operations, each of which saves its
    one change into the shared file, so that another instance's saves are never dropped. The list
    is rebuilt from the model on every change message. Message thread only.
*/
class SidebarComponent  : public juce::Component,
                          public juce::ChangeListener
{
public:
    static constexpr int minimumWidth = 140;
    static constexpr int maximumWidth = 400;
    static constexpr int collapsedWidth = 8;

    /** Builds the children, listens to the model and fills the list. */
    explicit SidebarComponent (AppState& model);
    ~SidebarComponent() override;

    /** Called after the user changed the sidebar's width or collapsed state; the editor lays
        its panels out again. */
    std::function<void()> onLayoutChanged;

    /** True while only the 8-pixel handle shows. The editor restores it with setCollapsed. */
    bool collapsed = false;

    /** The expanded width in logical pixels; dragging keeps it within 140 to 400, and the editor
        clamps a restored value to the same range before setting it. */
    int width = 208;

    /** Re-applies the theme to the children that keep colours (the button and the labels). */
    void refreshTheme();

    /** Collapses or expands without telling the owner (used when a stored layout is restored). */
    void setCollapsed (bool shouldBeCollapsed);

    /** Collapses or expands as a click on the handle does, then calls onLayoutChanged. */
    void toggleCollapsed();

    /** 8 when collapsed, else width. */
    int getPreferredWidth() const noexcept;

    /** Shows what the collapsed state shows: only the handle, or every child (the header link
        only when the library holds a saved progression). */
    void updateCollapsedState();

    /** Brings the rows, the header link's text and the counts up to date with the model. */
    void rebuildList();

    /** True when some folder of the library holds a saved progression and every folder that
        holds one is collapsed. */
    bool allFoldersCollapsed() const;

    /** Asks "Replace Progression" with "Overwrite" (primary) and "Cancel" in the window that holds
        the anchor, and runs the action only for "Overwrite". */
    static void confirmReplacingProgression (juce::Component* anchor, std::function<void()> action);

    //==============================================================================
    /** The scrolled list of folder and progression rows. */
    class ItemList  : public juce::Component
    {
    public:
        ItemList() = default;
        ~ItemList() override;

        /** Makes the rows show the model's library, then lays them out. A row that shows the
            same folder or entry as before is kept and only told what changed, so a change of
            one entry in a library of thousands builds one row, not thousands. */
        void rebuild (AppState& model);

        juce::OwnedArray<juce::Component> rows;
        std::vector<bool> isFolderRow;
        std::vector<std::pair<int, int>> guides;   ///< each folder's guide line: top and bottom

        void paint (juce::Graphics&) override;
        void resized() override;

    private:
        std::vector<juce::String> rowKeys;   ///< what each row shows: a folder's name or an entry's id

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ItemList)
    };

    /** A folder's row: disclosure triangle, colour swatch, name and count. */
    class FolderItem  : public juce::Component
    {
    public:
        FolderItem (AppState& model, const juce::String& folderName, int colourIndex, bool collapsed, int count);
        ~FolderItem() override;

        /** Takes the folder's colour, collapsed flag and count; repaints when one changed. */
        void show (int newColourIndex, bool isCollapsed, int newCount);

        AppState* model;
        juce::String folderName;
        int colourIndex;
        bool collapsed;
        int count;
        bool hovered = false;

        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FolderItem)
    };

    /** A saved progression's row: name, chord symbols and, under the mouse, a trash zone. */
    class SavedItem  : public juce::Component
    {
    public:
        SavedItem (AppState& model, const juce::String& progressionId, const juce::String& name,
                   const juce::String& subtitle);
        ~SavedItem() override;

        /** Takes the entry's name and chord symbols and whether it is unsaved; repaints when
            one changed. */
        void show (const SavedProgression& entry, bool isUnsaved);

        /** True for a point of the trash zone, in row coordinates. */
        bool isInDeleteZone (juce::Point<int> position) const noexcept;

        AppState* model;
        juce::String progressionId;
        juce::String name;
        juce::String subtitle;
        bool unsaved = false;    ///< its last change is not in the library file: marked "Not saved"
        bool hovered = false;
        bool deleteHovered = false;

        void mouseMove (const juce::MouseEvent&) override;
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

    private:
        void updateDeleteHover (juce::Point<int> position);

        juce::StringArray shownSymbols;   ///< what subtitle was joined from

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SavedItem)
    };

    /** The "Expand all" / "Collapse all" link. */
    class HeaderLink  : public juce::Component
    {
    public:
        HeaderLink() = default;
        ~HeaderLink() override;

        std::function<void()> onClick;
        juce::String text;
        bool hovered = false;

        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaderLink)
    };

    /** The handle on the right edge: drag to resize, click its middle band to collapse or expand. */
    class VerticalSplitter  : public juce::Component
    {
    public:
        VerticalSplitter() = default;
        ~VerticalSplitter() override;

        /** True for a y within 16 pixels of the middle, where a click toggles. */
        bool isInToggleBand (int y) const noexcept;

        std::function<void (int)> onDrag;   ///< horizontal movement since the last call
        std::function<void()> onToggle;
        bool hovered = false;
        bool toggleHovered = false;
        bool pressedOnToggle = false;
        bool collapsed = false;             ///< the sidebar's, to draw the arrow
        int lastDragX = 0;

        void mouseMove (const juce::MouseEvent&) override;
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

    private:
        int xInSidebar (const juce::MouseEvent&) const;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VerticalSplitter)
    };

    //==============================================================================
    // The children, reachable so that the editor's tour and tests can find them.

    std::unique_ptr<VerticalSplitter> splitter;
    juce::TextButton newProgressionButton { "+  New progression" };
    juce::Label savedLabel { {}, "SAVED" };
    LineFittedLabel countLabel;   ///< two lines at every width: squeezed, then cut
    std::unique_ptr<HeaderLink> headerLink;
    std::unique_ptr<juce::Viewport> viewport;
    std::unique_ptr<ItemList> itemList;

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

private:
    void dragWidth (int distance);
    void askToStartNewProgression();
    void toggleAllFolders();

    AppState& model;
    juce::SharedResourcePointer<SidebarTrashIcon> trashIcon;   // parsed once while any sidebar exists

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SidebarComponent)
};

} // namespace harvane
