// The rows of the sidebar's list: folders, saved progressions, and the list that holds them.

#include "ui/progression/SidebarComponent.h"

#include "ui/common/HarvaneDialogOverlay.h"
#include "ui/common/ThemeFonts.h"
#include "ui/progression/LibraryFolderGroups.h"
#include "ui/progression/SidebarTrashIcon.h"

#include <cmath>
#include <map>

namespace harvane
{
namespace
{
    // resized stacks rows with these heights and a 2-pixel gap after each one. For example, a
    // folder row and two saved rows end at 26 + 2 + 48 + 2 + 48 + 2 = 128, which becomes the
    // list's height.
    constexpr int folderRowHeight = 26;
    constexpr int savedRowHeight = 48;
    constexpr int rowGap = 2;

    // savedRowHover fills a hovered saved row. trashHover colours both the trash icon while the
    // pointer is over it and the "Not saved" mark.
    constexpr ColourPair savedRowHover  { 0xFF253829, 0xFFC5DDCB };
    constexpr ColourPair trashHover     { 0xFFE86552, 0xFFCE5342 };

    /** Folder colours by a folder's `color`, which counts up as folders are made. */
    constexpr ColourPair folderPalette[] = {
        { 0xFFF77C56, 0xFFD45C36 }, { 0xFFF5AE4B, 0xFFD38E22 }, { 0xFFC0BE46, 0xFFA19E1A },
        { 0xFF62BB78, 0xFF429C5A }, { 0xFF4CBBBB, 0xFF229C9C }, { 0xFF44A8E7, 0xFF1A89C5 },
        { 0xFF7382E6, 0xFF5763C4 }, { 0xFFA975E0, 0xFF8B57BE }, { 0xFFDB6BAF, 0xFFB94C90 },
        { 0xFFADA397, 0xFF8E8479 },
    };

    // Built on the first call and then returned by reference, so every row joins its subtitle with
    // the same string that paint measures beside the "Not saved" mark.
    const juce::String& symbolSeparator()
    {
        static const auto separator = juce::String::fromUTF8 (" \xc2\xb7 ");
        return separator;
    }

    // True only when the row's remembered symbols equal the entry's chord displays in count and
    // order; an entry with no chords matches an empty array. SavedItem::show uses this to skip
    // rebuilding its subtitle.
    bool showsSymbolsOf (const juce::StringArray& symbols, const SavedProgression& entry)
    {
        if ((size_t) symbols.size() != entry.chords.size())
            return false;

        for (size_t i = 0; i < entry.chords.size(); ++i)
            if (symbols[(int) i] != entry.chords[i].display)
                return false;

        return true;
    }

    /** Beyond this many rows to remove, the list lets go of all its children at once and takes
        back those it keeps: removing a child one by one searches the list of children. */
    constexpr int rowsRemovedOneByOne = 32;

