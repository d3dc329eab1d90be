#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/progression/ProgressionStrip.h"

#include <functional>

namespace harvane
{

/** The list of the eight note values a chord can last, shown in a call-out box under a
    note-value indicator: glyph, name and length in beats, the current value highlighted.

    A click on a row reports its value and closes the enclosing call-out box (when there is
    one); a click in the margins does nothing. 170 by 336 logical pixels. Message thread only.
*/
class ProgressionComponent::Strip::NoteValuePopup  : public juce::Component
{
public:
    static constexpr int popupWidth = 170;
    static constexpr int popupHeight = 336;
    static constexpr int rowCount = 8;

    NoteValuePopup();
    ~NoteValuePopup() override;

    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    /** The row 0..7 whose 40-pixel band holds y (rows start 8 pixels down), or -1 in the
        margins; x plays no part. */
    static int rowAt (int y);

    /** The beats of a row: 8, 4, 6, 3, 2, 1.5, 1, and 0.5 for row 7 or any other value. */
    static float beatsForRow (int row);

    /** The row's name, "Double Whole" ... "Eighth". */
    static juce::String nameForRow (int row);

    /** The row's length text, "8 beats" ... "1½ beats", "1 beat", "½ beat". */
    static juce::String lengthTextForRow (int row);

    std::function<void (float)> onValueChosen;
    float currentBeats = 4.0f;   ///< the duration when opened, then the chosen value
    int hoverRow = -1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteValuePopup)
};

} // namespace harvane
