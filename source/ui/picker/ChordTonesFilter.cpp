/*
 * Draws the suggestion panel's Chord Tones button and builds the content of its pitch-class filter
 * popup. chordToneIds holds the sharp ids the filter stores, and toggleLabels holds the names
 * shown, at the same indices, so index i links a label, an id and a toggle. The content checks
 * each toggle whose id is in the current filter, lays the twelve out in a six-by-two grid and
 * reports the checked ids back. ScaledToggleLF draws each tick box at a size taken from the cell's
 * width.
 */
#include "ui/picker/ChordTonesFilter.h"

#include "ui/common/ThemeFonts.h"

namespace harvane
{
namespace
{
constexpr ColourPair activeFill      { 0xFFB682ED, 0xFF8559B2 };
constexpr ColourPair tickBoxOn       { 0xFF92F271, 0xFF519160 };
constexpr ColourPair tickBoxOnHover  { 0xFF70C855, 0xFF3F724E };
constexpr ColourPair tickBoxOffHover { 0xFF464859, 0xFFF3EADD };

// Must stay in step with chordToneIds, index for index.
const char* const toggleLabels[] = { "C", "C#/Db", "D", "D#/Eb", "E", "F", "F#/Gb", "G", "G#/Ab", "A", "A#/Bb", "B" };
} // namespace

const juce::StringArray& chordToneIds()
{
    // A function-local static built once on first use, shared by the constructor and
    // getSelectedNotes.
    static const juce::StringArray ids { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    return ids;
}

//==============================================================================
void SuggestionsComponent::ChordTonesButton::paint (juce::Graphics& g)
{
    // The active state wins over hover.
    const auto fill = active ? activeFill.get() : (hovered ? palette::chipFillHover.get() : palette::chipFill.get());
    const auto outline = active ? activeFill.get() : palette::outline.get();
    const auto text = active ? juce::Colours::white : palette::secondaryText.get();
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (fill);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 5.0f);
    g.setColour (outline);
    // Inset half a pixel for the 1 px outline; jmax keeps the size non-negative on a zero-sized
    // button.
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), 5.0f, 1.0f);
    g.setColour (text);
    g.setFont (sansFont (14.0f, 0));
    // The text is inset 4 px on each side and trails off with an ellipsis when the button is too
    // narrow.
    g.drawText ("Chord Tones", 4, 0, juce::jmax (0, getWidth() - 8), getHeight(), juce::Justification::centred, true);
}

//==============================================================================
ChordTonesContent::ChordTonesContent (const juce::StringArray& currentFilter)
{
    for (int i = 0; i < 12; ++i)
    {
        auto* toggle = toggles.add (std::make_unique<juce::ToggleButton> (toggleLabels[i]));
        // No notification is sent, so seeding the toggles from the filter triggers no click
        // handling.
        toggle->setToggleState (currentFilter.contains (chordToneIds()[i]), juce::dontSendNotification);
        toggle->setColour (juce::ToggleButton::textColourId, themeTextColour());
        toggle->setColour (juce::ToggleButton::tickColourId, palette::accentGreen.get());
        toggle->setColour (juce::ToggleButton::tickDisabledColourId, palette::mutedText.get());
        // Every toggle draws through toggleLookAndFeel; the destructor detaches it again.
        toggle->setLookAndFeel (&toggleLookAndFeel);
        addAndMakeVisible (toggle);
    }

    // The default size gives 68 × 32 px cells (412 / 6 and 64 / 2).
    setSize (412, 64);
}

ChordTonesContent::~ChordTonesContent()
{
    // Each toggle lets go of toggleLookAndFeel before the toggles are deleted.
    for (auto* toggle : toggles)
        toggle->setLookAndFeel (nullptr);

    toggles.clear();
}

juce::StringArray ChordTonesContent::getSelectedNotes() const
{
    juce::StringArray notes;

    // Read in index order, so the notes come out C to B whatever order they were ticked in.
    for (int i = 0; i < toggles.size(); ++i)
        if (toggles[i]->getToggleState())
            notes.add (chordToneIds()[i]);

    return notes;
}

void ChordTonesContent::resized()
{
    // Integer division: at 412 px the cells are 68 px wide and the 4 px left over stay empty on
    // the right.
    const auto cellWidth = getWidth() / 6;
    const auto cellHeight = getHeight() / 2;

    for (int i = 0; i < toggles.size(); ++i)
        toggles[i]->setBounds (cellWidth * (i % 6), cellHeight * (i / 6), cellWidth, cellHeight);
}

void ChordTonesContent::ScaledToggleLF::drawToggleButton (juce::Graphics& g, juce::ToggleButton& toggle,
                                                          bool shouldDrawButtonAsHighlighted, bool)
{
    // The box follows the cell's width, so the grid reads the same at every dialog scale.
    const auto s = juce::jmin ((float) toggle.getWidth() * 0.19f, 15.0f);
    // E.g. a 68 px cell gives s = 12.92 (below the 15 cap), so the box is about 14.2 px square.
    const auto d = s * 1.1f;
    // The box is centred vertically and sits 4 px from the left edge.
    const auto boxY = ((float) toggle.getHeight() - d) * 0.5f;
    const auto corner = d * 0.22f;
    const auto on = toggle.getToggleState();

    if (on)
        g.setColour (shouldDrawButtonAsHighlighted ? tickBoxOnHover.get() : tickBoxOn.get());
    else
        g.setColour (shouldDrawButtonAsHighlighted ? tickBoxOffHover.get() : palette::chipFill.get());

    g.fillRoundedRectangle (4.0f, boxY, d, d, corner);

    if (on)
    {
        juce::Path tick;
        // The tick's three points are set as fractions of the box size, so the tick scales with
        // the box.
        tick.startNewSubPath (4.0f + 0.2f * d, boxY + 0.5f * d);
        tick.lineTo (4.0f + 0.42f * d, boxY + 0.8f * d);
        tick.lineTo (4.0f + 0.8f * d, boxY + 0.2f * d);
        g.setColour (palette::inkOnAccent.get());
        g.strokePath (tick, juce::PathStrokeType (0.14f * d, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    else
    {
        g.setColour (palette::popupBorder.get());
        g.drawRoundedRectangle (4.5f, boxY + 0.5f, juce::jmax (d - 1.0f, 0.0f), juce::jmax (d - 1.0f, 0.0f), corner, 1.0f);
    }

    // The text starts 10 px right of the box's rounded size and ends 2 px before the right edge;
    // e.g. d = 14.2 gives x = 24.
    const auto r = juce::roundToInt (d);
    // A disabled toggle's text is drawn at half alpha.
    g.setColour (toggle.findColour (juce::ToggleButton::textColourId).withMultipliedAlpha (toggle.isEnabled() ? 1.0f : 0.5f));
    // The font height follows s, so the label scales together with the box.
    g.setFont (g.getCurrentFont().withHeight (s));
    g.drawFittedText (toggle.getButtonText(), r + 10, 0, juce::jmax (0, toggle.getWidth() - r - 12), toggle.getHeight(),
                      juce::Justification::centredLeft, 1);
}

} // namespace harvane
