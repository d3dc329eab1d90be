/*
 * Builds and runs the save dialog for the current progression. showSaveProgressionDialog fills a
 * SaveDialogContent with the active entry's folder and name, hands it to a HarvaneDialogOverlay
 * with two or three buttons, and copies one SaveDialogState into each callback. Every edit re-runs
 * updateButtonStates, Return picks a button by whether the folder is still the opening one, and
 * Escape dismisses. When the overlay reports a result, saveForResult reads the fields, which are
 * still alive, and then updates the active entry, saves a new one, or does nothing. The content
 * sends the first key that reaches its dialog into the name field, and its arrow pad offers the
 * folders that already hold progressions.
 */
#include "ui/progression/SaveProgressionDialog.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include "ui/common/HarvaneDialogOverlay.h"
#include "ui/common/ThemeFonts.h"
#include "ui/progression/LibraryFolderGroups.h"

namespace harvane
{
namespace
{
    constexpr ColourPair fieldFill           { 0xFF2C2E39, 0xFFF7F3EB };
    constexpr ColourPair fieldOutline        { 0xFF4A4D5A, 0xFFDDD6CF };
    constexpr ColourPair fieldFocusedOutline { 0xFF253829, 0xFFC5DDCB };

    constexpr int contentWidth = 412;
    constexpr int contentHeight = 102;
    // Button indices in the order showSaveProgressionDialog lists them: 0 is Cancel, 1 is "Save
    // New" (or "Save"), and 2 is "Save Existing", which exists only when there is an active entry.
    constexpr int saveNewIndex = 1;
    constexpr int saveExistingIndex = 2;

    // notify decides whether onTextChange fires, so the fills at opening stay silent while a
    // folder menu choice refreshes the buttons.
    void setTextWithCaretAtEnd (juce::TextEditor& field, const juce::String& text, bool notify)
    {
        field.setText (text, notify);
        field.moveCaretToEnd();
    }

