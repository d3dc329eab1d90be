#pragma once

#include "ui/picker/SuggestionsComponent.h"

#include <functional>
#include <vector>

namespace harvane
{

class AddCursor;

/** One suggestion card: a 34-pixel rounded pill with a play icon, the chord symbol, the Roman
    numeral and a pencil, tinted and outlined by the suggestion's fit. When the suggestion offers
    other qualities of the same root, a chevron at the right end expands the card downwards into
    one 34-pixel row per variant.

    A release is split into zones: the play icon (x < 32) previews, the pencil opens the chord in
    the picker, the chevron expands or collapses, and anywhere else adds the chord to the
    progression (addToProgression). Moving 10 pixels or more from the press starts a drag of
    the chord onto the progression instead; the release that ends the drag does nothing.

    The item holds a plain pointer to the model; it is rebuilt from scratch on every list
    rebuild, so nothing that outlives it (dialog callbacks) may refer to it. Message thread only.
*/
class SuggestionsComponent::Item  : public juce::Component
{
public:
    /** The height of the main row and of each variant row. */
    static constexpr int rowHeight = 34;

    Item (AppState* state, ChordSuggestion suggestionToShow,
          std::function<void (const Chord&)> playCallback,
          std::function<void (const ChordSuggestion&)> openCallback,
          std::function<void (const Chord&)> addOverride);
    ~Item() override;

    /** Called after the chevron or a variant row changed `expanded`. */
    std::function<void()> onExpandedChanged;
    /** Called on every mouse press, before anything else reacts. */
    std::function<void()> onPressed;

    AppState* appState;
    ChordSuggestion suggestion;
    std::function<void (const Chord&)> onPlay;
    std::function<void (const ChordSuggestion&)> onOpen;
    /** When set, adding without a selected chord calls it instead of changing the progression. */
    std::function<void (const Chord&)> onAdd;

    bool hovered = false;
    bool dragStarted = false;
    bool expanded = false;
    int hoverRow = -1;       ///< while expanded: 0 main row, 1.. variant rows; -1 none
    int cachedWidth = -1;    ///< the layout width, measured once by the list

    juce::SharedResourcePointer<AddCursor> addCursor;

    /** The arrow-with-a-plus cursor shown wherever a click would add; shared by all cards. */
    const juce::MouseCursor& getAddCursor() const;

    juce::Rectangle<int> playArea, openArea, chevronArea;   ///< written by every paint

    /** Indices into `suggestion.variants` of the variants shown as rows: those whose quality
        differs from the suggestion's own, in their order. */
    const std::vector<int>& variantIndices() const noexcept    { return shownVariants; }
    bool hasVariants() const noexcept                          { return ! shownVariants.empty(); }
    int variantCount() const noexcept                          { return (int) shownVariants.size(); }

    /** The suggestion with the quality, display and numeral of variant i and no variants of its
        own; everything else stays the suggestion's. An index out of range changes nothing but
        the empty variant list. */
    ChordSuggestion suggestionForVariant (int variantIndex) const;

    /** Puts the chord of s into the progression where the selection and its kind say: a related
        ii7 before the selected (or last) chord, a selected placeholder filled in place, a
        selected real chord or a tritone substitution only after a dialog, a polychord over the
        last chord, anything else appended. Each change is one undo step. */
    void addToProgression (const ChordSuggestion& s);

    /** Asks whether the chord replaces the selected chord at index i or goes after it. */
    void askReplaceSelected (const Chord& chord, int selectedIndex);

    /** Asks whether the tritone substitution goes after the last chord or replaces it. */
    void askTritoneSubstitution (const Chord& chord);

    /** The suggestion a drag that was pressed at this position carries: on an expanded card,
        the variant of the row under the press; otherwise the card's own suggestion. */
    ChordSuggestion suggestionToDrag (juce::Point<int> pressPosition) const;

    /** The picture a drag pressed at this position shows, at 60 % opacity: a drawing of just the
        dragged row when expanded, else a snapshot of the card as it looks now. */
    juce::Image createDragImage (juce::Point<int> pressPosition);

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    void updateHoverRow (int y);
    void updateCursor (int x, int y);
    void setExpanded (bool shouldBeExpanded);
    void handleVariantRowRelease (int x, int y);

    std::vector<int> shownVariants;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Item)
};

} // namespace harvane
