/*
 * A suggestion card in the list that paints a main row and, when expanded, one row per variant
 * whose quality differs from the card's. Clicks are routed by zone: the left 32 pixels play, the
 * 32 pixels before the right edge (or before the chevron in the main row) open, the chevron
 * toggles expansion, and anywhere else adds the chord to the progression through AppState,
 * sometimes after a dialog. paint records chevronArea, which mouseUp then tests. A press that
 * moves 10 pixels becomes a drag of the row under the press instead of a click.
 */
#include "ui/picker/SuggestionItem.h"

#include "ui/common/HarvaneDialogOverlay.h"
#include "ui/common/PlayIcon.h"
#include "ui/common/SharedUntilShutdown.h"
#include "ui/common/ThemeFonts.h"
#include "ui/picker/EditIcon.h"
#include "ui/picker/SuggestionCardPainting.h"
#include "ui/picker/SuggestionColours.h"
#include "ui/picker/SuggestionDrag.h"

#include <cmath>

namespace harvane
{

/** The arrow-with-a-plus cursor that marks where a click adds; one instance serves every card. */
class AddCursor
{
public:
    // The cursor is drawn at twice its size on a 44 x 44 image and handed over with scale 2.0, so
    // it appears 22 pixels square with a sharp high-density picture.
    AddCursor()
    {
        juce::Image image (juce::Image::ARGB, 44, 44, true);
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (2.0f));

            juce::Path arrow;
            arrow.startNewSubPath (1.0f, 1.0f);

            for (auto [x, y] : { std::pair { 1.0f, 15.0f }, { 4.6f, 11.6f }, { 7.0f, 17.0f },
                                 { 9.0f, 16.2f }, { 6.6f, 10.9f }, { 11.2f, 10.9f } })
                arrow.lineTo (x, y);

            arrow.closeSubPath();
            g.setColour (juce::Colours::black);
            // The path is stroked black first and then filled white, which leaves a black border
            // around a white arrow.
            g.strokePath (arrow, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            g.setColour (juce::Colours::white);
            g.fillPath (arrow);

            const juce::Line<float> bars[] = { { 13.3f, 15.5f, 19.7f, 15.5f }, { 16.5f, 12.3f, 16.5f, 18.7f } };

            // For each bar, the thick black pass goes first and the thin white pass on top, which
            // outlines the plus the same way as the arrow.
            for (auto [thickness, colour] : { std::pair { 3.5f, juce::Colours::black }, { 1.5f, juce::Colours::white } })
            {
                g.setColour (colour);

                for (const auto& bar : bars)
                    g.drawLine (bar, thickness);
            }
        }

        // The hotspot (1, 1) is the arrow's tip, where the path starts.
        cursor = juce::MouseCursor (juce::ScaledImage (image, 2.0), { 1, 1 });
    }

    juce::MouseCursor cursor;
};

namespace
{
constexpr int rowHeight = SuggestionsComponent::Item::rowHeight;
constexpr int zoneWidth = 32;
constexpr int chevronWidth = 22;

const std::vector<DialogButtonSpec>& addDialogButtons()
{
    // The dialog callbacks read result 1 as Add and 2 as Replace, so these three entries must stay
    // in this order.
    static const std::vector<DialogButtonSpec> buttons { { "Cancel" }, { "Add" }, { "Replace", true } };
    return buttons;
}

/** The chevron pointing up (expanded) or down, parsed once. */
const juce::Path& chevronPath (bool pointingUp)
{
    struct Paths
    {
        juce::Path up = juce::Drawable::parseSVGPath ("M2 6.5 L5 3.5 L8 6.5");
        juce::Path down = juce::Drawable::parseSVGPath ("M2 3.5 L5 6.5 L8 3.5");
    };

    // Both chevron paths are parsed once and shared by every card.
    const auto& paths = sharedUntilShutdown<Paths>();
    return pointingUp ? paths.up : paths.down;
}

// This returns the area inside the 1.5-pixel outline, inset 2.5 pixels on each side. For example,
// a 100 x 34 card gives a 95 x 29 rectangle at (2.5, 2.5).
juce::Rectangle<float> pillInsideOutline (float width, float height)
{
    const auto d = juce::jmax (0.0f, width - 2.0f);
    const auto e = juce::jmax (0.0f, height - 2.0f);
    return { 2.5f, 2.5f, juce::jmax (0.0f, d - 3.0f), juce::jmax (0.0f, e - 3.0f) };
}
} // namespace

