#pragma once

#include "suggest/ChordSuggestion.h"
#include "theory/Chord.h"
#include "theory/KeyInfo.h"

#include <vector>

namespace harvane
{

/** A numeral after which a fixed set of numerals is lifted to 0.92 in a major key. */
struct SecondaryFollowUp
{
    juce::String contextNumeral;
    std::vector<juce::String> numerals;
};

/** The deceptive continuations of secondary dominants in a major key: after "V7/vi" the IV,
    ii7 and ♭III chords, after "V7/V" the Neapolitan and ♭II, after "V7/iii" the ♭VII chords,
    after "V7/IV" iv7, ♭VI and ♭VII.
*/
const std::vector<SecondaryFollowUp>& secondaryFollowUps();

/** The related ii of a dominant: the minor seventh chord a fifth above its root, or the
    half-diminished seventh when the dominant's target is minor, to be inserted before it.

    The root is named with flats when the dominant's root contains "b", else with sharps. The
    suggestion has the given type and category, score 0.8, `insertBefore` set, and two variants:
    the triad ("min" "ii" or "dim" "ii°") and the seventh chord itself.
    Example: ("E", true, "related_ii7") gives Bm7b5 "iiø7" with variants B° "ii°", Bm7b5 "iiø7".
*/
ChordSuggestion makeRelatedII (const juce::String& dominantRoot, bool targetIsMinor,
                               const juce::String& typeAndCategory);

/** The related ii7 of a secondary dominant context chord (numeral "V7/x"; the caller makes sure
    of the prefix): type and category "related_ii7", inserted before the dominant.

    The target is minor when its row in the key's diatonic table (compared without a leading
    accidental) has a minor or diminished triad; "N" and targets without a row count as major.
    Example: in C major, E7 "V7/vi" gives Bm7b5 "iiø7"; D7 "V7/V" gives Am7 "ii7".
*/
ChordSuggestion suggestRelatedIIs (const Chord& contextChord, const KeyInfo& key);

/** The scoring pass that rewards the resolution of a secondary dominant context chord (type
    "secondary_dominant", numeral "V7/x"); any other context changes nothing.

    On the "secondary" tab every secondary dominant is first capped at 0.4. Then, when the target
    is a degree of the key's diatonic table: the first diatonic suggestion of the target degree
    is set to 0.98; the next dominant of the chain (the key's V when the target's fourth above is
    the tonic, else "V7/" of that degree) rises to 0.92, and is appended when missing on the
    "diatonic" or "secondary" tab respectively; a borrowed ("modal") minor seventh on a major
    target's root rises to 0.8; in a major key the fixed follow-ups rise to 0.92.
    Example: in C major after E7 "V7/vi": "vi" is set to 0.98, "V7/ii" rises to 0.92 (appended
    as A7 on the "secondary" tab), and "IV", "IVmaj7", "ii7", "♭III", "♭IIImaj7" rise to 0.92.
*/
void applySecondaryResolution (std::vector<ChordSuggestion>& suggestions, const Chord& contextChord,
                               const KeyInfo& key, const juce::String& filter);

} // namespace harvane
