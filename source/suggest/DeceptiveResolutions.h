#pragma once

#include "suggest/ChordSuggestion.h"
#include "theory/Chord.h"
#include "theory/KeyInfo.h"

#include <vector>

namespace harvane
{

/** One fixed resolution of a dominant seventh: a chord on a degree of the key that can follow
    the dominant instead of its tonic.
*/
struct DeceptiveRow
{
    int semitones = 0;        ///< root above the key's tonic, 0 to 11
    juce::String quality;     ///< quality id of the resolution chord
    juce::String numeral;     ///< its Roman numeral in the key
    int direction = 0;        ///< -1 names the root with flats, 0 or +1 with sharps
    juce::String category;    ///< "diatonic" or "chromatic"
};

/** A chord quality placed a fixed number of semitones above a reference degree. */
struct DegreeOffset
{
    int semitones = 0;
    juce::String quality;
};

/** One chromatic degree of the key: its upper-case degree name, the accidental written before it
    and the naming direction of roots on it.
*/
struct ChromaticDegree
{
    juce::String degree;      ///< "I" to "VII"
    juce::String prefix;      ///< empty, the flat sign or the sharp sign
    int direction = 0;        ///< -1 flats, 0 or +1 sharps
};

/** A numeral together with the naming direction of the root it stands on. */
struct DegreeNumeral
{
    juce::String numeral;
    int direction = 0;
};

/** The seven resolutions of V7 in a major key, in the order they are offered:
    vi7, iii7, ♯ivø7, ♭IImaj7, ♭VImaj7, ♭IIImaj7, ♭VIImaj7.
*/
const std::vector<DeceptiveRow>& deceptiveMajorRows();

/** The resolutions of V7 in any key whose mode is not exactly "major": ♭VI, ♭VImaj7, I, Imaj7. */
const std::vector<DeceptiveRow>& deceptiveMinorRows();

/** The major-key resolutions as offsets above the degree a secondary dominant points to:
    (9 "min7"), (4 "min7"), (6 "m7b5"), (1 "maj7"), (8 "maj7"), (3 "maj7"), (10 "maj7").
*/
const std::vector<DegreeOffset>& deceptiveTargetOffsets();

/** Twelve rows, one per semitone above the tonic: the degree that semitone is read as
    (flats for 1, 3, 8, 10; a sharp for 6) and how roots on it are named.
*/
const std::vector<ChromaticDegree>& chromaticDegreeTable();

/** True when the chord was chosen as a secondary dominant and is not the key's own dominant.

    The chord's type must be "secondary_dominant". A dominant seventh a fifth above the tonic
    and a diminished seventh a semitone below the tonic are the key's own dominants and give
    false; any other chord of that type gives true.
    Example: in C major an A7 of type "secondary_dominant" gives true, a G7 of that type false.
*/
bool isSecondaryDominantInKey (const Chord& chord, const KeyInfo& key);

/** The numeral of a chord of the given quality on a chromatic degree, and the naming direction
    of its root.

    The semitones are reduced into 0..11 first (negative values wrap upwards). Minor, minor
    seventh, diminished and half-diminished chords are written in lower case; "min7" and "7"
    add "7", "maj7" adds "maj7", "m7b5" adds "ø7".
    Example: (6, "m7b5") gives "♯ivø7" with direction +1; (9, "7") gives "VI7".
*/
DegreeNumeral chromaticDegreeNumeral (int semitones, const juce::String& quality);

/** The "deceptive" tab's list: chords that may follow the progression's last chord in place of
    the chord that dominant seventh points to.

    The last chord must have quality "7" and be a secondary dominant (stored numeral "V7/x"),
    a tritone substitute (type "tritone_sub", numeral "SubV7" or "SubV7/x") or the key's own V7;
    anything else gives an empty list. Every suggestion has type "deceptive_resolution" and
    score 0.9; a chord of the same root name, quality and inversion is listed once, with the
    numeral and category of its first appearance.
    Example: in C major, G7 gives Am7 "vi7", Em7 "iii7", F#m7b5 "♯ivø7", Dbmaj7 "♭IImaj7",
    Abmaj7 "♭VImaj7", Ebmaj7 "♭IIImaj7", Bbmaj7 "♭VIImaj7".
*/
std::vector<ChordSuggestion> suggestDeceptiveResolutions (const std::vector<Chord>& progression,
                                                          const KeyInfo& key);

} // namespace harvane
