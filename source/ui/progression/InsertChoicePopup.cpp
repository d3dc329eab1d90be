/*
 * Draws the insert choice list and turns clicks into choices. rowAt maps a y position to row 0,
 * row 1 or -1, mouseMove and mouseExit keep hoverRow current for paint, and mouseUp turns a
 * release over an enabled row into one onChoice call, then closes the call-out box.
 * duplicateEnabled, duplicateLabel and popupWidth are read on every paint.
 */
#include "ui/progression/InsertChoicePopup.h"

#include "ui/common/ThemeFonts.h"

namespace harvane
{

namespace
{
    constexpr int firstRowTop = 8;
    constexpr int rowHeight = 36;
}

ProgressionComponent::Strip::InsertChoicePopup::InsertChoicePopup() = default;
ProgressionComponent::Strip::InsertChoicePopup::~InsertChoicePopup() = default;

int ProgressionComponent::Strip::InsertChoicePopup::rowAt (int y)
{
    // Rows cover y 8 to 79: y 50 gives (50 - 8) / 36 = 1, while any y below 8 or from 80 on gives
    // -1.
    return y >= firstRowTop && y < firstRowTop + 2 * rowHeight ? (y - firstRowTop) / rowHeight : -1;
}

void ProgressionComponent::Strip::InsertChoicePopup::paint (juce::Graphics& g)
{
    g.fillAll (palette::popupSurface.get());
    g.setFont (sansFont (14.0f, 0));

    for (int row = 0; row < 2; ++row)
    {
        const auto top = firstRowTop + rowHeight * row;
        const auto enabled = row == 0 || duplicateEnabled;

        if (enabled && row == hoverRow)
        {
            g.setColour (palette::chipFillHover.get());
            g.fillRoundedRectangle (juce::Rectangle<int> (3, top + 2, popupWidth - 6, 32).toFloat(), 6.0f);
        }

        g.setColour (enabled ? palette::primaryText.get() : palette::mutedText.get());
        g.drawText (row == 0 ? juce::String (restLabel) : duplicateLabel,
                    juce::Rectangle<int> (14, top, popupWidth - 28, rowHeight), juce::Justification::centredLeft, false);
    }
}

void ProgressionComponent::Strip::InsertChoicePopup::mouseMove (const juce::MouseEvent& e)
{
    // a disabled row may be the hover row; painting does not highlight it
    const auto row = rowAt (e.getPosition().y);

    if (row != hoverRow)
    {
        hoverRow = row;
        repaint();
    }
}

void ProgressionComponent::Strip::InsertChoicePopup::mouseExit (const juce::MouseEvent&)
{
    if (hoverRow != -1)
    {
        hoverRow = -1;
        repaint();
    }
}

void ProgressionComponent::Strip::InsertChoicePopup::mouseUp (const juce::MouseEvent& e)
{
    const auto row = rowAt (e.getPosition().y);

    // A release outside both rows or on the disabled duplicate row reports nothing and leaves the
    // popup open.
    if (row < 0 || (row == 1 && ! duplicateEnabled))
        return;

    if (onChoice != nullptr)
        onChoice (row);

    // The box is closed only after onChoice has returned.
    closeEnclosingCallOutBox (*this);
}

} // namespace harvane
