// The strip as a whole: rows fitted to the width, connectors around row breaks and key changes,
// bar marks of the meter, and where a dropped suggestion goes.

#include <gtest/gtest.h>

#include "state/EffectiveKey.h"
#include "state/StateTestSupport.h"
#include "ui/UiTestSupport.h"
#include "ui/progression/ArrowConnector.h"
#include "ui/progression/ChordCard.h"
#include "ui/progression/NoteValueIndicator.h"
#include "ui/progression/ProgressionStrip.h"

namespace harvane::test
{
namespace
{
using Strip = ProgressionComponent::Strip;

class StripLayoutTest  : public AppStateTest
{
protected:
    /** Shows durations as chords C, D, E ... in a parent of the given size. */
    void show (const std::vector<float>& durations, int width, int height, int meterNum = 0, int meterDen = 0)
    {
        std::vector<Chord> chords;
        const juce::StringArray roots { "C", "D", "E", "F", "G", "A", "B" };

        for (size_t i = 0; i < durations.size(); ++i)
        {
            chords.push_back (chord (roots[(int) i % roots.size()]));
            chords.back().duration = durations[i];
        }

        startWith (chords);
        state->meterNum = meterNum;
        state->meterDen = meterDen;
        parent.setSize (width, height);
        strip.rebuild();
    }

    juce::Rectangle<int> cardBounds (int i) const   { return strip.cards[i]->getBounds(); }

    /** Each bar segment as "bar label" with its flags, e.g. "3 (1 beat missing) dashed". */
    juce::StringArray describeBars() const
    {
        juce::StringArray bars;

        for (const auto& s : strip.barSegments)
            bars.add (juce::String (s.barNumber) + s.label + (s.mismatch ? " dashed" : "") + (s.over ? " orange" : "")
                      + (s.barStart ? "" : " continued"));

        return bars;
    }

    juce::Component parent;
    Strip strip { *state, nullptr, nullptr };

