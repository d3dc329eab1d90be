/*
 * Tests the library sidebar by placing a sidebar built on the fixture's model in the test window
 * and driving its folder rows, entry rows, header link, splitter handle and new-progression button
 * with mouse events sent straight to their handlers. Results are read back from the sidebar's
 * rows, the library file on disk, the model and any dialog left open. Most checks follow a model
 * change with deliverChanges, so the sidebar is read only after it has handled pending change
 * messages. Helpers turn rows into text lines and bounds so whole lists compare at once, and
 * row<T> finds a row by its kind and name.
 */
#include "ui/progression/LibraryUiTestSupport.h"

#include "ui/progression/SidebarComponent.h"

namespace harvane::test
{
namespace
{
using Sidebar = SidebarComponent;

// Fixture that shows the sidebar at its preferred width and 800 pixels tall, and counts how often
// it reports a layout change.
class SidebarTest  : public LibraryUiTest
{
protected:
    SidebarTest()
    {
        window.addAndMakeVisible (sidebar);
        sidebar.setBounds (0, 0, sidebar.getPreferredWidth(), 800);
        // Plays the part of a parent layout: each report is counted and the sidebar is resized to
        // its new preferred width. The handle test relies on both, expecting getWidth to become 8
        // and the count to rise by exactly one when the sidebar collapses.
        sidebar.onLayoutChanged = [this] { ++layoutChanges; sidebar.setSize (sidebar.getPreferredWidth(), 800); };
    }

    /** The rows as text: "folder Name (count)" or "  Name | subtitle", with their places. */
    static juce::StringArray rowTextsOf (const Sidebar& shown)
    {
        juce::StringArray texts;

        // Rows are read in display order; a row that is neither a folder nor a saved entry adds no
        // line.
        for (auto* row : shown.itemList->rows)
        {
            // A collapsed folder named Pop holding one entry becomes "folder Pop (1) collapsed";
            // an entry line carries a trailing " (not saved)" when it is marked unsaved.
            if (auto* folder = dynamic_cast<Sidebar::FolderItem*> (row))
                texts.add ("folder " + folder->folderName + " (" + juce::String (folder->count) + ")"
                           + (folder->collapsed ? " collapsed" : ""));
            else if (auto* saved = dynamic_cast<Sidebar::SavedItem*> (row))
                texts.add ("  " + saved->name + " | " + saved->subtitle + (saved->unsaved ? " (not saved)" : ""));
        }

        return texts;
    }

    juce::StringArray rowTexts() const    { return rowTextsOf (sidebar); }

    /** Each row's bounds, in order. */
    static juce::Array<juce::Rectangle<int>> rowBoundsOf (const Sidebar& shown)
    {
        juce::Array<juce::Rectangle<int>> bounds;

        // Bounds are relative to the item list, so two sidebars at the same bounds give equal
        // arrays only if their rows are laid out alike.
        for (auto* row : shown.itemList->rows)
            bounds.add (row->getBounds());

        return bounds;
    }

    // These overloads let row<T> compare a folder by its folderName and an entry by its name.
    static juce::String rowName (const Sidebar::FolderItem& folder)    { return folder.folderName; }
    static juce::String rowName (const Sidebar::SavedItem& saved)      { return saved.name; }

    // Returns the first row of kind Row whose name matches exactly, so "Jazz" and "jazz" are
    // different rows. If nothing matches it throws, which fails the test instead of handing back a
    // null reference.
    template <typename Row>
    Row& row (const juce::String& text)
    {
        for (auto* r : sidebar.itemList->rows)
        {
            auto* typed = dynamic_cast<Row*> (r);

            if (typed != nullptr && rowName (*typed) == text)
                return *typed;
        }

        throw std::runtime_error ("no such row: " + text.toStdString());
    }

    // Press and release at the same point, delivered directly to the component's own handlers.
    static void click (juce::Component& component, juce::Point<int> position)
    {
        component.mouseDown (mouseEventAt (component, position));
        component.mouseUp (mouseEventAt (component, position));
    }

