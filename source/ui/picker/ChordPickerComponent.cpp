/*
 * Lets the user build a chord from root, quality and extension buttons, shape it with the header
 * controls, preview it through the play callback, and add it to the progression or save it back.
 * The picker holds either the separately picked parts or a whole loadedChord for slash and
 * lower-structure chords; when present, loadedChord wins in both naming and building. While a
 * progression chord is being edited, the syncedInversion and syncedOctave values let the AppState
 * change callback copy in changes made elsewhere without overwriting the picker's own. Each state
 * change is followed by the matching update calls, which refresh the label, button texts and
 * looks.
 */
#include "ui/picker/ChordPickerComponent.h"

#include "state/AppState.h"
#include "suggest/ChordSuggestion.h"
#include "theory/ChordQualities.h"
#include "theory/ChordSpelling.h"
#include "theory/ChordSymbol.h"
#include "theory/Glyphs.h"
#include "theory/NoteNames.h"
#include "ui/common/ThemeFonts.h"
#include "ui/picker/PickerLooks.h"
#include "ui/picker/PickerSelectionRules.h"

namespace harvane
{

namespace
{
    // These arrows are the octave buttons' base text; a non-zero octave offset is appended to
    // them.
    const juce::String downArrow = juce::String::charToString (0x2193);
    const juce::String upArrow   = juce::String::charToString (0x2191);

    constexpr ColourPair panelFill    { 0xFF282A34, 0xFFF3EDE2 };
    constexpr ColourPair playFill     { 0xFF2C2E39, 0xFFF7F3EB };

    // Height of every header control, centred in the 40-px header band, which leaves a 5-px offset
    // above.
    constexpr int controlHeight = 30;

    // Keeps octaves in -2..2, the range the octave buttons allow; for example, a stored octave of
    // 5 shows and compares as 2.
    int clampedOctave (int octave) noexcept
    {
        return juce::jlimit (-2, 2, octave);
    }

    /** Gives a button the fill, text colour and border width of a look, and its outline colour
        when withOutline is set (the look-and-feel outlines a button only when that colour is set). */
    void applyToggleLook (juce::TextButton& button, const ToggleLook& look, bool withOutline)
    {
        button.setColour (juce::TextButton::buttonColourId, look.fill.get());
        button.setColour (juce::TextButton::textColourOffId, look.text.get());

        if (withOutline)
            button.setColour (juce::TextButton::buttonOnColourId, look.outline.get());

        // The width is stored as a component property so the look-and-feel can read it when
        // drawing.
        button.getProperties().set ("borderWidth", look.thickness);
    }
}

//==============================================================================
ChordPickerComponent::ChordPickerComponent (AppState& state, std::function<void (const Chord&)> playChord)
    : appState (state), onPlayChord (std::move (playChord))
{
    addButton.setButtonText ("+  Add to progression");
    // Registering here pairs with the removal in the destructor, so the state never calls back
    // into a destroyed picker.
    appState.addChangeListener (this);

    titleLabel.setText ("Build a chord", juce::dontSendNotification);

    playButton.onClick = [this] { previewChord(); };

    chordLabel.setJustificationType (juce::Justification::centred);

    addButton.onClick = [this] { addOrSaveChord(); };
    addButton.getProperties().set ("useMediumFont", true);

    enharmonicButton.setButtonText (flatSign + "/#");
    enharmonicButton.setTooltip ("Change Enharmonic Spelling");
    enharmonicButton.onClick = [this] { toggleEnharmonicSpelling(); };

    inversionButton.setTooltip ("Cycle Inversions");
    inversionButton.onClick = [this]
    {
        cycleInversion();
        updateInversionButton();
    };

    octaveDownButton.setButtonText (downArrow);
    octaveDownButton.setTooltip ("Drop Octave");
    octaveDownButton.onClick = [this] { shiftOctave (-1); };

    octaveUpButton.setButtonText (upArrow);
    octaveUpButton.setTooltip ("Raise Octave");
    octaveUpButton.onClick = [this] { shiftOctave (+1); };

    // Root buttons are created in noteNames() order, which resized() lays out left to right as
    // keys.
    for (const auto& name : noteNames())
        addAndMakeVisible (rootButtons.add (new RootButton (*this, name)));

    for (const auto& row : qualityTable())
        addAndMakeVisible (qualityButtons.add (new QualityButton (*this, row.id, row.label)));

    for (const auto& row : extensionOptions())
        addAndMakeVisible (extensionButtons.add (new ExtensionButton (*this, row.id, row.label)));

    lowerStructureButton.setButtonText ("Lower Structure");
    lowerStructureButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    lowerStructureButton.onClick = [this] { showLowerStructurePopup(); };

    for (auto* child : std::initializer_list<juce::Component*> { &titleLabel, &playButton, &chordLabel, &enharmonicButton,
                                                                  &inversionButton, &octaveDownButton, &octaveUpButton,
                                                                  &addButton, &lowerStructureButton })
        addAndMakeVisible (child);

    // Runs after every child exists, because it restyles them and updates the toggle buttons
    // through their update methods.
    applyThemeColours();
    updateChordLabel();
}

ChordPickerComponent::~ChordPickerComponent()
{
    // Stops the timer before teardown so no timer callback reaches a component being destroyed.
    stopTimer();
    appState.removeChangeListener (this);
}

//==============================================================================
void ChordPickerComponent::applyThemeColours()
{
    titleLabel.setFont (displayFont (26.0f));
    titleLabel.setColour (juce::Label::textColourId, palette::primaryText.get());

    playButton.setColour (juce::TextButton::buttonColourId, playFill.get());
    playButton.setColour (juce::TextButton::textColourOffId, palette::primaryText.get());

    chordLabel.setFont (monoFont (17.0f, mediumWeight));
    chordLabel.setColour (juce::Label::textColourId, palette::primaryText.get());
    chordLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);

