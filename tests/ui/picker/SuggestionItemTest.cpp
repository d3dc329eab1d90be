/*
 * Tests suggestion cards: what each zone of a card does on hover and on click, which variants a
 * card offers, how it is painted, and where an added suggestion lands in the progression.
 * LoggedItem turns every callback into a text entry, so each table row can compare its outcome as
 * one joined string. AddingASuggestionTest puts one card in a window; its add helper answers
 * whatever dialog the card opens and reports whether one opened. Each placement row also checks
 * that the change is a single undo step.
 */
#include "ui/picker/PickerTestSupport.h"

#include "ui/picker/SuggestionCardPainting.h"
#include "ui/picker/SuggestionColours.h"
#include "ui/picker/SuggestionItem.h"

namespace harvane::test
{
namespace
{
using Item = SuggestionsComponent::Item;

/** A card whose callbacks write what they were given into a log ("play Dm7", "open Dm",
    "add Dm6", "toggle"), with the add override standing in for the progression. */
struct LoggedItem
{
    // With withCallbacks false, the play and open callbacks are null. The add override always
    // logs, so no click in these tests ever reaches the progression itself.
    LoggedItem (AppState& state, ChordSuggestion s, bool withCallbacks = true)
        : item (&state, std::move (s),
                withCallbacks ? std::function<void (const Chord&)> ([this] (const Chord& c) { log.add ("play " + c.display); }) : nullptr,
                withCallbacks ? std::function<void (const ChordSuggestion&)> ([this] (const ChordSuggestion& c) { log.add ("open " + c.display); }) : nullptr,
                [this] (const Chord& c) { log.add ("add " + c.display); })
    {
        // Collapsing after a variant action shows up as a second entry, such as "open Dm7;
        // toggle".
        item.onExpandedChanged = [this] { log.add ("toggle"); };
    }

    // Press and release at the same point, so the card sees a click and never a drag.
    void click (juce::Point<int> position)
    {
        item.mouseDown (mouseEventAt (item, position));
        item.mouseUp (mouseEventAt (item, position));
    }

