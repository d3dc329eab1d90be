#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace harvane
{

/** Keeps the keyboard inside a component that covers its window while it is open: a dialog, a
    card or the tour. Nothing behind such a cover may take a key, or the user could change the
    session under a question about it.

    What the owner gets, for as long as it holds the keyboard:
    - it is a keyboard focus container that wants the focus; Tab and Shift-Tab move through the
      focusable components inside it only, wrapping round, and stay on the owner when there are
      none;
    - it takes the focus when it is shown, also when its window only appears later;
    - focus that lands elsewhere in its window, or nowhere while the window has the focus (a
      field giving it away, the window getting the focus back), is taken back, except while a
      menu or call-out box (a modal component) has it;
    - after adoptChildren, Escape and Return reach the owner's keyPressed whatever has the focus
      inside it: text fields do their own Return or Escape action and pass the key on, other
      controls (buttons, combo boxes) never see them.

    When several are open in one window, the one built last holds the keyboard; once it is
    released or deleted, the one below takes the focus back. Message thread only.
*/
class KeyboardConfinement  : private juce::FocusChangeListener,
                             private juce::ComponentMovementWatcher,
                             private juce::KeyListener
{
public:
    explicit KeyboardConfinement (juce::Component& owner);
    ~KeyboardConfinement() override;

    /** Applies the Escape and Return rule to the owner's descendants as they are now. */
    void adoptChildren();

    /** Stops holding the keyboard (a dismissed dialog awaiting its deletion); the confinement
        below in the same window, if any, takes the focus back. */
    void release();

    /** True while this one has the keyboard of its window: not released, showing, and no later
        one of the same window is showing. */
    bool holdsKeyboard() const;

    /** Gives the owner the focus unless the focus already lies inside it. */
    void claimFocus();

private:
    using juce::ComponentMovementWatcher::componentMovedOrResized;
    using juce::ComponentMovementWatcher::componentVisibilityChanged;

    void globalFocusChanged (juce::Component* focused) override;
    void componentMovedOrResized (bool, bool) override {}
    void componentPeerChanged() override;
    void componentVisibilityChanged() override;
    bool keyPressed (const juce::KeyPress&, juce::Component* originatingComponent) override;

    void moveFocus (bool forwards);
    void handOverToNextHolder();

    friend void handFocusToEnclosingConfinement (juce::Component&);

    juce::Component& owner;
    bool released = false;
    std::vector<juce::Component::SafePointer<juce::Component>> listenedControls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardConfinement)
};

/** Moves the focus from a field to the nearest enclosing component that confines the keyboard
    (a dialog), so that a commit on focus loss runs and Escape and Return keep reaching the
    dialog; with none around it, the field gives the focus away. */
void handFocusToEnclosingConfinement (juce::Component& field);

} // namespace harvane
