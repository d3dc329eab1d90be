/*
 * Tests the chord card in the progression strip. Each painted control (play, inversion, octave
 * down and up, remove) and the card body must do one thing to the progression, what is heard, the
 * selection and the undo stack. Further tests cover inversion cycling and octave limits, when
 * voicing pills show and when the remove control exists. Others check selection with melody-note
 * filtering, drag versus click, drop placement, tooltip note order, frame colours and extension
 * ordering. The fixture's played and edited vectors record chords heard and loaded; tests clear
 * them and call rebuild() between cases so each starts from fresh cards.
 */
#include "ui/progression/StripTestSupport.h"

#include "theory/ChordRealisation.h"
#include "theory/NoteNames.h"

namespace harvane::test
{

namespace
{
    /** Each chord as display, inversion and octave: what the card's controls change. */
    juce::StringArray voicingsOf (const std::vector<Chord>& chords)
    {
        juce::StringArray described;

        for (const auto& c : chords)
            described.add (c.display + " i" + juce::String (c.inversion) + " o" + juce::String (c.octave));

        return described;
    }

    // Returns the card's painted rectangle for a control zone; CardZone::none has no rectangle and
    // yields an empty one.
    juce::Rectangle<int> areaOf (const Card& card, CardZone zone)
    {
        switch (zone)
        {
            case CardZone::play:        return card.playArea;
            case CardZone::inversion:   return card.inversionArea;
            case CardZone::octaveDown:  return card.octaveDownArea;
            case CardZone::octaveUp:    return card.octaveUpArea;
            case CardZone::remove:      return card.removeArea;
            case CardZone::none:        break;
        }

        return {};
    }

    // Every zone that owns a control, leaving out none, which stands for the card body.
    constexpr CardZone controlZones[] = { CardZone::play, CardZone::inversion, CardZone::octaveDown,
                                          CardZone::octaveUp, CardZone::remove };
}

//==============================================================================
TEST_F (StripTest, EveryZoneOfACardDoesItsOneThingAndUndoRestoresTheChord)
{
    struct Case
    {
        CardZone zone;                       // none: the body
        juce::StringArray expectedChords;    // after the click
        juce::String played;                 // chord heard, as voicingsOf writes it
        bool undoable;
        std::optional<int> selected;
    };

    // Card 2 is G7: remove drops it, play only sounds it, each pill edits and plays it, and a body
    // click selects index 2 without an undo entry.
    const Case cases[] = {
        { CardZone::remove,     { "C i0 o0", "C i0 o0", "Am i0 o0" },            {},          true,  {} },
        { CardZone::play,       { "C i0 o0", "C i0 o0", "G7 i0 o0", "Am i0 o0" }, "G7 i0 o0",  false, {} },
        { CardZone::inversion,  { "C i0 o0", "C i0 o0", "G7 i1 o0", "Am i0 o0" }, "G7 i1 o0",  true,  {} },
        { CardZone::octaveDown, { "C i0 o0", "C i0 o0", "G7 i0 o-1", "Am i0 o0" }, "G7 i0 o-1", true,  {} },
        { CardZone::octaveUp,   { "C i0 o0", "C i0 o0", "G7 i0 o1", "Am i0 o0" }, "G7 i0 o1",  true,  {} },
        { CardZone::none,       { "C i0 o0", "C i0 o0", "G7 i0 o0", "Am i0 o0" }, {},          false, 2 },
    };

    // Every case must end back at this snapshot, after undo where the click was undoable.
    const auto before = voicingsOf (state->progression);

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.zone);
        auto& card = paintedCard (2, true);

        // the zones as painted: inside the card and apart from each other
        for (auto zone : controlZones)
        {
            ASSERT_FALSE (areaOf (card, zone).isEmpty());
            EXPECT_TRUE (card.getLocalBounds().contains (areaOf (card, zone)));

            for (auto other : controlZones)
                EXPECT_TRUE (other == zone || ! areaOf (card, zone).intersects (areaOf (card, other)));
        }

        const auto target = c.zone == CardZone::none ? card.getLocalBounds().getCentre() : areaOf (card, c.zone).getCentre();
        hover (card, target);
        // Hover must report the same zone the click will reach, or none over the body.
        EXPECT_EQ (card.hoverZone, c.zone);

        // The depth is taken first so the check counts only this click's entry.
        const auto undoDepth = state->undoStack.size();
        click (card, target);

        EXPECT_EQ (voicingsOf (state->progression), c.expectedChords);
        EXPECT_EQ (voicingsOf (played), c.played.isEmpty() ? juce::StringArray() : juce::StringArray (c.played));
        EXPECT_EQ (state->selectedChordIndex, c.selected);
        EXPECT_EQ (state->undoStack.size(), undoDepth + (c.undoable ? 1 : 0));

