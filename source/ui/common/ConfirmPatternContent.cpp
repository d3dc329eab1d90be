/*
 * Lays out and paints the Confirm Pattern body and turns clicks into preview requests or Strict
 * Mode toggles. Every vertical position below the preview button derives from warningsHeight,
 * which adds 32 for each non-empty warning string, so updateSize, the Strict Mode row, the hint
 * line and paint stay in step once the texts change. The button only asks through onPreviewToggle;
 * the painted play or stop glyph follows the previewing flag set by the owner, and the timer
 * clears that flag once isPreviewPlaying reports the sound has ended.
 */
#include "ui/common/ConfirmPatternContent.h"

#include "ui/common/DialogCheckBox.h"
#include "ui/common/ThemeFonts.h"

namespace harvane
{
namespace
{
constexpr int bodyWidth = 412;
constexpr int warningHeight = 32;
// Warnings start 12 pixels below the 40-pixel preview button.
constexpr int firstWarningY = 52;
constexpr int strictModeRowHeight = 28;
constexpr int previewButtonSide = 40;

constexpr ColourPair excludedColour { 0xFFC0392B, 0xFFC0392B };
constexpr ColourPair missingColour { 0xFF5AAFF5, 0xFF5194D5 };
} // namespace

ConfirmPatternContent::ConfirmPatternContent()
{
    setSize (bodyWidth, 132);
}

ConfirmPatternContent::~ConfirmPatternContent()
{
    stopTimer();
}

int ConfirmPatternContent::warningsHeight() const noexcept
{
    // With both warnings set this gives 64, so updateSize makes the body 196 high and the Strict
    // Mode row starts at 116.
    return (excludedText.isEmpty() ? 0 : warningHeight) + (missingText.isEmpty() ? 0 : warningHeight);
}

void ConfirmPatternContent::updateSize()
{
    setSize (bodyWidth, 132 + warningsHeight());
}

int ConfirmPatternContent::getStrictModeRowY() const noexcept
{
    return firstWarningY + warningsHeight();
}

int ConfirmPatternContent::getHintY() const noexcept
{
    // With no warnings and height 132 the hint sits at 92 (height minus 40). The 88 + warnings
    // floor keeps it clear of the Strict Mode row, which ends at 80 plus the warnings, if the body
    // is ever shorter than updateSize makes it.
    return juce::jmax (88 + warningsHeight(), getHeight() - 40);
}

void ConfirmPatternContent::timerCallback()
{
    // Nothing happens while no query is installed or the preview still sounds. Otherwise the flag
    // is reset once and polling stops, so a later preview needs the timer started again.
    if (isPreviewPlaying == nullptr || isPreviewPlaying())
        return;

    previewing = false;
    stopTimer();
    repaint();
}

void ConfirmPatternContent::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto secondary = palette::secondaryText.get();

    g.setColour (palette::accentGreen.get());
    g.fillEllipse (0.0f, 0.0f, (float) previewButtonSide, (float) previewButtonSide);
    g.setColour (palette::inkOnAccent.get());

    if (previewing)
    {
        // Two 4-by-12 bars centred in the 40-pixel circle form the stop glyph.
        g.fillRect (14, 14, 4, 12);
        g.fillRect (22, 14, 4, 12);
    }
    else
    {
        juce::Path triangle;
        triangle.addTriangle (16.0f, 12.0f, 16.0f, 28.0f, 28.0f, 20.0f);
        g.fillPath (triangle);
    }

    g.setColour (secondary);
    g.setFont (sansFont (15.0f, mediumWeight));
    g.drawText (previewing ? "Stop preview" : "Preview pattern", 52, 0, width - 52, previewButtonSide,
                juce::Justification::centredLeft, true);

    g.setFont (sansFont (15.0f, 0));
    g.drawFittedText ("Preview your pattern, then Confirm to save.", 0, getHintY(), width, 40,
                      juce::Justification::centredLeft, 3);

    g.setFont (sansFont (18.0f, mediumWeight));
    auto warningY = firstWarningY;

    // Warnings stack in this fixed order, and empty ones take no space, which matches the sum in
    // warningsHeight.
    for (const auto& [text, colour] : { std::pair { &excludedText, excludedColour },
                                        std::pair { &missingText, missingColour } })
    {
        if (text->isEmpty())
            continue;

        g.setColour (colour.get());
        g.drawFittedText (*text, 0, warningY, width, warningHeight, juce::Justification::topLeft, 2);
        warningY += warningHeight;
    }

    const auto rowY = getStrictModeRowY();
    paintDialogCheckBox (g, { 0.0f, (float) rowY + 6.0f }, strictMode);

    g.setColour (secondary);
    g.setFont (sansFont (15.0f, mediumWeight));
    g.drawText ("Strict Mode: use only played voices", 24, rowY, width - 24, strictModeRowHeight,
                juce::Justification::centredLeft, true);
}

bool ConfirmPatternContent::isOnPreviewButton (juce::Point<int> p) const noexcept
{
    // The hit test uses the square around the circle, so clicks in its corners also count.
    return juce::Rectangle<int> (previewButtonSide, previewButtonSide).contains (p);
}

bool ConfirmPatternContent::isOnStrictModeRow (juce::Point<int> p) const noexcept
{
    return juce::Rectangle<int> (0, getStrictModeRowY(), getWidth(), strictModeRowHeight).contains (p);
}

void ConfirmPatternContent::mouseMove (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    setMouseCursor (isOnPreviewButton (p) || isOnStrictModeRow (p) ? juce::MouseCursor::PointingHandCursor
                                                                    : juce::MouseCursor::NormalCursor);
}

void ConfirmPatternContent::mouseUp (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();

    // The button (0 to 40) and the Strict Mode row (from 52 down) never overlap, so with no
    // callback a click on the button does nothing.
    if (isOnPreviewButton (p) && onPreviewToggle != nullptr)
    {
        // The editor decides whether the preview really starts or stops and sets previewing.
        onPreviewToggle (! previewing);
    }
    else if (isOnStrictModeRow (p))
    {
        // Only the flag flips here; the owner reads strictMode when it needs it.
        strictMode = ! strictMode;
        repaint();
    }
}

} // namespace harvane
