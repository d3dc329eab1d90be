#pragma once

#include <juce_core/juce_core.h>

#include "suggest/ChordSuggestion.h"
#include "theory/Chord.h"
#include "theory/KeyInfo.h"

#include <vector>

namespace harvane
{

/*  The suggestions panel shows its "Tritone Sub", "Deceptive" and "Polychords" tabs only when the
    chord the suggestions follow (the last chord of `progression`) gives them something sensible
    to offer. Each gate is false for an empty progression.
*/

/** True when the last chord can be replaced by its tritone substitute: it was itself chosen as a
    substitute (whatever its quality), or it is a dominant seventh that resolves (a secondary
    dominant stored as "V7/x", or the key's own "V7").
    e.g. G7 in C major gives true; G (a triad) gives false.
*/
bool canSuggestTritoneSub (const std::vector<Chord>& progression, const KeyInfo& key);

/** True when the last chord is a dominant seventh (a substitute, a secondary dominant stored as
    "V7/x" or the key's own "V7") for which at least one deceptive resolution exists.
    e.g. G7 in C major gives true; a substitute of quality "maj7" gives false.
*/
bool canSuggestDeceptive (const std::vector<Chord>& progression, const KeyInfo& key);

/** True when an upper chord can be stacked over the last chord: a dominant seventh acting as a
    dominant (secondary "V7/x", the key's "V7", or a polychord), or a tonic or predominant chord
    read as I, Imaj7, I6, IV, IVmaj7, ii or ii7 in a major key, as i, i7, iv or iv7 in any other.
    A rest or placeholder (empty root) gives false.
    e.g. C in C major gives true; G in C major gives false.
*/
bool canSuggestPolychords (const std::vector<Chord>& progression, const KeyInfo& key);

/** The distinct section types of a list, in the order the panel shows them: by weight
    (3 × strong + medium suggestions, distant ones weigh nothing), highest first; at equal weight
    the mode sharing more scale steps with the key's own mode ("ionian" for a major key, else
    "aeolian") first; otherwise in order of first appearance.
    e.g. in C major, "lydian" with 1 strong and 3 medium comes before "dorian" with 2 strong.
*/
juce::StringArray distinctSuggestionTypes (const std::vector<ChordSuggestion>& suggestions,
                                           const KeyInfo& key);

} // namespace harvane
