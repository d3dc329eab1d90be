#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "theory/ImportPreview.h"
#include "theory/KeyInfo.h"
#include "ui/common/BpmChip.h"
#include "ui/common/ThemeFonts.h"

namespace harvane
{

/** The note value of a note-value button: 0 → 4 beats, 1 → 3, 2 → 2, 3 → 1.5, 4 → 1, any other
    index → 0.5. */
float noteValueForIndex (int index);

/** What the Detect Chords and Harmonize Melody dialog bodies share: the key box with its
    circle-of-fifths popup, the BPM chip, the row of six note-value buttons, the offset field
    and the chord-count preview that decides whether the dialog's action button is enabled.

    The workflow that shows a body installs onChordCountChanged, calls updateChordCountPreview
    once, and reads the public values in the dialog's result callback. Everything is in the
    body's logical pixels; the dialog overlay scales the body with the window. Message thread
    only.
*/
class MidiImportDialogBody  : public juce::Component
{
public:
    ~MidiImportDialogBody() override;

    /** Called with every new chord-count preview: -2 in Auto mode, -1 when the MIDI gave no time
        format or no events, else the number of chords the import will make. */
    std::function<void (int)> onChordCountChanged;

    /** The key shown in the key box and handed to the import. */
    KeyInfo key;

    /** The key the body was opened with; "Reset to auto-detect" in the key popup restores it. */
    KeyInfo initialKey;

    /** Chord length in quarter-note beats of a fixed harmonic rhythm. */
    float harmonicRhythm = 4.0f;

    int ticksPerQuarter = 0;        ///< the MIDI's time format; 0 when nothing could be read
    double endTime = 0.0;           ///< the latest last-event time of any track, in ticks
    int chordCountPreview = 0;      ///< the value updateChordCountPreview computed last

    int hoveredNoteValue = -1;      ///< the note-value button under the mouse, -1 for none
    bool keyHovered = false;

    BpmChip bpmChip;
    juce::TextEditor offsetEditor;

    /** Recomputes chordCountPreview, reports it to onChordCountChanged and repaints. */
    void updateChordCountPreview();

    /** The BPM chip's leading digits as a tempo: 120 when they read below 1, then clamped to
        20..300. */
    int getBpm() const;

    /** The offset field's leading number, clamped to 0..999 quarter-note beats. */
    float getOffset() const;

    /** The key box: at the body's key column, as wide as the key text needs (at least 80). */
    juce::Rectangle<int> getKeyBoxBounds() const;

    /** The note-value button (0..5) at a point, or -1. */
    int noteValueButtonAt (juce::Point<int> position) const;

    /** The call-out box of an open key popup, for tests; null when none is open. */
    juce::Component* getKeyPopupBox() const noexcept    { return keyPopupBox.getComponent(); }

    /** The error colour of the message rows. */
    static constexpr ColourPair errorColour { 0xFFFF7B7B, 0xFFC0392B };

protected:
    /** keyColumn: x of the key box, BPM chip and offset field; noteValueTop: y of the
        note-value buttons; offsetTop: y of the offset row. */
    MidiImportDialogBody (int keyColumn, int noteValueTop, int offsetTop);

    /** The chord count the current settings give. */
    virtual int computeChordCount() const = 0;

    /** Sets up the BPM chip and the offset field and adds them; sizes the body. */
    void initControls (float bpm, float offset, int width, int height);

    /** Opens the key popup under the key box, at the next turn of the message loop. */
    void openKeyPopup();

    /** Draws the key box, hovered or not. */
    void paintKeyBox (juce::Graphics&) const;

    /** Draws the six note-value buttons, the one equal to the current value selected. */
    void paintNoteValueButtons (juce::Graphics&, float currentValue) const;

    /** Draws the offset label, the field's frame and "quarter note beats". */
    void paintOffsetRow (juce::Graphics&, int labelWidth) const;

    /** Draws the chord-count part of a message row: the count to be made, or too many. */
    void paintChordCountMessage (juce::Graphics&, juce::Rectangle<int> row) const;

    /** Draws a message in the error colour, fitted into at most two lines. */
    static void paintError (juce::Graphics&, const juce::String& message, juce::Rectangle<int> row);

    /** Draws a field label: sansFont 15 Medium, left-aligned, with an ellipsis when too long. */
    static void paintLabel (juce::Graphics&, const juce::String& text, juce::Rectangle<int> area);

    /** A 1-pixel outline on the rectangle inset by half a pixel. */
    static void paintOutline (juce::Graphics&, juce::Rectangle<int> area, float corner, juce::Colour);

    /** Which of a row of count 36-pixel-high buttons, 6 pixels apart across the body's width,
        lies at a point: 0..count - 1, or -1. */
    int buttonInRowAt (juce::Point<int> position, int top, int count) const;

    /** The width of each button of such a row. */
    int buttonWidthInRow (int count) const    { return (getWidth() - 6 * (count - 1)) / count; }

    /** Sets a hover state; true (and a repaint) when it changed. */
    template <typename Value>
    bool updateHover (Value& state, Value newValue)
    {
        if (state == newValue)
            return false;

        state = newValue;
        repaint();
        return true;
    }

    void resized() override;

private:
    const int keyColumn, noteValueTop, offsetTop;
    juce::Component::SafePointer<juce::Component> keyPopupBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiImportDialogBody)
};

namespace importdialog
{
    /** The colours the bodies share. */
    inline constexpr ColourPair labelColour = palette::secondaryText;
    inline constexpr ColourPair textColour = palette::primaryText;
    inline constexpr ColourPair fieldFill = palette::chipFill;
    inline constexpr ColourPair hoverFill = palette::chipFillHover;
    inline constexpr ColourPair selectedFill = palette::accentGreen;
    inline constexpr ColourPair selectedText = palette::inkOnAccent;
    inline constexpr ColourPair outline = palette::outline;

    /** The leading digits of a text as a number, 0 when there are none; never overflows. */
    int leadingInteger (const juce::String& text);

    /** A whole offset as an integer ("3"), any other with one decimal ("2.5"). */
    juce::String formatOffset (float offset);
} // namespace importdialog

} // namespace harvane
