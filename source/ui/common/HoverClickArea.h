#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace harvane
{

/** A custom-drawn control that highlights under the mouse and reports a click only when the
    button is released inside it, so a press dragged off and released elsewhere cancels. Derived
    classes draw themselves from `hovered`. Message thread only.
*/
class HoverClickArea  : public juce::Component
{
public:
    HoverClickArea() = default;

    std::function<void()> onClick;
    bool hovered = false;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoverClickArea)
};

} // namespace harvane
