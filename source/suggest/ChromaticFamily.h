#pragma once

#include <juce_core/juce_core.h>

#include "suggest/ChordSuggestion.h"
#include "theory/Chord.h"
#include "theory/KeyInfo.h"

#include <vector>

namespace harvane
{

/** The "chromatic" tab of a key, all category "chromatic", in this order: the Neapolitan (first
    inversion), the Italian, French and German augmented sixths, the four chromatic mediants, the
    four ascending diminished sevenths, the descending one, the two embellishing ones, the two
    planing chords of the last chord (only when the progression is not empty), then the ten hybrid
    chords. Neapolitan and augmented sixths score higher in a key whose mode is exactly "minor".

    e.g. in C major it starts with Db "N" (0.5, inversion 1) and Ab⁺⁶ "It⁺⁶" (0.45)
*/
std::vector<ChordSuggestion> suggestChromaticFamily (const KeyInfo& key, const std::vector<Chord>& progression);

/** One chromatic mediant: a third away from the tonic, outside the key, named with flats
    (lowered mediants) or sharps (raised ones). The numeral is minor-case in a minor key.
*/
struct ChromaticMediantRow
{
    int semitones;
    juce::String minorKeyNumeral;
    juce::String otherKeyNumeral;
    int direction;
};

/** The four chromatic mediants in offering order: ♭III, III, ♭VI, VI. */
const std::vector<ChromaticMediantRow>& chromaticMediantRows();

/** The chromatic mediants ♭III, III, ♭VI and VI (minor chords with lower-case numerals in a minor
    key), type "chromatic_mediant", score 0.45, each with its triad and seventh-chord variants.
*/
std::vector<ChordSuggestion> suggestChromaticMediants (const KeyInfo& key);

/** Diminished sevenths a semitone below the degrees they rise to: "♯i°7", "♯ii°7", "♯iv°7",
    "♯v°7" (sharp names), type "diminished_ascending", score 0.45.
*/
std::vector<ChordSuggestion> suggestAscendingDiminished (const KeyInfo& key);

/** The diminished seventh on the lowered third that falls to the second degree: "♭iii°7" (flat
    name), type "diminished_descending", score 0.45.
*/
std::vector<ChordSuggestion> suggestDescendingDiminished (const KeyInfo& key);

/** The common-tone diminished sevenths on the tonic and the dominant, "i°7" and "v°7", named by
    the key's direction, type "diminished_embellishing", score 0.45.
*/
std::vector<ChordSuggestion> suggestEmbellishingDiminished (const KeyInfo& key);

/** The last chord slid a semitone up, then a semitone down, keeping its quality (not its
    extensions): type "planing", score 0.5, no numeral. Nothing for a rest or placeholder.

    e.g. after Bm7 in F major: Cm7 then Bbm7
*/
std::vector<ChordSuggestion> suggestPlaning (const Chord& lastChord, const KeyInfo& key);

/** Appends the diminished triad and the diminished seventh as variants of a diminished-seventh
    suggestion; the triad's numeral drops the seventh's final "7" ("♯iv°7" gives "♯iv°").
*/
void addDiminishedVariants (ChordSuggestion& suggestion);

} // namespace harvane
