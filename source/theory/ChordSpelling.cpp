/*
 * Spells chord tones as note names by pairing each tone's semitone distance from the root with a
 * scale degree: the degree picks the letter and the distance picks the accidental. The quality and
 * extension tables feed chordToneDegrees, and spellNoteForDegree turns one tone into a name.
 * spellChordTones orders a chord's tones by inversion, slash bass or polychord and lists them from
 * top to bottom. respellChordForKey and nameChordInKey change only a chord's root name to suit a
 * key, and rebuild its display text only when that name changed.
 */
#include "theory/ChordSpelling.h"

#include <algorithm>

#include "theory/ChordSymbol.h"
#include "theory/KeySignatures.h"
#include "theory/NoteNames.h"
#include "theory/RomanNumerals.h"

namespace harvane
{

namespace
{
    // One row per quality id. Each tone holds its semitone distance from the root and the degree
    // (1 = root) whose letter spells it.
    struct QualityTones
    {
        const char* quality;
        std::vector<ChordTone> tones;
    };

    /** The tones of each quality by degree. The augmented sixths carry their sixth as degree 6
        a minor seventh up, so it is spelled as an augmented sixth; the diminished seventh
        carries its seventh 9 semitones up on the seventh letter. */
    const std::vector<QualityTones>& qualityToneTable()
    {
        // A function-local static, built once on first call. The first row must stay "maj",
        // because tonesOfQuality falls back to it.
        static const std::vector<QualityTones> table {
            { "maj",     { { 0, 1 }, { 4, 3 }, { 7, 5 } } },
            { "min",     { { 0, 1 }, { 3, 3 }, { 7, 5 } } },
            { "7",       { { 0, 1 }, { 4, 3 }, { 7, 5 }, { 10, 7 } } },
            { "maj7",    { { 0, 1 }, { 4, 3 }, { 7, 5 }, { 11, 7 } } },
            { "min7",    { { 0, 1 }, { 3, 3 }, { 7, 5 }, { 10, 7 } } },
            { "sus4",    { { 0, 1 }, { 5, 4 }, { 7, 5 } } },
            { "sus2",    { { 0, 1 }, { 2, 2 }, { 7, 5 } } },
            { "dim",     { { 0, 1 }, { 3, 3 }, { 6, 5 } } },
            { "aug",     { { 0, 1 }, { 4, 3 }, { 8, 5 } } },
            { "6",       { { 0, 1 }, { 4, 3 }, { 7, 5 }, { 9, 6 } } },
            { "min6",    { { 0, 1 }, { 3, 3 }, { 7, 5 }, { 9, 6 } } },
            { "minmaj7", { { 0, 1 }, { 3, 3 }, { 7, 5 }, { 11, 7 } } },
            { "augmaj7", { { 0, 1 }, { 4, 3 }, { 8, 5 }, { 11, 7 } } },
            { "add9",    { { 0, 1 }, { 4, 3 }, { 7, 5 }, { 14, 9 } } },
            { "m9",      { { 0, 1 }, { 3, 3 }, { 7, 5 }, { 10, 7 }, { 14, 9 } } },
            { "min9",    { { 0, 1 }, { 3, 3 }, { 7, 5 }, { 10, 7 }, { 14, 9 } } },
            { "it6",     { { 0, 1 }, { 4, 3 }, { 10, 6 } } },
            { "fr6",     { { 0, 1 }, { 4, 3 }, { 6, 4 }, { 10, 6 } } },
            { "ger6",    { { 0, 1 }, { 4, 3 }, { 7, 5 }, { 10, 6 } } },
            { "m7b5",    { { 0, 1 }, { 3, 3 }, { 6, 5 }, { 10, 7 } } },
            { "7b5",     { { 0, 1 }, { 4, 3 }, { 6, 5 }, { 10, 7 } } },
            { "dim7",    { { 0, 1 }, { 3, 3 }, { 6, 5 }, { 9, 7 } } },
        };
        return table;
    }

    // Linear search by exact id. It returns a reference into the static table, so callers copy the
    // tones before changing them.
    const std::vector<ChordTone>& tonesOfQuality (const juce::String& quality)
    {
        for (const auto& row : qualityToneTable())
            if (quality == row.quality)
                return row.tones;

        return qualityToneTable().front().tones; // unknown qualities sound as a major triad
    }

    // An extension token with the tone it adds. Distances above an octave keep 9, 11 and 13 above
    // the chord once tones are sorted.
    struct ExtensionTone
    {
        const char* id;
        ChordTone tone;
    };