    static void clickMiddleOf (juce::Component& component)
    {
        click (component, component.getLocalBounds().getCentre());
    }

    // Folder names in the file's order, each collapsed one suffixed with " collapsed".
    juce::StringArray folderFlagsOnDisk() const
    {
        juce::StringArray flags;

        for (const auto& folder : onDisk().folders)
            flags.add (folder.name + (folder.collapsed ? " collapsed" : ""));

        return flags;
    }

    // Built from the fixture's model as a member, before the constructor body adds it to the
    // window.
    Sidebar sidebar { *model };
    int layoutChanges = 0;
};
} // namespace

TEST_F (SidebarTest, EveryEntryIsListedUnderItsFolderWithCountsSubtitlesAndGuides)
{
    useFixtureLibrary();
    // Kept to show that listing the library leaves the file byte for byte unchanged.
    const auto fileBefore = libraryFile().loadFileAsString();
    deliverChanges();

    const auto dot = juce::String::fromUTF8 (" \xc2\xb7 ");
    const juce::StringArray expected {
        "folder Jazz (3)",
        "  Autumn | C" + dot + "Am",
        "  Blue | ",
        "  Evening | ",
        "folder Pop (1) collapsed",
        "folder Demos (1)",          // its folder is missing from the library; shown, not written
        "  Chorale | ",
    };
    EXPECT_EQ (rowTexts(), expected);

    // The expected guide spans as start and end pairs, then the list's total height of 284.
    const std::vector<std::pair<int, int>> guides { { 28, 176 }, { 234, 282 } };
    EXPECT_EQ (sidebar.itemList->guides, guides);
    EXPECT_EQ (sidebar.itemList->getHeight(), 284);

    // First line counts chords in the session, second counts saved entries.
    EXPECT_EQ (sidebar.countLabel.getText(), "chords in session" + dot + "2\nsaved" + dot + "5");
    EXPECT_EQ (sidebar.headerLink->text, "Collapse all");
    EXPECT_TRUE (sidebar.headerLink->isVisible());
    EXPECT_EQ (libraryFile().loadFileAsString(), fileBefore) << "showing a missing folder writes nothing";
}

TEST_F (SidebarTest, AnEmptyLibraryShowsNoRowsAndNoHeaderLink)
{
    // Entries, folders and session are all emptied before one change message is sent.
    model->savedProgressions.clear();
    model->folders.clear();
    model->progression.clear();
    model->sendChangeMessage();
    deliverChanges();

    const auto dot = juce::String::fromUTF8 (" \xc2\xb7 ");
    EXPECT_TRUE (sidebar.itemList->rows.isEmpty());
    EXPECT_FALSE (sidebar.headerLink->isVisible());
    EXPECT_EQ (sidebar.countLabel.getText(), "chords in session" + dot + "0\nsaved" + dot + "0");
}

TEST_F (SidebarTest, TheCountLabelKeepsItsTwoLinesAtEveryWidth)
{
    // Both lines at their longest: many chords, and entries the file lacks counted apart.
    model->progression.assign (128, Chord ("C", "maj"));
    // The session of 128 chords is assigned first, then the fixture library is loaded on top of
    // it.
    useFixtureLibrary();

    // Every entry but the first is marked unsaved, so the second line also gains its "not saved"
    // part and both lines are at their longest.
    for (size_t i = 1; i < model->savedProgressions.size(); ++i)
        model->unsavedLibraryEntryIds.add (model->savedProgressions[i].id);

    model->sendChangeMessage();
    deliverChanges();

    /** The runs of pixel rows that hold ink: one per line of text drawn. */
    const auto linesDrawn = [] (const juce::Image& image)
    {
        int lines = 0;
        bool inLine = false;

        for (int y = 0; y < image.getHeight(); ++y)
        {
            bool ink = false;

            for (int x = 0; x < image.getWidth() && ! ink; ++x)
                ink = image.getPixelAt (x, y).getAlpha() > 0;

            lines += ink && ! inLine ? 1 : 0;
            inLine = ink;
        }

        return lines;
    };

    // The narrowest width, a middle width and the widest width the sidebar allows.
    for (const auto width : { Sidebar::minimumWidth, 200, Sidebar::maximumWidth })
    {
        SCOPED_TRACE (width);
        sidebar.setSize (width, 800);
        EXPECT_EQ (linesDrawn (paintToImage (sidebar.countLabel)), 2);
    }
}

TEST_F (SidebarTest, FolderRowsAndTheHeaderLinkCollapseAndExpandThroughTheFile)
{
    useFixtureLibrary();
    deliverChanges();

    // A click on a folder row writes its collapsed flag to the file; here only Jazz changes.
    clickMiddleOf (row<Sidebar::FolderItem> ("Jazz"));
    deliverChanges();
    EXPECT_EQ (folderFlagsOnDisk(), juce::StringArray ("Jazz collapsed", "jazz", "Empty", "Pop collapsed", "Demos"));
    // With Jazz and Pop collapsed, the link offers to expand even though "jazz", "Empty" and Demos
    // are not collapsed.
    EXPECT_EQ (sidebar.headerLink->text, "Expand all") << "folders without entries, and a missing one, do not count";

    // Expand all clears every flag in the file.
    clickMiddleOf (*sidebar.headerLink);
    deliverChanges();
    EXPECT_EQ (folderFlagsOnDisk(), juce::StringArray ("Jazz", "jazz", "Empty", "Pop", "Demos"));
    EXPECT_EQ (sidebar.headerLink->text, "Collapse all");

    clickMiddleOf (*sidebar.headerLink);
    deliverChanges();
    EXPECT_EQ (folderFlagsOnDisk(), juce::StringArray ("Jazz collapsed", "jazz collapsed", "Empty collapsed", "Pop collapsed", "Demos"))
        << "collapse all also sets the flags of folders without entries";

    // The file after collapse all, to show the Demos row's click writes nothing.
    const auto before = libraryFile().loadFileAsString();
    clickMiddleOf (row<Sidebar::FolderItem> ("Demos"));
    deliverChanges();
    EXPECT_EQ (libraryFile().loadFileAsString(), before) << "a missing folder has no flag to save";
}

TEST_F (SidebarTest, CollapsingAFolderKeepsWhatAnotherInstanceSavedMeanwhile)
{
    useFixtureLibrary();
    deliverChanges();

    // A second state on the same file saves an entry the sidebar has not seen.
    AppState other (libraryFile());
    other.saveProgressionAs ("From the other window", "Pop");

    // No change is delivered before the file is read, so the write under test happens during the
    // click itself. It must keep the other instance's new entry.
    clickMiddleOf (row<Sidebar::FolderItem> ("Jazz"));

    auto names = juce::StringArray();

    for (const auto& e : onDisk().library)
        names.add (e.name);

    EXPECT_TRUE (names.contains ("From the other window"));
    EXPECT_TRUE (onDisk().folders[0].collapsed);
}

TEST_F (SidebarTest, ClickingAProgressionLoadsItAskingFirstWhenTheSessionHasChords)
{
    useFixtureLibrary();

    // Answer 0 is Overwrite, 1 is Cancel and -1 is a dismissal without a choice.
    struct Case { const char* what; bool sessionHasChords; int answer; bool loads; };
    const Case cases[] = {
        { "empty session: no question",   false, 0,  true },
        { "Overwrite",                     true,  0,  true },
        { "Cancel",                        true,  1,  false },
        { "Escape or a click outside",     true,  -1, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        model->progression = c.sessionHasChords ? std::vector<Chord> { Chord ("G", "7") } : std::vector<Chord> {};
        // The active id is cleared each round, so becoming "a" shows that this round loaded
        // Autumn.
        model->activeId = {};
        model->sendChangeMessage();
        deliverChanges();

        // Released away from the row: the press began on it, so it still counts.
        auto& autumn = row<Sidebar::SavedItem> ("Autumn");
        // The press is inside the row; the release at (500, 300) is outside its bounds.
        autumn.mouseDown (mouseEventAt (autumn, { 100, 24 }));
        autumn.mouseUp (mouseEventAt (autumn, { 500, 300 }));

        EXPECT_EQ (topDialog() != nullptr, c.sessionHasChords);

        // The list is rebuilt, and the clicked row deleted, while the question is open.
        model->sendChangeMessage();
        deliverChanges();

        // The question is answered only after the rebuild, so the load must not depend on the row
        // that was clicked.
        if (c.sessionHasChords)
        {
            ASSERT_TRUE (answerDialog (c.answer));
        }

        EXPECT_EQ (model->activeId == "a", c.loads);
        // Autumn holds two chords. Without a load the session keeps its one chord, or stays empty.
        EXPECT_EQ (model->progression.size(), c.loads ? 2u : (c.sessionHasChords ? 1u : 0u));
    }
}

TEST_F (SidebarTest, TheTrashZoneAsksBeforeDeletingAndAnythingElseKeepsTheEntry)
{
    useFixtureLibrary();
    model->progression.clear();
    // Blue is made the active entry, which the final checks expect to be cleared by the delete.
    model->loadSavedProgression ("b");
    deliverChanges();

    struct Case { const char* what; int x; int answer; bool deleted; };
    // x of 7 and 26 fall in the trash zone and 27 just past it. The Delete case comes last, so the
    // earlier cases still find Blue in the file.
    const Case cases[] = {
        { "Cancel",                   7,  1,  false },
        { "Escape",                   26, -1, false },
        { "just right of the zone",   27, 1,  false },
        { "Delete",                   26, 0,  true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& blue = row<Sidebar::SavedItem> ("Blue");
        click (blue, { c.x, blue.getHeight() / 2 });

        // At x 27 the session is empty, so the click loads Blue without asking.
        if (c.x == 27)
        {
            EXPECT_EQ (topDialog(), nullptr) << "outside the zone the (empty) session just loads the entry";
            continue;
        }

        // answerDialog returning false means no dialog was open, which ends this case.
        ASSERT_TRUE (answerDialog (c.answer));
        deliverChanges();

        bool stillThere = false;

        for (const auto& e : onDisk().library)
            stillThere = stillThere || e.id == "b";

        EXPECT_EQ (stillThere, ! c.deleted);
    }

    // Only the Delete case removed Blue, so these describe its outcome.
    EXPECT_TRUE (model->activeId.isEmpty()) << "deleting the active entry leaves none active";
    EXPECT_EQ (model->takeStatusText(), "Blue deleted");
}

TEST_F (SidebarTest, NewProgressionClearsTheSessionOnlyAfterOverwrite)
{
    model->progression.clear();
    sidebar.newProgressionButton.triggerClick();
    // Lets any pending messages run, so a question posted asynchronously would be open before the
    // check.
    runMessagesFor (20);
    EXPECT_EQ (topDialog(), nullptr) << "nothing to replace, nothing asked";

    // Cancel, then a dismissal, then Overwrite. The session is refilled each round, so only
    // Overwrite empties it.
    const int answers[] = { 1, -1, 0 };

    for (auto answer : answers)
    {
        SCOPED_TRACE (answer);
        model->progression = { Chord ("D", "min"), Chord ("G", "7") };
        sidebar.newProgressionButton.triggerClick();
        ASSERT_TRUE (runMessagesUntil ([this] { return topDialog() != nullptr; }));
        ASSERT_TRUE (answerDialog (answer));
        EXPECT_EQ (model->progression.empty(), answer == 0);
    }
}

TEST_F (SidebarTest, TheHandleResizesWithinLimitsAndItsMiddleCollapses)
{
    auto& handle = *sidebar.splitter;
    // 40 pixels below the handle's middle, outside its middle band.
    const auto outsideBand = handle.getHeight() / 2 + 40;

    // Released away from the middle band, so that no drag ends as a click on it.
    auto drag = [&] (int fromY, int distance)
    {
        // The press is at fromY, and the drag and release move sideways by distance at the
        // outsideBand height.
        handle.mouseDown (mouseEventAt (handle, { 4, fromY }));
        handle.mouseDrag (mouseEventAt (handle, { 4 + distance, outsideBand }));
        handle.mouseUp (mouseEventAt (handle, { 4 + distance, outsideBand }));
    };

    struct Case { const char* what; int fromY; int distance; int width; };
    // Widths are clamped to 140 through 400. Traced in order: +500 gives 400, -500 gives 140, the
    // drag from the band leaves 140, and +60 gives 200.
    const Case cases[] = {
        { "500 to the right stops at 400",       outsideBand,             500,  400 },
        { "500 to the left stops at 140",        outsideBand,             -500, 140 },
        { "a drag from the middle band is none", handle.getHeight() / 2,  100,  140 },
        { "60 to the right",                     outsideBand,             60,   200 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        drag (c.fromY, c.distance);
        EXPECT_EQ (sidebar.width, c.width);
    }

    EXPECT_FALSE (sidebar.collapsed) << "a drag that began in the band does not toggle either";
    const auto changesBefore = layoutChanges;

    // A click in the band collapses the sidebar to 8 pixels. The layout callback fires once, and
    // the fixture then resizes it.
    clickMiddleOf (handle);
    EXPECT_TRUE (sidebar.collapsed);
    EXPECT_EQ (sidebar.getPreferredWidth(), 8);
    EXPECT_EQ (sidebar.getWidth(), 8);
    EXPECT_TRUE (handle.collapsed) << "the arrow points right";
    EXPECT_FALSE (sidebar.viewport->isVisible());
    EXPECT_FALSE (sidebar.newProgressionButton.isVisible());
    EXPECT_EQ (layoutChanges, changesBefore + 1);

    // Expanding restores the width from before the collapse, 200.
    clickMiddleOf (*sidebar.splitter);
    EXPECT_FALSE (sidebar.collapsed);
    EXPECT_EQ (sidebar.getWidth(), 200);
    EXPECT_TRUE (sidebar.viewport->isVisible());
}

TEST_F (SidebarTest, FolderColoursWrapAroundThePaletteInBothThemes)
{
    struct Case { int color; juce::uint32 dark, light; };
    const Case cases[] = {
        { 0,  0xFFF77C56, 0xFFD45C36 },
        { -3, 0xFFA975E0, 0xFF8B57BE },   // entry 7
        { 12, 0xFFC0BE46, 0xFFA19E1A },   // entry 2
    };

    for (auto dark : bothThemes)
    {
        darkMode = dark;

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.color) + (dark ? " dark" : " light"));
            // A standalone folder row with the case's colour index, painted in the current theme.
            Sidebar::FolderItem folder (*model, "Jazz", c.color, false, 1);
            folder.setSize (180, 26);
            auto image = paintToImage (folder);
            // Compares hex strings, so a mismatch prints both colours.
            EXPECT_EQ (hex (image.getPixelAt (21, 13)), hex (juce::Colour (dark ? c.dark : c.light)));
        }
    }
}

TEST_F (SidebarTest, AHoveredRowShowsTheTrashRedOnlyOverItsZone)
{
    useFixtureLibrary();
    deliverChanges();

    auto& autumn = row<Sidebar::SavedItem> ("Autumn");
    const auto cy = autumn.getHeight() / 2;

    // The strokes are thinner than a pixel, so their pixels are the ink at partial opacity.
    auto inkPixels = [&] (juce::Colour ink)
    {
        auto image = paintToImage (autumn);
        int count = 0;

        // A 14 by 14 square centred vertically, spanning x 10 to 23, inside the trash zone that
        // ends before x 27.
        for (int y = cy - 7; y < cy + 7; ++y)
            for (int x = 10; x < 24; ++x)
                if (auto pixel = image.getPixelAt (x, y); pixel.getAlpha() > 64)
                    count += closeColours (pixel.withAlpha (1.0f), ink, 4) ? 1 : 0;

        return count;
    };

    // Before any hover, no pixel matches the secondary text colour.
    EXPECT_EQ (inkPixels (palette::secondaryText.get()), 0) << "no icon until the row is hovered";

    struct Case { bool dark; juce::Point<int> pointer; juce::uint32 ink; };
    // A pointer at x 100 hovers the row, and one at x 16 hovers its trash zone. Each theme has its
    // own expected colours.
    const Case cases[] = {
        { false, { 100, cy }, 0xFF564B42 },
        { false, { 16, cy },  0xFFCE5342 },
        { true,  { 16, cy },  0xFFE86552 },
        { true,  { 100, cy }, 0xFFB0B2BC },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.pointer.x) + (c.dark ? " dark" : " light"));
        darkMode = c.dark;
        autumn.mouseEnter (mouseEventAt (autumn, c.pointer));
        autumn.mouseMove (mouseEventAt (autumn, c.pointer));
        EXPECT_GT (inkPixels (juce::Colour (c.ink)), 10);
    }

    // Leaving the row must clear both hover flags.
    autumn.mouseExit (mouseEventAt (autumn, { 100, cy }));
    EXPECT_FALSE (autumn.hovered || autumn.deleteHovered);
}

