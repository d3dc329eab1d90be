/*
 * Paints the duration glyph, the optional melody note and a hover pill, and forwards a click to
 * onOpen. beats, melodyNote and hovered are public fields read afresh on each paint; mouseEnter
 * and mouseExit flip hovered and repaint.
 */
#include "ui/progression/NoteValueIndicator.h"

#include "ui/common/ThemeFonts.h"
#include "ui/progression/ProgressionNoteGlyph.h"

namespace harvane
{

ProgressionComponent::Strip::NoteValueIndicator::NoteValueIndicator() = default;
ProgressionComponent::Strip::NoteValueIndicator::~NoteValueIndicator() = default;

void ProgressionComponent::Strip::NoteValueIndicator::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto withMelodyNote = melodyNote.isNotEmpty();

    if (hovered)
    {
        // a pill around the glyph alone, or around glyph and melody note
        const auto pillWidth = withMelodyNote ? w : h + 4;
        // The pill is centred on the width: for w 40, h 20 and no melody note it is 24 wide and
        // starts at x 8.
        const auto pill = juce::Rectangle<int> (w / 2 - pillWidth / 2, 0, pillWidth, h - 1).toFloat();

        g.setColour (palette::chipFillHover.get());
        g.fillRoundedRectangle (pill, 4.0f);
        g.setColour (palette::outline.get());
        // The outline sits half a pixel in, so its one-pixel stroke covers whole pixels inside the
        // filled pill.
        g.drawRoundedRectangle (pill.getX() + 0.5f, 0.5f, (float) (pillWidth - 1), (float) (h - 2), 4.0f, 1.0f);
    }

    // With a melody note the glyph moves to 30% of the width, leaving the part from 48% on for the
    // note text.
    drawProgressionNoteGlyph (g, (float) w * (withMelodyNote ? 0.3f : 0.5f), (float) h * 0.72f, beats,
                              palette::primaryText.get(), 4.5f, 3.2f, 11.0f);

    if (withMelodyNote)
    {
        g.setColour (palette::secondaryText.get());
        g.setFont (sansFont (10.0f, 0));
        g.drawText (melodyNote, juce::Rectangle<int> ((int) ((float) w * 0.48f), 0, (int) ((float) w * 0.52f) - 1, h),
                    juce::Justification::centredLeft, false);
    }
}

void ProgressionComponent::Strip::NoteValueIndicator::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void ProgressionComponent::Strip::NoteValueIndicator::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void ProgressionComponent::Strip::NoteValueIndicator::mouseUp (const juce::MouseEvent& e)
{
    // a press that slid off before the release opens nothing
    const auto position = e.getPosition();

    if (getLocalBounds().contains (position) && hitTest (position.x, position.y) && onOpen != nullptr)
        onOpen (beats, this);
}

} // namespace harvane
