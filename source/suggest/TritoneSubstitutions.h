#pragma once

#include "suggest/ChordSuggestion.h"
#include "theory/Chord.h"
#include "theory/KeyInfo.h"

#include <vector>

namespace harvane
{

/** The "tritone" tab's list for the progression's last chord.

    - When the last chord is a dominant seventh that resolves (the key's V7, or a secondary
      dominant stored as "V7/x"), its tritone substitute: a dominant seventh six semitones away,
      always named with flats, numeral "SubV7" or "SubV7/x", type and category "tritone_sub",
      score 0.85.
    - When the last chord was itself chosen as a substitute (type "tritone_sub"), whatever its
      quality, the related ii of that substitute, a fifth above its root: "min7" "ii7", or "m7b5"
      "iiø7" when the substitute's target is minor; type and category "sub_related_ii7",
      score 0.8, `insertBefore` set, with the triad and the seventh form as variants.

    Returns at most the substitute followed by the related ii; empty for an empty progression.
    Example: in C major, G7 gives Db7 "SubV7"; Db7 of type "tritone_sub" stored as "SubV7"
    gives Abm7 "ii7" (variants Abm "ii", Abm7 "ii7").
*/
std::vector<ChordSuggestion> suggestTritoneSubs (const std::vector<Chord>& progression,
                                                 const KeyInfo& key);

} // namespace harvane
