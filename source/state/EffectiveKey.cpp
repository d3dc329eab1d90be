#include "state/EffectiveKey.h"

#include "theory/KeyDetection.h"

#include <unordered_map>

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

    return detectKeyFromSoundingChords (progression);
}

const KeyChange* findKeyChangeAfter (const std::vector<KeyChange>& keyChanges, const juce::String& idText)
{
    for (const auto& change : keyChanges)
        if (change.afterChordId == idText)
            return &change;

    return nullptr;
}

namespace
{
    /** Walks the chords from the first up to and including lastIndex, giving visit the key in
        force after each. The key changes are looked up by identity text in a table built once,
        the first change of an identity winning as in findKeyChangeAfter, so the walk costs time
        in proportion to the chords and changes, not their product. */
    template <typename Visit>
    KeyInfo walkKeys (const KeyInfo& startKey, const std::vector<Chord>& progression,
                      const std::vector<KeyChange>& keyChanges, int lastIndex, Visit&& visit)
    {
        auto key = startKey;
        std::unordered_map<juce::String, const KeyChange*> changeAfter;
        changeAfter.reserve (keyChanges.size());

        for (const auto& change : keyChanges)
            changeAfter.emplace (change.afterChordId, &change);

        for (int i = 0; i <= lastIndex; ++i)
        {
            if (! changeAfter.empty())
                if (const auto found = changeAfter.find (chordIdText (progression[(size_t) i])); found != changeAfter.end())
                    key = found->second->key;

            visit (key);
        }

        return key;
    }
} // namespace

KeyInfo keyAtChord (const KeyInfo& startKey,
                    const std::vector<Chord>& progression,
                    const std::vector<KeyChange>& keyChanges,
                    int chordIndex)
{
    if (keyChanges.empty())
        return startKey;

    const auto lastIndex = juce::jmin (chordIndex, (int) progression.size() - 1);
    return walkKeys (startKey, progression, keyChanges, lastIndex, [] (const KeyInfo&) {});
}

std::vector<KeyInfo> keysAfterEachChord (const KeyInfo& startKey,
                                         const std::vector<Chord>& progression,
                                         const std::vector<KeyChange>& keyChanges)
{
    std::vector<KeyInfo> keys;
    keys.reserve (progression.size());
    walkKeys (startKey, progression, keyChanges, (int) progression.size() - 1,
              [&keys] (const KeyInfo& key) { keys.push_back (key); });
    return keys;
}

} // namespace harvane
