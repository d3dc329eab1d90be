/*
 * Builds the deceptive-resolution list when the last chord is a dominant seventh. The key's own V7
 * gets fixed rows, a secondary dominant gets fixed rows plus computed rows, and a tritone
 * substitute gets computed rows only. Computed rows are semitone offsets from a target degree,
 * turned into a numeral and a root spelling through the twelve-row chromatic degree table. One
 * DeceptiveEmitter per request names each root from the key's tonic and keeps only the first chord
 * for each root name, quality and inversion. It collects the output in emission order, so earlier
 * rows decide the numeral and category of a repeated chord.
 */
#include "suggest/DeceptiveResolutions.h"

#include "suggest/TargetDegree.h"
#include "theory/Glyphs.h"
#include "theory/Keys.h"
#include "theory/NoteNames.h"
#include "theory/PitchClass.h"
#include "theory/RomanNumerals.h"

#include <set>
#include <tuple>

namespace harvane
{

namespace
{
    const juce::String deceptiveType { "deceptive_resolution" };
    constexpr double deceptiveScore = 0.9;

    /** A fixed resolution of a secondary dominant, keyed by the numeral of the degree the
        dominant points to.
    */
    struct SecondaryDeceptiveRow
    {
        // The text after "V7/" in the last chord's numeral, compared exactly, e.g. "vi" for V7/vi.
        juce::String target;
        // Its semitones count from the key's tonic, not from the target degree.
        DeceptiveRow row;
        int inversion = 0;
    };

    // Built once on first call. A target's rows are emitted before any computed row, so they keep
    // their numerals over computed duplicates.
    const std::vector<SecondaryDeceptiveRow>& secondaryDeceptiveRows()
    {
        static const std::vector<SecondaryDeceptiveRow> rows = []
        {
            const juce::String flat = flatSign;
            return std::vector<SecondaryDeceptiveRow> {
                { "ii",  { 2, "7", "V7/V", 0, "secondary_dominant" } },

                { "vi",  { 5, "maj", "IV", 0, "diatonic" } },
                { "vi",  { 5, "maj7", "IVmaj7", 0, "diatonic" } },
                { "vi",  { 2, "min7", "ii7", 0, "diatonic" } },
                { "vi",  { 3, "maj", flat + "III", -1, "chromatic" } },
                { "vi",  { 3, "maj7", flat + "IIImaj7", -1, "chromatic" } },

                // The Neapolitan sixth and the root-position flat supertonic are both offered:
                // the inversion keeps them apart.
                { "V",   { 1, "maj", "N", -1, "chromatic" }, 1 },
                { "V",   { 1, "maj", flat + "II", -1, "chromatic" } },
                { "V",   { 1, "maj7", flat + "IImaj7", -1, "chromatic" } },

                { "iii", { 10, "maj", flat + "VII", -1, "chromatic" } },
                { "iii", { 10, "maj7", flat + "VIImaj7", -1, "chromatic" } },
                { "iii", { 10, "7", flat + "VII7", -1, "chromatic" } },

                { "IV",  { 5, "min7", "iv7", 0, "chromatic" } },
                { "IV",  { 8, "maj", flat + "VI", -1, "chromatic" } },
                { "IV",  { 8, "maj7", flat + "VImaj7", -1, "chromatic" } },
                { "IV",  { 10, "maj", flat + "VII", -1, "chromatic" } },
                { "IV",  { 10, "maj7", flat + "VIImaj7", -1, "chromatic" } },
            };
        }();
        return rows;
    }

    /** Secondary and substitute targets are read as degrees of the major scale whatever the
        key's mode.
    */
    const DiatonicChord* findMajorRowFor (const juce::String& target)
    {
        // Callers treat a null result as an unknown target and emit nothing computed from it.
        return findDiatonicRowForNumeral (getMajorDiatonicTable(), target);
    }

    /** Collects the resolutions of one request, dropping repeats of a chord already offered. */
    class DeceptiveEmitter
    {
    public:
        explicit DeceptiveEmitter (int tonicPitchClass) : tonic (tonicPitchClass) {}

        void emitDeceptive (int semitones, const juce::String& quality, const juce::String& numeral,
                            int direction, const juce::String& category, int inversion)
        {
            // pitchClassOf wraps the sum into 0..11, e.g. tonic 7 plus 9 gives 4.
            const auto pc = pitchClassOf (tonic + semitones);
            const auto root = noteNameForDirection (pc, direction);

            // The duplicate key holds the spelled root name, not its pitch class. A repeat fails
            // to insert and leaves the earlier suggestion in place.
            if (! emitted.insert ({ inversion, quality, root }).second)
                return;

            auto s = makeSuggestion (root, quality, numeral, deceptiveType, category, deceptiveScore);
            s.inversion = inversion;
            output.push_back (std::move (s));
        }

