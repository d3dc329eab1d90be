#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <functional>
#include <optional>
#include <vector>

#include "state/FileIdentity.h"
#include "state/SessionRecords.h"
#include "state/SessionTree.h"

namespace harvane
{

struct ChordSuggestion;

/** A suggestion tab id: a category ("diatonic", "secondary", "modal", "chromatic", "tritone",
    "deceptive", "polychord", "pivot") or a strength ("strong", "medium", "distant"). */
using SuggestionFilterId = juce::String;

/** How suggestions are grouped: "type" or "strength". */
using SuggestionViewMode = juce::String;

/** The session model: the one object that holds what the user is working on and that every
    view watches.

    It keeps the progression, the key override, the key changes and the meter; the library of
    saved progressions in memory; the selection and the suggestion view; the voicing, export,
    import and keyboard-trigger options; the velocities; the live keyboard state; the undo and
    redo stacks; and a pending status text for the toast.

    Every operation that changes what a view shows ends with sendChangeMessage(); several
    changes before the message is delivered reach each listener as one callback, so a view
    always sees the model after a whole operation. Chord edits push an undo snapshot first.

    Message thread only. The model is neither copied nor moved.

    e.g.
    @code
    AppState state (tempFolder.getChildFile ("saved_progressions.xml"));
    state.addChord (Chord ("F", "maj", {}, {}));   // progression C, Am, F; status "F added"
    state.undo();                                  // back to C, Am
    @endcode
*/
class AppState  : public juce::ChangeBroadcaster
{
public:
    //==============================================================================
    /** A model whose library lives at the program's real library location. */
    AppState();

    /** A model whose library is read from and written to the given file (tests point this at
        a temporary folder). The progression starts as "C", "Am"; then the library is loaded
        and, when it holds no saved progression, the built-in default library is added and
        written at once.
    */
    explicit AppState (juce::File libraryFileToUse);

    ~AppState() override;

    /** The file the library is loaded from and saved to. */
    const juce::File& getLibraryFile() const noexcept    { return libraryFileLocation; }

    //==============================================================================
    // Hooks the editor installs while it is open (the reset hook is the processor's).
    // Each is called only when set.

    std::function<float()> getBpm;
    std::function<void (float)> setBpm;
    std::function<CapturedPattern()> getCapturedPattern;
    std::function<void (const CapturedPattern&)> setCapturedPattern;
    std::function<std::vector<SavedMelodyEvent>()> getMelodyEvents;
    std::function<void (const std::vector<SavedMelodyEvent>&)> setMelodyEvents;

    /** Called after a saved progression was loaded and after the progression was cleared:
        the processor forgets its stored MIDI import there. */
    std::function<void()> onProgressionReset;

    //==============================================================================
    // Session data. Views read these; a view that writes one directly notifies itself.

    std::vector<Chord> progression;              ///< rests and placeholders have an empty root
    std::vector<KeyChange> keyChanges;           ///< each attached after one chord, in order added
    std::vector<SavedProgression> savedProgressions; ///< the library in file order
    std::vector<LibraryFolder> folders;          ///< the library's folders in file order
    juce::String activeId;                       ///< the entry the session was loaded from or saved as
    std::optional<KeyInfo> keyOverride;          ///< the key the user set; none means detected
    int meterNum = 0;                            ///< both 0 means no meter ("Free")
    int meterDen = 0;
    SuggestionFilterId filter { "diatonic" };    ///< suggestion tab or strength
    SuggestionViewMode viewMode { "type" };      ///< "type" or "strength"
    juce::StringArray chordToneFilter;           ///< note names every listed suggestion must contain
    std::optional<int> playingChordIndex;        ///< the chord sounding now
    std::optional<int> selectedChordIndex;       ///< the selected chord card; negative means none

    bool openVoicingEnabled = false;
    bool equalVoices = false;
    bool dupBass = false;
    int dupBassOct = 1;                          ///< 1 or 2 octaves below the chord
    bool voiceLeading = false;
    bool includeMelodyOnExport = false;
    bool autoChordToneFilter = true;
    bool autoTrimImportSilence = true;
    bool splitVoiceTracksOnExport = false;
    bool midiListenEnabled = true;
    std::vector<int> heldPitchClasses;           ///< ascending, each once
    int heldBassPitchClass = -1;                 ///< -1 when no note is held
    bool keyboardTriggerEnabled = false;
    juce::String triggerRootNote { "C3" };
    int chordVelocity = 100;
    int melodyVelocity = 100;
    std::vector<UndoSnapshot> undoStack;         ///< oldest first, at most 10
    std::vector<UndoSnapshot> redoStack;
    /** The version of the library file that savedProgressions and folders were last read from
        or written to; unknown when they may differ from the file. */
    FileIdentity libraryFileVersion;
    /** Library changes whose write failed; each later write applies them again first. */
    std::vector<std::function<void (std::vector<SavedProgression>&, std::vector<LibraryFolder>&)>> unsavedLibraryChanges;
    /** The entries whose last change is among unsavedLibraryChanges. */
    juce::StringArray unsavedLibraryEntryIds;

