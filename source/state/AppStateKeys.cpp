// Keys, key changes, transposition and meter.

#include "state/AppState.h"

#include "state/EffectiveKey.h"
#include "state/Transposition.h"

#include <algorithm>

namespace harvane
{

KeyInfo AppState::getEffectiveKey() const
{
    return effectiveKeyFor (keyOverride, progression);
}

KeyInfo AppState::getKeyAtChord (int chordIndex) const
{
    return keyAtChord (getEffectiveKey(), progression, keyChanges, chordIndex);
}

KeyChange* AppState::findKeyChange (const juce::String& chordIdText)
{
    return const_cast<KeyChange*> (findKeyChangeAfter (keyChanges, chordIdText));
}

const KeyChange* AppState::findKeyChange (const juce::String& chordIdText) const
{
    return findKeyChangeAfter (keyChanges, chordIdText);
}

void AppState::addKeyChange (const juce::String& chordIdText, const KeyInfo& key)
{
    pushUndoSnapshot();

    if (auto* existing = findKeyChange (chordIdText))
        existing->key = key;
    else
        keyChanges.push_back ({ chordIdText, key });

    storeStatusText ("Modulated to " + key.getDisplayName());
    sendChangeMessage();
}

void AppState::removeKeyChange (const juce::String& chordIdText)
{
    if (findKeyChange (chordIdText) == nullptr)
        return;

    pushUndoSnapshot();
    keyChanges.erase (std::remove_if (keyChanges.begin(), keyChanges.end(),
                                      [&] (const KeyChange& change) { return change.afterChordId == chordIdText; }),
                      keyChanges.end());
    sendChangeMessage();
}

void AppState::setKeyOverride (std::optional<KeyInfo> key)
{
    keyOverride = std::move (key);
    sendChangeMessage();
}

void AppState::transposeToKey (const KeyInfo& targetKey)
{
    if (progression.empty())
    {
        setKeyOverride (targetKey);
        return;
    }

    // Undoing a transposition must bring back the key with the chords, or the old chords
    // would sit under the new key.
    auto snapshot = makeSnapshot();
    snapshot.restoresKeyOverride = true;
    snapshot.keyOverride = keyOverride;

    const auto currentTonic = getEffectiveKey().root;
    const auto shift = transpositionShift (currentTonic, targetKey.root);

    // The chords' melody notes are renamed below; the melody that plays must move with them, or
    // the next edit that reads it back would bring the old pitches into the chords again.
    const bool movesMelody = shift != 0 && getMelodyEvents != nullptr && setMelodyEvents != nullptr;

    if (movesMelody)
    {
        snapshot.restoresMelody = true;
        snapshot.melody = getMelodyEvents();
    }

    auto melody = movesMelody ? snapshot.melody : std::vector<SavedMelodyEvent>();
    pushSnapshot (std::move (snapshot));

    if (movesMelody)
    {
        for (auto& event : melody)
            event.note = juce::jlimit (0, 127, event.note + shift);

        setMelodyEvents (melody);
    }

    // An enharmonic change of tonic (Gb to F#) moves no pitch, but every name must still take
    // the new key's accidentals, or the chords would keep the old spelling under the new name.
    // The same tonic in another mode (C major to C minor) keeps every name.
    if (shift != 0 || targetKey.root != currentTonic)
    {
        for (auto& chord : progression)
            transposeChord (chord, shift, targetKey);

        for (auto& change : keyChanges)
            transposeKeyChange (change, shift, targetKey);
    }
    else
    {
        for (auto& chord : progression)
            reanalyseNumeral (chord, targetKey);
    }

    keyOverride = targetKey;
    sendChangeMessage();
}

void AppState::setMeter (int numerator, int denominator)
{
    if (numerator < 1 || denominator < 1)
        numerator = denominator = 0;

    if (numerator == meterNum && denominator == meterDen)
        return;

    meterNum = numerator;
    meterDen = denominator;
    sendChangeMessage();
}

} // namespace harvane
