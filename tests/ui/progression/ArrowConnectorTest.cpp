/*
 * Tests the connector drawn between chord cards in the progression strip. The tests cover which
 * clickable zones it offers for each mix of tie ability, open menu and key change, and how a tie
 * click flips the tied flag on the chord that follows. They also cover how the plus menu leads to
 * a key-change popup or an insert-choice popup, and how the open menu hears presses elsewhere.
 * Each test drives the connector through the fixture's hover and click helpers, then checks the
 * app state, its undo stack and the rebuilt strip. Pointers into strip.arrows are fetched again
 * after every rebuild() instead of being kept.
 */
#include "ui/progression/StripTestSupport.h"

#include "state/EffectiveKey.h"

namespace harvane::test
{

namespace
{
    using Connector = Strip::ArrowConnector;

    // Indices for walking every connector zone in one loop; zoneCount also sizes each case's
    // expected array, so a new zone needs an entry here, in zoneOf and in every case row.
    enum Zone { tie, keyChangePill, removeKeyChange, plusButton, keyChangeItem, insertChordItem, zoneCount };

    // Maps a Zone index to the matching connector getter; an index outside the enum yields an
    // empty rectangle, which the existence check reads as an absent zone.
    juce::Rectangle<int> zoneOf (const Connector& connector, int zone)
    {
        switch (zone)
        {
            case tie:               return connector.getTieZone();
            case keyChangePill:     return connector.getKeyChangePillZone();
            case removeKeyChange:   return connector.getRemoveKeyChangeZone();
            case plusButton:        return connector.getPlusButtonZone();
            case keyChangeItem:     return connector.getKeyChangeItemZone();
            case insertChordItem:   return connector.getInsertChordItemZone();
            default:                return {};
        }
    }

    /** What the key popup factory was asked for, and a stand-in popup that keeps the callback so
        the test can choose a key as the real popup would. */
    struct KeyPopupStandIn  : public juce::Component
    {
        // Keeps the callback the strip passes in, so a test can later call onKeySelected with a
        // chosen key as a user would; the popup is also given a fixed, non-empty size.
        explicit KeyPopupStandIn (std::function<void (const KeyInfo&)> callback)
            : onKeySelected (std::move (callback))
        {
            setSize (340, 452);
        }

        std::function<void (const KeyInfo&)> onKeySelected;
    };