    // Other names under which the views know some of the members above.
    std::vector<SavedProgression>& library { savedProgressions };
    std::optional<int>& soundingChordIndex { playingChordIndex };
    int& bassPitchClass { heldBassPitchClass };

    //==============================================================================
    // Status text for the toast.

    /** Stores the text (an atomic exchange) and sends a change message, also when the text is
        unchanged or empty. */
    void setStatusText (const juce::String& text);

    /** Returns the pending status text and empties it, so each text is shown once. */
    juce::String takeStatusText();

    /** A status text that stays shown until the user dismisses it or what it tells of is over
        (a library that could not be saved stays told until a save succeeds); empty when none.
        Setting and dismissing send a change message. Message thread. */
    void setLastingStatusText (const juce::String& text);
    const juce::String& getLastingStatusText() const noexcept    { return lastingStatusText; }
    void dismissLastingStatusText();

    /** Where an unreadable library found at construction was kept (unreadableLibraryText), or
        empty. It is kept until the first editor takes it: the model is built before any window
        exists to show it. Returns it once. Message thread. */
    juce::String takeLibraryNotice();

    //==============================================================================
    // Selection and suggestion view.

    /** Selects a chord card (none, or a negative index, deselects). Does nothing when the
        selection is unchanged; otherwise empties the chord-tone filter and notifies. */
    void setSelectedChordIndex (std::optional<int> index);

    /** Deselects and empties the chord-tone filter without notifying (used inside edits). */
    void clearSelection();

    /** "strength" selects the "strong" tab, any other mode "diatonic"; nothing when unchanged. */
    void setViewMode (const juce::String& mode);
    void setFilter (const juce::String& filterId);

    /** Replaces the chord-tone filter and always notifies. */
    void setChordToneFilter (const juce::StringArray& noteNames);
    void clearChordToneFilter();

    //==============================================================================
    // Options; each notifies only when the stored value changes.

    void setMidiListenEnabled (bool shouldListen); ///< off also empties the held notes
    void setKeyboardTriggerEnabled (bool shouldTrigger);
    void setTriggerRootNote (const juce::String& noteName);
    void setChordVelocity (int velocity);        ///< clamped to 0..127
    void setMelodyVelocity (int velocity);       ///< clamped to 0..127

    //==============================================================================
    // Fed by the processor's timer.

    void setPlayingChordIndex (std::optional<int> index);   ///< no change message
    void setHeldPitchClasses (std::vector<int> pitchClasses); ///< notifies only on a difference
    void setBassPitchClass (int pitchClass);                 ///< notifies only on a difference

    //==============================================================================
    // Progression edits. Each pushes an undo snapshot before it changes anything and ends
    // with one change message; an edit that finds nothing to do does neither.

    void addChord (const Chord& chord);
    void insertChord (int index, const Chord& chord);         ///< index clamped to 0..size
    void updateChord (const juce::Uuid& chordId, const Chord& chord);
    void removeChord (int index);
    void moveChord (int fromIndex, int toIndex);
    void setChordTied (int index, bool tied);                 ///< the first chord is never tied
    void setChordDuration (int index, float beats);           ///< ignores non-finite or <= 0
    void setChordOctave (int index, int octave);              ///< clamped to -2..2
    void setChordInversion (int index, int inversion);
    void appendChords (const std::vector<Chord>& chords);
    void replaceProgression (const std::vector<Chord>& chords);

    /** Replaces the chord with that identity and every chord after it by the given chords, and
        returns the identity of the first new chord (a fresh one when the list is empty). When
        no chord has that identity nothing changes and a fresh identity is returned. */
    juce::Uuid replaceChordsFrom (const juce::Uuid& firstReplacedId, const std::vector<Chord>& chords);

    /** Empties the progression, key changes, active entry and melody; undo restores all but
        the active entry. */
    void clearProgression();

    void undo();
    void redo();

    /** Saves the progression and key changes for undo and empties the redo stack; for views
        that edit the members themselves. No change message. */
    void pushUndoSnapshot();

    /** Gives every chord the first melody note sounding within its time span. Needs the
        getMelodyEvents hook; no change message. */
    void updateMelodyNotes();

    //==============================================================================
    // Keys, key changes, transposition and meter.

    /** The first key change placed after the chord with that identity text, or nullptr. Valid
        until keyChanges next changes. */
    KeyChange* findKeyChange (const juce::String& chordIdText);
    const KeyChange* findKeyChange (const juce::String& chordIdText) const;

