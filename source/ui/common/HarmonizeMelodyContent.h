#pragma once

#include <vector>

#include "theory/DetectionRecords.h"
#include "ui/common/MidiImportDialogBody.h"

namespace harvane
{

/** The body of the "Harmonize Melody" dialog: the key, the tempo, the harmonic rhythm (how
    many beats each placeholder chord lasts) and an offset, a preview of how many chords the
    harmonization makes, and a refusal of MIDI that is not a single melody line.
    412 × 256 logical pixels.

    The workflow enables "Harmonize" exactly when the preview lies in 1..60 and polyphonic is
    false, and reads the file again when harmonizing.
*/
class HarmonizeMelodyContent  : public MidiImportDialogBody
{
public:
    /** Reads the MIDI file (with readMidiFile, as the harmonization will), taking its tempo
        (120 when none). */
    HarmonizeMelodyContent (const juce::File& midiFile, const KeyInfo& key);

    ~HarmonizeMelodyContent() override;

    /** True when two notes of the melody sound together: harmonization is refused. */
    bool polyphonic = false;

    /** The melody read from the file. */
    std::vector<TimedNote> notes;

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
