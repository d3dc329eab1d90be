/*
 * Builds and paints the body of the MIDI import dialog: a BPM chip and an offset field, a key box
 * that opens the set-key popup, a row of six note-value buttons and a chord-count message.
 * initControls fills and adds the two editors and sets the size; resized only positions them. Both
 * fields commit a clamped, reformatted value when they lose the focus. Until then the getters read
 * the typed text through leading-number parsing and clamp it. The key popup is launched through a
 * posted call in a call-out box inside findPopupHost, and every callback reaches the body only
 * through a SafePointer.
 */
#include "ui/common/MidiImportDialogBody.h"

#include "ui/common/KeyChangePopup.h"
#include "ui/common/KeyboardConfinement.h"
#include "ui/common/NoteValueGlyphs.h"
#include "ui/common/ScaledPopupWrapper.h"

#include <cmath>

namespace harvane
{

// Maps a note-value button's index, left to right, to its value, from 4 down to 0.5. Any other
// index, including -1 from a missed click, gives 0.5.
float noteValueForIndex (int index)
{
    switch (index)
    {
        case 0:  return 4.0f;
        case 1:  return 3.0f;
        case 2:  return 2.0f;
        case 3:  return 1.5f;
        case 4:  return 1.0f;
        default: return 0.5f;
    }
}

namespace importdialog
{
    // Reads only the digits at the start of the text: "128bpm" gives 128, while "x12" and "-5"
    // give 0.
    int leadingInteger (const juce::String& text)
    {
        // Saturates well above every range the fields clamp to, so a long run of digits cannot
        // overflow.
        int value = 0;

        for (auto p = text.getCharPointer(); juce::CharacterFunctions::isDigit (*p); ++p)
            value = juce::jmin (value * 10 + (int) (*p - '0'), 1000000);

        return value;
    }

    // Whole offsets show with no decimal point and others with one decimal: 2.0 becomes "2", 2.5
    // stays "2.5".
    juce::String formatOffset (float offset)
    {
        return juce::approximatelyEqual (offset, std::round (offset)) ? juce::String ((int) std::round (offset))
                                                                       : juce::String (offset, 1);
    }
} // namespace importdialog

namespace
{
// Matches the six distinct values noteValueForIndex returns.
constexpr int noteValueButtonCount = 6;

/** Return hands the keyboard focus to the dialog, so the focus-lost commit runs as after a
    click away and the dialog's keys keep working. */
void giveFocusAwayOnReturn (juce::TextEditor& editor)
{
    editor.onReturnKey = [&editor] { handFocusToEnclosingConfinement (editor); };
}

/** Offset and BPM texts are read by their leading numeric part. */
double leadingDecimal (const juce::String& text)
{
    return text.initialSectionContainingOnly ("0123456789.").getDoubleValue();
}
} // namespace

// The key column's x and the tops of the note-value and offset rows place both the painted parts
// and the hit tests.
MidiImportDialogBody::MidiImportDialogBody (int keyColumnX, int noteValueTopY, int offsetTopY)
    : keyColumn (keyColumnX), noteValueTop (noteValueTopY), offsetTop (offsetTopY)
{
}

MidiImportDialogBody::~MidiImportDialogBody()
{
    // The popup's callbacks would find the body gone; close it with the body.
    if (keyPopupBox != nullptr)
        keyPopupBox->exitModalState (0);
}

// Both editors commit on focus loss. The BPM text is rewritten clamped to 20..300, so "12" becomes
// "20". The offset is rewritten through getOffset's clamp, and the chord-count preview is then
// recounted.
void MidiImportDialogBody::initControls (float bpm, float offset, int width, int height)
{
    auto& bpmField = bpmChip.field;
    // The tempo is rounded to a whole number: 119.6 shows as "120".
    bpmField.setText (juce::String ((int) std::nearbyint (bpm)), false);
    giveFocusAwayOnReturn (bpmField);
    bpmField.onFocusLost = [&bpmField]
    {
        // Text with no leading digits reads as 0 here and commits as 20. getBpm reads the same
        // text as 120.
        bpmField.setText (juce::String (juce::jlimit (20, 300, importdialog::leadingInteger (bpmField.getText()))), false);
    };
    addAndMakeVisible (bpmChip);

    offsetEditor.setFont (sansFont (14.0f, 0));
    offsetEditor.setJustification (juce::Justification::centred);

    // The transparent fill and outlines let the frame that paintOffsetRow draws show behind the
    // editor.
    for (auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                     juce::TextEditor::focusedOutlineColourId })
        offsetEditor.setColour (id, juce::Colours::transparentBlack);

    offsetEditor.setColour (juce::TextEditor::textColourId, importdialog::textColour.get());
    offsetEditor.setBorder ({ 0, 0, 0, 0 });
    offsetEditor.setIndents (2, 0);
    // Allows at most six characters, digits and points only, so no sign can be typed.
    offsetEditor.setInputRestrictions (6, "0123456789.");
    offsetEditor.setText (importdialog::formatOffset (offset), false);
    giveFocusAwayOnReturn (offsetEditor);
    offsetEditor.onFocusLost = [this]
    {
        offsetEditor.setText (importdialog::formatOffset (getOffset()), false);
        // Recounts after every commit so that the message matches the value now shown.
        updateChordCountPreview();
    };
    addAndMakeVisible (offsetEditor);

