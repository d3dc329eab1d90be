// The strip kept up to date through the real editor: after every kind of edit it shows exactly
// what a strip built anew for the same session shows, and the cards, connectors and indicators
// of chords that are still there are the same components as before, so an edit of one chord
// in a long progression builds only what it changed.

#include "ui/editor/EditorTestSupport.h"

#include "state/EffectiveKey.h"
#include "state/StateTestSupport.h"
#include "ui/progression/StripTestSupport.h"

#include <algorithm>
#include <map>

namespace harvane::test
{
namespace
{

// A key as root, mode and score joined by spaces, so keys compare as text.
std::string keyText (const KeyInfo& key)
{
    return (key.root + " " + key.mode + " " + juce::String (key.score)).toStdString();
}

// Each note is followed by a comma: {60, 64, 67} gives "60,64,67," and no notes give an empty
// string.
std::string notesText (const std::vector<int>& notes)
{
    std::string text;

    for (auto note : notes)
        text += std::to_string (note) + ",";

    return text;
}

/** Everything the strip shows and hands on, one line per child, bar and slot, so that two strips
    compare line by line. */
std::vector<std::string> whatTheStripShows (const Strip& strip)
{
    std::vector<std::string> lines;
    // Bounds text plus visibility for any child.
    const auto area = [] (const juce::Component& c) { return c.getBounds().toString().toStdString() + (c.isVisible() ? " shown" : " hidden"); };

    for (int i = 0; i < strip.cards.size(); ++i)
    {
        const auto& card = *strip.cards[i];
        const auto& c = card.chord;
        // One line holds every chord field, the analysis, the key, the playing and selected flags
        // and the bounds. "detached" marks a card that is no longer a child of this strip.
        lines.push_back ("card " + std::to_string (i) + " index " + std::to_string (card.index) + " "
                         + chordIdText (c).toStdString() + " " + (c.display + "|" + c.root + "|" + c.quality + "|"
                         + c.extensions.joinIntoString (",") + "|" + c.bass + "|" + c.upperRoot + "|" + c.upperQuality + "|"
                         + c.melodyNote + "|" + c.type + "|" + c.numeral).toStdString()
                         + " inv " + std::to_string (c.inversion) + " oct " + std::to_string (c.octave)
                         + " beats " + std::to_string (c.duration) + (c.tied ? " tied" : "") + " notes " + notesText (c.midiNotes)
                         + " numeral " + (card.analysis.numeral + "|" + card.analysis.function).toStdString()
                         + (card.analysis.isDiatonic ? " diatonic" : "") + (card.analysis.isAltered ? " altered" : "")
                         + " in " + keyText (card.key) + (card.playing ? " playing" : "") + (card.selected ? " selected" : "")
                         + " at " + area (card) + (card.getParentComponent() == &strip ? "" : " detached"));
    }

    for (int i = 0; i < strip.arrows.size(); ++i)
    {
        const auto& arrow = *strip.arrows[i];
        // The key change and the tie and menu flags are included. "tie control" shows only whether
        // the callback is set.
        lines.push_back ("arrow " + std::to_string (i) + " after " + arrow.afterChordId.toStdString()
                         + " in " + keyText (arrow.key) + " change " + (arrow.keyChange.has_value() ? keyText (*arrow.keyChange) : "none")
                         + (arrow.canTie ? " can tie" : "") + (arrow.tied ? " tied" : "")
                         + (arrow.onTieChanged != nullptr ? " tie control" : "") + (arrow.menuOpen ? " menu" : "")
                         + " at " + area (arrow) + (arrow.getParentComponent() == &strip ? "" : " detached"));
    }

    for (int i = 0; i < strip.indicators.size(); ++i)
    {
        const auto& indicator = *strip.indicators[i];
        lines.push_back ("indicator " + std::to_string (i) + " beats " + std::to_string (indicator.beats) + " "
                         + indicator.melodyNote.toStdString() + " at " + area (indicator)
                         + (indicator.getParentComponent() == &strip ? "" : " detached"));
    }

    for (const auto& bar : strip.barSegments)
        lines.push_back ("bar " + std::to_string (bar.barNumber) + bar.label.toStdString() + (bar.mismatch ? " mismatch" : "")
                         + (bar.over ? " over" : "") + (bar.barStart ? " start" : "") + " at "
                         + juce::Rectangle<int> (bar.x, bar.y, bar.width, bar.height).toString().toStdString());

    // Where the next card would go, and the strip's own bounds.
    lines.push_back ("slot " + std::to_string (strip.nextSlotX) + " " + std::to_string (strip.nextSlotY)
                     + " strip " + strip.getBounds().toString().toStdString());

    // the connectors' menus and pills overlap the cards: every connector lies over every card
    const auto belowConnectors = strip.getNumChildComponents() - strip.arrows.size();
    // The last arrows.size() children must be connectors and no earlier child may be one. For
    // example, with 5 children and 2 arrows, only indices 3 and 4 may be connectors. A negative
    // difference fails at once.
    auto connectorsOnTop = belowConnectors >= 0;

    for (int i = 0; i < strip.getNumChildComponents(); ++i)
        connectorsOnTop = connectorsOnTop
                          && (dynamic_cast<Strip::ArrowConnector*> (strip.getChildComponent (i)) != nullptr) == (i >= belowConnectors);

    lines.push_back ("children " + std::to_string (strip.getNumChildComponents()) + (connectorsOnTop ? " connectors on top" : " connectors mixed in"));
    return lines;
}

/** The children the strip shows for each chord identity. */
struct ChordChildren
{
    const Card* card;
    const Strip::ArrowConnector* arrow;
    const Strip::NoteValueIndicator* indicator;
};

// The arrow and indicator are taken at the card's index, so this relies on the three arrays having
// one entry per card. With a repeated id, emplace keeps the first.
std::map<juce::String, ChordChildren> childrenByChord (const Strip& strip)
{
    std::map<juce::String, ChordChildren> children;

    for (int i = 0; i < strip.cards.size(); ++i)
        children.emplace (chordIdText (strip.cards[i]->chord), ChordChildren { strip.cards[i], strip.arrows[i], strip.indicators[i] });

    return children;
}

/** A real processor and the editor it creates, on a session of twelve chords in 4/4 with a
    melody note on some, two equal chords in a row and a rest. */
class StripRebuildTest  : public EditorTest
{
protected:
    StripRebuildTest()
    {
        auto& model = makeProcessor().appState;
        // Index 5 is a default Chord, the rest. Indices 0 and 1 are the two equal C chords.
        std::vector<Chord> chords { chord ("C"), chord ("C"), chord ("A", "min"), chord ("F"), chord ("G", "7"), Chord(),
                                    chord ("D", "min7"), chord ("E", "min"), chord ("F", "maj7"), chord ("G"), chord ("B", "dim"), chord ("C") };

        for (size_t i = 0; i < chords.size(); ++i)
        {
            // Indices 0, 3, 6 and 9 last two beats, the rest four. Melody note E falls on indices
            // 1, 5 and 9.
            chords[i].duration = i % 3 == 0 ? 2.0f : 4.0f;
            chords[i].melodyNote = i % 4 == 1 ? "E" : "";
        }

        model.progression = chords;
        model.keyOverride = key ("C");
        model.meterNum = 4;
        model.meterDen = 4;
        // The session is complete before the editor exists, so the editor builds its first strip
        // from it.
        model.sendChangeMessage();

        created.reset (processor->createEditor());
        // window stays null if the editor is of another type; each test asserts on that first.
        window = dynamic_cast<HarvaneAudioProcessorEditor*> (created.get());
        settle();
    }

