#pragma once

#include <juce_core/juce_core.h>

namespace harvane
{

/*  How the chord picker's buttons combine into a chord. Pure functions on plain texts: quality
    ids, extension tokens and note names as the rest of the system stores them.
*/

/** The quality a quality button gives when pressed over the current one.
    The compound qualities min6, minmaj7, augmaj7 and 7b5 have no button of their own: pressing
    one part over the other makes the compound ("min" then "6" gives "min6"), and pressing one
    part of a compound leaves the other ("min" over "min6" gives "6"). Any other press gives the
    pressed quality, also when it is the current one, so a quality is never deselected.
    Example: combineQualities ("7", "dim") == "7b5"; combineQualities ("maj", "min") == "min".
*/
juce::String combineQualities (const juce::String& currentQuality, const juce::String& pressedQuality);

/** True when the quality button with that id shows as chosen: its id is the current quality,
    or it is one of the two parts of the current compound quality.
    Example: qualityButtonIsChosen ("maj7", "minmaj7") is true.
*/
bool qualityButtonIsChosen (const juce::String& buttonQuality, const juce::String& currentQuality);

/** The place of a tension in a chord's extension list: b9 0, 9 1, #9 2, 11 3, #11 4, 13 5,
    b13 6; any other text 7 (last).
*/
int tensionSortRank (const juce::String& tensionId);

/** The extensions after a tension button was pressed.
    A tension already present is removed. Otherwise it replaces every member of its group of
    mutually exclusive tensions ({9, b9, #9}, {11, #11}, {13, b13}) and the list is sorted by
    tensionSortRank. Any quality takes any tension.
    Example: toggleTension ({ "9", "13" }, "b9") gives { "b9", "13" }.
*/
juce::StringArray toggleTension (juce::StringArray extensions, const juce::String& tensionId);

/** The other spelling of a black-key note: "C#" and "Db", "D#" and "Eb", "F#" and "Gb",
    "G#" and "Ab", "A#" and "Bb" swap; any other name comes back unchanged.
*/
juce::String toggleEnharmonicName (const juce::String& noteName);

/** The sharp spelling of a flat black-key name ("Db" gives "C#" ... "Bb" gives "A#"); any other
    name comes back unchanged. The lower-structure popup names its notes this way.
*/
juce::String flatToSharpName (const juce::String& noteName);

/** The display name of a mode id ("dorian" gives "Dorian"), or an empty text for anything that
    is not one of the seven mode ids.
*/
juce::String modeDisplayName (const juce::String& modeId);

/** The inversion after one step of cycling through a chord of toneCount tones: the next one,
    wrapping to root position after the last. A chord of fewer than two tones keeps its
    inversion.
    Example: nextInversion (2, 3) == 0.
*/
int nextInversion (int inversion, int toneCount) noexcept;

} // namespace harvane
