#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace harvane
{

/** The "Set Lower Structure" popup of the chord picker: twelve note buttons, "Clear" and
    "Done". The notes chosen go under the picker's chord: one makes a hybrid chord, several a
    polychord.

    Only "Done" reports the selection (through onDone, then it dismisses the call-out box around
    the popup); "Clear" only empties the selection, and closing the box any other way reports
    nothing. 340 x 162 logical pixels; message thread only.
*/
class LowerStructurePopup  : public juce::Component
{
public:
    /** A popup showing the given notes (sharp names, "C" ... "B") as chosen. */
    explicit LowerStructurePopup (const juce::StringArray& initialSelection);

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Called by "Done" with the chosen notes. */
    std::function<void (const juce::StringArray&)> onDone;

    /** The chosen notes in sharp spelling, in the order they were chosen. */
    juce::StringArray selection;

    /** One of the twelve notes; a click adds it to the selection or takes it out. */
    class NoteButton  : public juce::Component
    {
    public:
        NoteButton (LowerStructurePopup& owner, const juce::String& noteName, const juce::String& buttonLabel);

        void mouseUp (const juce::MouseEvent& event) override;
        void paint (juce::Graphics& g) override;

        const juce::String note;   ///< the sharp name the selection holds
        const juce::String label;  ///< "C", "C#/Db" ...

    private:
        LowerStructurePopup& popup;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteButton)
    };

    juce::TextButton clearButton { "Clear" };
    juce::TextButton doneButton { "Done" };
    juce::OwnedArray<NoteButton> noteButtons;

private:
    void toggleNote (const juce::String& note);
    void repaintNoteButtons();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LowerStructurePopup)
};

} // namespace harvane
