#pragma once

#include <juce_core/juce_core.h>

// a constructed chord names itself with glyphs; including them here orders their start-up
// initialisation before any file-scope chord
#include "theory/Glyphs.h"

#include <vector>

namespace harvane
{

/** One chord of a progression, a rest, or a placeholder that carries a melody note until it is
    filled.

    A plain value: copying keeps the identity (a chord moved or restored by undo is still the
    same chord), while every constructed chord gets a fresh random id. A chord with an empty
    root is a rest or placeholder. Created and changed on the message thread; the audio thread
    only ever reads its own copy.

    Example: Chord ("D", "min7") has display "Dm7", duration 4 beats, root position.
*/
struct Chord
{
    /** A rest: a fresh id and every other field at its default. */
    Chord() = default;

    /** A chord from its parts. When display is empty it becomes the chord symbol of root,
        quality and extensions; a non-empty display (a polychord's or hybrid chord's own text)
        is kept unchanged.
    */
    Chord (juce::String root, juce::String quality,
           juce::StringArray extensions = {}, juce::String display = {});

    /** True when the two chords sound the same: root, quality, extensions (in order), inversion,
        octave, bass, upper structure and explicit MIDI notes all match. Identity, display,
        type, numeral, melody note, duration and the tied flag are not compared; this is what
        decides whether a tie holds the notes on.
    */
    bool operator== (const Chord& other) const;
    bool operator!= (const Chord& other) const;

    juce::Uuid id;                  // identity within the session; a new random one per constructed chord
    juce::String root;              // note name of the root; empty for a rest or placeholder
    juce::String quality;           // quality id: "maj", "min7", "7b5" ...
    juce::StringArray extensions;   // extension tokens in the order chosen: "9", "b9", "#11" ...
    juce::String display;           // the text shown for the chord, normally its chord symbol
    juce::String type;              // the suggestion category or detected reading it came from
    juce::String numeral;           // the Roman numeral it was given when chosen
    int inversion = 0;              // n moves the n lowest chord tones up an octave
    int octave = 0;                 // octave shift of the whole chord
    juce::String bass;              // separate bass note below the chord; empty for none
    juce::String upperRoot;         // root of an upper structure (polychords); empty for none
    juce::String upperQuality;      // quality id of that upper structure
    juce::String melodyNote;        // the melody pitch that belongs to this chord
    float duration = 4.0f;          // length in quarter-note beats
    bool tied = false;              // continues the chord before it when the two compare equal

    std::vector<int> midiNotes;     // explicit notes played instead of a voicing; not persisted
    std::vector<int> pitchClasses;  // pitch classes detection recognised it from, bass first; not persisted
};

} // namespace harvane
