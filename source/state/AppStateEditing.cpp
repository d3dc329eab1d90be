// Chord-list edits, undo and redo, and the chords' melody notes.

#include "state/AppState.h"

#include "state/EffectiveKey.h"
#include "state/MelodyNotes.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace harvane
{

namespace
{
    // At most ten levels: pushing an eleventh snapshot drops the oldest one from the front of
    // undoStack.
    constexpr size_t maximumUndoLevels = 10;
}

//==============================================================================
UndoSnapshot AppState::makeSnapshot() const
{
    // Captures only the chords and key changes. A caller that must also restore the key override
    // or the melody sets those flags and fields itself, as clearProgression does for the melody.
    UndoSnapshot snapshot;
    snapshot.progression = progression;
    snapshot.keyChanges = keyChanges;
    return snapshot;
}

void AppState::pushSnapshot (UndoSnapshot snapshot)
{
    undoStack.push_back (std::move (snapshot));

    if (undoStack.size() > maximumUndoLevels)
        undoStack.erase (undoStack.begin());

    // Any new edit throws away the redo history, so a redo right after an edit does nothing.
    redoStack.clear();
}

void AppState::pushUndoSnapshot()
{
    pushSnapshot (makeSnapshot());
}

UndoSnapshot AppState::counterpartOf (const UndoSnapshot& snapshot) const
{
    // The state that undo (or redo) leaves keeps the same parts as the one it restores, so
    // that redo (or undo) can bring them back.
    auto current = makeSnapshot();

    // For example, undoing a snapshot that restores the key override stores the current override
    // in the redo entry, so redo brings that key back as well.
    if (snapshot.restoresKeyOverride)
    {
        current.restoresKeyOverride = true;
        current.keyOverride = keyOverride;
    }

    // Without the getMelodyEvents hook the counterpart leaves out the melody, so the matching redo
    // or undo leaves the melody as it is.
    if (snapshot.restoresMelody && getMelodyEvents)
    {
        current.restoresMelody = true;
        current.melody = getMelodyEvents();
    }

    return current;
}

void AppState::restoreSnapshot (const UndoSnapshot& snapshot)
{
    progression = snapshot.progression;
    keyChanges = snapshot.keyChanges;

    if (snapshot.restoresKeyOverride)
        keyOverride = snapshot.keyOverride;

    // Without the setMelodyEvents hook, a melody snapshot restores only the chords, the key
    // changes and, if flagged, the key override.
    if (snapshot.restoresMelody && setMelodyEvents)
        setMelodyEvents (snapshot.melody);
}

void AppState::undo()
{
    if (undoStack.empty())
        return;

    auto previous = std::move (undoStack.back());
    undoStack.pop_back();

    // The counterpart is built before restoring, so it holds the state being left: with C, Am, F
    // shown and an undo entry of C, Am, redo receives C, Am, F.
    redoStack.push_back (counterpartOf (previous));
    restoreSnapshot (previous);
    // Indices from before may not fit the restored list, so the selection and the chord-tone
    // filter are dropped.
    clearSelection();
    sendChangeMessage();
}

void AppState::redo()
{
    if (redoStack.empty())
        return;

    auto next = std::move (redoStack.back());
    redoStack.pop_back();

    undoStack.push_back (counterpartOf (next));
    restoreSnapshot (next);
    clearSelection();
    sendChangeMessage();
}

//==============================================================================
bool AppState::isValidIndex (int index) const noexcept
{
    // Rejects negative values and values at or past the size: for three chords, the valid indices
    // are 0, 1 and 2.
    return juce::isPositiveAndBelow (index, (int) progression.size());
}

void AppState::untieAt (int index)
{
    // Out-of-range indices are ignored, so callers may untie a neighbour that might not exist,
    // such as the one after the last chord.
    if (isValidIndex (index))
        progression[(size_t) index].tied = false;
}

void AppState::removeKeyChangesOfMissingChords()
{
    // The identities are gathered once: searching the chords for every change would cost time
    // that grows with the product of their numbers.
    std::unordered_set<juce::String> chordIds;
    chordIds.reserve (progression.size());

    for (const auto& chord : progression)
        chordIds.insert (chordIdText (chord));

    // Keeps a key change only while the chord it follows, matched by identity text, is still in
    // the progression.
    const auto namesNoChord = [&chordIds] (const KeyChange& change)
    {
        return chordIds.count (change.afterChordId) == 0;
    };

    keyChanges.erase (std::remove_if (keyChanges.begin(), keyChanges.end(), namesNoChord), keyChanges.end());
}

//==============================================================================
void AppState::addChord (const Chord& chord)
{
    pushUndoSnapshot();
    clearSelection();
    progression.push_back (chord);
    // Recomputed so that the new chord receives the melody note sounding within its span.
    updateMelodyNotes();
    storeStatusText (chord.display + " added");
    sendChangeMessage();
}

void AppState::insertChord (int index, const Chord& chord)
{
    pushUndoSnapshot();
    clearSelection();

    // For example, on three chords insertChord(99, x) appends at index 3, and insertChord(-5, x)
    // inserts at 0.
    const auto position = juce::jlimit (0, (int) progression.size(), index);
    progression.insert (progression.begin() + position, chord);
    // Both the new chord and the one it pushed along now follow a different chord, so any tie they
    // carry is cleared.
    untieAt (position);
    untieAt (position + 1);

    updateMelodyNotes();
    storeStatusText (chord.display + " added");
    sendChangeMessage();
}

void AppState::updateChord (const juce::Uuid& chordId, const Chord& chord)
{
    const auto existing = std::find_if (progression.begin(), progression.end(),
                                        [&] (const Chord& c) { return c.id == chordId; });

    if (existing == progression.end())
        return;

    pushUndoSnapshot();

    auto replacement = chord;
    // The replacement keeps the old chord's identity and tie, so key changes attached by that
    // identity stay where they are.
    replacement.id = existing->id;
    replacement.tied = existing->tied;
    *existing = std::move (replacement);

    clearSelection();
    storeStatusText (chord.display + " updated");
    sendChangeMessage();
}

void AppState::removeChord (int index)
{
    if (! isValidIndex (index))
        return;

    pushUndoSnapshot();
    clearSelection();

    // The identity text is read before erasing, so that the key changes attached after the removed
    // chord can be found and dropped.
    const auto removedId = chordIdText (progression[(size_t) index]);
    progression.erase (progression.begin() + index);
    // The chord that followed the removed one now sits at this index and follows a different
    // chord, so its tie is cleared.
    untieAt (index);

    keyChanges.erase (std::remove_if (keyChanges.begin(), keyChanges.end(),
                                      [&] (const KeyChange& change) { return change.afterChordId == removedId; }),
                      keyChanges.end());

    updateMelodyNotes();
    sendChangeMessage();
}

void AppState::moveChord (int fromIndex, int toIndex)
{
    if (! isValidIndex (fromIndex) || ! isValidIndex (toIndex))
        return;

    pushUndoSnapshot();
    clearSelection();

    auto moved = progression[(size_t) fromIndex];
    progression.erase (progression.begin() + fromIndex);
    // After the erase, toIndex counts in the shorter list, so the chord lands exactly at toIndex:
    // moving 0 to 2 in A, B, C, D gives B, C, A, D.
    progression.insert (progression.begin() + toIndex, std::move (moved));

    if (fromIndex != toIndex)
    {
        untieAt (toIndex);
        untieAt (toIndex + 1);
        // In the example of moving 0 to 2, this unties A at index 2, D at index 3, and B at index
        // 0, which had followed A before.
        untieAt (toIndex > fromIndex ? fromIndex : fromIndex + 1);   // the old follower
    }

    updateMelodyNotes();
    sendChangeMessage();
}

void AppState::setChordTied (int index, bool tied)
{
    // Index 0 is refused because the first chord is never tied; an unchanged tie pushes no
    // snapshot.
    if (index < 1 || ! isValidIndex (index) || progression[(size_t) index].tied == tied)
        return;

    pushUndoSnapshot();
    progression[(size_t) index].tied = tied;
    sendChangeMessage();
}

void AppState::setChordDuration (int index, float beats)
{
    // A chord must last some time: zero, negative or non-finite lengths would stall or
    // reverse the timeline that playback, export and the melody notes walk.
    if (! isValidIndex (index) || ! std::isfinite (beats) || beats <= 0.0f)
        return;

    auto& chord = progression[(size_t) index];

    // approximatelyEqual avoids an undo entry for a length that differs only by float rounding.
    if (juce::approximatelyEqual (chord.duration, beats))
        return;

    pushUndoSnapshot();
    chord.duration = beats;
    updateMelodyNotes();
    sendChangeMessage();
}

void AppState::setChordOctave (int index, int octave)
{
    if (! isValidIndex (index))
        return;

    // Clamped before comparing, so setChordOctave(i, 5) on a chord already at octave 2 does
    // nothing.
    octave = juce::jlimit (-2, 2, octave);

    if (progression[(size_t) index].octave == octave)
        return;

    pushUndoSnapshot();
    progression[(size_t) index].octave = octave;
    sendChangeMessage();
}

void AppState::setChordInversion (int index, int inversion)
{
    if (! isValidIndex (index) || progression[(size_t) index].inversion == inversion)
        return;

    pushUndoSnapshot();
    progression[(size_t) index].inversion = inversion;
    sendChangeMessage();
}

void AppState::appendChords (const std::vector<Chord>& chords)
{
    if (chords.empty())
        return;

    pushUndoSnapshot();
    clearSelection();
    progression.insert (progression.end(), chords.begin(), chords.end());

    const auto count = (int) chords.size();
    // One chord gives "1 chord added"; three give "3 chords added".
    storeStatusText (juce::String (count) + (count == 1 ? " chord added" : " chords added"));
    sendChangeMessage();
}

void AppState::replaceProgression (const std::vector<Chord>& chords)
{
    pushUndoSnapshot();
    clearSelection();
    progression = chords;
    // Key changes name chords of the old progression by identity, so they are all dropped, and the
    // session no longer stands for the saved entry it was loaded from.
    keyChanges.clear();
    activeId.clear();
    storeStatusText ("Chords detected");
    sendChangeMessage();
}

juce::Uuid AppState::replaceChordsFrom (const juce::Uuid& firstReplacedId, const std::vector<Chord>& chords)
{
    const auto first = std::find_if (progression.begin(), progression.end(),
                                     [&] (const Chord& c) { return c.id == firstReplacedId; });

    if (first == progression.end())
        return juce::Uuid();   // a fresh identity that names no chord

    const auto index = std::distance (progression.begin(), first);

    pushUndoSnapshot();
    clearSelection();

    // Read before any chord is inserted; an empty list yields a fresh identity that names no
    // chord.
    const auto firstNewId = chords.empty() ? juce::Uuid() : chords.front().id;

    // Everything from the matched chord to the end is removed: replacing from B in A, B, C with X,
    // Y gives A, X, Y.
    progression.erase (progression.begin() + index, progression.end());
    progression.insert (progression.end(), chords.begin(), chords.end());
    // Key changes placed after removed chords lose their chord here; those after kept chords stay.
    removeKeyChangesOfMissingChords();

    sendChangeMessage();
    return firstNewId;
}

void AppState::clearProgression()
{
    // Clearing also empties the recorded melody, so this step keeps it for undo.
    auto snapshot = makeSnapshot();

    if (getMelodyEvents)
    {
        snapshot.restoresMelody = true;
        snapshot.melody = getMelodyEvents();
    }

    pushSnapshot (std::move (snapshot));
    clearSelection();
    progression.clear();
    keyChanges.clear();
    activeId.clear();

    // Emptied only after the snapshot holds the old melody, so undo can bring it back.
    if (setMelodyEvents)
        setMelodyEvents ({});

    // Called after the lists are emptied, once per clear.
    if (onProgressionReset)
        onProgressionReset();

    sendChangeMessage();
}

//==============================================================================
void AppState::updateMelodyNotes()
{
    // Without the getMelodyEvents hook the chords keep the melody notes they have.
    if (! getMelodyEvents)
        return;

    // Uses the start key's preference for flats, even where later key changes are in force.
    assignMelodyNotes (progression, getMelodyEvents(), getEffectiveKey().keyPrefersFlats());
}

} // namespace harvane