        if (c.undoable)
            state->undo();

        EXPECT_EQ (voicingsOf (state->progression), before);

        // Recordings and selection are cleared and the strip rebuilt so the next case starts from
        // a fresh card.
        played.clear();
        edited.clear();
        state->setSelectedChordIndex (std::nullopt);
        rebuild();
    }
}

TEST_F (StripTest, TheInversionPillStepsThroughTheChordTonesAndBackToRoot)
{
    Chord polychord ("C", "7");
    polychord.upperRoot = "D";
    polychord.upperQuality = "maj";

    // Each list holds the inversion after each click, with the last entry wrapping back to root
    // position.
    const std::pair<Chord, std::vector<int>> cases[] = {
        { chord ("C"), { 1, 2, 0 } },
        { chord ("G", "7"), { 1, 2, 3, 0 } },
        { Chord ("C", "maj", { "9" }), { 1, 2, 3, 0 } },
        { polychord, { 1, 2, 0 } },    // the upper structure's tones count
    };

    for (const auto& [chordToStep, expected] : cases)
    {
        SCOPED_TRACE (chordToStep.display.toStdString());
        startWith ({ chordToStep });
        rebuild();

        std::vector<int> seen;

        for (size_t step = 0; step < expected.size(); ++step)
        {
            auto& card = paintedCard (0);
            click (card, card.inversionArea.getCentre());
            seen.push_back (state->progression[0].inversion);
            // Rebuilt after each click, so the next click acts on a card showing the edited chord.
            rebuild();
        }

        EXPECT_EQ (seen, expected);
        ASSERT_EQ (played.size(), expected.size());
        EXPECT_EQ (played.back().inversion, 0);   // the edited chord is heard, not the card's copy
        played.clear();
    }
}

TEST_F (StripTest, OctaveStepsStopAtTwoButTheChordIsHeardAgain)
{
    // At the octave limits of 2 and -2, a further step in that direction changes nothing and adds
    // no undo entry, yet plays the chord once.
    for (const auto& [octave, up] : { std::pair { 2, true }, std::pair { -2, false } })
    {
        state->progression[0].octave = octave;
        // Undo is cleared first so the emptiness check concerns only this click.
        state->undoStack.clear();
        rebuild();

        auto& card = paintedCard (0);
        click (card, (up ? card.octaveUpArea : card.octaveDownArea).getCentre());

        EXPECT_EQ (state->progression[0].octave, octave);
        EXPECT_TRUE (state->undoStack.empty());
        ASSERT_EQ (played.size(), 1u);
        EXPECT_EQ (played[0].octave, octave);
        played.clear();
    }
}

TEST_F (StripTest, VoicingPillsShowOnlyWhereTheUserChoosesTheVoicing)
{
    struct Case
    {
        int index;
        bool voiceLeading;
        bool rest;
        bool pills;
    };

    // Without voice leading both cards show pills; with it only the first does; the card after C
    // shows none when it is a rest.
    const Case cases[] = {
        { 0, false, false, true },
        { 1, false, false, true },
        { 0, true, false, true },     // the voicer starts from the first chord as it is
        { 1, true, false, false },
        { 1, false, true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.index) + (c.voiceLeading ? " leading" : "") + (c.rest ? " rest" : ""));
        startWith ({ chord ("C"), c.rest ? Chord() : chord ("F") });
        state->voiceLeading = c.voiceLeading;
        rebuild();

        const auto& card = paintedCard (c.index, true);
        EXPECT_EQ (! card.inversionArea.isEmpty(), c.pills);
        EXPECT_EQ (! card.octaveDownArea.isEmpty(), c.pills);
        EXPECT_EQ (! card.octaveUpArea.isEmpty(), c.pills);
        // Remove and play exist in every row, whatever happens to the pills.
        EXPECT_FALSE (card.removeArea.isEmpty());
        EXPECT_FALSE (card.playArea.isEmpty());
    }
}

TEST_F (StripTest, TheRemoveControlExistsOnlyWhileThePointerIsOverTheCard)
{
    auto& card = paintedCard (1, false);
    EXPECT_TRUE (card.removeArea.isEmpty());

    // Hovering inside the card then painting lays out the remove control.
    hover (card, { 5, 60 });
    paintToImage (card);
    const auto removeArea = card.removeArea;
    ASSERT_FALSE (removeArea.isEmpty());

    // Leaving to a point left of the card clears both the hover flag and the hover zone.
    card.mouseExit (mouseEventAt (card, { -5, 60 }));
    EXPECT_FALSE (card.hovered);
    EXPECT_EQ (card.hoverZone, CardZone::none);

    // a click where the control was, drawn without it, selects instead of removing
    paintToImage (card);
    // The rectangle saved while hovered is now plain card body, so the press selects card 1 and
    // the four chords remain.
    click (card, removeArea.getCentre());
    EXPECT_EQ (state->progression.size(), 4u);
    EXPECT_EQ (state->selectedChordIndex, 1);
}

