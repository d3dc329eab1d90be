#include "ui/common/ScaledPopupWrapper.h"

#include "ui/common/DeferUntilMouseUp.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace harvane
{

ScaledPopupWrapper::ScaledPopupWrapper (std::unique_ptr<juce::Component> contentToOwn, float scale)
    : content (std::move (contentToOwn))
{
    jassert (content != nullptr);
    content->setTransform (juce::AffineTransform::scale (scale));
    addAndMakeVisible (*content);
    setSize (juce::roundToInt ((float) content->getWidth() * scale),
             juce::roundToInt ((float) content->getHeight() * scale));
}

juce::Component& findPopupHost (juce::Component& clicked)
{
    if (dynamic_cast<juce::AudioProcessorEditor*> (&clicked) != nullptr)
        return clicked;

    if (auto* editor = clicked.findParentComponentOfClass<juce::AudioProcessorEditor>())
        return *editor;

    return *clicked.getTopLevelComponent();
}

float popupScaleFor (const juce::Component& host)
{
    return host.getWidth() < 1 ? 1.0f : (float) host.getWidth() / 1280.0f;
}

void launchScaledPopup (juce::Component& clicked, std::unique_ptr<juce::Component> content, PopupTiming timing,
                        std::optional<juce::Rectangle<int>> anchorInClicked, PopupAnchorEdge edge)
{
    auto& host = findPopupHost (clicked);
    const auto anchorOnScreen = clicked.localAreaToGlobal (anchorInClicked.value_or (clicked.getLocalBounds()));

    // Shared so that the posted step stays copyable; the box takes the wrapper out when it opens.
    auto wrapper = std::make_shared<std::unique_ptr<ScaledPopupWrapper>> (
        std::make_unique<ScaledPopupWrapper> (std::move (content), popupScaleFor (host)));

    // The window may close before the step runs: it holds weak references and opens nothing
    // once the host or the clicked component is gone.
    auto launch = [wrapper, anchorOnScreen, edge,
                   safeHost = juce::Component::SafePointer<juce::Component> (&host),
                   safeClicked = juce::Component::SafePointer<juce::Component> (&clicked)]
    {
        if (safeHost == nullptr || safeClicked == nullptr || *wrapper == nullptr)
            return;

        const auto anchor = safeHost->getLocalArea (nullptr, anchorOnScreen);
        const auto area = edge == PopupAnchorEdge::bottomLine
                              ? juce::Rectangle<int> (anchor.getX(), anchor.getBottom() - 1, anchor.getWidth(), 1)
                              : juce::Rectangle<int> (anchor.getX(), anchor.getBottom(), anchor.getWidth(), 0);

        // Opened from a dialog, the host is the window around the editor, which passes no look
        // down: the box takes the look of what was clicked.
        auto& box = juce::CallOutBox::launchAsynchronously (std::move (*wrapper), area, safeHost.getComponent());
        box.setLookAndFeel (&safeClicked->getLookAndFeel());
    };

    if (timing == PopupTiming::afterMouseUp)
        deferUntilMouseUp (std::move (launch));
    else
        juce::MessageManager::callAsync (std::move (launch));
}

} // namespace harvane