    // Builds a fresh path on each call; it is used for the folder row's disclosure arrow.
    void fillTriangle (juce::Graphics& g, float x1, float y1, float x2, float y2, float x3, float y3)
    {
        juce::Path triangle;
        triangle.addTriangle (x1, y1, x2, y2, x3, y3);
        g.fillPath (triangle);
    }
} // namespace

//==============================================================================
SidebarComponent::ItemList::~ItemList() = default;

// Turns the library into the list's rows in display order, reusing existing row components
// wherever they still show the same folder or entry. It creates only the missing rows, updates
// every row's data, deletes the rest, and keeps rows, isFolderRow and rowKeys parallel, in the
// order resized and the next rebuild expect.
void SidebarComponent::ItemList::rebuild (AppState& model)
{
    const auto groups = groupLibraryByFolder (model.savedProgressions, model.folders);

    // The rows the library asks for, top to bottom: a folder row has no entry.
    struct Planned
    {
        // Always set, even for an entry row, so show can read the folder's colour, collapsed flag
        // and count.
        const LibraryFolderGroup* group;
        const SavedProgression* entry;

        bool isFolder() const noexcept                 { return entry == nullptr; }
        // Matching compares the pair (isFolder, key), so a folder name never matches an entry id
        // that happens to be the same text.
        const juce::String& key() const noexcept       { return isFolder() ? group->name : entry->id; }
    };

    std::vector<Planned> plan;
    // Only a capacity hint based on the current row count; the plan grows past it if needed.
    plan.reserve ((size_t) rows.size() + 1);

    for (const auto& group : groups)
    {
        // A folder with no entries gets no row at all, not even a folder row.
        if (group.entries.empty())
            continue;

        plan.push_back ({ &group, nullptr });

        // A collapsed folder contributes only its own row, but that row still counts every entry.
        if (! group.collapsed)
            for (const auto* entry : group.entries)
                plan.push_back ({ &group, entry });
    }

    // Taken before rows is emptied; every index below into rows, kept, isFolderRow and rowKeys
    // refers to the previous layout.
    const auto rowCount = (size_t) rows.size();
    auto rowShows = [this] (size_t row, const Planned& planned)
    {
        // Reads the parallel arrays filled by the previous rebuild, whose positions line up with
        // rows.
        return isFolderRow[row] == planned.isFolder() && rowKeys[row] == planned.key();
    };

    // Rows that show the same thing in the same place are kept as they are. A change of one
    // entry, or of nothing in the library, keeps every row; an entry added or deleted, or a
    // folder collapsed or expanded, leaves one stretch in between to match.
    std::vector<juce::Component*> placed (plan.size(), nullptr);
    // Old rows still marked false after matching are deleted.
    std::vector<bool> kept (rowCount, false);
    size_t head = 0, tail = 0;

    // Matches from the top. For example, with old rows A B C D and a plan of A X C D, head stops
    // at 1.
    while (head < plan.size() && head < rowCount && rowShows (head, plan[head]))
    {
        placed[head] = rows[(int) head];
        kept[head] = true;
        ++head;
    }

    // Both limits subtract head, so the tail never reclaims a row the head already took. In the
    // example, D and C match from the bottom, so tail is 2, leaving old B against planned X.
    while (tail < plan.size() - head && tail < rowCount - head
            && rowShows (rowCount - 1 - tail, plan[plan.size() - 1 - tail]))
    {
        placed[plan.size() - 1 - tail] = rows[(int) (rowCount - 1 - tail)];
        kept[rowCount - 1 - tail] = true;
        ++tail;
    }

    // In the stretch between, rows are found by what they show; a folder or entry id that
    // appears twice has a row for each.
    std::map<std::pair<bool, juce::String>, std::vector<size_t>> middle;

    // Each key lists its remaining old rows in ascending order, and back() hands them out from the
    // lowest row upward.
    for (auto row = head; row < rowCount - tail; ++row)
        middle[{ isFolderRow[row], rowKeys[row] }].push_back (row);

    juce::Array<juce::Component*> created;
    std::vector<bool> isNew (plan.size(), false);

    for (auto index = head; index < plan.size() - tail; ++index)
    {
        const auto& planned = plan[index];
        auto found = middle.find ({ planned.isFolder(), planned.key() });

        if (found != middle.end() && ! found->second.empty())
        {
            const auto row = found->second.back();
            found->second.pop_back();
            placed[index] = rows[(int) row];
            kept[row] = true;
            continue;
        }

        // Only a planned place with no matching old row reaches here. A new SavedItem starts with
        // an empty subtitle, and the loop below fills it.
        if (planned.isFolder())
            placed[index] = new FolderItem (model, planned.group->name, planned.group->colour,
                                            planned.group->collapsed, (int) planned.group->entries.size());
        else
            placed[index] = new SavedItem (model, planned.entry->id, planned.entry->name, {});

        // New rows become children only at the end, after the unused rows are gone and rows is
        // reordered.
        created.add (placed[index]);
        isNew[index] = true;
    }

    // Every row takes what it shows now; only those where something changed repaint.
    for (size_t index = 0; index < plan.size(); ++index)
    {
        const auto& planned = plan[index];

        // These casts hold because every match above includes isFolder, so a folder place only
        // ever receives a FolderItem.
        if (planned.isFolder())
            static_cast<FolderItem*> (placed[index])->show (planned.group->colour, planned.group->collapsed,
                                                             (int) planned.group->entries.size());
        else
            static_cast<SavedItem*> (placed[index])->show (*planned.entry, model.isLibraryEntryUnsaved (planned.entry->id));
    }

    juce::Array<juce::Component*> unused;

    for (size_t row = 0; row < rowCount; ++row)
        if (! kept[row])
            unused.add (rows[(int) row]);

    // With 32 or fewer unused rows, each one leaves the list when it is deleted below. With more,
    // every child is detached at once and only the kept rows are re-added, in plan order.
    if (unused.size() > rowsRemovedOneByOne)
    {
        removeAllChildren();

        for (size_t index = 0; index < plan.size(); ++index)
            if (! isNew[index])
                addAndMakeVisible (placed[index]);
    }

    // Empties rows without deleting what it holds: kept rows go back in below, and unused ones are
    // deleted by the next loop.
    rows.clearQuick (false);

    for (auto* row : unused)
        delete row;

    // Refilled in the same order as rows, because rowShows and resized index them by position.
    isFolderRow.clear();
    rowKeys.clear();

    for (size_t index = 0; index < plan.size(); ++index)
    {
        rows.add (placed[index]);
        isFolderRow.push_back (plan[index].isFolder());
        rowKeys.push_back (plan[index].key());
    }

    for (auto* row : created)
        addAndMakeVisible (row);

    // Lays out the new order and sets the list's own height.
    resized();
}

// Besides placing rows, this records a vertical guide spanning each folder's visible entries. For
// example, a folder at y 0 with two entries sets guideStart to 28, and the last row ends at 126,
// so the guide is (28, 126).
void SidebarComponent::ItemList::resized()
{
    guides.clear();
    int y = 0;
    int guideStart = -1;

    for (int i = 0; i < rows.size(); ++i)
    {
        const auto folder = isFolderRow[(size_t) i];
        const auto height = folder ? folderRowHeight : savedRowHeight;

        if (folder)
        {
            // A collapsed folder followed by another folder fails this test (28 is not below 28 -
            // 2), so it draws no guide.
            if (guideStart >= 0 && guideStart < y - 2)
                guides.emplace_back (guideStart, y - 2);

            guideStart = y + folderRowHeight + 2;
        }

        rows[i]->setBounds (0, y, getWidth(), height);
        y += height + rowGap;
    }

    if (! rows.isEmpty())
    {
        const auto last = rows.getLast()->getBounds();

        if (guideStart >= 0 && guideStart < last.getBottom())
            guides.emplace_back (guideStart, last.getBottom());
    }

    // The height includes the trailing gap and is at least 1 for an empty list. Position and width
    // stay as the parent set them.
    setBounds (getX(), getY(), getWidth(), juce::jmax (1, y));
}

void SidebarComponent::ItemList::paint (juce::Graphics& g)
{
    g.setColour (palette::outline.get());

    // Each guide is drawn 1 pixel wide at x 7 and inset 2 pixels at both ends, so (28, 126) fills
    // y 30 with height 94.
    for (const auto& [top, bottom] : guides)
        g.fillRect (7, top + 2, 1, bottom - top - 4);
}

//==============================================================================
SidebarComponent::FolderItem::FolderItem (AppState& modelToUse, const juce::String& name, int colour,
                                          bool isCollapsed, int entryCount)
    : model (&modelToUse), folderName (name), colourIndex (colour), collapsed (isCollapsed), count (entryCount)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

SidebarComponent::FolderItem::~FolderItem() = default;

// Repaints only when a value really changed, which keeps a rebuild that changes nothing from
// repainting every folder row.
void SidebarComponent::FolderItem::show (int newColourIndex, bool isCollapsed, int newCount)
{
    if (colourIndex == newColourIndex && collapsed == isCollapsed && count == newCount)
        return;

    colourIndex = newColourIndex;
    collapsed = isCollapsed;
    count = newCount;
    repaint();
}

void SidebarComponent::FolderItem::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void SidebarComponent::FolderItem::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void SidebarComponent::FolderItem::mouseUp (const juce::MouseEvent& event)
{
    // Releasing outside the row, after dragging off it, toggles nothing.
    if (! getLocalBounds().contains (event.getPosition()))
        return;

    // The model finds the folder as the library does (trimmed, ignoring case), does nothing when
    // its flag was already changed, and saves only this flag into the shared file.
    model->setFolderCollapsed (folderName, ! collapsed);
}

void SidebarComponent::FolderItem::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto cy = (float) h / 2.0f;

