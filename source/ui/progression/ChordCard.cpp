/*
 * Paints one chord of the progression as a card and turns presses on it into model edits. paint
 * draws the frame, the play control, the numeral and the chord name, then paintControls. Each
 * paint also records the areas of the play control, the hover-only remove control and the voicing
 * pills, and updateHoverZone, pressedOnControl and click test against these recorded rectangles,
 * so hits always match what was last drawn. A press either becomes a drag, reported through
 * onReorder on every move and once more on release, or a click that removes, plays, re-voices or
 * selects the chord through AppState. The tooltip lists the chord's notes, one per line.
 */
#include "ui/progression/ChordCard.h"

#include "theory/ChordQualities.h"
#include "theory/ChordRealisation.h"
#include "theory/ChordSpelling.h"
#include "theory/ChordSymbol.h"
#include "theory/NoteNames.h"
#include "ui/common/PlayIcon.h"
#include "ui/common/SharedUntilShutdown.h"
#include "ui/common/ThemeFonts.h"
#include "ui/progression/ProgressionGlyphs.h"

#include <algorithm>
#include <cmath>

namespace harvane
{

namespace
{
    // Side length of every control circle and voicing pill.
    constexpr int controlSize = 20;

    /** The card's frame by state: selected wins over playing. */
    struct FrameColours
    {
        ColourPair fill;
        ColourPair border;
    };

    constexpr FrameColours selectedFrame { { 0xFF543700, 0xFFFDE8D8 }, { 0xFFEFB146, 0xFFCC6633 } };
    constexpr FrameColours playingFrame  { { 0xFF263769, 0xFFD6E8F5 }, { 0xFF88A7FD, 0xFF5194D5 } };
    constexpr FrameColours plainFrame    { { 0xFF323542, 0xFFFCFAF4 }, { 0xFF4A4D5A, 0xFFDDD6CF } };

    /** A card frame's fill and outline paths for one card size at one pixel scale. */
    struct FramePaths
    {
        // The key for the cached paths: whenever a card of another size or pixel scale paints, the
        // paths are rebuilt.
        juce::Rectangle<int> size;
        float scale = 0.0f;
        juce::Path fill, outline;
    };

    /** A control circle's fill and hairline outline. */
    void drawControlCircle (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour fill, juce::Colour outline)
    {
        g.setColour (fill);
        g.fillEllipse (area.toFloat());
        g.setColour (outline);
        g.drawEllipse (area.toFloat().reduced (0.25f), 0.5f);
    }

    // With an upper structure, the card shows two chord symbols stacked with a bar between them
    // instead of one name.
    bool hasUpperStructure (const Chord& chord)    { return chord.upperRoot.isNotEmpty(); }

    int roundedUpWidthOfGlyphs (const juce::Font& font, const juce::String& text)
    {
        // Measures the ink bounding box of the laid-out glyphs, not the font's advance width, and
        // rounds up so the text fits the box it is drawn in.
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, text, 0.0f, 0.0f);
        return (int) std::ceil (glyphs.getBoundingBox (0, -1, true).getWidth());
    }

    juce::StringArray noteNamesFromTheTop (const std::vector<int>& notes, const KeyInfo& key)
    {
        juce::StringArray names;

        // Iterates from the back, so the names come out in the reverse of the vector's order. The
        // double modulo maps negative notes into 0 to 11; for example, -1 becomes 11.
        for (auto note = notes.rbegin(); note != notes.rend(); ++note)
            names.add (noteNameForPitchClass (((*note % 12) + 12) % 12, keyPrefersFlats (key)));

        return names;
    }
} // namespace

//==============================================================================
ProgressionComponent::Card::Card (AppState* model, int chordIndex, Chord chordToShow, NumeralAnalysis analysisInKey,
                                  KeyInfo keyInForce,
                                  std::function<void (const Chord&)> playChord,
                                  std::function<void (int, juce::Point<int>, bool)> reorder,
                                  std::function<void (const Chord&)> editChord)
    : appState (model),
      index (chordIndex),
      chord (std::move (chordToShow)),
      analysis (std::move (analysisInKey)),
      key (std::move (keyInForce)),
      onPlayChord (std::move (playChord)),
      onReorder (std::move (reorder)),
      onEditChord (std::move (editChord))
{
}

ProgressionComponent::Card::~Card() = default;

