/*
 * Tests dragging a suggestion card. It checks the property record a drag carries, which row of an
 * expanded card is dragged, and the picture a drag shows. It also checks how that picture is drawn
 * and faded, and how far the pointer must move before a press becomes a drag instead of a click
 * that adds. pressDragRelease sends the three mouse events straight to the card, so no real
 * pointer is involved.
 */
#include "ui/picker/PickerTestSupport.h"

#include "theory/Utf8Text.h"

#include "ui/picker/SuggestionCardPainting.h"
#include "ui/picker/SuggestionColours.h"
#include "ui/picker/SuggestionDrag.h"
#include "ui/picker/SuggestionItem.h"

namespace harvane::test
{
namespace
{
using Item = SuggestionsComponent::Item;

class SuggestionDragTest  : public PickerTest
{
protected:
    /** A drag container holding a card, as the editor window holds the panel. */
    struct Container  : public juce::Component, public juce::DragAndDropContainer {};

    /** Presses the card, moves the pointer to the given point and releases there. */
    static void pressDragRelease (Item& item, juce::Point<float> from, juce::Point<float> to)
    {
        // All three events share one time and one press position, so the card measures the drag
        // distance from the point first pressed.
        const auto now = juce::Time::getCurrentTime();
        const auto event = [&] (juce::Point<float> at)
        {
            return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, {},
                                     juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                     &item, &item, now, from, now, 1, false);
        };

        item.mouseDown (event (from));
        item.mouseDrag (event (to));
        item.mouseUp (event (to));
    }
};

TEST_F (SuggestionDragTest, TheRecordCarriesTheChordInTenPropertiesInOrder)
{
    // The record must carry the numeral "ii" and the type "diatonic" given here, not the full
    // numeral text or "pivot_chord".
    auto pivot = makeSuggestion ("D", "min7", utf8 ("IV \xe2\x86\x92 ii"), "pivot_chord", "diatonic", 0.8);
    pivot.inversion = 1;
    pivot.bass = "F";
    pivot.upperRoot = "E";
    pivot.upperQuality = "maj";

    const auto record = makeSuggestionDragDescription (suggestionToChord (pivot));
    auto* object = record.getDynamicObject();
    ASSERT_NE (object, nullptr);

    const std::pair<const char*, juce::var> expected[] = {
        { "harvaneSuggestion", true }, { "root", "D" }, { "quality", "min7" }, { "display", "Dm7" },
        { "type", "diatonic" }, { "numeral", "ii" }, { "inversion", 1 }, { "bass", "F" },
        { "upperRoot", "E" }, { "upperQuality", "maj" },
    };

    const auto& properties = object->getProperties();
    // Exactly ten properties in this order. equalsWithSameType also checks types, so an inversion
    // of 1 stored as text would fail.
    ASSERT_EQ (properties.size(), 10);

    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE (expected[i].first);
        EXPECT_EQ (properties.getName (i).toString(), juce::String (expected[i].first));
        EXPECT_TRUE (properties.getValueAt (i).equalsWithSameType (expected[i].second))
            << properties.getValueAt (i).toString();
    }
}

TEST_F (SuggestionDragTest, AnExpandedCardDragsTheRowThatWasPressed)
{
    // Rows are 34 pixels high. Expanded, the card has rows at y 0..33 (Dm), 34..67 (Dm7) and
    // 68..101 (Dm6); the card's own-quality variant is not shown.
    Item item (&state, suggestionWithVariants(), nullptr, nullptr, nullptr);
    item.setSize (160, 34);

    // Collapsed, any row below is the card itself; its picture is a snapshot of the card.
    EXPECT_EQ (item.suggestionToDrag ({ 50, 60 }).display, "Dm");
    // Collapsed, the picture is the whole card at its own size.
    const auto snapshot = item.createDragImage ({ 50, 10 });
    EXPECT_EQ (snapshot.getBounds(), item.getLocalBounds());

    item.expanded = true;
    item.setSize (160, 102);
    EXPECT_EQ (item.suggestionToDrag ({ 50, 10 }).display, "Dm");
    EXPECT_EQ (item.suggestionToDrag ({ 50, 34 }).display, "Dm7");
    EXPECT_EQ (item.suggestionToDrag ({ 50, 70 }).display, "Dm6");
    // A point below the last row, here y 110, falls back to the card's own chord.
    EXPECT_EQ (item.suggestionToDrag ({ 50, 110 }).display, "Dm");

    // The dragged variant's own picture: one collapsed row, not the whole open card.
    const auto picture = item.createDragImage ({ 50, 70 });
    // The picture is one 34-pixel row, as wide as the plain picture of that variant.
    EXPECT_EQ (picture.getHeight(), 34);
    EXPECT_EQ (picture.getWidth(), makeDragImage (item.suggestionToDrag ({ 50, 70 })).getWidth());
}

