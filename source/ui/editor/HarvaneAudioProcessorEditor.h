#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "audio/HarvaneAudioProcessor.h"
#include "ui/common/HarvaneLookAndFeel.h"
#include "ui/editor/MidiImportRequests.h"
#include "ui/common/ToastOverlay.h"
#include "ui/common/TourOverlay.h"
#include "ui/editor/PatternRecordSettings.h"
#include "ui/editor/ToolbarComponent.h"
#include "ui/picker/ChordPickerComponent.h"
#include "ui/picker/SuggestionsComponent.h"
#include "ui/progression/ProgressionComponent.h"
#include "ui/progression/SidebarComponent.h"

namespace harvane
{

class ConfirmPatternContent;

/** The editor's melody as the playback engine takes it: note-ons on MIDI channel 2 with the
    note masked to 0..127 and the velocity clamped to 1..127 (a stored velocity 0 still sounds),
    note-offs with velocity 0, in the given order. */
std::vector<BeatMidiEvent> melodyEventsForEngine (const std::vector<SavedMelodyEvent>& events);

/** One step of the interface tour: its card's texts and which control it points at. */
struct TourStep
{
    const char* title;
    const char* body;
    juce::int64 target;     ///< 0 "+  New progression" ... 8 the main-menu dots; see tourTarget
};

/** The nine steps in order; the standalone program leaves out the capture step (target 5). */
extern const TourStep tourStepTable[9];

//==============================================================================
/** The editor window: the toolbar across the top, the saved progressions down the left, and on
    the right the progression panel, the suggestions and the chord picker, stacked between two
    splitter bars.

    It owns every panel and is the switchboard between them: the panels report what the user
    did through callbacks the editor installs, and the editor acts on the model (AppState), the
    processor and its playback engine. Everything it must remember between openings lives in the
    processor (layout, pattern, melody) or in the settings file, so it can be closed and opened
    any number of times. The panels are laid out at a logical size (1280 x 860 by default) and
    drawn through one scale factor. Message thread only.
*/
/** The save dialog of the MIDI export: "Save MIDI file" at the initial file, "*.mid", native. */
std::unique_ptr<juce::FileChooser> chooseMidiFileToSave (const juce::File& initialFile);

/** The open dialog of the MIDI import: "Import MIDI file" at the start folder, "*.mid;*.midi",
    native. */
std::unique_ptr<juce::FileChooser> chooseMidiFileToImport (const juce::File& startFolder);

class HarvaneAudioProcessorEditor  : public juce::AudioProcessorEditor,
                                     public juce::DragAndDropContainer,
                                     public juce::FileDragAndDropTarget
{
public:
    /** The bar between two panels of the stack: dragging it resizes them, a click on its centre
        handle (30 pixels wide) collapses or expands the panel it controls. */
    class SplitterBar  : public juce::Component
    {
    public:
        SplitterBar();

        /** Called with the vertical movement in the parent's (logical) pixels. */
        std::function<void (int)> onDrag;

        /** Called for a click that starts and ends on the handle. */
        std::function<void()> onToggle;

        int lastDragY = 0;
        bool hovered = false;
        bool handleHovered = false;
        bool pressedOnHandle = false;
        bool collapsed = false;     ///< set by the editor; the arrow points up while collapsed

        void mouseMove (const juce::MouseEvent&) override;
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

    private:
        bool isOnHandle (int x, int halfWidth) const noexcept;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SplitterBar)
    };

    /** Builds the whole interface on the processor's model and restores the layout, theme,
        options, velocities and pattern; while it is open, a state the host restores brings its
        layout and pattern into the window the same way. */
    explicit HarvaneAudioProcessorEditor (HarvaneAudioProcessor& processor);

    /** Saves the layout, closes what this editor opened and detaches every callback that points
        back into it. */
    ~HarvaneAudioProcessorEditor() override;

    //==============================================================================
    void parentHierarchyChanged() override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

