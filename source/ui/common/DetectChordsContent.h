#pragma once

#include <memory>

#include "audio/CaptureRecords.h"
#include "audio/MidiFileReading.h"
#include "theory/MeterGroupings.h"
#include "ui/common/MidiImportDialogBody.h"

namespace harvane
{

/** The body of the "Detect Chords" and "Re-analyze MIDI" dialogs: every setting of chord
    detection over time (key, tempo, meter and beat grouping, Auto or Fixed mode, minimum note
    value or harmonic rhythm, precision, offset, ignoring extensions), a preview of how many
    chords a Fixed-mode detection makes, and a refusal of MIDI in which no two notes ever sound
    together. It runs no detection: the workflow reads its values when the action button is
    pressed. 412 × 474 logical pixels.

    The workflow enables the action button exactly when the preview is -2 (Auto) or 1..60 and
    monophonic is false.
*/
class DetectChordsContent  : public MidiImportDialogBody
{
public:
    /** Reads the MIDI file with readMidiFile, taking its tempo (120 when none) and its meter over
        the given one (each raised to at least 1), and keeps the reading for the import. A file
        that cannot be read leaves no notes, which counts as monophonic. */
    DetectChordsContent (const juce::File& midiFile, const KeyInfo& key, int meterNumerator, int meterDenominator);

    /** Restores the settings of the last detection for re-analysis, showing the given BPM. */
    DetectChordsContent (const MidiImportSession& session, float bpm);

    ~DetectChordsContent() override;

    bool autoMode = true;                 ///< Detection Mode "Auto" (true) or "Fixed"
    float minimumNoteValue = 0.5f;        ///< shortest Auto-mode chord, in quarter-note beats
    int hoveredPrecision = -1, hoveredMode = -1;
    bool meterHovered = false, groupingHovered = false;
    bool ignoreExtensions = false;
    bool silenceTrimmed = true;           ///< which note on trimming is shown; the workflow sets it
    int precision = 1;                    ///< 0 "Broad", 1 "Balanced", 2 "Detailed"
    int meterNumerator = 4, meterDenominator = 4;
    BeatGrouping grouping {};             ///< group count 0: the meter's default grouping
    double firstNoteStart = -1.0;         ///< earliest note start in ticks, -1 without notes
    double lastNoteEnd = -1.0;            ///< latest note end in ticks, -1 without notes
    bool monophonic = false;              ///< no two notes sound together: detection is refused

    /** The file as this dialog read it; the detection that follows uses it instead of reading
        the file again. Null when the body was restored from a stored import. */
    std::shared_ptr<const MidiFileReading> reading;

    /** The rule for the dialog's action button given a preview: -2 (Auto) or 1..60, and the
        MIDI not monophonic. */
    bool allowsDetection (int chordCount) const noexcept
    {
        return (chordCount == -2 || (chordCount >= 1 && chordCount <= 60)) && ! monophonic;
    }

    /** True when the meter offers more than one beat grouping. */
    bool hasGroupingChoice() const;

    /** Hit tests in the body's logical pixels: the Detection Mode segment (0 Auto, 1 Fixed) and
        the Precision segment (0..2) at a point, or -1. */
    int modeSegmentAt (juce::Point<int> position) const;
    int precisionSegmentAt (juce::Point<int> position) const;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    int computeChordCount() const override;
    void takeNoteSpans (const std::vector<NoteSpan>& spans);
    void paintModeControl (juce::Graphics&) const;
    void paintMeterBoxes (juce::Graphics&) const;
    void paintPrecision (juce::Graphics&) const;
    void paintMessageRow (juce::Graphics&) const;
    void paintIgnoreExtensions (juce::Graphics&) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DetectChordsContent)
};

} // namespace harvane
