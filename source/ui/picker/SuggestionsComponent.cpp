/*
 * The suggestions panel: a header (title, three-part caption, chord-tones button, group-by tabs),
 * a tab row with type or strength tabs and a score legend, and a viewport scrolling a List. The
 * panel listens to AppState, and every refresh goes through changeListenerCallback. That callback
 * derives pivot groups, the caption and the tab gates, and resets a filter whose tab has vanished.
 * It then lays out and rebuilds the list, either as pivot groups or as type sections, keeping the
 * scroll position. Tab clicks and the dialog's OK write back to AppState, whose broadcast comes
 * back here as the next refresh.
 */
#include "ui/picker/SuggestionsComponent.h"

#include "ui/common/HarvaneDialogOverlay.h"
#include "ui/common/ThemeFonts.h"
#include "ui/picker/ChordTonesFilter.h"
#include "ui/picker/SuggestionColours.h"
#include "ui/picker/SuggestionFilterTabs.h"
#include "ui/picker/SuggestionList.h"
#include "ui/picker/SuggestionPanelModel.h"

#include <cmath>

namespace harvane
{
namespace
{
constexpr ColourPair panelFill { 0xFF22242E, 0xFFFAF6EE };
// Left and right inset shared by the header, the tab row and the viewport.
constexpr int sideInset = 28;
// List width used before the viewport has a size, so the first build wraps at a usable width
// rather than at 0.
constexpr int listWidthBeforeLayout = 600;

using Tabs = std::vector<std::pair<juce::String, juce::String>>;

const Tabs& typeTabRows()
{
    // Label and filter id pairs; the id is what setFilter receives. The last four tabs start
    // hidden and are revealed per refresh.
    static const Tabs rows { { "Diatonic", "diatonic" }, { "Secondary", "secondary" }, { "Modal", "modal" },
                             { "Chromatic", "chromatic" }, { "Tritone Sub", "tritone" }, { "Deceptive", "deceptive" },
                             { "Polychords", "polychord" }, { "Pivot", "pivot" } };
    return rows;
}

int textWidth (const juce::Font& font, const juce::String& text)
{
    // Rounded up, so a fractional width never clips the last glyph.
    return (int) std::ceil (font.getStringWidthFloat (text));
}

/** A box of the given size centred in the slice, shrunk to the slice where it is smaller. */
juce::Rectangle<int> centredIn (juce::Rectangle<int> slice, int width, int height)
{
    // withSizeKeepingCentre after clamping, so a slice smaller than the requested box gets a box
    // exactly its own size.
    return slice.withSizeKeepingCentre (juce::jmin (width, slice.getWidth()), juce::jmin (height, slice.getHeight()));
}

/** The three bands of the legend, left to right, with a score inside each band. */
struct LegendEntry
{
    const char* text;
    double score;
};

// Each score picks its dot colour through scoreColour, the same mapping the cards are tinted by.
constexpr LegendEntry legendEntries[] = { { "Classic", 1.0 }, { "Color", 0.75 }, { "Explore", 0.0 } };
} // namespace

SuggestionsComponent::SuggestionsComponent (AppState& state,
                                            std::function<void (const Chord&)> playChord,
                                            std::function<void (const ChordSuggestion&)> suggestionSelected)
    : appState (state),
      onPlayChord (std::move (playChord)),
      onSuggestionSelected (std::move (suggestionSelected))
{
    // Registered before the first refresh below, so no change is missed between them.
    appState.addChangeListener (this);

    titleLabel.setText ("What could come next", juce::dontSendNotification);
    // BorderSize is top, left, bottom, right. The prefix is padded on its left and the suffix on
    // its right; the chord label has no side padding, so the three read as one run of text.
    captionPrefixLabel.setBorderSize ({ 1, 5, 1, 0 });
    captionChordLabel.setBorderSize ({ 1, 0, 1, 0 });
    captionSuffixLabel.setBorderSize ({ 1, 0, 1, 5 });
    applyLabelStyles();

    for (auto* label : { &titleLabel, &captionPrefixLabel, &captionChordLabel, &captionSuffixLabel })
        addAndMakeVisible (label);

    chordTonesButton = std::make_unique<ChordTonesButton>();
    chordTonesButton->setTooltip ("Filter by Chord Tones");
    chordTonesButton->onClick = [this] { openChordTonesDialog(); };
    addAndMakeVisible (*chordTonesButton);

    typeTabs = std::make_unique<FilterTabGroup> (typeTabRows());
    // The type tabs and the strength tabs both write the same filter field, which is why each
    // refresh re-selects from appState.filter.
    typeTabs->onSelect = [this] (const juce::String& id) { appState.setFilter (id); };

    // Hidden until changeListenerCallback finds their gate open or pivot groups present.
    for (const auto* hidden : { "tritone", "deceptive", "polychord", "pivot" })
        typeTabs->setTabVisible (hidden, false);

    addAndMakeVisible (*typeTabs);

    strengthTabs = std::make_unique<FilterTabGroup> (Tabs { { "Classic", "strong" }, { "Color", "medium" }, { "Explore", "distant" } });
    strengthTabs->onSelect = [this] (const juce::String& id) { appState.setFilter (id); };
    addAndMakeVisible (*strengthTabs);

    groupByTabs = std::make_unique<FilterTabGroup> (Tabs { { "Type", "type" }, { "Strength", "strength" } });
    groupByTabs->onSelect = [this] (const juce::String& id) { appState.setViewMode (id); };
    addAndMakeVisible (*groupByTabs);

    list = std::make_unique<List>();
    viewport = std::make_unique<juce::Viewport>();
    // false: the viewport shows the list but does not own it; the destructor detaches it before
    // deleting.
    viewport->setViewedComponent (list.get(), false);
    viewport->setScrollBarsShown (true, false, true, false);
    addAndMakeVisible (*viewport);

    // First refresh, which fills the caption, the tabs and the list; the broadcaster argument is
    // ignored.
    changeListenerCallback (nullptr);
}

SuggestionsComponent::~SuggestionsComponent()
{
    // Unregistered first, so no refresh can run on half-destroyed members.
    appState.removeChangeListener (this);
    // The viewport only shows the list; it lets go of it before the list is deleted.
    viewport->setViewedComponent (nullptr, false);
    list.reset();
    viewport.reset();
    chordTonesButton.reset();
    typeTabs.reset();
    strengthTabs.reset();
    groupByTabs.reset();
}

void SuggestionsComponent::applyLabelStyles()
{
    titleLabel.setFont (displayFont (26.0f));
    titleLabel.setColour (juce::Label::textColourId, themeTextColour());

    for (auto* caption : { &captionPrefixLabel, &captionChordLabel, &captionSuffixLabel })
        caption->setFont (sansFont (13.0f, 0));

    captionPrefixLabel.setColour (juce::Label::textColourId, palette::mutedText.get());
    captionChordLabel.setColour (juce::Label::textColourId, palette::secondaryText.get());
    captionSuffixLabel.setColour (juce::Label::textColourId, palette::secondaryText.get());
}

void SuggestionsComponent::refreshTheme()
{
    // Restyled first, because the header layout measures the label fonts. The rebuild then gives
    // headings and cards the new colours.
    applyLabelStyles();
    resized();
    changeListenerCallback (nullptr);
}

void SuggestionsComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // A filter reset below broadcasts too; that later refresh finds nothing left to reset.
    const auto pivotGroups = pivotGroupsFor (appState);
    // The pivot tab exists only while a key change follows the last chord.
    const auto hasPivots = ! pivotGroups.empty();
    typeTabs->setTabVisible ("pivot", hasPivots);

