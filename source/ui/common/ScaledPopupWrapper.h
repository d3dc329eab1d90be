#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

namespace harvane
{

/** Shows a popup's content at the editor's scale: owns the content, gives it a scale transform
    and takes the content's size times the scale, rounded to whole pixels.
    Example: content 300 × 200 at scale 1.5 makes a wrapper of 450 × 300.
*/
class ScaledPopupWrapper  : public juce::Component
{
public:
    ScaledPopupWrapper (std::unique_ptr<juce::Component> content, float scale);

    juce::Component* getContent() const noexcept    { return content.get(); }

private:
    std::unique_ptr<juce::Component> content;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScaledPopupWrapper)
};

/** The component a popup opened from this one is shown in: the component itself when it is a
    plug-in editor, else its nearest editor ancestor, else its top-level component. */
juce::Component& findPopupHost (juce::Component& clicked);

/** The editor's scale for popups shown in the host: its width / 1280, or 1 below 1 px. */
float popupScaleFor (const juce::Component& host);

/** When a scaled popup is launched: after the mouse button that opened it is released (the
    chord picker and the progression panel open popups from a press), or at the next turn of
    the message loop (the toolbar). */
enum class PopupTiming { afterMouseUp, nextMessage };

/** Which part of the anchor the call-out box points at: its bottom line (x, bottom − 1, w, 1),
    or its lower edge (x, bottom, w, 0). */
enum class PopupAnchorEdge { bottomLine, lowerEdge };

/** Opens the content in a call-out box inside the editor that holds the clicked component,
    scaled like the editor, pointing at the anchor (an area of the clicked component; its whole
    bounds by default). The anchor's screen position is taken now; the box opens later as the
    timing says. If the clicked component or the host is gone by then, nothing opens and the
    content is deleted. */
void launchScaledPopup (juce::Component& clicked, std::unique_ptr<juce::Component> content, PopupTiming timing,
                        std::optional<juce::Rectangle<int>> anchorInClicked = std::nullopt,
                        PopupAnchorEdge edge = PopupAnchorEdge::bottomLine);

} // namespace harvane
