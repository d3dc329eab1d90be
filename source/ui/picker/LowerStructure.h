#pragma once

#include <juce_core/juce_core.h>

#include <optional>

#include "theory/Chord.h"

namespace harvane
{

/*  Hybrid chords (a chord over a bass note, "F/G") and polychords (a chord over another chord,
    "D | C") as the chord picker builds and shows them. Pure functions on chords and note names.
*/

/** The tones of an upper chord written as tensions over a lower chord or a bass note.
    interval is the upper root's distance above the lower root (0..11). Each tone of the upper
    quality (without extensions), in the quality's order, that is not a tone of the lower
    quality (a bare root when the lower quality is empty) gives "b9", "9", "#9", "11", "#11",
    "b13" or "13" by its distance above the lower root; roots, thirds, fifths and sevenths give
    nothing. Each tension appears once, in the order found (not sorted).
    Example: lowerStructureTensions (2, "maj", "maj") gives { "9", "#11", "13" } (D over C).
*/
juce::StringArray lowerStructureTensions (int interval, const juce::String& upperQuality, const juce::String& lowerQuality);

/** The chord that goes on top when notes are placed under a chord the picker holds: a
    polychord's upper chord (without extensions), or else the chord itself.
*/
Chord upperChordOf (const Chord& chord);

/** Places chosen notes (sharp names, at least one) under the chord on top (its root, quality
    and extensions are read).
    One note makes a hybrid chord over it: type "hybrid", bass the note, display symbol + "/" +
    bass. Several notes that form a recognisable chord make a polychord: root and quality the
    recognised lower chord, upper root and quality the chord on top, no extensions, type
    "polychord", display "upper | lower". Several notes that form no chord make a hybrid over
    the lowest pitch class among them. Note names with a sharp are written with the flat when
    useFlats is set. The result has a fresh identity, inversion and octave 0.
    Example: D major over { "C", "E", "G" } gives "D | C"; F major over { "G" } gives "F/G".
*/
Chord placeOverLowerStructure (const Chord& chordOnTop, const juce::StringArray& lowerNotes, bool useFlats);

/** The notes the lower-structure popup shows as chosen for what the picker holds: its bass note
    when it has one; else the tones of a loaded polychord's lower chord; else a loaded hybrid
    chord's bass; else none. Names come in sharp spelling, as the popup's buttons name them.
*/
juce::StringArray lowerStructureSelectionFor (const juce::String& pickerBass, const std::optional<Chord>& loadedChord);

/** Writes one note name of a hybrid chord or polychord the other way (newName must be the same
    pitch, e.g. "C#" to "Db"): every one of root, bass and upper root spelled oldName takes
    newName, and the display text is rebuilt from the fields. No pitch changes.
*/
Chord respellLowerStructureChord (Chord chord, const juce::String& oldName, const juce::String& newName);

} // namespace harvane
