#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "state/AppState.h"
#include "ui/progression/ProgressionComponent.h"

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace harvane
{

/** The scrolling content of the progression panel: one card per chord, a note-value indicator
    above each card and an arrow connector after each card.

    Cards, connectors, indicators and popups never change the chord list themselves: what the
    user does on them arrives at the strip's handlers below, each of which makes one AppState
    operation (with its own undo snapshot and change message). The panel then brings the strip
    up to the model: the children of a chord that is still there (by its identity) are kept and
    updated, so an edit of one chord in a long progression rebuilds only what it changed. A
    popup that is still open refers to the strip and a chord index (or id), never to the child
    that opened it.

    The strip lays the cards out in rows that fill the visible width, marks the bars of the
    meter (and bars whose chords do not add up to one), draws a "tap a suggestion" slot after the
    last card, and takes suggestions dropped from the suggestions panel as new chords.

    Message thread only. The model is not owned and must outlive the strip.
*/
class ProgressionComponent::Strip  : public juce::Component,
                                     public juce::DragAndDropTarget
{
public:
    class ArrowConnector;       // ArrowConnector.h
    class NoteValueIndicator;   // NoteValueIndicator.h
    class NoteValuePopup;       // NoteValuePopup.h
    class InsertChoicePopup;    // InsertChoicePopup.h

    using ChordCallback = std::function<void (const Chord&)>;

    /** Builds a popup for "Key Change": given the key in force at the connector's chord, it hands
        the chosen key to onKeySelected. The strip builds its own (makeKeyChangePopup); a test sets
        createKeyChangePopup to put something else in its place.
    */
    using KeyChangePopupFactory = std::function<std::unique_ptr<juce::Component> (const KeyInfo& keyInForce,
                                                                                   std::function<void (const KeyInfo&)> onKeySelected)>;

    // The fixed sizes of the strip's children, in the editor's logical pixels.
    static constexpr int cardWidth = 113;
    static constexpr int cardHeight = 90;
    static constexpr int indicatorHeight = 20;
    static constexpr int connectorHeight = 98;
    static constexpr int cardGap = 18;
    static constexpr int keyChangeGap = 99;
    static constexpr int barBandHeight = 16;

    /** One stretch of one bar on one row of cards, with the band above its indicators. */
    struct BarSegment
    {
        int barNumber = 1;          ///< 1 for the first bar
        juce::String label;         ///< empty, or e.g. " (1 beat over)"
        bool mismatch = false;      ///< the bar's durations differ from a full bar
        bool over = false;          ///< they exceed it
        bool barStart = false;      ///< this segment holds the bar's first card
        int x = 0, y = 0, width = 0, height = 0;
    };

    Strip (AppState& model, ChordCallback onPlayChord, ChordCallback onEditChord);
    ~Strip() override;

    //==============================================================================
    /** Brings the children up to the model and lays them out; the panel calls it on every
        model change. The card, connector and indicator of a chord still in the list (matched
        by its identity) are kept, take the chord's new index, key and content, and repaint only
        when what they show changed; those of new chords are built and those of removed chords
        deleted. The result shows what children built anew would show; the cost grows with the
        chord count only through cheap per-chord data and the layout. effectiveKey is the
        model's effective key when the caller has already worked it out (it reads the whole
        progression); without it the strip asks the model.
    */
    void rebuild (std::optional<KeyInfo> effectiveKey = std::nullopt);

    /** Places the children in rows fitted to the parent's width, sizes the strip (wider than
        the parent when the last row needs it) and recomputes the bar segments. */
    void resized() override;
    void paint (juce::Graphics&) override;

    /** Groups the cards into bars of the meter (barSegments); none without a meter or while
        the cards and the chord list differ in number. */
    void computeBarSegments();

    /** Where a drop at the point (strip coordinates) inserts: before the first card whose row
        is not above the point and whose centre is right of it; the card count past the last. */
    int insertionIndexAt (juce::Point<int> position) const;

    /** Moves the drop feedback to the insertion point under the position; repaints on change. */
    void updateDropMarker (juce::Point<int> position);

    /** The " (n beats over/missing)" note of a bar whose chords add up to sum beats. */
    static juce::String barMismatchLabel (double sum, double beatsPerBar);

    // Suggestions dragged from the suggestions panel (a "harvaneSuggestion" description).
    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    /** The chord a "harvaneSuggestion" drag description stands for, with the defaults of a
        missing property ("C", "maj", inversion 0, empty text). */
    static Chord chordFromSuggestionDescription (const juce::var& description);

    //=======================================================================
    /** The card of chord i: its copy of the chord, the key in force there and the chord's
        numeral in it; playing and selected as the model says. Null when i is outside the list. */
    std::unique_ptr<Card> createCard (int chordIndex);

    /** The connector after chord i: key in force, any key change placed after the chord, and for
        every chord but the last whether the next one can be or is tied. Null outside the list. */
    std::unique_ptr<ArrowConnector> createArrowConnector (int chordIndex);

    /** The note-value indicator above chord i: its duration and melody note. Null outside the list. */
    std::unique_ptr<NoteValueIndicator> createNoteValueIndicator (int chordIndex);

    /** Sets an existing card to what createCard would give chord i (index, chord, key, numeral,
        playing and selected, callbacks). True when what the card shows changed. */
    bool updateCard (Card& card, int chordIndex);

    /** Sets an existing connector to what createArrowConnector would give chord i, callbacks
        included. True when what the connector shows changed. */
    bool updateArrowConnector (ArrowConnector& arrow, int chordIndex);

    /** Sets an existing indicator to what createNoteValueIndicator would give chord i, its
        callback included. True when what the indicator shows changed. */
    bool updateNoteValueIndicator (NoteValueIndicator& indicator, int chordIndex);

    /** The key in force at chord i: the effective key for the first chord, else the key after
        chord i - 1 with every key change up to there applied. */
    KeyInfo keyInForceAt (int chordIndex) const;

    //==============================================================================
    // Handlers behind the children's callbacks.

    /** A card is being dragged (finished false) or was dropped (finished true); cardCentre is
        the centre of the dragged card in strip coordinates. While dragging, the drop marker is
        placed in the gap beside the nearest other card; on drop the chord moves there
        (AppState::moveChord), or the strip lays itself out again to put the card back.
    */
    void handleCardDrag (int fromIndex, juce::Point<int> cardCentre, bool finished);

    /** Opens the list of note values under the indicator of chord i, once the mouse button is
        up; a choice sets that chord's duration (AppState::setChordDuration). */
    void showNoteValuePopup (int chordIndex, float beats, juce::Component* indicator);

    /** Opens "Insert Rest" / "Duplicate <symbol>" under the connector after chord i, once the
        mouse button is up; a choice goes to insertAfter. Duplicating is offered only for a chord
        with a root. */
    void showInsertChoicePopup (int chordIndex, juce::Component* connector);

    /** Opens the key-change popup under the connector, once the mouse button is up; a chosen key
        becomes the key change after the connector's chord (AppState::addKeyChange). The popup is
        createKeyChangePopup's when that is set, else makeKeyChangePopup's. */
    void showKeyChangePopup (ArrowConnector* connector);

    /** The circle-of-fifths popup in its modulate mode: the key in force is marked and cannot be
        chosen, the key a fifth above it is preselected, and the chosen key goes to onKeySelected,
        after which the popup closes its call-out box. */
    static std::unique_ptr<juce::Component> makeKeyChangePopup (const KeyInfo& keyInForce,
                                                                std::function<void (const KeyInfo&)> onKeySelected);

    /** choice 0 inserts a rest as long as chord i after it and selects the rest; choice 1
        inserts an untied copy of chord i (new identity, no melody note) after it. A duplicate of
        a chord that is no longer in the list is ignored. */
    void insertAfter (int chordIndex, int choice);

    /** The width of the insert popup for its duplicate row: the wider of its two row texts in
        the popup's font, rounded up, plus 36, clamped to 150..260. */
    static int insertChoicePopupWidth (const juce::String& duplicateLabel);

    //==============================================================================
    AppState* model = nullptr;
    ChordCallback onPlayChord;
    ChordCallback onEditChord;
    KeyChangePopupFactory createKeyChangePopup;     ///< unset in the program; tests may install a stand-in

    juce::OwnedArray<Card> cards;                          ///< one per chord, in order
    juce::OwnedArray<ArrowConnector> arrows;               ///< the connector after each chord
    juce::OwnedArray<NoteValueIndicator> indicators;       ///< one per chord, above its card

    bool dragHover = false;          ///< a suggestion drag or a card drag is over the strip
    bool dropAtEnd = false;          ///< the drop would append after the last card
    juce::Rectangle<int> dropMarker; ///< the insertion line while dragging

    std::vector<BarSegment> barSegments;   ///< recomputed by every layout
    std::optional<KeyInfo> effectiveKeyOfRebuild;   ///< the model's effective key while a rebuild runs
    std::vector<KeyInfo> keysAfterChordsOfRebuild;  ///< while a rebuild runs: the key in force after each chord
    /** While a rebuild runs: the key change placed after each chord, by the chord's identity text. */
    std::unordered_map<juce::String, const KeyChange*> keyChangesOfRebuild;
    int nextSlotX = 0;                     ///< top-left of the "tap a suggestion" slot
    int nextSlotY = 0;

private:
    /** Keeps the strip hidden while it moves, adds or removes children, and shows it again (one
        repaint of what is in view) when it ends; does nothing when the strip is hidden already,
        so it nests. A child of a showing component that moves, comes or goes repaints itself
        and asks the window whether it is minimised, which on Linux is a round trip to the X
        server: thousands of them when an edit shifts a long progression. */
    class HiddenWhileRearranged
    {
    public:
        explicit HiddenWhileRearranged (juce::Component& strip);
        ~HiddenWhileRearranged();

    private:
        juce::Component& strip;
        const bool wasVisible;

        JUCE_DECLARE_NON_COPYABLE (HiddenWhileRearranged)
    };

    /** Puts a card that a drag raised to the front back below the connectors, where the
        rebuild keeps every card: a connector's menu and pill overlap the cards beside it. */
    void lowerBelowConnectors (Card& card);

    std::optional<bool> voiceLeadingOfLastRebuild;   ///< the cards' pills depend on it
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Strip)
};

/** Ends the modal state of the juce::CallOutBox that holds the component, which closes it; does
    nothing when the component is not inside one. The strip's popups close themselves this way
    after a choice. */
void closeEnclosingCallOutBox (juce::Component& content);

} // namespace harvane
