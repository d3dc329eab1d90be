/*
 * Gathers the settings of a chord detection in a dialog body, filled either from a MIDI file read
 * on the spot or from a stored import session, and paints and hit-tests its controls at fixed body
 * coordinates. Both constructors set the key, meter and tick values first, then pass the note
 * spans to takeNoteSpans, and call initControls last. The mouse handlers change the public fields
 * and then either repaint or ask for a new chord-count preview, which comes from the
 * computeChordCount override. Menus open asynchronously, so their callbacks reach the body through
 * a SafePointer.
 */
#include "ui/common/DetectChordsContent.h"

#include "ui/common/DialogCheckBox.h"
#include "ui/common/DialogOptionMenus.h"

namespace harvane
{
namespace
{
// Meter and grouping chips sit side by side in the Meter row (y 170), with an 8-pixel gap between
// them; mouseMove, mouseUp and paintMeterBoxes all use these same boxes.
const juce::Rectangle<int> meterBox { 78, 170, 80, 36 };
const juce::Rectangle<int> groupingBox { 166, 170, 86, 36 };
// The click band of the "Ignore extensions" row, matching the 22-high label drawn from y 452.
constexpr int ignoreExtensionsTop = 452, ignoreExtensionsBottom = 473;
} // namespace

DetectChordsContent::DetectChordsContent (const juce::File& midiFile, const KeyInfo& keyToShow,
                                          int numerator, int denominator)
    : MidiImportDialogBody (78, 244, 390)
{
    key = initialKey = keyToShow;
    // The given meter is raised to at least 1 before the file is read, so a file without a meter
    // never leaves a zero denominator.
    meterNumerator = juce::jmax (1, numerator);
    meterDenominator = juce::jmax (1, denominator);

    reading = std::make_shared<const MidiFileReading> (readMidiFile (midiFile));
    ticksPerQuarter = reading->ticksPerQuarter;
    endTime = reading->endTime;

    // A meter found in the file overrides the one passed in.
    if (reading->hasMeter())
    {
        meterNumerator = reading->meterNumerator;
        meterDenominator = reading->meterDenominator;
    }

    takeNoteSpans (noteSpansOf (reading->notes));
    initControls (reading->bpm, 0.0f, 412, 474);
}

DetectChordsContent::DetectChordsContent (const MidiImportSession& session, float bpm)
    : MidiImportDialogBody (78, 244, 390)
{
    const auto& settings = session.settings;
    key = initialKey = settings.key;
    ticksPerQuarter = settings.ticksPerQuarter;
    endTime = settings.endTime;
    meterNumerator = settings.meterNumerator;
    meterDenominator = settings.meterDenominator;
    grouping = settings.grouping;
    ignoreExtensions = settings.ignoreExtensions;

    // A stored harmonic rhythm of 0 marks an Auto-mode detection; any other value restores Fixed
    // mode with that rhythm.
    autoMode = juce::approximatelyEqual (settings.harmonicRhythm, 0.0f);

    // The stored slice count is turned back into beats, with half a beat as the floor: 3 slices
    // give 1.5, and 0 slices give 0.5.
    if (autoMode)
        minimumNoteValue = juce::jmax ((float) settings.minimumSlices * 0.5f, 0.5f);
    else
        harmonicRhythm = settings.harmonicRhythm;

    // Only 0 and 2 are kept as stored; any other value falls back to 1 ("Balanced"), so a stored 5
    // becomes 1.
    precision = settings.precision == 0 || settings.precision == 2 ? settings.precision : 1;

    takeNoteSpans (noteSpansOf (session.notes));
    initControls (bpm, settings.offsetBeats, 412, 474);
}

DetectChordsContent::~DetectChordsContent() = default;

void DetectChordsContent::takeNoteSpans (const std::vector<NoteSpan>& spans)
{
    for (const auto& [start, end] : spans)
    {
        // firstNoteStart starts at -1, so the first span sets it directly and later spans can only
        // lower it.
        firstNoteStart = firstNoteStart < 0.0 ? start : juce::jmin (firstNoteStart, start);
        lastNoteEnd = juce::jmax (lastNoteEnd, end);
    }

    // hasSimultaneousNotes is handed the tick resolution along with the spans; an empty span list
    // gives no overlap, and so counts as monophonic.
    monophonic = ! hasSimultaneousNotes (spans, ticksPerQuarter);
}

bool DetectChordsContent::hasGroupingChoice() const
{
    return makeTimeSigGrouping (meterNumerator, meterDenominator).optionCount > 1;
}

int DetectChordsContent::modeSegmentAt (juce::Point<int> p) const
{
    // The mode control is at most 220 wide and is split in half: at a body width of 412, x 150
    // lies past 110 and hits Fixed (1).
    const auto width = juce::jmin (getWidth(), 220);
    const auto half = width / 2;

    // The y range 124..155 is the 32-high control drawn by paintModeControl.
    if (p.y < 124 || p.y > 155 || p.x < 0 || p.x >= width)
        return -1;

    return p.x < half ? 0 : 1;
}

int DetectChordsContent::precisionSegmentAt (juce::Point<int> p) const
{
    return buttonInRowAt (p, 342, 3);
}

int DetectChordsContent::computeChordCount() const
{
    // -2 is the preview value that means Auto.
    if (autoMode)
        return -2;

    // -1 when there is no tick resolution or no length to measure.
    if (ticksPerQuarter <= 0 || endTime <= 0.0)
        return -1;

    // The offset is in beats and becomes ticks: 1.5 beats at 480 ticks per quarter is 720 ticks.
    const auto offsetTicks = (double) getOffset() * ticksPerQuarter;

    // With notes present, the counted range starts at the later of the offset and the first note
    // and ends at the last note's end: an offset of 480 ticks with the first note at 960 counts
    // from 960.
    if (firstNoteStart >= 0.0 && lastNoteEnd >= 0.0)
        return previewChordCount (juce::jmax (offsetTicks, firstNoteStart), lastNoteEnd, ticksPerQuarter, harmonicRhythm);

    return previewChordCount (offsetTicks, endTime, ticksPerQuarter, harmonicRhythm);
}

//==============================================================================
void DetectChordsContent::mouseMove (const juce::MouseEvent& event)
{
    const auto p = event.getPosition();
    updateHover (keyHovered, getKeyBoxBounds().contains (p));
    updateHover (hoveredMode, modeSegmentAt (p));
    // The meter and grouping chips only react in Auto mode; in Fixed mode they are drawn muted.
    updateHover (meterHovered, autoMode && meterBox.contains (p));
    updateHover (groupingHovered, autoMode && hasGroupingChoice() && groupingBox.contains (p));
    updateHover (hoveredNoteValue, noteValueButtonAt (p));
    updateHover (hoveredPrecision, autoMode ? precisionSegmentAt (p) : -1);

    // The whole height band of the ignore row counts, whatever the x position, matching mouseUp.
    const auto inIgnoreRow = p.y >= ignoreExtensionsTop && p.y <= ignoreExtensionsBottom;
    const auto pointing = keyHovered || hoveredMode >= 0 || meterHovered || groupingHovered
                       || hoveredNoteValue >= 0 || hoveredPrecision >= 0 || inIgnoreRow;
    setMouseCursor (pointing ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

void DetectChordsContent::mouseExit (const juce::MouseEvent&)
{
    updateHover (keyHovered, false);
    updateHover (hoveredMode, -1);
    updateHover (meterHovered, false);
    updateHover (groupingHovered, false);
    updateHover (hoveredNoteValue, -1);
    updateHover (hoveredPrecision, -1);
}

void DetectChordsContent::mouseUp (const juce::MouseEvent& event)
{
    const auto p = event.getPosition();
    // Taken before any menu opens, so the asynchronous callbacks can see whether the body has been
    // deleted.
    juce::Component::SafePointer<DetectChordsContent> safeThis (this);

    // The branches are tried in order, and a click acts on the first zone that matches.
    if (getKeyBoxBounds().contains (p))
    {
        openKeyPopup();
    }
    else if (const auto mode = modeSegmentAt (p); mode >= 0)
    {
        // Only a change of mode refreshes the preview, since Auto mode always previews -2.
        if ((mode == 0) != autoMode)
        {
            autoMode = mode == 0;
            updateChordCountPreview();
        }
    }
    else if (autoMode && meterBox.contains (p))
    {
        showMeterChoiceMenu (this, meterBox, meterNumerator, meterDenominator, [safeThis] (int numerator, int denominator)
        {
            if (safeThis == nullptr)
                return;

            safeThis->meterNumerator = numerator;
            safeThis->meterDenominator = denominator;
            // The old grouping may not fit the new meter, so it goes back to group count 0, which
            // means the meter's default.
            safeThis->grouping = {};
            safeThis->repaint();
        });
    }
    else if (autoMode && hasGroupingChoice() && groupingBox.contains (p))
    {
        showBeatGroupingMenu (this, groupingBox, meterNumerator, meterDenominator, grouping, [safeThis] (BeatGrouping chosen)
        {
            if (safeThis == nullptr)
                return;

            safeThis->grouping = chosen;
            safeThis->repaint();
        });
    }
    else if (const auto button = noteValueButtonAt (p); button >= 0)
    {
        (autoMode ? minimumNoteValue : harmonicRhythm) = noteValueForIndex (button);
        // The click sets whichever value the current mode shows, then refreshes the preview.
        updateChordCountPreview();
    }
    else if (const auto segment = autoMode ? precisionSegmentAt (p) : -1; segment >= 0)
    {
        precision = segment;
        repaint();
    }
    else if (p.y >= ignoreExtensionsTop && p.y <= ignoreExtensionsBottom)
    {
        ignoreExtensions = ! ignoreExtensions;
        repaint();
    }
}

//==============================================================================
void DetectChordsContent::paint (juce::Graphics& g)
{
    const auto w = getWidth();

    paintLabel (g, "Key", { 0, 0, 70, 36 });
    paintLabel (g, "BPM", { 0, 50, 70, 36 });
    paintLabel (g, "Meter", { 0, 170, 70, 36 });
    paintLabel (g, "Detection Mode", { 0, 100, w, 20 });
    paintLabel (g, autoMode ? "Minimum Note Value" : "Harmonic Rhythm", { 0, 220, w, 20 });

    paintModeControl (g);
    paintKeyBox (g);
    paintMeterBoxes (g);
    paintNoteValueButtons (g, autoMode ? minimumNoteValue : harmonicRhythm);

    // Precision only steers Auto mode; in Fixed mode it is shown faded.
    if (! autoMode)
        g.beginTransparencyLayer (0.4f);

    paintPrecision (g);

    if (! autoMode)
        g.endTransparencyLayer();

    paintMessageRow (g);
    paintOffsetRow (g, 70);

    g.setColour (importdialog::labelColour.get());
    g.setFont (sansFont (15.0f, 0));
    // This note only reports silenceTrimmed, which the workflow sets; the body never trims
    // anything itself.
    g.drawText (silenceTrimmed ? "(Silence has been trimmed from start of MIDI)"
                               : "(Auto-trim silence from start of MIDI is disabled)",
                0, 428, w, 16, juce::Justification::centredLeft, true);

    paintIgnoreExtensions (g);
}

void DetectChordsContent::paintModeControl (juce::Graphics& g) const
{
    const auto width = juce::jmin (getWidth(), 220);
    const auto half = width / 2;
    // The hit band in modeSegmentAt follows this rectangle, so the two must change together.
    const juce::Rectangle<int> control (0, 124, width, 32);

    g.setColour (importdialog::fieldFill.get());
    g.fillRoundedRectangle (control.toFloat(), 8.0f);
    paintOutline (g, control, 8.0f, importdialog::outline.get());

    for (int i = 0; i < 2; ++i)
    {
        const auto selected = (i == 0) == autoMode;
        // Each segment is inset 3 pixels inside the control. The second half takes width - half,
        // so an odd width leaves no gap: at 215, the halves are 107 and 108. jmax keeps very
        // narrow widths from going negative.
        const auto segment = juce::Rectangle<float> ((float) (i * half + 3), 127.0f,
                                                     (float) juce::jmax (0, (i == 0 ? half : width - half) - 6), 26.0f);

        // The selected segment is filled in the selection colour, and a hovered one in the hover
        // colour.
        if (selected || hoveredMode == i)
        {
            g.setColour ((selected ? importdialog::selectedFill : importdialog::hoverFill).get());
            g.fillRoundedRectangle (segment, 6.0f);
        }

        g.setColour ((selected ? importdialog::selectedText : importdialog::textColour).get());
        g.setFont (sansFont (13.0f, mediumWeight));
        g.drawText (i == 0 ? "Auto" : "Fixed", segment.toNearestInt(), juce::Justification::centred, false);
    }
}

void DetectChordsContent::paintMeterBoxes (juce::Graphics& g) const
{
    const auto paintBox = [this, &g] (juce::Rectangle<int> box, bool hovered, const juce::String& text)
    {
        // In Fixed mode the boxes are drawn at half alpha with muted text, and hover is ignored.
        if (autoMode)
            g.setColour ((hovered ? importdialog::hoverFill : importdialog::fieldFill).get());
        else
            g.setColour (importdialog::fieldFill.get().withMultipliedAlpha (0.5f));

        g.fillRoundedRectangle (box.toFloat(), 6.0f);
        paintOutline (g, box, 6.0f, importdialog::labelColour.get());
        g.setColour (autoMode ? importdialog::textColour.get() : palette::mutedText.get());
        g.setFont (sansFont (15.0f, 0));
        g.drawText (text, box, juce::Justification::centred, false);
    };

    paintBox (meterBox, meterHovered, juce::String (meterNumerator) + "/" + juce::String (meterDenominator));

    // With a group count of 0, the chip shows the meter's default grouping.
    if (hasGroupingChoice())
        paintBox (groupingBox, groupingHovered,
                  formatBeatGrouping (grouping.groupCount >= 1 ? grouping : beatGroupingForMeter (meterNumerator, meterDenominator)));
}

void DetectChordsContent::paintPrecision (juce::Graphics& g) const
{
    paintLabel (g, "Precision", { 0, 318, getWidth(), 20 });

    const auto segmentWidth = buttonWidthInRow (3);
    const char* const names[] = { "Broad", "Balanced", "Detailed" };

    for (int i = 0; i < 3; ++i)
    {
        // Segments step by their width plus a 6-pixel gap, from y 342, which is the row
        // precisionSegmentAt tests.
        const juce::Rectangle<int> segment (i * (segmentWidth + 6), 342, segmentWidth, 36);
        const auto selected = i == precision;

        g.setColour ((selected ? importdialog::selectedFill
                               : autoMode && hoveredPrecision == i ? importdialog::hoverFill : importdialog::fieldFill).get());
        g.fillRoundedRectangle (segment.toFloat(), 6.0f);

        // The selected segment has no outline; its fill marks it.
        if (! selected)
            paintOutline (g, segment, 6.0f, importdialog::outline.get());

        g.setColour ((selected ? importdialog::selectedText : importdialog::textColour).get());
        g.setFont (sansFont (12.0f, mediumWeight));
        g.drawText (names[i], segment, juce::Justification::centred, false);
    }
}

void DetectChordsContent::paintMessageRow (juce::Graphics& g) const
{
    const juce::Rectangle<int> row (0, 288, getWidth(), 18);

    // The monophonic refusal takes the row over any chord-count message.
    if (monophonic)
    {
        paintError (g, juce::String::fromUTF8 ("The MIDI is monophonic \xe2\x80\x94 chord detection needs at least one moment "
                                               "with two or more notes playing together."), row);
    }
    else if (chordCountPreview == -2)
    {
        g.setColour (importdialog::labelColour.get());
        g.setFont (sansFont (15.0f, 0));
        g.drawText (juce::String::fromUTF8 ("Auto \xe2\x80\x94 chord count determined by detection."), row,
                    juce::Justification::centredLeft, true);
    }
    else
    {
        paintChordCountMessage (g, row);
    }
}

void DetectChordsContent::paintIgnoreExtensions (juce::Graphics& g) const
{
    // The 16-high box at y 455 sits 3 pixels inside the 22-high row, and the label starts 24
    // pixels in, to the right of the box.
    paintDialogCheckBox (g, { 0.0f, 455.0f }, ignoreExtensions);
    paintLabel (g, "Ignore extensions", { 24, 452, getWidth() - 24, 22 });
}

} // namespace harvane