    addButton.setColour (juce::TextButton::buttonColourId, palette::accentGreen.get());
    addButton.setColour (juce::TextButton::textColourOffId, palette::inkOnAccent.get());

    enharmonicButton.setColour (juce::TextButton::buttonColourId, pickerLooks::inactive.fill.get());
    enharmonicButton.setColour (juce::TextButton::textColourOffId, palette::primaryText.get());

    // The toggle buttons' looks depend on the current inversion, octave and lower-structure state,
    // so they are restyled through their update methods rather than with fixed colours.
    updateInversionButton();
    updateOctaveButtons();
    updateLowerStructureButton();
}

void ChordPickerComponent::refreshTheme()
{
    applyThemeColours();
    repaintAllChordButtons();
    // Re-lays out the children, since applyThemeColours just replaced the title and label fonts.
    resized();
    repaint();
}

//==============================================================================
juce::String ChordPickerComponent::displayName() const
{
    // A loaded chord keeps its own display text; otherwise the symbol is built from the parts,
    // e.g. a chordSymbol result plus "/E" when bass is "E".
    if (loadedChord.has_value())
        return loadedChord->display;

    const auto symbol = chordSymbol (root, quality, extensions);
    return bass.isNotEmpty() ? symbol + "/" + bass : symbol;
}

Chord ChordPickerComponent::buildChord() const
{
    // A loaded chord is returned as is, so inversion or octave changes to it must be written into
    // loadedChord itself, as keepEditedChordInStep does.
    if (loadedChord.has_value())
        return *loadedChord;

    Chord chord (root, quality, extensions, displayName());
    chord.type = type;
    chord.numeral = numeral;
    chord.inversion = inversion;
    chord.octave = octave;
    chord.bass = bass;
    return chord;
}

void ChordPickerComponent::updateChordLabel()
{
    // A mode label is appended in parentheses after the name, and the tooltip lists the spelled
    // chord tones one per line.
    chordLabel.setText (modeLabel.isNotEmpty() ? displayName() + " (" + modeLabel + ")" : displayName(),
                        juce::dontSendNotification);
    chordLabel.setTooltip (spellChordTones (buildChord()).joinIntoString ("\n"));
}

