#pragma once

#include <juce_core/juce_core.h>

#include "suggest/ChordSuggestion.h"
#include "theory/KeyInfo.h"

#include <vector>

namespace harvane
{

/** One upper structure of a hybrid family: an upper chord whose root lies `interval` semitones above
    the bass note.
*/
struct HybridShape
{
    int interval = 0;       ///< upper root above the bass, 0 to 11
    juce::String quality;   ///< quality id of the upper chord
};

/** The five upper structures over the dominant bass, in offering order:
    2 "min", 7 "min", 7 "min7", 10 "maj", 10 "maj7" (over G in C: Am, Dm, Dm7, F, Fmaj7).
*/
const std::vector<HybridShape>& hybridV7Shapes();

/** The five upper structures over the subdominant bass, in offering order:
    7 "maj", 11 "min", 2 "maj", 7 "maj7", 11 "min7" (over F in C: C, Em, G, Cmaj7, Em7).
*/
const std::vector<HybridShape>& hybridIVShapes();

/** The ten hybrid chords of a key: five "Hyb V7" chords over its fifth degree (type "hybrid_v7"),
    then five "Hyb IV" chords over its fourth degree (type "hybrid_iv"), all category "chromatic",
    score 0.55. Each suggestion's root and quality are the upper chord's, `bass` holds the bass note,
    and `display` is the upper chord's symbol, "/", then the bass ("Am/G").

    Bass notes follow the key's naming direction; the upper roots are named as in the major key of
    the bass, except that the dominant family's upper root a whole step below the bass always takes
    its flat name ("Bb/C" in F major, never "A#/C").
*/
std::vector<ChordSuggestion> suggestHybridChords (const KeyInfo& key);

} // namespace harvane