TEST_F (StripTest, SelectingACardLoadsItAndFiltersSuggestionsByItsMelodyNote)
{
    // Card 2 gets melody note E so the filter check has a value to copy.
    state->progression[2].melodyNote = "E";

    for (const auto automaticFilter : { true, false })
    {
        SCOPED_TRACE (automaticFilter);
        state->autoChordToneFilter = automaticFilter;
        state->setSelectedChordIndex (std::nullopt);
        rebuild();

        auto& card = paintedCard (2);
        click (card, card.getLocalBounds().getCentre());

        EXPECT_EQ (state->selectedChordIndex, 2);
        ASSERT_EQ (edited.size(), 1u);
        EXPECT_EQ (edited[0].display, "G7");
        // The chord-tone filter takes the melody note only when autoChordToneFilter is on;
        // otherwise it stays empty.
        EXPECT_EQ (state->chordToneFilter, automaticFilter ? juce::StringArray ("E") : juce::StringArray());

        // the rebuilt card is the selected one: a second click deselects without loading
        rebuild();
        auto& selectedCard = paintedCard (2);
        EXPECT_TRUE (selectedCard.selected);
        click (selectedCard, selectedCard.getLocalBounds().getCentre());
        EXPECT_FALSE (state->selectedChordIndex.has_value());
        EXPECT_EQ (edited.size(), 1u);
        edited.clear();
    }
}