    // Without pivots, a pivot filter would show nothing, so it falls back to the diatonic tab.
    if (! hasPivots && appState.filter == "pivot")
        appState.setFilter ("diatonic");

    // The key-route caption appears only when the pivot view is actually shown.
    const auto caption = suggestionCaptionFor (appState, hasPivots && appState.filter == "pivot");
    captionPrefixLabel.setText (caption.prefix, juce::dontSendNotification);
    captionChordLabel.setText (caption.chord, juce::dontSendNotification);
    captionSuffixLabel.setText (caption.suffix, juce::dontSendNotification);

    const auto filterInForce = ! appState.chordToneFilter.isEmpty();

    // Repaints only when the lit state changes.
    if (chordTonesButton->active != filterInForce)
    {
        chordTonesButton->active = filterInForce;
        chordTonesButton->repaint();
    }

    const auto gates = suggestionTabGatesFor (appState);

    // Each optional tab follows its gate; if the filter in force belongs to a tab that just
    // closed, the filter falls back to diatonic.
    for (const auto& [id, open] : { std::pair { "tritone", gates.tritone }, { "deceptive", gates.deceptive },
                                    { "polychord", gates.polychord } })
    {
        typeTabs->setTabVisible (id, open);

        if (! open && appState.filter == id)
            appState.setFilter ("diatonic");
    }