    const std::vector<ExtensionTone>& extensionToneMap()
    {
        static const std::vector<ExtensionTone> map {
            { "9", { 14, 9 } },   { "b9", { 13, 9 } },   { "#9", { 15, 9 } },
            { "11", { 17, 11 } }, { "#11", { 18, 11 } },
            { "13", { 21, 13 } }, { "b13", { 20, 13 } },
        };
        return map;
    }

    const juce::StringArray& letterNames()
    {
        static const juce::StringArray letters { "C", "D", "E", "F", "G", "A", "B" };
        return letters;
    }

    // The natural pitch class of each letter in letterNames, index for index.
    constexpr int letterPitchClasses[] = { 0, 2, 4, 5, 7, 9, 11 };

    // The result lies in 0..divisor-1 even for a negative value; for example, (-3, 12) gives 9.
    int positiveModulo (int value, int divisor)
    {
        return ((value % divisor) + divisor) % divisor;
    }

    /** Appends the tones, spelled from `root`, from the last in the list to the first. */
    void appendSpelledTopDown (juce::StringArray& names, const juce::String& root,
                               const std::vector<ChordTone>& tones)
    {
        // Reverse iteration puts the highest listed tone first, so the names read from top to
        // bottom.
        for (auto it = tones.rbegin(); it != tones.rend(); ++it)
            names.add (spellNoteForDegree (root, it->semitones, it->degree));
    }

    /** The tones rotated so that the one at the clamped inversion comes first, as the
        inversion would stack them from the bottom. */
    std::vector<ChordTone> rotatedForInversion (std::vector<ChordTone> tones, int inversion)
    {
        if (tones.empty())
            return tones;

        // An out-of-range inversion is clamped: a triad with inversion 5 rotates by 2, and a
        // negative inversion rotates by 0.
        const auto k = juce::jlimit (0, (int) tones.size() - 1, inversion);
        std::rotate (tones.begin(), tones.begin() + k, tones.end());
        return tones;
    }

