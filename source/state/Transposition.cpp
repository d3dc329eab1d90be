/*
 * Carries chords and key changes from one key to another by a semitone shift, respelling every
 * note name with the accidentals the key prefers.
 */
#include "state/Transposition.h"

#include "theory/ChordSymbol.h"
#include "theory/NoteNames.h"
#include "theory/RomanNumerals.h"

namespace harvane
{

namespace
{
    juce::String movedName (const juce::String& name, int shift, bool useFlats)
    {
        // An empty name, as on a rest or a chord without a bass, stays empty.
        if (name.isEmpty())
            return name;

        return noteNameForPitchClass (pitchClassFromName (name) + shift, useFlats);
    }

    // e.g. 130 folds to 118, and -3 folds to 9.
    int withinMidiRange (int note) noexcept
    {
        while (note < 0)    note += 12;
        while (note > 127)  note -= 12;
        return note;
    }
}

int transpositionShift (const juce::String& fromTonic, const juce::String& toTonic)
{
    auto shift = pitchClassFromName (toTonic) - pitchClassFromName (fromTonic);

    // e.g. a difference of 9 becomes -3, and one of -7 becomes 5.
    if (shift > 6)
        shift -= 12;
    else if (shift < -5)
        shift += 12;

    return shift;
}

void reanalyseNumeral (Chord& chord, const KeyInfo& key)
{
    if (chord.numeral.isNotEmpty())
        chord.numeral = analyzeChordInKey (chord, key).numeral;
}

void transposeChord (Chord& chord, int shift, const KeyInfo& targetKey)
{
    const auto useFlats = targetKey.keyPrefersFlats();

    chord.root       = movedName (chord.root, shift, useFlats);
    chord.bass       = movedName (chord.bass, shift, useFlats);
    chord.upperRoot  = movedName (chord.upperRoot, shift, useFlats);
    chord.melodyNote = movedName (chord.melodyNote, shift, useFlats);

    if (chord.root.isNotEmpty())
        chord.display = chordDisplayText (chord);

    reanalyseNumeral (chord, targetKey);

    for (auto& note : chord.midiNotes)
        note = withinMidiRange (note + shift);
}

void transposeKeyChange (KeyChange& keyChange, int shift, const KeyInfo& targetKey)
{
    const auto pitchClass = pitchClassFromName (keyChange.key.root) + shift;

    // The tonic is spelled for the target key here only to build the resulting key. Its final
    // spelling then follows that key's own preference.
    KeyInfo resultingKey { noteNameForPitchClass (pitchClass, targetKey.keyPrefersFlats()),
                           keyChange.key.mode,
                           keyChange.key.score };

    keyChange.key.root = noteNameForPitchClass (pitchClass, resultingKey.keyPrefersFlats());
}

} // namespace harvane
