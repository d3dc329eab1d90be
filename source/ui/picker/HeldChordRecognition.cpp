/*
 * Turns held pitch classes into a named chord by chaining detection, respelling for the key and
 * naming in the key. It then reads the inversion from where the bass falls among the chord's
 * intervals. heldChordSignature flattens the result into one text for comparison.
 */
#include "ui/picker/HeldChordRecognition.h"

#include "theory/ChordQualities.h"
#include "theory/ChordRecognition.h"
#include "theory/ChordSpelling.h"
#include "theory/NoteNames.h"

namespace harvane
{

Chord recogniseHeldChord (const std::vector<int>& heldPitchClasses, int bassPitchClass, const KeyInfo& key)
{
    auto chord = nameChordInKey (respellChordForKey (detectChord (heldPitchClasses, bassPitchClass), key), key);

    // inversionForBass is asked only when a root exists to measure intervals from.
    if (chord.root.isNotEmpty())
        chord.inversion = inversionForBass (chord, bassPitchClass);

    return chord;
}

int inversionForBass (const Chord& chord, int bassPitchClass)
{
    if (bassPitchClass < 0)
        return 0;

    const auto root = pitchClassFromName (chord.root);
    const auto intervals = getChordIntervals (chord.quality, chord.extensions);

    // Starting at index 1 skips the root, so a root bass falls through to 0. The % 12 on both
    // sides lets intervals above an octave, and bass values of 12 or more, still match.
    for (size_t i = 1; i < intervals.size(); ++i)
        if ((root + intervals[i]) % 12 == bassPitchClass % 12)
            return (int) i;

    return 0;
}

juce::String heldChordSignature (const Chord& chord)
{
    return chord.root + "|" + chord.quality + "|" + chord.extensions.joinIntoString (",") + "|" + juce::String (chord.inversion);
}

} // namespace harvane
