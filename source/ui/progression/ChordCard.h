#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "state/AppState.h"
#include "theory/RomanNumerals.h"
#include "ui/progression/LaidOutTextCache.h"
#include "ui/progression/ProgressionComponent.h"

#include <functional>

namespace harvane
{

/** One chord of the progression as a card on the strip: its symbol (or "Rest"), its numeral in
    the key in force there, a play control, a remove control while the pointer is over it, and
    for a chord with a root the inversion and octave pills.

    A click on the body selects the chord (and loads it into the chord picker); a drag of more
    than 4 pixels from outside the controls moves the card and reports its centre through
    onReorder. The card keeps no edits of its own: every action is one AppState operation or a
    callback, and the model's change message makes the strip update the card (its chord, index,
    key and numeral) or, when its chord is gone, delete it.

    The control rectangles are written by paint and read by the mouse handlers, so a click acts
    on the controls as last drawn. Message thread only.
*/
class ProgressionComponent::Card  : public juce::Component,
                                    public juce::TooltipClient
{
public:
    /** The control under the pointer. */
    enum class CardZone
    {
        none = 0,
        play = 1,
        inversion = 2,
        octaveDown = 3,
        octaveUp = 4,
        remove = 5
    };

    /** A card for the chord at index in model's progression; the model is not owned. */
    Card (AppState* model, int index, Chord chord, NumeralAnalysis analysis, KeyInfo key,
          std::function<void (const Chord&)> onPlayChord,
          std::function<void (int, juce::Point<int>, bool)> onReorder,
          std::function<void (const Chord&)> onEditChord);

    ~Card() override;

    //==============================================================================
    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    /** The chord's notes from the top down, one per line; empty for a rest and while the
        pointer is over a control. */
    juce::String getTooltip() override;

    /** Sets hoverZone to the first control (remove, play, inversion, octave down, octave up)
        under the point; repaints only when it changed. */
    void updateHoverZone (juce::Point<int> position);

    /** Plays the model's current version of this card's chord (this card's copy is stale after
        an edit until the next rebuild). Nothing without onPlayChord or outside the list. */
    void replayChord();

    //==============================================================================
    AppState* appState = nullptr;
    int index = 0;
    Chord chord;
    NumeralAnalysis analysis;
    KeyInfo key;
    std::function<void (const Chord&)> onPlayChord;
    std::function<void (int, juce::Point<int>, bool)> onReorder;   ///< index, card centre in the strip, finished
    std::function<void (const Chord&)> onEditChord;
    bool hovered = false;
    bool playing = false;
    bool selected = false;
    bool dragging = false;
    juce::Point<int> dragOrigin;
    juce::Rectangle<int> playArea;
    juce::Rectangle<int> removeArea;
    juce::Rectangle<int> inversionArea;
    juce::Rectangle<int> octaveDownArea;
    juce::Rectangle<int> octaveUpArea;
    CardZone hoverZone = CardZone::none;

private:
    void paintFrame (juce::Graphics&);
    void paintPlayControl (juce::Graphics&);
    void paintNumeral (juce::Graphics&);
    void paintStackedSymbol (juce::Graphics&, juce::Colour nameColour);
    void paintControls (juce::Graphics&);
    void click (juce::Point<int> position);
    void toggleSelection();
    bool pressedOnControl (juce::Point<int> pressPosition) const;
    bool showsVoicingPills() const;

    LaidOutTextCache& texts = LaidOutTextCache::shared();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Card)
};

/** Draws one of the card's small pills: green when active, the control fill when hovered, only
    the label otherwise; the label goes through the card's text cache. */
void drawControlPill (juce::Graphics& g, LaidOutTextCache& texts, juce::Rectangle<int> area, const juce::String& label,
                      bool active, bool hovered);

/** The place of an extension in a card's stacked extensions: "b9" 0, "9" 1, "#9" 2, "11" 3,
    "#11" 4, "13" 5, "b13" 6, anything else 7. */
int extensionDisplayOrder (const juce::String& extensionId);

} // namespace harvane
