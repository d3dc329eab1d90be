/*
 * Builds and scores the diatonic layer of chord suggestions. diatonicCandidates lists the key's
 * own chords, either the fixed minor rows or the key's diatonic table with its sevenths, and
 * spells their roots through CandidateList. scoredDiatonicSuggestions reduces the last chord to a
 * numeral with previousNumeralFor and finds that numeral's row in the major or minor weights. It
 * then scores each candidate from that row, retrying both numerals as triads through baseNumeral
 * before taking a default. The row and weight tables are function-local statics built on first
 * call and only read afterwards, so lookups hand out pointers into them.
 */
#include "suggest/DiatonicSuggestions.h"

#include "theory/Glyphs.h"
#include "theory/KeySignatures.h"
#include "theory/Keys.h"
#include "theory/NoteNames.h"
#include "theory/RomanNumerals.h"

#include <array>

namespace harvane
{

namespace
{
    // Leanings for minorCandidateRows: each row whose numeral carries the flat sign takes flats,
    // and every other row takes sharps.
    constexpr int flats = -1;
    constexpr int sharps = 1;

    // Semitones above the tonic of the major and natural minor scale degrees; addTableCandidates
    // measures each degree's seventh on one of them.
    constexpr std::array<int, 7> majorSteps { 0, 2, 4, 5, 7, 9, 11 };
    constexpr std::array<int, 7> minorSteps { 0, 2, 3, 5, 7, 8, 10 };

    // A candidate missing from the previous chord's row falls back to 0.4, or to -0.1 when it is
    // the last chord again, which puts it below every listed score.
    constexpr double defaultScore = 0.4;
    constexpr double repeatedChordScore = -0.1;
    constexpr double openingTonicScore = 0.9;
    constexpr double openingOtherScore = 0.55;
    constexpr double cadential64Score = 0.55;

    /** Collects the candidates of one key, spelling each root by the key's accidental direction,
        or by the candidate's own leaning when the key has none.
    */
    struct CandidateList
    {
        // The key root's pitch class and the key's accidental direction. A nonzero direction
        // overrides every row's own leaning, so both fields must be set before the first add.
        int tonic = 0;
        int direction = 0;
        std::vector<DiatonicCandidate> candidates;

        void addDiatonicCandidate (int semitones, const juce::String& quality, const juce::String& numeral,
                                   const juce::String& function, int accidentalPreference)
        {
            const auto spelling = direction != 0 ? direction : accidentalPreference;
            candidates.push_back ({ noteNameForDirection (tonic + semitones, spelling), quality, numeral, function });
        }
    };

    /** Each triad of the key's table, then its seventh over the key's own scale when it takes one.
        Without a key direction a root leans the way it lies off the major scale (♭III flat, ♯iv sharp).
    */
    void addTableCandidates (CandidateList& list, const KeyInfo& key)
    {
        const auto& table = diatonicTableForMode (key.mode);
        const auto& steps = key.mode == "major" ? majorSteps : minorSteps;

        for (size_t i = 0; i < table.size(); ++i)
        {
            const auto& row = table[i];
            // The leaning comes from how the row's semitone sits against its degree index, through
            // degreeOffset and neighborDirection; it only matters when the key's direction is 0.
            const auto leaning = neighborDirection (degreeOffset ((int) i, row.semitone));

            list.addDiatonicCandidate (row.semitone, row.quality, row.numeral, row.function, leaning);

            // The seventh is the scale degree six steps above degree i, an octave up once the
            // index wraps past 7, measured from the row's root. e.g. major ii (i = 1, semitone 2):
            // steps[0] + 12 - 2 = 10; I (i = 0): steps[6] = 11.
            const auto seventhIndex = i + 6;
            const auto seventh = steps[seventhIndex % 7] + 12 * (int) (seventhIndex / 7) - row.semitone;
            const auto seventhQuality = seventhQualityFor (row.quality, seventh);

            // An empty quality means the triad takes no seventh; "maj7" gets its own suffix, and
            // every other seventh quality gets a plain "7".
            if (seventhQuality.isNotEmpty())
                list.addDiatonicCandidate (row.semitone, seventhQuality,
                                           row.numeral + (seventhQuality == "maj7" ? "maj7" : "7"),
                                           row.function, leaning);
        }
    }

