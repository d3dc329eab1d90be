#pragma once

#include "state/AppState.h"
#include "suggest/ChordSuggestion.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace harvane
{

/** The panel that lists what could come next after the last chord, or in place of the selected
    one, as cards grouped under headings; a card previews, opens in the picker, or adds its chord
    by a click or a drag.

    The panel keeps no suggestion state: it rebuilds its list from the model on every change
    message. The editor supplies the two callbacks. Message thread only.
*/
class SuggestionsComponent  : public juce::Component,
                              private juce::ChangeListener
{
public:
    class Item;
    class List;

    /** Registers with the model and builds the list once. */
    SuggestionsComponent (AppState& state,
                          std::function<void (const Chord&)> playChord,
                          std::function<void (const ChordSuggestion&)> suggestionSelected);
    ~SuggestionsComponent() override;

    /** Rebuilds the list from the model now. */
    void refresh();

    void resized() override;

    AppState& appState;
    std::function<void (const Chord&)> onPlayChord;
    std::function<void (const ChordSuggestion&)> onSuggestionSelected;

    std::unique_ptr<juce::Viewport> viewport;
    std::unique_ptr<List> list;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SuggestionsComponent)
};

} // namespace harvane
