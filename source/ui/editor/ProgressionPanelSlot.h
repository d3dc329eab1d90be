#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "state/AppState.h"

namespace harvane
{

/** Holds the place of the "Your progression" panel in the editor until the panel itself is in
    the tree: it has the panel's constructor, callbacks and title label, so the editor's wiring
    and the tour's step are the same for both, and it shows only the title.

    HARVANE_HAS_PROGRESSION_PANEL in HarvaneAudioProcessorEditor.h chooses between the two.
*/
class ProgressionPanelSlot  : public juce::Component
{
public:
    using ChordCallback = std::function<void (const Chord&)>;

    ProgressionPanelSlot (AppState& state, ChordCallback playChord, ChordCallback editChord);

    void refreshTheme();
    void updateReanalyzeButton() {}
    bool exportMidiFile (const juce::File&)    { return false; }

    void resized() override;

    AppState& model;
    ChordCallback onPlayChord;
    ChordCallback onEditChord;

    std::function<void (bool)> onOpenVoicingChanged;
    std::function<void()> onVoicingOptions;
    std::function<bool()> canReanalyze;
    std::function<void()> onReanalyze;
    std::function<float()> getTempo;
    std::function<const CapturedPattern*()> getCapturedPattern;

    juce::Label titleLabel { {}, "Your progression" };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgressionPanelSlot)
};

} // namespace harvane
