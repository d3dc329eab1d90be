#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

#include "state/SessionRecords.h"

namespace harvane
{

/** The identity of a chord as key changes and files name it: 32 lowercase hex digits. */
juce::String chordIdText (const Chord& chord);

/** The key a progression starts in: the key the user set when there is one, otherwise the key
    detected from the chords that sound. Rests and placeholders take no part in detection (they
    would read as C); with no sounding chord the key is C major with score 0.

    e.g. effectiveKeyFor (std::nullopt, { Am, Dm, E, Am }) is A minor.
*/
KeyInfo effectiveKeyFor (const std::optional<KeyInfo>& keyOverride, const std::vector<Chord>& progression);

/** The first key change attached after the chord with that identity text, or nullptr. */
const KeyChange* findKeyChangeAfter (const std::vector<KeyChange>& keyChanges, const juce::String& chordIdText);

/** The key in force after the chord at chordIndex: the start key, replaced in turn by the key
    change after each chord from 0 up to and including chordIndex. A negative index gives the
    start key; an index beyond the end takes every chord into account.

    e.g. with changes after chords 1 and 3 of five, index 0 gives the start key, 1 and 2 the
    first change's key, 3 and 4 the second's.
*/
KeyInfo keyAtChord (const KeyInfo& startKey,
                    const std::vector<Chord>& progression,
                    const std::vector<KeyChange>& keyChanges,
                    int chordIndex);

/** The key in force after each chord, index for index with the progression: element i is
    keyAtChord (startKey, progression, keyChanges, i). One pass over the chords, for views that
    show every chord's key.
*/
std::vector<KeyInfo> keysAfterEachChord (const KeyInfo& startKey,
                                         const std::vector<Chord>& progression,
                                         const std::vector<KeyChange>& keyChanges);

} // namespace harvane
