#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

#include "ui/common/ThemeFonts.h"

namespace harvane
{

/** The toolbar's colours, each a (dark, light) pair picked when painting. */
namespace toolbarPalette
{
    // Roles the shared widgets already colour the same way.
    inline constexpr ColourPair chipFill         = palette::chipFill;
    inline constexpr ColourPair chipOutline      = palette::outline;
    inline constexpr ColourPair caption          = palette::mutedText;
    inline constexpr ColourPair value            = palette::primaryText;
    inline constexpr ColourPair idleIcon         = palette::secondaryText;
    inline constexpr ColourPair hoveredIcon      = palette::primaryText;
    inline constexpr ColourPair playFill         = palette::accentGreen;
    inline constexpr ColourPair playText         = palette::inkOnAccent;
    inline constexpr ColourPair bottomRule       = palette::outline;

    inline constexpr ColourPair toggleOn         { 0xFFB682ED, 0xFF8559B2 };
    inline constexpr ColourPair invalidText      { 0xFFE86552, 0xFFCE5342 };
    inline constexpr ColourPair backgroundTop    { 0xFF22242E, 0xFFF9F5EC };
    inline constexpr ColourPair backgroundBottom { 0xFF22242E, 0xFFF2ECE2 };

    /** The fill of a toggle: toggle on when active, else the chip fill. */
    inline juce::Colour toggleFill (bool active)    { return (active ? toggleOn : chipFill).get(); }
} // namespace toolbarPalette

/** A toolbar chip: a rounded box with a small caption ("KEY"), a value ("C major"), an optional
    detail after it ("(auto)") and a chevron at the right. A click is an ordinary button click
    (on release); hovering and pressing do not change its look. Message thread only.
*/
class ChipButton  : public juce::Button
{
public:
    explicit ChipButton (const juce::String& caption);

    /** Stores the value and repaints. */
    void setValueText (const juce::String& newValue);

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    juce::String labelText;
    juce::String valueText;
    /** Drawn after the value while at least a pixel is left for it; the owner repaints. */
    juce::String detailText;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChipButton)
};

/** A chip holding a text field after its caption ("TRIGGER"). The owner drives `editor`
    directly: its text, input restriction, actions and colours.
*/
class LabeledFieldChip  : public juce::Component
{
public:
    explicit LabeledFieldChip (const juce::String& caption);

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::TextEditor editor;
    juce::String labelText;
    int labelWidth = 52;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabeledFieldChip)
};

/** Fills and outlines the chip shape (corner 8) and draws its caption in the given box width;
    returns the caption's rendered width, rounded up. */
int paintChipFrame (juce::Graphics&, juce::Rectangle<int> bounds, const juce::String& caption,
                    std::optional<int> captionBoxWidth = {});

} // namespace harvane
