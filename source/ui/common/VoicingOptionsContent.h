#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "state/AppState.h"

namespace harvane
{

class HarvaneDialogOverlay;

/** The body of the "Voicing Options" dialog: "Equal Voice Mode" (every chord sounds with the
    same number of notes) and "Double bass" (the lowest note again one or two octaves lower).

    It edits the model directly: each click or octave choice that changes a value writes it and
    posts the model's change message at once, so closing the dialog in any way keeps every change.
    It keeps no copy of the options. 412 × 82 logical pixels. Message thread only.
*/
class VoicingOptionsContent  : public juce::Component
{
public:
    explicit VoicingOptionsContent (AppState& model);

    /** "-1" (id 1) or "-2" (id 2) octaves; enabled only while "Double bass" is on. */
    juce::ComboBox octaveBox;

    /** Row one's hit area (equal voices) spans the whole width; row two's (double bass) only
        its box and label, so a click beside the octave box does not flip it. */
    juce::Rectangle<int> getEqualVoicesHitArea() const    { return { 0, 0, getWidth(), 28 }; }
    static juce::Rectangle<int> getDoubleBassHitArea()    { return { 0, 38, 120, 28 }; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    void paintCheckRow (juce::Graphics&, int y, bool checked, const juce::String& label) const;
    void octaveChosen();

    AppState& model;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VoicingOptionsContent)
};

/** Shows the "Voicing Options" dialog on the model in the window that holds the anchor, with one
    button, "Done"; "Done", Escape and a click outside all just close it. Returns the overlay. */
HarvaneDialogOverlay* showVoicingOptionsDialog (juce::Component* anchor, AppState& model);

} // namespace harvane
