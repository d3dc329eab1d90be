#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "state/AppState.h"

namespace harvane
{

class HarvaneDialogOverlay;

/** The body of the "Save Progression" dialog: a "Save progression in:" caption, a folder field
    with a drop-down arrow that lists the folders holding saved progressions, and a name field.
    412 by 102 logical pixels; it paints nothing itself. The dialog's flow (showSaveProgressionDialog)
    wires the three callbacks.

    The dialog opens with the focus on itself, so both placeholders show; the first key typed
    (other than Tab, Return and Escape, which the dialog answers) goes into the name field, as
    does a click on it.
*/
class SaveDialogContent  : public juce::Component
{
public:
    /** The drop-down arrow at the right end of the folder field. */
    class ArrowPad  : public juce::Component
    {
    public:
        ArrowPad();
        ~ArrowPad() override;

        std::function<void()> onClick;
        bool hovered = false;

        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArrowPad)
    };

    explicit SaveDialogContent (AppState* model);
    ~SaveDialogContent() override;

    std::function<void()> onTextChanged;   ///< after every edit in either field
    std::function<void()> onReturn;        ///< Return pressed in either field
    std::function<void()> onEscape;        ///< Escape pressed in either field

    AppState* model;
    juce::Label folderLabel;
    juce::TextEditor folderField;
    juce::TextEditor nameField;
    ArrowPad arrowPad;

    /** The names of the folders that hold at least one saved progression, in folder order,
        matched as the library places entries (trimmed, ignoring letter case). */
    juce::StringArray folderMenuNames() const;

    /** Opens the menu of folderMenuNames() at the folder field, inside the plug-in editor; does
        nothing when no folder holds a saved progression. */
    void showFolderMenu();

    /** What a choice in the folder menu does: item r (counted from 1) of names becomes the folder
        field's text, with a change notification; 0 (dismissed) or a deleted content does nothing. */
    static void applyFolderMenuResult (juce::Component::SafePointer<SaveDialogContent> content,
                                       const juce::StringArray& names, int result);

    void parentHierarchyChanged() override;
    void resized() override;

private:
    /** Hears the keys that reach the dialog around the content. */
    struct FirstKeyListener  : public juce::KeyListener
    {
        explicit FirstKeyListener (SaveDialogContent& owner) : content (owner) {}
        bool keyPressed (const juce::KeyPress&, juce::Component* originatingComponent) override;
        SaveDialogContent& content;
    };

    juce::Component::SafePointer<juce::Component> keyHost;   // the dialog it listens to
    FirstKeyListener firstKeyListener { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SaveDialogContent)
};

/** Gives a text field of the dialog its look: single line, Return reaching onReturnKey, the
    theme's colours and sansFont 14, and the placeholder in muted text. */
void styleTextEditor (juce::TextEditor& field, const juce::String& placeholder);

/** What the save dialog fixes when it opens. */
struct SaveDialogState
{
    HarvaneDialogOverlay* overlay = nullptr;
    SaveDialogContent* content = nullptr;
    bool hasActive = false;         ///< the session came from an entry that still exists
    juce::String openingFolder;     ///< that entry's folder at opening, or empty
    int defaultIndex = 1;           ///< the button Return presses when the folder is unchanged
};

/** True when the folder field holds the opening folder, both trimmed, ignoring letter case. */
bool folderUnchanged (const SaveDialogState& dialog);

/** Enables "Save New"/"Save" while name and folder are both filled, and "Save Existing" while
    the name is filled and the folder unchanged. "Cancel" stays enabled. */
void updateButtonStates (const SaveDialogState& dialog);

/** Shows the "Save Progression" dialog over the window that holds the anchor (the progression
    panel) and returns its overlay.

    With an active entry, the fields start with its folder and name and the buttons are "Cancel",
    "Save New" and "Save Existing"; otherwise they start empty with "Cancel" and "Save". Return
    presses "Save Existing" (or "Save") while the folder is unchanged, else "Save New"; a disabled
    button is never pressed. Saving goes through AppState::saveProgressionAs or
    AppState::updateActiveSavedProgression, which write the library and set the toast's text
    (" saved", " updated", or the failure).
*/
HarvaneDialogOverlay* showSaveProgressionDialog (AppState& model, juce::Component* anchor);

} // namespace harvane
