/*
 * Implements the saved-progressions sidebar. The constructor builds the splitter, the
 * new-progression button, the header link, the labels and a viewport over ItemList, then listens
 * to the model and fills the list. Each change message from the model runs rebuildList, which
 * rebuilds the rows, updates the header link's text and the two count lines, and refreshes which
 * children are visible. Drags and toggle clicks on the splitter reach dragWidth and
 * toggleCollapsed, which change width or collapsed and call onLayoutChanged so the owner lays the
 * panels out again. HeaderLink and VerticalSplitter are small mouse-driven children that repaint
 * on hover and act on mouse-up.
 */
#include "ui/progression/SidebarComponent.h"

#include "ui/common/HarvaneDialogOverlay.h"
#include "ui/common/ThemeFonts.h"
#include "ui/progression/LibraryFolderGroups.h"
#include "ui/progression/SidebarTrashIcon.h"

namespace harvane
{
namespace
{
    constexpr ColourPair sidebarFill      { 0xFF282A34, 0xFFF5EFE6 };
    constexpr ColourPair newButtonFill    { 0xFF323542, 0xFFFCFAF4 };

    // A click within 16 pixels above or below the splitter's centre (32 in all) toggles; anywhere
    // else it starts a drag.
    constexpr int toggleBandHalfHeight = 16;
} // namespace

//==============================================================================
SidebarComponent::SidebarComponent (AppState& modelToUse)
    : model (modelToUse)
{
    splitter = std::make_unique<VerticalSplitter>();
    splitter->setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    splitter->onDrag = [this] (int distance) { dragWidth (distance); };
    splitter->onToggle = [this] { toggleCollapsed(); };
    addAndMakeVisible (*splitter);

    newProgressionButton.onClick = [this] { askToStartNewProgression(); };
    addAndMakeVisible (newProgressionButton);

    savedLabel.setFont (sansFont (12.0f, mediumWeight));
    addAndMakeVisible (savedLabel);

    headerLink = std::make_unique<HeaderLink>();
    headerLink->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    headerLink->onClick = [this] { toggleAllFolders(); };
    addAndMakeVisible (*headerLink);

    countLabel.setFont (monoFont (12.0f, 0));
    addAndMakeVisible (countLabel);

    itemList = std::make_unique<ItemList>();
    viewport = std::make_unique<juce::Viewport>();
    viewport->setScrollBarsShown (true, false);
    // false means the viewport does not own the list; itemList owns it, and the destructor
    // detaches it first.
    viewport->setViewedComponent (itemList.get(), false);
    addAndMakeVisible (*viewport);

    // Theme and visibility are set before listening starts; the list is filled once here because
    // no change message has come yet.
    refreshTheme();
    updateCollapsedState();
    model.addChangeListener (this);
    rebuildList();
}

SidebarComponent::~SidebarComponent()
{
    model.removeChangeListener (this);
    // itemList is declared after viewport, so it is destroyed first; detaching it here keeps the
    // viewport from pointing at a deleted component.
    viewport->setViewedComponent (nullptr, false);
}

//==============================================================================
void SidebarComponent::refreshTheme()
{
    newProgressionButton.setColour (juce::TextButton::buttonColourId, newButtonFill.get());
    newProgressionButton.setColour (juce::TextButton::textColourOffId, palette::primaryText.get());

    savedLabel.setFont (sansFont (12.0f, mediumWeight));
    savedLabel.setColour (juce::Label::textColourId, palette::mutedText.get());

    countLabel.setFont (monoFont (12.0f, 0));
    countLabel.setColour (juce::Label::textColourId, palette::mutedText.get());

    repaint();
}

void SidebarComponent::setCollapsed (bool shouldBeCollapsed)
{
    // Returns early when the state is unchanged; unlike toggleCollapsed, it never calls
    // onLayoutChanged.
    if (collapsed == shouldBeCollapsed)
        return;

    collapsed = shouldBeCollapsed;
    updateCollapsedState();
    // resized runs updateCollapsedState as well, and lays out the children only when the sidebar
    // is expanded.
    resized();
}

void SidebarComponent::toggleCollapsed()
{
    collapsed = ! collapsed;
    updateCollapsedState();
    resized();

    if (onLayoutChanged)
        onLayoutChanged();
}

int SidebarComponent::getPreferredWidth() const noexcept
{
    return collapsed ? collapsedWidth : width;
}

void SidebarComponent::updateCollapsedState()
{
    splitter->collapsed = collapsed;
    splitter->repaint();

    newProgressionButton.setVisible (! collapsed);
    savedLabel.setVisible (! collapsed);
    countLabel.setVisible (! collapsed);
    viewport->setVisible (! collapsed);
    // The header link hides when the library is empty, since there is nothing to expand or
    // collapse.
    headerLink->setVisible (! collapsed && ! model.savedProgressions.empty());
}

bool SidebarComponent::allFoldersCollapsed() const
{
    bool anyHoldsEntries = false;

    for (const auto& group : groupLibraryByFolder (model.savedProgressions, model.folders))
    {
        // Entries whose folder is missing from the library have no flag to collapse.
        if (! group.isLibraryFolder || group.entries.empty())
            continue;

        anyHoldsEntries = true;

        if (! group.collapsed)
            return false;
    }

    // False when no library folder holds entries, so the link then reads "Collapse all". Example:
    // folder A collapsed and B expanded gives false; with both collapsed it gives true.
    return anyHoldsEntries;
}

void SidebarComponent::rebuildList()
{
    // Before the first layout the viewport is 0 wide, so the width is estimated from the expanded
    // width less the 29 pixels that resized takes off, and is at least 1. Example: width 208 gives
    // 179.
    auto listWidth = viewport->getWidth() > 0 ? viewport->getWidth() : juce::jmax (width - 29, 1);

    if (itemList->getWidth() != listWidth)
        itemList->setSize (listWidth, itemList->getHeight());

    itemList->rebuild (model);

    const auto linkText = juce::String (allFoldersCollapsed() ? "Expand all" : "Collapse all");

    // Repaints the link only when its text changed.
    if (headerLink->text != linkText)
    {
        headerLink->text = linkText;
        headerLink->repaint();
    }

    // "saved" counts only what the file holds; entries it lacks are told apart, as their rows are.
    const auto dot = juce::String::fromUTF8 (" \xc2\xb7 ");
    const auto library = model.countLibraryEntries();
    auto savedLine = "saved" + dot + juce::String (library.saved);

    // Example: 5 saved and 2 not saved gives "saved", separator, "5", separator, "2 not saved".
    if (library.notSaved > 0)
        savedLine << dot << library.notSaved << " not saved";

    // Two lines: the number of chords in the session, then the saved line.
    countLabel.setText ("chords in session" + dot + juce::String ((int) model.progression.size()) + "\n" + savedLine,
                        juce::dontSendNotification);

    // The library may have become empty or non-empty, which changes whether the header link shows.
    updateCollapsedState();
}

void SidebarComponent::confirmReplacingProgression (juce::Component* anchor, std::function<void()> action)
{
    HarvaneDialogOverlay::showMessage (anchor, "Replace Progression",
                                       "This will replace your current progression. Continue?",
                                       { { "Overwrite", true }, { "Cancel" } },
                                       [action = std::move (action)] (int result)
                                       {
                                           // Index 0 is "Overwrite", the first button listed;
                                           // Cancel (1) or any other result does nothing.
                                           if (result == 0 && action)
                                               action();
                                       });
}

//==============================================================================
void SidebarComponent::paint (juce::Graphics& g)
{
    g.fillAll (sidebarFill.get());
    g.setColour (palette::outline.get());
    g.fillRect (getWidth() - 9, 0, 1, getHeight());
}

void SidebarComponent::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // The splitter keeps the rightmost 8 pixels whether the sidebar is collapsed or not, so it can
    // always be clicked.
    splitter->setBounds (w - collapsedWidth, 0, collapsedWidth, h);