TEST_F (StripTest, ADragOfMoreThanFourPixelsMovesTheCardInsteadOfClicking)
{
    struct Case
    {
        const char* name;
        bool pressOnPill;
        juce::Point<int> offset;
        bool moves;
    };

    // Offset (4, -4) must stay a click and (0, 5) must move; a long drag that starts on a pill
    // neither moves nor selects.
    const Case cases[] = {
        { "4 pixels is a click", false, { 4, -4 }, false },
        { "5 pixels is a drag", false, { 0, 5 }, true },
        { "a long drag from a pill", true, { 80, 0 }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        state->setSelectedChordIndex (std::nullopt);
        rebuild();

        auto& card = paintedCard (1);
        const auto start = card.getPosition();
        std::vector<std::pair<juce::Point<int>, bool>> reports;
        // Records each reorder report, which must name card index 1.
        card.onReorder = [&] (int index, juce::Point<int> centre, bool finished)
        {
            EXPECT_EQ (index, 1);
            reports.emplace_back (centre, finished);
        };

        const auto press = c.pressOnPill ? card.inversionArea.getCentre() : card.getLocalBounds().getCentre();
        dragBy (card, press, c.offset);

        EXPECT_EQ (! reports.empty(), c.moves);
        EXPECT_EQ (state->selectedChordIndex.has_value(), ! c.moves && ! c.pressOnPill);

        if (c.moves)
        {
            // After a drag the card sits at the offset, the last report is marked finished at its
            // centre, and dragging and alpha are reset.
            EXPECT_EQ (card.getPosition(), start + c.offset);
            EXPECT_TRUE (reports.back().second);
            EXPECT_EQ (reports.back().first, card.getBounds().getCentre());
            EXPECT_FALSE (card.dragging);
            EXPECT_EQ (card.getAlpha(), 1.0f);
        }
        else
        {
            EXPECT_EQ (card.getPosition(), start);
        }
    }
}

TEST_F (StripTest, DroppingACardMovesItsChordToTheGapNearestItsCentre)
{
    struct Case
    {
        const char* name;
        int from;
        int nearCard;
        int sideOffset;                      // from the near card's centre
        juce::StringArray expected;
    };

    // The sign of sideOffset picks the gap: positive lands right of the near card, negative left
    // of it.
    const Case cases[] = {
        { "right of the last card", 0, 3, 10, { "C", "G7", "Am", "C" } },
        { "left of a later card", 0, 3, -10, { "C", "G7", "C", "Am" } },
        { "left of the first card", 3, 0, -10, { "Am", "C", "C", "G7" } },
        { "back onto its own place", 2, 1, 10, { "C", "C", "G7", "Am" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        startWith ({ chord ("C"), chord ("C"), chord ("G", "7"), chord ("A", "min") });
        rebuild();

        const auto near = strip.cards[c.nearCard]->getBounds();
        const auto centre = near.getCentre() + juce::Point<int> (c.sideOffset, 0);

        // while dragging, the marker stands in the middle of the gap on that side
        strip.handleCardDrag (c.from, centre, false);
        EXPECT_TRUE (strip.dragHover);
        // The marker centre sits 9 pixels right of the near card's right edge, or 9 left of its
        // left edge but never below 1, as for the first card.
        EXPECT_EQ (strip.dropMarker.getCentreX(), (c.sideOffset > 0 ? near.getRight() + 9 : std::max (near.getX() - 9, 1)));
        EXPECT_EQ (strip.dropMarker.getHeight(), near.getHeight());

        strip.handleCardDrag (c.from, centre, true);
        EXPECT_FALSE (strip.dragHover);
        EXPECT_TRUE (strip.dropMarker.isEmpty());
        EXPECT_EQ (displaysOf (state->progression), c.expected);

        // "Back onto its own place" leaves the order unchanged, so it must add no undo entry.
        const auto moved = c.expected != juce::StringArray { "C", "C", "G7", "Am" };
        EXPECT_EQ (state->undoStack.size(), moved ? 1u : 0u);

        if (moved)
        {
            state->undo();
            EXPECT_EQ (displaysOf (state->progression), (juce::StringArray { "C", "C", "G7", "Am" }));
        }
    }

    // a single chord has nowhere to go
    startWith ({ chord ("C") });
    rebuild();
    // A 200-pixel drag of the only card leaves the progression and the undo stack unchanged.
    dragBy (*strip.cards[0], { 56, 45 }, { 200, 0 });
    EXPECT_EQ (displaysOf (state->progression), juce::StringArray ("C"));
    EXPECT_TRUE (state->undoStack.empty());
}

TEST_F (StripTest, TheTooltipListsTheChordsNotesFromTheTopDown)
{
    // Expected names for the open voicing are taken from chordToMidiNotes, highest note first,
    // each named by pitch class.
    const auto openCMajor = chordToMidiNotes (chord ("C"), true);
    juce::StringArray openNames;

    for (auto note = openCMajor.rbegin(); note != openCMajor.rend(); ++note)
        openNames.add (noteNameForPitchClass (*note % 12, false));

    Chord voiced = chord ("C");
    // A stored voicing takes over from spelling: four notes listed top-down, C appearing twice.
    voiced.midiNotes = { 48, 64, 67, 72 };

    struct Case
    {
        const char* name;
        Chord chordToShow;
        bool openVoicing;
        juce::String expected;
    };

    const Case cases[] = {
        { "spelled tones from the top", chord ("C"), false, "G\nE\nC" },
        { "open voicing from the top", chord ("C"), true, openNames.joinIntoString ("\n") },
        { "stored voicing from the top", voiced, true, "C\nG\nE\nC" },
        { "a rest has none", Chord(), false, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        startWith ({ c.chordToShow });
        state->openVoicingEnabled = c.openVoicing;
        rebuild();

        auto& card = paintedCard (0, true);
        EXPECT_EQ (card.getTooltip(), c.expected);

        // over a control the tooltip gives way
        hover (card, card.playArea.getCentre());
        // Over a control the tooltip is empty.
        EXPECT_EQ (card.getTooltip(), juce::String());
    }
}

TEST_F (StripTest, TheFrameShowsSelectionBeforePlaying)
{
    struct Case
    {
        bool selected;
        bool playing;
        juce::uint32 dark;
        juce::uint32 light;
    };

    // Rows check that a selected card keeps its selection colour while playing, and that playing
    // alone and the idle state each have their own colour.
    const Case cases[] = {
        { true, true, 0xFF543700, 0xFFFDE8D8 },
        { false, true, 0xFF263769, 0xFFD6E8F5 },
        { false, false, 0xFF323542, 0xFFFCFAF4 },
    };

    for (const auto dark : bothThemes)
    {
        darkMode = dark;

        for (const auto& c : cases)
        {
            auto& card = *strip.cards[0];
            card.selected = c.selected;
            card.playing = c.playing;

            const auto image = paintToImage (card);
            // The pixel at (4, 60) samples the frame, compared as hex strings so a failure prints
            // both colours.
            EXPECT_EQ (hex (image.getPixelAt (4, 60)), hex (juce::Colour (dark ? c.dark : c.light)))
                << (c.selected ? "selected " : "") << (c.playing ? "playing " : "") << (dark ? "dark" : "light");
        }
    }
}

TEST (ChordCardExtensions, StackInTheirMusicalOrder)
{
    // Lower order stacks first: b9, 9, #9, 11, #11, 13 and b13 take ranks 0 to 6, while add2 and
    // an empty id share rank 7.
    const std::pair<const char*, int> cases[] = {
        { "b9", 0 }, { "9", 1 }, { "#9", 2 }, { "11", 3 }, { "#11", 4 }, { "13", 5 }, { "b13", 6 },
        { "add2", 7 }, { "", 7 },
    };

    for (const auto& [id, order] : cases)
        EXPECT_EQ (extensionDisplayOrder (id), order) << id;
}

} // namespace harvane::test