//==============================================================================
void ProgressionComponent::Card::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();

    paintFrame (g);
    paintPlayControl (g);

    // An empty root means a rest: the card shows "Rest" plus the frame and play control. Only the
    // remove control can appear, because showsVoicingPills is false without a root.
    if (chord.root.isEmpty())
    {
        g.setColour (palette::mutedText.get());
        g.setFont (monoFont (21.0f, 0));
        texts.drawText (g, "Rest", juce::Rectangle<int> (0, h / 2 - 10, w, 21), juce::Justification::centred, false);
        paintControls (g);
        return;
    }

    paintNumeral (g);

    // In dark mode the name colour follows the frame's state; in light mode it is one fixed
    // colour.
    const auto nameColour = darkMode ? juce::Colour (selected ? 0xFFEFB146 : playing ? 0xFF88A7FD : 0xFFF1F0EC)
                                     : juce::Colour (0xFF281C13);

    // The upper chord spans h/2-23 to h/2-8 and the lower chord, with its extensions, h/2-1 to
    // h/2+14. The bar sits at h/2-5 between them, and its width is w-24 capped at 66; a card 80
    // wide gets a 56-pixel bar.
    if (hasUpperStructure (chord))
    {
        g.setColour (nameColour);
        g.setFont (monoFont (15.0f, 0));
        texts.drawText (g, chordSymbol (chord.upperRoot, chord.upperQuality, {}),
                    juce::Rectangle<int> (0, h / 2 - 23, w, 15), juce::Justification::centred, false);
        texts.drawText (g, chordSymbol (chord.root, chord.quality, chord.extensions),
                    juce::Rectangle<int> (0, h / 2 - 1, w, 15), juce::Justification::centred, false);

        const auto barWidth = std::min (w - 24, 66);
        g.setColour (palette::primaryText.get());
        g.fillRect ((w - barWidth) / 2, h / 2 - 5, barWidth, 1);
    }
    else if (chord.extensions.size() < 2 || chord.bass.isNotEmpty())
    {
        g.setColour (nameColour);
        g.setFont (monoFont (21.0f, 0));
        texts.drawText (g, chord.display, juce::Rectangle<int> (0, h / 2 - 10, w, 21), juce::Justification::centred, true);
    }
    else
    {
        paintStackedSymbol (g, nameColour);
    }

    paintControls (g);
}

void ProgressionComponent::Card::paintFrame (juce::Graphics& g)
{
    const auto& frame = selected ? selectedFrame : playing ? playingFrame : plainFrame;
    // The outline is stroked for the physical pixel scale, so a change of display scale has to
    // rebuild it.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    auto& paths = sharedUntilShutdown<FramePaths>();

    // the same paths fillRoundedRectangle and drawRoundedRectangle would make, built once for
    // all cards of a size and pixel scale instead of on every paint: stroking the outline is
    // the costly part
    if (paths.size != getLocalBounds() || paths.scale != scale)
    {
        // Insetting the outline by 0.25 and stroking it 0.5 wide puts the hairline's outer edge
        // exactly on the card's bounds.
        const auto bounds = getLocalBounds().toFloat();
        paths.size = getLocalBounds();
        paths.scale = scale;

        paths.fill.clear();
        paths.fill.addRoundedRectangle (bounds, 12.0f);

        juce::Path outline;
        outline.addRoundedRectangle (bounds.reduced (0.25f), 12.0f);
        paths.outline.clear();
        juce::PathStrokeType (0.5f).createStrokedPath (paths.outline, outline, {}, scale);
    }

    g.setColour (frame.fill.get());
    g.fillPath (paths.fill);
    g.setColour (frame.border.get());
    g.fillPath (paths.outline);
}

