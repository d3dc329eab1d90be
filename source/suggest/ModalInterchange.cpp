#include "suggest/ModalInterchange.h"

#include "suggest/DegreeArithmetic.h"

#include "theory/ChordSymbol.h"
#include "theory/Glyphs.h"
#include "theory/Keys.h"
#include "theory/NoteNames.h"

#include <algorithm>

namespace harvane
{

namespace
{

/** A quality id paired with a degree: one entry of a scoring or boost rule. */
struct DegreeChord
{
    int semitones;
    const char* quality;
};

struct ModalScoreRow
{
    DegreeChord chord;
    double score;
};

bool matches (int semitones, const juce::String& quality, const DegreeChord& chord)
{
    return semitones == chord.semitones && quality == chord.quality;
}

template <typename Rows>
bool anyMatches (int semitones, const juce::String& quality, const Rows& rows)
{
    return std::any_of (std::begin (rows), std::end (rows),
                        [&] (const DegreeChord& c) { return matches (semitones, quality, c); });
}

/** Borrowing into a major key, from the minor side; the first matching row wins. */
const std::vector<ModalScoreRow>& majorKeyBorrowingScores()
{
    static const std::vector<ModalScoreRow> rows {
        { { 5, "min" }, 0.7 },   { { 5, "min7" }, 0.7 },  { { 5, "min6" }, 0.7 },
        { { 8, "maj" }, 0.7 },   { { 8, "maj7" }, 0.7 },
        { { 2, "m7b5" }, 0.65 },
        { { 2, "dim" }, 0.6 },
        { { 3, "maj" }, 0.65 },  { { 3, "maj7" }, 0.65 },
        { { 10, "maj" }, 0.6 },  { { 10, "maj7" }, 0.6 },
        { { 5, "7" }, 0.6 },
        { { 0, "7" }, 0.55 },
        { { 1, "maj" }, 0.5 },   { { 1, "maj7" }, 0.5 },
        { { 2, "maj" }, 0.5 },   { { 2, "7" }, 0.5 },
        { { 10, "7" }, 0.5 },
        { { 6, "m7b5" }, 0.45 },
    };
    return rows;
}

/** Borrowing into a minor key, from the major side. */
const std::vector<ModalScoreRow>& minorKeyBorrowingScores()
{
    static const std::vector<ModalScoreRow> rows {
        { { 0, "maj" }, 0.55 },  { { 0, "maj7" }, 0.55 },
        { { 4, "maj" }, 0.55 },  { { 4, "maj7" }, 0.55 },
        { { 5, "maj" }, 0.55 },  { { 5, "maj7" }, 0.55 },
        { { 9, "min" }, 0.55 },  { { 9, "min7" }, 0.55 },
        { { 11, "maj" }, 0.5 },  { { 11, "maj7" }, 0.5 },
    };
    return rows;
}

/** One boost: when the last chord is one of `context`, the listed borrowed chords rise to `value`. */
struct ModalBoostRule
{
    std::vector<DegreeChord> context;
    std::vector<DegreeChord> targets;
    double value;
};

const std::vector<ModalBoostRule>& majorKeyBoosts()
{
    static const std::vector<ModalBoostRule> rules {
        // After a tonic: the minor iv, the half-diminished ii and the ♭VI are the classic borrowings.
        { { { 0, "maj" }, { 0, "maj7" }, { 0, "6" }, { 0, "7" } },
          { { 5, "min" }, { 5, "min7" }, { 5, "min6" }, { 2, "m7b5" }, { 2, "dim" }, { 8, "maj" }, { 8, "maj7" } },
          0.8 },
        { { { 0, "maj" }, { 0, "maj7" }, { 0, "6" }, { 0, "7" } },
          { { 3, "maj" }, { 3, "maj7" }, { 5, "7" } },
          0.75 },
        // After a predominant: darken it into the minor iv.
        { { { 5, "maj" }, { 5, "maj7" }, { 2, "min7" }, { 2, "min" } },
          { { 5, "min7" }, { 5, "min6" } },
          0.8 },
        // After a borrowed iv: carry on in the minor side.
        { { { 5, "min7" }, { 5, "min6" }, { 5, "min" } },
          { { 8, "maj7" }, { 2, "m7b5" } },
          0.75 },
        // After the dominant seventh: deceptive moves onto borrowed major sevenths.
        { { { 7, "7" } },
          { { 8, "maj7" }, { 1, "maj7" }, { 3, "maj7" }, { 10, "maj7" } },
          0.85 },
    };
    return rules;
}

const std::vector<ModalBoostRule>& minorKeyBoosts()
{
    // After a major dominant, the major tonic (a Picardy close).
    static const std::vector<ModalBoostRule> rules {
        { { { 7, "maj" }, { 7, "7" } },
          { { 0, "maj" }, { 0, "maj7" } },
          0.7 },
    };
    return rules;
}

/** The added-sixth chord of a triad whose degree carries a major sixth: "6" over a major triad,
    "min6" over a minor one; empty otherwise.
*/
juce::String sixthQualityFor (const juce::String& triad, int sixthSemitones)
{
    if (sixthSemitones != 9)
        return {};

    if (triad == "maj")
        return "6";

    return triad == "min" ? "min6" : "";
}

} // namespace

int modeDegreeSemitones (const std::vector<int>& steps, int index)
{
    return steps[(size_t) (index % 7)] + 12 * (index / 7);
}

juce::String modalDegreeNumeral (int degreeIndex, int rootSemitones, const juce::String& quality)
{
    // Every piece is a fixed text: the modal tab names well over a hundred chords per request,
    // and converting case or searching a list on each call would dominate it.
    static const juce::String upperNumerals[] { "I", "II", "III", "IV", "V", "VI", "VII" };
    static const juce::String lowerNumerals[] { "i", "ii", "iii", "iv", "v", "vi", "vii" };
    static const juce::String seventh ("7"), majorSeventh ("maj7"), addedSixth ("6");
    static const juce::String halfDiminishedSeventh = halfDiminishedSign + "7";
    static const juce::String seventhFlatFive = "7" + flatSign + "5";
    jassert (degreeIndex >= 0 && degreeIndex < 7);

    const auto isDiminished = quality == "dim" || quality == "dim7";
    const auto isLowerCase = isDiminished || quality == "min" || quality == "min7" || quality == "m7b5"
                          || quality == "min6";

    const juce::String* suffix = nullptr;

    if (quality == "7" || quality == "min7" || quality == "dim7")
        suffix = &seventh;
    else if (quality == "maj7")
        suffix = &majorSeventh;
    else if (quality == "m7b5")
        suffix = &halfDiminishedSeventh;
    else if (quality == "7b5")
        suffix = &seventhFlatFive;
    else if (quality == "6" || quality == "min6")
        suffix = &addedSixth;

    const auto offset = degreeOffset (degreeIndex, rootSemitones);
    juce::String numeral (offset == 1 ? sharpSign : (offset == 11 ? flatSign : juce::String()));

    // Appending to an empty text shares the fixed numeral, so a plain triad allocates nothing.
    numeral += (isLowerCase ? lowerNumerals : upperNumerals)[degreeIndex];

    if (isDiminished)
        numeral += diminishedSign;

    if (suffix != nullptr)
        numeral += *suffix;

    return numeral;
}

juce::String modalRootName (int tonicPitchClass, int degreeIndex, int rootSemitones)
{
    return noteNameForPitchClass (tonicPitchClass + rootSemitones, degreeOffset (degreeIndex, rootSemitones) == 11);
}

juce::String modalTriadQuality (const std::vector<int>& steps, int degreeIndex)
{
    const auto root = steps[(size_t) degreeIndex];
    const auto third = modeDegreeSemitones (steps, degreeIndex + 2) - root;
    const auto fifth = modeDegreeSemitones (steps, degreeIndex + 4) - root;

    if (third == 4 && fifth == 8)
        return "aug";

    if (third == 3 && fifth == 7)
        return "min";

    if (third == 3 && fifth == 6)
        return "dim";

    return "maj";
}

double scoreModalChord (int semitonesAboveTonic, const juce::String& quality, const juce::String& keyMode)
{
    const auto& rows = keyMode == "major" ? majorKeyBorrowingScores() : minorKeyBorrowingScores();

    for (const auto& row : rows)
        if (matches (semitonesAboveTonic, quality, row.chord))
            return row.score;

    return 0.35;
}

void boostModalAfterContext (std::vector<ChordSuggestion>& suggestions,
                             const std::vector<Chord>& progression,
                             const KeyInfo& key)
{
    if (progression.empty() || progression.back().root.isEmpty())
        return;

    const auto tonic = pitchClassFromName (key.root);
    const auto& last = progression.back();
    const auto context = semitonesAbove (pitchClassFromName (last.root), tonic);
    const auto& rules = key.mode == "major" ? majorKeyBoosts() : minorKeyBoosts();

    for (const auto& rule : rules)
    {
        if (! anyMatches (context, last.quality, rule.context))
            continue;

        for (auto& s : suggestions)
            if (anyMatches (semitonesAbove (pitchClassFromName (s.root), tonic), s.quality, rule.targets))
                s.score = std::max (s.score, rule.value);
    }
}

std::vector<ChordSuggestion> suggestModalInterchange (const std::vector<Chord>& progression, const KeyInfo& key)
{
    const juce::String ownMode = key.mode == "major" ? "ionian" : "aeolian";

    if (findMode (ownMode) == nullptr)
        return {};

    const auto tonic = pitchClassFromName (key.root);
    std::vector<ChordSuggestion> out;
    out.reserve (7 * (getModeTable().size() - 1));

    for (const auto& mode : getModeTable())
    {
        if (mode.name == ownMode)
            continue;

        for (int i = 0; i < 7; ++i)
        {
            const auto root = mode.steps[(size_t) i];
            const auto sixth = modeDegreeSemitones (mode.steps, i + 5) - root;
            const auto seventh = modeDegreeSemitones (mode.steps, i + 6) - root;

            const auto triad = modalTriadQuality (mode.steps, i);
            const auto seventhChord = seventhQualityFor (triad, seventh);
            const auto sixthChord = sixthQualityFor (triad, sixth);

            const auto rootName = modalRootName (tonic, i, root);

            const auto quality = seventhChord.isNotEmpty() ? seventhChord : triad;
            auto s = makeSuggestion (rootName, quality, modalDegreeNumeral (i, root, quality),
                                     mode.name, "modal", scoreModalChord (root % 12, quality, key.mode));
            s.variants.reserve (3);

            auto addVariant = [&] (const juce::String& variantQuality)
            {
                s.variants.push_back ({ variantQuality,
                                        chordSymbol (rootName, variantQuality, {}),
                                        modalDegreeNumeral (i, root, variantQuality) });
            };

            addVariant (triad);

            if (sixthChord.isNotEmpty())
                addVariant (sixthChord);

            if (seventhChord.isNotEmpty())
                addVariant (seventhChord);
            else if (triad == "dim" && seventh == 10)
                addVariant ("m7b5");

            out.push_back (std::move (s));
        }
    }

    boostModalAfterContext (out, progression, key);
    return out;
}

} // namespace harvane