void ChordPickerComponent::previewChord()
{
    if (onPlayChord != nullptr)
        onPlayChord (buildChord());
}

void ChordPickerComponent::addOrSaveChord()
{
    auto chord = buildChord();

    // buildChord sets neither duration nor melody note, so both are copied from the progression
    // entry with the same id; if none matches, the chord is saved without them.
    if (editingChordId.has_value())
    {
        for (const auto& existing : appState.progression)
        {
            if (existing.id == *editingChordId)
            {
                chord.duration = existing.duration;
                chord.melodyNote = existing.melodyNote;
                break;
            }
        }

        appState.updateChord (*editingChordId, chord);
    }
    else
    {
        appState.addChord (chord);
    }

    // Both paths end by returning to a fresh C major, which also clears editing and the selection.
    resetToNewChord();
}

// Writes the picker's inversion and octave to the edited entry by its index; syncing the tracked
// values first makes keepEditedChordInStep see no difference and leave them alone.
void ChordPickerComponent::applyToEditedChord()
{
    if (! editingChordId.has_value())
        return;

    for (size_t i = 0; i < appState.progression.size(); ++i)
    {
        if (appState.progression[i].id == *editingChordId)
        {
            syncedInversion = inversion;
            syncedOctave = octave;
            appState.setChordInversion ((int) i, inversion);
            appState.setChordOctave ((int) i, octave);
            return;
        }
    }
}

void ChordPickerComponent::resetToNewChord()
{
    root = "C";
    quality = "maj";
    extensions.clear();
    inversion = 0;
    octave = 0;
    prefersFlats = false;
    modeLabel.clear();
    type.clear();
    numeral.clear();
    bass.clear();
    loadedChord.reset();
    editingChordId.reset();
    lowerStructureSelection.clear();

    // editingChordId is already reset here, so a change broadcast caused by this call is not
    // handled as an edit.
    appState.setSelectedChordIndex (std::nullopt);

    updateAddButtonText();
    updateChordLabel();
    updateInversionButton();
    updateOctaveButtons();
    updateLowerStructureButton();
    repaintAllChordButtons();
}

//==============================================================================
void ChordPickerComponent::editChord (const Chord& chord)
{
    // Records the chord's values as already synced, so only later changes in the progression are
    // copied back.
    syncedInversion = chord.inversion;
    syncedOctave = clampedOctave (chord.octave);

    // A chord with neither bass nor upper root maps onto the buttons; any other kind is loaded
    // whole.
    const auto isPlain = chord.bass.isEmpty() && chord.upperRoot.isEmpty();

    if (isPlain)
    {
        root = chord.root;
        quality = chord.quality;
        extensions = chord.extensions;
        inversion = chord.inversion;
        octave = clampedOctave (chord.octave);
        updateSpellingPreference();
        loadedChord.reset();
        type = chord.type;
        numeral = chord.numeral;
        bass = chord.bass;
        modeLabel.clear();
        lowerStructureSelection.clear();
    }
    else
    {
        loadChordWithLowerStructure (chord);
    }

    editingChordId = chord.id;

    updateAddButtonText();
    updateChordLabel();
    updateInversionButton();
    updateOctaveButtons();
    repaintAllChordButtons();

    if (isPlain)
        updateLowerStructureButton();
}

