#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace harvane
{

/** The tempo field: a rounded chip with the caption "BPM" and a text field that takes only
    digits, at most three.

    The chip holds no value of its own: its owner sets and reads the field's text and installs
    the field's Return and focus-loss actions, where it commits (clamps and writes back) the
    value by its own rule. "072" stays "072" until the owner commits it.
*/
class BpmChip  : public juce::Component
{
public:
    BpmChip();

    /** Re-applies the field's theme font and text colour after darkMode changed. */
    void refreshTheme();

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The field; its text is the chip's value. */
    juce::TextEditor field;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BpmChip)
};

} // namespace harvane
