#pragma once

#include <juce_core/juce_core.h>

#include "suggest/ChordSuggestion.h"
#include "theory/Chord.h"
#include "theory/KeyInfo.h"
#include "theory/RomanNumerals.h"

#include <vector>

namespace harvane
{

/** Which keys a progression rule holds in. Only a mode of exactly "major" counts as major; the
    minor mode and every church mode count as minor.
*/
namespace ruleScope
{
    constexpr int majorKeys = 0;
    constexpr int minorKeys = 1;
    constexpr int anyKey = 2;
}

/** A well-known chord-to-chord move: after a chord in `from`, a candidate in `to` is raised to at
    least `score`. Chords are given by their root above the tonic and their quality.
*/
struct ProgressionRule
{
    int scope = ruleScope::anyKey;
    std::vector<DegreeQuality> from;
    std::vector<DegreeQuality> to;
    double score = 0.0;
};

/** Where a secondary dominant (or its substitute or leading-tone seventh), named by the numeral
    stored in the chord, usually resolves: candidates in `targets` are raised to at least `score`.
*/
struct SecondaryResolutionRule
{
    int scope = ruleScope::anyKey;
    juce::String numeral;
    std::vector<DegreeQuality> targets;
    double score = 0.0;
};

/** The 19 chord-to-chord moves, in the order they are tried. Built once, read-only.
    e.g. the first: in a major key, after ii or ii7 the ♭IImaj7 rises to 0.6 (Dm7 to Dbmaj7 in C).
*/
const std::vector<ProgressionRule>& progressionRules();

/** The 23 resolutions of secondary dominants, in the order they are tried; a numeral may have
    several rows. Built once, read-only.
    e.g. in a major key, after "V7/vi" the vi, vi7, ii and ii7 chords rise to 0.8.
*/
const std::vector<SecondaryResolutionRule>& secondaryResolutionRules();

/** True when a rule of the given scope holds in a key that is (or is not) major. */
bool ruleScopeMatches (int scope, bool isMajor);

/** Lifts the scores of the usual continuations of the chord the progression ends on.

    `context` is that chord as the orchestrator reads it (a secondary dominant's leading-tone
    seventh read as the dominant itself, and so on); a context with an empty root changes nothing.
    Candidates that are plain chords (no bass, no upper chord, not a secondary dominant or tritone
    substitute) are raised by the two rule tables. In a major key, after a chord of the key, every
    other chord of the key except the dominant sevenths on the tonic and the fourth degree is given
    at least 0.6. After a cadential 6-4 the tonic is capped at 0.45 and the dominant raised to 0.8
    (in a key that is not major the minor dominant too, while ii, ii7, IV and IV7 are set to 0.6).
    Scores only change; nothing is added, removed or reordered.
    e.g. in C major after Dm7, a Dbmaj7 candidate at 0.3 rises to 0.6.
*/
void applyProgressionBoosts (std::vector<ChordSuggestion>& suggestions, const Chord& context,
                             const KeyInfo& key);

} // namespace harvane