// The callbacks are kept as given, and any of them may be empty. shownVariants holds indices into
// suggestion.variants, so a row number k maps to the variant at shownVariants[k].
SuggestionsComponent::Item::Item (AppState* state, ChordSuggestion suggestionToShow,
                                  std::function<void (const Chord&)> playCallback,
                                  std::function<void (const ChordSuggestion&)> openCallback,
                                  std::function<void (const Chord&)> addOverride)
    : appState (state),
      suggestion (std::move (suggestionToShow)),
      onPlay (std::move (playCallback)),
      onOpen (std::move (openCallback)),
      onAdd (std::move (addOverride))
{
    // A variant of the same quality would only repeat the card itself.
    for (int i = 0; i < (int) suggestion.variants.size(); ++i)
        if (suggestion.variants[(size_t) i].quality != suggestion.quality)
            shownVariants.push_back (i);
}

SuggestionsComponent::Item::~Item() = default;

const juce::MouseCursor& SuggestionsComponent::Item::getAddCursor() const
{
    return addCursor->cursor;
}

// The result carries no variants of its own. An index outside the list returns the base suggestion
// unchanged apart from that.
ChordSuggestion SuggestionsComponent::Item::suggestionForVariant (int variantIndex) const
{
    auto result = suggestion;
    result.variants.clear();

    if (juce::isPositiveAndBelow (variantIndex, (int) suggestion.variants.size()))
    {
        const auto& variant = suggestion.variants[(size_t) variantIndex];
        result.quality = variant.quality;
        result.display = variant.display;
        result.numeral = variant.numeral;
    }

    return result;
}

//==============================================================================
void SuggestionsComponent::Item::addToProgression (const ChordSuggestion& s)
{
    // With a selected chord, the new chord goes before it, fills it if it is a rest, or a dialog
    // asks whether to replace it. Without a selection, an onAdd override takes precedence over the
    // handling by suggestion type.
    auto chord = suggestionToChord (s);
    auto& state = *appState;
    const auto count = (int) state.progression.size();

    if (state.selectedChordIndex.has_value() && *state.selectedChordIndex >= 0)
    {
        const auto i = *state.selectedChordIndex;

        if (s.insertBefore)
        {
            // An insert-before chord goes at the selected index and pushes the selected chord one
            // place later.
            state.insertChord (i, chord);
        }
        else if (i < count && state.progression[(size_t) i].root.isEmpty())
        {
            // A rest or placeholder is filled in place: it keeps its length and melody note.
            const auto& placeholder = state.progression[(size_t) i];
            chord.duration = placeholder.duration;
            chord.melodyNote = placeholder.melodyNote;
            state.updateChord (placeholder.id, chord);
        }
        else
        {
            // The selection is left alone here; only the dialog's Replace answer clears it.
            askReplaceSelected (chord, i);
            return;
        }

        // The selection is cleared after an insert or a fill, so the next click adds at the end
        // again.
        state.setSelectedChordIndex (std::nullopt);
        return;
    }

    if (onAdd != nullptr)
        onAdd (chord);
    else if (s.type == "tritone_sub")
        askTritoneSubstitution (chord);
    else if (s.type == "polychord")
    {
        // A polychord replaces the last chord. On an empty progression nothing happens.
        if (count > 0)
            state.updateChord (state.progression.back().id, chord);
    }
    else if (s.insertBefore)
        state.insertChord (juce::jmax (0, count - 1), chord);
    else
        state.addChord (chord);
}

void SuggestionsComponent::Item::askReplaceSelected (const Chord& chord, int selectedIndex)
{
    // The answer may come after a rebuild has deleted this card: the callback holds values only.
    HarvaneDialogOverlay::showMessage (this, "Replace Existing Chord?",
                                       "Replace the selected chord with this one, or add it after?",
                                       addDialogButtons(),
                                       [state = appState, replacement = Chord (chord), selectedIndex] (int result) mutable
    {
        // The index is checked again because the progression may have changed while the dialog was
        // open. Replace keeps the old chord's duration and melody note, as filling a placeholder
        // does.
        if (result == 2)
        {
            if (juce::isPositiveAndBelow (selectedIndex, (int) state->progression.size()))
            {
                const auto& selected = state->progression[(size_t) selectedIndex];
                replacement.duration = selected.duration;
                replacement.melodyNote = selected.melodyNote;
                state->updateChord (selected.id, replacement);
            }

            state->setSelectedChordIndex (std::nullopt);
        }
        else if (result == 1)
        {
            // Add places the chord right after the selected one and keeps the selection. Cancel,
            // result 0, changes nothing.
            state->insertChord (selectedIndex + 1, replacement);
        }
    });
}

