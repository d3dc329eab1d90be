#pragma once

// What interface tests share: a message manager for the test's lifetime, the theme set and reset
// around each test, offscreen painting and a way to let posted calls and timers run.

#include "ui/common/ThemeFonts.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace juce
{
// JUCE's own hook for running one message of the platform's queue; the public loop that wraps it
// is compiled out when modal loops are off, as they are in this program.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace harvane::test
{

/** Runs posted calls, timers and repaints until the condition holds or the time is up.
    Returns whether the condition held. */
inline bool runMessagesUntil (const std::function<bool()>& condition, int timeoutMs = 2000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;

        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }

    return true;
}

/** Runs posted calls, timers and repaints for the given time. */
inline void runMessagesFor (int milliseconds)
{
    runMessagesUntil ([] { return false; }, milliseconds);
}

/** Paints the component and its children into a fresh transparent image of its size. */
inline juce::Image paintToImage (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()),
                       juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

/** An ARGB hex text of a colour, so that a failed colour check reads like the design's values. */
inline std::string hex (juce::Colour colour)
{
    return colour.toDisplayString (true).toStdString();
}

/** A fixture for interface tests: JUCE's GUI is up, the theme starts light and is light again
    afterwards, whatever the test set. */
class UiTest  : public ::testing::Test
{
protected:
    ~UiTest() override    { darkMode = false; }

    juce::ScopedJuceInitialiser_GUI gui;
};

/** The themes, for tests that check both. */
inline constexpr bool bothThemes[] = { false, true };

} // namespace harvane::test