    setSize (width, height);
}

void MidiImportDialogBody::updateChordCountPreview()
{
    // Caches the count for paintChordCountMessage and passes it to the listener, if one is set,
    // before repainting.
    chordCountPreview = computeChordCount();

    if (onChordCountChanged != nullptr)
        onChordCountChanged (chordCountPreview);

    repaint();
}

int MidiImportDialogBody::getBpm() const
{
    const auto bpm = importdialog::leadingInteger (bpmChip.field.getText());
    // A text with no leading digits, or "0", gives 120. Other values are clamped: 5 becomes 20,
    // 400 becomes 300.
    return bpm < 1 ? 120 : juce::jlimit (20, 300, bpm);
}

float MidiImportDialogBody::getOffset() const
{
    // Clamped to 0..999: "12.5x" gives 12.5.
    return (float) juce::jlimit (0.0, 999.0, leadingDecimal (offsetEditor.getText()));
}

juce::Rectangle<int> MidiImportDialogBody::getKeyBoxBounds() const
{
    // The box grows with the key name, with 16 px on each side and a minimum width of 80. A name
    // 60.2 px wide gives 61 + 32 = 93.
    const auto textWidth = sansFont (14.0f, 0).getStringWidthFloat (key.getDisplayName());
    return { keyColumn, 0, juce::jmax ((int) std::ceil (textWidth) + 32, 80), 36 };
}

int MidiImportDialogBody::noteValueButtonAt (juce::Point<int> position) const
{
    return buttonInRowAt (position, noteValueTop, noteValueButtonCount);
}

int MidiImportDialogBody::buttonInRowAt (juce::Point<int> position, int top, int count) const
{
    // Rows are 36 px tall, so a y from top through top + 35 can hit a button.
    if (position.y < top || position.y > top + 35)
        return -1;

    const auto buttonWidth = buttonWidthInRow (count);

    for (int i = 0; i < count; ++i)
    {
        // Buttons start at x 0 with 6 px gaps, and a click in a gap returns -1. With a width of
        // 50, button 1 covers 56..105.
        const auto x = i * (buttonWidth + 6);

        if (position.x >= x && position.x < x + buttonWidth)
            return i;
    }

    return -1;
}

void MidiImportDialogBody::openKeyPopup()
{
    // Passing true selects set-key mode, so the popup offers both setting the key and resetting
    // it.
    auto popup = std::make_unique<KeyChangePopup> (key, true);
    juce::Component::SafePointer<MidiImportDialogBody> safeThis (this);

    popup->onKeySelected = [safeThis] (const KeyInfo& chosen)
    {
        if (safeThis != nullptr)
        {
            safeThis->key = chosen;
            safeThis->repaint();
        }
    };
    popup->onReset = [safeThis]
    {
        if (safeThis != nullptr)
        {
            // Reset goes back to initialKey, the key the body started with.
            safeThis->key = safeThis->initialKey;
            safeThis->repaint();
        }
    };

    // The popup is shown unscaled inside the editor, pointing at the key box's bottom edge.
    const auto keyBoxOnScreen = localAreaToGlobal (getKeyBoxBounds());
    // The std::function that callAsync takes must be copyable, so the unique_ptr is carried in a
    // shared_ptr until the posted call moves it out.
    auto holder = std::make_shared<std::unique_ptr<KeyChangePopup>> (std::move (popup));

    juce::MessageManager::callAsync ([safeThis, holder, keyBoxOnScreen,
                                      safeParent = juce::Component::SafePointer<juce::Component> (&findPopupHost (*this))]
    {
        // The body, the host or the popup may be gone by the time the posted call runs; in any of
        // those cases nothing is launched.
        if (safeThis == nullptr || safeParent == nullptr || *holder == nullptr)
            return;

        // The key box was kept in screen coordinates, so it can be mapped into whichever host was
        // found.
        const auto box = safeParent->getLocalArea (nullptr, keyBoxOnScreen);
        // The box now owns the popup. The body keeps a pointer to the box so that its destructor
        // can close it.
        safeThis->keyPopupBox = &juce::CallOutBox::launchAsynchronously (std::move (*holder),
                                                                         { box.getX(), box.getBottom() - 1, box.getWidth(), 1 },
                                                                         safeParent.getComponent());
        // The host may be the window around the editor, which passes no look down.
        safeThis->keyPopupBox->setLookAndFeel (&safeThis->getLookAndFeel());
    });
}

void MidiImportDialogBody::paintKeyBox (juce::Graphics& g) const
{
    const auto box = getKeyBoxBounds();
    // The key box's hover state picks its fill.
    g.setColour ((keyHovered ? importdialog::hoverFill : importdialog::fieldFill).get());
    g.fillRoundedRectangle (box.toFloat(), 6.0f);
    paintOutline (g, box, 6.0f, importdialog::labelColour.get());
    g.setColour (importdialog::textColour.get());
    g.setFont (sansFont (15.0f, 0));
    g.drawText (key.getDisplayName(), box, juce::Justification::centred, false);
}

