#pragma once

#include <juce_core/juce_core.h>

#include "suggest/ChordSuggestion.h"
#include "theory/Chord.h"
#include "theory/KeyInfo.h"

#include <vector>

namespace harvane
{

/** One chord of the key offered on the diatonic layer, before it is scored. */
struct DiatonicCandidate
{
    juce::String root;       ///< note name, spelled for the key
    juce::String quality;    ///< quality id
    juce::String numeral;    ///< Roman numeral in the key
    juce::String function;   ///< "tonic", "subdominant", "modal subdominant", "dominant"...
};

/** One fixed candidate of a minor key: its root above the tonic and how to spell that root when
    the key itself leans neither to flats nor to sharps (-1 flats, +1 sharps).
*/
struct MinorCandidateRow
{
    int semitones = 0;
    juce::String quality;
    juce::String numeral;
    juce::String function;
    int accidentals = 1;
};

/** How likely one chord is to follow another, by numeral. */
struct TransitionEntry
{
    juce::String numeral;
    double score = 0.0;
};

/** The candidates that commonly follow one previous numeral. */
struct TransitionRow
{
    juce::String previous;
    std::vector<TransitionEntry> candidates;
};

using TransitionWeights = std::vector<TransitionRow>;

/** The 27 candidates of a minor key, in offering order: the tonic forms, the relative major,
    the predominants natural and borrowed, then the dominants (raised and natural).
*/
const std::vector<MinorCandidateRow>& minorCandidateRows();

/** Transition weights of major keys (13 previous numerals). Built once, read-only. */
const TransitionWeights& majorTransitionWeights();

/** Transition weights of every key whose mode is not exactly "major" (11 previous numerals). */
const TransitionWeights& minorTransitionWeights();

/** The row of `weights` for a previous numeral, or nullptr. */
const TransitionRow* findTransitionRow (const TransitionWeights& weights, const juce::String& previous);

/** The score of a candidate numeral in a row, or nullptr when the row does not list it. */
const double* findTransitionScore (const TransitionRow& row, const juce::String& numeral);

/** Removes one seventh or sixth suffix from a numeral so that its triad's entry can be found:
    the first of "(maj7)", "maj7", "ø7", "°7" (only its "7" goes), "7", "6" that ends it.
    For a previous chord a removed "ø7" leaves the diminished sign ("iiø7" gives "ii°"), since the
    weights list the half-diminished chord under its triad; for a candidate it does not ("ii").
    e.g. baseNumeral ("V7", false) is "V"; baseNumeral ("vii°7", false) is "vii°"
*/
juce::String baseNumeral (const juce::String& numeral, bool ofPreviousChord);

/** The key's own chords offered as the next chord, in offering order.
    In a key whose mode is exactly "minor", the 27 fixed minor candidates; otherwise each triad of
    the key's diatonic table followed by its seventh chord when it has one (I, Imaj7, ii, ii7 ...
    vii° in a major key). Roots follow the key's accidental direction, or each chord's own leaning
    in a key with none (C major, A minor).
    e.g. in A minor the ♭IImaj7 is rooted on "Bb" and vii°7 on "G#"
*/
std::vector<DiatonicCandidate> diatonicCandidates (const KeyInfo& key);

/** The numeral that the transition weights look up for the chord the progression ends on. */
juce::String previousNumeralFor (const Chord& last, const KeyInfo& key);

/** The diatonic layer: every candidate scored by how well it follows the last chord, then the
    cadential 6-4 on the tonic (score 0.55, second inversion).
    With an empty progression the tonic scores 0.9 and everything else 0.55. Otherwise a candidate
    not listed after the previous numeral scores 0.4, or 0 when it repeats the last chord.
    e.g. in C major after G7 the I and Imaj7 score 0.98, vi and iii 0.75, IV 0.5, ii 0.4
*/
std::vector<ChordSuggestion> scoredDiatonicSuggestions (const std::vector<Chord>& progression,
                                                        const KeyInfo& key);

} // namespace harvane
