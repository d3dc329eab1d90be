#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "theory/KeyInfo.h"
#include "ui/progression/ProgressionStrip.h"

#include <functional>
#include <optional>

namespace harvane
{

/** The join between a chord card and the next one.

    A small arrow when nothing is going on; over it, a "+" button that opens a two-item menu,
    "Key Change" and "Insert Chord". With a key change placed after its chord it shows "MODULATE"
    over a pill with the new key, and while hovered a small remove control under the pill. When
    the next chord sounds the same as this one, a tie arc at the top ties or unties it.

    The connector changes nothing itself: every action is a callback that the strip wires to the
    model or to a popup. Only the zones that exist take the mouse (hitTest), so presses elsewhere
    reach the cards beneath it.

    While the menu is open, a desktop-wide mouse listener closes it on a press anywhere outside
    the connector; the listener is registered only then, and the destructor removes it.
    Message thread only.
*/
class ProgressionComponent::Strip::ArrowConnector  : public juce::Component
{
public:
    /** Closes the connector's menu when the mouse is pressed outside the connector. */
    class OutsideClickWatcher  : public juce::MouseListener
    {
    public:
        /** A press whose component is the owner or inside it does nothing; any other press
            calls onOutsideClick. */
        void mouseDown (const juce::MouseEvent&) override;

        juce::Component* owner = nullptr;          ///< set when the menu opens, never cleared
        std::function<void()> onOutsideClick;
    };

    ArrowConnector();
    ~ArrowConnector() override;

    //==============================================================================
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    /** Opens or closes the "+" menu, registering the outside-click watcher with the desktop
        exactly while it is open. */
    void setMenuOpen (bool shouldBeOpen);

    //==============================================================================
    // The zones in the connector's own coordinates; each is empty when it does not exist now.

    juce::Rectangle<int> getTieZone() const;
    juce::Rectangle<int> getKeyChangePillZone() const;
    juce::Rectangle<int> getRemoveKeyChangeZone() const;
    juce::Rectangle<int> getPlusButtonZone() const;
    juce::Rectangle<int> getKeyChangeItemZone() const;
    juce::Rectangle<int> getInsertChordItemZone() const;

    //==============================================================================
    juce::String afterChordId;                                 ///< the chord's juce::Uuid as text
    KeyInfo key;                                               ///< key in force at that chord
    std::optional<KeyInfo> keyChange;                          ///< the key change after that chord
    std::function<void (ArrowConnector*)> onKeyChange;         ///< "Key Change" chosen
    std::function<void (ArrowConnector*)> onInsertChord;       ///< "Insert Chord" chosen
    std::function<void()> onRemoveKeyChange;
    bool canTie = false;                                       ///< the next chord sounds the same
    bool tied = false;                                         ///< the next chord is tied to this one
    std::function<void (bool)> onTieChanged;                   ///< the new tie state
    bool hovered = false;
    bool menuOpen = false;
    bool overTie = false;
    int menuHoverItem = 0;                                     ///< 0 none, 1 "Key Change", 2 "Insert Chord"
    OutsideClickWatcher outsideClickWatcher;

private:
    void closeMenuAfterOutsideClick();
    bool isOverTie (juce::Point<int> position) const;
    void paintKeyChange (juce::Graphics&);
    void paintPlusOrArrow (juce::Graphics&);
    void paintTieArc (juce::Graphics&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArrowConnector)
};

/** Draws one item of the connector's "+" menu: green when highlighted. */
void drawArrowMenuItem (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& label, bool highlighted);

} // namespace harvane
