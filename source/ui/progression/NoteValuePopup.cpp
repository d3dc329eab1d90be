/*
 * Shows the note values as a list, marks the current one and reports the one clicked. A fixed
 * table gives each row's beats, name and length text, and rowAt maps a y position to a row. paint
 * marks the row whose beats match currentBeats and highlights hoverRow. mouseUp stores the clicked
 * row's beats in currentBeats, reports them through onValueChosen and closes the enclosing
 * call-out box.
 */
#include "ui/progression/NoteValuePopup.h"

#include "ui/common/ThemeFonts.h"
#include "ui/progression/ProgressionGlyphs.h"
#include "ui/progression/ProgressionNoteGlyph.h"

#include <array>

namespace harvane
{

namespace
{
    constexpr int firstRowTop = 8;
    constexpr int rowHeight = 40;

    struct NoteValueRow
    {
        float beats;
        const char* name;
        juce::String lengthText;
    };

    /** The rows top to bottom; the dotted whole note follows the whole note. */
    const std::array<NoteValueRow, 8>& noteValueRows()
    {
        // Built once, on first use; the length texts join plain text with the shared one-half
        // glyph.
        static const std::array<NoteValueRow, 8> rows {{
            { 8.0f, "Double Whole", "8 beats" },
            { 4.0f, "Whole", "4 beats" },
            { 6.0f, "Dotted Whole", "6 beats" },
            { 3.0f, "Dotted Half", "3 beats" },
            { 2.0f, "Half", "2 beats" },
            { 1.5f, "Dotted Qtr", "1" + progressionGlyphs::oneHalf + " beats" },
            { 1.0f, "Quarter", "1 beat" },
            { 0.5f, "Eighth", progressionGlyphs::oneHalf + " beat" },
        }};

        return rows;
    }

    constexpr ColourPair accent { 0xFF88A7FD, 0xFF5194D5 };
} // namespace

ProgressionComponent::Strip::NoteValuePopup::NoteValuePopup()
{
    setSize (popupWidth, popupHeight);
}

ProgressionComponent::Strip::NoteValuePopup::~NoteValuePopup() = default;

int ProgressionComponent::Strip::NoteValuePopup::rowAt (int y)
{
    // Rows are 40 pixels high from y 8: y 95 gives (95 - 8) / 40 = 2, the dotted whole note, while
    // y below 8 or past the last row gives -1.
    return y >= firstRowTop && y < firstRowTop + rowCount * rowHeight ? (y - firstRowTop) / rowHeight : -1;
}

float ProgressionComponent::Strip::NoteValuePopup::beatsForRow (int row)
{
    // Row rowCount - 1 and any out-of-range row take the 0.5 fallback, which is the Eighth row's
    // value in the table.
    return juce::isPositiveAndBelow (row, rowCount - 1) ? noteValueRows()[(size_t) row].beats : 0.5f;
}

juce::String ProgressionComponent::Strip::NoteValuePopup::nameForRow (int row)
{
    return juce::isPositiveAndBelow (row, rowCount) ? juce::String (noteValueRows()[(size_t) row].name) : juce::String();
}

juce::String ProgressionComponent::Strip::NoteValuePopup::lengthTextForRow (int row)
{
    return juce::isPositiveAndBelow (row, rowCount) ? noteValueRows()[(size_t) row].lengthText : juce::String();
}

void ProgressionComponent::Strip::NoteValuePopup::paint (juce::Graphics& g)
{
    g.fillAll (palette::popupSurface.get());

    for (int row = 0; row < rowCount; ++row)
    {
        const auto top = firstRowTop + rowHeight * row;
        const auto beats = beatsForRow (row);
        const auto highlight = juce::Rectangle<int> (3, top + 2, 164, 36).toFloat();
        // The comparison is approximatelyEqual rather than ==. When the current row is also
        // hoverRow, only the accent fill is drawn.
        const auto isCurrent = juce::approximatelyEqual (beats, currentBeats);

        auto textColour = palette::primaryText.get();
        auto nameFont = sansFont (14.0f, 0);

        if (isCurrent)
        {
            textColour = accent.get();
            nameFont = sansFont (14.0f, mediumWeight);
            // Alpha 38 of 255 keeps the accent fill faint behind the glyph and text.
            g.setColour (textColour.withAlpha ((juce::uint8) 38));
            g.fillRoundedRectangle (highlight, 6.0f);
        }
        else if (row == hoverRow)
        {
            g.setColour (palette::chipFillHover.get());
            g.fillRoundedRectangle (highlight, 6.0f);
        }

        // Durations of 4 beats or more are drawn 5 pixels higher than the shorter ones.
        drawProgressionNoteGlyph (g, 22.0f, (float) (top + (beats >= 4.0f ? 20 : 25)), beats, textColour, 8.0f, 5.5f, 17.0f);

        g.setColour (textColour);
        g.setFont (nameFont);
        g.drawText (nameForRow (row), juce::Rectangle<int> (44, top, 90, rowHeight), juce::Justification::centredLeft, false);

        g.setColour (palette::secondaryText.get());
        g.setFont (monoFont (11.0f, 0));
        // Right-aligned to x 162 across the whole row, while the name sits left-aligned from x 44
        // to 134.
        g.drawText (lengthTextForRow (row), juce::Rectangle<int> (0, top, 162, rowHeight), juce::Justification::centredRight, false);
    }
}

void ProgressionComponent::Strip::NoteValuePopup::mouseMove (const juce::MouseEvent& e)
{
    const auto row = rowAt (e.getPosition().y);

    if (row != hoverRow)
    {
        hoverRow = row;
        repaint();
    }
}

void ProgressionComponent::Strip::NoteValuePopup::mouseExit (const juce::MouseEvent&)
{
    hoverRow = -1;
    repaint();
}

void ProgressionComponent::Strip::NoteValuePopup::mouseUp (const juce::MouseEvent& e)
{
    const auto row = rowAt (e.getPosition().y);

    if (row < 0)
        return;

    // Every row reports, the current one included; currentBeats changes before onValueChosen runs.
    currentBeats = beatsForRow (row);

    if (onValueChosen != nullptr)
        onValueChosen (currentBeats);

    closeEnclosingCallOutBox (*this);
}

} // namespace harvane
