#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

#include "theory/Chord.h"
#include "ui/picker/PlayIconButton.h"

namespace harvane
{

class AppState;
struct ChordSuggestion;

/** The "Build a chord" panel: one chord under construction, built from a root, a quality,
    tensions, an inversion, an octave shift and an optional lower structure, previewed with the
    play button and added to the progression.

    Building (the start state): the add button reads "+  Add to progression" and appends the
    chord, then the panel starts again from C major. Editing (after editChord): the chord is
    remembered by identity, the button reads "Save Chord in Progression" and replaces it, and
    inversion and octave changes go to the progression chord at once, one undo step each.

    With MIDI listening on, the chord held on a MIDI keyboard becomes the current chord and the
    chord-name box glows for 1,820 ms whenever a new one is recognised.

    The panel listens to the session model, keeps no copy of session data beyond the chord it
    is building, and changes the session only through AppState's operations. Message thread
    only. The members are public so that the editor and the tests can reach what the panel
    shows; change them only through the operations.
*/
class ChordPickerComponent  : public juce::Component,
                              public juce::ChangeListener,
                              public juce::Timer
{
public:
    //==============================================================================
    /** A panel on the session, registered as its listener; playChord previews a chord and may
        be empty (then nothing sounds). */
    ChordPickerComponent (AppState& state, std::function<void (const Chord&)> playChord);

    /** Stops the glow and leaves the session's listeners before the children go. */
    ~ChordPickerComponent() override;

    //==============================================================================
    /** Enters editing mode on a progression chord: loads its parts (a hybrid chord or polychord
        through loadChordWithLowerStructure, an octave beyond +-2 clamped) and remembers its
        identity. Plays nothing and changes nothing in the session. */
    void editChord (const Chord& chord);

    /** Loads a suggestion in building mode, with its category as the chord's type and, for a
        modal-interchange suggestion, its mode's name after the chord name. Plays nothing. */
    void showSuggestion (const ChordSuggestion& suggestion);

    /** Re-applies fonts and colours after the theme flag changed. */
    void refreshTheme();

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void timerCallback() override;

    //==============================================================================
    // The chord and its display.

    /** The chord the panel stands for now: a copy of the loaded chord when one is engaged, else
        a new chord (fresh identity, 4 beats) of root, quality, extensions, inversion, octave,
        type, numeral and bass. */
    Chord buildChord() const;

    /** The chord's name: the loaded chord's display text, else its symbol with "/" and the bass
        when there is one. */
    juce::String displayName() const;

    /** Plays the built chord through the play callback, when there is one. */
    void previewChord();

    /** Appends the chord (building) or saves it over the edited chord, keeping that chord's
        identity, tie, duration and melody note (editing); then starts again from C major. */
    void addOrSaveChord();

    /** Writes the inversion and octave to the edited progression chord (editing mode only),
        each as its own undo step when it changed. */
    void applyToEditedChord();

    /** Back to a new C major chord in building mode, with the progression card deselected.
        Plays nothing. */
    void resetToNewChord();

    void updateChordLabel();
    void updateAddButtonText();
    void updateInversionButton();
    void updateOctaveButtons();
    void updateLowerStructureButton();

    /** Black-key root buttons read in flats after a flat root was chosen, in sharps after a
        sharp one; a natural root keeps the current preference. */
    void updateSpellingPreference();

    /** Styles the inversion, octave and lower-structure buttons off or on. */
    static void styleToggleButton (juce::TextButton& button, bool active);

    //==============================================================================
    // Selection rules. Root, quality and tension changes drop any lower structure, reset the
    // inversion and play the chord; they never touch the edited progression chord.

    void selectRoot (const juce::String& noteName);
    void selectQuality (const juce::String& qualityId);
    void toggleExtension (const juce::String& tensionId);

    /** Swaps the root between its sharp and flat name (a natural root stays); a loaded hybrid
        chord or polychord is respelled with it. No pitch changes and nothing plays. */
    void toggleEnharmonicSpelling();

    /** Moves to the next inversion of the chord (tensions count as tones; a loaded chord cycles
        through its upper chord's or its own tones), previews it and writes it to the edited
        chord. */
    void cycleInversion();

    /** Shifts the octave by delta within -2..+2, previews it and writes it to the edited chord. */
    void shiftOctave (int delta);

    /** How the key treats a tension over the current root and quality: 1 a tension of the
        chord's scale, 2 one listed apart (e.g. "11" over a dominant seventh), 0 not offered. */
    int tensionStatus (const juce::String& tensionId) const;

    //==============================================================================
    // Lower structure.

    /** Opens the "Set Lower Structure" popup under the Lower Structure button once the mouse
        button is up; "Done" there applies the selection. */
    void showLowerStructurePopup();

    /** Puts the chosen notes (sharp names) under the current chord: one note makes a hybrid
        chord, a recognised chord a polychord, anything else a hybrid over the lowest pitch
        class; no notes takes the lower structure away again. */
    void applyLowerStructure (const juce::StringArray& chosenNotes);

    /** Loads a chord that has a bass or an upper chord: the buttons show the lower root (or the
        bass) and the upper chord's tones as tensions over it, and the chord itself is kept as
        the loaded chord. */
    void loadChordWithLowerStructure (const Chord& chord);

    /** Sets the popup's selection from the bass or the loaded chord. */
    void syncLowerStructureSelection();

    //==============================================================================
    // Held notes.

    /** Starts the chord-name box's glow from zero. */
    void startHighlightPulse();

    /** The clock the glow reads, in milliseconds; tests put their own in its place. */
    std::function<juce::uint32()> millisecondCounter { [] { return juce::Time::getMillisecondCounter(); } };

    //==============================================================================
    /** One of the twelve root buttons. */
    class RootButton  : public juce::Component
    {
    public:
        RootButton (ChordPickerComponent& owner, const juce::String& name);

        /** The name it shows: its sharp name, or the flat one while the picker prefers flats. */
        juce::String label() const;

        /** True when it shows the picker's root (in either spelling). */
        bool isChosen() const;

        void mouseUp (const juce::MouseEvent& event) override;
        void paint (juce::Graphics& g) override;

        const juce::String noteName;

    private:
        ChordPickerComponent& picker;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RootButton)
    };