TEST_F (SidebarTest, AChangeRebuildsOnlyWhatChangedAndShowsWhatANewListShows)
{
    useFixtureLibrary();

    // Enough entries in one folder that collapsing it lets go of many rows at once.
    for (int i = 0; i < 60; ++i)
        model->savedProgressions.push_back (entry (("m" + juce::String (i)).toRawUTF8(), "More", "Jazz", { Chord ("D", "min") }));

    model->sendChangeMessage();
    deliverChanges();

    auto* autumn = &row<Sidebar::SavedItem> ("Autumn");
    auto* jazz = &row<Sidebar::FolderItem> ("Jazz");

    // Builds a second sidebar on the same model at the same bounds and requires the rebuilt one to
    // match it in text, row bounds, guides and height. It also requires no children other than the
    // current rows.
    auto expectAsANewList = [this]
    {
        Sidebar fresh { *model };
        fresh.setBounds (sidebar.getBounds());
        EXPECT_EQ (rowTexts(), rowTextsOf (fresh));
        EXPECT_EQ (rowBoundsOf (sidebar), rowBoundsOf (fresh));
        EXPECT_EQ (sidebar.itemList->guides, fresh.itemList->guides);
        EXPECT_EQ (sidebar.itemList->getHeight(), fresh.itemList->getHeight());
        EXPECT_EQ (sidebar.itemList->getNumChildComponents(), sidebar.itemList->rows.size()) << "no row left behind";
    };

    // One entry renamed, one re-chorded, one deleted, one added.
    model->savedProgressions[1].name = "Blue note";
    model->savedProgressions[2].chords = { Chord ("E", "7") };
    model->savedProgressions.erase (model->savedProgressions.begin() + 4);
    model->savedProgressions.push_back (entry ("z", "Zebra", "Demos"));
    model->unsavedLibraryEntryIds.add ("z");
    model->sendChangeMessage();
    deliverChanges();

    expectAsANewList();
    // Identity, not equality: the same row object must survive the rebuild.
    EXPECT_EQ (&row<Sidebar::SavedItem> ("Autumn"), autumn) << "an unchanged entry keeps its row";
    EXPECT_EQ (&row<Sidebar::FolderItem> ("Jazz"), jazz);
    EXPECT_TRUE (row<Sidebar::SavedItem> ("Zebra").unsaved);
    const auto dot = juce::String::fromUTF8 (" \xc2\xb7 ");
    // The saved count excludes the unsaved entry z, which is then counted separately as "1 not
    // saved".
    EXPECT_TRUE (sidebar.countLabel.getText().endsWith ("saved" + dot + juce::String ((int) model->savedProgressions.size() - 1)
                                                        + dot + "1 not saved"))
        << "an entry the file lacks is counted apart";

    // Collapsing Jazz drops its sixty-odd entry rows at once; expanding brings them back. Both
    // must match a fresh list.
    model->setFolderCollapsed ("Jazz", true);
    deliverChanges();
    expectAsANewList();

    model->setFolderCollapsed ("Jazz", false);
    deliverChanges();
    expectAsANewList();
}

} // namespace harvane::test