    // Only one tab group is visible at a time; the visible one re-selects the filter in force.
    const auto strengthView = appState.viewMode == "strength";
    typeTabs->setVisible (! strengthView);
    strengthTabs->setVisible (strengthView);
    (strengthView ? strengthTabs : typeTabs)->setSelected (appState.filter);
    groupByTabs->setSelected (appState.viewMode);

    // Laid out before the rebuild, so the viewport width read below is current.
    resized();

    // A fresh list is 1 high until it is built, which would pull the view back to the top; the
    // reader's place in the list is put back afterwards.
    const auto scrollPosition = viewport->getViewPosition();
    // The same width rule as resized: the viewport width minus a scrollbar, or 600 when the
    // viewport is still 0 wide.
    const auto listWidth = viewport->getWidth() > 0 ? juce::jmax (0, viewport->getWidth() - viewport->getScrollBarThickness())
                                                     : listWidthBeforeLayout;
    list->setBounds (list->getX(), list->getY(), listWidth, 1);

    // The pivot view lists pivot groups; every other filter lists type sections.
    if (appState.filter == "pivot" && hasPivots)
        showPivotGroups (pivotGroups);
    else
        list->buildSuggestionSections (appState, onPlayChord, onSuggestionSelected);

    // Put back after the rebuild, once the list has its new height.
    viewport->setViewPosition (scrollPosition);
    repaint();
}

// Pivot groups come already titled, so they bypass type grouping and go straight to addSection.
void SuggestionsComponent::showPivotGroups (const std::vector<PivotGroup>& groups)
{
    list->clearSections();
    // A pivot card added with nothing selected goes at the end, after the key change's chord.
    const auto append = [state = &appState] (const Chord& chord) { state->addChord (chord); };

    // Empty groups are skipped so that no heading stands alone.
    for (const auto& group : groups)
        if (! group.suggestions.empty())
            list->addSection (appState, group.title, group.suggestions, onPlayChord, onSuggestionSelected, append);

    // addSection lays nothing out, so the list is laid out once at the end.
    list->resized();
}

void SuggestionsComponent::openChordTonesDialog()
{
    // The dialog starts from the filter in force. The SafePointer lets the callback detect that
    // the overlay has already deleted the content.
    auto content = std::make_unique<ChordTonesContent> (appState.chordToneFilter);
    const juce::Component::SafePointer<ChordTonesContent> safeContent (content.get());

    HarvaneDialogOverlay::show (this, "Filter by Chord Tones", std::move (content),
                                { { "Cancel" }, { "OK", true } },
                                [state = &appState, safeContent] (int result)
    {
        // Only result 1 applies the choice; any other result leaves the filter untouched.
        if (result != 1 || safeContent == nullptr)
            return;

        const auto notes = safeContent->getSelectedNotes();

        // An empty choice clears the filter instead of setting an empty one, which would light the
        // button.
        if (! notes.isEmpty())
            state->setChordToneFilter (notes);
        else
            state->clearChordToneFilter();
    });
}