void ChordPickerComponent::showSuggestion (const ChordSuggestion& suggestion)
{
    // A suggestion always starts a new chord, so editing ends and the add button goes back to
    // adding.
    editingChordId.reset();
    updateAddButtonText();

    // Suggestions with a bass or upper structure become a Chord with no extensions and are loaded
    // whole, keeping their own display text.
    if (suggestion.bass.isNotEmpty() || suggestion.upperRoot.isNotEmpty())
    {
        Chord chord (suggestion.root, suggestion.quality, {}, suggestion.display);
        chord.type = suggestion.category;
        chord.numeral = suggestion.numeral;
        chord.inversion = suggestion.inversion;
        chord.bass = suggestion.bass;
        chord.upperRoot = suggestion.upperRoot;
        chord.upperQuality = suggestion.upperQuality;
        loadChordWithLowerStructure (chord);

        updateChordLabel();
        updateInversionButton();
        updateOctaveButtons();
        repaintAllChordButtons();
        return;
    }

    root = suggestion.root;
    quality = suggestion.quality;
    extensions.clear();
    inversion = suggestion.inversion;
    // Suggestions are plain triads or sevenths at the base octave, so extensions and octave are
    // reset; the mode label comes from the suggestion's type.
    octave = 0;
    updateSpellingPreference();
    loadedChord.reset();
    lowerStructureSelection.clear();
    type = suggestion.category;
    numeral = suggestion.numeral;
    bass = suggestion.bass;
    modeLabel = modeDisplayName (suggestion.type);

    updateChordLabel();
    updateInversionButton();
    updateOctaveButtons();
    repaintAllChordButtons();
    updateLowerStructureButton();
}

//==============================================================================
void ChordPickerComponent::updateAddButtonText()
{
    addButton.setButtonText (editingChordId.has_value() ? "Save Chord in Progression" : "+  Add to progression");
}

void ChordPickerComponent::styleToggleButton (juce::TextButton& button, bool active)
{
    // Toggle buttons get an outline, unlike the lower-structure button, which applyToggleLook is
    // called on without one.
    applyToggleLook (button, active ? pickerLooks::active : pickerLooks::inactive, true);
}

void ChordPickerComponent::updateLowerStructureButton()
{
    // Lit when a lower-structure pick exists, a bass is set, or a loaded chord has an upper root.
    const auto active = ! lowerStructureSelection.isEmpty()
                     || bass.isNotEmpty()
                     || (loadedChord.has_value() && loadedChord->upperRoot.isNotEmpty());

    applyToggleLook (lowerStructureButton, active ? pickerLooks::active : pickerLooks::inactive, false);
    lowerStructureButton.repaint();
}

void ChordPickerComponent::updateInversionButton()
{
    // For example, inversion 2 shows "Inv 2" in the active look; root position shows plain "Inv".
    inversionButton.setButtonText (inversion < 1 ? juce::String ("Inv") : "Inv " + juce::String (inversion));
    styleToggleButton (inversionButton, inversion >= 1);
    inversionButton.repaint();
}

void ChordPickerComponent::updateOctaveButtons()
{
    // juce::String keeps the minus sign of a negative number, so only the upper button adds "+":
    // octave -1 gives the down arrow with " -1", and octave 2 gives the up arrow with " +2".
    octaveDownButton.setButtonText (octave >= 0 ? downArrow : downArrow + " " + juce::String (octave));
    octaveUpButton.setButtonText (octave <= 0 ? upArrow : upArrow + " +" + juce::String (octave));

    styleToggleButton (octaveDownButton, octave < 0);
    styleToggleButton (octaveUpButton, octave > 0);

    // Together these allow exactly -2..2: down works from -1 upward, and up works below 2.
    octaveDownButton.setEnabled (octave >= -1);
    octaveUpButton.setEnabled (octave < 2);

    octaveDownButton.repaint();
    octaveUpButton.repaint();
}

void ChordPickerComponent::updateSpellingPreference()
{
    // A two-character root ending in 'b', such as "Eb", selects flats; a sharp root selects
    // sharps; a natural root such as "C" keeps the current preference.
    if (root.length() == 2 && root[1] == 'b')
        prefersFlats = true;
    else if (root.containsChar ('#'))
        prefersFlats = false;
}

//==============================================================================
void ChordPickerComponent::repaintRootButtons()
{
    for (auto* button : rootButtons)
        button->repaint();
}

void ChordPickerComponent::repaintQualityButtons()
{
    for (auto* button : qualityButtons)
        button->repaint();
}

void ChordPickerComponent::repaintExtensionButtons()
{
    for (auto* button : extensionButtons)
        button->repaint();
}

void ChordPickerComponent::repaintAllChordButtons()
{
    repaintRootButtons();
    repaintQualityButtons();
    repaintExtensionButtons();
}

