#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/progression/ProgressionStrip.h"

#include <functional>

namespace harvane
{

/** The two-row list that "Insert Chord" opens: "Insert Rest" (always enabled) and a duplicate
    row that may be disabled, for instance after a rest.

    A click on an enabled row reports 0 (rest) or 1 (duplicate) and closes the enclosing
    call-out box; a disabled row shows no hover highlight and ignores clicks. 88 pixels high;
    the opener sets the width. Message thread only.
*/
class ProgressionComponent::Strip::InsertChoicePopup  : public juce::Component
{
public:
    static constexpr int popupHeight = 88;
    static constexpr const char* restLabel = "Insert Rest";

    InsertChoicePopup();
    ~InsertChoicePopup() override;

    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    /** The row 0 or 1 whose 36-pixel band holds y (rows start 8 pixels down), else -1. */
    static int rowAt (int y);

    std::function<void (int)> onChoice;   ///< 0 insert a rest, 1 duplicate
    juce::String duplicateLabel;
    bool duplicateEnabled = false;
    int popupWidth = 170;
    int hoverRow = -1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InsertChoicePopup)
};

} // namespace harvane
