/*
 * Sets up the placeholder panel: the constructor stores the model and both chord callbacks and
 * shows the title, whose font and theme colour refreshTheme reapplies before laying it out again.
 */
#include "ui/editor/ProgressionPanelSlot.h"

#include "ui/common/ThemeFonts.h"

namespace harvane
{

ProgressionPanelSlot::ProgressionPanelSlot (AppState& state, ChordCallback playChord, ChordCallback editChord)
    : model (state), onPlayChord (std::move (playChord)), onEditChord (std::move (editChord))
{
    addAndMakeVisible (titleLabel);
    refreshTheme();
}

void ProgressionPanelSlot::refreshTheme()
{
    titleLabel.setFont (displayFont (22.0f));
    titleLabel.setColour (juce::Label::textColourId, themeTextColour());
    resized();
}

void ProgressionPanelSlot::resized()
{
    titleLabel.setBounds (16, 10, juce::jmin (getWidth() - 32, 220), 30);
}

} // namespace harvane
