#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "theory/MeterGroupings.h"
#include "ui/common/BpmChip.h"

namespace harvane
{

/** The body of the "Create Pattern" dialog, the first step of Pattern Mode: the tempo, the
    pattern's length, its meter and beat grouping, and the recording options.

    The editor builds it, shows it in a HarvaneDialogOverlay with "Cancel", "Clear" and "Record"
    and, on "Record", reads the public values: getBpm(), meterNumerator and meterDenominator,
    getBars(), metronome, preCount, softQuantize, getRecordFromDaw() and grouping. The body is
    412 logical pixels wide; everything but the tempo chip is drawn, and clicks act on the zones
    of the last paint's layout. Message thread only.
*/
class CreatePatternContent  : public juce::Component
{
public:
    /** The tempo is shown rounded to a whole number. The body is 412 × 314, or 412 × 400 with
        the "Record from DAW" row when DAW recording is available (in the plug-in). meterFixed
        shows the session's meter without letting the user change it. */
    CreatePatternContent (float bpm, int meterNumerator, int meterDenominator, const juce::String& chordName,
                          bool dawRecordingAvailable, bool meterFixed);

    /** Called by a click on the "?" mark; the editor opens the Pattern Mode introduction. */
    std::function<void()> onHelp;

    BpmChip bpmChip;

    int meterNumerator, meterDenominator;
    int bars = 1;                   ///< pattern length in bars, 1 or 2
    bool metronome = true;
    bool preCount = true;
    bool softQuantize = true;
    bool recordFromDaw = false;     ///< only shown, and only read back, when DAW recording is available
    const bool dawRecordingAvailable;
    const bool meterFixed;

    /** The chosen beat grouping; a group count of 0 means the meter's default. */
    BeatGrouping grouping;

    /** The display symbol of the chord the pattern is played on; may be empty. */
    juce::String chordName;

    bool lengthHovered = false, meterHovered = false, groupingHovered = false, helpHovered = false;

    //==============================================================================
    /** The tempo to record at: the field's text as a whole number, 120 when that is not above 0,
        then clamped to 20..300. Reads the text as it stands, committed or not. */
    int getBpm() const;

    /** bars clamped to 1..2. */
    int getBars() const    { return juce::jlimit (1, 2, bars); }

    /** recordFromDaw when DAW recording is available, else false. */
    bool getRecordFromDaw() const noexcept    { return dawRecordingAvailable && recordFromDaw; }

    /** What the tempo field does when it loses the focus: its text as a whole number (empty
        reads 0) clamped to 20..300 and written back. */
    void commitBpmField();

    //==============================================================================
    /** The rows' tops (each 22 high) and the info text's area, which move down by the "Record
        from DAW" row when DAW recording is available. */
    static constexpr int recordFromDawRowY = 156;
    int getSoftQuantizeRowY() const noexcept    { return dawRecordingAvailable ? 188 : 150; }
    int getMetronomeRowY() const noexcept       { return dawRecordingAvailable ? 220 : 182; }
    int getPreCountRowY() const noexcept        { return dawRecordingAvailable ? 252 : 214; }
    juce::Rectangle<int> getInfoTextArea() const;

    /** The chips, in body coordinates. */
    static juce::Rectangle<int> lengthChipBounds()      { return { 88, 50, 90, 36 }; }
    static juce::Rectangle<int> meterChipBounds()       { return { 88, 100, 80, 36 }; }
    static juce::Rectangle<int> groupingChipBounds()    { return { 176, 100, 86, 36 }; }

    /** False while "Record from DAW" is available and ticked: recording then follows the DAW's
        meter, and the meter, grouping and the other three options are hidden. */
    bool showsRecordingOptions() const noexcept    { return ! getRecordFromDaw(); }

    /** The grouping chip shows when the options show and the meter offers more than one grouping. */
    bool showsGroupingChip() const;

    /** The info text below the options: what happens on "Record", naming the chord to play. */
    juce::AttributedString createInfoText() const;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    juce::Rectangle<int> getHelpMarkBounds() const    { return { getWidth() - 20, 0, 20, 20 }; }
    bool isOnToggleRow (int y) const;
    void paintChip (juce::Graphics&, juce::Rectangle<int> area, const juce::String& text, bool hovered) const;
    void paintToggleRow (juce::Graphics&, int y, const juce::String& label, bool checked) const;
    void showLengthMenu();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CreatePatternContent)
};

} // namespace harvane
