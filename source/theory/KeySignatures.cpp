#include "theory/KeySignatures.h"

#include "theory/NoteNames.h"
#include "theory/PitchClass.h"
#include "theory/RomanNumerals.h"

#include <array>

namespace harvane
{

namespace
{
    struct KeySignature
    {
        const char* tonic;
        int direction;      // -1 flats, +1 sharps, 0 none
    };

    using SignatureTable = std::array<KeySignature, 13>;

    // The twelve usual keys in pitch-class order, then the one enharmonic twin also written
    // often: F# and Gb major both carry six accidentals, and Ab minor is the parallel minor of
    // Ab major. Cb major, Db minor and the like name no signature on purpose: keyPrefersFlats
    // then reads them as sharp keys, which lets a transposed key change first named Db minor
    // settle on its usual name, C# minor.
    constexpr SignatureTable majorSignatures {{
        { "C", 0 }, { "Db", -1 }, { "D", 1 }, { "Eb", -1 }, { "E", 1 }, { "F", -1 },
        { "F#", 1 }, { "G", 1 }, { "Ab", -1 }, { "A", 1 }, { "Bb", -1 }, { "B", 1 },
        { "Gb", -1 },
    }};

    constexpr SignatureTable minorSignatures {{
        { "C", -1 }, { "C#", 1 }, { "D", -1 }, { "Eb", -1 }, { "E", 1 }, { "F", -1 },
        { "F#", 1 }, { "G", -1 }, { "G#", 1 }, { "A", 0 }, { "Bb", -1 }, { "B", 1 },
        { "Ab", -1 },
    }};

    const SignatureTable& signaturesForMode (const juce::String& mode)
    {
        return mode == "major" ? majorSignatures : minorSignatures;
    }

    constexpr std::array<int, 7> letterPitchClasses { 0, 2, 4, 5, 7, 9, 11 };   // C D E F G A B

    int letterIndexOf (const juce::String& name)
    {
        return juce::String ("CDEFGAB").indexOfChar (juce::CharacterFunctions::toUpperCase (name[0]));
    }

    /** Letters from the tonic to the root of a chord's numeral, following "x/y" through y's root. */
    int rootStepsOf (const juce::String& numeral)
    {
        if (! numeral.containsChar ('/'))
            return romanNumeralDegree (numeral);

        const auto own = romanNumeralDegree (numeral.upToFirstOccurrenceOf ("/", false, false));
        const auto target = rootStepsOf (numeral.fromFirstOccurrenceOf ("/", false, false));

        return own < 0 || target < 0 ? -1 : (own + target) % 7;
    }

    /** The root renamed to the letter `steps` letters above the reference name's letter, keeping
        its pitch; unchanged when it is empty, when the reference starts with no letter A to G or
        no steps are known (-1), and when the name would need more than one sharp or flat. */
    juce::String nameOnLetterAbove (const juce::String& root, const juce::String& reference, int steps)
    {
        const auto referenceLetter = letterIndexOf (reference);

        if (root.isEmpty() || referenceLetter < 0 || steps < 0)
            return root;

        const auto letter = (referenceLetter + steps) % 7;
        const auto accidental = pitchClassOf (pitchClassFromName (root) - letterPitchClasses[(size_t) letter]);
        const auto letterName = juce::String::charToString ("CDEFGAB"[letter]);

        // Beyond one sharp or flat the letter-correct name reads worse than the name it replaces.
        switch (accidental)
        {
            case 0:  return letterName;
            case 1:  return letterName + "#";
            case 11: return letterName + "b";
            default: return root;
        }
    }

    /** The numeral that places the chord itself: a polychord "U|L" is named by its lower chord. */
    juce::String chordNumeralOf (const juce::String& numeral)
    {
        return numeral.fromLastOccurrenceOf ("|", false, false).trim();
    }
}

juce::String keySignatureTonicName (int pitchClass, const juce::String& mode)
{
    return signaturesForMode (mode)[(size_t) pitchClassOf (pitchClass)].tonic;
}

std::optional<int> keySignatureDirection (const KeyInfo& key)
{
    for (const auto& signature : signaturesForMode (key.mode))
        if (key.root == signature.tonic)
            return signature.direction;

    return std::nullopt;
}

int keyAccidentalDirection (const KeyInfo& key)
{
    if (const auto direction = keySignatureDirection (key))
        return *direction;

    return key.root.containsChar ('b') ? -1 : 1;
}

juce::String chordRootNameInKey (const juce::String& root, const juce::String& numeral, const KeyInfo& key)
{
    return nameOnLetterAbove (root, key.root, rootStepsOf (chordNumeralOf (numeral)));
}

juce::String polychordUpperRootName (const juce::String& upperRoot, const juce::String& numeral,
                                     const juce::String& lowerRoot)
{
    if (! numeral.containsChar ('|'))
        return upperRoot;

    return nameOnLetterAbove (upperRoot, lowerRoot, romanNumeralDegree (numeral.upToFirstOccurrenceOf ("|", false, false).trim()));
}

} // namespace harvane
