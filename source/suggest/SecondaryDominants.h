#pragma once

#include <juce_core/juce_core.h>

#include "suggest/ChordSuggestion.h"
#include "theory/KeyInfo.h"

#include <vector>

namespace harvane
{

/** One degree of the key that a secondary dominant and its leading-tone diminished seventh lead to,
    with how common each move is.

    The naming directions only matter in keys without accidentals (C major, A minor); every other
    key names the roots by its own direction.
*/
struct SecondaryTargetRow
{
    int targetSemitones = 0;            ///< target degree above the tonic
    juce::String targetNumeral;         ///< "ii", "♭VI"...
    int dominantDirection = 0;          ///< naming of the V7's root: -1 flats, else sharps
    double dominantScore = 0.0;
    int diminishedDirection = 0;        ///< naming of the vii°7's root: -1 flats, else sharps
    double diminishedScore = 0.0;
};

/** Targets in a major key, in offering order: ii, iii, IV, V, vi. */
const std::vector<SecondaryTargetRow>& secondaryTargetsMajor();

/** Targets in any key whose mode is not exactly "major", in offering order: ♭III, iv, v, ♭VI, ♭VII. */
const std::vector<SecondaryTargetRow>& secondaryTargetsMinor();

/** The "secondary" tab of a key: for each target degree its dominant seventh ("V7/ii") and then
    the diminished seventh a semitone below the target ("vii°7/ii"), and last the dominant of the
    Neapolitan ("V7/N"): always eleven suggestions, type "secondary", category "secondary_dominant",
    with fixed scores. Depends on the key only.

    e.g. in C major the first two are A7 "V7/ii" (0.7) and C#°7 "vii°7/ii" (0.6), the last G#7 "V7/N"
*/
std::vector<ChordSuggestion> suggestSecondaryDominantsByDegree (const KeyInfo& key);

} // namespace harvane
