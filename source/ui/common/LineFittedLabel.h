#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace harvane
{

/** A label whose text keeps exactly the lines its line breaks give: each line is drawn in one
    line of the label's font, squeezed sideways (down to the label's minimum horizontal scale)
    and then cut with an ellipsis when it is too wide, never wrapped onto a further line. The
    lines are stacked and placed as the label's justification says. Message thread only.
*/
class LineFittedLabel  : public juce::Label
{
public:
    using juce::Label::Label;

    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LineFittedLabel)
};

} // namespace harvane
