/*
 * Sorts suggestions into headed sections by type and lays them out as wrapping rows of cards,
 * keeping at most one card expanded. groupSuggestionsIntoSections picks the section order: the
 * fixed table below, or distinctSuggestionTypes when every type is a mode. buildSuggestionSections
 * clears the list, calls addSection once per group and then lays out. resized uses sectionSizes to
 * cut the flat items array back into sections, and it records headerTops, which paint later uses
 * to draw the dividers. Expanding a card installs a desktop-wide mouse listener
 * (OutsideClickWatcher). That listener collapses the card when a press lands outside it and then
 * removes itself; clearSections and the destructor also remove it.
 */
#include "ui/picker/SuggestionList.h"

#include "suggest/SuggestionTabGates.h"
#include "ui/common/ThemeFonts.h"
#include "ui/picker/SuggestionCardPainting.h"
#include "ui/picker/SuggestionColours.h"

#include <map>

namespace harvane
{
namespace
{
// Pairs a suggestion type id with its heading; the table below is the single source of both the
// section order and the headings.
struct Section
{
    const char* type;
    const char* heading;
};

// The order in which a musician reads the options: the functional families first, then the
// secondary and substitute dominants, the chromatic colours, and the borrowed modes last.
constexpr Section sections[] = {
    { "tonic", "Tonic" },
    { "subdominant", "Subdominant" },
    { "modal subdominant", "Modal Subdominant" },
    { "dominant", "Dominant" },
    { "modal dominant", "Modal Dominant" },
    { "secondary", "Secondary Dominants" },
    { "related_ii7", "Related ii7" },
    { "tritone_sub", "Tritone Substitution" },
    { "sub_related_ii7", "Substitute Related ii7" },
    { "deceptive_resolution", "Deceptive Resolution" },
    { "polychord", "Polychords" },
    { "neapolitan", "Neapolitan" },
    { "augmented_sixth", "Augmented 6th" },
    { "chromatic_mediant", "Chromatic Mediants" },
    { "chromatic_neighbor", "Chromatic Neighbors" },
    { "diminished_ascending", "Ascending Diminished" },
    { "diminished_descending", "Descending Diminished" },
    { "diminished_embellishing", "Embellishing Diminished" },
    { "planing", "Planing" },
    { "hybrid_v7", "Hybrid V7 Chords" },
    { "hybrid_iv", "Hybrid IV Chords" },
    { "ionian", "Ionian" },
    { "dorian", "Dorian" },
    { "phrygian", "Phrygian" },
    { "lydian", "Lydian" },
    { "mixolydian", "Mixolydian" },
    { "aeolian", "Aeolian" },
    { "locrian", "Locrian" },
};

// True only for the seven mode ids; groupSuggestionsIntoSections uses it to tell a list made only
// of modes.
bool isModeId (const juce::String& type)
{
    static const juce::StringArray modes { "ionian", "dorian", "phrygian", "lydian", "mixolydian", "aeolian", "locrian" };
    return modes.contains (type);
}

// Layout in pixels. rowAdvance is a 34-pixel card plus 8. A heading is 28 high, but its cards
// start 32 below its top. The next heading starts 48 below the top of the last row, which is 14
// below a collapsed card.
constexpr int sideMargin = 12;
constexpr int headingHeight = 28;
constexpr int headingAdvance = 32;
constexpr int rowAdvance = 42;
constexpr int sectionGap = 48;
constexpr int itemGap = 8;
// Floor applied to every measured width when it is returned; the cached width itself is stored
// unfloored.
constexpr int minimumItemWidth = 64;
// Extra width for the chevron, added only to cards that have variants to show.
constexpr int chevronColumnWidth = 22;
} // namespace

juce::String suggestionSectionHeading (const juce::String& type)
{
    // Linear search of the table; a type with no section returns an empty heading.
    for (const auto& section : sections)
        if (type == section.type)
            return section.heading;

    return {};
}

const juce::StringArray& suggestionSectionOrder()
{
    // Built once from the table on first use, so the order and the headings cannot drift apart.
    static const juce::StringArray order = []
    {
        juce::StringArray types;

        for (const auto& section : sections)
            types.add (section.type);

        return types;
    }();

    return order;
}

std::vector<SuggestionSection> groupSuggestionsIntoSections (const std::vector<ChordSuggestion>& suggestions,
                                                             const KeyInfo& key)
{
    // Each vector keeps its suggestions in the order they arrived.
    std::map<juce::String, std::vector<ChordSuggestion>> byType;
    // Records each type once, in first-arrival order; it is used only for the mode check below.
    juce::StringArray typesInArrivalOrder;

    for (const auto& s : suggestions)
    {
        byType[s.type].push_back (s);
        typesInArrivalOrder.addIfNotAlreadyThere (s.type);
    }

    // An empty list does not count as modal, so it falls back to the fixed order and yields no
    // sections.
    const auto onlyModes = ! typesInArrivalOrder.isEmpty()
                        && std::all_of (typesInArrivalOrder.begin(), typesInArrivalOrder.end(), isModeId);

    // The modal tab lists borrowed chords only; there the modes that fit best lead, instead of
    // the fixed Ionian-to-Locrian order.
    const auto order = onlyModes ? distinctSuggestionTypes (suggestions, key) : suggestionSectionOrder();

    std::vector<SuggestionSection> result;

    // Walking the order instead of byType drops types that have no place in it. Only types that
    // were found are pushed, so no section is empty. Moving from byType is fine because the map is
    // local.
    for (const auto& type : order)
    {
        auto found = byType.find (type);

        if (found != byType.end())
            result.push_back ({ type, suggestionSectionHeading (type), std::move (found->second) });
    }

    return result;
}

//==============================================================================
SuggestionsComponent::List::List() = default;

// The desktop keeps a raw pointer to outsideClickWatcher, which is a member, so it has to be
// unregistered before the list dies.
SuggestionsComponent::List::~List()
{
    removeOutsideClickWatcher();
}

void SuggestionsComponent::List::clearSections()
{
    // Removed before the cards go, since the watcher walks items on every press.
    removeOutsideClickWatcher();
    items.clear();
    headers.clear();
    sectionSizes.clear();
}

void SuggestionsComponent::List::addSection (AppState& state, const juce::String& heading,
                                             const std::vector<ChordSuggestion>& suggestions,
                                             const std::function<void (const Chord&)>& onPlay,
                                             const std::function<void (const ChordSuggestion&)>& onOpen,
                                             const std::function<void (const Chord&)>& onAdd)
{
    // The heading takes the theme colours current at creation; a theme change restyles it only by
    // rebuilding the list.
    auto* label = headers.add (std::make_unique<juce::Label>());
    label->setText (heading, juce::dontSendNotification);
    label->setFont (displayFont (16.0f));
    label->setColour (juce::Label::textColourId, themeTextColour());
    addAndMakeVisible (label);

    for (const auto& s : suggestions)
    {
        // Each card gets its own copies of the callbacks. The lambdas capture the list and the
        // card, and the list owns that card through items.
        auto* item = items.add (std::make_unique<Item> (&state, s, onPlay, onOpen, onAdd));
        item->onExpandedChanged = [this, item] { itemExpandedChanged (*item); };
        // Any press on a card first collapses whichever other card is expanded.
        item->onPressed = [this, item] { collapseOthers (item); };
        addAndMakeVisible (item);
    }

    // An empty suggestion vector still adds a heading and a zero count here.
    sectionSizes.push_back ((int) suggestions.size());
}

void SuggestionsComponent::List::buildSuggestionSections (AppState& state,
                                                          const std::function<void (const Chord&)>& onPlay,
                                                          const std::function<void (const ChordSuggestion&)>& onOpen)
{
    // The old cards are deleted, so no expansion, hover or cached width carries over.
    clearSections();

    for (const auto& section : groupSuggestionsIntoSections (state.getFilteredSuggestions(), state.getEffectiveKey()))
        addSection (state, section.heading, section.suggestions, onPlay, onOpen, nullptr);

    // Needed because addSection lays nothing out.
    resized();
}

// Writes `expanded` directly, so the collapsed cards' onExpandedChanged never fires. It lays out
// once, and only when something actually collapsed, so ordinary presses cost no layout.
void SuggestionsComponent::List::collapseOthers (Item* keep)
{
    auto collapsedAny = false;

    for (auto* item : items)
    {
        if (item != keep && item->expanded)
        {
            item->expanded = false;
            item->repaint();
            collapsedAny = true;
        }
    }

    if (collapsedAny)
        resized();
}

void SuggestionsComponent::List::removeOutsideClickWatcher()
{
    // The flag keeps add and remove paired, so neither happens twice.
    if (watcherInstalled)
    {
        juce::Desktop::getInstance().removeGlobalMouseListener (&outsideClickWatcher);
        watcherInstalled = false;
    }
}

void SuggestionsComponent::List::itemExpandedChanged (Item& item)
{
    // A card collapsed by its own chevron or row: lay out at one row high and stop watching.
    if (! item.expanded)
    {
        resized();
        removeOutsideClickWatcher();
        return;
    }

    // Collapsing the others first means the layout that follows sees only one tall card.
    collapseOthers (&item);
    resized();
    // Its variant rows hang over the rows below, so it has to be drawn last.
    item.toFront (false);

    // Installed only once, however many times cards expand.
    if (! watcherInstalled)
    {
        juce::Desktop::getInstance().addGlobalMouseListener (&outsideClickWatcher);
        watcherInstalled = true;
    }
}

// Being global, this sees every press on the desktop. A press inside the expanded card returns
// early and keeps watching, so the card handles that press itself. Any other press collapses the
// first expanded card found, of which there is at most one, and stops watching.
void SuggestionsComponent::List::OutsideClickWatcher::mouseDown (const juce::MouseEvent& e)
{
    for (auto* item : list.items)
    {
        if (! item->expanded)
            continue;

        if (item->getScreenBounds().contains (e.getScreenPosition()))
            return;

        item->expanded = false;
        item->repaint();
        list.resized();
        break;
    }

    list.removeOutsideClickWatcher();
}

//==============================================================================
int SuggestionsComponent::List::measuredWidth (Item& item) const
{
    using namespace suggestioncard;

    // A negative cachedWidth means the card is not yet measured. The width is measured once per
    // card, and every later layout reuses it.
    if (item.cachedWidth < 0)
    {
        const auto& s = item.suggestion;
        auto width = collapsedWidth (s) + (item.hasVariants() ? chevronColumnWidth : 0);

        // The card is as wide as its widest row, so expanding it never needs a wider slot.
        for (const auto& variant : s.variants)
            width = juce::jmax (width, textWidth (symbolFont(), variant.display)
                                         + textWidth (displayFont (14.0f), variant.numeral) + 80);

        item.cachedWidth = width;
    }

    return juce::jmax (item.cachedWidth, minimumItemWidth);
}

// y is the top of the current row; bottom tracks the lowest card edge, since an expanded card
// reaches below its row.
void SuggestionsComponent::List::resized()
{
    headerTops.clear();
    const auto width = getWidth();
    // At least 1, so the wrap test still works on a zero-width list.
    const auto available = juce::jmax (1, width - 2 * sideMargin);
    auto y = 0;
    auto bottom = 0;
    auto j = 0;

    for (size_t i = 0; i < sectionSizes.size(); ++i)
    {
        headerTops.push_back (y);

        // OwnedArray's operator[] returns null past the end, so a missing heading is skipped.
        if (auto* heading = headers[(int) i])
            heading->setBounds (sideMargin, y, width - 2 * sideMargin, headingHeight);

        y += headingAdvance;
        auto x = 0;

        // j runs on across sections; the bound on items.size() stops it if the counts and the
        // cards ever disagree.
        for (int n = 0; n < sectionSizes[i] && j < items.size(); ++n, ++j)
        {
            auto& item = *items[j];
            const auto w = measuredWidth (item);

            // Wraps only when the row already has a card. A card wider than the row sits alone and
            // overflows. Example: available 576 and cards 200 wide give x = 0, 208 and 416; 416 +
            // 200 > 576, so the third card wraps.
            if (x > 0 && x + w > available)
            {
                y += rowAdvance;
                x = 0;
            }

            // An expanded card with two variants is 34 × 3 = 102 high, yet the row step stays 42,
            // so it overlaps the rows below.
            const auto h = Item::rowHeight * (item.expanded ? 1 + item.variantCount() : 1);
            item.setBounds (x + sideMargin, y, w, h);
            bottom = juce::jmax (bottom, y + h);
            x += w + itemGap;
        }

        y += sectionGap;
    }

    // y already includes the gap after the last section; the extra 8 leaves room below, and the
    // height is never below 1.
    setSize (width, juce::jmax (1, juce::jmax (y, bottom) + 8));
}

void SuggestionsComponent::List::paint (juce::Graphics& g)
{
    g.setColour (suggestionPalette::divider.get());

    // Dividers start at the second heading, 7 px above each one; below a collapsed row, that is
    // midway through the 14-pixel gap.
    for (size_t i = 1; i < headerTops.size(); ++i)
        g.fillRect (juce::Rectangle<float> ((float) sideMargin, (float) (headerTops[i] - 7),
                                            (float) (getWidth() - 2 * sideMargin), 0.5f));
}

} // namespace harvane
