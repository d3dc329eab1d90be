#pragma once

#include "ui/common/HoverClickArea.h"
#include "ui/picker/SuggestionsComponent.h"

namespace harvane
{

/** The header button that opens the chord-tone filter; purple whenever a filter is in force,
    whoever set it. Reports a click released inside it. */
class SuggestionsComponent::ChordTonesButton  : public HoverClickArea,
                                                public juce::SettableTooltipClient
{
public:
    ChordTonesButton() = default;

    bool active = false;

    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChordTonesButton)
};

/** The body of the "Filter by Chord Tones" dialog: twelve toggles, one per pitch class ("C",
    "C#/Db" ... "B"), in a 6 × 2 grid, 412 × 64. It shows the filter as it was when opened;
    entries that are no toggle's id (a flat name such as "Bb") light nothing. */
class ChordTonesContent  : public juce::Component
{
public:
    explicit ChordTonesContent (const juce::StringArray& currentFilter);
    ~ChordTonesContent() override;

    /** The ids of the toggles that are on, in toggle order ("C", "C#" ... "B"). */
    juce::StringArray getSelectedNotes() const;

    /** Draws the toggles with a tick box that scales with the toggle's width. */
    struct ScaledToggleLF  : public juce::LookAndFeel_V4
    {
        void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    };

    ScaledToggleLF toggleLookAndFeel;
    juce::OwnedArray<juce::ToggleButton> toggles;

    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChordTonesContent)
};

/** The pitch-class ids the filter stores, in toggle order. */
const juce::StringArray& chordToneIds();

} // namespace harvane