    // A dragged .mid or .midi file (any case) highlights the editor and, dropped, goes to the
    // import question. While a capture or a recording runs, or any question or dialog of a MIDI
    // import is open (or about to open), nothing is accepted, so a second workflow cannot start
    // underneath the first.
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    //==============================================================================
    /** Places every panel inside `content` at its logical size, applying the minima (the wanted
        heights are held at them too), and copies the layout into the processor once
        construction is over. */
    void layoutPanels();

    /** Copies the layout into the processor's record, which the host state carries. */
    void storeLayoutInProcessor();

    /** Writes the eight layout keys under the prefix of this kind of host. */
    void writeLayoutSettings();

    /** Sets the scale, sizes the window to 1280 x 860 times it and writes "editorScale". */
    void setInterfaceScale (float scale);

    /** The usable area (task bars left out) of the display the window is on, in the desktop's
        coordinates; tests replace it. An empty area counts as room for every scale. */
    std::function<juce::Rectangle<int>()> usableDisplayArea;

    /** True when the window around the editor, sized for that scale, fits the usable area. */
    bool windowFitsAtScale (float scale);

    /** In the standalone program: a window too large for the display at its scale takes the
        largest menu scale below that fits (50 % when none does), and the window is moved into
        the display's usable area, so its toolbar and menu stay reachable. */
    void fitWindowOnScreen();

    /** Switches the theme of every panel and writes "darkMode". */
    void applyTheme (bool dark);

    //==============================================================================
    // Previews of one chord; none changes the model. A card sounds with the progression's
    // voicing options; a suggestion is voice-led from the last chord while "Voice Leading" is on
    // (unless it carries its own notes); the picker sounds its chord as built.
    void previewCardChord (const Chord& chord);
    void previewSuggestionChord (const Chord& chord);
    void previewPickerChord (const Chord& chord);

    //==============================================================================
    /** Starts the whole progression from its first chord, or stops it when the engine plays;
        an empty progression starts nothing. The Play label follows the engine. */
    void togglePlayback();

    /** Opens "Save MIDI file" at Harvane-progression.mid on the desktop (the home folder when
        there is none); the argument is not used. */
    void exportProgressionMidi (const juce::String& what);

    /** Writes the progression to the chosen file and tells the outcome in the toast ("Saved " and
        the name, or "Couldn't save MIDI"). The empty file (a cancelled dialog) does nothing. An
        extension other than .mid in any case becomes .mid; when that renamed file exists, the
        user is asked "Replace File?" first and Cancel writes and reports nothing. */
    void finishMidiExport (const juce::File& chosen);

