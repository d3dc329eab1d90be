#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace harvane
{

/** The program's flat, rounded, two-theme look for JUCE's stock widgets: text and toggle
    buttons, text editors, combo boxes, popup menus, tooltips and call-out boxes.

    It draws with darkMode, the palette and the theme fonts, installs no colour scheme of its
    own and keeps no state: colours that a method reads through a colour id come from the
    component being drawn. Components ask for a variation through component properties:
    - "borderWidth" (number, default 0.5): a text button's outline width;
    - "hoverHighlight" (bool, default false): a hovered chip-filled button takes the hover fill;
    - "symbolFontSize" (number, default 0): above 0, the button text is sansFont at exactly
      this height, regular (for buttons that show musical symbols);
    - "useMediumFont" (bool, default false): the default button font in its Medium weight.

    Each editor owns one and sets it on itself, never as the process-wide default, so that two
    instances in one host never restyle each other: what the editor opens outside its own
    component tree (menus, windows, overlays on the host's window) is given it explicitly.
    Message thread only.
*/
class HarvaneLookAndFeel  : public juce::LookAndFeel_V4
{
public:
    HarvaneLookAndFeel() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&,
                                   juce::Image& cachedImage) override;

    /** Sized for the text in monoFont 13, one row per line; placed 14 px right of and 22 px
        below the pointer, or to its left or above it where it would leave the parent area. */
    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    /** JUCE's standard options, parented to the plug-in editor that holds the box, so that the
        menu opens inside the editor window and is scaled with it. */
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                            bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    /** A separator is 50 wide and half the standard height (10 when that is 0 or less); any
        other item is its text width in getPopupMenuFont() rounded up, + 52, and 28 high. */
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    int getPopupMenuBorderSize() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HarvaneLookAndFeel)
};

/** Runs openWindows and gives every window it put on the desktop the look-and-feel, for
    windows that another part of JUCE builds with no way to pass one in (the standalone
    wrapper's audio settings). Returns those windows. */
juce::Array<juce::Component*> openWindowsWithLookAndFeel (juce::LookAndFeel& lookAndFeel,
                                                          const std::function<void()>& openWindows);

} // namespace harvane
