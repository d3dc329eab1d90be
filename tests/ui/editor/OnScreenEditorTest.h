#pragma once

#include "ui/editor/EditorTestSupport.h"

#include "ui/common/HarvaneDialogOverlay.h"

#include <optional>

namespace harvane::test
{

/** An editor made by its processor as a host makes it, on screen with the keyboard focus, and
    the mouse and keys reaching it through its window as a user's do. The first editor put on
    screen takes the shared focus turn, held until the test ends. */
class OnScreenEditorTest  : public EditorTest
{
protected:
    void TearDown() override
    {
        if (editor != nullptr)
            editor->removeFromDesktop();

        editor.reset();
        processor.reset();
        focusTurn.reset();
    }

    /** A new processor with the chords, its editor made by the processor as a host makes it
        (and so the processor's active editor), on screen with the keyboard focus and without
        the first-run tour. */
    HarvaneAudioProcessorEditor& openOnScreen (std::vector<Chord> chords)
    {
        EXPECT_TRUE (displayReady);

        // The editor's window takes the keyboard focus of the shared display.
        if (! focusTurn.has_value())
            focusTurn.emplace();

        if (editor != nullptr)
            editor->removeFromDesktop();

        editor.reset();
        auto& p = makeProcessor();
        p.appState.replaceProgression (std::move (chords));
        p.appState.keyOverride = KeyInfo { "C", "major", 1.0 };
        p.appState.sendChangeMessage();

        editor.reset (dynamic_cast<HarvaneAudioProcessorEditor*> (p.createEditorIfNeeded()));
        editor->addToDesktop (0);
        editor->setVisible (true);
        editor->grabKeyboardFocus();

        // The posted first-run check runs while the window's focus is awaited.
        EXPECT_TRUE (runMessagesUntil ([this]
        {
            if (editor->getPeer() != nullptr && editor->getPeer()->isFocused())
                return true;

            editor->grabKeyboardFocus();
            return false;
        }, 60000));

        deliverPostedMessages();

        if (editor->tourOverlay != nullptr)
            editor->finishTour();

        deliverPostedMessages();
        return *editor;
    }

    static void deliverPostedMessages()
    {
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {
        }
    }

    /** A press and release of the main button through the window, as the mouse makes them. */
    void click (juce::Component& target, std::optional<juce::Point<int>> at = std::nullopt)
    {
        auto* peer = editor->getPeer();
        ASSERT_NE (peer, nullptr);
        const auto local = at.value_or (target.getLocalBounds().getCentre());
        const auto position = editor->getLocalPoint (&target, local).toFloat();
        const auto now = juce::Time::currentTimeMillis();
        const auto mouse = juce::MouseInputSource::InputSourceType::mouse;
        peer->handleMouseEvent (mouse, position, juce::ModifierKeys::leftButtonModifier,
                                juce::MouseInputSource::defaultPressure, 0.0f, now);
        peer->handleMouseEvent (mouse, position, {}, juce::MouseInputSource::defaultPressure, 0.0f, now + 1);
        deliverPostedMessages();
    }

    /** A key pressed in the window, reaching whatever has the focus as a real key does. */
    void press (const juce::KeyPress& key)
    {
        auto* peer = editor->getPeer();
        ASSERT_NE (peer, nullptr);
        peer->handleKeyPress (key);
        deliverPostedMessages();
    }

    /** A key pressed in the window while the dialog is open, and the result the dialog was
        dismissed with by it, read before its deferred deletion: a button's index, -1 for a
        plain dismissal, none when it stayed open. */
    std::optional<int> pressAnswering (HarvaneDialogOverlay& dialog, const juce::KeyPress& key)
    {
        const juce::Component::SafePointer<HarvaneDialogOverlay> answered (&dialog);
        auto* peer = editor->getPeer();

        if (peer == nullptr)
            return std::nullopt;

        peer->handleKeyPress (key);
        const auto result = answered != nullptr ? answered->getResult() : std::nullopt;
        deliverPostedMessages();
        return result;
    }

    static juce::KeyPress tab()         { return juce::KeyPress (juce::KeyPress::tabKey); }
    static juce::KeyPress shiftTab()    { return juce::KeyPress (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0); }
    static juce::KeyPress returnKey()   { return juce::KeyPress (juce::KeyPress::returnKey); }
    static juce::KeyPress escape()      { return juce::KeyPress (juce::KeyPress::escapeKey); }

    static bool isInside (const juce::Component& dialog, const juce::Component* component)
    {
        return component == &dialog || dialog.isParentOf (component);
    }

    static bool focusIsInside (const juce::Component* dialog)
    {
        return dialog != nullptr && isInside (*dialog, juce::Component::getCurrentlyFocusedComponent());
    }

    /** The dialog shown last in the editor's window, or null. */
    HarvaneDialogOverlay* topDialog() const
    {
        return HarvaneDialogOverlay::getOpenOverlays (editor.get()).getLast();
    }

    /** The index of the dialog's button with that label, or -1. */
    static int buttonLabelled (const HarvaneDialogOverlay& dialog, const juce::String& text)
    {
        for (int i = 0; i < dialog.getNumButtons(); ++i)
            if (auto* button = dynamic_cast<HarvaneDialogOverlay::DialogButton*> (dialog.getButton (i)); button != nullptr && button->getText() == text)
                return i;

        return -1;
    }

    std::optional<ScopedKeyboardFocusTurn> focusTurn;
};

} // namespace harvane::test
