/*
 * Reads the MIDI file once in the constructor, keeps that reading shared for the harmonization
 * step and records whether any notes overlap. The base dialog body lays out the key, tempo, offset
 * and note-value controls. The mouse handlers send clicks on the key box to the key popup and
 * clicks on a note-value button to the harmonic rhythm. paint draws the labels and then, in one
 * shared row, either the polyphony error or the chord-count preview.
 */
#include "ui/common/HarmonizeMelodyContent.h"

namespace harvane
{

HarmonizeMelodyContent::HarmonizeMelodyContent (const juce::File& midiFile, const KeyInfo& keyToShow)
    : MidiImportDialogBody (58, 124, 208)
{
    // The key is stored twice, once as the current key and once as the key the dialog opened with.
    key = initialKey = keyToShow;

    reading = std::make_shared<const MidiFileReading> (readMidiFile (midiFile));
    ticksPerQuarter = reading->ticksPerQuarter;
    endTime = reading->endTime;

    // This check runs once, so the error message and allowsHarmonization see the same answer for
    // the dialog's whole life.
    polyphonic = hasSimultaneousNotes (noteSpansOf (reading->notes), ticksPerQuarter);
    initControls (reading->bpm, 0.0f, 412, 256);
}

HarmonizeMelodyContent::~HarmonizeMelodyContent() = default;

int HarmonizeMelodyContent::computeChordCount() const
{
    // With no timing or an empty file, -1 is returned, which is outside 1..60, so
    // allowsHarmonization refuses it.
    if (ticksPerQuarter <= 0 || endTime <= 0.0)
        return -1;

    // The placeholders run to the end of the file, not to the last note.
    return previewChordCount ((double) getOffset() * ticksPerQuarter, endTime, ticksPerQuarter, harmonicRhythm);
}

void HarmonizeMelodyContent::mouseMove (const juce::MouseEvent& event)
{
    const auto p = event.getPosition();
    updateHover (keyHovered, getKeyBoxBounds().contains (p));
    updateHover (hoveredNoteValue, noteValueButtonAt (p));
    setMouseCursor (keyHovered || hoveredNoteValue >= 0 ? juce::MouseCursor::PointingHandCursor
                                                        : juce::MouseCursor::NormalCursor);
}

void HarmonizeMelodyContent::mouseExit (const juce::MouseEvent&)
{
    updateHover (keyHovered, false);
    updateHover (hoveredNoteValue, -1);
}

void HarmonizeMelodyContent::mouseUp (const juce::MouseEvent& event)
{
    const auto p = event.getPosition();

    if (getKeyBoxBounds().contains (p))
    {
        openKeyPopup();
    }
    else if (const auto button = noteValueButtonAt (p); button >= 0)
    {
        // The preview is recounted at once, so the chord count shown follows the new rhythm.
        harmonicRhythm = noteValueForIndex (button);
        updateChordCountPreview();
    }
}

void HarmonizeMelodyContent::paint (juce::Graphics& g)
{
    const auto w = getWidth();

    paintLabel (g, "Key", { 0, 0, 50, 36 });
    paintLabel (g, "BPM", { 0, 50, 50, 36 });
    paintLabel (g, "Harmonic Rhythm", { 0, 100, w, 20 });
    paintKeyBox (g);
    paintNoteValueButtons (g, harmonicRhythm);

    const juce::Rectangle<int> messageRow (0, 168, w, 36);

    // A polyphonic file shows only the error in that row, never a chord count.
    if (polyphonic)
        paintError (g, "The MIDI must be a monophonic melody. Multiple simultaneous notes detected.", messageRow);
    else
        paintChordCountMessage (g, messageRow);

    paintOffsetRow (g, 50);
}

} // namespace harvane
