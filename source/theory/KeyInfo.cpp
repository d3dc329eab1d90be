#include "theory/KeyInfo.h"

namespace harvane
{

juce::String KeyInfo::getDisplayName() const
{
    return root + " " + mode;
}

bool KeyInfo::keyPrefersFlats() const
{
    // The flat side of the circle of fifths, by the tonic as written. A minor key shares the
    // signature of its relative major three semitones up, hence the shifted list.
    static const juce::StringArray flatMajorTonics { "F", "Bb", "Eb", "Ab", "Db", "Gb" };
    static const juce::StringArray flatMinorTonics { "D", "G", "C", "F", "Bb", "Eb", "Ab" };

    const auto& tonics = mode == "major" ? flatMajorTonics : flatMinorTonics;
    return tonics.contains (root, false);
}

} // namespace harvane
