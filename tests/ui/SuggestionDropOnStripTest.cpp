#include "ui/progression/StripTestSupport.h"

#include "ui/picker/SuggestionDrag.h"

// The two panels meet only through the drag record: the suggestions panel writes it and the
// progression strip reads it. These tests hand the strip the record the suggestions panel
// really makes, so a renamed or retyped property on either side fails here.

namespace harvane::test
{
namespace
{

using SuggestionDropOnStripTest = StripTest;

TEST_F (SuggestionDropOnStripTest, ARealSuggestionRecordIsInsertedAtTheDropIndexAsOneUndoStep)
{
    // a polychord over a bass in first inversion: every field of the record has to travel
    Chord suggested ("E", "min7", {}, "Em7");
    suggested.type = "diatonic";
    suggested.numeral = "iii7";
    suggested.inversion = 1;
    suggested.bass = "G";
    suggested.upperRoot = "D";
    suggested.upperQuality = "maj";

    const auto record = makeSuggestionDragDescription (suggested);
    const auto original = state->progression;

    // cards sit at x = i * 131 (113 wide), y 20..110; the left half of a card drops before it
    const struct { int x; int expectedIndex; } drops[] = {
        { 10, 0 },      // left half of the first card
        { 200, 2 },     // right half of the second card
        { 1000, 4 },    // past the last card
    };

    for (const auto& drop : drops)
    {
        SCOPED_TRACE (drop.x);
        const juce::Point<int> at (drop.x, 60);

        ASSERT_TRUE (strip.isInterestedInDragSource ({ record, nullptr, at }));
        strip.itemDragEnter ({ record, nullptr, at });
        strip.itemDropped ({ record, nullptr, at });

        ASSERT_EQ (state->progression.size(), original.size() + 1);
        const auto& dropped = state->progression[(size_t) drop.expectedIndex];
        EXPECT_EQ (dropped.root, "E");
        EXPECT_EQ (dropped.quality, "min7");
        EXPECT_EQ (dropped.display, "Em7");
        EXPECT_EQ (dropped.type, "diatonic");
        EXPECT_EQ (dropped.numeral, "iii7");
        EXPECT_EQ (dropped.inversion, 1);
        EXPECT_EQ (dropped.bass, "G");
        EXPECT_EQ (dropped.upperRoot, "D");
        EXPECT_EQ (dropped.upperQuality, "maj");
        EXPECT_FALSE (strip.dragHover);

        // one undo step takes the whole drop back
        EXPECT_EQ (state->undoStack.size(), 1u);
        state->undo();
        EXPECT_EQ (state->progression, original);
        EXPECT_TRUE (state->undoStack.empty());
    }
}

} // namespace
} // namespace harvane::test