    if (hovered)
    {
        g.setColour (palette::chipFillHover.get());
        g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 6.0f);
    }

    g.setColour (palette::secondaryText.get().withAlpha (hovered ? 1.0f : 0.7f));

    // The arrow points right when the folder is collapsed and down when it is expanded.
    if (collapsed)
        fillTriangle (g, 4.75f, cy - 4.0f, 4.75f, cy + 4.0f, 9.25f, cy);
    else
        fillTriangle (g, 3.0f, cy - 2.25f, 11.0f, cy - 2.25f, 7.0f, cy + 2.25f);

    // Wraps any index, including a negative one, into the ten palette slots: 23 gives 3, and -3
    // gives (-3 + 10) % 10 = 7.
    g.setColour (folderPalette[((colourIndex % 10) + 10) % 10].get());
    g.fillRoundedRectangle (16.0f, cy - 5.0f, 10.0f, 10.0f, 2.5f);

    g.setFont (sansFont (12.0f, 0));
    g.setColour (palette::mutedText.get());
    // The count sits right-aligned in 28 pixels that end 8 pixels from the right edge, and the
    // name is clipped at w - 72 so the two never overlap.
    g.drawText (juce::String (count), w - 36, 0, 28, h, juce::Justification::centredRight, true);

    g.setFont (sansFont (13.0f, mediumWeight));
    g.setColour (palette::primaryText.get());
    g.drawText (folderName, 32, 0, w - 72, h, juce::Justification::centredLeft, true);
}