    /** What the dialog does with its result: save over the active entry, save a new one, or
        nothing. The content is still alive while the overlay reports its result. */
    void saveForResult (AppState& model, const SaveDialogState& dialog, int result)
    {
        const auto name = dialog.content->nameField.getText().trim();
        const auto folder = dialog.content->folderField.getText().trim();

        // A blank or whitespace-only name saves nothing, whatever the result, including Cancel (0)
        // and Escape (-1).
        if (name.isEmpty())
            return;

        // "Save Existing" overwrites only while the folder field still names the opening folder;
        // it returns in either case and never falls through to a new save.
        if (dialog.hasActive && result == saveExistingIndex)
        {
            if (folderUnchanged (dialog))
                model.updateActiveSavedProgression (name);

            return;
        }

        // Reached for "Save New", or for "Save" when there is no active entry (both index 1);
        // Cancel and Escape fail this test.
        if (result == saveNewIndex && folder.isNotEmpty())
            model.saveProgressionAs (name, folder);
    }
} // namespace

//==============================================================================
SaveDialogContent::ArrowPad::ArrowPad()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

SaveDialogContent::ArrowPad::~ArrowPad() = default;

void SaveDialogContent::ArrowPad::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void SaveDialogContent::ArrowPad::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void SaveDialogContent::ArrowPad::mouseUp (const juce::MouseEvent& event)
{
    // Fires only when the press is released inside the pad, so a press dragged off the pad does
    // nothing.
    if (getLocalBounds().contains (event.getPosition()) && onClick)
        onClick();
}

void SaveDialogContent::ArrowPad::paint (juce::Graphics& g)
{
    const auto centre = getLocalBounds().toFloat().getCentre();
    juce::Path arrow;
    // A downward triangle 8 wide and 5 high around the centre: its top edge is at y - 2 and its
    // tip at y + 3.
    arrow.addTriangle (centre.x - 4.0f, centre.y - 2.0f, centre.x + 4.0f, centre.y - 2.0f, centre.x, centre.y + 3.0f);

    g.setColour ((hovered ? palette::primaryText : palette::secondaryText).get());
    g.fillPath (arrow);
}

//==============================================================================
SaveDialogContent::SaveDialogContent (AppState* modelToUse)
    : model (modelToUse)
{
    folderLabel.setText ("Save progression in:", juce::dontSendNotification);
    folderLabel.setFont (sansFont (18.0f, 0));
    folderLabel.setColour (juce::Label::textColourId, palette::secondaryText.get());
    folderLabel.setBorderSize (juce::BorderSize<int> (0));
    addAndMakeVisible (folderLabel);

    styleTextEditor (folderField, juce::String::fromUTF8 ("Choose or create a folder\xe2\x80\xa6"));
    styleTextEditor (nameField, juce::String::fromUTF8 ("Progression name\xe2\x80\xa6"));

    // Both fields forward to the same three callbacks. The callbacks are still empty here, so each
    // lambda checks its callback when it is called rather than when it is made.
    for (auto* field : { &folderField, &nameField })
    {
        field->onTextChange = [this] { if (onTextChanged) onTextChanged(); };
        field->onReturnKey = [this] { if (onReturn) onReturn(); };
        field->onEscapeKey = [this] { if (onEscape) onEscape(); };
        addAndMakeVisible (*field);
    }

    // Added after the fields, so it lies on top of the folder field's right end.
    arrowPad.onClick = [this] { showFolderMenu(); };
    addAndMakeVisible (arrowPad);

    setSize (contentWidth, contentHeight);
}

SaveDialogContent::~SaveDialogContent()
{
    // Stops listening to the dialog before firstKeyListener is destroyed; keyHost is a
    // SafePointer, so it is null if the dialog was deleted first.
    if (keyHost != nullptr)
        keyHost->removeKeyListener (&firstKeyListener);
}

juce::StringArray SaveDialogContent::folderMenuNames() const
{
    juce::StringArray names;

    if (model == nullptr)
        return names;

    // Groups with no entries are skipped, so a folder without saved progressions never appears in
    // the menu.
    for (const auto& group : groupLibraryByFolder (model->savedProgressions, model->folders))
        if (! group.entries.empty())
            names.add (group.name);

    return names;
}

void SaveDialogContent::showFolderMenu()
{
    const auto names = folderMenuNames();

    if (names.isEmpty())
        return;

    juce::PopupMenu menu;

    // Item ids start at 1 because PopupMenu reports 0 for a dismissal. applyFolderMenuResult maps
    // them back: choosing the third name gives result 3, which selects names[2].
    for (int i = 0; i < names.size(); ++i)
        menu.addItem (i + 1, names[i], true, false);

    // Parented to the plug-in editor, the menu stays inside its window and scales with it.
    auto options = juce::PopupMenu::Options()
                       .withTargetComponent (&folderField)
                       .withMinimumWidth (folderField.getScreenBounds().getWidth())
                       .withParentComponent (findParentComponentOfClass<juce::AudioProcessorEditor>());

    // A menu takes no look from its parent component: it is given the dialog's.
    menu.setLookAndFeel (&getLookAndFeel());
    // The menu answers asynchronously, possibly after the dialog has closed, so the callback holds
    // a SafePointer and its own copy of names instead of this.
    menu.showMenuAsync (options, [content = juce::Component::SafePointer<SaveDialogContent> (this), names] (int result)
    {
        applyFolderMenuResult (content, names, result);
    });
}

void SaveDialogContent::applyFolderMenuResult (juce::Component::SafePointer<SaveDialogContent> content,
                                               const juce::StringArray& names, int result)
{
    // Ignores a deleted content, a dismissal (0), and any id outside 1..names.size().
    if (content == nullptr || result < 1 || result > names.size())
        return;

    // Notifying fires onTextChange, so the button states follow the chosen folder.
    setTextWithCaretAtEnd (content->folderField, names[result - 1], true);
}

void SaveDialogContent::parentHierarchyChanged()
{
    // Listens to the dialog around it: while the dialog itself has the focus, nothing was
    // clicked or typed yet.
    if (keyHost.getComponent() == getParentComponent())
        return;

    if (keyHost != nullptr)
        keyHost->removeKeyListener (&firstKeyListener);

    // The listener moves from the old parent to the new one, so it is attached to at most one
    // component at a time.
    keyHost = getParentComponent();

    if (keyHost != nullptr)
        keyHost->addKeyListener (&firstKeyListener);
}

bool SaveDialogContent::FirstKeyListener::keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent)
{
    // The focus stays on the dialog at opening, so that both placeholders show; typing starts
    // in the name field. Tab, Return and Escape are the dialog's.
    auto& name = content.nameField;

    // The key is passed on (false) when it did not come from the focused component, when it is
    // Tab, Return or Escape, or when the name field is not showing.
    if (juce::Component::getCurrentlyFocusedComponent() != originatingComponent
         || key.isKeyCode (juce::KeyPress::tabKey) || key.isKeyCode (juce::KeyPress::returnKey)
         || key.isKeyCode (juce::KeyPress::escapeKey) || ! name.isShowing())
        return false;

    // Moves the focus and then replays this same key in the name field, so the first typed
    // character is not lost.
    name.grabKeyboardFocus();
    return name.keyPressed (key);
}