    ~StripRebuildTest() override
    {
        created.reset();
    }

    AppState& model()    { return processor->appState; }
    Strip& strip()       { return *window->progression.strip; }

    /** Delivers the change message of the last edit, which the panel answers with its rebuild. */
    void settle()        { model().dispatchPendingMessages(); }

    /** What a strip built anew for the session shows, in the same visible area. */
    std::vector<std::string> whatAFreshStripShows()
    {
        juce::Component area;
        // The stand-alone area matches the real strip's parent, and the fresh strip sits at the
        // real one's position. Bounds and visibility can then be compared directly.
        area.setSize (strip().getParentComponent()->getWidth(), strip().getParentComponent()->getHeight());
        Strip fresh (model(), nullptr, nullptr);
        area.addAndMakeVisible (fresh);
        fresh.setTopLeftPosition (strip().getPosition());
        // Rebuilt explicitly, since no change message reaches this strip.
        fresh.rebuild();
        auto shown = whatTheStripShows (fresh);
        area.removeChildComponent (&fresh);
        return shown;
    }

    std::unique_ptr<juce::AudioProcessorEditor> created;
    HarvaneAudioProcessorEditor* window = nullptr;
};

//==============================================================================
TEST_F (StripRebuildTest, EveryEditShowsWhatAFreshStripShowsAndKeepsTheChildrenOfChordsStillThere)
{
    ASSERT_NE (window, nullptr);

    struct Edit
    {
        const char* what;
        std::function<void (AppState&, Strip&)> make;
    };

    // The id text of the chord at index i, read when the edit runs, not when the list is built.
    const auto idAt = [] (AppState& m, int i) { return chordIdText (m.progression[(size_t) i]); };

    const Edit edits[] {
        { "a chord added",             [] (AppState& m, Strip&) { m.addChord (chord ("E", "min")); } },
        { "a chord inserted",          [] (AppState& m, Strip&) { m.insertChord (2, chord ("D", "min7")); } },
        { "a chord deleted",           [] (AppState& m, Strip&) { m.removeChord (4); } },
        { "a chord replaced",          [] (AppState& m, Strip&) { m.updateChord (m.progression[3].id, chord ("Bb", "maj7")); } },
        { "a chord moved",             [] (AppState& m, Strip&) { m.moveChord (1, 6); } },
        { "a key change added",        [idAt] (AppState& m, Strip&) { m.addKeyChange (idAt (m, 4), key ("G")); } },
        { "a duration changed",        [] (AppState& m, Strip&) { m.setChordDuration (2, 1.0f); } },
        { "an inversion changed",      [] (AppState& m, Strip&) { m.setChordInversion (0, 1); } },
        { "a chord tied",              [] (AppState& m, Strip&)
          {
              // A copy of the first chord with a fresh id is inserted after it and then tied,
              // making two equal chords in a row.
              auto copy = m.progression[0];
              copy.id = juce::Uuid();
              m.insertChord (1, copy);
              m.setChordTied (1, true);
          } },
        { "a chord selected",          [] (AppState& m, Strip&) { m.setSelectedChordIndex (5); } },
        { "a card dragged to the end", [] (AppState&, Strip& s)
          {
              // The first card is grabbed at (56, 45) and dragged to 30 pixels right of the last
              // card's centre.
              auto& card = *s.cards[0];
              const auto last = s.cards.getLast()->getBounds();
              dragBy (card, { 56, 45 }, last.getCentre() - card.getBounds().getCentre() + juce::Point<int> (30, 0));
          } },
        { "the key change removed",    [] (AppState& m, Strip&) { m.removeKeyChange (m.keyChanges.front().afterChordId); } },
        { "undone",                    [] (AppState& m, Strip&) { m.undo(); } },
        { "undone twice more",         [] (AppState& m, Strip&) { m.undo(); m.undo(); } },
        { "redone",                    [] (AppState& m, Strip&) { m.redo(); } },
        { "transposed",                [] (AppState& m, Strip&) { m.transposeToKey (key ("D")); } },
        { "the meter changed",         [] (AppState& m, Strip&) { m.setMeter (3, 4); } },
        { "voice leading switched on", [] (AppState& m, Strip&) { m.voiceLeading = true; m.sendChangeMessage(); } },
        { "voice leading switched off", [] (AppState& m, Strip&) { m.voiceLeading = false; m.sendChangeMessage(); } },
        { "a long progression loaded", [] (AppState& m, Strip&)
          {
              std::vector<Chord> chords;

              // 150 chords alternating F and G, with a 7 chord on every third.
              for (int i = 0; i < 150; ++i)
                  chords.push_back (chord (i % 2 == 0 ? "F" : "G", i % 3 == 0 ? "7" : "maj"));

              m.replaceProgression (chords);
          } },
        { "one added to it",           [] (AppState& m, Strip&) { m.insertChord (70, chord ("A", "min")); } },
        { "the load undone",           [] (AppState& m, Strip&) { m.undo(); m.undo(); } },
        { "all cleared",               [] (AppState& m, Strip&) { m.clearProgression(); } },
    };

    for (const auto& edit : edits)
    {
        SCOPED_TRACE (edit.what);
        // Children per chord id before the edit, to check which survive it.
        const auto before = childrenByChord (strip());

        edit.make (model(), strip());
        settle();

        EXPECT_EQ (whatTheStripShows (strip()), whatAFreshStripShows());

        int kept = 0;

        for (int i = 0; i < strip().cards.size(); ++i)
        {
            // Card i is matched to the chord at index i of the model, so cards are expected in
            // progression order.
            const auto found = before.find (chordIdText (model().progression[(size_t) i]));

            if (found == before.end())
                continue;

            SCOPED_TRACE ("chord " + std::to_string (i));
            EXPECT_EQ (strip().cards[i], found->second.card);
            EXPECT_EQ (strip().arrows[i], found->second.arrow);
            EXPECT_EQ (strip().indicators[i], found->second.indicator);
            ++kept;
        }

        // nothing but the edit's own chords was built anew
        EXPECT_EQ (kept + (int) std::count_if (model().progression.begin(), model().progression.end(),
                                               [&before] (const Chord& c) { return before.count (chordIdText (c)) == 0; }),
                   (int) model().progression.size());
    }
}

TEST_F (StripRebuildTest, KeptChildrenActOnTheirChordsNewPlace)
{
    ASSERT_NE (window, nullptr);
    const auto secondC = model().progression[1].id;
    const auto seventh = model().progression[4].id;
    // The connector at index 0 leads into the second C, and the card at 4 shows the G7.
    auto* arrowBeforeSecondC = strip().arrows[0];
    auto* seventhCard = strip().cards[4];

    // Inserting at the front shifts every old chord one place right.
    model().insertChord (0, chord ("E", "min"));
    settle();
    ASSERT_EQ (strip().arrows[1], arrowBeforeSecondC);
    ASSERT_EQ (strip().cards[5], seventhCard);

    // the tie control of the connector ties the chord after it, not the one at its old place
    ASSERT_TRUE (arrowBeforeSecondC->canTie);
    arrowBeforeSecondC->onTieChanged (true);
    EXPECT_TRUE (model().progression[2].tied);
    EXPECT_EQ (model().progression[2].id, secondC);
    // Delivers the tie's change before the next action.
    settle();

    // the remove control of the card removes its own chord
    seventhCard->hovered = true;
    paintToImage (*seventhCard);
    click (*seventhCard, seventhCard->removeArea.getCentre(), seventhCard->removeArea.getCentre());

    EXPECT_TRUE (std::none_of (model().progression.begin(), model().progression.end(),
                               [&seventh] (const Chord& c) { return c.id == seventh; }));
    // Twelve chords plus the inserted one, less the removed G7.
    EXPECT_EQ (model().progression.size(), 12u);
}

} // namespace
} // namespace harvane::test