    // Flattens state.keyChanges into "chordId keyName" strings in stored order, so a whole list
    // can be compared in one EXPECT_EQ; no key changes give an empty array.
    juce::StringArray keyChangesOf (const AppState& state)
    {
        juce::StringArray described;

        for (const auto& change : state.keyChanges)
            described.add (change.afterChordId + " " + change.key.getDisplayName());

        return described;
    }
}

//==============================================================================
TEST_F (StripTest, ConnectorZonesExistByStateAndOnlyTheyTakeTheMouse)
{
    // One row per connector state: the three inputs, then for each Zone index whether its
    // rectangle should be non-empty after painting.
    struct Case
    {
        const char* name;
        bool canTie;
        bool menuOpen;
        bool keyChange;
        std::array<bool, zoneCount> exists;
    };

    // In these rows the plus button shows unless a key change is present, the tie needs canTie,
    // the two menu items need the open menu, and a key change brings its pill and remove control.
    const Case cases[] = {
        { "plain", false, false, false, { false, false, false, true, false, false } },
        { "tie-able", true, false, false, { true, false, false, true, false, false } },
        { "menu open", false, true, false, { false, false, false, true, true, true } },
        { "with a key change", true, false, true, { true, true, true, false, false, false } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh connector per case, so no hover or menu state carries over between rows.
        Connector connector;
        connector.setSize (Strip::cardWidth, Strip::connectorHeight);
        connector.canTie = c.canTie;

        if (c.keyChange)
            connector.keyChange = key ("G");

        connector.setMenuOpen (c.menuOpen);
        // Painted before the zones are read, so the rectangles reflect this row's state.
        paintToImage (connector);

        for (int zone = 0; zone < zoneCount; ++zone)
        {
            const auto area = zoneOf (connector, zone);
            // A zone counts as present exactly when its rectangle is non-empty; the streamed
            // number names the failing zone.
            EXPECT_EQ (! area.isEmpty(), c.exists[(size_t) zone]) << "zone " << zone;

            if (! area.isEmpty())
            {
                EXPECT_TRUE (connector.getLocalBounds().contains (area)) << "zone " << zone;
                // Each present zone must lie inside the connector and accept a press at its
                // centre.
                EXPECT_TRUE (connector.hitTest (area.getCentreX(), area.getCentreY())) << "zone " << zone;
            }
        }

        // beside the active parts a press reaches the cards below
        EXPECT_FALSE (connector.hitTest (2, Strip::connectorHeight - 2));
        // Corners two pixels in from bottom-left and top-right touch no zone and must refuse the
        // press.
        EXPECT_FALSE (connector.hitTest (Strip::cardWidth - 2, 2));
        connector.setMenuOpen (false);
    }
}

TEST_F (StripTest, ATieJoinsTwoEqualChordsAndShowsOnlyWhileTheyStayEqual)
{
    // arrows[0] joins the fixture's first two chords, both C, so it may tie; the flag itself is
    // stored on the later chord, progression[1].
    auto* connector = strip.arrows[0];
    ASSERT_TRUE (connector->canTie);
    EXPECT_FALSE (connector->tied);
    EXPECT_FALSE (strip.arrows[1]->canTie);        // C then G7
    EXPECT_FALSE (strip.arrows[3]->canTie);        // nothing follows the last chord
    // The last connector gets no tie callback, so nothing can tie past the end of the progression.
    EXPECT_EQ (strip.arrows[3]->onTieChanged, nullptr);

    hover (*connector, connector->getTieZone().getCentre());
    EXPECT_TRUE (connector->overTie);
    click (*connector, connector->getTieZone().getCentre());
    EXPECT_TRUE (state->progression[1].tied);

    // The click changed only the state; the strip is rebuilt and the connector fetched again to
    // see the new tied flag.
    rebuild();
    connector = strip.arrows[0];
    EXPECT_TRUE (connector->tied);
    click (*connector, connector->getTieZone().getCentre());
    EXPECT_FALSE (state->progression[1].tied);
    // Tying and untying each pushed one undo entry.
    EXPECT_EQ (state->undoStack.size(), 2u);

    state->undo();
    EXPECT_TRUE (state->progression[1].tied);

    // the flag stays, but a changed second chord no longer sounds tied
    state->progression[1].octave = 1;
    rebuild();
    EXPECT_FALSE (strip.arrows[0]->tied);
    EXPECT_FALSE (strip.arrows[0]->canTie);
    EXPECT_TRUE (strip.arrows[0]->getTieZone().isEmpty());

    // Restoring the octave shows the tie again, because the flag was never cleared.
    state->progression[1].octave = 0;
    rebuild();
    EXPECT_TRUE (strip.arrows[0]->tied);
}

TEST_F (StripTest, ThePlusMenuOffersAKeyChangeInTheKeyInForce)
{
    std::vector<KeyInfo> keysInForce;
    // The factory records the key it is given and returns KeyPopupStandIn, so the test can reach
    // the selection callback.
    strip.createKeyChangePopup = [&] (const KeyInfo& keyInForce, std::function<void (const KeyInfo&)> onKeySelected)
    {
        keysInForce.push_back (keyInForce);
        return std::make_unique<KeyPopupStandIn> (std::move (onKeySelected));
    };

    // arrows[1] follows the second chord, so a key change made here belongs to that chord.
    auto* connector = strip.arrows[1];
    click (*connector, connector->getPlusButtonZone().getCentre());
    ASSERT_TRUE (connector->menuOpen);

    hover (*connector, connector->getKeyChangeItemZone().getCentre());
    // The key-change item reports itself as hover item 1.
    EXPECT_EQ (connector->menuHoverItem, 1);
    click (*connector, connector->getKeyChangeItemZone().getCentre());
    EXPECT_FALSE (connector->menuOpen);
    ASSERT_EQ (keysInForce.size(), 1u);
    // The popup is offered the key in force at this point, C major, as no change exists yet.
    EXPECT_EQ (keysInForce[0].getDisplayName(), "C major");

    auto* popup = openedPopup<KeyPopupStandIn>();
    ASSERT_NE (popup, nullptr);
    const auto afterSecondChord = chordIdText (state->progression[1]);
    // Calling the kept callback acts as the user choosing G major in the popup.
    popup->onKeySelected (key ("G"));

    // The change is stored against the id of the chord it follows, with one status message.
    EXPECT_EQ (keyChangesOf (*state), juce::StringArray (afterSecondChord + " G major"));
    EXPECT_EQ (state->takeStatusText(), "Modulated to G major");

    // the connector shows the key change and later cards read their numerals in G major
    rebuild();
    ASSERT_TRUE (strip.arrows[1]->keyChange.has_value());
    EXPECT_EQ (strip.arrows[1]->keyChange->getDisplayName(), "G major");
    // The change applies after its chord: card 1 keeps C major while cards 2 and 3 and the next
    // connector read G major.
    EXPECT_EQ (strip.cards[1]->key.getDisplayName(), "C major");
    EXPECT_EQ (strip.cards[2]->key.getDisplayName(), "G major");
    EXPECT_EQ (strip.cards[3]->key.getDisplayName(), "G major");
    EXPECT_EQ (strip.arrows[2]->key.getDisplayName(), "G major");

    state->undo();
    EXPECT_TRUE (state->keyChanges.empty());
}

TEST_F (StripTest, TheKeyChangePillRemovesItsKeyChangeOnlyFromItsRemoveControl)
{
    // Added straight into state, so no undo entry exists before the clicks.
    state->keyChanges.push_back ({ chordIdText (state->progression[1]), key ("E", "minor") });
    rebuild();

    auto* connector = strip.arrows[1];
    ASSERT_TRUE (connector->keyChange.has_value());

    // A press on the pill body removes nothing and pushes no undo entry.
    click (*connector, connector->getKeyChangePillZone().getCentre());
    EXPECT_EQ (state->keyChanges.size(), 1u);
    EXPECT_TRUE (state->undoStack.empty());

    click (*connector, connector->getRemoveKeyChangeZone().getCentre());
    EXPECT_TRUE (state->keyChanges.empty());

    // Undo brings back the same chord id and key.
    state->undo();
    EXPECT_EQ (keyChangesOf (*state), juce::StringArray (chordIdText (state->progression[1]) + " E minor"));
}

TEST_F (StripTest, InsertChordAddsARestOrADuplicateAfterTheChord)
{
    // G7 gets a two-beat duration and a melody note, so the checks can see which of them each
    // insert choice copies.
    state->progression[2].duration = 2.0f;
    state->progression[2].melodyNote = "B";
    rebuild();

    // Opens the plus menu, picks the insert-chord item and returns the popup that opened, or
    // nullptr.
    const auto openInsertPopup = [this] (int connectorIndex)
    {
        auto* connector = strip.arrows[connectorIndex];
        click (*connector, connector->getPlusButtonZone().getCentre());
        click (*connector, connector->getInsertChordItemZone().getCentre());
        return openedPopup<Strip::InsertChoicePopup>();
    };

    const auto original = displaysOf (state->progression);

    // a rest as long as the chord, selected
    auto* popup = openInsertPopup (2);
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (popup->duplicateLabel, "Duplicate G7");
    EXPECT_TRUE (popup->duplicateEnabled);
    // Width comes from insertChoicePopupWidth of the label; the height is fixed at 88.
    EXPECT_EQ (popup->getWidth(), Strip::insertChoicePopupWidth ("Duplicate G7"));
    EXPECT_EQ (popup->getHeight(), 88);

    // A press at y 26 picks the first row, which the checks show inserts a rest; y 62 below picks
    // the duplicate row.
    click (*popup, { 20, 8 + 18 });
    EXPECT_EQ (displaysOf (state->progression), (juce::StringArray { "C", "C", "G7", "", "Am" }));
    // The rest has an empty root, copies the two-beat duration and becomes the selected chord at
    // index 3.
    EXPECT_TRUE (state->progression[3].root.isEmpty());
    EXPECT_EQ (state->progression[3].duration, 2.0f);
    EXPECT_EQ (state->selectedChordIndex, 3);
    EXPECT_FALSE (callOutIsOpen());
    state->undo();
    EXPECT_EQ (displaysOf (state->progression), original);
    // Any call-out is closed and the strip rebuilt, so the duplicate case starts from fresh
    // components.
    closeCallOuts();
    rebuild();

    // an untied copy with an identity and melody of its own
    state->progression[2].tied = true;
    popup = openInsertPopup (2);
    ASSERT_NE (popup, nullptr);
    click (*popup, { 20, 44 + 18 });
    ASSERT_EQ (displaysOf (state->progression), (juce::StringArray { "C", "C", "G7", "G7", "Am" }));
    // The copy compares equal to its source, yet has its own id, no tie and no melody note, while
    // keeping the two-beat duration.
    EXPECT_EQ (state->progression[3], state->progression[2]);
    EXPECT_NE (state->progression[3].id, state->progression[2].id);
    EXPECT_FALSE (state->progression[3].tied);
    EXPECT_TRUE (state->progression[3].melodyNote.isEmpty());
    EXPECT_EQ (state->progression[3].duration, 2.0f);
    state->undo();
    EXPECT_EQ (displaysOf (state->progression), original);
}

TEST_F (StripTest, NothingCanBeDuplicatedAfterARest)
{
    // A rest follows C, so arrows[1] sits after the rest and has no chord to copy.
    startWith ({ chord ("C"), Chord() });
    rebuild();

    auto* connector = strip.arrows[1];
    click (*connector, connector->getPlusButtonZone().getCentre());
    click (*connector, connector->getInsertChordItemZone().getCentre());
    auto* popup = openedPopup<Strip::InsertChoicePopup>();
    ASSERT_NE (popup, nullptr);
    // With nothing to copy, the label carries no chord name, the row is disabled and the width is
    // the 150 minimum.
    EXPECT_EQ (popup->duplicateLabel, "Duplicate");
    EXPECT_FALSE (popup->duplicateEnabled);
    EXPECT_EQ (popup->getWidth(), 150);

    // Pressing the disabled row inserts nothing and leaves the popup open.
    click (*popup, { 20, 44 + 18 });
    EXPECT_EQ (state->progression.size(), 2u);
    EXPECT_TRUE (callOutIsOpen());

    // inserting a rest after the last chord appends it
    click (*popup, { 20, 8 + 18 });
    EXPECT_EQ (state->progression.size(), 3u);
    EXPECT_EQ (state->selectedChordIndex, 2);
}

TEST_F (StripTest, AStaleInsertChoiceNeverSelectsAChordThatIsNotThere)
{
    // the popup outlived a rebuild in which the chord after it was removed
    strip.insertAfter (7, 0);
    EXPECT_EQ (state->progression.size(), 5u);
    EXPECT_TRUE (state->progression[4].root.isEmpty());
    EXPECT_EQ (state->progression[4].duration, 4.0f);
    EXPECT_EQ (state->selectedChordIndex, 4);

    // Choice 1, the duplicate, adds nothing when no chord exists at that index.
    strip.insertAfter (7, 1);
    EXPECT_EQ (state->progression.size(), 5u);
}

TEST (InsertChoicePopupWidth, FitsTheLongerTextBetween150And260)
{
    // GUI initialisation is needed to measure fonts outside the fixture.
    juce::ScopedJuceInitialiser_GUI gui;
    // Recomputes the expected width: the wider of "Insert Rest" and the label in the 14-point sans
    // font, each rounded up, plus 36.
    const auto fitted = [] (const juce::String& label)
    {
        const auto font = sansFont (14.0f, 0);
        return (int) std::max (std::ceil (font.getStringWidthFloat ("Insert Rest")), std::ceil (font.getStringWidthFloat (label))) + 36;
    };

    const juce::String medium = "Duplicate Cmaj7(#11,13)/E";
    // These guards keep the medium label between the bounds, so the equality below tests fitting
    // rather than clamping.
    ASSERT_GT (fitted (medium), 150);
    ASSERT_LT (fitted (medium), 260);

    // Short labels clamp up to 150 and a twenty-fold repeated name clamps down to 260.
    EXPECT_EQ (Strip::insertChoicePopupWidth ("Duplicate"), 150);
    EXPECT_EQ (Strip::insertChoicePopupWidth ("Duplicate C"), 150);
    EXPECT_EQ (Strip::insertChoicePopupWidth (medium), fitted (medium));
    EXPECT_EQ (Strip::insertChoicePopupWidth ("Duplicate " + juce::String::repeatedString ("Cmaj7", 20)), 260);
}

//==============================================================================
TEST_F (StripTest, TheMenuListensForPressesElsewhereOnlyWhileItIsOpen)
{
    // presses go through a real window, as the desktop's global listeners only hear those
    ASSERT_TRUE (displayReady);
    // The host is put on the desktop so it has a peer that can receive real mouse events.
    host.addToDesktop (0);
    host.setVisible (true);
    auto* peer = host.getPeer();
    ASSERT_NE (peer, nullptr);

    // Sends a left-button down then an up one millisecond later through the peer, at a point in
    // host coordinates.
    const auto pressAt = [peer] (juce::Point<int> point)
    {
        const auto now = juce::Time::currentTimeMillis();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, point.toFloat(),
                                juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                juce::MouseInputSource::defaultPressure, 0.0f, now);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, point.toFloat(), juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, 0.0f, now + 1);
    };

