#pragma once

#include <juce_core/juce_core.h>

#include "theory/ChordQualities.h"
#include "theory/PitchClass.h"

#include <algorithm>
#include <vector>

namespace harvane
{

/*  Small helpers for the pitch-class lists that chord detection passes around: pitch classes
    kept in the order they were heard, tested for membership and compared with a chord's tones.
*/

/** True when the list holds the value. */
inline bool containsPitchClass (const std::vector<int>& pitchClasses, int value)
{
    return std::find (pitchClasses.begin(), pitchClasses.end(), value) != pitchClasses.end();
}

/** The pitch classes of a chord's tones in chord-tone order (root, third, fifth, seventh, then
    extensions), as getChordIntervals lists them.
    Example: chordTonePitchClasses (9, "min7") gives { 9, 0, 4, 7 }.
*/
inline std::vector<int> chordTonePitchClasses (int rootPitchClass, const juce::String& quality,
                                               const juce::StringArray& extensions = {})
{
    auto tones = getChordIntervals (quality, extensions);

    for (auto& tone : tones)
        tone = pitchClassOf (rootPitchClass + tone);

    return tones;
}

} // namespace harvane