    //==============================================================================
    /** The full-window cover of a capture or pattern recording: a message (with a large
        countdown above it while that is above 0) and a "Stop" button. It takes every click, so
        nothing under it can be used while it is shown. */
    class CaptureOverlay  : public juce::Component,
                            private juce::Timer
    {
    public:
        CaptureOverlay();

        std::function<void()> onStop;
        juce::String message { juce::CharPointer_UTF8 ("Capturing MIDI\xe2\x80\xa6") };
        int countdown = 0;
        juce::TextButton stopButton { "Stop" };

        // The row of beat dots a live recording shows; the dot of the current beat flashes.
        bool showBeats = false;
        int beatCount = 4;
        int accentMask = 1;             ///< bit n: dot n starts a beat group and is drawn larger
        int currentBeat = 0;
        double beatIntervalMs = 500.0;
        double beatAccumulatorMs = 0.0;
        double flash = 0.0;             ///< 1 at the beat, decaying
        double lastTickMs = 0.0;

        void setMessage (const juce::String& text);
        void setCountdown (int value);

        /** Shows one dot per beat of the meter and steps through them at the tempo (quarter
            notes per minute, at least 20), every 16 ms on the message thread. The dots on which
            the grouping's groups start are accented; without groups only the first is. */
        void startBeatDisplay (float tempo, int numerator, int denominator, const BeatGrouping& grouping);

        void paint (juce::Graphics&) override;
        void resized() override;
        void timerCallback() override;

    private:
        void paintBeatDots (juce::Graphics&) const;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CaptureOverlay)
    };

    /** Counts the pre-count bars of a live pattern recording down on the overlay, once per bar,
        then says it records. It stops itself after the last bar and stays until the recording
        finishes. */
    class PatternRecordTimer  : public juce::Timer
    {
    public:
        PatternRecordTimer (HarvaneAudioProcessorEditor& owner, int countInBars) noexcept
            : editor (owner), barsLeft (countInBars) {}

        void timerCallback() override;

        HarvaneAudioProcessorEditor& editor;
        int barsLeft;
    };

    /** The capture handler: arms the processor's capture, switches the keyboard trigger off and
        covers the editor with "Capturing MIDI…". Ignored while any capture overlay is shown. */
    void beginMidiCapture();

    /** "Stop" of a capture: takes the events, removes the overlay, restores the keyboard
        trigger and writes the captured file into the private temporary folder, which is then
        offered to showImportMidiChooser. Nothing captured (no note-on): "No MIDI captured". The file
        cannot be written: "Couldn't save captured MIDI" and nothing is opened. */
    void finishMidiCapture();

    void suspendKeyboardTrigger();
    void restoreKeyboardTrigger();

    /** Receives the file a capture wrote instead of showImportMidiChooser, when set. */
    std::function<void (const juce::File&)> openCapturedMidi;

    //==============================================================================
    /** Turns the MIDI captured while a pattern was recorded into a pattern: the chord tones only
        (the rest are counted in `excludedNoteCount`), cut to the chosen bars from the bar line
        of the bar in which the first chord tone was played, aligned to the nearest grid point,
        snapped to sixteenths when the settings ask for it, each note tagged with the chord voice
        it played. Positions are quarter notes; 0 is the first bar line after the count-in.
        Changes nothing; an empty event list or a sample rate of 0 or less gives an empty
        pattern that still carries the settings. */
    static CapturedPattern buildCapturedPattern (const std::vector<SampleMidiEvent>& events,
                                                 const PatternRecordSettings& settings,
                                                 double sampleRate, const Chord& chord,
                                                 bool openVoicing);

    /** The pattern button: "Confirm Pattern" on the confirmed pattern while one is set up, else
        enterPatternMode. */
    void handlePatternButton();

    /** Shows the introduction the first time on this machine (recording it as seen before it
        shows), then "Create Pattern"; afterwards "Create Pattern" at once. */
    void enterPatternMode();

    /** Covers the whole window with the introduction; after "Got it!" it is removed and onDone
        runs, unless this editor is gone by then. */
    void showPatternIntro (std::function<void()> onDone);

    /** "Create Pattern" at the current tempo, on the progression's meter (4/4 and free to choose
        when it has none); "Record" starts recording with the choices, the tempo read as a whole
        number (0, empty or not a number: 120) clamped to 20..300. */
    void showCreatePatternDialog();

    /** Shows "Confirm Pattern" for the pending take, or for the confirmed pattern when no take
        is pending, with its warnings. "Confirm" makes the shown pattern (strict mode from the
        check box) the confirmed one and hands it to the player; "Clear" drops the take and the
        confirmed pattern everywhere; "Re-Record" records again with the shown pattern's
        settings; Escape drops the take. Only "Confirm" and "Clear" change the confirmed
        pattern, and a pattern without notes is never confirmed. Every result first stops the
        preview. */
    void showConfirmPatternDialog();

    /** What "Confirm Pattern" shows: the pending take when there is one, else currentPattern. */
    const CapturedPattern& patternInConfirmDialog() const noexcept;

    /** Forgets the pending take; recordSettings go back to the confirmed pattern's, if any. */
    void dropPendingPattern();

    /** Plays the pattern "Confirm Pattern" shows once as recorded (channel 1, its own tempo,
        velocities scaled by the chord velocity; nothing sounds while that is 0), or stops that
        preview. */
    void previewCurrentPattern (bool play);

    /** Records a pattern with the given settings, clamped to what a recording can use and kept
        in recordSettings. Live: the overlay counts the pre-count bars down ("2", "1"), the
        metronome clicks with the beat dots and everything played is captured until "Stop".
        From the DAW: the overlay waits for the host's transport; the processor records the
        chosen bars from the next bar line and the recording then finishes by itself, or is
        dropped when the host stops first. */
    void startPatternRecording (const PatternRecordSettings& settings);

    /** Registers the processor's three record-from-DAW callbacks for this editor and arms it. */
    void waitForDawRecording (int bars);

    /** "Stop" of a pattern recording: ends the count-in, metronome and capture, then builds the
        pending take from what was played and shows "Confirm Pattern" for it, or says "No
        chord-tone notes captured" when nothing usable was played (the confirmed pattern stays as
        it was either way). Does nothing else when idle. */
    void finishPatternRecording();

    /** The first chord of the progression that has a root, the one a pattern is recorded on;
        nullptr when there is none. */
    const Chord* firstChordWithRoot() const;
    /** Opens "Import MIDI file" on the desktop (the home folder when there is none); a chosen
        file goes to showImportMidiChooser, a cancelled dialog does nothing. */
    void importMidi();

    /** Asks how to process the file ("Harmonize Melody", "Detect Chords", "Cancel") and opens
        the chosen workflow's dialog from a posted call. */
    void showImportMidiChooser (const juce::File& midiFile);

    /** Opens "Detect Chords" for the file; "Detect" imports at once into an empty progression,
        else after asking whether to add or overwrite. */
    void showDetectChordsDialog (const juce::File& midiFile);

    /** Takes the dialog's reading of the file (reads the file when the request has none),
        detects its chords and only then, when some were found, sets the tempo, the key, the
        chords (appended or replacing the progression, its key changes and the melody), the meter
        (when both parts lie in 1..64) and the stored import. An unreadable file or no chords
        change nothing and toast "No chords detected". When Auto mode stopped at its chord limit
        the toast names the bars taken: "60 chords detected (bars 1–10)". */
    void detectChordsFromMidiFile (const DetectChordsRequest& request, bool append);

    /** True when the stored import has notes, a time format, and its first chord is still in
        the progression. */
    bool canReanalyzeImport() const;

    /** Opens "Re-analyze MIDI" on the stored import; nothing when it cannot be re-analysed. */
    void showReanalyzeDialog();

    /** Detects the stored notes again with the request's settings and, only when chords come out
        and the import's first chord is still there, replaces the chords from it on and sets the
        key, the meter (both parts 1..64) and the stored import. Otherwise changes nothing and
        toasts why: "Imported chords not found" or "No chords detected". The melody and the tempo
        stay. A detection stopped at its chord limit names the bars taken, as on import. */
    void reanalyzeImport (const DetectChordsRequest& request);

    /** Opens "Harmonize Melody" for the file; "Harmonize" imports at once into an empty
        progression, else after asking whether to add or overwrite. */
    void showHarmonizeMelodyDialog (const juce::File& midiFile);

    /** Takes the dialog's reading of the file (reads the file when the request has none) and
        cuts its melody into placeholders first; only when there are some, sets
        the tempo, the key, the placeholders (appended, or replacing the progression) and the
        melody on channel 2 (added after the existing chords' beats, or replacing it). Otherwise
        changes nothing and toasts "No melody detected". */
    void importMelodyFromMidiFile (const HarmonizeMelodyRequest& request, bool append);

    //==============================================================================
    /** Starts the tour at its first step (again, when one is shown). */
    void startTour();

    /** Shows the step at that position of tourSteps (clamped); nothing without a tour. */
    void showTourStep (int position);

    /** Closes the tour and records it as seen. */
    void finishTour();

    /** Starts the tour when this machine has not seen it yet, and records it as seen at once. */
    void showFirstRunTour();

    /** The control a tour target points at, or nullptr for a number outside 0..8. */
    juce::Component* tourTarget (juce::int64 target);

    //==============================================================================
    HarvaneAudioProcessor& audioProcessor;
    HarvaneLookAndFeel lookAndFeel;
    juce::Component content;

    ToolbarComponent toolbar;
    SidebarComponent sidebar;
    ProgressionComponent progression;
    SuggestionsComponent suggestions;
    ChordPickerComponent chordPicker;
    ToastOverlay toast;

    SplitterBar progressionSplitter;
    SplitterBar pickerSplitter;

    int progressionHeight = 180;
    int pickerHeight = 266;
    int pickerHeightSaved = 266;
    bool suggestionsCollapsed = false;
    bool pickerCollapsed = false;
    float uiScale = 1.0f;
    int lastLogicalHeight = 0;
    bool layoutReady = false;
    bool windowStyled = false;

    /** The heights the last layout pass gave the progression and the picker, minima and the
        suggestions' share applied; the wanted heights above never take them on their own. */
    int placedProgressionHeight = 180, placedPickerHeight = 266;

    /** The wanted heights at each logical height the window had since the user last set the
        layout (a splitter or a restored layout), as { progression, picker, picker saved }. */
    std::map<int, std::tuple<int, int, int>> wantedHeightsSeen;

    std::unique_ptr<juce::FileChooser> exportChooser, importChooser;
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
    bool fileDragHighlight = false;

    // What the capture and pattern workflows keep while they run.
    std::unique_ptr<juce::Component> captureOverlay;
    std::unique_ptr<PatternRecordTimer> patternRecordTimer;
    PatternRecordSettings recordSettings;      ///< of the recording or pending take, else of the confirmed pattern
    bool recordingActive = false;
    bool patternActive = false;                ///< a confirmed pattern with notes is set up
    /** The confirmed pattern: the only one the player, the export, the drag-out and saving use. */
    CapturedPattern currentPattern;
    /** A recorded take waiting in "Confirm Pattern"; it becomes currentPattern only on "Confirm". */
    std::optional<CapturedPattern> pendingPattern;
    bool keyboardTriggerSuspended = false;     ///< a workflow switched the keyboard trigger off
    juce::Component::SafePointer<juce::Component> patternIntroOverlay, patternDialog;
    juce::Component::SafePointer<ConfirmPatternContent> confirmPatternContent;
    juce::Component::SafePointer<juce::Component> importDialog;

    /** Held by every question, dialog and posted call of the MIDI import under way, so that it
        ends by itself when the last of them is gone; no drop is taken while it lives. */
    struct ImportUnderWay {};
    std::weak_ptr<ImportUnderWay> importUnderWay;

    /** The import under way, or a new one when none is. */
    std::shared_ptr<ImportUnderWay> holdImport();

    std::unique_ptr<TourOverlay> tourOverlay;
    int tourStepIndex = 0;
    std::vector<int> tourSteps;

    //==============================================================================
    // The minima of the stack, the splitter bars' height and the empty strip under a collapsed
    // picker, in logical pixels.
    static constexpr int defaultWidth = 1280, defaultHeight = 860;
    static constexpr int toolbarHeight = 52;
    static constexpr int minimumProgressionHeight = 172;
    static constexpr int minimumSuggestionsHeight = 180;
    static constexpr int minimumPickerHeight = 266;
    static constexpr int splitterHeight = 6;
    static constexpr int collapsedPickerStrip = 17;
    static constexpr int smallestMenuScale = 50;    ///< per cent, the first "Scale UI" item

private:
    void installPanelCallbacks();
    void installToolbarCallbacks();
    void installModelBridges();
    void restoreLayoutFromProcessor();
    void restorePatternFromEngine();
    void followRestoredState();
    void readExportAndImportOptions();
    void refreshPanelThemes();
    void shareOutHeightChange (int change);
    void takeShownHeightsAsWanted();
    void applyInterfaceScale (float scale);
    void styleStandaloneWindow();
    void colourPatternButton (bool active);
    void closeOpenOverlays();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HarvaneAudioProcessorEditor)
};

} // namespace harvane
