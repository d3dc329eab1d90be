#pragma once

#include "ui/common/HoverClickArea.h"
#include "ui/picker/SuggestionsComponent.h"

#include <functional>
#include <utility>
#include <vector>

namespace harvane
{

/** One segment of a tab row: a label that highlights when selected or hovered and reports a
    click released inside it. */
class FilterSegment  : public HoverClickArea
{
public:
    explicit FilterSegment (const juce::String& text);

    juce::String label;
    bool selected = false;

    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterSegment)
};

/** A rounded row of segments, each standing for a filter id or a view mode. A click selects the
    segment at once and reports its id; the panel's refresh then selects from the model again.
    Hidden segments take no space. */
class SuggestionsComponent::FilterTabGroup  : public juce::Component
{
public:
    /** Builds one segment per {label, id} pair, in order. */
    explicit FilterTabGroup (const std::vector<std::pair<juce::String, juce::String>>& labelsAndIds);

    /** Called with the id of a clicked segment. */
    std::function<void (const juce::String&)> onSelect;

    /** Highlights exactly the segments carrying the id (none for an unknown id). */
    void setSelected (const juce::String& id);

    /** Shows or hides the first segment with the id and lays the row out again when that
        changed anything; an unknown id does nothing. */
    void setTabVisible (const juce::String& id, bool shouldBeVisible);

    /** The segment of an id, or null. */
    FilterSegment* segmentFor (const juce::String& id) const;

    juce::OwnedArray<FilterSegment> segments;
    juce::StringArray ids;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterTabGroup)
};

} // namespace harvane
