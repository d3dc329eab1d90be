#pragma once

#include <juce_core/juce_core.h>

#include <vector>

#include "theory/Chord.h"

namespace harvane
{

/*  Turning chords into the MIDI notes that sound. Every place that plays, exports, draws or
    voice-leads a chord as concrete keys goes through these functions. They keep no state and
    read only their arguments and constant tables, so the audio thread may call them on its own
    copy of a progression without locks; `chordToMidiNotes` allocates nothing but its result.
*/

/** Realises a chord as MIDI note numbers around middle C.

    Explicit `midiNotes` are returned as they are, before anything else. A rest (empty root,
    bass and upper root) gives an empty list. Otherwise a plain chord starts on its root in
    60..71 (close) or is spread tone by tone in the order fifth, root, third, seventh, ... above
    its lowest tone (open); `inversion` puts that many of the lowest chord tones an octave up;
    a slash chord sounds its bass in 60..71 with the chord above it from 72; a polychord stacks
    the upper chord above the lower one and moves both so the upper chord starts in 60..71.
    Hybrid-chord suggestions (numeral starting "Hyb") sound an octave lower, then `octave`
    shifts the whole chord. Notes are not clamped to 0..127.

    The result has room for one more note, so a following `addBassDoubling` does not allocate.

    Example: "C" "maj" gives 60 64 67 closed and 60 67 76 open; "C" "maj" over bass "E" gives
    64 72 76 79.
*/
std::vector<int> chordToMidiNotes (const Chord& chord, bool openVoicing);

/** Places a chord whose lowest tone is the chord tone at index `inversion` (clamped to the
    chord) strictly above `floorNote`. In close voicing every other tone lies within the octave
    above that lowest tone, in rotated chord-tone order; in open voicing the tones are spread
    upwards in the order fifth, root, third, seventh, ..., unless that would span more than two
    octaves, in which case the chord is voiced closed.

    Example: voiceChordAboveFloor (0, { 0, 4, 7 }, 0, 71, false) gives 72 76 79.
*/
std::vector<int> voiceChordAboveFloor (int rootPitchClass, const std::vector<int>& intervals,
                                       int inversion, int floorNote, bool openVoicing);

/** Doubles a voicing's notes at higher octaves until it has `voiceCount` notes, so every chord
    of a progression sounds with the same number of voices.

    An empty voicing, or one that already has enough notes, comes back unchanged in its own
    order. Otherwise the notes are sorted and each, lowest first, is doubled one octave up, then
    two, and so on up to ten, skipping notes already present and notes of 128 or above; the
    result is ascending and may stay short near the top of the range.

    Example: padChordToVoiceCount ({ 60, 64, 67 }, 5) gives 60 64 67 72 76.
*/
std::vector<int> padChordToVoiceCount (std::vector<int> notes, int voiceCount);

/** Adds the lowest note again `octaves` octaves lower, and sorts. Nothing is added when the
    list is empty, `octaves` is 0 or less, or the new note would be below 0.

    Example: addBassDoubling ({ 60, 64, 67 }, 2) gives 36 60 64 67.
*/
std::vector<int> addBassDoubling (std::vector<int> notes, int octaves);

/** The largest number of notes `chordToMidiNotes` gives any chord with a root, 0 when there is
    none: the voice count that the equal-voices option pads every chord to.

    Example: a progression of "C" "maj" and "G" "7" gives 4.
*/
int maxChordVoiceCount (const std::vector<Chord>& chords, bool openVoicing);

} // namespace harvane
