#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

#include "theory/PatternRecords.h"
#include "theory/Chord.h"
#include "theory/KeyInfo.h"

namespace harvane
{

/** A key that takes effect after one chord of the progression.

    The change is attached to the chord by identity, so it travels with the chord when the
    progression is reordered and disappears with it when the chord is removed. It applies from
    the chord after `afterChordId` onwards.

    e.g. { "3f2a…" (the id of the second chord), { "G", "major", 1.0 } } modulates to G major
    after the second chord.
*/
struct KeyChange
{
    /** The identity of the chord after which the new key applies: its juce::Uuid as 32
        lowercase hexadecimal digits. */
    juce::String afterChordId;

    /** The key in force from the following chord onwards. */
    KeyInfo key;
};

/** The progression and the key changes as they were before an edit; one entry of the undo
    and redo stacks. The meter, library, selection and options are not part of it.

    Two edits reach further and say so with a flag: a transposition also keeps the key override
    (undoing it must not leave old-key chords under the new key), and clearing the progression
    also keeps the recorded melody (clearing empties it). Undo and redo restore a flagged part
    only when its flag is set, and flag the counterpart they push in the same way.
*/
struct UndoSnapshot
{
    std::vector<Chord> progression;
    std::vector<KeyChange> keyChanges;

    bool restoresKeyOverride = false;      ///< keyOverride below is part of this state
    std::optional<KeyInfo> keyOverride;

    bool restoresMelody = false;           ///< melody below is part of this state
    std::vector<SavedMelodyEvent> melody;
};

/** One entry of the library of saved progressions: a snapshot of the session with its tempo,
    meter, key, key changes, voicing options, recorded pattern and melody.

    Two copies are the same entry only when their `id`s match; the chords keep their identities
    when copied. A default entry stores no tempo (0), no meter (0/0), no key and the pattern
    record's defaults.
*/
struct SavedProgression
{
    juce::String id;                       ///< a juce::Uuid as 32 lowercase hex digits
    juce::String name;                     ///< shown in the sidebar; "Untitled" when saved without one
    juce::String folder;                   ///< the name of an existing LibraryFolder once loaded
    std::vector<Chord> chords;
    float bpm = 0.0f;                      ///< 0 means no tempo stored
    CapturedPattern pattern;
    std::vector<SavedMelodyEvent> melody;
    std::optional<KeyInfo> key;            ///< the start key when saved
    std::vector<KeyChange> keyChanges;
    int meterNum = 0;                      ///< both 0 means no meter stored
    int meterDen = 0;
    bool equalVoices = false;
    bool dupBass = false;
    int dupBassOct = 1;                    ///< 1 or 2
    bool openVoicingEnabled = false;
    bool voiceLeading = false;
};

/** One folder of the library. Names are trimmed and unique ignoring letter case. */
struct LibraryFolder
{
    juce::String name;
    int color = 0;                         ///< palette index; the folder count when it was created
    bool collapsed = false;
};

} // namespace harvane
