#include "suggest/HybridChords.h"

#include "theory/ChordSymbol.h"
#include "theory/KeySignatures.h"
#include "theory/NoteNames.h"

namespace harvane
{

const std::vector<HybridShape>& hybridV7Shapes()
{
    static const std::vector<HybridShape> shapes {
        { 2, "min" }, { 7, "min" }, { 7, "min7" }, { 10, "maj" }, { 10, "maj7" }
    };
    return shapes;
}

const std::vector<HybridShape>& hybridIVShapes()
{
    static const std::vector<HybridShape> shapes {
        { 7, "maj" }, { 11, "min" }, { 2, "maj" }, { 7, "maj7" }, { 11, "min7" }
    };
    return shapes;
}

namespace
{

/** Appends one family of hybrid chords over the degree `bassOffset` semitones above the tonic. */
void emitHybridFamily (std::vector<ChordSuggestion>& out,
                       int tonic,
                       int keyDirection,
                       int bassOffset,
                       const std::vector<HybridShape>& shapes,
                       const juce::String& numeral,
                       const juce::String& type,
                       bool flatAtTen)
{
    const auto bassPc = (bassOffset + tonic) % 12;
    const auto bassName = noteNameForDirection (bassPc, keyDirection);

    // The upper chords are read as chords of the bass note's own major key.
    KeyInfo bassKey;
    bassKey.root = bassName;
    bassKey.mode = "major";
    const auto bassDirection = keyAccidentalDirection (bassKey);

    for (const auto& shape : shapes)
    {
        // The dominant family's upper root a whole step below the bass is the song key's fourth
        // degree, which always reads as a flat (Bb over C, not A#).
        const auto useFlats = (flatAtTen && shape.interval == 10) || bassDirection < 0;
        const auto upperName = noteNameForPitchClass (bassPc + shape.interval, useFlats);

        ChordSuggestion s;
        s.root = upperName;
        s.quality = shape.quality;
        s.display = chordSymbol (upperName, shape.quality, {}) + "/" + bassName;
        s.numeral = numeral;
        s.type = type;
        s.category = "chromatic";
        s.score = 0.55;
        s.bass = bassName;
        out.push_back (std::move (s));
    }
}

} // namespace

std::vector<ChordSuggestion> suggestHybridChords (const KeyInfo& key)
{
    const auto tonic = pitchClassFromName (key.root);
    const auto keyDirection = keyAccidentalDirection (key);

    std::vector<ChordSuggestion> out;
    emitHybridFamily (out, tonic, keyDirection, 7, hybridV7Shapes(), "Hyb V7", "hybrid_v7", true);
    emitHybridFamily (out, tonic, keyDirection, 5, hybridIVShapes(), "Hyb IV", "hybrid_iv", false);
    return out;
}

} // namespace harvane