void MidiImportDialogBody::paintNoteValueButtons (juce::Graphics& g, float currentValue) const
{
    const auto buttonWidth = buttonWidthInRow (noteValueButtonCount);

    for (int i = 0; i < noteValueButtonCount; ++i)
    {
        const auto value = noteValueForIndex (i);
        const juce::Rectangle<int> button (i * (buttonWidth + 6), noteValueTop, buttonWidth, 36);
        // A button shows as selected when its value matches the current one; a value that is not
        // one of the six leaves no button selected.
        const auto selected = juce::approximatelyEqual (value, currentValue);

        g.setColour ((selected ? importdialog::selectedFill
                               : hoveredNoteValue == i ? importdialog::hoverFill : importdialog::fieldFill).get());
        g.fillRoundedRectangle (button.toFloat(), 6.0f);

        if (! selected)
            paintOutline (g, button, 6.0f, importdialog::outline.get());

        // Each glyph is centred across its button. The 4-beat glyph is drawn 18 px below the row's
        // top and every other glyph 28 px below it.
        drawNoteValueGlyph (g, (float) button.getX() + (float) buttonWidth / 2.0f,
                            (float) (noteValueTop + (value >= 4.0f ? 18 : 28)), value,
                            (selected ? importdialog::selectedText : importdialog::textColour).get(), 5.5f, 4.0f, 13.0f);
    }
}

void MidiImportDialogBody::paintOffsetRow (juce::Graphics& g, int labelWidth) const
{
    const auto y = offsetTop;
    paintLabel (g, "Offset", { 0, y, labelWidth, 36 });

    // This 60 × 36 frame sits under the transparent offset editor, which resized places at the
    // same bounds.
    const juce::Rectangle<int> frame (keyColumn, y, 60, 36);
    g.setColour (importdialog::fieldFill.get());
    g.fillRoundedRectangle (frame.toFloat(), 6.0f);
    paintOutline (g, frame, 6.0f, importdialog::labelColour.get());

    g.setColour (importdialog::labelColour.get());
    g.setFont (sansFont (15.0f, 0));
    // The units text starts 8 px to the right of the frame and runs to the body's right edge.
    const auto unitsX = keyColumn + 68;
    g.drawText ("quarter note beats", unitsX, y, getWidth() - unitsX, 36, juce::Justification::centredLeft, true);
}

void MidiImportDialogBody::paintChordCountMessage (juce::Graphics& g, juce::Rectangle<int> row) const
{
    // Counts from 1 to 60 give a plain line such as "Will create 1 chord.", counts above 60 give
    // an error, and 0 or below draws nothing.
    if (chordCountPreview >= 1 && chordCountPreview <= 60)
    {
        g.setColour (importdialog::labelColour.get());
        g.setFont (sansFont (15.0f, 0));
        g.drawText ("Will create " + juce::String (chordCountPreview) + " chord" + (chordCountPreview == 1 ? "." : "s."),
                    row, juce::Justification::centredLeft, true);
    }
    else if (chordCountPreview > 60)
    {
        paintError (g, "Too many chords (" + juce::String (chordCountPreview) + "). Try a shorter MIDI clip or a wider rhythm.",
                    row);
    }
}

void MidiImportDialogBody::paintError (juce::Graphics& g, const juce::String& message, juce::Rectangle<int> row)
{
    g.setColour (errorColour.get());
    g.setFont (sansFont (15.0f, 0));
    // Allows up to two lines so that the long too-many-chords message can wrap.
    g.drawFittedText (message, row, juce::Justification::centredLeft, 2);
}

void MidiImportDialogBody::paintLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area)
{
    g.setColour (importdialog::labelColour.get());
    g.setFont (sansFont (15.0f, mediumWeight));
    g.drawText (text, area, juce::Justification::centredLeft, true);
}

void MidiImportDialogBody::paintOutline (juce::Graphics& g, juce::Rectangle<int> area, float corner, juce::Colour colour)
{
    g.setColour (colour);
    // The half-pixel inset puts the 1 px stroke inside the area on whole pixels. The jmax keeps an
    // area under 1 px from getting a negative size.
    g.drawRoundedRectangle ((float) area.getX() + 0.5f, (float) area.getY() + 0.5f,
                            juce::jmax (0.0f, (float) area.getWidth() - 1.0f),
                            juce::jmax (0.0f, (float) area.getHeight() - 1.0f), corner, 1.0f);
}

void MidiImportDialogBody::resized()
{
    // The BPM chip's row sits at a fixed y of 50, and the offset editor covers the frame that
    // paintOffsetRow draws.
    bpmChip.setBounds (keyColumn, 50, 110, 36);
    offsetEditor.setBounds (keyColumn, offsetTop, 60, 36);
}

} // namespace harvane
