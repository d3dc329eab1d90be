#include "ui/common/DeferUntilMouseUp.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace harvane
{
namespace
{
void runOnceNoButtonIsDown (std::function<void()> function)
{
    if (! juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
    {
        function();
        return;
    }

    // Looked at again a moment later, not at once: JUCE's Linux message queue runs every call
    // posted while it is being emptied, so a call that posts itself straight away would keep
    // the message thread from ever reading the release of the button.
    juce::Timer::callAfterDelay (10, [function = std::move (function)]() mutable
    {
        runOnceNoButtonIsDown (std::move (function));
    });
}
} // namespace

void deferUntilMouseUp (std::function<void()> function)
{
    juce::MessageManager::callAsync ([function = std::move (function)]() mutable
    {
        runOnceNoButtonIsDown (std::move (function));
    });
}

} // namespace harvane