    // Converts the centre of an area in a child component to host coordinates for pressAt.
    const auto inHost = [this] (juce::Component& component, juce::Rectangle<int> area)
    {
        return host.getLocalPoint (&component, area.getCentre());
    };

    auto keyPopupRequests = 0;
    // The factory only counts requests and returns no component, so no popup opens.
    strip.createKeyChangePopup = [&] (const KeyInfo&, std::function<void (const KeyInfo&)>) -> std::unique_ptr<juce::Component>
    {
        ++keyPopupRequests;
        return {};
    };

    // a press elsewhere closes the menu
    auto& connector = *strip.arrows[0];
    connector.setMenuOpen (true);
    // A press on card 3, outside connector 0, closes its open menu.
    pressAt (inHost (*strip.cards[3], strip.cards[3]->getLocalBounds()));
    EXPECT_FALSE (connector.menuOpen);

    // a press on the menu itself is the menu's own
    connector.setMenuOpen (true);
    // A press on the menu's own key-change item runs that item once and then closes the menu.
    pressAt (inHost (connector, connector.getKeyChangeItemZone()));
    EXPECT_EQ (keyPopupRequests, 1);
    EXPECT_FALSE (connector.menuOpen);

    // closed, it hears nothing
    auto outsidePresses = 0;
    // With the menu closed, the watcher callback is replaced by a counter to show it gets no
    // calls.
    connector.outsideClickWatcher.onOutsideClick = [&] { ++outsidePresses; };
    pressAt (inHost (*strip.cards[3], strip.cards[3]->getLocalBounds()));
    EXPECT_EQ (outsidePresses, 0);

    // a connector destroyed with its menu open leaves nothing registered: a new connector in
    // the same place, whose watcher was never registered, hears no press
    std::optional<Connector> slot;
    // Opening and then destroying a connector in the same storage checks that destruction removes
    // its registration.
    slot.emplace();
    slot->setMenuOpen (true);
    slot.reset();
    slot.emplace();
    const auto* const sameAddress = &slot->outsideClickWatcher;
    slot->outsideClickWatcher.onOutsideClick = [&] { ++outsidePresses; };
    // Any press on the desktop would reach a registered watcher; this one must not.
    pressAt ({ 900, 600 });
    EXPECT_EQ (outsidePresses, 0);

    // while it is open, the same press is heard
    slot->setMenuOpen (true);
    slot->outsideClickWatcher.onOutsideClick = [&] { ++outsidePresses; };
    // Confirms the new watcher really sits at the old address, so the silence above is not
    // explained by a different address.
    ASSERT_EQ (&slot->outsideClickWatcher, sameAddress);
    pressAt ({ 900, 600 });
    EXPECT_EQ (outsidePresses, 1);

    // The connector is destroyed before the host leaves the desktop.
    slot.reset();
    host.removeFromDesktop();
}

} // namespace harvane::test
