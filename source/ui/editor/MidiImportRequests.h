#pragma once

#include <juce_core/juce_core.h>

#include <memory>

#include "audio/MidiFileReading.h"
#include "theory/KeyInfo.h"
#include "theory/MeterGroupings.h"

namespace harvane
{

class HarvaneAudioProcessorEditor;
class DetectChordsContent;
class HarmonizeMelodyContent;

/** What the Detect Chords dialog held when "Detect" was pressed, kept by value so the import can
    run after the dialog is gone. */
struct DetectChordsRequest
{
    HarvaneAudioProcessorEditor* editor = nullptr;
    juce::File midiFile;
    std::shared_ptr<const MidiFileReading> reading;     ///< the dialog's reading of the file; null: read it
    KeyInfo key;
    float bpm = 120.0f;                 ///< 20..300; the tempo parameter clamps it further
    float harmonicRhythm = 0.0f;        ///< beats per chord; 0 in Auto mode
    bool ignoreExtensions = false;
    float offsetBeats = 0.0f;
    int meterNumerator = 4, meterDenominator = 4;
    BeatGrouping grouping {};
    int precision = 1;                  ///< 0 Broad, 1 Balanced, 2 Detailed
    int minimumSlices = 1;              ///< the minimum note value in half-beat slices, at least 1
};

/** The minimum note value in beats as half-beat slices: twice the value, halves rounded away from
    zero, at least 1 (0.25 → 1, 1 → 2, 1.5 → 3). */
int minimumSlicesForNoteValue (float beats);

/** The request a Detect Chords body holds now. */
DetectChordsRequest makeDetectChordsRequest (HarvaneAudioProcessorEditor* editor, const juce::File& midiFile,
                                             const DetectChordsContent& body);

/** What the Harmonize Melody dialog held when "Harmonize" was pressed, kept by value. */
struct HarmonizeMelodyRequest
{
    HarvaneAudioProcessorEditor* editor = nullptr;
    juce::File midiFile;
    std::shared_ptr<const MidiFileReading> reading;     ///< the dialog's reading of the file; null: read it
    KeyInfo key;
    float bpm = 120.0f;                 ///< 20..300; the tempo parameter clamps it further
    float harmonicRhythm = 4.0f;        ///< beats per placeholder
    float offsetBeats = 0.0f;           ///< beats from the first note to the grid
};

/** The request a Harmonize Melody body holds now. */
HarmonizeMelodyRequest makeHarmonizeMelodyRequest (HarvaneAudioProcessorEditor* editor, const juce::File& midiFile,
                                                   const HarmonizeMelodyContent& body);

} // namespace harvane
