#pragma once

#include <juce_core/juce_core.h>

#include "suggest/ChordSuggestion.h"
#include "theory/Chord.h"
#include "theory/KeyInfo.h"

#include <vector>

namespace harvane
{

/** The "polychord" tab: an upper chord stacked over the progression's last chord, type and
    category "polychord", score 0.85.

    A last chord read as a tonic or predominant (I, Imaj7, I6, IV, IVmaj7, ii, ii7 in a major key;
    i, i7, iv, iv7 otherwise) gets its own upper structures over a re-qualified lower chord
    ("V|Imaj7"). A last chord of quality "7" that acts as a dominant (a secondary dominant, the key's
    V7, or a polychord over a dominant) gets seven upper structures when it resolves to a major
    chord and six when it resolves to a minor or diminished one ("♭ii|V7" ... ). Anything else,
    an empty progression or a last chord that is a rest, gives an empty list.

    e.g. after C in C major: G | Cmaj7 "V|Imaj7", then G | C6 "V|I6"
*/
std::vector<ChordSuggestion> suggestPolychords (const std::vector<Chord>& progression, const KeyInfo& key);

/** Appends one polychord: root and quality are the lower chord's, `upperRoot` and `upperQuality`
    the upper chord's, and the display puts the upper symbol first ("G | Cmaj7").
*/
void emitPolychord (std::vector<ChordSuggestion>& out,
                    const juce::String& lowerRoot, const juce::String& lowerQuality,
                    const juce::String& upperRoot, const juce::String& upperQuality,
                    const juce::String& numeral);

} // namespace harvane
