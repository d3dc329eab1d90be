#include "theory/KeySignatures.h"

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

} // namespace harvane