    updateCollapsedState();

    if (collapsed)
        return;

    // Leaves 10 pixels on the left, 19 on the right and 16 at top and bottom, never going below 0.
    // Example: a 208 by 600 sidebar gives a 179 by 568 column.
    juce::Rectangle<int> column (10, 16, juce::jmax (0, w - 29), juce::jmax (0, h - 32));
    const auto columnWidth = column.getWidth();

    newProgressionButton.setBounds (column.removeFromTop (30));
    column.removeFromTop (18);

    auto header = column.removeFromTop (16);
    // The link takes at most 90 pixels, or half the column when the column is narrower than 180.
    headerLink->setBounds (header.removeFromRight (juce::jmin (90, columnWidth / 2)));
    savedLabel.setBounds (header);
    column.removeFromTop (8);

    // The counts are pinned to the bottom with 38 pixels for their two lines, and the viewport
    // takes whatever is left.
    countLabel.setBounds (column.removeFromBottom (38));
    viewport->setBounds (column);

    // Keeps the list's position and height and matches only the viewport's width, then lays out
    // the rows for that width.
    itemList->setBounds (itemList->getX(), itemList->getY(), viewport->getWidth(), itemList->getHeight());
    itemList->resized();
    itemList->repaint();
}

void SidebarComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    rebuildList();
    repaint();
}

//==============================================================================
void SidebarComponent::dragWidth (int distance)
{
    // Adds the drag step and clamps the result to 140..400; for example, 390 dragged by +30 gives
    // 400. It resizes nothing itself and only calls onLayoutChanged.
    width = juce::jlimit (minimumWidth, maximumWidth, width + distance);

    if (onLayoutChanged)
        onLayoutChanged();
}

void SidebarComponent::askToStartNewProgression()
{
    // An empty session has nothing to replace, so no confirmation opens.
    if (model.progression.empty())
        return;

    // The lambda captures the model, not this, so it does not depend on the sidebar once the
    // confirmation is answered.
    confirmReplacingProgression (this, [&state = model] { state.clearProgression(); });
}

void SidebarComponent::toggleAllFolders()
{
    // One change of the shared file, so another instance's saves in between are kept.
    model.setAllFoldersCollapsed (! allFoldersCollapsed());
}

