#pragma once

// Driving a real popup menu as a user does: waiting for its window and choosing with the keys.

#include "ui/UiTestSupport.h"

namespace harvane::test
{

/** The popup menu window on screen now, or null. */
inline juce::Component* findMenuWindow()
{
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        if (auto* c = juce::Desktop::getInstance().getComponent (i); c->getName() == "menu")
            return c;

    return nullptr;
}

/** The popup menu window on screen, once it is there; null when none opens in time. */
inline juce::Component* waitForMenuWindow()
{
    runMessagesUntil ([] { return findMenuWindow() != nullptr; });
    return findMenuWindow();
}

/** Chooses the n-th item (from 1; separators do not count) with the arrow keys and Return. */
inline void chooseMenuItem (juce::Component& menuWindow, int n)
{
    for (int i = 0; i < n; ++i)
        menuWindow.keyPressed (juce::KeyPress (juce::KeyPress::downKey));

    menuWindow.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
}

} // namespace harvane::test
