/*
 * Implements a rounded segmented tab row. FilterTabGroup owns its FilterSegments and keeps ids in
 * parallel, so segments[i] stands for ids[i]. A segment's click highlights its id through
 * setSelected before reporting the id through onSelect. resized shares the row's inner width among
 * the visible segments only, and setTabVisible re-runs it when visibility changes.
 */
#include "ui/picker/SuggestionFilterTabs.h"

#include "ui/common/ThemeFonts.h"

namespace harvane
{
namespace
{
constexpr ColourPair groupFill      { 0xFF2C2E39, 0xFFF7F3EB };
// The selected segment's fill has the same values as the card base, so a chosen tab looks like a
// card lifted from the darker group fill.
constexpr ColourPair selectedFill   { 0xFF323542, 0xFFFCFAF4 };
constexpr float groupCorner = 8.0f;
constexpr float segmentCorner = 6.0f;
} // namespace

FilterSegment::FilterSegment (const juce::String& text)
    : label (text)
{
}

void FilterSegment::paint (juce::Graphics& g)
{
    if (selected)
    {
        juce::Path shape;
        shape.addRoundedRectangle (getLocalBounds().toFloat(), segmentCorner);
        // The faint shadow is drawn first so the fill covers its inner part and only a 1-pixel
        // offset shows below the segment.
        juce::DropShadow (juce::Colour (0x143C2814), 2, { 0, 1 }).drawForPath (g, shape);
        g.setColour (selectedFill.get());
        g.fillPath (shape);
    }

    // Hovering brightens only the text; the raised background belongs to the selected segment
    // alone.
    g.setColour (selected || hovered ? themeTextColour() : palette::secondaryText.get());
    g.setFont (sansFont (14.0f, selected ? mediumWeight : 0));
    g.drawText (label, getLocalBounds(), juce::Justification::centred, true);
}

//==============================================================================
SuggestionsComponent::FilterTabGroup::FilterTabGroup (const std::vector<std::pair<juce::String, juce::String>>& labelsAndIds)
{
    for (const auto& [text, id] : labelsAndIds)
    {
        // The OwnedArray takes ownership of each segment and deletes it with the group.
        auto* segment = segments.add (std::make_unique<FilterSegment> (text));
        ids.add (id);
        // The id is captured by value so each lambda keeps its own id. Capturing this works
        // because the group owns the segment that holds the lambda.
        segment->onClick = [this, segmentId = id]
        {
            // The highlight is set before onSelect runs, so a handler that selects another id from
            // the model has the last word.
            setSelected (segmentId);

            if (onSelect != nullptr)
                onSelect (segmentId);
        };
        addAndMakeVisible (segment);
    }
}

FilterSegment* SuggestionsComponent::FilterTabGroup::segmentFor (const juce::String& id) const
{
    const auto index = ids.indexOf (id);
    // indexOf finds the first match, so with duplicate ids only the first segment is shown or
    // hidden.
    return index >= 0 ? segments[index] : nullptr;
}

void SuggestionsComponent::FilterTabGroup::setSelected (const juce::String& id)
{
    for (int i = 0; i < segments.size(); ++i)
    {
        // Every segment is visited. All segments with a matching id light up, and an unknown id
        // clears them all.
        segments[i]->selected = ids[i] == id;
        segments[i]->repaint();
    }
}

void SuggestionsComponent::FilterTabGroup::setTabVisible (const juce::String& id, bool shouldBeVisible)
{
    auto* segment = segmentFor (id);

    // Returning early when nothing changes avoids a relayout.
    if (segment == nullptr || segment->isVisible() == shouldBeVisible)
        return;

    segment->setVisible (shouldBeVisible);
    // Laying out again hands the hidden segment's space to the others, or takes space back for a
    // shown one.
    resized();
}

void SuggestionsComponent::FilterTabGroup::resized()
{
    juce::Array<FilterSegment*> shown;

    for (auto* segment : segments)
        if (segment->isVisible())
            shown.add (segment);

    const auto n = shown.size();

    // With every segment hidden there is nothing to place, and returning here also avoids dividing
    // by zero.
    if (n == 0)
        return;

    // The pixels that do not divide evenly go one each to the first segments.
    const auto available = juce::jmax (0, getWidth() - 4);
    auto x = 2;

    for (int i = 0; i < n; ++i)
    {
        // A 104-pixel row leaves 100 pixels for 3 segments, giving widths 34, 33 and 33 placed at
        // x 2, 36 and 69.
        const auto w = available / n + (i < available % n ? 1 : 0);
        shown[i]->setBounds (x, 2, w, juce::jmax (0, getHeight() - 4));
        x += w;
    }
}

void SuggestionsComponent::FilterTabGroup::paint (juce::Graphics& g)
{
    g.setColour (groupFill.get());
    // The fill covers the whole bounds. The 1-pixel border is drawn on half-pixel coordinates so
    // it lands sharply on the edge pixels.
    g.fillRoundedRectangle (getLocalBounds().toFloat(), groupCorner);
    g.setColour (palette::outline.get());
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, (float) getWidth() - 1.0f),
                            juce::jmax (0.0f, (float) getHeight() - 1.0f), groupCorner, 1.0f);
}

} // namespace harvane
