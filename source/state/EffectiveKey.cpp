#include "state/EffectiveKey.h"

#include "theory/KeyDetection.h"

namespace harvane
{

juce::String chordIdText (const Chord& chord)
{
    return chord.id.toString();
}

KeyInfo effectiveKeyFor (const std::optional<KeyInfo>& keyOverride, const std::vector<Chord>& progression)
{
    if (keyOverride.has_value())
        return *keyOverride;

    std::vector<Chord> soundingChords;
    soundingChords.reserve (progression.size());

    for (const auto& chord : progression)
        if (chord.root.isNotEmpty())
            soundingChords.push_back (chord);

    if (soundingChords.empty())
        return KeyInfo {};

    return detectKeyFromChords (soundingChords);
}

const KeyChange* findKeyChangeAfter (const std::vector<KeyChange>& keyChanges, const juce::String& idText)
{
    for (const auto& change : keyChanges)
        if (change.afterChordId == idText)
            return &change;

    return nullptr;
}

KeyInfo keyAtChord (const KeyInfo& startKey,
                    const std::vector<Chord>& progression,
                    const std::vector<KeyChange>& keyChanges,
                    int chordIndex)
{
    auto key = startKey;

    if (keyChanges.empty())
        return key;

    const auto lastIndex = juce::jmin (chordIndex, (int) progression.size() - 1);

    for (int i = 0; i <= lastIndex; ++i)
        if (const auto* change = findKeyChangeAfter (keyChanges, chordIdText (progression[(size_t) i])))
            key = change->key;

    return key;
}

} // namespace harvane