    /** One of the fifteen quality buttons. */
    class QualityButton  : public juce::Component
    {
    public:
        QualityButton (ChordPickerComponent& owner, const juce::String& id, const juce::String& text);

        /** True when its quality is the picker's, or one part of the picker's compound quality. */
        bool isChosen() const;

        void mouseUp (const juce::MouseEvent& event) override;
        void paint (juce::Graphics& g) override;

        const juce::String qualityId;
        const juce::String label;

    private:
        ChordPickerComponent& picker;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QualityButton)
    };

    /** One of the seven tension buttons, outlined by how the key treats its tension. */
    class ExtensionButton  : public juce::Component
    {
    public:
        ExtensionButton (ChordPickerComponent& owner, const juce::String& id, const juce::String& text);

        /** True when the picker's chord carries its tension. */
        bool isChosen() const;

        void mouseUp (const juce::MouseEvent& event) override;
        void paint (juce::Graphics& g) override;

        const juce::String tensionId;
        const juce::String label;

    private:
        ChordPickerComponent& picker;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExtensionButton)
    };

    //==============================================================================
    AppState& appState;
    std::function<void (const Chord&)> onPlayChord;

    juce::String root { "C" };
    juce::String quality { "maj" };
    juce::StringArray extensions;                 ///< kept in tensionSortRank order
    bool prefersFlats = false;                    ///< black-key root buttons read in flats
    juce::String modeLabel;                       ///< e.g. "Dorian", shown after the chord name
    juce::String type;                            ///< copied into every built chord
    juce::String numeral;
    juce::String bass;                            ///< a hybrid chord's bass; empty otherwise
    std::optional<juce::Uuid> editingChordId;     ///< engaged in editing mode
    int syncedInversion = 0;                      ///< the edited chord's values as last read or written
    int syncedOctave = 0;
    std::optional<Chord> loadedChord;             ///< a hybrid chord or polychord standing for the whole chord

    juce::Label titleLabel;
    PlayIconButton playButton { "Play Chord" };
    juce::Label chordLabel;
    juce::TextButton enharmonicButton, inversionButton, octaveDownButton, octaveUpButton, addButton;

    int inversion = 0;
    int octave = 0;                               ///< always within -2..+2

    juce::OwnedArray<RootButton> rootButtons;
    juce::OwnedArray<QualityButton> qualityButtons;
    juce::OwnedArray<ExtensionButton> extensionButtons;

    float pulse = 0.0f;                           ///< the glow's strength, 0..1
    juce::uint32 pulseStartMs = 0;
    juce::String lastDetectedSignature;

    juce::TextButton lowerStructureButton;
    juce::StringArray lowerStructureSelection;    ///< sharp names chosen in the popup

private:
    //==============================================================================
    void applyThemeColours();
    void repaintRootButtons();
    void repaintQualityButtons();
    void repaintExtensionButtons();
    void repaintAllChordButtons();
    /** After a root, quality or tension change: the lower structure goes, the inversion starts
        from root position, and the new chord shows and plays. */
    void startFromChangedPart();
    void keepEditedChordInStep();
    void recogniseHeldNotes();
    juce::Rectangle<int> glowArea() const;
    void paintGlow (juce::Graphics& g) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChordPickerComponent)
};

} // namespace harvane
