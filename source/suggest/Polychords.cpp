/*
 * Suggests polychords stacked over the progression's last chord, using two static tables. Tonic
 * and predominant rows apply when the numeral the last chord is analysed as appears in a row's
 * list. Dominant rows apply when the last chord has quality "7" and dominantResolvesToMinor can
 * say where it resolves; the rows are then filtered by that resolution's colour. Each upper root
 * is the lower root plus the row's interval, spelled flat or sharp as the row says, and
 * emitPolychord assembles the suggestion. Tonic rows come first, then dominant rows, each in table
 * order.
 */
#include "suggest/Polychords.h"

#include "suggest/DegreeArithmetic.h"

#include "theory/ChordSymbol.h"
#include "theory/Glyphs.h"
#include "theory/Keys.h"
#include "theory/NoteNames.h"
#include "theory/RomanNumerals.h"

#include <optional>

namespace harvane
{

namespace
{

/** One upper structure: its numeral, its root's distance above the lower root and how that root
    is named, its quality, and the lower chord's quality.
*/
struct PolychordRow
{
    juce::StringArray whenNumeral;    // analysed numerals of the last chord that call for it
    juce::String numeral;
    // Semitones of the upper root above the lower root.
    int interval;
    bool flatName;
    juce::String upperQuality;
    // The lower chord's quality is replaced, not kept: a plain C triad becomes Cmaj7 for
    // "V|Imaj7".
    juce::String lowerQuality;
};

const std::vector<PolychordRow>& majorKeyTonicRows()
{
    // After C in C major, the first row gives G (0 + 7) major over Cmaj7, and the second G over
    // C6.
    static const std::vector<PolychordRow> rows {
        { { "I", "Imaj7", "I6" }, "V|Imaj7",   7, false, "maj", "maj7" },
        { { "I", "Imaj7", "I6" }, "V|I6",      7, false, "maj", "6" },
        { { "IV", "IVmaj7" },     "II|IVmaj7", 2, false, "maj", "maj7" },
        { { "ii", "ii7" },        "v|ii7",     7, false, "min", "min7" },
    };
    return rows;
}

const std::vector<PolychordRow>& minorKeyTonicRows()
{
    // In C minor, the second row gives Bb (0 + 10, flat-named) major over Cm7.
    static const std::vector<PolychordRow> rows {
        { { "i", "i7" },   "v|i7",                    7,  false, "min", "min7" },
        { { "i", "i7" },   flatSign + "VII|i7",       10, true,  "maj", "min7" },
        { { "iv", "iv7" }, "ii|iv7",                  2,  false, "min", "min7" },
    };
    return rows;
}

enum class Resolution { major, minor, any };

/** Upper structures over a dominant seventh; some only suit a resolution to a major or to a
    minor chord.
*/
struct DominantPolychordRow
{
    juce::String numeral;
    int interval;
    bool flatName;
    juce::String upperQuality;
    Resolution onlyBefore;
};

const std::vector<DominantPolychordRow>& dominantRows()
{
    // Over G7 heading to C, these give Ab minor, E minor, E major, Eb major and Db major in every
    // case. D minor and D major are added only before a major chord, and D diminished only before
    // a minor one. That makes seven rows before major and six before minor.
    static const std::vector<DominantPolychordRow> rows {
        { flatSign + "ii|V7",              1, true,  "min", Resolution::any },
        { "vi|V7",                         9, false, "min", Resolution::any },
        { "VI|V7",                         9, false, "maj", Resolution::any },
        { flatSign + "VI|V7",              8, true,  "maj", Resolution::any },
        { flatSign + "V|V7",               6, true,  "maj", Resolution::any },
        { "v|V7",                          7, false, "min", Resolution::major },
        { "II|V7",                         2, false, "maj", Resolution::major },
        { "v" + diminishedSign + "|V7",    7, false, "dim", Resolution::minor },
    };
    return rows;
}

// A diminished chord of resolution counts as minor for choosing the rows.
bool isMinorOrDiminished (const DiatonicChord& row)
{
    return row.quality == "min" || row.quality == "dim";
}

/** Whether a dominant seventh's chord of resolution is minor. Empty when the chord is not a
    dominant at all.
*/
std::optional<bool> dominantResolvesToMinor (const Chord& last, const juce::String& analysed, const KeyInfo& key)
{
    const auto isMajor = key.mode == "major";
    const auto& table = isMajor ? getMajorDiatonicTable() : getMinorDiatonicTable();

    if (last.type == "secondary_dominant" && last.numeral.startsWith ("V7/"))
    {
        // The numeral after "V7/" loses any leading accidental and is matched against the key's
        // table, e.g. "V7/ii" looks for "ii".
        const auto target = stripLeadingAccidental (last.numeral.fromFirstOccurrenceOf ("V7/", false, false));

        if (target == "N")
            return false;

        for (const auto& row : table)
            if (stripLeadingAccidental (row.numeral) == target)
                return isMinorOrDiminished (row);

        // A target missing from the table is treated as a major resolution.
        return false;
    }

    if (analysed == "V7")
        return ! isMajor;

    if (last.type == "polychord")
    {
        // A polychord over a dominant: find the degree its lower chord resolves to.
        const auto d = semitonesAbove (pitchClassFromName (last.root) - 7, pitchClassFromName (key.root));

        if (d == 0)
            return ! isMajor;

        for (const auto& row : table)
            if (row.semitone == d)
                return isMinorOrDiminished (row);

        // A resolution root off the key's table is treated as major.
        return false;
    }

    // Any other "7" chord is not read as a dominant, so the caller offers no dominant rows.
    return std::nullopt;
}

juce::String upperName (const juce::String& lowerRoot, int interval, bool flatName)
{
    // For example, G with interval 8 and flatName true gives Eb.
    return noteNameForPitchClass (pitchClassFromName (lowerRoot) + interval, flatName);
}

} // namespace

void emitPolychord (std::vector<ChordSuggestion>& out,
                    const juce::String& lowerRoot, const juce::String& lowerQuality,
                    const juce::String& upperRoot, const juce::String& upperQuality,
                    const juce::String& numeral)
{
    ChordSuggestion s;
    s.root = lowerRoot;
    s.quality = lowerQuality;
    s.upperRoot = upperRoot;
    s.upperQuality = upperQuality;
    // The upper symbol comes first, e.g. "G | Cmaj7". Every polychord scores a fixed 0.85.
    s.display = chordSymbol (upperRoot, upperQuality, {}) + " | " + chordSymbol (lowerRoot, lowerQuality, {});
    s.numeral = numeral;
    s.type = "polychord";
    s.category = "polychord";
    s.score = 0.85;
    out.push_back (std::move (s));
}

std::vector<ChordSuggestion> suggestPolychords (const std::vector<Chord>& progression, const KeyInfo& key)
{
    // A rest or placeholder has no chord to stack over.
    if (progression.empty() || progression.back().root.isEmpty())
        return {};

    const auto& last = progression.back();
    // whenNumeral must contain this analysed numeral exactly, so "I" and "Imaj7" are listed
    // separately in the rows.
    const auto analysed = romanNumeralFor (last, key).numeral;
    const auto& tonicRows = key.mode == "major" ? majorKeyTonicRows() : minorKeyTonicRows();

    std::vector<ChordSuggestion> out;

    for (const auto& row : tonicRows)
        if (row.whenNumeral.contains (analysed))
            emitPolychord (out, last.root, row.lowerQuality,
                           upperName (last.root, row.interval, row.flatName), row.upperQuality, row.numeral);

    // Only quality "7" goes on to the dominant rows; a "maj7" or "min7" last chord keeps just the
    // tonic rows.
    if (last.quality != "7")
        return out;

    const auto resolvesToMinor = dominantResolvesToMinor (last, analysed, key);

    if (! resolvesToMinor.has_value())
        return out;

    const auto resolution = *resolvesToMinor ? Resolution::minor : Resolution::major;

    for (const auto& row : dominantRows())
        if (row.onlyBefore == Resolution::any || row.onlyBefore == resolution)
            emitPolychord (out, last.root, "7",
                           upperName (last.root, row.interval, row.flatName), row.upperQuality, row.numeral);

    return out;
}

} // namespace harvane
