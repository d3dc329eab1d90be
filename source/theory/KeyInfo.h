#pragma once

#include <juce_core/juce_core.h>

namespace harvane
{

/** A key: its tonic, its mode and how confidently it was chosen.

    The mode is "major" or "minor". Every rule that tells the two apart compares the mode text
    exactly and case-sensitively: most read "major" as major and any other text as minor, while
    the few rules that need a minor key test for exactly "minor".

    A plain value: copied, assigned and compared field by field by its users.
    Example: KeyInfo { "F#", "minor", 1.0 } is F# minor, chosen by the user.
*/
struct KeyInfo
{
    /** The tonic's note name ("C", "F#", "Bb"). */
    juce::String root { "C" };

    /** "major" or "minor". */
    juce::String mode { "major" };

    /** How well the key fits the progression when key detection chose it (0 to 1); 1.0 when the
        user chose the key; 0.0 by default.
    */
    double score = 0.0;

    /** Returns the tonic, one space and the mode: "C major", "F# minor". */
    juce::String getDisplayName() const;

    /** True when chord roots in this key are written with flats.

        In a key whose mode is exactly "major" that is the tonics F, Bb, Eb, Ab, Db and Gb; for
        any other mode text the tonics D, G, C, F, Bb, Eb and Ab: the flat key signatures of
        keySignatureDirection. Tonic names are compared exactly, so sharp spellings ("A#", "D#")
        give false.
        Example: KeyInfo { "C", "minor" }.keyPrefersFlats() is true; C major gives false.
    */
    bool keyPrefersFlats() const;
};

/** The same as key.keyPrefersFlats(), for callers that read a key through free functions. */
inline bool keyPrefersFlats (const KeyInfo& key)
{
    return key.keyPrefersFlats();
}

} // namespace harvane
