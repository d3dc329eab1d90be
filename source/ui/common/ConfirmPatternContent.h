#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace harvane
{

/** The body of the "Confirm Pattern" dialog, the last step of Pattern Mode: a play/stop button
    for the preview, warnings about notes left out or not played, and the Strict Mode option.

    The editor fills it (strictMode, excludedText and missingText, each followed by updateSize,
    then the two preview callbacks), shows it with "Clear", "Re-Record" and "Confirm" and takes
    strictMode only on "Confirm". The preview itself is the editor's: the button asks for it
    through onPreviewToggle, and the editor sets previewing and starts or stops the body's 50 ms
    timer, which notices a preview that ended on its own. 412 logical pixels wide. Message thread
    only.
*/
class ConfirmPatternContent  : public juce::Component,
                               public juce::Timer
{
public:
    ConfirmPatternContent();
    ~ConfirmPatternContent() override;

    /** Asked to start (true) or stop (false) the preview. */
    std::function<void (bool)> onPreviewToggle;

    /** Whether the preview is still sounding. */
    std::function<bool()> isPreviewPlaying;

    juce::String excludedText;      ///< the warning about notes left out; empty for none
    juce::String missingText;       ///< the warning about chord notes not played; empty for none
    bool previewing = false;        ///< the button shows the stop state
    bool strictMode = false;

    /** The height follows the warnings: 132, plus 32 for each one that is not empty. */
    void updateSize();

    /** The top of the Strict Mode row (28 high), below the warnings. */
    int getStrictModeRowY() const noexcept;

    /** The top of the hint line (40 high), kept at least 40 above the bottom. */
    int getHintY() const noexcept;

    /** The preview ended by itself: the play look returns and the timer stops. */
    void timerCallback() override;

    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    int warningsHeight() const noexcept;
    bool isOnPreviewButton (juce::Point<int>) const noexcept;
    bool isOnStrictModeRow (juce::Point<int>) const noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConfirmPatternContent)
};

} // namespace harvane