    // The 27 fixed rows are offered as they stand, each with its own leaning for keys without a
    // direction.
    void addMinorCandidates (CandidateList& list)
    {
        for (const auto& row : minorCandidateRows())
            list.addDiatonicCandidate (row.semitones, row.quality, row.numeral, row.function, row.accidentals);
    }

    /** The score of a candidate after the previous chord's row, or the default when the row does
        not list it under its own numeral, its triad or its triad without the flat.
    */
    double scoreInRow (const TransitionRow& row, const juce::String& numeral, double fallback)
    {
        // Lookups go from most specific to least: the numeral itself, its triad, then that triad
        // without a leading flat sign. e.g. in A minor after "i", neither ♭IImaj7 nor ♭II is
        // listed, but "II" is, so ♭IImaj7 scores 0.72.
        if (auto* score = findTransitionScore (row, numeral))
            return *score;

        const auto base = baseNumeral (numeral, false);

        if (base != numeral)
            if (auto* score = findTransitionScore (row, base))
                return *score;

        // Only the triad loses its first character, and only when that character is the flat sign;
        // a full numeral such as "♭VImaj7" is never looked up without its flat.
        if (base.startsWith (flatSign))
            if (auto* score = findTransitionScore (row, base.substring (1)))
                return *score;

        return fallback;
    }

