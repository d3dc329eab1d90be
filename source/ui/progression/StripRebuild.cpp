// Bringing the strip's children up to the model: each chord's card, connector and indicator,
// built for a new chord or kept and updated for a chord that is still there, so that editing
// one chord of a long progression costs cheap per-chord data and a layout, not thousands of
// new components.

#include "ui/progression/ProgressionStrip.h"

#include "state/EffectiveKey.h"
#include "theory/RomanNumerals.h"
#include "ui/progression/ArrowConnector.h"
#include "ui/progression/ChordCard.h"
#include "ui/progression/NoteValueIndicator.h"

#include <algorithm>
#include <unordered_map>

namespace harvane
{

namespace
{
/** Up to this many chords added plus removed, their children are attached and detached one by
    one; each costs a search and a shift of the strip's child list. Beyond it, taking every
    child off and putting all back in order costs less. */
constexpr int maxChordsChangedInPlace = 64;

bool sameKey (const KeyInfo& a, const KeyInfo& b)
{
    return a.root == b.root && a.mode == b.mode && a.score == b.score;
}

bool sameKey (const std::optional<KeyInfo>& a, const std::optional<KeyInfo>& b)
{
    return a.has_value() == b.has_value() && (! a.has_value() || sameKey (*a, *b));
}

bool sameAnalysis (const NumeralAnalysis& a, const NumeralAnalysis& b)
{
    return a.numeral == b.numeral && a.function == b.function
        && a.isDiatonic == b.isDiatonic && a.isAltered == b.isAltered;
}

/** Every field a card can show or hand on (Chord's own == compares only the sound). */
bool sameChordShown (const Chord& a, const Chord& b)
{
    return a == b && a.id == b.id && a.display == b.display && a.type == b.type && a.numeral == b.numeral
        && a.melodyNote == b.melodyNote && a.duration == b.duration && a.tied == b.tied
        && a.pitchClasses == b.pitchClasses;
}

/** Forgets the pointer and menu state of children whose chord moved to another index: they now
    stand elsewhere, where a child built anew would not be hovered either. */
void forgetPointer (ProgressionComponent::Card& card)
{
    if (! card.hovered && card.hoverZone == ProgressionComponent::Card::CardZone::none)
        return;

    card.hovered = false;
    card.hoverZone = ProgressionComponent::Card::CardZone::none;
    card.repaint();
}

void forgetPointer (ProgressionComponent::Strip::ArrowConnector& arrow)
{
    if (! arrow.hovered && ! arrow.menuOpen && ! arrow.overTie && arrow.menuHoverItem == 0)
        return;

    arrow.setMenuOpen (false);
    arrow.hovered = false;
    arrow.overTie = false;
    arrow.menuHoverItem = 0;
    arrow.repaint();
}

void forgetPointer (ProgressionComponent::Strip::NoteValueIndicator& indicator)
{
    if (! indicator.hovered)
        return;

    indicator.hovered = false;
    indicator.repaint();
}
} // namespace

//==============================================================================
ProgressionComponent::Strip::HiddenWhileRearranged::HiddenWhileRearranged (juce::Component& stripToHide)
    : strip (stripToHide),
      wasVisible (stripToHide.isVisible())
{
    if (wasVisible)
        strip.setVisible (false);
}

ProgressionComponent::Strip::HiddenWhileRearranged::~HiddenWhileRearranged()
{
    if (wasVisible)
        strip.setVisible (true);
}

//==============================================================================
void ProgressionComponent::Strip::rebuild (std::optional<KeyInfo> effectiveKey)
{
    const HiddenWhileRearranged hidden (*this);
    const auto& chords = model->progression;
    const auto chordCount = (int) chords.size();

    // Every chord's key and key change are worked out once here, not once per chord.
    effectiveKeyOfRebuild = effectiveKey.has_value() ? std::move (effectiveKey) : model->getEffectiveKey();
    keysAfterChordsOfRebuild = keysAfterEachChord (*effectiveKeyOfRebuild, chords, model->keyChanges);

    for (const auto& change : model->keyChanges)
        keyChangesOfRebuild.emplace (change.afterChordId, &change);

    const juce::ScopeGuard forgetKey { [this]
    {
        effectiveKeyOfRebuild.reset();
        keysAfterChordsOfRebuild.clear();
        keyChangesOfRebuild.clear();
    } };

    // The children of the last build: card, connector and indicator k belong to one chord.
    juce::OwnedArray<Card> previousCards;
    juce::OwnedArray<ArrowConnector> previousArrows;
    juce::OwnedArray<NoteValueIndicator> previousIndicators;
    previousCards.swapWith (cards);
    previousArrows.swapWith (arrows);
    previousIndicators.swapWith (indicators);

    const auto previousCount = std::min ({ previousCards.size(), previousArrows.size(), previousIndicators.size() });

    std::unordered_map<juce::Uuid, int> previousIndexById;
    previousIndexById.reserve ((size_t) previousCount);

    for (int k = 0; k < previousCount; ++k)
        previousIndexById.emplace (previousCards[k]->chord.id, k);

    // Which earlier children each chord keeps; a repeated identity keeps them only once.
    std::vector<int> keptFrom ((size_t) chordCount, -1);
    std::vector<bool> isKept ((size_t) previousCards.size(), false);
    int keptCount = 0;

    for (int i = 0; i < chordCount; ++i)
    {
        if (const auto found = previousIndexById.find (chords[(size_t) i].id); found != previousIndexById.end()
                                                                               && ! isKept[(size_t) found->second])
        {
            keptFrom[(size_t) i] = found->second;
            isKept[(size_t) found->second] = true;
            ++keptCount;
        }
    }

    const auto reattachAll = (previousCards.size() - keptCount) + (chordCount - keptCount) > maxChordsChangedInPlace;

    // Children are taken off the strip before they are deleted: a child deleted while still
    // attached searches the strip's list for itself.
    if (reattachAll)
    {
        removeAllChildren();
    }
    else
    {
        for (int k = 0; k < previousCards.size(); ++k)
        {
            if (isKept[(size_t) k])
                continue;

            removeChildComponent (previousCards[k]);

            if (auto* arrow = previousArrows[k])
                removeChildComponent (arrow);

            if (auto* indicator = previousIndicators[k])
                removeChildComponent (indicator);
        }
    }

    const auto voiceLeadingChanged = voiceLeadingOfLastRebuild != model->voiceLeading;
    voiceLeadingOfLastRebuild = model->voiceLeading;

    cards.ensureStorageAllocated (chordCount);
    arrows.ensureStorageAllocated (chordCount);
    indicators.ensureStorageAllocated (chordCount);

    // The connectors lie over every card and indicator; new cards and indicators go below them.
    auto connectorsOnTop = reattachAll ? 0 : keptCount;

    for (int i = 0; i < chordCount; ++i)
    {
        const auto k = keptFrom[(size_t) i];

        if (k < 0)
        {
            auto* indicator = indicators.add (createNoteValueIndicator (i).release());
            auto* card = cards.add (createCard (i).release());
            auto* arrow = arrows.add (createArrowConnector (i).release());

            if (! reattachAll)
            {
                addAndMakeVisible (indicator, getNumChildComponents() - connectorsOnTop);
                addAndMakeVisible (card, getNumChildComponents() - connectorsOnTop);
                addAndMakeVisible (arrow);
                ++connectorsOnTop;
            }

            continue;
        }

        auto* card = previousCards.getUnchecked (k);
        auto* arrow = previousArrows.getUnchecked (k);
        auto* indicator = previousIndicators.getUnchecked (k);
        previousCards.set (k, nullptr, false);
        previousArrows.set (k, nullptr, false);
        previousIndicators.set (k, nullptr, false);

        if (k != i)
        {
            forgetPointer (*card);
            forgetPointer (*arrow);
            forgetPointer (*indicator);
        }

        // with voice leading on, only the first card shows the voicing pills
        const auto pillsChanged = (voiceLeadingChanged && i > 0) || (model->voiceLeading && (k == 0) != (i == 0));

        if (updateCard (*card, i) || pillsChanged)
            card->repaint();

        if (updateArrowConnector (*arrow, i))
            arrow->repaint();

        if (updateNoteValueIndicator (*indicator, i))
            indicator->repaint();

        cards.add (card);
        arrows.add (arrow);
        indicators.add (indicator);
    }

    if (reattachAll)
    {
        for (int i = 0; i < chordCount; ++i)
        {
            addAndMakeVisible (indicators.getUnchecked (i));
            addAndMakeVisible (cards.getUnchecked (i));
        }

        for (auto* arrow : arrows)
            addAndMakeVisible (arrow);
    }

    // what is left belongs to chords that are gone, and is off the strip already
    previousCards.clear (true);
    previousArrows.clear (true);
    previousIndicators.clear (true);

    resized();
}

void ProgressionComponent::Strip::lowerBelowConnectors (Card& card)
{
    // Below the connectors there is one child per card and indicator; a raised card has the
    // lowest connector at the place it should take.
    const auto place = getNumChildComponents() - arrows.size() - 1;

    if (auto* lowest = dynamic_cast<ArrowConnector*> (getChildComponent (place)))
        if (card.getParentComponent() == this && getIndexOfChildComponent (&card) > place)
            card.toBehind (lowest);
}

//==============================================================================
KeyInfo ProgressionComponent::Strip::keyInForceAt (int chordIndex) const
{
    // a rebuild asks for every chord's key: the detected key is worked out once for all of them
    const auto start = effectiveKeyOfRebuild.has_value() ? *effectiveKeyOfRebuild : model->getEffectiveKey();

    if (chordIndex > 0 && chordIndex - 1 < (int) keysAfterChordsOfRebuild.size())
        return keysAfterChordsOfRebuild[(size_t) chordIndex - 1];

    return chordIndex <= 0 ? start : keyAtChord (start, model->progression, model->keyChanges, chordIndex - 1);
}

std::unique_ptr<ProgressionComponent::Card> ProgressionComponent::Strip::createCard (int chordIndex)
{
    if (! juce::isPositiveAndBelow (chordIndex, (int) model->progression.size()))
        return {};

    auto card = std::make_unique<Card> (model, chordIndex, model->progression[(size_t) chordIndex], NumeralAnalysis(), KeyInfo(),
                                        onPlayChord,
                                        [this] (int from, juce::Point<int> centre, bool finished) { handleCardDrag (from, centre, finished); },
                                        onEditChord);
    updateCard (*card, chordIndex);
    card->setSize (cardWidth, cardHeight);
    return card;
}

bool ProgressionComponent::Strip::updateCard (Card& card, int chordIndex)
{
    if (! juce::isPositiveAndBelow (chordIndex, (int) model->progression.size()))
        return false;

    const auto& chord = model->progression[(size_t) chordIndex];
    auto key = keyInForceAt (chordIndex);
    auto analysis = analyzeChordInKey (chord, key);
    const auto playing = model->soundingChordIndex == chordIndex;
    const auto selected = model->selectedChordIndex == chordIndex;

    const auto contentChanged = ! sameChordShown (card.chord, chord) || ! sameKey (card.key, key)
                                || ! sameAnalysis (card.analysis, analysis);
    const auto changed = contentChanged || card.playing != playing || card.selected != selected;

    if (contentChanged)
    {
        card.chord = chord;
        card.key = std::move (key);
        card.analysis = std::move (analysis);
    }

    card.index = chordIndex;
    card.playing = playing;
    card.selected = selected;
    return changed;
}

std::unique_ptr<ProgressionComponent::Strip::ArrowConnector> ProgressionComponent::Strip::createArrowConnector (int chordIndex)
{
    if (! juce::isPositiveAndBelow (chordIndex, (int) model->progression.size()))
        return {};

    auto arrow = std::make_unique<ArrowConnector>();
    updateArrowConnector (*arrow, chordIndex);
    arrow->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    arrow->setSize (cardWidth, connectorHeight);
    return arrow;
}

bool ProgressionComponent::Strip::updateArrowConnector (ArrowConnector& arrow, int chordIndex)
{
    const auto chordCount = (int) model->progression.size();

    if (! juce::isPositiveAndBelow (chordIndex, chordCount))
        return false;

    const auto& chord = model->progression[(size_t) chordIndex];
    auto afterChordId = chordIdText (chord);
    auto key = keyInForceAt (chordIndex);
    std::optional<KeyInfo> keyChange;

    if (effectiveKeyOfRebuild.has_value())
    {
        if (const auto found = keyChangesOfRebuild.find (afterChordId); found != keyChangesOfRebuild.end())
            keyChange = found->second->key;
    }
    else if (const auto* placed = model->findKeyChange (afterChordId))
    {
        keyChange = placed->key;
    }

    // the connector after the last chord has nothing to tie to
    const auto hasNext = chordIndex < chordCount - 1;
    auto canTie = false;
    auto tied = false;

    if (hasNext)
    {
        const auto& next = model->progression[(size_t) chordIndex + 1];
        canTie = chord.root.isNotEmpty() && next.root.isNotEmpty() && chord == next;
        tied = canTie && next.tied;
    }

    const auto changed = arrow.afterChordId != afterChordId || ! sameKey (arrow.key, key)
                         || ! sameKey (arrow.keyChange, keyChange) || arrow.canTie != canTie || arrow.tied != tied;

    arrow.afterChordId = afterChordId;
    arrow.key = std::move (key);
    arrow.keyChange = std::move (keyChange);
    arrow.canTie = canTie;
    arrow.tied = tied;

    arrow.onKeyChange = [this] (ArrowConnector* connector) { showKeyChangePopup (connector); };
    arrow.onInsertChord = [this, chordIndex] (ArrowConnector* connector) { showInsertChoicePopup (chordIndex, connector); };
    arrow.onRemoveKeyChange = [this, id = std::move (afterChordId)] { model->removeKeyChange (id); };

    if (hasNext)
        arrow.onTieChanged = [this, chordIndex] (bool shouldBeTied) { model->setChordTied (chordIndex + 1, shouldBeTied); };
    else
        arrow.onTieChanged = nullptr;

    return changed;
}

std::unique_ptr<ProgressionComponent::Strip::NoteValueIndicator> ProgressionComponent::Strip::createNoteValueIndicator (int chordIndex)
{
    if (! juce::isPositiveAndBelow (chordIndex, (int) model->progression.size()))
        return {};

    auto indicator = std::make_unique<NoteValueIndicator>();
    updateNoteValueIndicator (*indicator, chordIndex);
    indicator->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    indicator->setSize (cardWidth, indicatorHeight);
    return indicator;
}

bool ProgressionComponent::Strip::updateNoteValueIndicator (NoteValueIndicator& indicator, int chordIndex)
{
    if (! juce::isPositiveAndBelow (chordIndex, (int) model->progression.size()))
        return false;

    const auto& chord = model->progression[(size_t) chordIndex];
    const auto changed = indicator.beats != chord.duration || indicator.melodyNote != chord.melodyNote;

    indicator.beats = chord.duration;
    indicator.melodyNote = chord.melodyNote;
    indicator.onOpen = [this, chordIndex] (float beats, juce::Component* opener) { showNoteValuePopup (chordIndex, beats, opener); };
    return changed;
}

} // namespace harvane