void SuggestionsComponent::Item::askTritoneSubstitution (const Chord& chord)
{
    HarvaneDialogOverlay::showMessage (this, "Tritone Substitution",
                                       "Add the substitution after the current chord, or replace it?",
                                       addDialogButtons(),
                                       [state = appState, chord] (int result)
    {
        // Add appends the substitution. Replace swaps out the last chord, and only when there is
        // one.
        if (result == 1)
            state->addChord (chord);
        else if (result == 2 && ! state->progression.empty())
            state->updateChord (state->progression.back().id, chord);
    });
}

//==============================================================================
ChordSuggestion SuggestionsComponent::Item::suggestionToDrag (juce::Point<int> pressPosition) const
{
    // A press below the main row picks a variant row. For example, y 80 gives k = 80 / 34 - 1 = 1,
    // the second shown variant. A press below the last row falls back to the card's own
    // suggestion.
    if (expanded && pressPosition.y >= rowHeight)
    {
        const auto k = pressPosition.y / rowHeight - 1;

        if (k < variantCount())
            return suggestionForVariant (shownVariants[(size_t) k]);
    }

    return suggestion;
}

juce::Image SuggestionsComponent::Item::createDragImage (juce::Point<int> pressPosition)
{
    // A snapshot of an expanded card would show every row, so a single collapsed card is drawn for
    // the row that was pressed.
    if (expanded)
        return makeTranslucentDragImage (makeDragImage (suggestionToDrag (pressPosition)));

    // A collapsed card is copied as it currently looks, including its hover wash.
    return makeTranslucentDragImage (createComponentSnapshot (getLocalBounds(), true, 1.0f));
}

//==============================================================================
void SuggestionsComponent::Item::mouseEnter (const juce::MouseEvent& e)
{
    hovered = true;
    // The row and cursor are set from the entry point at once, rather than waiting for the first
    // move.
    updateHoverRow (e.y);
    updateCursor (e.x, e.y);
    repaint();
}

void SuggestionsComponent::Item::mouseMove (const juce::MouseEvent& e)
{
    updateHoverRow (e.y);
    updateCursor (e.x, e.y);
}

void SuggestionsComponent::Item::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    // The row wash is cleared together with the hover, so no row stays lit after the pointer
    // leaves.
    hoverRow = -1;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}

void SuggestionsComponent::Item::updateHoverRow (int y)
{
    auto row = -1;

    // Row 0 is the main row and rows 1 to variantCount are variant rows. A collapsed card, or a
    // point below the last row, gives -1.
    if (expanded && y >= 0 && y / rowHeight <= variantCount())
        row = y / rowHeight;

    if (row != hoverRow)
    {
        hoverRow = row;
        // A repaint is requested only when the row actually changes, not on every move within a
        // row.
        repaint();
    }
}

void SuggestionsComponent::Item::updateCursor (int x, int y)
{
    const auto w = getWidth();

    // The chevron column of the main row gets the normal cursor because a click there only toggles
    // expansion.
    if (hasVariants() && x >= w - chevronWidth && y < rowHeight)
    {
        setMouseCursor (juce::MouseCursor::NormalCursor);
        return;
    }

    // In the main row the open zone ends where the chevron column starts. Variant rows have no
    // chevron and use the full width.
    auto right = hasVariants() ? w - chevronWidth : w;
    auto top = 0;

    if (expanded && y >= rowHeight)
    {
        const auto k = (y - rowHeight) / rowHeight;

        // Below the last variant row a click does nothing, so the add cursor would mislead.
        if (k >= variantCount())
        {
            setMouseCursor (juce::MouseCursor::NormalCursor);
            return;
        }

        // For example, k 1 gives top 68, so the row spans y 68 to 101.
        top = rowHeight + rowHeight * k;
        right = w;
    }

    const auto inRow = top <= y && y < top + rowHeight;
    const auto inPlayZone = inRow && 0 <= x && x < zoneWidth;
    const auto inOpenZone = inRow && right - zoneWidth <= x && x < right;

    // The play and open zones keep the normal cursor. Everywhere else a release adds a chord, so
    // the add cursor is shown there.
    setMouseCursor (inPlayZone || inOpenZone ? juce::MouseCursor (juce::MouseCursor::NormalCursor)
                                             : getAddCursor());
}

