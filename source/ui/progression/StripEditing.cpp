// The strip's side of editing: the handlers behind the cards, connectors and indicators, which
// turn what the user did into one model operation or open a popup that will.

#include "ui/progression/ProgressionStrip.h"

#include "ui/common/KeyChangePopup.h"
#include "ui/common/ScaledPopupWrapper.h"
#include "ui/common/ThemeFonts.h"
#include "ui/progression/ArrowConnector.h"
#include "ui/progression/ChordCard.h"
#include "ui/progression/InsertChoicePopup.h"
#include "ui/progression/NoteValueIndicator.h"
#include "ui/progression/NoteValuePopup.h"

#include <cmath>

namespace harvane
{

ProgressionComponent::Strip::Strip (AppState& modelToEdit, ChordCallback playChord, ChordCallback editChord)
    : model (&modelToEdit),
      onPlayChord (std::move (playChord)),
      onEditChord (std::move (editChord))
{
}

ProgressionComponent::Strip::~Strip()
{
    // Off the strip last child first before the arrays delete them: a child deleted while
    // attached searches the strip's list for itself.
    removeAllChildren();
}

//==============================================================================
void ProgressionComponent::Strip::handleCardDrag (int fromIndex, juce::Point<int> cardCentre, bool finished)
{
    // the nearest card other than the dragged one; the first in order wins a tie
    int nearest = -1;
    int nearestDistance = 0;

    for (int k = 0; k < cards.size(); ++k)
    {
        if (k == fromIndex)
            continue;

        const auto distance = cardCentre.getDistanceSquaredFrom (cards[k]->getBounds().getCentre());

        if (nearest < 0 || distance < nearestDistance)
        {
            nearest = k;
            nearestDistance = distance;
        }
    }

    const auto rightOfNearest = nearest >= 0 && cardCentre.x > cards[nearest]->getBounds().getCentreX();

    if (! finished)
    {
        juce::Rectangle<int> line;

        if (nearest >= 0)
        {
            // the middle of the 18-pixel gap beside the nearest card
            const auto bounds = cards[nearest]->getBounds();
            const auto x = rightOfNearest ? bounds.getRight() + 9 : bounds.getX() - 9;
            line = { std::max (x, 1) - 1, bounds.getY(), 2, bounds.getHeight() };
        }

        if (dragHover && ! dropAtEnd && dropMarker == line)
            return;

        dragHover = true;
        dropAtEnd = false;
        dropMarker = line;
        repaint();
        return;
    }

    if (dragHover)
    {
        dragHover = false;
        dropAtEnd = false;
        dropMarker = {};
        repaint();
    }

    // the card stays (a move keeps it for the chord's new place), so it goes back below the
    // connectors it was raised above while dragged
    if (auto* dragged = cards[fromIndex])
        lowerBelowConnectors (*dragged);

    const auto chordCount = (int) model->progression.size();

    if (chordCount > 1)
    {
        const auto target = nearest < 0 ? 0 : (rightOfNearest ? nearest + 1 : nearest);
        auto to = std::min (target, chordCount);

        if (to > fromIndex)
            --to;

        if (to != fromIndex && juce::isPositiveAndBelow (to, chordCount) && juce::isPositiveAndBelow (fromIndex, chordCount))
        {
            model->moveChord (fromIndex, to);
            return;
        }
    }

    // nothing moves: the layout puts the card back into its slot
    resized();
}

//==============================================================================
void ProgressionComponent::Strip::showNoteValuePopup (int chordIndex, float beats, juce::Component* indicator)
{
    if (indicator == nullptr)
        return;

    auto popup = std::make_unique<NoteValuePopup>();
    popup->currentBeats = beats;
    popup->hoverRow = -1;
    popup->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    popup->onValueChosen = [strip = juce::Component::SafePointer<Strip> (this), chordIndex] (float chosenBeats)
    {
        if (strip != nullptr)
            strip->model->setChordDuration (chordIndex, chosenBeats);
    };

    launchScaledPopup (*indicator, std::move (popup), PopupTiming::afterMouseUp, std::nullopt, PopupAnchorEdge::lowerEdge);
}

int ProgressionComponent::Strip::insertChoicePopupWidth (const juce::String& duplicateLabel)
{
    const auto font = sansFont (14.0f, 0);
    const auto widest = std::max (std::ceil (font.getStringWidthFloat (InsertChoicePopup::restLabel)),
                                  std::ceil (font.getStringWidthFloat (duplicateLabel)));
    return juce::jlimit (150, 260, (int) widest + 36);
}

void ProgressionComponent::Strip::showInsertChoicePopup (int chordIndex, juce::Component* connector)
{
    if (connector == nullptr)
        return;

    const auto canDuplicate = juce::isPositiveAndBelow (chordIndex, (int) model->progression.size())
                              && model->progression[(size_t) chordIndex].root.isNotEmpty();

    auto popup = std::make_unique<InsertChoicePopup>();
    popup->duplicateLabel = canDuplicate ? "Duplicate " + model->progression[(size_t) chordIndex].display
                                         : juce::String ("Duplicate");
    popup->duplicateEnabled = canDuplicate;
    popup->popupWidth = insertChoicePopupWidth (popup->duplicateLabel);
    popup->setSize (popup->popupWidth, InsertChoicePopup::popupHeight);
    popup->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    popup->onChoice = [strip = juce::Component::SafePointer<Strip> (this), chordIndex] (int choice)
    {
        if (strip != nullptr)
            strip->insertAfter (chordIndex, choice);
    };

    launchScaledPopup (*connector, std::move (popup), PopupTiming::afterMouseUp, std::nullopt, PopupAnchorEdge::lowerEdge);
}

std::unique_ptr<juce::Component> ProgressionComponent::Strip::makeKeyChangePopup (const KeyInfo& keyInForce,
                                                                                 std::function<void (const KeyInfo&)> onKeySelected)
{
    auto popup = std::make_unique<KeyChangePopup> (keyInForce, false);
    popup->onKeySelected = std::move (onKeySelected);
    return popup;
}

void ProgressionComponent::Strip::showKeyChangePopup (ArrowConnector* connector)
{
    if (connector == nullptr)
        return;

    // the popup outlives the connector (a rebuild replaces it), so it keeps the chord's id
    auto addKeyChange = [strip = juce::Component::SafePointer<Strip> (this), id = connector->afterChordId] (const KeyInfo& chosen)
    {
        if (strip != nullptr)
            strip->model->addKeyChange (id, chosen);
    };

    auto popup = createKeyChangePopup != nullptr ? createKeyChangePopup (connector->key, std::move (addKeyChange))
                                                 : makeKeyChangePopup (connector->key, std::move (addKeyChange));

    if (popup != nullptr)
        launchScaledPopup (*connector, std::move (popup), PopupTiming::afterMouseUp, std::nullopt, PopupAnchorEdge::bottomLine);
}

void ProgressionComponent::Strip::insertAfter (int chordIndex, int choice)
{
    const auto chordCount = (int) model->progression.size();
    const auto isInList = juce::isPositiveAndBelow (chordIndex, chordCount);

    if (choice == 0)
    {
        Chord rest;
        rest.duration = isInList ? model->progression[(size_t) chordIndex].duration : 4.0f;

        // the model clamps the position; select the rest where it really went
        const auto position = juce::jlimit (0, chordCount, chordIndex + 1);
        model->insertChord (position, rest);
        model->setSelectedChordIndex (position);
    }
    else if (choice == 1 && isInList)
    {
        auto copy = model->progression[(size_t) chordIndex];
        copy.id = juce::Uuid();
        copy.melodyNote = {};
        model->insertChord (chordIndex + 1, copy);
    }
}

//==============================================================================
void closeEnclosingCallOutBox (juce::Component& content)
{
    if (auto* box = content.findParentComponentOfClass<juce::CallOutBox>())
        box->exitModalState (0);
}

} // namespace harvane
