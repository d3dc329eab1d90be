/*
 * Builds the Create Pattern body: a BPM chip, a length chip and, when recording options are shown,
 * a meter chip, an optional beat-grouping chip and toggle rows, then an info text and a help mark.
 * Everything except the BPM chip is painted directly and hit-tested by coordinates, so paint,
 * mouseMove, isOnToggleRow and mouseUp must agree on the same bounds and on showsRecordingOptions.
 * Choices live in plain fields (bars, meter, grouping, toggles) that clicks and popup-menu
 * callbacks update before repainting, and the owner reads them through getters. The height is
 * fixed at construction: 400 with the Record from DAW row, 314 without.
 */
#include "ui/common/CreatePatternContent.h"

#include "ui/common/DialogCheckBox.h"
#include "ui/common/DialogOptionMenus.h"
#include "ui/common/KeyboardConfinement.h"
#include "ui/common/MidiImportDialogBody.h"
#include "ui/common/ThemeFonts.h"

#include <cmath>

namespace harvane
{
namespace
{
constexpr int bodyWidth = 412;
constexpr int toggleRowHeight = 22;
// Typed tempos are clamped to 20–300; getBpm reads a non-positive entry as 120 before that clamp.
constexpr int minimumBpm = 20, maximumBpm = 300, fallbackBpm = 120;

constexpr ColourPair chipHoverFill = palette::chipFillHover;
constexpr ColourPair helpHoverColour = palette::accentGreen;
} // namespace

CreatePatternContent::CreatePatternContent (float bpm, int numerator, int denominator, const juce::String& chord,
                                            bool dawAvailable, bool fixedMeter)
    : meterNumerator (numerator), meterDenominator (denominator),
      dawRecordingAvailable (dawAvailable), meterFixed (fixedMeter), chordName (chord)
{
    auto& field = bpmChip.field;
    // The incoming tempo is rounded to a whole number, e.g. 119.6 shows as 120, because the field
    // takes digits only.
    field.setText (juce::String ((int) std::nearbyint (bpm)), false);
    // Return commits through the focus loss and leaves the keyboard with the dialog, which then
    // presses its last button.
    field.onReturnKey = [&field] { handFocusToEnclosingConfinement (field); };
    // Focus loss is where the typed text gets clamped and written back; Return reaches it by
    // moving focus away.
    field.onFocusLost = [this] { commitBpmField(); };
    addAndMakeVisible (bpmChip);

    setSize (bodyWidth, dawRecordingAvailable ? 400 : 314);
}

int CreatePatternContent::getBpm() const
{
    const auto typed = importdialog::leadingInteger (bpmChip.field.getText());
    // A reading of 0 or less becomes 120 before the clamp, so a reading of 5 gives 20 and 999
    // gives 300, even while the field still shows the raw text.
    return juce::jlimit (minimumBpm, maximumBpm, typed > 0 ? typed : fallbackBpm);
}

void CreatePatternContent::commitBpmField()
{
    const auto typed = importdialog::leadingInteger (bpmChip.field.getText());
    // Here the reading is only clamped, so a reading of 0 is written back as 20; only getBpm
    // substitutes 120.
    bpmChip.field.setText (juce::String (juce::jlimit (minimumBpm, maximumBpm, typed)), false);
}

juce::Rectangle<int> CreatePatternContent::getInfoTextArea() const
{
    // Each area ends at the height chosen in the constructor (292 + 108 = 400, 254 + 60 = 314), so
    // the info text fills the bottom of the body.
    return dawRecordingAvailable ? juce::Rectangle<int> (0, 292, getWidth(), 108)
                                 : juce::Rectangle<int> (0, 254, getWidth(), 60);
}

bool CreatePatternContent::showsGroupingChip() const
{
    // A grouping chip is offered only when the current meter admits two or more groupings; with
    // one option there is nothing to choose.
    return showsRecordingOptions() && makeTimeSigGrouping (meterNumerator, meterDenominator).optionCount >= 2;
}

juce::AttributedString CreatePatternContent::createInfoText() const
{
    juce::AttributedString text;
    text.setJustification (juce::Justification::topLeft);
    text.setWordWrap (juce::AttributedString::byWord);

    const auto regular = sansFont (18.0f, 0);
    const auto secondary = palette::secondaryText.get();

    // The DAW wording depends on the length choice, so changing bars also changes this text on the
    // next repaint.
    if (getRecordFromDaw())
        text.append ("Choose Record to arm the plugin, then start the DAW transport. Recording begins at the next bar "
                     "and captures exactly " + juce::String (getBars() == 2 ? "two bars" : "one bar") + " of ",
                     regular, secondary);
    else
        text.append ("When ready, choose Record and play your pattern using the ", regular, secondary);

    // The chord part is set apart in the primary colour and medium weight; with no chord name it
    // names the first chord generically.
    text.append ("chord tones from " + (chordName.isEmpty() ? juce::String ("the first chord") : chordName),
                 sansFont (18.0f, mediumWeight), palette::primaryText.get());
    text.append (".", regular, secondary);
    return text;
}

//==============================================================================
void CreatePatternContent::resized()
{
    bpmChip.setBounds (88, 0, 110, 36);
}

void CreatePatternContent::paintChip (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& text,
                                      bool hovered) const
{
    const auto box = area.toFloat();
    g.setColour ((hovered ? chipHoverFill : palette::chipFill).get());
    g.fillRoundedRectangle (box, 6.0f);
    g.setColour (palette::secondaryText.get());
    g.drawRoundedRectangle (box.reduced (0.5f), 6.0f, 1.0f);

    g.setColour (palette::primaryText.get());
    g.setFont (sansFont (15.0f, 0));
    g.drawText (text, area, juce::Justification::centred, false);
}

void CreatePatternContent::paintToggleRow (juce::Graphics& g, int y, const juce::String& label, bool checked) const
{
    paintDialogCheckBox (g, { 0.0f, (float) y + 3.0f }, checked);

    g.setColour (palette::secondaryText.get());
    g.setFont (sansFont (15.0f, mediumWeight));
    g.drawText (label, 24, y, getWidth() - 24, toggleRowHeight, juce::Justification::centredLeft, true);
}

void CreatePatternContent::paint (juce::Graphics& g)
{
    const auto labelFont = sansFont (15.0f, mediumWeight);
    const auto paintLabel = [&] (const juce::String& text, int y)
    {
        g.setColour (palette::secondaryText.get());
        g.setFont (labelFont);
        g.drawText (text, 0, y, 80, 36, juce::Justification::centredLeft, false);
    };

    paintLabel ("BPM", 0);
    paintLabel ("Length", 50);
    paintChip (g, lengthChipBounds(), getBars() == 2 ? "2 Bars" : "1 Bar", lengthHovered);

    if (showsRecordingOptions())
    {
        {
            // The session's meter is shown, faded, but cannot be changed here.
            if (meterFixed)
                g.beginTransparencyLayer (0.55f);

            paintLabel ("Meter", 100);
            // Hover highlighting is suppressed while the meter is fixed, matching mouseMove, which
            // never sets meterHovered in that case.
            paintChip (g, meterChipBounds(), juce::String (meterNumerator) + "/" + juce::String (meterDenominator),
                       meterHovered && ! meterFixed);

            if (meterFixed)
                g.endTransparencyLayer();
        }

        if (showsGroupingChip())
            paintChip (g, groupingChipBounds(),
                       formatBeatGrouping (effectiveBeatGrouping (grouping, meterNumerator, meterDenominator)),
                       groupingHovered);
    }

    if (dawRecordingAvailable)
        paintToggleRow (g, recordFromDawRowY, "Record from DAW", recordFromDaw);

    if (showsRecordingOptions())
    {
        paintToggleRow (g, getSoftQuantizeRowY(), "Soft Quantize", softQuantize);
        paintToggleRow (g, getMetronomeRowY(), "Metronome ON", metronome);
        paintToggleRow (g, getPreCountRowY(), "Pre-Count ON (2 bars)", preCount);
    }

    createInfoText().draw (g, getInfoTextArea().toFloat());

    const auto help = getHelpMarkBounds();
    g.setColour ((helpHovered ? helpHoverColour : palette::secondaryText).get());
    // The circle fills the top-right 20-pixel corner at fixed coordinates, with the "?" centred in
    // getHelpMarkBounds.
    g.drawEllipse ((float) getWidth() - 19.5f, 0.5f, 19.0f, 19.0f, 1.2f);
    g.setFont (sansFont (13.0f, mediumWeight));
    g.drawText ("?", help, juce::Justification::centred, false);
}

//==============================================================================
bool CreatePatternContent::isOnToggleRow (int y) const
{
    // Rows are half-open ranges 22 pixels high, starting at their top.
    const auto within = [y] (int top) { return y >= top && y < top + toggleRowHeight; };

    if (dawRecordingAvailable && within (recordFromDawRowY))
        return true;

    // The other three rows count only while recording options are shown, as in paint.
    return showsRecordingOptions()
        && (within (getSoftQuantizeRowY()) || within (getMetronomeRowY()) || within (getPreCountRowY()));
}

void CreatePatternContent::mouseMove (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    const auto newLength = lengthChipBounds().contains (p);
    const auto newMeter = showsRecordingOptions() && ! meterFixed && meterChipBounds().contains (p);
    const auto newGrouping = showsGroupingChip() && groupingChipBounds().contains (p);
    const auto newHelp = getHelpMarkBounds().contains (p);

    // Repaints only when some hover state changes, not on every mouse move.
    if (newLength != lengthHovered || newMeter != meterHovered || newGrouping != groupingHovered || newHelp != helpHovered)
    {
        lengthHovered = newLength;
        meterHovered = newMeter;
        groupingHovered = newGrouping;
        helpHovered = newHelp;
        repaint();
    }

    // The hand cursor marks every spot that mouseUp acts on.
    const auto clickable = newLength || newMeter || newGrouping || newHelp || isOnToggleRow (p.y);
    setMouseCursor (clickable ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

void CreatePatternContent::mouseExit (const juce::MouseEvent&)
{
    // Clears every hover highlight, since mouseMove is no longer called once the pointer leaves.
    lengthHovered = meterHovered = groupingHovered = helpHovered = false;
    repaint();
}

void CreatePatternContent::showLengthMenu()
{
    juce::PopupMenu menu;
    menu.addItem (1, "1 Bar", true, getBars() == 1);
    menu.addItem (2, "2 Bars", true, getBars() == 2);

    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (this)
                             .withTargetScreenArea (localAreaToGlobal (lengthChipBounds()));

    // The menu opens on the desktop, where nothing passes the dialog's look down.
    menu.setLookAndFeel (&getLookAndFeel());
    // The menu answers asynchronously, so the SafePointer guards against the body being deleted
    // before the choice arrives. An id of 0 means dismissed; otherwise the item id is the bar
    // count, 1 or 2.
    menu.showMenuAsync (options, [safeThis = juce::Component::SafePointer<CreatePatternContent> (this)] (int itemId)
    {
        if (itemId > 0 && safeThis != nullptr)
        {
            safeThis->bars = itemId;
            safeThis->repaint();
        }
    });
}

void CreatePatternContent::mouseUp (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    const auto withinRow = [&p] (int top) { return p.y >= top && p.y < top + toggleRowHeight; };
    const auto toggle = [this] (bool& flag) { flag = ! flag; repaint(); };

    // Tests run in this order, so the help mark and length chip take a click before any row does.
    if (getHelpMarkBounds().contains (p))
    {
        if (onHelp != nullptr)
            onHelp();
    }
    else if (lengthChipBounds().contains (p))
    {
        showLengthMenu();
    }
    else if (dawRecordingAvailable && withinRow (recordFromDawRowY))
    {
        toggle (recordFromDaw);
    }
    else if (! showsRecordingOptions())
    {
        // Recording from the DAW hides every other option; their places take no clicks.
    }
    else if (withinRow (getSoftQuantizeRowY()))
    {
        toggle (softQuantize);
    }
    else if (! meterFixed && meterChipBounds().contains (p))
    {
        // Choosing a meter clears the grouping, so the chip then shows the default grouping for
        // the new meter.
        showMeterChoiceMenu (this, meterChipBounds(), meterNumerator, meterDenominator,
                             [this] (int numerator, int denominator)
        {
            meterNumerator = numerator;
            meterDenominator = denominator;
            grouping = {};
            repaint();
        });
    }
    else if (showsGroupingChip() && groupingChipBounds().contains (p))
    {
        // The current grouping is passed along with the meter, and the chosen one replaces it.
        showBeatGroupingMenu (this, groupingChipBounds(), meterNumerator, meterDenominator, grouping,
                              [this] (BeatGrouping chosen)
        {
            grouping = chosen;
            repaint();
        });
    }
    else if (withinRow (getMetronomeRowY()))
    {
        // Clicks outside every chip, mark and row fall through all branches and change nothing.
        toggle (metronome);
    }
    else if (withinRow (getPreCountRowY()))
    {
        toggle (preCount);
    }
}

} // namespace harvane
