#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/common/KeyboardConfinement.h"

#include <functional>

namespace harvane
{

/** The interface tour: dims the editor, outlines one part of the interface and puts a card
    beside it with a step counter, a title, an explanation and "Previous", "Skip tour" and "Next"
    ("Finish" on the last step).

    The editor owns the steps and their texts, covers itself with the overlay and calls setStep
    for each step; the overlay places its card below, above, to the right or to the left of the
    target, whichever fits, points at the target from the card's edge, and reports the button
    presses. It takes every click that misses its buttons and keeps the keyboard while it is
    open: Return presses Next (Finish), Escape ends the tour as "Skip tour" does. All
    lengths are the overlay's own pixels: it is not scaled with the interface. Message thread only.
*/
class TourOverlay  : public juce::Component
{
public:
    /** Where the card lies relative to the target; none when it is centred. */
    enum class PointerSide { none, below, above, right, left };

    TourOverlay();

    std::function<void()> onNext, onPrevious, onSkip;

    /** Shows a step: its texts, the area to highlight (in the overlay's coordinates; empty for
        none), its index from 0 and the step count. The first step offers "Skip tour", later
        ones "Previous"; the last one's Next button reads "Finish". */
    void setStep (const juce::String& title, const juce::String& body, juce::Rectangle<int> target,
                  int index, int count);

    /** Sets the buttons' colours for the current theme. */
    void applyButtonStyles();

    /** Places the card, its pointer and the buttons for the current step and size. */
    void layoutCard();

    /** The step's body text laid out at the width. */
    juce::TextLayout createBodyLayout (float width) const;

    juce::String title, body;           ///< the current step's texts
    juce::Rectangle<int> targetArea;    ///< what the step highlights; empty for nothing
    int stepIndex = 0, stepCount = 0;   ///< the counter shows stepIndex + 1 " / " stepCount

    juce::Rectangle<int> getCardBounds() const noexcept    { return cardBounds; }
    PointerSide getPointerSide() const noexcept            { return pointerSide; }

    /** The pointer triangle, closed (filled), and the strip of the card's outline under its base. */
    const juce::Path& getPointerPath() const noexcept              { return pointerPath; }
    juce::Rectangle<float> getPointerBaseStrip() const noexcept    { return pointerBaseStrip; }

    /** Drawn by the look-and-feel in the colours applyButtonStyles sets. */
    juce::TextButton previousButton { "Previous" }, nextButton { "Next" }, skipButton { "Skip tour" };

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    void updatePointer();

    juce::Rectangle<int> cardBounds;
    PointerSide pointerSide = PointerSide::none;
    juce::Path pointerPath, pointerOutline;
    juce::Rectangle<float> pointerBaseStrip;
    int bodyHeight = 0;
    KeyboardConfinement keyboard { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TourOverlay)
};

} // namespace harvane