        void emitRow (const DeceptiveRow& row, int inversion = 0)
        {
            emitDeceptive (row.semitones, row.quality, row.numeral, row.direction, row.category, inversion);
        }

        // Always category "chromatic" in root position; the numeral and spelling come from the
        // degree table.
        void emitChromaticDegree (int semitones, const juce::String& quality)
        {
            const auto degree = chromaticDegreeNumeral (semitones, quality);
            emitDeceptive (semitones, quality, degree.numeral, degree.direction, "chromatic", 0);
        }

        /** The chords a target degree's own resolutions add, by the quality of its triad. */
        void emitTargetQualityRows (int target, const juce::String& targetQuality,
                                    const std::vector<juce::String>& afterMajorTarget)
        {
            // A "maj" target adds the caller's qualities on the target degree. A target that
            // isMinorOrDiminishedTriad accepts adds its "maj", "maj7" and "7" forms. Any other
            // quality adds nothing.
            if (targetQuality == "maj")
            {
                for (const auto& q : afterMajorTarget)
                    emitChromaticDegree (target, q);
            }
            else if (isMinorOrDiminishedTriad (targetQuality))
            {
                for (const auto* q : { "maj", "maj7", "7" })
                    emitChromaticDegree (target, q);
            }
        }

        // Public so the request can move the finished list out.
        std::vector<ChordSuggestion> output;

    private:
        int tonic = 0;
        std::set<std::tuple<int, juce::String, juce::String>> emitted;
    };

    void emitSecondaryResolutions (DeceptiveEmitter& emitter, const juce::String& target)
    {
        // Fixed rows go first, so they claim the numeral and category of any chord a computed row
        // repeats.
        for (const auto& fixed : secondaryDeceptiveRows())
            if (fixed.target == target)
                emitter.emitRow (fixed.row, fixed.inversion);

        const auto* row = findMajorRowFor (target);

        if (row == nullptr)
            return;

        // The target's semitone above the tonic, read from the major table.
        const auto t = row->semitone;

        // E.g. with t = 2, the first offset (9, "min7") lands on 11 and is numbered "vii7".
        for (const auto& offset : deceptiveTargetOffsets())
            emitter.emitChromaticDegree (t + offset.semitones, offset.quality);

        const DegreeOffset colourRows[] { { 9, "min7" }, { 8, "maj" }, { 8, "maj7" }, { 3, "maj" },
                                          { 3, "maj7" }, { 6, "maj" }, { 6, "maj7" } };

        for (const auto& offset : colourRows)
            emitter.emitChromaticDegree (t + offset.semitones, offset.quality);

        // A major target adds only its minor seventh here.
        emitter.emitTargetQualityRows (t, row->quality, { "min7" });
    }