//==============================================================================
SidebarComponent::SavedItem::SavedItem (AppState& modelToUse, const juce::String& entryId,
                                        const juce::String& entryName, const juce::String& chordSymbols)
    : model (&modelToUse), progressionId (entryId), name (entryName), subtitle (chordSymbols)
{
}

SidebarComponent::SavedItem::~SavedItem() = default;

// Compares the name, the unsaved flag and the symbols, rebuilding the joined subtitle only when
// the symbols differ and repainting only when something changed.
void SidebarComponent::SavedItem::show (const SavedProgression& entry, bool isUnsaved)
{
    const auto sameSymbols = showsSymbolsOf (shownSymbols, entry);

    if (name == entry.name && unsaved == isUnsaved && sameSymbols)
        return;

    name = entry.name;
    unsaved = isUnsaved;

    if (! sameSymbols)
    {
        shownSymbols.clearQuick();

        for (const auto& chord : entry.chords)
            shownSymbols.add (chord.display);

        subtitle = shownSymbols.joinIntoString (symbolSeparator());
    }

    repaint();
}

bool SidebarComponent::SavedItem::isInDeleteZone (juce::Point<int> position) const noexcept
{
    const auto cy = getHeight() / 2;
    // x runs from 7 to 26 inclusive, and y lies within 10 pixels of the centre; in a 48-pixel row,
    // that is y 14 to 33. This covers the icon that paint draws at (10, cy - 7, 14, 14).
    return position.x >= 7 && position.x <= 26 && position.y >= cy - 10 && position.y < cy + 10;
}

