#pragma once

#include "state/AppState.h"
#include "suggest/ChordSuggestion.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace harvane
{

struct PivotGroup;

/** The panel "What could come next": a title, a caption saying what the list is relative to,
    the "Chord Tones" filter button, the "Type"/"Strength" switch, one row of tabs and a
    scrolling list of suggestion cards that preview, open in the picker, or add their chord by a
    click or a drag. A key change after the last chord adds a "Pivot" tab into the new key.

    The panel keeps no suggestion state: filter, view mode, selection and chord-tone filter live
    in the model, which tabs and switch write; every change message rebuilds tabs, caption and
    list from it, keeping only the scroll position. The editor supplies the two callbacks and
    calls refreshTheme when the theme changes. Message thread only.
*/
class SuggestionsComponent  : public juce::Component,
                              public juce::ChangeListener
{
public:
    class Item;
    class List;
    class FilterTabGroup;
    class ChordTonesButton;

    /** Registers with the model and refreshes once. */
    SuggestionsComponent (AppState& state,
                          std::function<void (const Chord&)> playChord,
                          std::function<void (const ChordSuggestion&)> suggestionSelected);
    ~SuggestionsComponent() override;

    /** Re-applies the labels' fonts and colours for the current theme, lays out and refreshes. */
    void refreshTheme();

    /** Rebuilds tabs, caption, button state and list from the model (the argument is unused). */
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    /** Opens the "Filter by Chord Tones" dialog over the panel; only "OK" writes the model. */
    void openChordTonesDialog();

    void paint (juce::Graphics&) override;
    void resized() override;

    AppState& appState;
    std::function<void (const Chord&)> onPlayChord;
    std::function<void (const ChordSuggestion&)> onSuggestionSelected;

    juce::Label titleLabel, captionPrefixLabel, captionChordLabel, captionSuffixLabel;
    std::unique_ptr<FilterTabGroup> typeTabs, strengthTabs, groupByTabs;
    std::unique_ptr<ChordTonesButton> chordTonesButton;
    std::unique_ptr<juce::Viewport> viewport;
    std::unique_ptr<List> list;
    juce::Rectangle<int> legendArea;   ///< where the strength legend is drawn; empty in the strength view

private:
    void applyLabelStyles();
    void showPivotGroups (const std::vector<PivotGroup>& groups);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SuggestionsComponent)
};

} // namespace harvane