    void emitSubstituteResolutions (DeceptiveEmitter& emitter, const juce::String& storedNumeral)
    {
        const juce::String bareSubstitute { "SubV7" };
        const juce::String substitutePrefix { "SubV7/" };

        juce::String target;

        // Bare "SubV7" resolves to the tonic; a numeral with neither form is not a substitute and
        // adds nothing.
        if (storedNumeral == bareSubstitute)
            target = "I";
        else if (storedNumeral.startsWith (substitutePrefix))
            target = storedNumeral.substring (substitutePrefix.length());
        else
            return;

        int t = 0;
        juce::String targetQuality { "maj" };

        // A tonic target, upper or lower case, stays at 0 and counts as major without a table
        // lookup.
        if (target != "I" && target != "i")
        {
            const auto* row = findMajorRowFor (target);

            if (row == nullptr)
                return;

            t = row->semitone;
            targetQuality = row->quality;
        }

        // The substitute heard as a dominant resolves a fifth below its own root.
        for (const auto* q : { "maj", "maj7", "7" })
            emitter.emitChromaticDegree (t + 6, q);

        // E.g. for "SubV7" t is 0: the loop above gives "♯IV", "♯IVmaj7" and "♯IV7" spelled with
        // sharps, and this adds "i" and "i7" on the tonic.
        emitter.emitTargetQualityRows (t, targetQuality, { "min", "min7" });
    }
} // namespace

// Offered in this order after a V7 in a major key.
const std::vector<DeceptiveRow>& deceptiveMajorRows()
{
    static const std::vector<DeceptiveRow> rows = []
    {
        const juce::String flat = flatSign;
        return std::vector<DeceptiveRow> {
            { 9, "min7", "vi7", 0, "diatonic" },
            { 4, "min7", "iii7", 0, "diatonic" },
            { 6, "m7b5", juce::String (sharpSign) + "iv" + halfDiminishedSign + "7", 1, "chromatic" },
            { 1, "maj7", flat + "IImaj7", -1, "chromatic" },
            { 8, "maj7", flat + "VImaj7", -1, "chromatic" },
            { 3, "maj7", flat + "IIImaj7", -1, "chromatic" },
            { 10, "maj7", flat + "VIImaj7", -1, "chromatic" },
        };
    }();
    return rows;
}

// In a key not exactly major, the tonic's major forms appear here as chromatic rows.
const std::vector<DeceptiveRow>& deceptiveMinorRows()
{
    static const std::vector<DeceptiveRow> rows = []
    {
        const juce::String flat = flatSign;
        return std::vector<DeceptiveRow> {
            { 8, "maj", flat + "VI", -1, "diatonic" },
            { 8, "maj7", flat + "VImaj7", -1, "diatonic" },
            { 0, "maj", "I", 0, "chromatic" },
            { 0, "maj7", "Imaj7", 0, "chromatic" },
        };
    }();
    return rows;
}

// The same degrees as the major-key rows, measured from a secondary target instead of from the
// tonic.
const std::vector<DegreeOffset>& deceptiveTargetOffsets()
{
    static const std::vector<DegreeOffset> offsets {
        { 9, "min7" }, { 4, "min7" }, { 6, "m7b5" }, { 1, "maj7" },
        { 8, "maj7" }, { 3, "maj7" }, { 10, "maj7" },
    };
    return offsets;
}

// Indexed by pitch class above the tonic, so the rows must stay twelve and in ascending order.
const std::vector<ChromaticDegree>& chromaticDegreeTable()
{
    static const std::vector<ChromaticDegree> table = []
    {
        const juce::String flat = flatSign;
        const juce::String sharp = sharpSign;
        return std::vector<ChromaticDegree> {
            { "I", {}, 0 },   { "II", flat, -1 },  { "II", {}, 0 },  { "III", flat, -1 },
            { "III", {}, 0 }, { "IV", {}, 0 },     { "IV", sharp, 1 }, { "V", {}, 0 },
            { "VI", flat, -1 }, { "VI", {}, 0 },   { "VII", flat, -1 }, { "VII", {}, 0 },
        };
    }();
    return table;
}

bool isSecondaryDominantInKey (const Chord& chord, const KeyInfo& key)
{
    if (chord.type != "secondary_dominant")
        return false;

    const auto root = pitchClassFromName (chord.root);
    const auto tonic = pitchClassFromName (key.root);

    // A seventh chord whose root plus a fourth lands on the tonic is the key's own V7, e.g. G (7)
    // + 5 = 12, which is 0 for C.
    if (chord.quality == "7")
        return (root + 5) % 12 != tonic;

    // A diminished seventh a semitone below the tonic is the key's leading-tone chord, e.g. B (11)
    // + 1 = 12, which is 0 for C.
    if (chord.quality == "dim7")
        return (root + 1) % 12 != tonic;

    return true;
}

DegreeNumeral chromaticDegreeNumeral (int semitones, const juce::String& quality)
{
    // pitchClassOf wraps negative and large offsets, so any int gives a valid index.
    const auto& row = chromaticDegreeTable()[(size_t) pitchClassOf (semitones)];
    auto numeral = row.prefix + row.degree;

    // "min" and "dim" only lower the case and add no suffix, so a diminished triad shows as a bare
    // lower-case numeral; "maj" stays upper case with no suffix.
    if (quality == "min" || quality == "min7" || quality == "dim" || quality == "m7b5")
        numeral = numeral.toLowerCase();

    if (quality == "min7" || quality == "7")
        numeral << "7";
    else if (quality == "maj7")
        numeral << "maj7";
    else if (quality == "m7b5")
        numeral << halfDiminishedSign << "7";

    return { numeral, row.direction };
}

std::vector<ChordSuggestion> suggestDeceptiveResolutions (const std::vector<Chord>& progression,
                                                          const KeyInfo& key)
{
    if (progression.empty())
        return {};

    const auto& last = progression.back();

    // Only a dominant-seventh quality can resolve deceptively here.
    if (last.quality != "7")
        return {};

    DeceptiveEmitter emitter (pitchClassFromName (key.root));

    // Tried in this order. A secondary dominant whose numeral lacks the "V7/" prefix falls through
    // to the tritone and V7 tests.
    if (isSecondaryDominantInKey (last, key) && last.numeral.startsWith ("V7/"))
    {
        emitSecondaryResolutions (emitter, last.numeral.substring (3));
    }
    else if (last.type == "tritone_sub")
    {
        emitSubstituteResolutions (emitter, last.numeral);
    }
    else if (romanNumeralFor (last, key).numeral == "V7")
    {
        // Any mode other than exactly "major" takes the minor rows.
        const auto& rows = key.mode == "major" ? deceptiveMajorRows() : deceptiveMinorRows();

        for (const auto& row : rows)
            emitter.emitRow (row);
    }

    return std::move (emitter.output);
}

} // namespace harvane
