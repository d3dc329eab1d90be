// The strip as a whole: laying its children out in rows and bars, painting the bar marks and
// the slot after the last card, and taking dropped suggestions.

#include "ui/progression/ProgressionStrip.h"

#include "state/EffectiveKey.h"
#include "ui/common/ThemeFonts.h"
#include "ui/progression/ArrowConnector.h"
#include "ui/progression/ChordCard.h"
#include "ui/progression/LaidOutTextCache.h"
#include "ui/progression/NoteValueIndicator.h"

#include <cmath>

namespace harvane
{

namespace
{
constexpr ColourPair slotOutline { 0xFF5C5F70, 0xFFC4BCB4 };
constexpr ColourPair barOrange { 0xFFD37040, 0xFFCC6633 };
constexpr ColourPair barGrey { 0xFF5C5F70, 0xFFC4BCB4 };
constexpr ColourPair barText { 0xFF7B7E8A, 0xFF8D847D };
const juce::Colour dragFeedback { 0xFFEC8A2E };

// Beat sums are compared to bar lengths, and counts are tested for whole numbers, within this
// margin.
constexpr double beatTolerance = 0.0001;

// Both parts must be at least 1; otherwise the strip reserves no bar band and makes no bar
// segments.
bool meterIsSet (const AppState& model)
{
    return model.meterNum >= 1 && model.meterDen >= 1;
}

// Indices outside the connectors, such as -1 or one past the last, count as no key change.
bool showsKeyChange (const juce::OwnedArray<ProgressionComponent::Strip::ArrowConnector>& arrows, int index)
{
    return juce::isPositiveAndBelow (index, arrows.size()) && arrows[index]->keyChange.has_value();
}

// For example, 2.00003 gives "2" and 1.5 gives "1.5"; other values show one decimal.
juce::String beatCountText (double beats)
{
    const auto rounded = std::round (beats);

    if (std::abs (beats - rounded) < beatTolerance)
        return juce::String ((int) rounded);

    return juce::String (beats, 1);
}

void strokeDashed (juce::Graphics& g, const juce::Path& path, float thickness, float on, float off)
{
    const float dashes[] = { on, off };
    juce::Path dashed;
    juce::PathStrokeType (thickness).createDashedStroke (dashed, path, dashes, 2);
    g.fillPath (dashed);
}
} // namespace

//==============================================================================
void ProgressionComponent::Strip::resized()
{
    // Every setBounds below runs while the strip is hidden, so the moves cost one repaint when
    // this guard ends.
    const HiddenWhileRearranged hidden (*this);
    const auto meterSet = meterIsSet (*model);
    const auto band = meterSet ? barBandHeight : 0;
    const auto available = getParentComponent() != nullptr ? getParentComponent()->getLocalBounds() : getLocalBounds();
    const auto availableWidth = available.getWidth();
    const auto availableHeight = available.getHeight();
    const auto count = cards.size();

    barSegments.clear();

    // With no cards, only the "tap a suggestion" slot is shown, at the left edge below the band
    // and the indicator row.
    if (count == 0)
    {
        nextSlotX = 0;
        nextSlotY = band + indicatorHeight;
        setSize (std::max (availableWidth, 89), meterSet ? 126 : 110);
        return;
    }

    // For example, with a width of 1000: (1000 - 113) / 131 + 1 = 7 cards per row, since 7 cards
    // with 6 gaps take 899 pixels and 8 would take 1030. With a meter, a height of 300 fits (307)
    // / 133 = 2 rows.
    const auto rowHeight = 117 + band;
    const auto perRow = std::max (1, (availableWidth - cardWidth) / (cardWidth + cardGap) + 1);
    const auto rowsFitting = std::max (1, (availableHeight + 7) / rowHeight);
    const auto rowsNeeded = (count + perRow - 1) / perRow;
    // Rows are capped at what fits in the height, and the last row takes the overflow.
    const auto rows = std::min (rowsFitting, rowsNeeded);

    // A connector that shows a key change widens the gap after its card from 18 to 99 pixels.
    const auto gapAfter = [this] (int index) { return showsKeyChange (arrows, index) ? keyChangeGap : cardGap; };

    int rowsWidth = 0;
    int index = 0;

    for (int row = 0; row < rows && index < count; ++row)
    {
        // the last row takes every card left, so a long progression in a low panel grows right
        const auto inThisRow = row == rows - 1 ? count - index : std::min (perRow, count - index);
        const auto y = row * rowHeight + band;
        int x = 0;

        for (int j = 0; j < inThisRow; ++j, ++index)
        {
            if (j > 0)
                x += gapAfter (index - 1);

            // OwnedArray's operator[] gives null past its end, so the cards still get placed when
            // indicators are fewer than cards.
            if (auto* indicator = indicators[index])
                indicator->setBounds (x, y, cardWidth, indicatorHeight);

            cards[index]->setBounds (x, y + indicatorHeight, cardWidth, cardHeight);
            x += cardWidth;
        }

        rowsWidth = std::max (rowsWidth, x);
    }

    // A connector at the end of a row is hidden. The last card's connector stays visible because
    // no next card exists to compare.
    for (int k = 0; k < arrows.size() && k < count; ++k)
    {
        auto* arrow = arrows[k];
        const auto cardBounds = cards[k]->getBounds();
        const auto sameRowAsNext = k + 1 >= count || cards[k + 1]->getY() == cardBounds.getY();

        arrow->setVisible (sameRowAsNext);

        if (sameRowAsNext)
        {
            // centred on the gap after the card, which a key change widens
            const auto offset = showsKeyChange (arrows, k) ? -7 : -47;
            arrow->setBounds (cardBounds.getRight() + offset, cardBounds.getY() - 8, cardWidth, connectorHeight);
        }
    }

    const auto lastCard = cards.getLast()->getBounds();
    // The slot follows the same gap rule, so a key change after the last chord moves the slot 99
    // pixels away.
    const auto slotGap = gapAfter (count - 1);
    nextSlotX = lastCard.getRight() + slotGap;
    nextSlotY = lastCard.getY();

    // the bars first: setting the size lays out again, and that pass must find them complete
    computeBarSegments();

    // The strip matches the visible width while every row fits. Otherwise it grows to the widest
    // row or past the slot plus 125 pixels, so the viewport can scroll right.
    const auto width = availableWidth >= rowsWidth ? availableWidth
                                                   : std::max (rowsWidth, lastCard.getRight() + slotGap + 125);
    setSize (width, rows * rowHeight - 3);
}

void ProgressionComponent::Strip::computeBarSegments()
{
    const auto count = cards.size();

    // When the counts differ (a rebuild in progress), the card positions would not match the
    // chords, so no bars are made.
    if (! meterIsSet (*model) || count == 0 || count != (int) model->progression.size())
        return;

    // Measured in quarter-note beats: 3/4 gives 3 and 6/8 gives 6 * 4 / 8 = 3.
    const auto beatsPerBar = model->meterNum * 4.0 / model->meterDen;

    if (beatsPerBar <= 0.0)
        return;

    int barNumber = 1;

    for (int start = 0; start < count; ++barNumber)
    {
        // chords are never split across bar lines: the chord that fills the bar ends it
        double sum = 0.0;
        int end = start;

        // With 4/4 and durations 3, 2, 4: bar 1 reaches 5 at the second chord and ends there, 1
        // beat over. Bar 2 is the third chord alone, exactly 4.
        for (; end < count; ++end)
        {
            sum += model->progression[(size_t) end].duration;

            if (sum >= beatsPerBar - beatTolerance)
                break;
        }

        // If the chords run out before the bar fills, end is count; it is clamped to the last
        // card, and the short sum labels the bar as missing beats.
        end = std::min (end, count - 1);

        const auto exact = std::abs (sum - beatsPerBar) < beatTolerance;
        const auto over = sum > beatsPerBar + beatTolerance;
        const auto label = barMismatchLabel (sum, beatsPerBar);

        // A bar that wraps onto the next row is split into one segment per row; only the first
        // segment is marked barStart.
        for (int a = start; a <= end;)
        {
            auto b = a;

            while (b + 1 <= end && cards[b + 1]->getY() == cards[a]->getY())
                ++b;

            const auto left = indicators[a] != nullptr ? indicators[a]->getX() : cards[a]->getX();
            // Without an indicator, the band is placed where the indicator would sit above the
            // card.
            const auto top = (indicators[a] != nullptr ? indicators[a]->getY() : cards[a]->getY() - indicatorHeight) - barBandHeight;

            BarSegment segment;
            segment.barNumber = barNumber;
            segment.label = label;
            segment.mismatch = ! exact;
            segment.over = over;
            segment.barStart = a == start;
            segment.x = left;
            segment.y = top;
            segment.width = cards[b]->getRight() - left;
            segment.height = barBandHeight;
            barSegments.push_back (segment);

            a = b + 1;
        }

        start = end + 1;
    }
}

juce::String ProgressionComponent::Strip::barMismatchLabel (double sum, double beatsPerBar)
{
    const auto difference = sum - beatsPerBar;
    const auto size = std::abs (difference);

    if (size < beatTolerance)
        return {};

    // For example, sum 5 with 4 beats per bar gives " (1 beat over)", and sum 2.5 gives " (1.5
    // beats missing)".
    const auto unit = std::abs (size - 1.0) < beatTolerance ? " beat " : " beats ";
    const auto ending = sum > beatsPerBar + beatTolerance ? "over)" : "missing)";
    return " (" + beatCountText (size) + unit + ending;
}

//==============================================================================
void ProgressionComponent::Strip::paint (juce::Graphics& g)
{
    // a long progression has thousands of bars, of which the window shows a few
    const auto clip = g.getClipBounds();

    // Segments outside the clip are skipped, so painting costs grow only with what is in view.
    for (const auto& segment : barSegments)
    {
        // the label may run 14 pixels past the segment
        if (! clip.intersects (juce::Rectangle<int> (segment.x, segment.y, segment.width + 14, segment.height + 2)))
            continue;

        const auto colour = (segment.over ? barOrange : barGrey).get();
        const auto lineY = (float) (segment.y + segment.height - 4);
        g.setColour (colour);

        if (segment.mismatch)
        {
            // a dashed 1-pixel line, 4 on and 3 off, drawn as rectangles: no path to stroke
            const auto right = (float) (segment.x + segment.width);

            for (auto x = (float) segment.x; x < right; x += 7.0f)
                g.fillRect (x, lineY, std::min (4.0f, right - x), 1.0f);
        }
        else
        {
            g.fillRect ((float) segment.x, lineY, (float) segment.width, 1.0f);
        }

        if (segment.barStart)
        {
            // The first segment of each bar gets a 6-pixel tick down from its line and the bar
            // number plus its label, orange when the bar is over.
            g.fillRect ((float) segment.x, lineY, 1.5f, 6.0f);
            g.setColour (segment.over ? barOrange.get() : barText.get());
            g.setFont (monoFont (10.0f, 0));
            LaidOutTextCache::shared().drawText (g, juce::String (segment.barNumber) + segment.label,
                                                 { segment.x, segment.y, segment.width + 14, segment.height - 6 },
                                                 juce::Justification::bottomLeft, true);
        }
    }

    // The slot is drawn at the position set by the last layout, including on an empty progression.
    const auto slot = juce::Rectangle<int> (nextSlotX, nextSlotY, cardWidth, cardHeight).toFloat();
    juce::Path slotOutlinePath;
    slotOutlinePath.addRoundedRectangle (slot, 12.0f);

    g.setColour (slotOutline.get());
    strokeDashed (g, slotOutlinePath, 1.0f, 5.0f, 3.0f);
    g.setColour (barText.get());
    g.setFont (displayFont (13.0f));
    g.drawFittedText ("tap a suggestion\nto add next", slot.toNearestInt(), juce::Justification::centred, 2);

    if (dragHover)
    {
        g.setColour (dragFeedback);

        // Appending is shown by redrawing the slot outline thicker in the feedback colour; an
        // insertion is shown by the marker line.
        if (dropAtEnd)
            strokeDashed (g, slotOutlinePath, 2.0f, 5.0f, 3.0f);
        else if (dropMarker.getWidth() > 0 && dropMarker.getHeight() > 0)
            g.fillRect (dropMarker);
    }
}

//==============================================================================
int ProgressionComponent::Strip::insertionIndexAt (juce::Point<int> position) const
{
    // Cards are in reading order, so the first match wins. A point right of every centre on a row
    // skips that row and lands on the next row's first card, i.e. just after the row's last card.
    // A point above a row's cards, in its indicator space, maps to that row's first card.
    for (int i = 0; i < cards.size(); ++i)
    {
        const auto bounds = cards[i]->getBounds();
        const auto withinRow = position.y >= bounds.getY() && position.y < bounds.getBottom();

        if (position.y < bounds.getBottom() && ! (withinRow && position.x >= bounds.getCentreX()))
            return i;
    }

    return cards.size();
}

void ProgressionComponent::Strip::updateDropMarker (juce::Point<int> position)
{
    const auto index = insertionIndexAt (position);
    auto hover = true;
    auto atEnd = true;
    auto marker = dropMarker;

    // The 2-pixel marker sits 10 pixels left of the card, inside the 18-pixel gap, clamped to 0 at
    // the strip's edge. Past the last card, the old marker is kept and atEnd lights the slot.
    if (index < cards.size())
    {
        const auto bounds = cards[index]->getBounds();
        marker = { std::max (0, bounds.getX() - 10), bounds.getY(), 2, bounds.getHeight() };
        atEnd = false;
    }

    // Repaints only when the feedback actually changes, since drag moves arrive often.
    if (hover == dragHover && atEnd == dropAtEnd && marker == dropMarker)
        return;

    dragHover = hover;
    dropAtEnd = atEnd;
    dropMarker = marker;
    repaint();
}

bool ProgressionComponent::Strip::isInterestedInDragSource (const SourceDetails& details)
{
    return details.description.isObject() && (bool) details.description.getProperty ("harvaneSuggestion", false);
}

void ProgressionComponent::Strip::itemDragEnter (const SourceDetails& details)
{
    updateDropMarker (details.localPosition);
}

void ProgressionComponent::Strip::itemDragMove (const SourceDetails& details)
{
    updateDropMarker (details.localPosition);
}

void ProgressionComponent::Strip::itemDragExit (const SourceDetails&)
{
    if (! dragHover)
        return;

    dragHover = false;
    dropAtEnd = false;
    dropMarker = {};
    repaint();
}

Chord ProgressionComponent::Strip::chordFromSuggestionDescription (const juce::var& description)
{
    const auto text = [&description] (const char* name, const char* fallback)
    {
        const auto value = description.getProperty (name, juce::var());
        // Only an absent property takes the default; a present but empty value is used as it is.
        return value.isVoid() ? juce::String (fallback) : value.toString();
    };

    Chord chord (text ("root", "C"), text ("quality", "maj"), {}, text ("display", ""));
    chord.type = text ("type", "");
    chord.numeral = text ("numeral", "");
    chord.inversion = (int) description.getProperty ("inversion", 0);
    chord.bass = text ("bass", "");
    chord.upperRoot = text ("upperRoot", "");
    chord.upperQuality = text ("upperQuality", "");
    return chord;
}

void ProgressionComponent::Strip::itemDropped (const SourceDetails& details)
{
    // The index is taken before the drag state is cleared; every drop ends the feedback, wanted or
    // not.
    const auto index = insertionIndexAt (details.localPosition);
    itemDragExit (details);

    if (! isInterestedInDragSource (details))
        return;

    // a drop never replaces a chord or fills a rest: it always inserts
    const auto position = std::min (index, (int) model->progression.size());
    model->insertChord (position, chordFromSuggestionDescription (details.description));
}

} // namespace harvane
