#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <utility>

#include "state/AppState.h"
#include "ui/common/BpmChip.h"
#include "ui/editor/ManualPage.h"
#include "ui/editor/ToolbarChips.h"

namespace harvane
{

/** The meters the meter menu offers, as {numerator, denominator}, in menu order; menu item
    i + 2 is entry i. */
inline constexpr std::array<std::pair<int, int>, 14> meterChoices { {
    { 2, 2 }, { 2, 4 }, { 3, 4 }, { 4, 4 }, { 5, 4 }, { 6, 4 }, { 7, 4 },
    { 3, 8 }, { 4, 8 }, { 5, 8 }, { 6, 8 }, { 7, 8 }, { 9, 8 }, { 12, 8 } } };

/** The strip across the top of the editor: title, undo and redo, MIDI listen, capture, pattern
    mode, key, tempo, meter, keyboard trigger and its note, host sync, Play, volume, output and
    the main menu.

    It shows the state of AppState and of the "tempo", "outputMode" and "hostSync" parameters,
    and turns clicks into AppState changes, parameter gestures, popups or calls of the editor's
    callbacks; it keeps no musical data of its own. In the standalone program it has no capture
    or sync button, and dragging its background moves the window. Message thread only.
*/
class ToolbarComponent  : public juce::Component,
                          public juce::ChangeListener
{
public:
    //==============================================================================
    /** The product name; a click that did not drag calls onClick. */
    class TitleLabel  : public juce::Label
    {
    public:
        void mouseUp (const juce::MouseEvent&) override;

        std::function<void()> onClick;
    };

    /** Undo, or redo when mirrored: a curved arrow, dimmed and inert while not available. */
    class IconButton  : public juce::Component
    {
    public:
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        juce::MouseCursor getMouseCursor() override;
        void paint (juce::Graphics&) override;

        std::function<void()> onClick;
        bool available = true;
        bool mirrored = false;
        bool hovered = false;
    };

    /** The MIDI-listen toggle: a record dot, white on red while active. */
    class RecordButton  : public juce::TextButton
    {
    public:
        void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

        bool active = false;
    };

    /** A button that draws an SVG icon tinted for the theme. The icon text marks its colour with
        "#000000"; the tinted drawable is parsed again only when the colour changes. The fill is
        the button's own juce::TextButton::buttonColourId.
    */
    class TintedIconButton  : public juce::TextButton
    {
    public:
        /** The drawable of the icon as last painted, and the colour it was made for. */
        std::unique_ptr<juce::Drawable> icon;
        juce::Colour iconColour;

    protected:
        /** Draws the background, then the icon in the colour, centred in a square of the side. */
        void paintIcon (juce::Graphics&, const juce::String& svgText, juce::Colour colour, float side,
                        bool highlighted, bool down, float opacity = 1.0f);

        /** The square the icon is drawn in. */
        juce::Rectangle<float> iconSquare (float side) const;
    };

    /** Capture MIDI (plug-in only). */
    class CaptureButton  : public TintedIconButton
    {
    public:
        void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    };

    /** Pattern mode, keyboard trigger and host sync: the icon turns white while active. */
    class PatternButton  : public TintedIconButton
    {
    public:
        void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

        bool active = false;
    };

    class KbdTriggerButton  : public TintedIconButton
    {
    public:
        void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

        bool active = false;
    };

    class SyncButton  : public TintedIconButton
    {
    public:
        void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

        bool active = false;
    };

    /** The speaker; faded and struck through while muted. */
    class VolumeButton  : public TintedIconButton
    {
    public:
        void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

        bool muted = false;
    };

    /** Three stacked dots; a click that did not drag calls onClick. */
    class KebabButton  : public juce::Component
    {
    public:
        /** Repaints as the mouse comes and goes, for the hovered colour. */
        KebabButton()    { setRepaintsOnMouseActivity (true); }

        void mouseUp (const juce::MouseEvent&) override;
        juce::MouseCursor getMouseCursor() override;
        void paint (juce::Graphics&) override;

        std::function<void()> onClick;
    };

    //==============================================================================
    /** Builds the controls on the model and the processor's parameters, and shows their state.
        onPlay is called by the Play button, onExportMidi by the main menu.
    */
    ToolbarComponent (AppState& state, juce::AudioProcessorValueTreeState& parameters,
                      std::function<void()> onPlay, std::function<void (const juce::String&)> onExportMidi);
    ~ToolbarComponent() override;

    /** Re-applies every colour and font of the theme; called after every theme change. */
    void refreshTheme();

    /** Shows "Playing" or "Play". */
    void setPlaying (bool isPlaying);

    /** Fills the pattern button with the toggle colour while pattern mode is on. */
    void setPatternActive (bool isActive);

    /** Refreshes the displayed state from AppState. */
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    /** Colours the trigger field's text: the invalid colour unless it names a MIDI note 0..127. */
    void validateTriggerField();

    //==============================================================================
    // Popups of the controls. Each show... builds its popup afresh and opens it asynchronously;
    // the build... and handle... halves are what the menus show and do, callable without a menu.

    /** Opens the circle-of-fifths key picker under the key chip. */
    void showKeyMenu();

    /** The key picker showKeyMenu opens: the effective key in set-key mode, wired to
        askSetKeyOrTranspose and to the reset of the key override. */
    std::unique_ptr<juce::Component> createKeyPopup();

    /** Applies a key chosen in the picker. A different key (tonic or mode text) over a non-empty
        progression asks "Set Key or Transpose" first; otherwise the key becomes the override at
        once. Cancel, Escape or a click outside the question changes nothing. */
    void askSetKeyOrTranspose (const KeyInfo& key);

    /** Opens the meter menu at the meter chip. */
    void showMeterMenu();
    /** "Free" (id 1), then meterChoices as ids 2..15 with the 8ths in a second column; ticks
        the meter in force. */
    juce::PopupMenu buildMeterMenu() const;
    /** 1 clears the meter (only when one is set), 2..15 sets that entry, anything else nothing. */
    void handleMeterMenuResult (int itemId);

    /** Opens the velocity panel under the volume button. */
    void showVolumePopup();
    /** The velocity panel: a chord slider (0..127, 0 mutes), plus a melody slider when some
        chord carries a melody note. Moving a slider sets AppState's velocity and calls
        onChordVelocity or onMelodyVelocity. */
    std::unique_ptr<juce::Component> createVolumePopup();

    /** Opens the output menu at the output chip. */
    void showOutputMenu();
    /** "MIDI only" (1), "Synth only" (2), "Both" (3), none ticked. */
    juce::PopupMenu buildOutputMenu() const;
    /** 1..3 sets "outputMode" to the result - 1 as one gesture; anything else nothing. */
    void handleOutputMenuResult (int itemId);

    /** Opens the main menu at the menu button. */
    void showKebabMenu();
    /** The main menu as it would open now: capture (when onCaptureMidi is set), import, export
        (enabled with at least one chord), scale, theme, sounds, options, the standalone
        program's audio settings, manual, tour and, in the standalone program, Quit. */
    juce::PopupMenu buildKebabMenu() const;
    /** Carries out a main-menu item by its id; ranges count as ranges (50..150 a scale,
        600..649 a chord sound, 650..699 a melody sound); 0 or an unknown id does nothing. */
    void handleKebabMenuResult (int itemId);

    /** "Manual": writes the manual that ships with the program into the private temporary
        folder and opens that file through openInBrowser; says "Couldn't open the manual" in
        the toast when it cannot be written or nothing opens it. */
    void openManual();

    /** Shows the About card over the whole window; a press outside the card closes it. */
    void showAboutWindow();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    //==============================================================================
    // Installed by the editor; each one left empty makes its control or menu item do nothing.
    std::function<void()> onImportMidi;
    std::function<void()> onCaptureMidi;
    std::function<void (float)> onScale;
    std::function<void (bool dark)> onTheme;
    std::function<void (int preset)> onChordSound;
    std::function<void (int preset)> onMelodySound;
    std::function<void (bool)> onIncludeMelodyOnExport;
    std::function<void (bool)> onAutoChordToneFilter;
    std::function<void (bool)> onSplitVoiceTracksOnExport;
    std::function<void (bool)> onAutoTrimImportSilence;
    std::function<void (int)> onChordVelocity;
    std::function<void (int)> onMelodyVelocity;
    std::function<void()> onPatternMode;
    std::function<void()> onWatchTour;

    /** Whether "Scale UI" offers a scale (1.0 for 100 %); the others are shown disabled. Left
        empty, every scale is offered. */
    std::function<bool (float scale)> canUseScale;

    /** Opens the standalone program's audio and MIDI settings window (nothing elsewhere). */
    static void showStandaloneAudioSettings();

    /** What "Audio / MIDI" opens; tests replace it. The windows it opens get the editor's look. */
    std::function<void()> openAudioSettings = showStandaloneAudioSettings;

    /** Opens an address (the manual's file) in the web browser and returns whether anything
        took it; tests replace it so that no browser starts. */
    std::function<bool (const juce::URL&)> openInBrowser = launchInDefaultBrowser;

    AppState& appState;
    juce::AudioProcessorValueTreeState& parameters;

    std::function<void()> onPlay;
    std::function<void (const juce::String&)> onExportMidi;

    TitleLabel titleLabel;
    IconButton undoButton;
    IconButton redoButton;
    RecordButton midiListenButton;
    CaptureButton captureButton;
    PatternButton patternButton;
    ChipButton keyChip { "KEY" };
    BpmChip bpmChip;
    ChipButton meterChip { "METER" };
    KbdTriggerButton kbdTriggerButton;
    LabeledFieldChip triggerField { "TRIGGER" };
    SyncButton syncButton;
    juce::TextButton playButton { "Play" };
    VolumeButton volumeButton;
    ChipButton outputChip { "OUTPUT" };
    KebabButton kebabButton;

    std::unique_ptr<juce::ParameterAttachment> tempoAttachment;
    std::unique_ptr<juce::ParameterAttachment> outputModeAttachment;
    std::unique_ptr<juce::ParameterAttachment> hostSyncAttachment;

    bool playing = false;

    // Menu state: the editor writes it, the main menu reads and updates it.
    float uiScale = 1.0f;
    bool darkTheme = false;
    int chordSoundIndex = 1;
    int melodySoundIndex = 1;
    bool scaleMenuEnabled = true;

    juce::ComponentDragger windowDragger;

    /** The windows opened with the editor's look; they give it back when the toolbar goes. */
    juce::Array<juce::Component::SafePointer<juce::Component>> windowsWithEditorLook;

    /** The About card while it is shown; the toolbar deletes one still open when it goes. */
    juce::Component::SafePointer<juce::Component> aboutOverlay;

    /** The volume button's SVG text, with "#000000" where the tint goes. */
    static juce::String volumeIconText();

    /** True in the standalone program, which has no capture or sync button. */
    bool isStandalone() const;

private:
    bool volumeIsMuted() const;
    void updateMuted();
    void commitTempoField();
    void commitTriggerField();
    std::unique_ptr<juce::ParameterAttachment> attach (const juce::String& parameterId, std::function<void (float)> onChange);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToolbarComponent)
};

} // namespace harvane