void ProgressionComponent::Card::paintPlayControl (juce::Graphics& g)
{
    // Set again on every paint; click and updateHoverZone rely on it.
    playArea = { 7, 5, controlSize, controlSize };

    const auto overPlay = hoverZone == CardZone::play;
    auto circleOpacity = 1.0f;
    auto iconOpacity = 1.0f;

    // Over the play control everything is fully opaque. Elsewhere, dark mode dims the circle to
    // 0.7 and, while the card is hovered, the icon to 0.85; light mode dims both to 0.4.
    if (! overPlay)
    {
        if (darkMode)
        {
            circleOpacity = 0.7f;
            iconOpacity = hovered ? 0.85f : 1.0f;
        }
        else
        {
            circleOpacity = iconOpacity = 0.4f;
        }
    }

    const auto iconColour = darkMode ? juce::Colour (overPlay ? 0xFFF1F0EC : 0xFFB0B2BC) : juce::Colour (0xFF281C13);

    // The circle appears only while the card is hovered; the icon is always drawn.
    if (hovered)
        drawControlCircle (g, playArea, palette::chipFill.get().withMultipliedAlpha (circleOpacity),
                           (darkMode ? iconColour : juce::Colour (0xFFDDD6CF)).withMultipliedAlpha (circleOpacity));

    const auto area = playArea.toFloat();
    // Insetting 6.8 on each side leaves a 6.4-pixel square icon inside the 20-pixel circle.
    drawPlayIcon (g, { area.getX() + 6.8f, area.getY() + 6.85f, area.getWidth() - 13.6f, area.getHeight() - 13.6f },
                  iconColour.withMultipliedAlpha (iconOpacity));
}

void ProgressionComponent::Card::paintNumeral (juce::Graphics& g)
{
    const auto w = getWidth();
    // The numeral fades to zero alpha while the card is hovered, because the remove control takes
    // the top right corner.
    const auto colour = palette::secondaryText.get().withMultipliedAlpha (hovered ? 0.0f : 1.0f);
    const auto font = hasUpperStructure (chord) ? monoFont (11.0f, 0) : displayFont (13.0f);

    g.setColour (colour);
    g.setFont (font);
    // The numeral is right-aligned in a 60-pixel box that ends 7 pixels from the right edge, and
    // shortened with an ellipsis if it does not fit.
    texts.drawText (g, analysis.numeral, juce::Rectangle<int> (w - 67, 5, 60, 14), juce::Justification::right, true);

    // a numeral whose quality is not the degree's own is underlined
    if (analysis.isAltered && analysis.numeral.isNotEmpty() && ! hovered)
    {
        // The underline starts at the text's measured left edge, clamped to the box's left side so
        // a numeral too long for the box does not push it further. For w = 100 and a numeral 20
        // wide, it runs from 73 to 93.
        const auto left = std::max ((float) w - 7.0f - font.getStringWidthFloat (analysis.numeral), (float) (w - 67));
        g.setColour (colour.withMultipliedAlpha (0.5f));
        g.fillRect (juce::Rectangle<float> (left, 18.0f, (float) (w - 7) - left, 1.0f));
    }
}

void ProgressionComponent::Card::paintStackedSymbol (juce::Graphics& g, juce::Colour nameColour)
{
    const auto w = getWidth();
    const auto middle = getHeight() / 2;

    // A sorted copy is used, so the chord keeps its own order. The sort is stable, so ids that are
    // not in the ranking, which all get 7, stay in their original order at the end.
    auto extensionIds = chord.extensions;
    std::stable_sort (extensionIds.begin(), extensionIds.end(), [] (const juce::String& a, const juce::String& b)
                      { return extensionDisplayOrder (a) < extensionDisplayOrder (b); });

    juce::StringArray extensionTexts;

    for (const auto& id : extensionIds)
        extensionTexts.add (extensionSymbolText (id));

    const auto base = chordSymbol (chord.root, chord.quality, {});
    const auto count = extensionTexts.size();
    // Each extension takes 11 pixels. The parentheses are the stack plus 4, kept between 12 and
    // 28: one extension gives 15, two give 26 and three give 28.
    const auto stackHeight = 11 * count;
    const auto parenthesisHeight = juce::jlimit (12, 28, stackHeight + 4);

    const auto baseFont = monoFont (21.0f, 0);
    const auto extensionFont = monoFont (10.0f, 0);
    const auto parenthesisFont = monoFont ((float) parenthesisHeight, 0);

    const auto baseWidth = (int) std::ceil (baseFont.getStringWidthFloat (base));
    auto extensionWidth = 0;

    for (const auto& text : extensionTexts)
        extensionWidth = std::max (extensionWidth, roundedUpWidthOfGlyphs (extensionFont, text));

    const auto parenthesisWidth = (int) std::ceil (parenthesisFont.getStringWidthFloat ("("));
    // Centres the whole group, which is the base symbol, a 3-pixel gap, "(", the widest extension,
    // 2 pixels and ")". The closing parenthesis is measured as "(".
    const auto left = (float) (w - (baseWidth + 3 + parenthesisWidth + extensionWidth + 2 + parenthesisWidth)) * 0.5f;

    g.setColour (nameColour);
    g.setFont (baseFont);
    texts.drawText (g, base, juce::Rectangle<int> ((int) left, middle - 10, baseWidth + 2, 21), juce::Justification::centredLeft, false);

    // The extensions are drawn at 191 of 255 alpha, a little lighter than the base.
    g.setColour (nameColour.withAlpha ((juce::uint8) 191));
    g.setFont (extensionFont);
    const auto extensionX = (int) (left + (float) (baseWidth + 3 + parenthesisWidth));

    for (int k = 0; k < count; ++k)
        texts.drawText (g, extensionTexts[k],
                    juce::Rectangle<int> (extensionX, (int) (11.0f * (float) k + (float) middle - (float) stackHeight / 2.0f),
                                          extensionWidth + 2, 11),
                    juce::Justification::centred, false);

    g.setFont (parenthesisFont);
    const auto parenthesisY = (int) ((float) middle - (float) parenthesisHeight / 2.0f);
    texts.drawText (g, "(", juce::Rectangle<int> ((int) (left + (float) (baseWidth + 3)), parenthesisY, parenthesisWidth + 2, parenthesisHeight),
                juce::Justification::centredLeft, false);
    texts.drawText (g, ")", juce::Rectangle<int> ((int) (left + (float) (baseWidth + 3 + parenthesisWidth + extensionWidth + 2)), parenthesisY,
                                           parenthesisWidth + 2, parenthesisHeight),
                juce::Justification::centredLeft, false);
}

