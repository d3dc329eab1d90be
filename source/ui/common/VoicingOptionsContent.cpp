/*
 * Builds the body of the voicing options dialog from two hand-drawn check rows and an octave combo
 * box, all reading and writing the model's equalVoices, dupBass and dupBassOct. mouseUp tests each
 * click against the two rows' hit areas; a click on a row flips that field, posts the model's
 * change message and repaints. The octave box writes through octaveChosen, and its enabled state
 * follows dupBass.
 */
#include "ui/common/VoicingOptionsContent.h"

#include "ui/common/DialogCheckBox.h"
#include "ui/common/HarvaneDialogOverlay.h"
#include "ui/common/ThemeFonts.h"

namespace harvane
{
namespace
{
constexpr int rowHeight = 28;
// The y of getDoubleBassHitArea; the octave box at y 40 sits inside this 28-pixel row.
constexpr int doubleBassRowY = 38;
} // namespace

VoicingOptionsContent::VoicingOptionsContent (AppState& modelToEdit)
    : model (modelToEdit)
{
    octaveBox.addItem ("-1", 1);
    octaveBox.addItem ("-2", 2);
    // jlimit keeps a stored value outside 1..2 from leaving the box blank: 0 shows "-1", 3 shows
    // "-2".
    octaveBox.setSelectedId (juce::jlimit (1, 2, model.dupBassOct), juce::dontSendNotification);

    octaveBox.setColour (juce::ComboBox::backgroundColourId, palette::chipFill.get());
    octaveBox.setColour (juce::ComboBox::outlineColourId, palette::secondaryText.get());
    octaveBox.setColour (juce::ComboBox::arrowColourId, palette::secondaryText.get());
    octaveBox.setColour (juce::ComboBox::textColourId, palette::primaryText.get());
    octaveBox.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    octaveBox.onChange = [this] { octaveChosen(); };
    // Only the user's own opening of the menu changes the octave: with the keyboard focus the
    // box would open on Return (which belongs to "Done") and step on the arrow keys unseen.
    octaveBox.setWantsKeyboardFocus (false);

    octaveBox.setEnabled (model.dupBass);
    addAndMakeVisible (octaveBox);
    setSize (412, 82);
}

void VoicingOptionsContent::octaveChosen()
{
    // The ids equal the octave counts, and jlimit turns a cleared box's id 0 into 1.
    const auto octaves = juce::jlimit (1, 2, octaveBox.getSelectedId());

    // An unchanged value posts no change message.
    if (octaves == model.dupBassOct)
        return;

    model.dupBassOct = octaves;
    model.sendChangeMessage();
}

void VoicingOptionsContent::resized()
{
    // x 128 leaves the 120-pixel-wide double bass hit area clear, so a click on the box never
    // flips that row.
    octaveBox.setBounds (128, 40, 64, 24);
}

void VoicingOptionsContent::paintCheckRow (juce::Graphics& g, int y, bool checked, const juce::String& label) const
{
    paintDialogCheckBox (g, { 0.0f, (float) y + 6.0f }, checked);

    g.setColour (palette::secondaryText.get());
    g.setFont (sansFont (15.0f, mediumWeight));
    g.drawText (label, 24, y, getWidth() - 24, rowHeight, juce::Justification::centredLeft, true);
}

void VoicingOptionsContent::paint (juce::Graphics& g)
{
    paintCheckRow (g, 0, model.equalVoices, "Equal Voice Mode: all chords have same number of voices");
    paintCheckRow (g, doubleBassRowY, model.dupBass, "Double bass");

    // The label drops to half alpha (128 of 255) while the octave box is disabled.
    g.setColour (palette::secondaryText.get().withAlpha ((juce::uint8) (model.dupBass ? 255 : 128)));
    g.setFont (sansFont (15.0f, mediumWeight));
    g.drawText ("octave", octaveBox.getRight() + 8, doubleBassRowY, 80, rowHeight,
                juce::Justification::centredLeft, false);
}

void VoicingOptionsContent::mouseMove (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    const auto onRow = getEqualVoicesHitArea().contains (p) || getDoubleBassHitArea().contains (p);
    setMouseCursor (onRow ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

void VoicingOptionsContent::mouseUp (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();

    // The hit areas span y 0..27 and 38..65, so a point lies in at most one. The gap between them
    // and anything right of x 120 on row two return without change.
    if (getEqualVoicesHitArea().contains (p))
    {
        model.equalVoices = ! model.equalVoices;
    }
    else if (getDoubleBassHitArea().contains (p))
    {
        model.dupBass = ! model.dupBass;
        octaveBox.setEnabled (model.dupBass);
    }
    else
    {
        return;
    }

    model.sendChangeMessage();
    repaint();
}

HarvaneDialogOverlay* showVoicingOptionsDialog (juce::Component* anchor, AppState& model)
{
    // The callback ignores the button index because each change is already written.
    return HarvaneDialogOverlay::show (anchor, "Voicing Options", std::make_unique<VoicingOptionsContent> (model),
                                       { { "Done", true } }, [] (int) {});
}

} // namespace harvane