//==============================================================================
void SuggestionsComponent::resized()
{
    const auto width = getWidth();
    // Starts 20 down and leaves 4 at the bottom; example: a 700-wide panel gives an area 644 wide.
    juce::Rectangle<int> area (sideInset, 20, juce::jmax (0, width - 2 * sideInset), juce::jmax (0, getHeight() - 24));
    const auto contentWidth = area.getWidth();

    // The group-by tabs take the right 156 pixels of the 36-pixel header, with a 12-pixel gap
    // before the title and captions fill from the left.
    auto header = area.removeFromTop (juce::jmin (36, area.getHeight()));
    groupByTabs->setBounds (centredIn (header.removeFromRight (156), 156, 30));
    header.removeFromRight (12);

    titleLabel.setBounds (header.removeFromLeft (textWidth (titleLabel.getFont(), titleLabel.getText()) + 14));

    for (auto* caption : { &captionPrefixLabel, &captionChordLabel, &captionSuffixLabel })
    {
        // An empty part, such as the chord of a "replacing " caption, gets empty bounds and takes
        // no width.
        if (caption->getText().isEmpty())
        {
            caption->setBounds ({});
            continue;
        }

        const auto slice = header.removeFromLeft (textWidth (caption->getFont(), caption->getText()) + 6);
        // Captions start 8 below the header top; the title's row is otherwise left untouched.
        caption->setBounds (slice.getX(), header.getY() + 8, slice.getWidth(), juce::jmax (0, header.getHeight() - 8));
    }

    // The button follows the captions, so it moves right as the caption grows.
    header.removeFromLeft (10);
    const auto buttonSlice = header.removeFromLeft (112);
    chordTonesButton->setBounds (centredIn (buttonSlice, 112, 22));

    area.removeFromTop (12);
    const auto tabRow = area.removeFromTop (juce::jmin (32, area.getHeight()));
    // Both tab groups get the same 620-pixel slot; only one is visible at a time.
    typeTabs->setBounds (sideInset, tabRow.getY(), 620, tabRow.getHeight());
    strengthTabs->setBounds (sideInset, tabRow.getY(), 620, tabRow.getHeight());

    // The legend is shown only in the type view; its empty area makes paint skip it.
    if (appState.viewMode == "strength")
    {
        legendArea = {};
    }
    else
    {
        const auto legendWidth = juce::jmin (contentWidth, 220);
        // Right-aligned in the tab row, at most 220 wide, and overlapping the tab groups' slot
        // when they are that wide.
        legendArea = { sideInset + contentWidth - legendWidth, tabRow.getY(), legendWidth, tabRow.getHeight() };
    }

    area.removeFromTop (12);
    viewport->setBounds (sideInset, area.getY(), contentWidth, area.getHeight());
    // Only the width is set here; List::resized, run on a width change, sets its own height.
    list->setSize (juce::jmax (0, contentWidth - viewport->getScrollBarThickness()), list->getHeight());
}

void SuggestionsComponent::paint (juce::Graphics& g)
{
    g.fillAll (panelFill.get());
    g.setColour (palette::outline.get());
    // A one-pixel outline along the top edge separates the panel from what sits above it.
    g.fillRect (0, 0, getWidth(), 1);

    // The strength view has an empty legendArea, so only the background is painted there.
    if (legendArea.getWidth() <= 0 || legendArea.getHeight() <= 0)
        return;

    const auto font = sansFont (12.0f, 0);
    g.setFont (font);
    auto right = legendArea.getRight();

    // Laid out from the right, so the three read Classic, Color, Explore and end flush right.
    for (auto entry = std::rbegin (legendEntries); entry != std::rend (legendEntries); ++entry)
    {
        // Example: right 500 and text 40 wide give x = 460, a dot at 447 to 455, and the next
        // entry ending at 435.
        const auto tw = textWidth (font, entry->text);
        const auto x = right - tw;
        g.setColour (scoreColour (entry->score));
        g.fillEllipse ((float) (x - 13), (float) legendArea.getY() + (float) (legendArea.getHeight() - 8) / 2.0f, 8.0f, 8.0f);
        g.setColour (palette::secondaryText.get());
        g.drawText (entry->text, x, legendArea.getY(), tw + 2, legendArea.getHeight(), juce::Justification::centredLeft, true);
        right = x - 25;
    }
}

} // namespace harvane
