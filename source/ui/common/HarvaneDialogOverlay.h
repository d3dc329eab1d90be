#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/common/KeyboardConfinement.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace harvane
{

/** One button of a dialog as the caller asks for it. Its position in the list handed to the
    overlay is the result that pressing it reports; the last one is drawn rightmost and is the
    one that Return presses, so callers put the default action last. A question whose action
    loses what cannot be brought back (an entry deleted, a file replaced, unsaved changes quit)
    puts "Cancel" last instead, so that Return never answers it that way.
    Example: { { "Cancel" }, { "Transpose" }, { "Set Key", true } }; { { "Delete", true }, { "Cancel" } }.
*/
struct DialogButtonSpec
{
    juce::String text;
    bool primary = false;     ///< the green action button
    bool alternate = false;   ///< the purple second action; ignored when primary is set
};

/** The program's only dialog: an overlay that covers the whole window it is shown in, dims it,
    takes every click that misses its own controls and shows a centred card with a title, a
    content component or a message, and a row of buttons. It is not a native window and never
    blocks the message loop.

    The result contract:
    - onResult runs at most once, at the first dismissal, with the index of the pressed button,
      or -1 for Escape or a click outside the card; never when the overlay is closed by
      closeAll, deleted by its owner or removed from its parent.
    - The content is still alive while onResult runs; the overlay and its content are deleted
      afterwards, asynchronously.
    - onResult may open another overlay; it goes on top while this one awaits its deletion.

    The keyboard stays in the dialog while it is open (KeyboardConfinement): Tab and Shift-Tab
    cycle through its own fields, Escape dismisses with -1 and Return presses the last button
    when it is enabled, whichever field has the focus. A click on the card that hits no field
    gives the focus to the dialog itself, so no field takes keys meant for the dialog.

    The overlay owns and deletes itself; keep a juce::Component::SafePointer to close it later.
    Message thread only.
*/
class HarvaneDialogOverlay  : public juce::Component
{
public:
    /** Shows a dialog with a content component (its current size is its logical size, at least
        20 by 20) in the window that holds the anchor, and returns it. */
    static HarvaneDialogOverlay* show (juce::Component* anchor, const juce::String& title,
                                       std::unique_ptr<juce::Component> content,
                                       std::vector<DialogButtonSpec> buttons,
                                       std::function<void (int)> onResult);

    /** Shows a dialog with a message of up to four lines in the window that holds the anchor. */
    static void showMessage (juce::Component* anchor, const juce::String& title, const juce::String& message,
                             std::vector<DialogButtonSpec> buttons, std::function<void (int)> onResult);

    /** Deletes, without calling their onResult, every open overlay shown in the window that
        holds the given component (an editor closing takes only its own dialogs with it;
        another plug-in instance's open dialog stays). Null closes nothing. */
    static void closeAll (juce::Component* componentOfWindow);

    /** The overlays that exist now, including those awaiting their deferred deletion: those of
        the window that holds the given component, or of every window when it is null. */
    static juce::Array<HarvaneDialogOverlay*> getOpenOverlays (const juce::Component* componentOfWindow = nullptr);

    HarvaneDialogOverlay (const juce::String& title, const juce::String& message,
                          std::unique_ptr<juce::Component> content,
                          std::vector<DialogButtonSpec> buttons,
                          std::function<void (int)> onResult);
    ~HarvaneDialogOverlay() override;

    /** Adds the overlay on top of the window that holds the anchor (a resizable window's content
        component, else the top-most component), covering it, and gives it keyboard focus, at
        once or as soon as that window is shown. */
    void attachToTopLevel (juce::Component* anchor);

    /** Closes the dialog with a result (a button index, or -1 for cancel). Later calls do nothing. */
    void dismiss (int result);

    /** The result it was dismissed with (a button index, or -1), or none while it is open. It
        stays readable until the deferred deletion. */
    std::optional<int> getResult() const noexcept           { return dismissedWith; }

    /** Presses a button by program; ignored for an index out of range or a disabled button. */
    void triggerButton (int index);

    /** Enables or disables one button; a disabled one is drawn faded, ignores hover and clicks,
        and Return does not press it. An index out of range is ignored. */
    void setButtonEnabled (int index, bool enabled);

    /** The card's bounds in the overlay, as last laid out. */
    juce::Rectangle<int> getCardBounds() const noexcept    { return cardBounds; }

    /** The content component (null for a message dialog). */
    juce::Component* getContent() const noexcept           { return content.get(); }

    /** A button of the row, or null for an index out of range. */
    juce::Component* getButton (int index) const noexcept  { return buttons[index]; }

    int getNumButtons() const noexcept                      { return buttons.size(); }

    //==============================================================================
    /** A button of the dialog's row: primary (green), alternate (purple) or plain. */
    class DialogButton  : public juce::Component
    {
    public:
        DialogButton (const juce::String& text, bool primary, bool alternate);

        /** The label it shows. */
        const juce::String& getText() const noexcept    { return text; }

        /** The interface scale it is drawn at; the overlay's layout sets it. */
        void setScale (float newScale);
        bool isHovered() const noexcept     { return hovered; }

        std::function<void()> onClick;

        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

        /** Repaints at once: the faded look must follow every change, not wait for the mouse. */
        void enablementChanged() override;

    private:
        juce::String text;
        bool primary, alternate, hovered = false;
        float scale = 1.0f;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DialogButton)
    };

    //==============================================================================
    void mouseDown (const juce::MouseEvent&) override;
    void parentHierarchyChanged() override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

private:
    float getScale() const noexcept;
    void deleteWhenStillDetached();

    /** Stops clicks on the component and its descendants from taking the keyboard focus, except
        on those that want it (fields) and what lies inside them. */
    static void leaveFocusToFieldsOnly (juce::Component&);

    /** True when the component, or one of its parents inside the overlay, wants the focus. */
    bool isWithinFocusableControl (const juce::Component*) const;

    juce::String title, message;
    std::unique_ptr<juce::Component> content;
    std::vector<DialogButtonSpec> specs;
    juce::OwnedArray<DialogButton> buttons;
    std::function<void (int)> onResult;
    int contentWidth = 20, contentHeight = 20, bodyHeight = 80;
    juce::Rectangle<int> cardBounds;
    bool dismissed = false;
    std::optional<int> dismissedWith;
    const juce::Component* window = nullptr;   // the registry key: the top-level it was shown in
    KeyboardConfinement keyboard { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HarvaneDialogOverlay)
};

} // namespace harvane
