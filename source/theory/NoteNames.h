#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace harvane
{

/*  Note names are how every root, bass and tonic is stored ("C", "F#", "Bb"); pitch classes
    (0 to 11, C = 0) are what all pitch arithmetic works on. These functions convert between the
    two. All are pure, keep nothing between calls, and read only tables built once, so they are
    safe on the audio thread.
*/

/** Reads a note name into its pitch class, 0 to 11.

    The first character is the letter (either case, A to G); every following "#" or "♯" raises by
    a semitone, "b" or "♭" lowers, "x" raises by two, and anything else (a quality written after
    the root, say) is ignored. An empty name or an unknown letter gives 0. Never allocates.

    Example: pitchClassFromName ("Ebm7") == 3, pitchClassFromName ("Cb") == 11.
*/
int pitchClassFromName (const juce::String& noteName) noexcept;

/** Names a pitch class with a sharp or with a flat. Any integer is accepted and reduced into
    0..11 first (-1 is B).

    Example: noteNameForPitchClass (6, true) == "Gb", noteNameForPitchClass (13, false) == "C#".
*/
juce::String noteNameForPitchClass (int pitchClass, bool useFlats = false);

/** Names a pitch class in the spelling a key leans towards: flats when direction is negative,
    sharps otherwise (0 and +1 both give sharps). The pitch class is reduced into 0..11.

    Example: noteNameForDirection (10, -1) == "Bb", noteNameForDirection (10, 0) == "A#".
*/
juce::String noteNameForDirection (int pitchClass, int direction);

/** Names the note that many semitones above a root, with flats when direction is negative, else
    with sharps. Any semitone count is reduced into the octave first.

    Example: noteNameAbove ("G", 3, -1) == "Bb", noteNameAbove ("G", 3, 0) == "A#".
*/
juce::String noteNameAbove (const juce::String& rootName, int semitones, int direction);

/** The twelve sharp names in pitch-class order, "C", "C#", ... "B": the root row of the chord
    picker and the candidate roots that chord detection walks.
*/
const std::vector<juce::String>& noteNames();

/** Reads a note with octave into a MIDI note number, with "C3" as 60 (middle C).

    Surrounding white space is ignored; the letter may be either case, followed by an optional
    ASCII "#" or "b" and an octave made only of digits and "-". Returns -1 when the text is not
    such a note or its number lies outside 0..127.

    Example: noteNameToMidiNumber (" c#4 ") == 73, noteNameToMidiNumber ("G#8") == -1.
*/
int noteNameToMidiNumber (const juce::String& noteWithOctave);

/** Removes one leading accidental ("#", "b", "♭" or "♯") so numerals can be compared by their
    degree alone; any other text comes back unchanged.

    Example: stripLeadingAccidental (flatSign + "VII") == "VII".
*/
juce::String stripLeadingAccidental (const juce::String& text);

} // namespace harvane