void SuggestionsComponent::Item::mouseDown (const juce::MouseEvent&)
{
    // Each press starts as a potential click. onPressed runs before any drag or release handling.
    dragStarted = false;

    if (onPressed != nullptr)
        onPressed();
}

void SuggestionsComponent::Item::mouseDrag (const juce::MouseEvent& e)
{
    if (dragStarted)
        return;

    // Moves shorter than 10 pixels, after rounding, stay a click.
    if (juce::roundToInt (e.mouseDownPosition.getDistanceFrom (e.position)) < 10)
        return;

    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    // With no drag container, dragStarted stays false, so mouseUp still handles the release as a
    // click.
    if (container == nullptr)
        return;

    // The flag is set before the drag starts, so later drag events and the release are ignored
    // even when no drag could begin.
    dragStarted = true;

    const auto pressPosition = e.mouseDownPosition.roundToInt();
    const auto dragged = suggestionToDrag (pressPosition);
    const auto image = createDragImage (pressPosition);
    const auto description = makeSuggestionDragDescription (suggestionToChord (dragged));

    // JUCE drags only with an input source whose button is really down; a synthesised event
    // (an accessibility action, a test) has none, and asking would only trip JUCE's assertion.
    if (e.source.isDragging())
        container->startDragging (description, this, juce::ScaledImage (image, 1.0), false, nullptr, &e.source);
}

void SuggestionsComponent::Item::mouseUp (const juce::MouseEvent& e)
{
    // The release that ends a drag is consumed and also resets the flag for the next press.
    if (dragStarted)
    {
        dragStarted = false;
        return;
    }

    const auto x = e.x;
    const auto y = e.y;

    // chevronArea is the one recorded by the last paint and is empty when the card has no
    // variants.
    if (hasVariants() && chevronArea.contains (x, y))
    {
        setExpanded (! expanded);
        return;
    }

    // Clicks in variant rows are handled separately because their zones span the full width.
    if (expanded && y >= rowHeight)
    {
        handleVariantRowRelease (x, y);
        return;
    }

    const auto right = hasVariants() ? getWidth() - chevronWidth : getWidth();
    const auto inMainRow = 0 <= y && y < rowHeight;

    // The open zone wins where the two overlap on a very narrow card; an empty callback swallows
    // the click rather than adding a chord the user did not aim at.
    if (inMainRow && right - zoneWidth <= x && x < right)
    {
        if (onOpen != nullptr)
            onOpen (suggestion);
    }
    else if (inMainRow && 0 <= x && x < zoneWidth)
    {
        if (onPlay != nullptr)
            onPlay (suggestionToChord (suggestion));
    }
    else
    {
        // Any point outside both zones adds the card's own chord, including clicks beside the main
        // row on an expanded card.
        addToProgression (suggestion);
    }
}

void SuggestionsComponent::Item::handleVariantRowRelease (int x, int y)
{
    // For example, y 80 gives k = (80 - 34) / 34 = 1, the second shown variant.
    const auto k = (y - rowHeight) / rowHeight;

    // A release below the last variant row does nothing and leaves the card expanded.
    if (k >= variantCount())
        return;

    const auto variant = suggestionForVariant (shownVariants[(size_t) k]);

    if (0 <= x && x < zoneWidth)
    {
        if (onPlay != nullptr)
            onPlay (suggestionToChord (variant));

        return;
    }

    // The open zone reaches the card's right edge because the chevron column exists only in the
    // main row.
    if (getWidth() - zoneWidth <= x && x < getWidth())
    {
        if (onOpen != nullptr)
            onOpen (variant);
    }
    else
    {
        addToProgression (variant);
    }

    // The model's change message, and the rebuild it causes, arrive later: the card is alive.
    setExpanded (false);
}

void SuggestionsComponent::Item::setExpanded (bool shouldBeExpanded)
{
    // The flag changes and a repaint is requested before the owner is told, so the owner sees the
    // new state.
    expanded = shouldBeExpanded;
    repaint();

    if (onExpandedChanged != nullptr)
        onExpandedChanged();
}