    juce::StringArray log;
    // Declared after log, so log is built before the card whose callbacks write into it and is
    // destroyed after it.
    Item item;
};

class SuggestionItemTest  : public PickerTest {};

TEST_F (SuggestionItemTest, EachZoneOfACardDoesItsOneThingAndOnlyTheAddZoneShowsThePlusCursor)
{
    // One zone row: the card's width, whether it has variants and is expanded, the point hovered
    // and clicked, and the log expected.
    struct Row
    {
        const char* what;
        int width;
        bool variants, expanded;
        juce::Point<int> at;
        const char* expected;   // the log, joined with "; "
    };

    // With variants, the chevron column is x 138..159 of a 160-wide card and the pencil zone
    // x 106..137; without, the pencil zone is x 128..159. Dm7 and Dm6 are the shown variants.
    const Row rows[] = {
        { "play icon",                           160, true,  false, { 10, 17 },  "play Dm" },
        { "pencil before the chevron",           160, true,  false, { 120, 17 }, "open Dm" },
        { "the body adds",                       160, true,  false, { 70, 17 },  "add Dm" },
        { "chevron",                             160, true,  false, { 150, 17 }, "toggle" },
        { "pencil at the right end",             160, false, false, { 159, 17 }, "open Dm" },
        { "just left of the pencil zone",        160, false, false, { 127, 17 }, "add Dm" },
        { "release outside the card adds",       160, false, false, { 200, 17 }, "add Dm" },
        { "narrow card: the pencil wins",        50,  false, false, { 20, 17 },  "open Dm" },
        { "expanded main row plays, stays open", 160, true,  true,  { 10, 17 },  "play Dm" },
        { "variant row plays its variant",       160, true,  true,  { 10, 50 },  "play Dm7" },
        { "variant pencil opens and collapses",  160, true,  true,  { 140, 50 }, "open Dm7; toggle" },
        { "variant body adds and collapses",     160, true,  true,  { 70, 84 },  "add Dm6; toggle" },
        { "below the last variant row",          160, true,  true,  { 70, 110 }, "" },
        { "chevron of an expanded card",         160, true,  true,  { 150, 17 }, "toggle" },
    };

    // An empty progression makes any add that bypasses the override visible in the check below.
    startWith ({});

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // Each row gets a fresh card and log, so earlier clicks and expansion cannot leak into the
        // next row.
        auto s = row.variants ? suggestionWithVariants() : suggestion ("D", "min", "ii");
        LoggedItem card (state, std::move (s));
        card.item.expanded = row.expanded;
        // 34 pixels for one collapsed row, 102 for the main row plus the two shown variants.
        card.item.setSize (row.width, row.expanded ? 102 : 34);
        paintToImage (card.item);   // the chevron is hit-tested where it was last drawn

        // The add cursor shows exactly where a click adds.
        card.item.mouseMove (mouseEventAt (card.item, row.at));
        // The add cursor must show in exactly the rows whose expected log starts with "add",
        // including the release outside the card.
        EXPECT_EQ (card.item.getMouseCursor() == card.item.getAddCursor(),
                   juce::String (row.expected).startsWith ("add"));

        card.click (row.at);

        EXPECT_EQ (card.log.joinIntoString ("; "), juce::String (row.expected));
        // The add override stands in for the progression, so the progression must stay empty after
        // every row.
        EXPECT_TRUE (state.progression.empty());
    }
}

TEST_F (SuggestionItemTest, PlayAndOpenWithoutCallbacksNeverFallThroughToAdding)
{
    // Without play and open callbacks, the play zone, the pencil and a variant's play zone must do
    // nothing at all, not fall back to adding.
    LoggedItem card (state, suggestionWithVariants(), false);
    card.item.expanded = true;
    card.item.setSize (160, 102);
    paintToImage (card.item);

    for (auto at : { juce::Point { 10, 17 }, { 120, 17 }, { 10, 50 } })
        card.click (at);

    EXPECT_TRUE (card.log.isEmpty()) << card.log.joinIntoString ("; ");

    // A variant's pencil still collapses the card, as it would after opening the chord.
    card.click ({ 140, 50 });
    EXPECT_EQ (card.log, juce::StringArray ("toggle"));
}

TEST_F (SuggestionItemTest, VariantsOfTheCardsOwnQualityAreNotOffered)
{
    Item item (&state, suggestionWithVariants(), nullptr, nullptr, nullptr);

    // Index 0 is the Dm variant, which shares the card's quality and is skipped, leaving indices 1
    // and 2.
    EXPECT_EQ (item.variantIndices(), (std::vector<int> { 1, 2 }));

    // A variant suggestion takes the variant's display and numeral, keeps the card's root and
    // type, and carries no variants of its own. An out-of-range index such as 7 gives the card's
    // own suggestion.
    const auto second = item.suggestionForVariant (2);
    EXPECT_EQ (second.display, "Dm6");
    EXPECT_EQ (second.numeral, "ii6");
    EXPECT_EQ (second.root, "D");
    EXPECT_EQ (second.type, "subdominant");
    EXPECT_TRUE (second.variants.empty());
    EXPECT_EQ (item.suggestionForVariant (7).display, "Dm");

    // The card's only variant has its own quality, so it shows no chevron. The pencil box sits at
    // (92, 9) and is 16 pixels square, centred in the 34-pixel row (9 + 16 + 9).
    auto plain = suggestion ("C", "maj", "I");
    plain.variants = { { "maj", "C", "I" } };
    Item withoutChevron (&state, plain, nullptr, nullptr, nullptr);
    withoutChevron.setSize (120, 34);
    paintToImage (withoutChevron);
    EXPECT_FALSE (withoutChevron.hasVariants());
    EXPECT_TRUE (withoutChevron.chevronArea.isEmpty());
    EXPECT_EQ (withoutChevron.openArea, juce::Rectangle<int> (92, 9, 16, 16));
}

TEST_F (SuggestionItemTest, ACardIsPaintedInItsBandWithAWashOnlyOnTheHoveredRow)
{
    for (const auto dark : bothThemes)
    {
        darkMode = dark;
        SCOPED_TRACE (dark ? "dark" : "light");

        Item item (&state, suggestionWithVariants(), nullptr, nullptr, nullptr);
        item.expanded = true;
        // hoverRow 2 is the last row (Dm6, y 68..101), so only that row is washed.
        item.hovered = true;
        item.hoverRow = 2;
        item.setSize (160, 102);
        const auto image = paintToImage (item);

        // The chevron column is the rightmost 22 pixels of the 160-wide card, starting at x 138.
        // The play box sits at (12, 9).
        EXPECT_EQ (item.chevronArea, juce::Rectangle<int> (138, 0, 22, 34));
        EXPECT_EQ (item.playArea, juce::Rectangle<int> (12, 9, 16, 16));

        // The outline's left edge, the tinted main row, the washed last row.
        EXPECT_TRUE (closeColours (image.getPixelAt (1, 51), scoreColour (0.9))) << hex (image.getPixelAt (1, 51));
        const auto tint = scoreTintColour (0.9);
        EXPECT_TRUE (closeColours (image.getPixelAt (90, 4), tint)) << hex (image.getPixelAt (90, 4));
        // The hovered row's wash is the tint blended halfway toward the hover colour.
        const auto washed = tint.interpolatedWith (suggestionPalette::hoverWash.get(), 0.5f);
        EXPECT_TRUE (closeColours (image.getPixelAt (90, 72), washed)) << hex (image.getPixelAt (90, 72));
        EXPECT_TRUE (closeColours (image.getPixelAt (90, 40), tint)) << hex (image.getPixelAt (90, 40));

        // The pencil and the play triangle are drawn in their boxes, in their colours.
        const auto hasPixelIn = [&image] (juce::Rectangle<int> box, juce::Colour colour)
        {
            for (int y = box.getY(); y < box.getBottom(); ++y)
                for (int x = box.getX(); x < box.getRight(); ++x)
                    if (closeColours (image.getPixelAt (x, y), colour, 12))
                        return true;

            return false;
        };

        EXPECT_TRUE (hasPixelIn (item.openArea, suggestionPalette::iconGrey.get()));
        // The triangle is looked for in the middle 8 pixels of the play box: 12 + 4 = 16 and 9 + 4
        // = 13.
        EXPECT_TRUE (hasPixelIn ({ 16, 13, 8, 8 }, scoreColour (0.9)));
        // The variant row starts at y 34, so its pencil box sits at y 43, 9 pixels down like the
        // main row's.
        EXPECT_TRUE (hasPixelIn ({ 132, 43, 16, 16 }, suggestionPalette::iconGrey.get())) << "a variant row's pencil";
    }
}

TEST_F (SuggestionItemTest, DashedOutlinesMarkTheKindsThatDoNotSimplyAppend)
{
    auto tritone = suggestion ("Db", "7", "subV7", "tritone_sub");
    auto ii7 = suggestion ("D", "min7", "ii7", "related_ii7");
    ii7.insertBefore = true;
    auto poly = suggestion ("C", "maj", "V/I", "polychord");
    poly.upperRoot = "D";

    // A tritone substitute, a related ii7 that goes before its chord, and a polychord get dashed
    // outlines; a plain vi gets a solid one.
    for (const auto& [s, dashed] : { std::pair { tritone, true }, { ii7, true }, { poly, true },
                                     { suggestion ("A", "min", "vi"), false } })
    {
        SCOPED_TRACE (s.type.toStdString());
        EXPECT_EQ (suggestioncard::hasDashedOutline (s), dashed);

        // Along the straight top edge a dashed outline has gaps; a solid one has none.
        Item item (&state, s, nullptr, nullptr, nullptr);
        item.setSize (200, 34);
        const auto image = paintToImage (item);
        auto gaps = 0;

        // Scans row y 1 between x 30 and 169, with a tolerance of 60 for anti-aliasing. More than
        // 10 off-colour pixels counts as dashed.
        for (int x = 30; x < 170; ++x)
            if (! closeColours (image.getPixelAt (x, 1), scoreColour (0.9), 60))
                ++gaps;

        EXPECT_EQ (gaps > 10, dashed) << gaps;
    }
}

//==============================================================================
class AddingASuggestionTest  : public PickerTest
{
protected:
    AddingASuggestionTest()
    {
        // The card sits in the window so a dialog it opens has somewhere to appear.
        window.addAndMakeVisible (item);
        item.setBounds (10, 10, 160, 34);
    }

