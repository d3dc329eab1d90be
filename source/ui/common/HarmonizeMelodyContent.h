#pragma once

#include <memory>

#include "audio/MidiFileReading.h"
#include "ui/common/MidiImportDialogBody.h"

namespace harvane
{

/** The body of the "Harmonize Melody" dialog: the key, the tempo, the harmonic rhythm (how
    many beats each placeholder chord lasts) and an offset, a preview of how many chords the
    harmonization makes, and a refusal of MIDI that is not a single melody line.
    412 × 256 logical pixels.

    The workflow enables "Harmonize" exactly when the preview lies in 1..60 and polyphonic is
    false, and harmonizes the notes this body read.
*/
class HarmonizeMelodyContent  : public MidiImportDialogBody
{
public:
    /** Reads the MIDI file with readMidiFile, taking its tempo (120 when none), and keeps the
        reading for the harmonization. */
    HarmonizeMelodyContent (const juce::File& midiFile, const KeyInfo& key);

    ~HarmonizeMelodyContent() override;

    /** True when two notes of the melody sound together: harmonization is refused. */
    bool polyphonic = false;

    /** The file as this dialog read it, melody included; the harmonization that follows uses
        it instead of reading the file again. Never null. */
    std::shared_ptr<const MidiFileReading> reading;

    /** The rule for "Harmonize" given a preview: 1..60 chords, and the MIDI a single line. */
    bool allowsHarmonization (int chordCount) const noexcept
    {
        return chordCount >= 1 && chordCount <= 60 && ! polyphonic;
    }

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    int computeChordCount() const override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HarmonizeMelodyContent)
};

} // namespace harvane
