#include "theory/KeyInfo.h"

#include "theory/KeySignatures.h"

namespace harvane
{

juce::String KeyInfo::getDisplayName() const
{
    return root + " " + mode;
}

bool KeyInfo::keyPrefersFlats() const
{
    // Only a tonic written as a flat key signature asks for flats: a key named some other way
    // (A# major, Db minor) is left to sharp names, which lets callers re-spell it by pitch class.
    return keySignatureDirection (*this) == -1;
}

} // namespace harvane