void ProgressionComponent::Card::paintControls (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();

    // All four areas are cleared on every paint, so a control that is not drawn now cannot be
    // hovered or clicked.
    removeArea = {};
    inversionArea = {};
    octaveDownArea = {};
    octaveUpArea = {};

    if (hovered)
    {
        // The remove control is placed only while hovered, mirroring the play control in the
        // opposite corner; it spans x w-27 to w-7.
        removeArea = { w - 27, 5, controlSize, controlSize };

        const auto overRemove = hoverZone == CardZone::remove;
        const auto opacity = overRemove ? 1.0f : 0.7f;
        drawControlCircle (g, removeArea, palette::chipFill.get().withMultipliedAlpha (opacity),
                           juce::Colour (darkMode ? (overRemove ? 0xFFF1F0EC : 0xFFB0B2BC) : 0xFFDDD6CF).withMultipliedAlpha (opacity));

        const auto crossColour = overRemove ? palette::primaryText.get() : palette::secondaryText.get();
        g.setColour (crossColour.withMultipliedAlpha (overRemove ? 1.0f : 0.85f));
        g.setFont (sansFont (14.0f, 0));
        texts.drawText (g, progressionGlyphs::multiplicationSign, removeArea, juce::Justification::centred, false);
    }

    if (! showsVoicingPills())
        return;

    // Pills sit 27 pixels above the bottom: octave down on the left, inversion centred and octave
    // up on the right.
    const auto pillY = h - 27;
    octaveDownArea = { 6, pillY, controlSize, controlSize };
    inversionArea = { (w - controlSize) / 2, pillY, controlSize, controlSize };
    octaveUpArea = { w - 26, pillY, controlSize, controlSize };

    // A pill is active, and its label shows the value, only when it differs from the default. For
    // example, inversion 2 shows "i2", octave -1 shows "-1" and octave +1 shows "+1"; otherwise
    // the pill shows "i" or an arrow.
    drawControlPill (g, texts, inversionArea, chord.inversion > 0 ? "i" + juce::String (chord.inversion) : juce::String ("i"),
                     chord.inversion > 0, hoverZone == CardZone::inversion);
    drawControlPill (g, texts, octaveDownArea, chord.octave < 0 ? juce::String (chord.octave) : progressionGlyphs::downArrow,
                     chord.octave < 0, hoverZone == CardZone::octaveDown);
    drawControlPill (g, texts, octaveUpArea, chord.octave > 0 ? "+" + juce::String (chord.octave) : progressionGlyphs::upArrow,
                     chord.octave > 0, hoverZone == CardZone::octaveUp);
}