void SidebarComponent::SavedItem::updateDeleteHover (juce::Point<int> position)
{
    const auto inZone = isInDeleteZone (position);

    // The cursor and the repaint change only when the pointer crosses the zone's edge.
    if (inZone == deleteHovered)
        return;

    deleteHovered = inZone;
    setMouseCursor (inZone ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void SidebarComponent::SavedItem::mouseMove (const juce::MouseEvent& event)
{
    updateDeleteHover (event.getPosition());
}

void SidebarComponent::SavedItem::mouseEnter (const juce::MouseEvent& event)
{
    hovered = true;
    updateDeleteHover (event.getPosition());
    repaint();
}

void SidebarComponent::SavedItem::mouseExit (const juce::MouseEvent&)
{
    // Clears both flags and the cursor, so the next mouseEnter starts clean.
    hovered = deleteHovered = false;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}

void SidebarComponent::SavedItem::mouseUp (const juce::MouseEvent& event)
{
    // The callbacks keep the model and a copy of the id, never this row: the list may be
    // rebuilt, and the row deleted, before the user answers.
    auto& state = *model;
    const auto entryId = progressionId;

    // A click in the delete zone always asks for confirmation, so a progression is never deleted
    // directly.
    if (isInDeleteZone (event.getPosition()))
    {
        // "Cancel" last: a deletion cannot be undone, so Return never deletes.
        HarvaneDialogOverlay::showMessage (this, "Delete Progression",
                                           "Delete \"" + name + "\"? This cannot be undone.",
                                           { { "Delete", true }, { "Cancel" } },
                                           [&state, entryId] (int result)
                                           {
                                               // 0 is the first button, "Delete".
                                               if (result == 0)
                                                   state.deleteSavedProgression (entryId);
                                           });
        return;
    }

    // With nothing in the progression, there is nothing to lose, so the entry loads without
    // asking.
    if (state.progression.empty())
    {
        state.loadSavedProgression (entryId);
        return;
    }

    confirmReplacingProgression (this, [&state, entryId] { state.loadSavedProgression (entryId); });
}

void SidebarComponent::SavedItem::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto cy = h / 2;
    // The hover fill starts at x 28, leaving the trash area to its left. For example, w 200 gives
    // a textWidth of 162 and clips the name at x 186.
    const auto textWidth = juce::jmax (0, w - 38);

    if (hovered)
    {
        g.setColour (savedRowHover.get());
        g.fillRoundedRectangle (28.0f, 0.0f, (float) textWidth, (float) h, 6.0f);

        // Every row reaches the same icon object, so the drawing is not rebuilt for each paint.
        juce::SharedResourcePointer<SidebarTrashIcon> icon;
        icon->draw (g, juce::Rectangle<int> (10, cy - 7, 14, 14).toFloat(),
                    (deleteHovered ? trashHover : palette::secondaryText).get());
    }

    g.setFont (sansFont (14.0f, mediumWeight));
    g.setColour ((hovered ? palette::highlightedRowText : palette::primaryText).get());
    g.drawText (name, 32, 6, textWidth - 8, 18, juce::Justification::centredLeft, true);

    juce::Rectangle<int> subtitleArea (32, 26, juce::jmax (0, textWidth - 8), 16);
    const auto subtitleFont = monoFont (12.0f, 0);
    g.setFont (subtitleFont);

    if (unsaved)
    {
        // Until the library file holds this entry's last change, a restart would lose it.
        const juce::String mark ("Not saved");
        g.setColour (trashHover.get());
        g.drawText (mark, subtitleArea, juce::Justification::centredLeft, true);
        // The symbols move right by the width of the mark plus the separator, rounded up, so they
        // follow the mark instead of overlapping it.
        subtitleArea.removeFromLeft ((int) std::ceil (subtitleFont.getStringWidthFloat (mark + symbolSeparator())));
    }

    g.setColour (palette::mutedText.get().withAlpha (0.8f));
    g.drawText (subtitle, subtitleArea, juce::Justification::centredLeft, true);
}

} // namespace harvane