    // Returns nullptr when neither the numeral nor its triad has a row, which sends every
    // candidate to its fallback. e.g. major "V7" has no row and reads "V"; minor "iiø7" reads
    // "ii°" because the previous-chord form keeps the diminished sign.
    const TransitionRow* findRowOrTriadRow (const TransitionWeights& weights, const juce::String& previous)
    {
        if (auto* row = findTransitionRow (weights, previous))
            return row;

        const auto base = baseNumeral (previous, true);
        return base != previous ? findTransitionRow (weights, base) : nullptr;
    }
} // namespace

const std::vector<MinorCandidateRow>& minorCandidateRows()
{
    static const std::vector<MinorCandidateRow> rows = []
    {
        const auto halfDim = halfDiminishedSign + "7";

        return std::vector<MinorCandidateRow>
        {
            { 0,  "min",     "i",                              "tonic",             sharps },
            { 0,  "min7",    "i7",                             "tonic",             sharps },
            { 0,  "min6",    "i6",                             "tonic",             sharps },
            { 0,  "minmaj7", "i(maj7)",                        "tonic",             sharps },
            { 3,  "maj",     flatSign + "III",                 "tonic",             flats },
            { 3,  "maj7",    flatSign + "IIImaj7",             "tonic",             flats },
            { 9,  "m7b5",    "vi" + halfDim,                   "tonic",             sharps },
            { 2,  "m7b5",    "ii" + halfDim,                   "subdominant",       sharps },
            { 5,  "min",     "iv",                             "subdominant",       sharps },
            { 5,  "min7",    "iv7",                            "subdominant",       sharps },
            { 5,  "min6",    "iv6",                            "subdominant",       sharps },
            { 5,  "minmaj7", "iv(maj7)",                       "modal subdominant", sharps },
            { 8,  "maj",     flatSign + "VI",                  "subdominant",       flats },
            { 8,  "maj7",    flatSign + "VImaj7",              "subdominant",       flats },
            { 10, "maj",     flatSign + "VII",                 "subdominant",       flats },
            { 10, "7",       flatSign + "VII7",                "subdominant",       flats },
            { 1,  "maj7",    flatSign + "IImaj7",              "subdominant",       flats },
            { 2,  "min",     "ii",                             "modal subdominant", sharps },
            { 2,  "min7",    "ii7",                            "modal subdominant", sharps },
            { 5,  "maj",     "IV",                             "modal subdominant", sharps },
            { 5,  "7",       "IV7",                            "modal subdominant", sharps },
            { 10, "maj7",    flatSign + "VIImaj7",             "modal subdominant", flats },
            { 7,  "maj",     "V",                              "dominant",          sharps },
            { 7,  "7",       "V7",                             "dominant",          sharps },
            { 11, "dim7",    "vii" + diminishedSign + "7",     "dominant",          sharps },
            { 7,  "min",     "v",                              "modal dominant",    sharps },
            { 7,  "min7",    "v7",                             "modal dominant",    sharps },
        };
    }();

    return rows;
}

const TransitionWeights& majorTransitionWeights()
{
    // Among sevenths only "IV7" has a row of its own; "V7", "Imaj7" and the like reach their
    // triad's row through findRowOrTriadRow. The iv, ♭VII, ♭VI and ♭III rows follow borrowed
    // chords.
    static const TransitionWeights weights = []
    {
        const auto b = flatSign;
        const auto leadingTone = "vii" + diminishedSign;
        const auto supertonicDim = "ii" + diminishedSign;

        return TransitionWeights
        {
            { "I",        { { "IV", 0.95 }, { "V", 0.9 }, { "vi", 0.85 }, { "ii", 0.8 }, { "iii", 0.55 },
                            { leadingTone, 0.72 } } },
            { "ii",       { { "V", 0.95 }, { "IV", 0.6 }, { leadingTone, 0.78 } } },
            { "iii",      { { "vi", 0.9 }, { "IV", 0.7 }, { "I", 0.6 } } },
            { "IV",       { { "V", 0.95 }, { "I", 0.9 }, { "ii", 0.6 }, { "vi", 0.7 }, { leadingTone, 0.8 } } },
            { "V",        { { "I", 0.98 }, { "vi", 0.75 }, { "IV", 0.5 }, { "iii", 0.75 } } },
            { "vi",       { { "IV", 0.9 }, { "ii", 0.85 }, { "V", 0.7 }, { "I", 0.55 } } },
            { leadingTone, { { "I", 0.9 }, { "vi", 0.6 }, { "iii", 0.72 } } },
            { "iv",       { { "I", 0.9 }, { "V", 0.85 }, { "iii", 0.75 }, { b + "VI", 0.65 } } },
            { b + "VII",  { { "I", 0.9 }, { b + "III", 0.75 } } },
            { b + "VI",   { { "V", 0.9 }, { "I", 0.8 }, { b + "II", 0.65 } } },
            { b + "III",  { { b + "VI", 0.85 }, { "I", 0.75 } } },
            { "IV7",      { { "I", 0.9 }, { "iii", 0.8 } } },
            { supertonicDim, { { "V", 0.95 }, { "I", 0.75 } } },
        };
    }();

    return weights;
}

const TransitionWeights& minorTransitionWeights()
{
    // Unlike the major table, this one lists "V" and "V7" apart, and previous half-diminished
    // sevenths reach the "ii°" and "vi°" rows through baseNumeral.
    static const TransitionWeights weights = []
    {
        const auto b = flatSign;
        const auto leadingTone = "vii" + diminishedSign;

        return TransitionWeights
        {
            { "i",   { { "iv", 0.9 }, { b + "VI", 0.9 }, { b + "VII", 0.85 }, { "v", 0.7 }, { "V7", 0.85 },
                       { "V", 0.8 }, { b + "III", 0.65 }, { "ii", 0.7 }, { "ii7", 0.7 },
                       { "ii" + halfDiminishedSign + "7", 0.8 }, { b + "VIImaj7", 0.7 }, { "IV", 0.6 },
                       { "II", 0.72 }, { leadingTone, 0.65 } } },
            { "ii" + diminishedSign,
                     { { "V7", 0.9 }, { "V", 0.85 }, { leadingTone, 0.75 }, { "i", 0.7 }, { "iv", 0.65 },
                       { b + "VI", 0.6 } } },
            { "vi" + diminishedSign,
                     { { "V7", 0.9 }, { "V", 0.85 }, { leadingTone, 0.75 }, { "i", 0.75 }, { "iv", 0.7 },
                       { b + "VI", 0.65 }, { b + "III", 0.65 } } },
            { "iv",  { { b + "VII", 0.85 }, { "i", 0.85 }, { "v", 0.8 }, { "V7", 0.9 }, { "V", 0.85 },
                       { b + "VI", 0.7 }, { "ii", 0.75 }, { "II", 0.7 }, { leadingTone, 0.72 } } },
            { "v",   { { "i", 0.95 }, { b + "VI", 0.7 } } },
            { "V",   { { "i", 0.95 }, { b + "VI", 0.72 }, { b + "III", 0.62 }, { "vi", 0.55 } } },
            { "V7",  { { "i", 0.98 }, { b + "VI", 0.75 }, { b + "III", 0.62 }, { "vi", 0.55 } } },
            { b + "VI",  { { b + "VII", 0.9 }, { "iv", 0.7 }, { "V7", 0.85 }, { "V", 0.8 }, { b + "III", 0.65 },
                           { "IV", 0.8 }, { "ii", 0.7 } } },
            { b + "VII", { { "i", 0.9 }, { b + "III", 0.75 }, { "V7", 0.8 }, { "V", 0.75 }, { "iv", 0.7 },
                           { b + "VI", 0.7 }, { "ii", 0.65 }, { "II", 0.6 }, { "IV", 0.8 }, { leadingTone, 0.7 } } },
            { b + "III", { { b + "VI", 0.85 }, { "iv", 0.6 }, { "i", 0.7 }, { "vi" + halfDiminishedSign + "7", 0.7 } } },
            { leadingTone, { { "i", 0.9 }, { b + "VI", 0.72 }, { b + "III", 0.72 }, { "vi", 0.55 } } },
        };
    }();

    return weights;
}

const TransitionRow* findTransitionRow (const TransitionWeights& weights, const juce::String& previous)
{
    // Linear scan in which the first row whose numeral equals the text exactly wins; the pointer
    // stays valid as long as `weights` does.
    for (const auto& row : weights)
        if (row.previous == previous)
            return &row;

    return nullptr;
}

const double* findTransitionScore (const TransitionRow& row, const juce::String& numeral)
{
    // Returns a pointer, not a value, so that an absent entry is told apart from any listed score.
    for (const auto& entry : row.candidates)
        if (entry.numeral == numeral)
            return &entry.score;

    return nullptr;
}

juce::String baseNumeral (const juce::String& numeral, bool ofPreviousChord)
{
    static const juce::String halfDiminishedSeventh = halfDiminishedSign + "7";
    static const juce::String diminishedSeventh = diminishedSign + "7";

    // "(maj7)" needs its own test because "i(maj7)" ends in ")". "maj7" is tried before "7" so
    // that "Imaj7" gives "I", not "Imaj". At most one suffix is removed, so "♭VII7" gives "♭VII".
    if (numeral.endsWith ("(maj7)"))
        return numeral.dropLastCharacters (6);

    if (numeral.endsWith ("maj7"))
        return numeral.dropLastCharacters (4);

    // Two characters go, the sign and the 7; the previous-chord form puts a diminished sign back
    // so the result meets the "ii°" and "vi°" rows.
    if (numeral.endsWith (halfDiminishedSeventh))
        return numeral.dropLastCharacters (2) + (ofPreviousChord ? diminishedSign : juce::String());

    if (numeral.endsWith (diminishedSeventh) || numeral.endsWith ("7") || numeral.endsWith ("6"))
        return numeral.dropLastCharacters (1);

    return numeral;
}

std::vector<DiatonicCandidate> diatonicCandidates (const KeyInfo& key)
{
    CandidateList list;
    list.tonic = pitchClassFromName (key.root);
    list.direction = keyAccidentalDirection (key);
    list.candidates.reserve (minorCandidateRows().size());

    // Only a mode exactly "minor" takes the fixed rows; "major" and every other mode go through
    // diatonicTableForMode.
    if (key.mode == "minor")
        addMinorCandidates (list);
    else
        addTableCandidates (list, key);

    return std::move (list.candidates);
}

juce::String previousNumeralFor (const Chord& last, const KeyInfo& key)
{
    // Hybrid chords arrive with the numerals "Hyb V7" and "Hyb IV" that suggestHybridChords gives
    // them.
    juce::String previous;

    // A polychord is heard through its lower chord; a hybrid through the function it stands in for.
    if (last.type == "polychord")
        previous = romanNumeralFor (last, key).numeral;
    else if (last.numeral == "Hyb V7")
        previous = "V7";
    else if (last.numeral == "Hyb IV")
        previous = key.mode == "major" ? "IV" : "iv";
    else
        previous = analyzeChordInKey (last, key).numeral;

    // The weights of a minor key list the raised dominant apart from the natural minor one.
    if (key.mode == "minor" && previous == "v")
    {
        // A major or dominant-seventh chord read as "v" reads the raised rows instead; any other
        // quality keeps the natural-minor "v" row.
        if (last.quality == "7")
            return "V7";

        if (last.quality == "maj")
            return "V";
    }

    return previous;
}

std::vector<ChordSuggestion> scoredDiatonicSuggestions (const std::vector<Chord>& progression,
                                                        const KeyInfo& key)
{
    const auto isMajor = key.mode == "major";
    const auto candidates = diatonicCandidates (key);

    std::vector<ChordSuggestion> suggestions;
    suggestions.reserve (candidates.size() + 1);

    if (progression.empty())
    {
        const juce::String tonicNumeral (isMajor ? "I" : "i");

        // Only the plain tonic triad opens at 0.9; its sevenths and sixths, such as "i7", score
        // 0.55 with the rest.
        for (const auto& c : candidates)
            suggestions.push_back (makeSuggestion (c.root, c.quality, c.numeral, c.function, "diatonic",
                                                   c.numeral == tonicNumeral ? openingTonicScore
                                                                             : openingOtherScore));
    }
    else
    {
        const auto& last = progression.back();
        const auto& weights = isMajor ? majorTransitionWeights() : minorTransitionWeights();
        const auto* row = findRowOrTriadRow (weights, previousNumeralFor (last, key));

        for (const auto& c : candidates)
        {
            // Root and quality are compared as text, so an enharmonic respelling of the last chord
            // does not count as a repeat.
            const auto repeatsLast = c.root == last.root && c.quality == last.quality;
            const auto fallback = repeatsLast ? repeatedChordScore : defaultScore;
            // e.g. in A minor after Dm read as "iv": V7 scores 0.9, ♭VII7 0.85 through "♭VII",
            // ♭IImaj7 0.7 through "II", iv7 0.4, and iv -0.1 because it is unlisted and repeats
            // the last chord.
            const auto score = row != nullptr ? scoreInRow (*row, c.numeral, fallback) : fallback;

            suggestions.push_back (makeSuggestion (c.root, c.quality, c.numeral, c.function, "diatonic", score));
        }
    }

    // The tonic over its fifth in the bass announces the dominant rather than arriving home.
    auto cadential = makeSuggestion (key.root, isMajor ? "maj" : "min", isMajor ? "I(6-4)" : "i(6-4)",
                                     "dominant", "diatonic", cadential64Score);
    // Appended after the candidates whatever the progression, rooted on the key's root as written.
    cadential.inversion = 2;
    suggestions.push_back (std::move (cadential));

    return suggestions;
}

} // namespace harvane
