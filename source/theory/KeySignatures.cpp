#include "theory/KeySignatures.h"

#include "theory/Glyphs.h"
#include "theory/NoteNames.h"
#include "theory/PitchClass.h"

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

    /** Chords named by their function rather than a Roman numeral, with the degree they sit on
        (letters above the tonic): the Neapolitan on ♭II, the augmented sixths on ♭VI. */
    struct NamedChordDegree
    {
        const char* prefix;
        int steps;
    };

    constexpr std::array<NamedChordDegree, 4> namedChordDegrees {{
        { "N", 1 }, { "It", 5 }, { "Fr", 5 }, { "Ger", 5 },
    }};

    /** Letters from the tonic to the degree of one numeral ("♭VImaj7" gives 5), or -1 when it
        starts with no degree. Longer numerals are tried first so that "VII" is not read as "V". */
    int degreeStepsOf (juce::String numeral)
    {
        while (numeral.startsWith (flatSign) || numeral.startsWith (sharpSign)
               || numeral.startsWithChar ('b') || numeral.startsWithChar ('#'))
            numeral = numeral.substring (1);

        // "It" must not be read as "I".
        for (const auto& named : namedChordDegrees)
            if (numeral.startsWith (named.prefix))
                return named.steps;

        static constexpr std::array<const char*, 7> romans { "VII", "III", "VI", "IV", "II", "V", "I" };
        static constexpr std::array<int, 7> romanSteps { 6, 2, 5, 3, 1, 4, 0 };

        for (size_t i = 0; i < romans.size(); ++i)
            if (numeral.startsWithIgnoreCase (romans[i]))
                return romanSteps[i];

        return -1;
    }

    /** Letters from the tonic to the root of a chord's numeral, following "x/y" through y's root. */
    int rootStepsOf (const juce::String& numeral)
    {
        if (! numeral.containsChar ('/'))
            return degreeStepsOf (numeral);

        const auto own = degreeStepsOf (numeral.upToFirstOccurrenceOf ("/", false, false));
        const auto target = rootStepsOf (numeral.fromFirstOccurrenceOf ("/", false, false));

        return own < 0 || target < 0 ? -1 : (own + target) % 7;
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
    const auto tonicLetter = letterIndexOf (key.root);
    const auto steps = rootStepsOf (chordNumeralOf (numeral));

    if (root.isEmpty() || tonicLetter < 0 || steps < 0)
        return root;

    const auto letter = (tonicLetter + steps) % 7;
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

} // namespace harvane
