/*
 * Converts between note names, pitch classes and MIDI numbers. A name is parsed as a letter A to G
 * followed by accidentals, which may be ASCII or Unicode sharp and flat signs. Pitch classes are
 * written back with either a sharp table or a flat table, chosen by a direction sign. MIDI parsing
 * is stricter: one optional ASCII accidental, then an octave of signs and digits.
 */
#include "theory/NoteNames.h"

#include "theory/PitchClass.h"

#include <array>

namespace harvane
{

namespace
{
    // The Unicode music sharp and flat sign code points, accepted alongside ASCII "#" and "b".
    constexpr juce::juce_wchar unicodeSharp = 0x266F;
    constexpr juce::juce_wchar unicodeFlat  = 0x266D;

    /** Pitch class of a natural note letter (upper case), or -1 for anything else. */
    int naturalPitchClass (juce::juce_wchar upperCaseLetter) noexcept
    {
        switch (upperCaseLetter)
        {
            case 'C': return 0;
            case 'D': return 2;
            case 'E': return 4;
            case 'F': return 5;
            case 'G': return 7;
            case 'A': return 9;
            case 'B': return 11;
            default:  return -1;
        }
    }

    const std::vector<juce::String>& flatNoteNames()
    {
        static const std::vector<juce::String> names { "C", "Db", "D", "Eb", "E", "F",
                                                       "Gb", "G", "Ab", "A", "Bb", "B" };
        return names;
    }

    /** Reads an octave written as an optional minus sign and digits; reading stops at the first
        other character. Saturates far outside the MIDI range so that absurdly long digit strings
        cannot overflow.
    */
    int readOctave (juce::String::CharPointerType text) noexcept
    {
        // Only one leading minus is taken; any other character ends the reading at once.
        const bool negative = (*text == '-');

        if (negative)
            ++text;

        int value = 0;

        // Capping at 100000 keeps value * 10 + 9 well inside int, so a long digit run stays at the
        // cap instead of overflowing.
        for (; juce::CharacterFunctions::isDigit (*text); ++text)
            value = juce::jmin (value * 10 + (int) (*text - '0'), 100000);

        return negative ? -value : value;
    }
}

int pitchClassFromName (const juce::String& noteName) noexcept
{
    auto text = noteName.getCharPointer();

    // An empty name and a name not starting with a note letter both give 0, the same as C.
    if (text.isEmpty())
        return 0;

    const auto natural = naturalPitchClass (juce::CharacterFunctions::toUpperCase (text.getAndAdvance()));

    if (natural < 0)
        return 0;

    auto pitchClass = natural;

    // Every later character is read, so accidentals accumulate: "Cbb" is 10, "Fx" is 7. Unknown
    // characters are skipped.
    while (! text.isEmpty())
    {
        switch (text.getAndAdvance())
        {
            case '#':
            case unicodeSharp: pitchClass += 1; break;
            case 'b':
            case unicodeFlat:  pitchClass -= 1; break;
            case 'x':          pitchClass += 2; break;
            default:           break;
        }
    }

    // Wraps sums past the octave: "B#" (12) gives 0 and "Cb" (−1) gives 11.
    return pitchClassOf (pitchClass);
}

juce::String noteNameForPitchClass (int pitchClass, bool useFlats)
{
    // Reduced first, so any integer indexes the twelve names.
    const auto index = (size_t) pitchClassOf (pitchClass);
    return useFlats ? flatNoteNames()[index] : noteNames()[index];
}

juce::String noteNameForDirection (int pitchClass, int direction)
{
    // Only a negative direction gives flat names; 0 and positive give sharps.
    return noteNameForPitchClass (pitchClass, direction < 0);
}

juce::String noteNameAbove (const juce::String& rootName, int semitones, int direction)
{
    // Reduce the distance first so that no semitone count can overflow the sum.
    return noteNameForDirection (pitchClassFromName (rootName) + semitones % 12, direction);
}

const std::vector<juce::String>& noteNames()
{
    // The sharp spellings, which noteNameForPitchClass uses unless flats are asked for.
    static const std::vector<juce::String> names { "C", "C#", "D", "D#", "E", "F",
                                                   "F#", "G", "G#", "A", "A#", "B" };
    return names;
}

int noteNameToMidiNumber (const juce::String& noteWithOctave)
{
    const auto text = noteWithOctave.trim();

    if (text.isEmpty())
        return -1;

    auto pitchClass = naturalPitchClass (juce::CharacterFunctions::toUpperCase (text[0]));

    // A bare letter has no octave and fails.
    if (pitchClass < 0 || text.length() < 2)
        return -1;

    auto octaveStart = 1;

    // Only one ASCII sign is read here; a Unicode sign or a second accidental leaves non-digits in
    // the octave text and fails the check below.
    if (text[1] == '#')
    {
        ++pitchClass;
        octaveStart = 2;
    }
    else if (text[1] == 'b')
    {
        --pitchClass;
        octaveStart = 2;
    }

    const auto octaveText = text.substring (octaveStart);

    if (octaveText.isEmpty() || ! octaveText.containsOnly ("-0123456789"))
        return -1;

    // "C3" gives 0 + 36 + 24 = 60; "Cb4" gives −1 + 48 + 24 = 71, crossing below the octave's C.
    const auto midiNumber = pitchClass + 12 * readOctave (octaveText.getCharPointer()) + 24;
    // Anything outside 0 to 127 is rejected; for example, "G8" is 127 but "G#8" (128) gives −1.
    return juce::isPositiveAndNotGreaterThan (midiNumber, 127) ? midiNumber : -1;
}

juce::String stripLeadingAccidental (const juce::String& text)
{
    // Removes at most one sign, so "bb5" becomes "b5"; a first character that is not a sign leaves
    // the text unchanged.
    switch (text[0])
    {
        case '#':
        case 'b':
        case unicodeSharp:
        case unicodeFlat:
            return text.substring (1);

        default:
            return text;
    }
}

} // namespace harvane
