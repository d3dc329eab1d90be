#pragma once

// What interface tests share: a message manager for the test's lifetime, the theme set and reset
// around each test, offscreen painting and a way to let posted calls and timers run.

#include "ui/RealWindowDisplay.h"
#include "ui/common/ThemeFonts.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <functional>

namespace juce
{
// JUCE's own hook for running one message of the platform's queue; the public loop that wraps it
// is compiled out when modal loops are off, as they are in this program.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace harvane::test
{

namespace detail
{
/** Runs the posted calls, timers and window events that are ready now; false when none was. With
    no message manager nothing can be ready (JUCE's dispatcher would spin for ever looking). */
inline bool dispatchReadyMessages()
{
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        return false;

    return juce::dispatchNextMessageOnSystemQueue (true);
}

/** The moment a wait of the given length from now ends, on a monotonic clock that never wraps. */
inline double deadlineIn (int timeoutMs)
{
    return juce::Time::getMillisecondCounterHiRes() + (double) juce::jmax (0, timeoutMs);
}

inline bool passed (double deadline)
{
    return juce::Time::getMillisecondCounterHiRes() >= deadline;
}
} // namespace detail

/** Runs posted calls, timers and repaints until the condition holds or the time is up, and
    returns whether the condition held.

    The condition is checked first, so one that already holds returns at once without running
    anything; after that it is checked again after every dispatch, and the deadline before every
    dispatch, so a wait whose time is up runs nothing more. The deadline only bounds a wait that
    fails: make it generous, a wait that succeeds ends as soon as the condition holds. */
inline bool runMessagesUntil (const std::function<bool()>& condition, int timeoutMs = 2000)
{
    const auto deadline = detail::deadlineIn (timeoutMs);

    for (;;)
    {
        if (condition())
            return true;

        if (detail::passed (deadline))
            return false;

        if (! detail::dispatchReadyMessages())
            juce::Thread::sleep (1);
    }
}

/** Runs posted calls, timers and window events until none is ready: everything posted before
    the call, and whatever that posted in turn, has run. Returns false when messages were still
    coming when the time was up. */
inline bool runPendingMessages (int timeoutMs = 10000)
{
    const auto deadline = detail::deadlineIn (timeoutMs);

    while (! detail::passed (deadline))
        if (! detail::dispatchReadyMessages())
            return true;

    return false;
}

/** Runs posted calls, timers and repaints for the given time. */
inline void runMessagesFor (int milliseconds)
{
    runMessagesUntil ([] { return false; }, milliseconds);
}

/** Held by a test while one of its windows needs the keyboard focus.

    The test programs run in parallel on one virtual display, where a window that takes the focus
    takes it from every other process's window; tests that wait for the focus take turns through
    this lock (a file in /var/tmp or /tmp, shared by every test process on the machine).
*/
class ScopedKeyboardFocusTurn
{
public:
    ScopedKeyboardFocusTurn()     { lock.enter(); }
    ~ScopedKeyboardFocusTurn()    { lock.exit(); }

private:
    juce::InterProcessLock lock { "harvane_tests_keyboard_focus" };
};

/** Paints the component and its children into a fresh transparent image of its size. */
inline juce::Image paintToImage (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()),
                       juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

/** A mouse event at a position in the component's own coordinates, as if the main mouse had
    pressed or released there. */
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<int> position,
                                      juce::ModifierKeys modifiers = {})
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position.toFloat(), modifiers,
             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
             &component, &component, now, position.toFloat(), now, 1, false };
}

/** An ARGB hex text of a colour, so that a failed colour check reads like the design's values. */
inline std::string hex (juce::Colour colour)
{
    return colour.toDisplayString (true).toStdString();
}

/** A fixture for interface tests: JUCE's GUI is up, a real window can be opened when a display
    is there (displayReady), the theme starts light and is light again afterwards, whatever the
    test set. */
class UiTest  : public ::testing::Test
{
protected:
    ~UiTest() override    { darkMode = false; }

    // Before JUCE's window system starts, which looks the atoms up once.
    const bool displayReady = prepareDisplayForRealWindows();
    juce::ScopedJuceInitialiser_GUI gui;
};

/** True when every channel of the two colours is within the tolerance (blending and
    premultiplied alpha round by a step or two). */
inline bool closeColours (juce::Colour actual, juce::Colour expected, int tolerance = 2)
{
    const auto near = [tolerance] (int a, int b) { return std::abs (a - b) <= tolerance; };
    return near (actual.getAlpha(), expected.getAlpha()) && near (actual.getRed(), expected.getRed())
        && near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue());
}

/** The themes, for tests that check both. */
inline constexpr bool bothThemes[] = { false, true };

} // namespace harvane::test