bool ProgressionComponent::Card::showsVoicingPills() const
{
    // with voice leading on, the voicer chooses the voicing of every chord after the first
    return chord.root.isNotEmpty() && (appState == nullptr || ! appState->voiceLeading || index == 0);
}

//==============================================================================
void ProgressionComponent::Card::updateHoverZone (juce::Point<int> position)
{
    // The first area containing the point wins, so the listed order decides which zone applies if
    // areas overlap.
    const std::pair<const juce::Rectangle<int>*, CardZone> zones[] = {
        { &removeArea, CardZone::remove },
        { &playArea, CardZone::play },
        { &inversionArea, CardZone::inversion },
        { &octaveDownArea, CardZone::octaveDown },
        { &octaveUpArea, CardZone::octaveUp },
    };

    auto zone = CardZone::none;

    for (const auto& [area, zoneOfArea] : zones)
    {
        if (area->contains (position))
        {
            zone = zoneOfArea;
            break;
        }
    }

    // A repaint happens only when the zone changes, so plain moves inside one zone do not redraw.
    if (zone != hoverZone)
    {
        hoverZone = zone;
        repaint();
    }
}

void ProgressionComponent::Card::mouseEnter (const juce::MouseEvent& e)
{
    // The repaint is unconditional because setting hovered alone changes the drawing, even when
    // the zone stays the same.
    hovered = true;
    updateHoverZone (e.getPosition());
    repaint();
}

void ProgressionComponent::Card::mouseMove (const juce::MouseEvent& e)
{
    updateHoverZone (e.getPosition());
}

void ProgressionComponent::Card::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    hoverZone = CardZone::none;
    repaint();
}

//==============================================================================
void ProgressionComponent::Card::mouseDown (const juce::MouseEvent&)
{
    // Stored in parent coordinates, because mouseDrag moves the card relative to where it started.
    dragOrigin = getBoundsInParent().getTopLeft();
    dragging = false;
}

bool ProgressionComponent::Card::pressedOnControl (juce::Point<int> pressPosition) const
{
    for (const auto* area : { &playArea, &removeArea, &inversionArea, &octaveDownArea, &octaveUpArea })
        if (area->contains (pressPosition))
            return true;

    return false;
}

void ProgressionComponent::Card::mouseDrag (const juce::MouseEvent& e)
{
    // the event's positions are both local to where the card is now, so their difference is
    // how far the pointer moved on screen, however far the card has moved with it
    const auto dx = juce::roundToInt (e.position.x - e.mouseDownPosition.x);
    const auto dy = juce::roundToInt (e.position.y - e.mouseDownPosition.y);

    if (! dragging)
    {
        // A press on a control never starts a drag. A drag starts once the pointer moves more than
        // 4 pixels along either axis; for example, dx 3 and dy 5 start one.
        if (pressedOnControl (e.getMouseDownPosition()) || (std::abs (dx) <= 4 && std::abs (dy) <= 4))
            return;

        dragging = true;
        // The dragged card is brought above its neighbours without taking keyboard focus, and
        // dimmed while it is dragged.
        toFront (false);
        setAlpha (0.55f);
        setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    }

    setTopLeftPosition (dragOrigin + juce::Point<int> (dx, dy));

    // Reports the card's centre in parent coordinates, with false on each move and true on
    // release.
    if (onReorder != nullptr)
        onReorder (index, getBoundsInParent().getCentre(), false);
}

void ProgressionComponent::Card::mouseUp (const juce::MouseEvent& e)
{
    if (dragging)
    {
        dragging = false;
        setAlpha (1.0f);
        setMouseCursor (juce::MouseCursor::NormalCursor);

        if (onReorder != nullptr)
            onReorder (index, getBoundsInParent().getCentre(), true);

        // A drag ends without a click, so releasing it never selects the card or presses a
        // control.
        return;
    }

    click (e.getPosition());
}