//==============================================================================
void ChordPickerComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // While editing, a cleared or negative selection ends the edit and returns to a new chord.
    if (editingChordId.has_value())
    {
        const auto& selected = appState.selectedChordIndex;

        if (! selected.has_value() || *selected < 0)
        {
            resetToNewChord();
            return;
        }

        keepEditedChordInStep();
    }

    // Runs on every broadcast, whether or not a chord is being edited.
    recogniseHeldNotes();

    updateLowerStructureButton();
    repaintExtensionButtons();
}

void ChordPickerComponent::keepEditedChordInStep()
{
    // The edited chord is found by id, not by position, because chords can move within the
    // progression.
    const auto edited = std::find_if (appState.progression.begin(), appState.progression.end(),
                                      [this] (const Chord& chord) { return chord.id == *editingChordId; });

    if (edited == appState.progression.end())
    {
        resetToNewChord();
        return;
    }

    auto changed = false;

    // Comparing with the last synced value rather than with inversion means only a change made in
    // the progression is copied back; the picker's own changes are otherwise kept.
    if (edited->inversion != syncedInversion)
    {
        inversion = syncedInversion = edited->inversion;

        if (loadedChord.has_value())
            loadedChord->inversion = edited->inversion;

        changed = true;
    }

    // Both sides are clamped, so a stored octave of 3 and a synced 2 count as equal.
    if (clampedOctave (edited->octave) != syncedOctave)
    {
        octave = syncedOctave = clampedOctave (edited->octave);

        if (loadedChord.has_value())
            loadedChord->octave = octave;

        changed = true;
    }

    if (changed)
    {
        updateInversionButton();
        updateOctaveButtons();
        updateChordLabel();
    }
}

