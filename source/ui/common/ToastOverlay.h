#pragma once

#include "state/AppState.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace harvane
{

/** Shows the model's status texts ("Cmaj7 added", "Chords detected") as a pill near the bottom
    of the editor for 1.6 seconds.

    It covers the whole editor content, draws only the pill and lets every mouse event through
    to the panels below. A new text replaces the one shown and gets the full 1.6 seconds; a
    change without a text leaves the pill as it is. Each text is taken from the model, so it is
    shown once. The editor adds it above its panels and keeps its bounds at the whole content
    area; the toast never outlives the model. Message thread only.

    The model's lasting status text (a failure the user must not miss) shows whenever no brief
    text does, with a cross at its right end, until a click on the pill dismisses it or the
    model withdraws it; only then does the pill take the click.
*/
class ToastOverlay  : public juce::Component,
                      public juce::ChangeListener,
                      private juce::Timer
{
public:
    static constexpr int displayMilliseconds = 1600;

    explicit ToastOverlay (AppState& state);
    ~ToastOverlay() override;

    /** Takes the model's pending status text; a non-empty one is shown for the full time. */
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    /** The end of the display time: hides the pill. */
    void timerCallback() override;

    void paint (juce::Graphics&) override;

    /** The text shown now; empty while hidden. */
    const juce::String& getMessage() const noexcept;

    /** True while the model's lasting text is the one shown. */
    bool showsLastingText() const noexcept;

    bool hitTest (int x, int y) override;
    void mouseUp (const juce::MouseEvent&) override;

    /** Where the pill of the current text lies in the toast: at least 160 px wide, 32 px wider
        than the text, 32 high, centred, its bottom 24 px above the bottom edge. */
    juce::Rectangle<int> getPillBounds() const;

private:
    AppState& state;
    juce::String message;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToastOverlay)
};

} // namespace harvane
