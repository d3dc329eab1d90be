/*
 * Shows a circle of fifths for choosing a key, either to set the key or, in modulate mode, to move
 * away from the key in force. Keys are ids: 0 to 11 are the majors on the outer ring, and 12 to 23
 * the minors on the inner ring, each minor at its relative major's position. The constructor turns
 * the incoming key into selectedId, currentId and alternateSpelling; clicks on discs change these,
 * and paint and the label methods read them back. The action area reports the chosen key through
 * onKeySelected and the reset line calls onReset; either then closes the enclosing call-out box.
 */
#include "ui/common/KeyChangePopup.h"

#include "theory/NoteNames.h"
#include "ui/common/ThemeFonts.h"

#include <cmath>

namespace harvane
{
namespace
{
// Index i is position i on the circle, clockwise from the top; minorNames[i] is the relative minor
// of majorNames[i], so C and Am share position 0.
const char* const majorNames[] = { "C", "G", "D", "A", "E", "B", "F#", "Db", "Ab", "Eb", "Bb", "F" };
const char* const minorNames[] = { "Am", "Em", "Bm", "F#m", "C#m", "G#m", "Ebm", "Bbm", "Fm", "Cm", "Gm", "Dm" };

/** The second spelling of the four keys on the circle that are written both ways. */
const char* alternateSpellingOf (int keyId)
{
    // Ids 6 and 7 are the F# and Db discs on the outer ring, and 17 and 18 the G#m and Ebm discs
    // on the inner ring.
    switch (keyId)
    {
        case 6:  return "Gb";
        case 7:  return "C#";
        case 17: return "Abm";
        case 18: return "D#m";
        default: return "";
    }
}

bool hasAlternateSpelling (int keyId)    { return *alternateSpellingOf (keyId) != 0; }
bool isMinorId (int keyId)               { return keyId >= 12; }

// An exact, case-sensitive match against one ring's names; it returns -1 for a spelling that ring
// does not use, e.g. G# among the majors.
int positionOf (const char* const (&names)[12], const juce::String& name)
{
    for (int i = 0; i < 12; ++i)
        if (name == names[i])
            return i;

    return -1;
}

/** The id in [firstId, firstId + 12) whose alternate spelling is the name, or -1. */
int alternateIdOf (const juce::String& name, int firstId)
{
    // E.g. "Gb" with firstId 0 gives 6, and "D#m" with firstId 12 gives 18.
    for (int id = firstId; id < firstId + 12; ++id)
        if (hasAlternateSpelling (id) && name == alternateSpellingOf (id))
            return id;

    return -1;
}

/** The id of a key on the circle by the pitch of its tonic, so that any spelling (G#, A#, Cb)
    finds its place: majors at 0..11, a key whose mode is "minor" at 12 + its relative major. */
int keyIdByPitch (const KeyInfo& key)
{
    const auto minor = key.mode == "minor";
    // E.g. A minor: if A's pitch class is 9, the relative major's tonic is (9 + 3) % 12 = 0, which
    // is position 0 and id 12 (Am). G# major: pitch class 8 gives 56 % 12 = 8, the Ab disc.
    const auto majorTonic = (pitchClassFromName (key.root) + (minor ? 3 : 0)) % 12;
    // Position i on the circle holds the major key whose tonic is 7 i semitones up; 7 is its
    // own inverse modulo 12.
    const auto position = (majorTonic * 7) % 12;
    return minor ? 12 + position : position;
}

// Disc centres lie 120 px (majors) or 78 px (minors) from this point; keyIdAt's hit radii of 22
// and 18 are half of the two diameters.
constexpr juce::Point<float> circleCentre { 170.0f, 206.0f };
constexpr float outerRadius = 120.0f, outerDiameter = 44.0f;
constexpr float innerRadius = 78.0f, innerDiameter = 36.0f;
// Both areas span the popup's width less 16 px margins: 16 + 308 + 16 = 340.
const juce::Rectangle<int> actionArea { 16, 392, 308, 44 };
const juce::Rectangle<int> resetArea { 16, 444, 308, 28 };

constexpr ColourPair blue          { 0xFF88A7FD, 0xFF5194D5 };
constexpr ColourPair blueOutline   { 0xFF718BD2, 0xFF437BB1 };
constexpr ColourPair amberText     { 0xFFEFB146, 0xFFBC6B3D };
constexpr ColourPair currentFill   { 0xFFE8A87C, 0xFFE8A87C };
constexpr ColourPair currentBorder { 0xFFC18C67, 0xFFC18C67 };

/** True when the point lies in the rectangle, its right and bottom edges included. */
bool containsInclusive (juce::Rectangle<int> area, juce::Point<float> p)
{
    return p.x >= (float) area.getX() && p.x <= (float) area.getRight() - 1.0f
        && p.y >= (float) area.getY() && p.y <= (float) area.getBottom() - 1.0f;
}

float measuredWidth (const juce::Font& font, const juce::String& text)
{
    return std::ceil (font.getStringWidthFloat (text));
}

void drawDisc (juce::Graphics& g, juce::Point<float> centre, float diameter, juce::Colour fill,
               juce::Colour border, float borderWidth, juce::Colour textColour, const juce::Font& font,
               const juce::String& label)
{
    // The label box is the disc's bounding square, so the text is centred on the disc.
    const auto box = juce::Rectangle<float> (diameter, diameter).withCentre (centre);
    g.setColour (fill);
    g.fillEllipse (box);
    g.setColour (border);
    // Inset by half a pixel so that the border sits on the disc's edge rather than outside it.
    g.drawEllipse (box.reduced (0.5f), borderWidth);
    g.setColour (textColour);
    g.setFont (font);
    g.drawText (label, box, juce::Justification::centred, false);
}
} // namespace

KeyChangePopup::KeyChangePopup (const KeyInfo& currentKey, bool isSetKeyMode)
    : setKeyMode (isSetKeyMode)
{
    // Kept as the session spells it, so the header shows G# even when the marked disc is Ab.
    currentKeyText = currentKey.root + " " + currentKey.mode;
    const auto majorPosition = positionOf (majorNames, currentKey.root);

    if (! setKeyMode)
    {
        // The key in force is marked in its own mode; the preselection is a fifth above it,
        // in that mode too.
        currentId = keyIdByPitch (currentKey);
        // E.g. F major (id 11) preselects (11 + 1) % 12 = 0, C; D minor (id 23) preselects 12 + 0,
        // Am. The wrap keeps the choice on the same ring.
        const auto ringStart = isMinorId (currentId) ? 12 : 0;
        selectedId = ringStart + (currentId - ringStart + 1) % 12;
    }
    else if (currentKey.mode == "minor")
    {
        // In set-key mode the key is looked up by name, not by pitch, so its own spelling is
        // preselected: first among the minor names, then among the alternate spellings; a minor
        // name found in neither falls back to Am.
        if (const auto minor = positionOf (minorNames, currentKey.root + "m"); minor >= 0)
            selectedId = 12 + minor;
        else if (const auto alternate = alternateIdOf (currentKey.root + "m", 12); alternate >= 0)
            selectedId = alternate, alternateSpelling = true;
        else
            selectedId = 12;
    }
    else if (majorPosition >= 0)
    {
        selectedId = majorPosition;
    }
    else if (const auto alternate = alternateIdOf (currentKey.root, 0); alternate >= 0)
    {
        selectedId = alternate;
        alternateSpelling = true;
    }

    // The set-key layout is taller by the reset line: 444 + 28 + 16 = 488, against 392 + 44 + 16 =
    // 452.
    setSize (340, setKeyMode ? 488 : 452);
}

juce::String KeyChangePopup::getKeyLabel() const
{
    // alternateSpelling is only ever set for one of the four discs with two spellings, since the
    // constructor and mouseUp set it only for them.
    if (alternateSpelling)
        return alternateSpellingOf (selectedId);

    return isMinorId (selectedId) ? minorNames[selectedId - 12] : majorNames[selectedId];
}

juce::String KeyChangePopup::getKeyDisplayName() const
{
    const auto label = getKeyLabel();
    // Every minor label ends in m, so dropping one character leaves its tonic: "F#m" becomes "F#
    // minor", while "Db" becomes "Db major".
    return isMinorId (selectedId) ? label.dropLastCharacters (1) + " minor" : label + " major";
}

KeyInfo KeyChangePopup::getSelectedKey() const
{
    const auto label = getKeyLabel();

    if (isMinorId (selectedId))
        return { label.dropLastCharacters (1), "minor", 1.0 };

    return { label, "major", 1.0 };
}

juce::Point<float> KeyChangePopup::discCentre (int keyId)
{
    const auto minor = isMinorId (keyId);
    const auto position = minor ? keyId - 12 : keyId;
    // Position 0 is at -90 degrees, the top, and each step turns 30 degrees clockwise because y
    // grows downward; the minors are turned a further 15 degrees. E.g. id 0 lies at (170, 86) and
    // id 3 (A) at (290, 206).
    const auto degrees = 30.0f * (float) position - (minor ? 75.0f : 90.0f);
    const auto radius = minor ? innerRadius : outerRadius;
    const auto radians = juce::degreesToRadians (degrees);
    return { circleCentre.x + radius * std::cos (radians), circleCentre.y + radius * std::sin (radians) };
}

int KeyChangePopup::keyIdAt (juce::Point<float> position) const
{
    for (int i = 0; i < 12; ++i)
        if (i != currentId && position.getDistanceSquaredFrom (discCentre (i)) <= 22.0f * 22.0f)
            return i;

    for (int i = 0; i < 12; ++i)
        if (12 + i != currentId && position.getDistanceSquaredFrom (discCentre (12 + i)) <= 18.0f * 18.0f)
            return 12 + i;

    return -1;
}

void KeyChangePopup::closeAfterChoice (const std::function<void()>& callback)
{
    // The callback may close the popup's owner; only a popup that still exists closes its box.
    juce::Component::SafePointer<KeyChangePopup> safeThis (this);

    if (callback != nullptr)
        callback();

    // exitModalState ends the call-out box's modal state, which closes it.
    if (safeThis != nullptr)
        if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
            box->exitModalState (0);
}

void KeyChangePopup::mouseUp (const juce::MouseEvent& event)
{
    const auto position = event.position;

    if (containsInclusive (actionArea, position))
    {
        // The key is taken before closeAfterChoice, so the callback receives it by value.
        const auto chosen = getSelectedKey();
        closeAfterChoice ([this, chosen] { if (onKeySelected != nullptr) onKeySelected (chosen); });
        return;
    }

    // The reset line exists only in set-key mode; in modulate mode a click there falls through to
    // the disc test.
    if (setKeyMode && containsInclusive (resetArea, position))
    {
        closeAfterChoice (onReset);
        return;
    }

    const auto hit = keyIdAt (position);

    // Clicks between discs, and on the disc of the key in force, change nothing.
    if (hit < 0)
        return;

    // A click on a new disc shows its main spelling; a second click on the selected disc switches
    // between its two spellings, and leaves a disc with one spelling as it is.
    if (hit != selectedId)
    {
        selectedId = hit;
        alternateSpelling = false;
    }
    else
    {
        alternateSpelling = hasAlternateSpelling (hit) && ! alternateSpelling;
    }

    repaint();
}

void KeyChangePopup::paint (juce::Graphics& g)
{
    const auto white = juce::Colours::white;
    const auto width = getWidth();

    g.fillAll (palette::popupSurface.get());

    // Header: what the popup does and the key it starts from.
    const auto captionFont = monoFont (14.0f, mediumWeight);
    const auto keyFont = monoFont (15.0f, mediumWeight);
    const auto caption = juce::String (setKeyMode ? "KEY" : "MODULATE");
    const auto captionWidth = (int) measuredWidth (captionFont, caption);
    auto x = 22;

    g.setFont (captionFont);
    g.setColour (palette::mutedText.get());
    g.drawText (caption, x, 18, captionWidth, 22, juce::Justification::centredLeft, false);
    // Each header piece is measured and drawn at a running x, 14 px after the caption.
    x += captionWidth + 14;

    if (! setKeyMode)
    {
        const auto fromFont = sansFont (15.0f, 0);
        const auto fromWidth = (int) measuredWidth (fromFont, "from ");
        g.setFont (fromFont);
        g.setColour (palette::secondaryText.get());
        g.drawText ("from ", x, 18, fromWidth, 22, juce::Justification::centredLeft, false);
        x += fromWidth;
    }

    // The key in force as the session spells it ("from A minor", "from G# major").
    const auto& startKeyText = currentKeyText;
    g.setFont (keyFont);
    g.setColour (amberText.get());
    // The key text takes the width that is left up to a 22 px right margin and is cut with an
    // ellipsis if it is too long.
    g.drawText (startKeyText, x, 18, juce::jmax (0, width - 22 - x), 22, juce::Justification::centredLeft, true);

    // Inner ring: the minor keys, a minor key in force marked in modulate mode.
    for (int i = 0; i < 12; ++i)
    {
        const auto id = 12 + i;
        const auto current = id == currentId;
        const auto selected = id == selectedId;
        // On the inner ring the key in force is marked over being selected, and only a marked or
        // selected disc gets the 1.5 px border.
        const auto label = selected && alternateSpelling ? juce::String (alternateSpellingOf (id)) : juce::String (minorNames[i]);
        drawDisc (g, discCentre (id), innerDiameter,
                  current ? currentFill.get() : selected ? blue.get() : palette::popupSurface.get(),
                  current ? currentBorder.get() : selected ? blueOutline.get() : palette::popupBorder.get(),
                  current || selected ? 1.5f : 1.0f,
                  current ? palette::primaryText.get() : selected ? white : palette::secondaryText.get(),
                  monoFont (13.0f, 0), label);
    }

    // Outer ring: the major keys, a major key in force marked in modulate mode.
    for (int i = 0; i < 12; ++i)
    {
        const auto current = i == currentId;
        const auto selected = i == selectedId;
        const auto label = selected && alternateSpelling ? juce::String (alternateSpellingOf (i)) : juce::String (majorNames[i]);
        const auto fill = current ? currentFill.get() : selected ? blue.get() : palette::popupSurface.get();
        const auto border = current ? currentBorder.get() : selected ? blueOutline.get() : palette::popupBorder.get();
        // Outer discs always have a 1.5 px border; the label turns white only when the disc is
        // selected and is not the key in force.
        drawDisc (g, discCentre (i), outerDiameter, fill, border, 1.5f,
                  selected && ! current ? white : palette::primaryText.get(), monoFont (13.0f, mediumWeight), label);
    }

    // Centre: the chosen key.
    g.setColour (palette::chipFill.get());
    // The 88 px centre disc is centred on circleCentre: 126 + 44 = 170 and 162 + 44 = 206.
    g.fillEllipse (126.0f, 162.0f, 88.0f, 88.0f);
    g.setColour (palette::popupBorder.get());
    g.drawEllipse (126.5f, 162.5f, 87.0f, 87.0f, 1.0f);
    g.setColour (palette::mutedText.get());
    g.setFont (monoFont (12.0f, 0));
    g.drawText ("TO", 126, 162, 88, 48, juce::Justification::centred, false);
    g.setColour (blue.get());
    g.setFont (displayFont (25.0f));
    // "TO" sits in the top 48 px; minor labels already end in m, so only majors get " maj".
    g.drawText (isMinorId (selectedId) ? getKeyLabel() : getKeyLabel() + " maj", 126, 175, 88, 75,
                juce::Justification::centred, false);

    // Legend.
    const auto drawLegendItem = [&g] (int itemX, juce::Colour dot, const juce::String& text)
    {
        g.setColour (dot);
        g.fillEllipse ((float) itemX, 365.0f, 10.0f, 10.0f);
        g.setColour (palette::secondaryText.get());
        g.setFont (sansFont (14.0f, 0));
        g.drawText (text, itemX + 14, 358, 60, 24, juce::Justification::centredLeft, false);
    };

    // Set-key mode marks no key in force, so its legend has only the chosen entry.
    if (setKeyMode)
    {
        drawLegendItem (20, blue.get(), "chosen");
    }
    else
    {
        drawLegendItem (20, currentFill.get(), "current");
        drawLegendItem (106, blue.get(), "chosen");
    }

    // Action button and reset line.
    g.setColour (blue.get());
    g.fillRoundedRectangle (actionArea.toFloat(), 8.0f);
    g.setColour (white);
    g.setFont (sansFont (17.0f, mediumWeight));
    // E.g. "Modulate to C major" or "Set key to F# minor".
    g.drawText ((setKeyMode ? "Set key to " : "Modulate to ") + getKeyDisplayName(), actionArea,
                juce::Justification::centred, false);

    if (setKeyMode)
    {
        g.setColour (palette::secondaryText.get());
        g.setFont (sansFont (13.0f, 0));
        g.drawText ("Reset to auto-detect", resetArea, juce::Justification::centred, false);
    }
}

} // namespace harvane
