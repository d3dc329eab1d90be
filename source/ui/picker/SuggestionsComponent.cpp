#include "ui/picker/SuggestionsComponent.h"

#include "ui/picker/SuggestionList.h"

namespace harvane
{

SuggestionsComponent::SuggestionsComponent (AppState& state,
                                            std::function<void (const Chord&)> playChord,
                                            std::function<void (const ChordSuggestion&)> suggestionSelected)
    : appState (state),
      onPlayChord (std::move (playChord)),
      onSuggestionSelected (std::move (suggestionSelected))
{
    appState.addChangeListener (this);

    list = std::make_unique<List>();
    viewport = std::make_unique<juce::Viewport>();
    viewport->setViewedComponent (list.get(), false);
    viewport->setScrollBarsShown (true, false, true, false);
    addAndMakeVisible (*viewport);

    refresh();
}

SuggestionsComponent::~SuggestionsComponent()
{
    appState.removeChangeListener (this);
    // The viewport only shows the list; the list goes first so the viewport never points at it.
    viewport->setViewedComponent (nullptr, false);
    list.reset();
    viewport.reset();
}

void SuggestionsComponent::refresh()
{
    list->buildSuggestionSections (appState, onPlayChord, onSuggestionSelected);
}

void SuggestionsComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    refresh();
}

void SuggestionsComponent::resized()
{
    viewport->setBounds (getLocalBounds());
    list->setSize (juce::jmax (0, viewport->getWidth() - viewport->getScrollBarThickness()), list->getHeight());
}

} // namespace harvane