//==============================================================================
void ChordPickerComponent::resized()
{
    // Leaves 24-px margins on both sides, and clamps to zero so a very narrow panel gives empty
    // bounds rather than negative ones.
    const auto innerWidth = juce::jmax (0, getWidth() - 48);
    auto content = juce::Rectangle<int> (24, 0, innerWidth, getHeight());

    // Header: title, play and chord name from the left; the controls from the right, so that
    // in a narrow panel the enharmonic button gives way first and the name keeps 80 px.
    content.removeFromTop (20);
    const auto band = content.removeFromTop (40);
    auto header = band;

    // Fits a piece to the 30-px control height in the middle of the band; the intersection keeps
    // it inside the band when the piece is already smaller.
    const auto centred = [band] (juce::Rectangle<int> piece)
    {
        return piece.withY (band.getY() + (band.getHeight() - controlHeight) / 2)
                    .withHeight (controlHeight)
                    .getIntersection (band);
    };

    titleLabel.setBounds (header.removeFromLeft (160));
    header.removeFromLeft (12);
    playButton.setBounds (centred (header.removeFromLeft (40)));
    header.removeFromLeft (6);
    // The right-hand controls and their gaps take 424 px, plus the 8-px gap after the label,
    // making 432. With a 600-px header the label gets 168 px; with 450 px it gets 80, and the
    // controls on the right share what is left.
    const auto labelWidth = juce::jmin (header.getWidth(), juce::jmax (header.getWidth() - 432, 80));
    chordLabel.setBounds (centred (header.removeFromLeft (labelWidth)));
    header.removeFromLeft (8);

    addButton.setBounds (centred (header.removeFromRight (200)));
    header.removeFromRight (8);
    octaveUpButton.setBounds (centred (header.removeFromRight (48)));
    header.removeFromRight (4);
    octaveDownButton.setBounds (centred (header.removeFromRight (48)));
    header.removeFromRight (8);
    inversionButton.setBounds (centred (header.removeFromRight (54)));
    header.removeFromRight (8);
    enharmonicButton.setBounds (centred (header.removeFromRight (46)));

    // Root row: white keys wider and taller than black ones, like a keyboard.
    content.removeFromTop (10);
    const auto rootRow = content.removeFromTop (52);
    // 105 equals seven key weights of 10 plus five of 7, the split of a twelve-note octave into
    // white and black keys.
    const auto weightSum = 105;
    // Subtracts eleven 3-px gaps (36 - 3 = 33). For example, an innerWidth of 800 gives a span of
    // 767, white keys 73 px wide and black keys 51 px wide.
    const auto rootSpan = innerWidth - 3 * 12 + 3;
    auto x = rootRow.getX();

    for (auto* button : rootButtons)
    {
        const auto isBlackKey = button->noteName.containsChar ('#');
        const auto width = rootSpan * (isBlackKey ? 7 : 10) / weightSum;
        // Black keys are 36 px tall and white keys fill the 52-px row, all top-aligned and clipped
        // to the row.
        button->setBounds (juce::Rectangle<int> (x, rootRow.getY(), juce::jmax (0, width), isBlackKey ? 36 : 52).getIntersection (rootRow));
        x += width + 3;
    }

    // Grid: qualities on the left, tensions and the lower-structure button on the right.
    content.removeFromTop (12);
    const auto gridTop = content.getY();
    // Qualities take just under half the width, in rows of five buttons with four 5-px gaps, which
    // accounts for the 20 subtracted.
    const auto qualityColumn = juce::jmin (innerWidth, innerWidth / 2 - 8);
    const auto qualityWidth = juce::jmax (0, (qualityColumn - 20) / 5);

    // Button j goes to column j % 5 and row j / 5; rows are spaced 43 px apart, the 38-px button
    // height plus a 5-px gap.
    for (int j = 0; j < qualityButtons.size(); ++j)
        qualityButtons[j]->setBounds (juce::Rectangle<int> (24 + (j % 5) * (qualityWidth + 5), gridTop + (j / 5) * 43, qualityWidth, 38)
                                          .getIntersection (content));

    // The 16-px gap shrinks when less width is left beside the quality column.
    const auto columnGap = juce::jmin (16, innerWidth - qualityColumn);
    const auto tensionStart = 24 + qualityColumn + columnGap;
    // Seven tensions per row, so six 5-px gaps are subtracted before dividing the width.
    const auto tensionWidth = juce::jmax (0, (innerWidth - qualityColumn - columnGap - 30) / 7);

    for (int j = 0; j < extensionButtons.size(); ++j)
        extensionButtons[j]->setBounds (juce::Rectangle<int> (tensionStart + (j % 7) * (tensionWidth + 5), gridTop + (j / 7) * 43, tensionWidth, 38)
                                            .getIntersection (content));

    // The row count rounds up, e.g. eight tensions give two rows, so the lower-structure button
    // sits below the last row.
    const auto tensionRows = (extensionButtons.size() + 6) / 7;
    lowerStructureButton.setBounds (juce::Rectangle<int> (tensionStart, gridTop + 3 + tensionRows * 43, 120, 30).getIntersection (content));
}

void ChordPickerComponent::paint (juce::Graphics& g)
{
    // Fills the panel and draws a 1-px outline along the top edge as a divider.
    g.fillAll (panelFill.get());

    g.setColour (palette::outline.get());
    g.fillRect (0, 0, getWidth(), 1);

    // A rounded box is drawn behind the chord label, which has a transparent background; nothing
    // more is drawn while the label has no area.
    const auto box = chordLabel.getBounds().toFloat();

    if (box.isEmpty())
        return;

    g.setColour (pickerLooks::inactive.fill.get());
    g.fillRoundedRectangle (box, 6.0f);
    g.setColour (palette::outline.get());
    // The half-pixel inset keeps the 0.5-px outline inside the filled box.
    g.drawRoundedRectangle (box.getX() + 0.5f, box.getY() + 0.5f,
                            juce::jmax (0.0f, box.getWidth() - 1.0f), juce::jmax (0.0f, box.getHeight() - 1.0f), 6.0f, 0.5f);

    // The glow is drawn only while pulse is above zero.
    if (pulse > 0.0f)
        paintGlow (g);
}

} // namespace harvane