    /** C, F, G, with F carrying a melody note and a length of 2 beats. */
    void startWithCFG()
    {
        // The F's 2 beats and melody note A show whether a replacement keeps them or takes the new
        // chord's defaults.
        auto f = chord ("F");
        f.duration = 2.0f;
        f.melodyNote = "A";
        startWith ({ chord ("C"), f, chord ("G") });
    }

    static Chord chord (const juce::String& root, const juce::String& quality = "maj")
    {
        return Chord (root, quality);
    }

    /** Adds s through the card; answers the dialog, if one opened, with the given result. */
    bool add (const ChordSuggestion& s, int answer)
    {
        // A negative answer dismisses the dialog with -1, as Escape does. Otherwise the answer is
        // a button index: the rows use 0 for Cancel, 1 for Add and 2 for Replace.
        item.addToProgression (s);
        auto* dialog = openDialog();

        if (dialog == nullptr)
            return false;

        if (answer < 0)
            dialog->dismiss (-1);
        else
            dialog->triggerButton (answer);

        return true;
    }

    Item item { &state, suggestion ("A", "min", "vi"), nullptr, nullptr, nullptr };
};

TEST_F (AddingASuggestionTest, WhereTheChordGoesDependsOnTheSelectionAndItsKind)
{
    auto am = suggestion ("A", "min", "vi");
    auto ii7 = suggestion ("D", "min7", "ii7/V", "related_ii7");
    ii7.insertBefore = true;
    auto tritone = makeSuggestion ("Db", "7", "subV7", "tritone_sub", "tritone_sub", 0.6);
    auto poly = makeSuggestion ("C", "maj", "II/I", "polychord", "polychord", 0.6);
    poly.upperRoot = "D";
    poly.upperQuality = "maj";
    poly.display = "D|C";

    // Both markers lie outside the real selections (0 to 5) and answers (-1 to 2), so they cannot
    // collide.
    constexpr int none = -10;   // no selection
    constexpr int noDialog = -5;

    struct Row
    {
        const char* what;
        int selected;
        ChordSuggestion s;
        int answer;                   // the dialog's result, or noDialog when none may open
        const char* expected;         // the progression afterwards
        bool selectionKept;
        int keptIdentityAt;           // the index whose chord identity must survive, or -1
    };

    // Without a selection, a plain chord is appended, a related ii7 goes before the last chord and
    // a polychord replaces the last, all without a dialog; a tritone substitute asks. With a
    // selection, a dialog asks except for a ii7, which goes straight before the selected chord. A
    // stale selection, 5 of 3 chords, makes Replace change nothing and Add append.
    const Row rows[] = {
        { "appended",                             none, am,      noDialog, "C F G Am",  false, -1 },
        { "a related ii7 goes before the last",   none, ii7,     noDialog, "C F Dm7 G", false, -1 },
        { "a polychord replaces the last",        none, poly,    noDialog, "C F D|C",   false, 2 },
        { "tritone: Add appends",                 none, tritone, 1,        "C F G Db7", false, -1 },
        { "tritone: Replace takes the last",      none, tritone, 2,        "C F Db7",   false, 2 },
        { "tritone: Cancel",                      none, tritone, 0,        "C F G",     false, -1 },
        { "tritone: Escape",                      none, tritone, -1,       "C F G",     false, -1 },
        { "selected: Replace in place",           1,    am,      2,        "C Am G",    false, 1 },
        { "selected: Add after it",               1,    am,      1,        "C F Am G",  false, -1 },
        { "selected: Cancel keeps all",           1,    am,      0,        "C F G",     true,  -1 },
        { "selected: Escape keeps all",           1,    am,      -1,       "C F G",     true,  -1 },
        { "selected: a ii7 goes before it",       1,    ii7,     noDialog, "C Dm7 F G", false, -1 },
        { "stale selection: Replace clears it",   5,    am,      2,        "C F G",     false, -1 },
        { "stale selection: Add appends",         5,    am,      1,        "C F G Am",  false, -1 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        startWithCFG();
        const auto before = state.progression;

        if (row.selected != none)
            state.selectedChordIndex = row.selected;

        const auto dialogOpened = add (row.s, row.answer);
        EXPECT_EQ (dialogOpened, row.answer != noDialog);
        EXPECT_EQ (displays().joinIntoString (" "), juce::String (row.expected));
        // Only Cancel and Escape on a selected chord leave the selection in place; every other row
        // clears it.
        EXPECT_EQ (state.selectedChordIndex.has_value(), row.selectionKept);

        // Replacing keeps the replaced chord's id at that index.
        if (row.keptIdentityAt >= 0)
        {
            const auto& kept = state.progression[(size_t) row.keptIdentityAt];
            const auto& old = before[(size_t) row.keptIdentityAt];
            EXPECT_EQ (kept.id, old.id);
            // A selected chord keeps its length and melody note; a polychord or tritone
            // replacement of the last chord takes the new chord's 4 beats.
            EXPECT_EQ (kept.duration, row.selected == 1 ? 2.0f : 4.0f);
            EXPECT_EQ (kept.melodyNote, row.selected == 1 ? "A" : "");
        }

        // Every change is one undo step back to where it started.
        const auto changed = state.progression != before;
        EXPECT_EQ (state.undoStack.size(), changed ? 1u : 0u);
        state.undo();
        EXPECT_EQ (state.progression, before);

        // Flushing messages and deleting answered dialogs, which still await deferred deletion,
        // lets the next row start clean.
        state.dispatchPendingMessages();
        closeDialogs();
    }
}

TEST_F (AddingASuggestionTest, ASelectedPlaceholderIsFilledInPlaceWithoutADialog)
{
    // A placeholder has an empty root and quality. When it is selected, the chord fills it in
    // place with no dialog, so add reports false and the answer is never used.
    Chord placeholder ("", "");
    placeholder.duration = 2.0f;
    placeholder.melodyNote = "E";
    placeholder.tied = true;
    startWith ({ chord ("C"), chord ("F"), placeholder });
    state.selectedChordIndex = 2;

    EXPECT_FALSE (add (suggestion ("A", "min", "vi"), 2));

    const auto& filled = state.progression[2];
    EXPECT_EQ (filled.display, "Am");
    EXPECT_EQ (filled.id, placeholder.id);
    EXPECT_TRUE (filled.tied);
    EXPECT_EQ (filled.duration, 2.0f);
    EXPECT_EQ (filled.melodyNote, "E");
    EXPECT_EQ (state.takeStatusText(), "Am updated");
    EXPECT_FALSE (state.selectedChordIndex.has_value());
}

TEST_F (AddingASuggestionTest, AnAddOverrideRunsAloneWithoutASelectionOnly)
{
    juce::StringArray overridden;
    // The override runs only without a selection. With one, the dialog's Add puts Am after index
    // 0, and the override's log stays at one entry.
    Item pivot (&state, suggestion ("A", "min", "vi"), nullptr, nullptr,
                [&] (const Chord& c) { overridden.add (c.display); });
    window.addAndMakeVisible (pivot);
    startWithCFG();

    pivot.addToProgression (pivot.suggestion);
    EXPECT_EQ (overridden, juce::StringArray ("Am"));
    EXPECT_EQ (displays().joinIntoString (" "), "C F G");

    state.selectedChordIndex = 0;
    pivot.addToProgression (pivot.suggestion);
    ASSERT_NE (openDialog(), nullptr);
    openDialog()->triggerButton (1);
    EXPECT_EQ (displays().joinIntoString (" "), "C Am F G");
    EXPECT_EQ (overridden.size(), 1);
}

TEST_F (AddingASuggestionTest, TheAnswerStillArrivesAfterARebuildDeletedTheCard)
{
    startWithCFG();
    state.selectedChordIndex = 1;

    {
        // The card is destroyed when this block ends, before the dialog is answered, as a panel
        // rebuild would destroy it.
        auto doomed = std::make_unique<Item> (&state, suggestion ("A", "min", "vi"), nullptr, nullptr, nullptr);
        window.addAndMakeVisible (*doomed);
        doomed->addToProgression (doomed->suggestion);
    }

    ASSERT_NE (openDialog(), nullptr);
    // Replace on selection 1 still reaches the session, though the card that asked is gone.
    openDialog()->triggerButton (2);

    EXPECT_EQ (displays().joinIntoString (" "), "C Am G");
    EXPECT_FALSE (state.selectedChordIndex.has_value());
}

TEST_F (AddingASuggestionTest, AClickOnTheBodyAddsAndReportsItInTheStatus)
{
    startWith ({ chord ("C") });
    // This card has no add override, so a click on its body changes the progression itself.
    item.mouseDown (mouseEventAt (item, { 70, 17 }));
    item.mouseUp (mouseEventAt (item, { 70, 17 }));

    EXPECT_EQ (displays().joinIntoString (" "), "C Am");
    EXPECT_EQ (state.progression.back().numeral, "vi");
    // The added chord's type is "diatonic", not the suggestion's type "tonic".
    EXPECT_EQ (state.progression.back().type, "diatonic");
    EXPECT_EQ (state.takeStatusText(), "Am added");
}

} // namespace
} // namespace harvane::test
