#pragma once

#include "ui/common/ThemeFonts.h"
#include "ui/progression/ProgressionComponent.h"

#include <functional>

namespace harvane
{

/** The voicing group's accent: an option that is on, and its 0.8-per-channel shade. */
namespace voicingAccent
{
    inline constexpr ColourPair fill { 0xFFB682ED, 0xFF8559B2 };
    inline constexpr ColourPair shade { 0xFF9168BD, 0xFF6A478E };
} // namespace voicingAccent

/** The save button of the panel's header: the disk picture, inverted in the dark theme. */
class ProgressionComponent::SaveIconButton  : public juce::Button
{
public:
    SaveIconButton();
    ~SaveIconButton() override;

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    juce::Image icon;           ///< the embedded "save_icon.png"; invalid when it cannot be loaded
    juce::Image invertedIcon;   ///< the same with red, green and blue inverted, alpha kept

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SaveIconButton)
};

/** The re-analyze button: circular arrows in the theme's text colour. */
class ProgressionComponent::ReanalyzeIconButton  : public juce::Button
{
public:
    ReanalyzeIconButton();
    ~ReanalyzeIconButton() override;

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReanalyzeIconButton)
};

/** The gear at the right end of the voicing group; accent-filled while isActive says equal
    voices or bass doubling is on. */
class ProgressionComponent::VoicingOptionsIconButton  : public juce::Button
{
public:
    VoicingOptionsIconButton();
    ~VoicingOptionsIconButton() override;

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    /** The fill of the button in a state, as the painting uses it. */
    static juce::Colour fillColour (bool active, bool highlighted, bool down);

    std::function<bool()> isActive;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VoicingOptionsIconButton)
};

/** The "MIDI" handle: dragging it writes the progression to a MIDI file and hands that file to
    the system's drag and drop. One press calls onDragStart at most once, however many drag
    events follow (on Linux the system drag returns at once, so the events keep coming). */
class ProgressionComponent::MidiDragHandle  : public juce::Component,
                                              public juce::SettableTooltipClient
{
public:
    MidiDragHandle();
    ~MidiDragHandle() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    std::function<void()> onDragStart;
    bool hovered = false;
    bool dragInProgress = false;     ///< re-entry guard while onDragStart runs
    bool draggedThisPress = false;   ///< onDragStart already ran for the current press

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiDragHandle)
};

} // namespace harvane