    /** Adds or replaces the key change after that chord; status "Modulated to G major". */
    void addKeyChange (const juce::String& chordIdText, const KeyInfo& key);
    void removeKeyChange (const juce::String& chordIdText);

    /** Sets or (with none) clears the key override; always notifies; no undo snapshot. */
    void setKeyOverride (std::optional<KeyInfo> key);

    /** Moves the whole progression into the key (at most a fifth down or a tritone up) and
        makes it the override. An enharmonic change of tonic (Gb to F# major) moves nothing but
        re-spells every name in the new key; the same tonic in another mode keeps every name.
        Undoable: undo returns to the chords, key changes and key in force before it. */
    void transposeToKey (const KeyInfo& targetKey);

    /** Stores the meter, or none (0/0) unless both parts are at least 1. */
    void setMeter (int numerator, int denominator);

    /** The start key: the override, or the key detected from the chords (C major, score 0,
        when nothing can be detected). */
    KeyInfo getEffectiveKey() const;

    /** The key in force after the chord at that index (the effective key for a negative one). */
    KeyInfo getKeyAtChord (int chordIndex) const;

    //==============================================================================
    // Suggestions.

    /** The suggestions for the selected chord's place (or for what follows the progression),
        for the current tab or strength, filtered by the chord-tone filter. Built anew on
        every call. */
    std::vector<ChordSuggestion> getFilteredSuggestions() const;

    //==============================================================================
    // Library of saved progressions (kept with the library file code).

    void saveProgressionAs (const juce::String& name, const juce::String& folderName);
    void updateActiveSavedProgression (const juce::String& name);
    void loadSavedProgression (const juce::String& savedId);
    void deleteSavedProgression (const juce::String& savedId);
    void fillSavedProgression (SavedProgression& entry, const juce::String& name) const;
    juce::String getActiveFolderName() const;
    juce::String getActiveSavedName() const;
    juce::String getActiveProgressionName() const;
    bool hasActiveSavedProgression() const;
    void setAllFoldersCollapsed (bool shouldBeCollapsed);
    void setFolderCollapsed (const juce::String& folderName, bool shouldBeCollapsed);

    /** True while library changes of this instance are not in the file (a full disk, a
        read-only folder, a library too large to keep): they stay in memory, every later library
        save writes them too, and the lasting status text says so. */
    bool hasUnsavedLibraryChanges() const noexcept;

    /** True for an entry whose last save or update is not in the file. */
    bool isLibraryEntryUnsaved (const juce::String& entryId) const;

    /** The entries of the library as shown, counted by whether the file holds them as shown:
        saved ones, and those whose last save or update is not in the file (isLibraryEntryUnsaved).
        Together they are every entry of savedProgressions. */
    struct LibraryEntryCounts
    {
        int saved = 0;
        int notSaved = 0;
    };

    LibraryEntryCounts countLibraryEntries() const;

    /** Tries once more to write the library changes that could not be saved; true when none is
        left unsaved. Does nothing when there are none. */
    bool saveUnsavedLibraryChanges();

    /** Empties the library and fills it from getLibraryFile() when it exists; no message. */
    void loadLibrary();

    //==============================================================================
    // Session tree inside the plug-in state.

    juce::ValueTree writePluginState() const;

    /** A copy of what writePluginState writes, from which writePluginSessionTree writes the
        same tree later on any thread (SessionTree.h). */
    PluginSessionRecord pluginSessionRecord() const;
    void readPluginState (const juce::ValueTree& tree);

private:
    //==============================================================================
    /** A library file and what the user must be told about finding it. */
    struct LibraryAtStart
    {
        juce::File file;
        juce::String notice;
    };

    explicit AppState (LibraryAtStart libraryAtStart);

    /** The program's real library file, and the notice when an older library could not be
        taken over; the library code provides it. */
    static LibraryAtStart defaultLibraryAtStart();

    /** Loads the library and, when it holds no saved progression, adds the default library
        and saves it; the library code provides it. */
    void loadLibraryAtStart();

    void storeStatusText (const juce::String& text);
    void notifyIfChanged (bool changed);

    UndoSnapshot makeSnapshot() const;
    void pushSnapshot (UndoSnapshot snapshot);
    UndoSnapshot counterpartOf (const UndoSnapshot& snapshot) const;
    void restoreSnapshot (const UndoSnapshot& snapshot);

    bool isValidIndex (int index) const noexcept;
    void untieAt (int index);
    void removeKeyChangesOfMissingChords();

    juce::File libraryFileLocation;
    juce::String statusText;
    juce::SpinLock statusTextLock;
    juce::String libraryNotice;
    juce::String lastingStatusText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppState)
};

} // namespace harvane
