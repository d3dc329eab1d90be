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
    constexpr int folderRowHeight = 26;
    constexpr int savedRowHeight = 48;
    constexpr int rowGap = 2;

    constexpr ColourPair savedRowHover  { 0xFF253829, 0xFFC5DDCB };
    constexpr ColourPair trashHover     { 0xFFE86552, 0xFFCE5342 };

    /** Folder colours by a folder's `color`, which counts up as folders are made. */
    constexpr ColourPair folderPalette[] = {
        { 0xFFF77C56, 0xFFD45C36 }, { 0xFFF5AE4B, 0xFFD38E22 }, { 0xFFC0BE46, 0xFFA19E1A },
        { 0xFF62BB78, 0xFF429C5A }, { 0xFF4CBBBB, 0xFF229C9C }, { 0xFF44A8E7, 0xFF1A89C5 },
        { 0xFF7382E6, 0xFF5763C4 }, { 0xFFA975E0, 0xFF8B57BE }, { 0xFFDB6BAF, 0xFFB94C90 },
        { 0xFFADA397, 0xFF8E8479 },
    };

    const juce::String& symbolSeparator()
    {
        static const auto separator = juce::String::fromUTF8 (" \xc2\xb7 ");
        return separator;
    }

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

    juce::String folderRowKey (const juce::String& name)    { return "folder:" + name; }
    juce::String entryRowKey (const juce::String& id)       { return "entry:" + id; }

    void fillTriangle (juce::Graphics& g, float x1, float y1, float x2, float y2, float x3, float y3)
    {
        juce::Path triangle;
        triangle.addTriangle (x1, y1, x2, y2, x3, y3);
        g.fillPath (triangle);
    }
} // namespace

//==============================================================================
SidebarComponent::ItemList::~ItemList() = default;

void SidebarComponent::ItemList::rebuild (AppState& model)
{
    // Rows by what they show; a folder or entry id that appears twice has a row for each.
    std::map<juce::String, std::vector<juce::Component*>> reusable;

    for (int i = 0; i < rows.size(); ++i)
        reusable[rowKeys[(size_t) i]].push_back (rows[i]);

    auto take = [&reusable] (const juce::String& key) -> juce::Component*
    {
        auto found = reusable.find (key);

        if (found == reusable.end() || found->second.empty())
            return nullptr;

        auto* row = found->second.back();
        found->second.pop_back();
        return row;
    };

    juce::Array<juce::Component*> shown;
    juce::Array<juce::Component*> created;
    std::vector<bool> shownIsFolder;
    std::vector<juce::String> shownKeys;

    auto place = [&] (juce::Component* row, bool isNew, bool folder, juce::String key)
    {
        shown.add (row);
        shownIsFolder.push_back (folder);
        shownKeys.push_back (std::move (key));

        if (isNew)
            created.add (row);
    };

    for (const auto& group : groupLibraryByFolder (model.savedProgressions, model.folders))
    {
        if (group.entries.empty())
            continue;

        auto key = folderRowKey (group.name);
        auto* folderRow = dynamic_cast<FolderItem*> (take (key));
        const auto isNewFolder = folderRow == nullptr;

        if (isNewFolder)
            folderRow = new FolderItem (model, group.name, group.colour, group.collapsed, (int) group.entries.size());
        else
            folderRow->show (group.colour, group.collapsed, (int) group.entries.size());

        place (folderRow, isNewFolder, true, std::move (key));

        if (group.collapsed)
            continue;

        for (const auto* entry : group.entries)
        {
            auto entryKey = entryRowKey (entry->id);
            auto* entryRow = dynamic_cast<SavedItem*> (take (entryKey));
            const auto isNewEntry = entryRow == nullptr;

            if (isNewEntry)
                entryRow = new SavedItem (model, entry->id, entry->name, {});

            entryRow->show (*entry, model.isLibraryEntryUnsaved (entry->id));
            place (entryRow, isNewEntry, false, std::move (entryKey));
        }
    }

    juce::Array<juce::Component*> unused;

    for (auto& [key, left] : reusable)
        for (auto* row : left)
            unused.add (row);

    if (unused.size() > rowsRemovedOneByOne)
    {
        removeAllChildren();

        for (auto* row : shown)
            if (! created.contains (row))
                addAndMakeVisible (row);
    }

    rows.clearQuick (false);

    for (auto* row : unused)
        delete row;

    for (auto* row : shown)
        rows.add (row);

    for (auto* row : created)
        addAndMakeVisible (row);

    isFolderRow = std::move (shownIsFolder);
    rowKeys = std::move (shownKeys);

    resized();
}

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

    setBounds (getX(), getY(), getWidth(), juce::jmax (1, y));
}

void SidebarComponent::ItemList::paint (juce::Graphics& g)
{
    g.setColour (palette::outline.get());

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

    if (collapsed)
        fillTriangle (g, 4.75f, cy - 4.0f, 4.75f, cy + 4.0f, 9.25f, cy);
    else
        fillTriangle (g, 3.0f, cy - 2.25f, 11.0f, cy - 2.25f, 7.0f, cy + 2.25f);

    g.setColour (folderPalette[((colourIndex % 10) + 10) % 10].get());
    g.fillRoundedRectangle (16.0f, cy - 5.0f, 10.0f, 10.0f, 2.5f);

    g.setFont (sansFont (12.0f, 0));
    g.setColour (palette::mutedText.get());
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
    return position.x >= 7 && position.x <= 26 && position.y >= cy - 10 && position.y < cy + 10;
}

void SidebarComponent::SavedItem::updateDeleteHover (juce::Point<int> position)
{
    const auto inZone = isInDeleteZone (position);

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

    if (isInDeleteZone (event.getPosition()))
    {
        HarvaneDialogOverlay::showMessage (this, "Delete Progression",
                                           "Delete \"" + name + "\"? This cannot be undone.",
                                           { { "Cancel" }, { "Delete", true } },
                                           [&state, entryId] (int result)
                                           {
                                               if (result == 1)
                                                   state.deleteSavedProgression (entryId);
                                           });
        return;
    }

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
    const auto textWidth = juce::jmax (0, w - 38);

    if (hovered)
    {
        g.setColour (savedRowHover.get());
        g.fillRoundedRectangle (28.0f, 0.0f, (float) textWidth, (float) h, 6.0f);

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
        subtitleArea.removeFromLeft ((int) std::ceil (subtitleFont.getStringWidthFloat (mark + symbolSeparator())));
    }

    g.setColour (palette::mutedText.get().withAlpha (0.8f));
    g.drawText (subtitle, subtitleArea, juce::Justification::centredLeft, true);
}

} // namespace harvane
