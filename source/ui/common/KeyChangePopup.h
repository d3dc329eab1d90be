#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "theory/KeyInfo.h"

namespace harvane
{

/** The circle-of-fifths key picker: twelve major keys on the outer ring, their relative minors
    on the inner ring, the chosen key in the centre and an action button below.

    Keys are addressed by an id: 0..11 the majors clockwise from C at the top (C, G, D, ... F),
    12..23 the minors, 12 + the position of their relative major. Four ids also have an
    alternate spelling (6 Gb, 7 C#, 17 Abm, 18 D#m): clicking the selected one of them again
    switches between its two spellings.

    Set-key mode (toolbar, import dialogs) offers "Set key to ..." and "Reset to auto-detect";
    modulate mode (the key-change arrow) marks the key in force in its own mode (A minor on the
    inner ring, found by its pitch however it is spelled), which cannot be chosen, and offers
    "Modulate to ...". After the action button or the reset line has called its callback,
    the popup closes the call-out box that holds it; a click elsewhere closes it without a call.
    Drawn at a fixed logical size: 340 × 488 in set-key mode, 340 × 452 in modulate mode.
*/
class KeyChangePopup  : public juce::Component
{
public:
    /** Selects the given key (set-key mode; an unknown root selects C major, or A minor for a
        minor key), or the key a fifth above it in the same mode (modulate mode: E minor from
        A minor). */
    KeyChangePopup (const KeyInfo& currentKey, bool setKeyMode);

    /** Receives the chosen key: its root (without the minor "m"), "major" or "minor", score 1. */
    std::function<void (const KeyInfo&)> onKeySelected;

    /** Set-key mode's "Reset to auto-detect". */
    std::function<void()> onReset;

    /** The selected key's name: its alternate spelling while that is on, else "F#" or "F#m". */
    juce::String getKeyLabel() const;

    /** The label as a key name: "F# major", "Gb major", "Eb minor", "D# minor". */
    juce::String getKeyDisplayName() const;

    /** The key onKeySelected receives for the current selection. */
    KeyInfo getSelectedKey() const;

    int getSelectedId() const noexcept              { return selectedId; }
    bool isAlternateSpelling() const noexcept       { return alternateSpelling; }
    bool isSetKeyMode() const noexcept              { return setKeyMode; }

    /** The key the header names: "C major", "A minor", as the given key spells it. */
    const juce::String& getHeaderKeyText() const noexcept    { return currentKeyText; }

    /** The id of the key in force in modulate mode (0..11 major, 12..23 minor); -1 in set-key
        mode. */
    int getCurrentId() const noexcept               { return currentId; }

    /** The centre of a key's disc, in the popup's logical pixels. */
    static juce::Point<float> discCentre (int keyId);

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    void closeAfterChoice (const std::function<void()>& callback);
    int keyIdAt (juce::Point<float> position) const;

    const bool setKeyMode;
    juce::String currentKeyText;
    int currentId = -1;
    int selectedId = 0;
    bool alternateSpelling = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyChangePopup)
};

} // namespace harvane