//==============================================================================
void SuggestionsComponent::Item::paint (juce::Graphics& g)
{
    using namespace suggestioncard;

    const auto w = getWidth();
    const auto h = getHeight();
    const auto c = scoreColour (suggestion.score);
    // A card with no shown variants always paints as collapsed, even if expanded is set.
    const auto openView = expanded && hasVariants();
    const auto wash = suggestionPalette::hoverWash.get().withAlpha (0.5f);

    // The order matters: body, whole-card hover wash, outline, row wash, chevron, icons and texts,
    // each drawn over the one before.
    fillBody (g, (float) w, (float) h, suggestion.score);

    if (hovered && ! openView)
    {
        g.setColour (wash);
        // The radius 15.5 is the card's 17 less the 1.5-pixel inset, so the wash follows the
        // inside of the outline.
        g.fillRoundedRectangle (pillInsideOutline ((float) w, (float) h), 15.5f);
    }

    strokeOutline (g, (float) w, (float) h, suggestion);

    if (openView && hoverRow >= 0)
    {
        juce::Graphics::ScopedSaveState saved (g);
        juce::Path inside;
        inside.addRoundedRectangle (pillInsideOutline ((float) w, (float) h), 15.5f);
        // Clipping to the inside of the pill keeps the first and last rows' washes from covering
        // the outline or spilling past the rounded corners.
        g.reduceClipRegion (inside);
        g.setColour (wash);
        g.fillRect (0, rowHeight * hoverRow, w, rowHeight);
    }

    // The chevron area is cleared on every paint, so a card without variants never keeps an old
    // chevron hit area.
    chevronArea = {};

    if (hasVariants())
    {
        chevronArea = { w - chevronWidth, 0, chevronWidth, rowHeight };
        g.setColour (c);
        // The separator is 22 pixels tall at y 6, which centres it on the 34-pixel main row.
        g.fillRect (w - chevronWidth, 6, 1, 22);

        // The chevron's centre at (5, 5) scales to (5.75, 5.75). The shift then puts it at x w -
        // 11, the middle of the chevron column, and y 17, the middle of the row.
        const auto transform = juce::AffineTransform::scale (1.15f)
                                   .translated ((float) (w - chevronWidth) + 11.0f - 5.75f, 11.25f);
        g.setColour (suggestionPalette::numeralGrey.get());
        g.strokePath (chevronPath (expanded),
                      juce::PathStrokeType (1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                      transform);
    }

    // The 7-pixel icon at 16.5 has its centre at x 20, the centre of the 16-pixel play area
    // starting at 12.
    playArea = { 12, 9, 16, 16 };
    drawPlayIcon (g, { 16.5f, 13.5f, 7.0f, 7.0f }, c);

    // The pencil sits 28 pixels in from the right edge, or from the chevron column when there is
    // one. For example, a 200-pixel card with variants puts it at x 150.
    openArea = { (hasVariants() ? w - chevronWidth : w) - 28, 9, 16, 16 };
    drawEditIcon (g, openArea.toFloat(), suggestionPalette::iconGrey.get());

    // The numeral's box stops 8 pixels before the pencil, so a long numeral is clipped rather than
    // drawn under the pencil.
    drawTexts (g, 0.0f, suggestion.display, suggestion.numeral, numeralFont (suggestion), openArea.getX() - 8);

    if (! openView)
        return;

    for (int k = 0; k < variantCount(); ++k)
    {
        const auto& variant = suggestion.variants[(size_t) shownVariants[(size_t) k]];
        const auto top = (float) (rowHeight * (k + 1));

        // An alpha of 89 out of 255 is about 35 %, which gives a faint divider in the band colour.
        g.setColour (c.withAlpha ((juce::uint8) 89));
        g.fillRect (8.0f, top, (float) (w - 16), 0.6f);
        drawPlayIcon (g, { 16.5f, top + 13.5f, 7.0f, 7.0f }, c);
        drawEditIcon (g, { (float) (w - 28), top + 9.0f, 16.0f, 16.0f }, suggestionPalette::iconGrey.get());
        // Variant numerals always use displayFont 14, whatever font the main row's numeral uses.
        drawTexts (g, top, variant.display, variant.numeral, displayFont (14.0f), w - 28 - 8);
    }
}

} // namespace harvane