void ProgressionComponent::Card::click (juce::Point<int> position)
{
    // a press that slid off the card before the release is no click on its body
    if (appState == nullptr || ! getLocalBounds().contains (position))
        return;

    if (removeArea.contains (position))
    {
        appState->removeChord (index);
        return;
    }

    if (playArea.contains (position) && onPlayChord != nullptr)
    {
        onPlayChord (chord);
        return;
    }

    if (inversionArea.contains (position))
    {
        // The count comes from the upper chord when there is one, and otherwise from the chord
        // with its extensions. The inversion wraps around: with 3 tones, inversion 2 goes back to
        // 0.
        const auto toneCount = (int) (hasUpperStructure (chord) ? getChordIntervals (chord.upperQuality, {})
                                                                : getChordIntervals (chord.quality, chord.extensions)).size();

        // A chord with at most one tone has no inversion to cycle, so nothing changes and nothing
        // is played.
        if (toneCount > 1)
        {
            appState->setChordInversion (index, (chord.inversion + 1) % toneCount);
            // replayChord reads the chord back from appState, because this card's copy still holds
            // the values from before the change.
            replayChord();
        }

        return;
    }

    if (octaveDownArea.contains (position) || octaveUpArea.contains (position))
    {
        // the model clamps to -2..+2; the chord is heard again even when nothing changed
        appState->setChordOctave (index, chord.octave + (octaveUpArea.contains (position) ? 1 : -1));
        replayChord();
        return;
    }

    // A click on the card body outside every control toggles selection.
    toggleSelection();
}

void ProgressionComponent::Card::toggleSelection()
{
    // Clicking the card that is already selected deselects it, without calling onEditChord.
    if (appState->selectedChordIndex.has_value() && *appState->selectedChordIndex == index)
    {
        appState->setSelectedChordIndex (std::nullopt);
        return;
    }

    appState->setSelectedChordIndex (index);

    if (onEditChord != nullptr)
        onEditChord (chord);

    // selecting emptied the filter, so it now holds exactly the melody note
    if (chord.melodyNote.isNotEmpty() && appState->autoChordToneFilter)
        appState->setChordToneFilter (juce::StringArray (chord.melodyNote));
}

void ProgressionComponent::Card::replayChord()
{
    // Checks the index against the model's current size before reading, so nothing is played when
    // the index is out of range.
    if (onPlayChord == nullptr || appState == nullptr
        || ! juce::isPositiveAndBelow (index, (int) appState->progression.size()))
        return;

    onPlayChord (appState->progression[(size_t) index]);
}

//==============================================================================
juce::String ProgressionComponent::Card::getTooltip()
{
    // There is no tooltip over a control or on a rest.
    if (hoverZone != CardZone::none || chord.root.isEmpty())
        return {};

    // The sources are tried in order: the chord's own MIDI notes, then the open voicing for a
    // plain chord with no bass or upper structure, then the spelled chord tones.
    if (! chord.midiNotes.empty())
        return noteNamesFromTheTop (chord.midiNotes, key).joinIntoString ("\n");

    if (appState != nullptr && appState->openVoicingEnabled && chord.bass.isEmpty() && ! hasUpperStructure (chord))
        return noteNamesFromTheTop (chordToMidiNotes (chord, true), key).joinIntoString ("\n");

    return spellChordTones (chord).joinIntoString ("\n");
}

//==============================================================================
void drawControlPill (juce::Graphics& g, LaidOutTextCache& texts, juce::Rectangle<int> area, const juce::String& label,
                      bool active, bool hovered)
{
    // The pill background and outline are drawn only when the pill is active or hovered; otherwise
    // only its label shows.
    if (active || hovered)
    {
        const auto pill = area.toFloat();
        const auto corner = pill.getHeight() * 0.5f;

        g.setColour (active ? palette::accentGreen.get() : palette::chipFill.get());
        g.fillRoundedRectangle (pill, corner);
        g.setColour (active ? ColourPair { 0xFF70C855, 0xFF3F724E }.get() : ColourPair { 0xFFF1F0EC, 0xFFDDD6CF }.get());
        g.drawRoundedRectangle (pill.reduced (0.25f), corner, 0.5f);
    }

    if (active)
        g.setColour (palette::inkOnAccent.get());
    else if (hovered)
        g.setColour (palette::primaryText.get());
    else
        g.setColour (palette::secondaryText.get().withMultipliedAlpha (darkMode ? 1.0f : 0.5f));

    g.setFont (monoFont (10.0f, mediumWeight));
    texts.drawText (g, label, area, juce::Justification::centred, true);
}

int extensionDisplayOrder (const juce::String& extensionId)
{
    // The display ranking of the known extension ids. Any other id gets 7 and sorts after all of
    // them.
    static const juce::StringArray order { "b9", "9", "#9", "11", "#11", "13", "b13" };
    const auto position = order.indexOf (extensionId);
    return position >= 0 ? position : 7;
}

} // namespace harvane
