/*
 * Lays out and runs the lower-structure popup. Twelve NoteButtons read and toggle the popup's
 * selection, Clear empties it, and Done hands it to onDone before closing the surrounding call-out
 * box. Each NoteButton keeps a reference to its popup and paints from popup.selection, so every
 * change to the selection is followed by a repaint.
 */
#include "ui/picker/LowerStructurePopup.h"

#include "theory/NoteNames.h"
#include "ui/common/ThemeFonts.h"
#include "ui/picker/PickerLooks.h"

namespace harvane
{

LowerStructurePopup::LowerStructurePopup (const juce::StringArray& initialSelection)
    : selection (initialSelection)
{
    clearButton.setColour (juce::TextButton::buttonColourId, pickerLooks::inactive.fill.get());
    clearButton.setColour (juce::TextButton::textColourOffId, palette::primaryText.get());
    clearButton.onClick = [this]
    {
        // Clear only empties and repaints. It reports nothing, so the caller's chord changes only
        // through Done.
        selection.clear();
        repaintNoteButtons();
    };

    doneButton.setColour (juce::TextButton::buttonColourId, palette::accentGreen.get());
    doneButton.setColour (juce::TextButton::textColourOffId, palette::inkOnAccent.get());
    doneButton.onClick = [this]
    {
        // the box may go away with this popup inside it, so nothing of the popup is touched after
        // onDone; the call-out box is looked up first
        auto* box = findParentComponentOfClass<juce::CallOutBox>();

        if (onDone != nullptr)
            onDone (selection);

        if (box != nullptr)
            box->dismiss();
    };

    addAndMakeVisible (clearButton);
    addAndMakeVisible (doneButton);

    // Buttons are created in noteNames order, which resized relies on: indices 0 to 5 form the top
    // row and the rest the second row.
    for (const auto& name : noteNames())
    {
        // A sharp name is labelled with both spellings by looking up the same pitch class with
        // flats, as in "C#/Db". The button's note stays the sharp name the selection holds.
        const auto enharmonic = name.containsChar ('#') ? name + "/" + noteNameForPitchClass (pitchClassFromName (name), true)
                                                        : name;
        auto* button = noteButtons.add (new NoteButton (*this, name, enharmonic));
        button->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        addAndMakeVisible (button);
    }

    // Setting the size lays out the buttons that were just added.
    setSize (340, 162);
}

void LowerStructurePopup::paint (juce::Graphics& g)
{
    g.fillAll (palette::popupSurface.get());

    g.setFont (sansFont (14.0f, mediumWeight));
    g.setColour (palette::primaryText.get());
    // Below 40 px of height, the title band shrinks to what is left under its 12 px top offset and
    // never goes negative. Otherwise it is 28 px high and ends at 40, where the note rows start.
    const auto titleHeight = getHeight() < 40 ? juce::jmax (0, getHeight() - 12) : 28;
    g.drawText ("Set Lower Structure", juce::Rectangle<int> (0, 12, getWidth(), titleHeight), juce::Justification::centred);
}

void LowerStructurePopup::resized()
{
    // Six buttons per row share the width less 48, which is two 14 margins and five 4 gaps.
    // Example: 340 wide gives (340 - 48) / 6 = 48 per button.
    const auto buttonWidth = (getWidth() - 48) / 6;

    // Rows sit at y 40 and 77, 32 high with a 5 gap between them. A very narrow popup clamps the
    // widths at 0.
    for (int i = 0; i < noteButtons.size(); ++i)
        noteButtons[i]->setBounds (14 + (i % 6) * (buttonWidth + 4), i < 6 ? 40 : 77, juce::jmax (0, buttonWidth), 32);

    clearButton.setBounds (14, 119, 70, 28);
    doneButton.setBounds (getWidth() - 94, 119, 80, 28);
}

void LowerStructurePopup::toggleNote (const juce::String& note)
{
    if (selection.contains (note))
        selection.removeString (note);
    else
        selection.add (note);

    // Repainting the popup redraws every NoteButton from the new selection.
    repaint();
}

void LowerStructurePopup::repaintNoteButtons()
{
    for (auto* button : noteButtons)
        button->repaint();
}

//==============================================================================
LowerStructurePopup::NoteButton::NoteButton (LowerStructurePopup& owner, const juce::String& noteName, const juce::String& buttonLabel)
    : note (noteName), label (buttonLabel), popup (owner)
{
}

void LowerStructurePopup::NoteButton::mouseUp (const juce::MouseEvent& event)
{
    // A release outside the button cancels the click and changes nothing.
    if (! getLocalBounds().contains (event.getPosition()))
        return;

    popup.toggleNote (note);
    repaint();
}

void LowerStructurePopup::NoteButton::paint (juce::Graphics& g)
{
    // The look is read from the popup's selection, not from state kept in the button, so Clear and
    // the initial selection show without any update to each button.
    const auto& look = popup.selection.contains (note) ? pickerLooks::active : pickerLooks::inactive;
    paintToggleShape (g, getLocalBounds().toFloat(), look, 6.0f);

    g.setColour (look.text.get());
    g.setFont (monoFont (12.0f, 0));
    g.drawText (label, getLocalBounds(), juce::Justification::centred);
}

} // namespace harvane
