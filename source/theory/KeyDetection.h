#pragma once

#include "theory/Chord.h"
#include "theory/KeyInfo.h"

#include <vector>

namespace harvane
{

/** Works out the key of a progression from its chords.

    All 24 major and natural-minor keys are scored against their diatonic triads: a chord whose
    quality is the degree's own triad counts fully (double for the opening chord), any other
    chord on a degree of the key counts a little, and an opening tonic triad earns a bonus. The
    best key wins; on equal scores C comes before C#, and major before minor.

    The result's root is the tonic as its key signature writes it (Bb major, G# minor, F# major;
    see keySignatureTonicName), so a key found here names its chords exactly as the same key
    chosen by hand. Its mode is "major" or "minor", and its score (0 to 1) how well the key fits.
    An empty progression gives C major with score 0.
    Example: C, F, G, C gives C major with score 0.65; Bb, Eb, F, Bb gives Bb major.
*/
KeyInfo detectKeyFromChords (const std::vector<Chord>& progression);

/** The key detectKeyFromChords gives for the chords of the progression that sound (those with a
    root), without copying them; with no sounding chord, a default KeyInfo (C major, score 0). */
KeyInfo detectKeyFromSoundingChords (const std::vector<Chord>& progression);

} // namespace harvane