    /** The root's sharp or flat name as the key prefers it; other roots stay as they are. */
    juce::String rootSpelledForKey (const juce::String& root, const KeyInfo& key)
    {
        // C major spells sharpened roots as flats, except F#, which it keeps.
        const auto isCMajor = key.mode == "major" && key.root == "C";
        const auto useFlats = isCMajor || key.keyPrefersFlats();

        if (useFlats)
        {
            if (root == "C#") return "Db";
            if (root == "D#") return "Eb";
            if (root == "F#") return isCMajor ? root : juce::String ("Gb");
            if (root == "G#") return "Ab";
            if (root == "A#") return "Bb";
            return root;
        }

        // Keys that don't prefer flats turn these flat names into sharps; naturals and unlisted
        // names pass through unchanged.
        if (root == "Eb") return "D#";
        if (root == "Ab") return "G#";
        if (root == "Bb") return "A#";
        return root;
    }
}

// Starts from the quality's tones (a major triad for unknown qualities) and appends each
// recognised extension in the order given. Unknown tokens are ignored.
std::vector<ChordTone> chordToneDegrees (const juce::String& quality, const juce::StringArray& extensions)
{
    auto tones = tonesOfQuality (quality);

    for (const auto& extension : extensions)
    {
        const auto& map = extensionToneMap();
        const auto found = std::find_if (map.begin(), map.end(),
                                         [&] (const ExtensionTone& e) { return extension == e.id; });
        if (found == map.end())
            continue;

        // Tones are compared by exact semitones, so "9" adds nothing to add9 (which already has
        // 14), while "b9" (13) is still added.
        const auto alreadyPresent = std::any_of (tones.begin(), tones.end(), [&] (const ChordTone& t)
                                                 { return t.semitones == found->tone.semitones; });
        if (! alreadyPresent)
            tones.push_back (found->tone);
    }

    return tones;
}

juce::String spellNoteForDegree (const juce::String& root, int semitones, int degree)
{
    // An empty root or a degree below 1 gives an empty name.
    if (root.isEmpty() || degree < 1)
        return {};

    // Only the first character picks the letter, case-insensitively. An unrecognised letter gives
    // an empty name.
    const auto rootLetter = letterNames().indexOf (root.substring (0, 1).toUpperCase());
    if (rootLetter < 0)
        return {};

    // Every later character adjusts the root: '#' adds 1, 'b' subtracts 1, 'x' adds 2, and any
    // other character adds nothing, so "Ebb" gives -2.
    auto offset = 0;
    for (auto p = root.getCharPointer() + 1; ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        offset += c == '#' ? 1 : c == 'b' ? -1 : c == 'x' ? 2 : 0;
    }

    const auto rootPc = positiveModulo (letterPitchClasses[rootLetter] + offset, 12);
    // Both reduced before adding, so no degree or distance can overflow.
    const auto targetLetter = (rootLetter + (degree - 1) % 7) % 7;
    // f is how far the wanted pitch class lies above the target letter's natural. Example: root
    // "C", 10 semitones, degree 6 gives target letter A (9), f = 1 and deviation 1, so the result
    // is "A#".
    const auto f = positiveModulo (rootPc + positiveModulo (semitones, 12) - letterPitchClasses[targetLetter], 12);
    // Maps f into -5..6, so small distances downwards read as flats.
    const auto deviation = f <= 6 ? f : f - 12;

    static const char* const accidentals[] = { "bb", "b", "", "#", "x" };
    const auto& letter = letterNames()[targetLetter];

    // A pitch more than a double accidental away can't be written on this letter, so the bare
    // letter is returned.
    if (deviation < -2 || deviation > 2)
        return letter;

    return letter + accidentals[deviation + 2];
}

// Names always come back highest first. A slash chord ends with its bass exactly as given; a
// polychord lists the upper chord before the lower one.
juce::StringArray spellChordTones (const Chord& chord)
{
    juce::StringArray names;

    if (chord.bass.isNotEmpty())
    {
        appendSpelledTopDown (names, chord.root,
                              rotatedForInversion (chordToneDegrees (chord.quality, chord.extensions),
                                                   chord.inversion));
        names.add (chord.bass);
        return names;
    }

    // The inversion applies to the upper chord only; the lower chord keeps root position.
    if (chord.upperRoot.isNotEmpty())
    {
        appendSpelledTopDown (names, chord.upperRoot,
                              rotatedForInversion (chordToneDegrees (chord.upperQuality, {}),
                                                   chord.inversion));
        appendSpelledTopDown (names, chord.root, chordToneDegrees (chord.quality, chord.extensions));
        return names;
    }

    auto tones = chordToneDegrees (chord.quality, chord.extensions);
    const auto n = (int) tones.size();

    // Raises the lowest tones an octave and then sorts, rather than rotating. Example: "C" "maj"
    // with inversion 1 turns 0 4 7 into 12 4 7, which sorts to 4 7 12 and is listed as "C" "G"
    // "E". An added ninth at 14 stays above the raised root.
    if (chord.inversion >= 0)
    {
        const auto raised = std::min (chord.inversion, std::max (n - 1, 0));
        for (int i = 0; i < raised; ++i)
            tones[(size_t) i].semitones += 12;
    }

    // The sort is stable, so tones at an equal distance keep their table order.
    std::stable_sort (tones.begin(), tones.end(), [] (const ChordTone& a, const ChordTone& b)
                      { return a.semitones < b.semitones; });

    appendSpelledTopDown (names, chord.root, tones);
    return names;
}

// A rest comes back unchanged.
Chord respellChordForKey (Chord chord, const KeyInfo& key)
{
    if (chord.root.isEmpty())
        return chord;

    juce::String newRoot;
    const auto rootPc = pitchClassFromName (chord.root);
    // The leading tone is one semitone below the key root; in A minor it is pitch class 8.
    const auto leadingTone = (pitchClassFromName (key.root) + 11) % 12;
    const auto isLeadingToneDiminished = key.mode == "minor"
                                         && (chord.quality == "dim" || chord.quality == "dim7"
                                             || chord.quality == "m7b5")
                                         && rootPc == leadingTone;

    // The leading tone of a minor key is the raised seventh: it is always written sharp.
    newRoot = isLeadingToneDiminished ? noteNameForPitchClass (rootPc, false)
                                      : rootSpelledForKey (chord.root, key);

    // The display is rebuilt with chordSymbol only when the name changed, so an unchanged chord
    // keeps its existing display text.
    if (newRoot != chord.root)
    {
        chord.root = newRoot;
        chord.display = chordSymbol (chord.root, chord.quality, chord.extensions);
    }

    return chord;
}

// The root name comes from the chord's numeral as analysed in the key. Quality, extensions and
// bass are left alone.
Chord nameChordInKey (Chord chord, const KeyInfo& key)
{
    const auto name = chordRootNameInKey (chord.root, analyzeChordInKey (chord, key).numeral, key);

    // The display is rebuilt from the whole chord only when the root name changed.
    if (name != chord.root)
    {
        chord.root = name;
        chord.display = chordDisplayText (chord);
    }

    return chord;
}

} // namespace harvane
