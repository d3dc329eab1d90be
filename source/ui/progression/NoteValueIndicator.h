#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/progression/ProgressionStrip.h"

#include <functional>

namespace harvane
{

/** The small note symbol above a chord card: the chord's duration as a note value, followed by
    its melody note when it has one. A click (released inside it) asks for the note-value popup.
    Message thread only.
*/
class ProgressionComponent::Strip::NoteValueIndicator  : public juce::Component
{
public:
    NoteValueIndicator();
    ~NoteValueIndicator() override;

    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    std::function<void (float, juce::Component*)> onOpen;   ///< current beats and this indicator
    float beats = 4.0f;                                      ///< the chord's duration
    juce::String melodyNote;                                 ///< may be empty
    bool hovered = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteValueIndicator)
};

} // namespace harvane