TEST_F (SuggestionDragTest, ThePictureIsACollapsedCardAtSixtyPercent)
{
    for (const auto dark : bothThemes)
    {
        darkMode = dark;
        SCOPED_TRACE (dark ? "dark" : "light");

        auto poly = makeSuggestion ("C", "maj", utf8 ("IV \xe2\x86\x92 ii"), "polychord", "polychord", 0.9);
        poly.upperRoot = "D";
        poly.variants = { { "7", "C7", "I7" } };
        const auto image = makeDragImage (poly);

        using namespace suggestioncard;
        // The width comes from the display and numeral text plus a fixed 80 pixels, even though
        // this card has a variant.
        EXPECT_EQ (image.getHeight(), 34);
        EXPECT_EQ (image.getWidth(), textWidth (symbolFont(), poly.display)
                                         + textWidth (monoFont (11.0f, 0), poly.numeral) + 80);
        // The top-left corner pixel is left fully transparent.
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
        EXPECT_TRUE (closeColours (image.getPixelAt (image.getWidth() / 2, 4), scoreTintColour (0.9)));

        const auto faded = makeTranslucentDragImage (image);
        EXPECT_EQ (faded.getBounds(), image.getBounds());
        const auto tintAlpha = faded.getPixelAt (image.getWidth() / 2, 4).getAlpha();
        // Sixty percent of 255 is 153; the tolerance of 2 allows for rounding.
        EXPECT_NEAR (tintAlpha, 153, 2);
    }
}

TEST_F (SuggestionDragTest, ADragStartsAtTenRoundedPixelsAndItsReleaseAddsNothing)
{
    startWith ({ Chord ("C", "maj") });
    Container container;
    container.setSize (400, 200);
    Item item (&state, suggestion ("A", "min", "vi"), nullptr, nullptr, nullptr);
    container.addAndMakeVisible (item);
    item.setBounds (10, 10, 160, 34);

    // A 9.4-pixel move rounds to 9, under the 10-pixel threshold, so the release counts as a click
    // and adds Am. A 9.5-pixel move rounds to 10, starts a drag, and its release adds nothing.
    pressDragRelease (item, { 70.0f, 17.0f }, { 79.4f, 17.0f });
    EXPECT_EQ (displays().joinIntoString (" "), "C Am") << "9.4 px is a click";

    startWith ({ Chord ("C", "maj") });
    pressDragRelease (item, { 70.0f, 17.0f }, { 79.5f, 17.0f });
    EXPECT_EQ (displays().joinIntoString (" "), "C") << "9.5 px rounds to 10 and drags";
    EXPECT_FALSE (item.dragStarted) << "the release ends the drag";

    // Without a container there is nothing to drag into, and the release is a click.
    juce::Component plainParent;
    // A plain parent is not a DragAndDropContainer, so even a 50-pixel move ends as a click that
    // adds.
    plainParent.addAndMakeVisible (item);
    pressDragRelease (item, { 70.0f, 17.0f }, { 120.0f, 17.0f });
    EXPECT_EQ (displays().joinIntoString (" "), "C Am");
}

} // namespace
} // namespace harvane::test