void SaveDialogContent::resized()
{
    // Stacks the caption (24), a gap (6), the folder row (30), a gap (12) and the name row (30):
    // 102 in all, equal to contentHeight.
    auto area = getLocalBounds();
    folderLabel.setBounds (area.removeFromTop (24));
    area.removeFromTop (6);

    auto folderRow = area.removeFromTop (30);
    folderField.setBounds (folderRow);
    // The arrow takes the rightmost 26 pixels of the folder row, inset 2 pixels top and bottom;
    // because it was added later, it sits over the field.
    arrowPad.setBounds (folderRow.removeFromRight (26).reduced (0, 2));

    area.removeFromTop (12);
    nameField.setBounds (area.removeFromTop (30));
}

//==============================================================================
void styleTextEditor (juce::TextEditor& field, const juce::String& placeholder)
{
    field.setMultiLine (false, false);
    field.setReturnKeyStartsNewLine (false);
    field.setJustification (juce::Justification::centredLeft);

    field.setColour (juce::TextEditor::backgroundColourId, fieldFill.get());
    field.setColour (juce::TextEditor::outlineColourId, fieldOutline.get());
    field.setColour (juce::TextEditor::focusedOutlineColourId, fieldFocusedOutline.get());
    field.setColour (juce::TextEditor::textColourId, palette::primaryText.get());

    field.setFont (sansFont (14.0f, 0));
    // setFont applies only to text typed afterwards, so applyFontToAllText restyles the text
    // already in the field.
    field.applyFontToAllText (sansFont (14.0f, 0));
    field.setTextToShowWhenEmpty (placeholder, palette::mutedText.get());
}

bool folderUnchanged (const SaveDialogState& dialog)
{
    // Example: with "Jazz" as the opening folder, a field holding " jazz " counts as unchanged.
    return dialog.content->folderField.getText().trim().equalsIgnoreCase (dialog.openingFolder.trim());
}

void updateButtonStates (const SaveDialogState& dialog)
{
    const auto name = dialog.content->nameField.getText().trim();
    const auto folder = dialog.content->folderField.getText().trim();
    const auto buttonCount = dialog.overlay->getNumButtons();

    // The button count is checked so that each index exists; without an active entry there are
    // only Cancel and "Save".
    if (buttonCount > 1)
        dialog.overlay->setButtonEnabled (saveNewIndex, name.isNotEmpty() && folder.isNotEmpty());

    if (dialog.hasActive && buttonCount >= 3)
        dialog.overlay->setButtonEnabled (saveExistingIndex, name.isNotEmpty() && folderUnchanged (dialog));
}

HarvaneDialogOverlay* showSaveProgressionDialog (AppState& model, juce::Component* anchor)
{
    // The state is filled step by step and copied by value into each lambda. overlay is set only
    // when show returns, so the text, Return and Escape callbacks are assigned after that;
    // saveForResult never reads overlay.
    SaveDialogState dialog;
    dialog.hasActive = model.hasActiveSavedProgression();

    auto content = std::make_unique<SaveDialogContent> (&model);
    // A raw pointer is kept before ownership moves into the overlay; every later use goes through
    // it.
    dialog.content = content.get();

    dialog.openingFolder = dialog.hasActive ? model.getActiveFolderName() : juce::String();
    // Filled without notification; the single updateButtonStates call below sets the buttons.
    setTextWithCaretAtEnd (content->folderField, dialog.openingFolder, false);
    setTextWithCaretAtEnd (content->nameField, dialog.hasActive ? model.getActiveProgressionName() : juce::String(), false);

    std::vector<DialogButtonSpec> buttons;

    if (dialog.hasActive)
        buttons = { { "Cancel" }, { "Save New" }, { "Save Existing", true } };
    else
        buttons = { { "Cancel" }, { "Save", true } };

    // Return's default: "Save Existing" (2) when there is an active entry, otherwise "Save" (1).
    dialog.defaultIndex = dialog.hasActive ? saveExistingIndex : saveNewIndex;

    dialog.overlay = HarvaneDialogOverlay::show (anchor, "Save Progression", std::move (content), std::move (buttons),
                                                 [&model, dialog] (int result) { saveForResult (model, dialog, result); });

    dialog.content->onTextChanged = [dialog] { updateButtonStates (dialog); };
    // Runs once so the buttons are right before any edit happens.
    updateButtonStates (dialog);

    dialog.content->onReturn = [dialog]
    {
        // With an active entry and a changed folder, Return presses "Save New" instead of the
        // default.
        const auto pressesDefault = ! dialog.hasActive || folderUnchanged (dialog);
        dialog.overlay->triggerButton (pressesDefault ? dialog.defaultIndex : saveNewIndex);
    };

    // -1 matches no button index, so saveForResult saves nothing.
    dialog.content->onEscape = [overlay = dialog.overlay] { overlay->dismiss (-1); };
    return dialog.overlay;
}

} // namespace harvane