    StripLayoutTest()   { parent.addAndMakeVisible (strip); }
};

TEST_F (StripLayoutTest, EmptyProgressionShowsOnlyTheSlotAtTheTop)
{
    struct Case { int meterNum, meterDen, width, slotY, expectedWidth, expectedHeight; };

    for (const auto& c : { Case { 0, 0, 40, 20, 89, 110 }, Case { 4, 4, 600, 36, 600, 126 } })
    {
        show ({}, c.width, 300, c.meterNum, c.meterDen);
        EXPECT_EQ (strip.nextSlotX, 0);
        EXPECT_EQ (strip.nextSlotY, c.slotY);
        EXPECT_EQ (strip.getWidth(), c.expectedWidth);
        EXPECT_EQ (strip.getHeight(), c.expectedHeight);
        EXPECT_TRUE (strip.barSegments.empty());
    }
}

TEST_F (StripLayoutTest, RowsFitTheWidthAndTheLastRowTakesWhatRemains)
{
    struct Case
    {
        const char* name;
        int width, height;
        std::vector<juce::Point<int>> cardPositions;
        int stripWidth, stripHeight;
    };

    const Case cases[] = {
        // 3 per row fit in 500; two rows fit in 300
        { "two rows", 500, 300, { { 0, 20 }, { 131, 20 }, { 262, 20 }, { 0, 137 } }, 500, 231 },
        // only one row fits: it takes every card and the strip grows past the width
        { "one low row", 500, 100, { { 0, 20 }, { 131, 20 }, { 262, 20 }, { 393, 20 } }, 649, 114 },
        // narrower than one card still holds one per row
        { "narrow", 50, 1000, { { 0, 20 }, { 0, 137 }, { 0, 254 }, { 0, 371 } }, 256, 465 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        show ({ 4, 4, 4, 4 }, c.width, c.height);

        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ (cardBounds (i), juce::Rectangle<int> (c.cardPositions[(size_t) i].x, c.cardPositions[(size_t) i].y, 113, 90)) << i;
            EXPECT_EQ (strip.indicators[i]->getBounds(), cardBounds (i).translated (0, -20).withHeight (20)) << i;
        }

        EXPECT_EQ (strip.getWidth(), c.stripWidth);
        EXPECT_EQ (strip.getHeight(), c.stripHeight);
        EXPECT_EQ (juce::Point<int> (strip.nextSlotX, strip.nextSlotY), cardBounds (3).getTopRight().translated (18, 0));
    }
}

TEST_F (StripLayoutTest, ConnectorsHideAtARowBreakAndCentreOnAWidenedGap)
{
    show ({ 4, 4, 4, 4 }, 500, 300);

    EXPECT_TRUE (strip.arrows[0]->isVisible());
    EXPECT_EQ (strip.arrows[0]->getBounds(), juce::Rectangle<int> (113 - 47, 12, 113, 98));
    EXPECT_FALSE (strip.arrows[2]->isVisible()) << "the next card starts the next row";
    EXPECT_TRUE (strip.arrows[3]->isVisible()) << "the connector after the last card always shows";

    state->addKeyChange (chordIdText (state->progression[0]), key ("G"));
    strip.rebuild();

    EXPECT_EQ (cardBounds (1).getX(), 113 + 99);
    EXPECT_EQ (strip.arrows[0]->getX(), 113 - 7);
    EXPECT_EQ (cardBounds (2).getX(), 212 + 113 + 18) << "the per-row count ignores wide gaps, so the row overflows";
}

TEST_F (StripLayoutTest, BarsGroupDurationsAndNameWhatIsOverOrMissing)
{
    struct Case
    {
        const char* name;
        int meterNum, meterDen;
        std::vector<float> durations;
        juce::StringArray bars;
    };

    const Case cases[] = {
        { "exact then short", 4, 4, { 4, 2, 2, 3 }, { "1", "2", "3 (1 beat missing) dashed" } },
        { "over", 4, 4, { 3, 2, 3 }, { "1 (1 beat over) dashed orange", "2 (1 beat missing) dashed" } },
        { "two beats over", 4, 4, { 6 }, { "1 (2 beats over) dashed orange" } },
        { "6/8 lone dotted quarter", 6, 8, { 3, 1.5 }, { "1", "2 (1.5 beats missing) dashed" } },
        { "7/8", 7, 8, { 2, 1.5, 3.5 }, { "1", "2" } },
        { "half beat", 4, 4, { 3.5 }, { "1 (0.5 beats missing) dashed" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        show (c.durations, 1200, 400, c.meterNum, c.meterDen);
        EXPECT_EQ (describeBars(), c.bars);
    }

    // the band sits above the indicators of each bar: bar 2 of "exact then short" spans cards 1-2
    show ({ 4, 2, 2, 3 }, 1200, 400, 4, 4);
    const auto& bar2 = strip.barSegments[1];
    EXPECT_EQ (juce::Rectangle<int> (bar2.x, bar2.y, bar2.width, bar2.height), juce::Rectangle<int> (131, 0, 244, 16));
    EXPECT_EQ (cardBounds (0).getY(), 36) << "a set meter adds a 16-pixel band to each row";
}

TEST_F (StripLayoutTest, ABarThatWrapsMakesTwoSegmentsAndOnlyTheFirstIsLabelled)
{
    show ({ 1, 1, 1, 1 }, 300, 300, 4, 4);   // two cards per row

    EXPECT_EQ (describeBars(), juce::StringArray ({ "1", "1 continued" }));
    EXPECT_EQ (strip.barSegments[1].y, 133) << "the band of the second row";
}

TEST_F (StripLayoutTest, UnsetMeterHasNoBandAndNoBars)
{
    show ({ 3, 2 }, 800, 400);
    EXPECT_TRUE (strip.barSegments.empty());
    EXPECT_EQ (cardBounds (0).getY(), 20);
    EXPECT_EQ (strip.getHeight(), 114);
}

TEST_F (StripLayoutTest, BarMarksPaintOrangeWhenOverAndGreyOtherwise)
{
    show ({ 5, 4 }, 600, 300, 4, 4);   // bar 1 is over, bar 2 exact

    for (const auto dark : bothThemes)
    {
        darkMode = dark;
        const auto painted = paintToImage (strip);
        // the tick at the start of each bar, on the line 4 above the band's bottom
        EXPECT_TRUE (closeColours (painted.getPixelAt (0, 12), juce::Colour (dark ? 0xFFD37040 : 0xFFCC6633))) << hex (painted.getPixelAt (0, 12));
        EXPECT_TRUE (closeColours (painted.getPixelAt (131, 12), juce::Colour (dark ? 0xFF5C5F70 : 0xFFC4BCB4))) << hex (painted.getPixelAt (131, 12));
    }

    darkMode = false;
}

//==============================================================================
juce::var suggestionDescription (std::initializer_list<std::pair<const char*, juce::var>> properties)
{
    auto* object = new juce::DynamicObject();

    for (const auto& [name, value] : properties)
        object->setProperty (name, value);

    return juce::var (object);
}

TEST_F (StripLayoutTest, DropIndexFollowsTheCardCentresRowByRow)
{
    show ({ 4, 4, 4, 4 }, 500, 300);   // cards 0-2 on the first row, 3 on the second

    struct Case { juce::Point<int> point; int index; };

    for (const auto& c : { Case { { 10, 60 }, 0 },    // left half of card 0
                           Case { { 60, 60 }, 1 },    // right half of card 0
                           Case { { 120, 60 }, 1 },   // gap after card 0
                           Case { { 400, 60 }, 3 },   // right of the first row: before the card on the next row
                           Case { { 200, 5 }, 0 },    // above the first row
                           Case { { 60, 180 }, 4 },   // right half of the last card
                           Case { { 300, 180 }, 4 },  // in the slot after it
                           Case { { 10, 400 }, 4 } }) // below everything
        EXPECT_EQ (strip.insertionIndexAt (c.point), c.index) << c.point.toString();

    strip.updateDropMarker ({ 200, 60 });   // right half of card 1
    EXPECT_TRUE (strip.dragHover);
    EXPECT_FALSE (strip.dropAtEnd);
    EXPECT_EQ (strip.dropMarker, juce::Rectangle<int> (262 - 10, 20, 2, 90)) << "10 pixels left of the card it will precede";
    EXPECT_EQ (paintToImage (strip).getPixelAt (252, 60), juce::Colour (0xFFEC8A2E)) << "the marker line in both themes";

    strip.updateDropMarker ({ 300, 180 });
    EXPECT_TRUE (strip.dropAtEnd);
    // the slot after the last card is outlined in the drag colour: its left edge is orange
    {
        const auto image = paintToImage (strip);
        int orange = 0;

        for (int y = strip.nextSlotY + 20; y < strip.nextSlotY + 70; ++y)
            orange += closeColours (image.getPixelAt (strip.nextSlotX, y).withAlpha (1.0f), juce::Colour (0xFFEC8A2E), 8) ? 1 : 0;

        EXPECT_GT (orange, 20);
    }

    strip.itemDragExit ({ {}, nullptr, {} });
    EXPECT_FALSE (strip.dragHover);
    EXPECT_TRUE (strip.dropMarker.isEmpty());
}

TEST_F (StripLayoutTest, DroppedSuggestionIsInsertedAtTheMarkerWithDefaultsForMissingFields)
{
    show ({ 4, 4 }, 800, 300);

    const auto full = suggestionDescription ({ { "harvaneSuggestion", true }, { "root", "E" }, { "quality", "min7" },
                                               { "display", "Em7" }, { "type", "diatonic" }, { "numeral", "iii7" },
                                               { "inversion", 1 }, { "bass", "" }, { "upperRoot", "" }, { "upperQuality", "" } });
    ASSERT_TRUE (strip.isInterestedInDragSource ({ full, nullptr, {} }));

    strip.itemDragEnter ({ full, nullptr, { 140, 60 } });
    strip.itemDropped ({ full, nullptr, { 140, 60 } });   // left half of card 1

    ASSERT_EQ (state->progression.size(), 3u);
    const auto& dropped = state->progression[1];
    EXPECT_EQ (dropped.root, "E");
    EXPECT_EQ (dropped.quality, "min7");
    EXPECT_EQ (dropped.display, "Em7");
    EXPECT_EQ (dropped.type, "diatonic");
    EXPECT_EQ (dropped.numeral, "iii7");
    EXPECT_EQ (dropped.inversion, 1);
    EXPECT_EQ (state->takeStatusText(), "Em7 added");
    EXPECT_FALSE (strip.dragHover) << "the drop clears the feedback";
    EXPECT_EQ (state->undoStack.size(), 1u);

    // only the marker: C major with its symbol built, appended past the last card
    strip.rebuild();
    strip.itemDropped ({ suggestionDescription ({ { "harvaneSuggestion", true } }), nullptr, { 700, 60 } });
    ASSERT_EQ (state->progression.size(), 4u);
    EXPECT_EQ (state->progression[3].root, "C");
    EXPECT_EQ (state->progression[3].quality, "maj");
    EXPECT_EQ (state->progression[3].display, "C");
    EXPECT_EQ (state->progression[3].inversion, 0);
}

TEST_F (StripLayoutTest, OtherDragsAreRefused)
{
    show ({ 4 }, 800, 300);

    for (const auto& description : { juce::var ("C"), juce::var(), suggestionDescription ({ { "root", "D" } }),
                                     suggestionDescription ({ { "harvaneSuggestion", false }, { "root", "D" } }) })
    {
        EXPECT_FALSE (strip.isInterestedInDragSource ({ description, nullptr, {} }));
        strip.itemDropped ({ description, nullptr, { 10, 60 } });
    }

    EXPECT_EQ (state->progression.size(), 1u);
}

} // namespace
} // namespace harvane::test