//==============================================================================
SidebarComponent::HeaderLink::~HeaderLink() = default;

void SidebarComponent::HeaderLink::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void SidebarComponent::HeaderLink::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void SidebarComponent::HeaderLink::mouseUp (const juce::MouseEvent& event)
{
    // Clicks only when the release falls inside the link.
    if (getLocalBounds().contains (event.getPosition()) && onClick)
        onClick();
}

void SidebarComponent::HeaderLink::paint (juce::Graphics& g)
{
    g.setFont (sansFont (12.0f, 0));
    g.setColour ((hovered ? palette::secondaryText : palette::mutedText).get());
    g.drawText (text, getLocalBounds(), juce::Justification::centredRight, true);
}

//==============================================================================
SidebarComponent::VerticalSplitter::~VerticalSplitter() = default;

bool SidebarComponent::VerticalSplitter::isInToggleBand (int y) const noexcept
{
    // Example: with height 400, the band covers y 184 to 216, inclusive.
    return std::abs (y - getHeight() / 2) <= toggleBandHalfHeight;
}

int SidebarComponent::VerticalSplitter::xInSidebar (const juce::MouseEvent& event) const
{
    // Measured in the sidebar, which stays put while the handle moves with its edge.
    if (auto* sidebar = getParentComponent())
        return event.getEventRelativeTo (sidebar).getPosition().x;

    return event.getPosition().x;
}

void SidebarComponent::VerticalSplitter::mouseMove (const juce::MouseEvent& event)
{
    const auto inBand = isInToggleBand (event.getPosition().y);

    // The cursor and the paint change only when the pointer crosses the band's edge, not on every
    // move.
    if (inBand == toggleHovered)
        return;

    toggleHovered = inBand;
    setMouseCursor (inBand ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::LeftRightResizeCursor);
    repaint();
}

void SidebarComponent::VerticalSplitter::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void SidebarComponent::VerticalSplitter::mouseExit (const juce::MouseEvent&)
{
    // Clears the press as well, so a press on the band that is released after leaving the handle
    // does not toggle.
    hovered = toggleHovered = pressedOnToggle = false;
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    repaint();
}

void SidebarComponent::VerticalSplitter::mouseDown (const juce::MouseEvent& event)
{
    pressedOnToggle = isInToggleBand (event.getPosition().y);

    // A press inside the band starts no drag; anywhere else it records the starting x for the drag
    // steps.
    if (! pressedOnToggle)
        lastDragX = xInSidebar (event);
}

void SidebarComponent::VerticalSplitter::mouseDrag (const juce::MouseEvent& event)
{
    if (pressedOnToggle)
        return;

    const auto x = xInSidebar (event);

    // Zero steps are skipped. Example: x going from 200 to 215 reports +15, and the next step is
    // measured from 215.
    if (x == lastDragX)
        return;

    if (onDrag)
        onDrag (x - lastDragX);

    lastDragX = x;
}

void SidebarComponent::VerticalSplitter::mouseUp (const juce::MouseEvent& event)
{
    // Toggles only when both the press and the release fall inside the band.
    if (pressedOnToggle && isInToggleBand (event.getPosition().y) && onToggle)
        onToggle();

    pressedOnToggle = false;
}

void SidebarComponent::VerticalSplitter::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto cx = w / 2.0f;
    const auto cy = h / 2.0f;
    const auto accent = palette::accentGreen.get();

    // While the band is hovered, a light tint covers the parts above and below it and a stronger
    // tint covers its 32 pixels, matching isInToggleBand.
    if (toggleHovered)
    {
        g.setColour (accent.withAlpha (0.12f));
        g.fillRect (0.0f, 0.0f, w, cy - 16.0f);
        g.fillRect (0.0f, cy + 16.0f, w, h - (cy + 16.0f));
        g.setColour (accent.withAlpha (0.28f));
        g.fillRect (0.0f, cy - 16.0f, w, 32.0f);
    }
    else if (hovered)
    {
        g.setColour (accent.withAlpha (0.18f));
        g.fillAll();
    }

    const auto secondary = palette::secondaryText.get();
    g.setColour (secondary.withAlpha (toggleHovered ? 1.0f : (hovered ? 0.8f : 0.55f)));

    juce::Path arrow;

    // Collapsed, the arrow points right (tip at cx + 2); expanded, it points left.
    if (collapsed)
        arrow.addTriangle (cx + 2.0f, cy, cx - 2.0f, cy - 3.5f, cx - 2.0f, cy + 3.5f);
    else
        arrow.addTriangle (cx - 2.0f, cy, cx + 2.0f, cy - 3.5f, cx + 2.0f, cy + 3.5f);

    g.fillPath (arrow);

    g.setColour (secondary.withAlpha (hovered ? 1.0f : 0.55f));

    // Three 2-pixel dots, 12, 18 and 24 pixels below the centre, under the arrow.
    for (auto offset : { 12.0f, 18.0f, 24.0f })
        g.fillEllipse (cx - 1.0f, cy + offset - 1.0f, 2.0f, 2.0f);
}

} // namespace harvane
