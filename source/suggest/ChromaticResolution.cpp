/*
 * Raises the scores of an already built suggestion list from the progression's last chord, mostly
 * for chromatic chords and the chords they lead to. applyChromaticBoosts reduces the last chord's
 * numeral to a few facts: its core degree, the degree a "V7/x" points to, and whether it sits on
 * iii or vi. It hands these to small passes and to static rule tables for major keys and for
 * diminished last chords. Each pass only lifts a score through score = max (score, value), and no
 * condition reads a score, so the final scores do not depend on the order of the passes. A
 * suggestion matched by several rules ends at the highest value.
 */
#include "suggest/ChromaticResolution.h"

#include "theory/Glyphs.h"
#include "theory/NoteNames.h"

#include <algorithm>

namespace harvane
{

namespace
{
    using Numerals = std::vector<juce::String>;

    /** Numerals after which a fixed set of numerals is lifted (major keys only). */
    struct ContextRaise
    {
        // Exact numerals of the last chord that select the row; matching is whole-string, so
        // "♯IV", "♯IV7" and "♯IVmaj7" each need their own entry.
        Numerals contexts;
        // Lifted in any category through raiseByNumerals, so a borrowed or chromatic chord with
        // one of these numerals rises too.
        Numerals numerals;
        double value = 0.0;
    };

    /** A diminished seventh used as a passing chord: its type and numeral, and the last chords
        it passes from.
    */
    struct PassingDiminished
    {
        // Must equal the suggestion's type as well as its numeral, so a chord with the same
        // numeral but another type is not lifted.
        juce::String type;
        juce::String numeral;
        // The last chords after which this passing chord rises to 0.92.
        Numerals contexts;
    };

    /** How a diminished chord the progression ends on resolves: the diatonic numerals it lifts,
        and optionally a secondary dominant lifted to 0.92 with them.
    */
    struct DiminishedResolution
    {
        // Both the seventh and the triad form of the diminished chord, so either one as the last
        // chord selects the row.
        Numerals contexts;
        Numerals numerals;
        double value = 0.0;
        // Empty means no secondary dominant; when set, only a "secondary_dominant" suggestion with
        // exactly this numeral rises, to 0.92.
        juce::String secondaryNumeral;
    };

    // Holds the glyph constants as strings so the tables below can be built by concatenation, e.g.
    // sharp + "iv" + dim + "7".
    struct NumeralSigns
    {
        juce::String flat { flatSign }, sharp { sharpSign }, dim { diminishedSign }, half { halfDiminishedSign };
    };

    // Built once by the lambda on first call and then shared; used only in major keys. Several
    // rows share a context and every matching row applies, e.g. after "♯IV" the I, IV7, V7, V7/iii
    // and ♭VI families all rise.
    const std::vector<ContextRaise>& raisedFourthAndMinorTonicRaises()
    {
        static const std::vector<ContextRaise> rows = []
        {
            const NumeralSigns g;
            const Numerals raisedFourth { g.sharp + "IV", g.sharp + "IVmaj7", g.sharp + "IV7", g.sharp + "iv" + g.half + "7" };
            const Numerals minorTonic { "i", "i7" };

            return std::vector<ContextRaise> {
                { raisedFourth, { "IV7", "iv7" }, 0.9 },
                { raisedFourth, { "I", "Imaj7" }, 0.95 },
                { raisedFourth, { "V7" }, 0.92 },
                { raisedFourth, { "V7/iii" }, 0.88 },
                { raisedFourth, { g.flat + "VI", g.flat + "VImaj7" }, 0.88 },
                { minorTonic, { "I", "Imaj7" }, 0.9 },
                { minorTonic, { g.flat + "III", g.flat + "IIImaj7" }, 0.88 },
                { minorTonic, { "IV7" }, 0.85 },
                { minorTonic, { "iv", "iv7" }, 0.9 },
                { minorTonic, { g.flat + "VI", g.flat + "VImaj7" }, 0.88 },
                { minorTonic, { g.flat + "II", g.flat + "IImaj7", "N" }, 0.82 },
            };
        }();
        return rows;
    }

    // After "IV" in a major key, for example, "♯iv°7" of type "diminished_ascending" rises to
    // 0.92, as a passing chord into V.
    const std::vector<PassingDiminished>& passingDiminishedSevenths()
    {
        static const std::vector<PassingDiminished> rows = []
        {
            const NumeralSigns g;
            return std::vector<PassingDiminished> {
                { "diminished_ascending", g.sharp + "i" + g.dim + "7", { "I", "Imaj7" } },
                { "diminished_ascending", g.sharp + "ii" + g.dim + "7", { "ii", "ii7" } },
                { "diminished_ascending", g.sharp + "iv" + g.dim + "7", { "IV", "IVmaj7" } },
                { "diminished_ascending", g.sharp + "v" + g.dim + "7", { "V", "V7" } },
                { "diminished_descending", g.flat + "iii" + g.dim + "7", { "iii", "iii7" } },
                { "diminished_embellishing", "i" + g.dim + "7", { "I", "Imaj7" } },
                { "diminished_embellishing", "v" + g.dim + "7", { "V", "V7" } },
            };
        }();
        return rows;
    }

    // Searched in order and the first matching row wins, e.g. after "♯i°7" the diatonic ii and ii7
    // rise to 0.95 and the secondary V7/V to 0.92.
    const std::vector<DiminishedResolution>& diminishedResolutionsInMajor()
    {
        static const std::vector<DiminishedResolution> rows = []
        {
            const NumeralSigns g;
            return std::vector<DiminishedResolution> {
                { { g.sharp + "i" + g.dim + "7", g.sharp + "i" + g.dim }, { "ii", "ii7" }, 0.95, "V7/V" },
                { { g.sharp + "ii" + g.dim + "7", g.sharp + "ii" + g.dim }, { "iii", "iii7", "I", "Imaj7" }, 0.92, {} },
                { { g.sharp + "iv" + g.dim + "7", g.sharp + "iv" + g.dim }, { "I(6-4)" }, 0.95, {} },
                { { g.sharp + "v" + g.dim + "7", g.sharp + "v" + g.dim }, { "vi", "vi7" }, 0.92, {} },
                { { g.flat + "iii" + g.dim + "7", g.flat + "iii" + g.dim }, { "ii", "ii7" }, 0.92, {} },
                { { "i" + g.dim + "7", "i" + g.dim }, { "I", "Imaj7" }, 0.95, {} },
                { { "v" + g.dim + "7", "v" + g.dim }, { "V", "V7" }, 0.95, {} },
            };
        }();
        return rows;
    }

    // Used for every mode other than exactly "major". The first row joins the ♯i and ♭iii
    // diminished chords, since both lead to the supertonic forms.
    const std::vector<DiminishedResolution>& diminishedResolutionsInOtherKeys()
    {
        static const std::vector<DiminishedResolution> rows = []
        {
            const NumeralSigns g;
            return std::vector<DiminishedResolution> {
                { { g.sharp + "i" + g.dim + "7", g.sharp + "i" + g.dim, g.flat + "iii" + g.dim + "7", g.flat + "iii" + g.dim },
                  { "ii" + g.half + "7", "ii", "ii7" }, 0.92, {} },
                { { g.sharp + "iv" + g.dim + "7", g.sharp + "iv" + g.dim }, { "V", "V7", "v", "v7" }, 0.92, {} },
                { { "i" + g.dim + "7", "i" + g.dim }, { "i", "i7", "i(maj7)" }, 0.95, {} },
                { { "v" + g.dim + "7", "v" + g.dim }, { "v", "v7", "V", "V7" }, 0.95, {} },
            };
        }();
        return rows;
    }

    // Exact, case-sensitive comparison by linear search; an empty list never matches.
    bool contains (const Numerals& numerals, const juce::String& numeral)
    {
        return std::find (numerals.begin(), numerals.end(), numeral) != numerals.end();
    }

    void raise (ChordSuggestion& suggestion, double value)
    {
        suggestion.score = std::max (suggestion.score, value);
    }

    /** A numeral compared by degree letters only: no leading accidental, lower case. */
    juce::String bareDegree (const juce::String& numeral)
    {
        // E.g. "♭VI" and "VI" both give "vi", so a chromatic mediant is matched to a secondary
        // target whatever its case or accidental.
        return stripLeadingAccidental (numeral).toLowerCase();
    }

    /** The key's own numerals that the rules refer to. */
    struct KeyNumerals
    {
        // In a key not exactly major, the supertonic carries the diminished sign and the
        // leading-tone seventh points at a minor "v".
        explicit KeyNumerals (bool major)
            : tonic (major ? "I" : "i"),
              supertonic (major ? "ii" : "ii" + juce::String (diminishedSign)),
              subdominant (major ? "IV" : "iv"),
              leadingToneOfDominant ("vii" + juce::String (diminishedSign) + (major ? "7/V" : "7/v"))
        {
        }

        juce::String tonic, supertonic, subdominant, leadingToneOfDominant;
    };

    void raiseNeapolitanAfterItsDominant (std::vector<ChordSuggestion>& suggestions, const juce::String& ctx)
    {
        // Only this exact numeral counts, and only the first "neapolitan" suggestion found is
        // lifted, to 0.98.
        if (ctx != "V7/N")
            return;

        for (auto& s : suggestions)
        {
            if (s.numeral == "N" && s.type == "neapolitan")
            {
                raise (s, 0.98);
                return;
            }
        }
    }

    void raiseChromaticPredominants (std::vector<ChordSuggestion>& suggestions, const juce::String& ctx,
                                     const juce::String& base, bool isMajor)
    {
        // The Neapolitan fits after the tonic, subdominant or submediant of the key's mode, or
        // after its own dominant.
        const Numerals neapolitanApproaches = isMajor ? Numerals { "I", "IV", "vi" } : Numerals { "i", "iv", "VI" };
        const auto neapolitanFits = contains (neapolitanApproaches, base) || ctx == "V7/N";
        // Augmented sixths fit after IV or VI in either case, whatever the mode.
        const auto augmentedSixthFits = contains ({ "IV", "iv", "VI", "vi" }, base);

        for (auto& s : suggestions)
        {
            if (s.category != "chromatic")
                continue;

            // Minor keys lift these predominants far more (0.88 and 0.85) than major keys (0.65
            // and 0.6).
            if (s.type == "neapolitan" && neapolitanFits)
                raise (s, isMajor ? 0.65 : 0.88);
            else if (s.type == "augmented_sixth" && augmentedSixthFits)
                raise (s, isMajor ? 0.6 : 0.85);
        }
    }

    void raiseChromaticMediants (std::vector<ChordSuggestion>& suggestions, const juce::String& ctx,
                                 bool baseIsTonic, const juce::String& secondaryTarget,
                                 bool afterMediantDegree, bool isMajor)
    {
        const auto flatSix = juce::String (flatSign) + "VI";

        for (auto& s : suggestions)
        {
            if (s.type != "chromatic_mediant")
                continue;

            if (baseIsTonic)
                raise (s, 0.85);

            // E.g. after "V7/vi" the target is "vi", so both "♭VI" and "VI", whose bare degree is
            // "vi", rise to 0.92.
            if (secondaryTarget.isNotEmpty() && bareDegree (s.numeral) == secondaryTarget)
                raise (s, 0.92);

            if (isMajor && ctx == "V7/vi" && s.numeral == flatSix)
                raise (s, 0.85);

            // After iii or vi every other mediant rises to 0.75; a mediant with the last chord's
            // own numeral keeps its score.
            if (afterMediantDegree && s.numeral != ctx)
                raise (s, 0.75);
        }
    }

    void raiseContinuationsOfMediantDegrees (std::vector<ChordSuggestion>& suggestions, const KeyNumerals& key)
    {
        for (auto& s : suggestions)
        {
            // Only diatonic chords continue here: the tonic rises to 0.9, and the supertonic and
            // subdominant of the key's mode to 0.65.
            if (s.category != "diatonic")
                continue;

            if (s.numeral == key.tonic)
                raise (s, 0.9);
            else if (s.numeral == key.supertonic || s.numeral == key.subdominant)
                raise (s, 0.65);
        }
    }

    void raisePassingDiminishedSevenths (std::vector<ChordSuggestion>& suggestions, const juce::String& ctx)
    {
        for (auto& s : suggestions)
            for (const auto& row : passingDiminishedSevenths())
                if (s.type == row.type && s.numeral == row.numeral && contains (row.contexts, ctx))
                    raise (s, 0.92);
    }

    void resolveDiminishedLastChord (std::vector<ChordSuggestion>& suggestions, const juce::String& ctx, bool isMajor)
    {
        const auto& rows = isMajor ? diminishedResolutionsInMajor() : diminishedResolutionsInOtherKeys();

        for (const auto& row : rows)
        {
            if (! contains (row.contexts, ctx))
                continue;

            raiseDiatonicByNumerals (suggestions, row.numerals, row.value);

            if (row.secondaryNumeral.isNotEmpty())
                raiseSecondaryByNumeral (suggestions, row.secondaryNumeral, 0.92);

            // Stops at the first matching row, so a last chord listed in two rows gets only the
            // first row's lifts.
            return;
        }
    }
} // namespace

void raiseByNumerals (std::vector<ChordSuggestion>& suggestions, const std::vector<juce::String>& numerals,
                      double value)
{
    for (auto& s : suggestions)
        if (contains (numerals, s.numeral))
            raise (s, value);
}

void raiseDiatonicByNumerals (std::vector<ChordSuggestion>& suggestions, const std::vector<juce::String>& numerals,
                              double value)
{
    for (auto& s : suggestions)
        if (s.category == "diatonic" && contains (numerals, s.numeral))
            raise (s, value);
}

void raiseSecondaryByNumeral (std::vector<ChordSuggestion>& suggestions, const juce::String& numeral, double value)
{
    for (auto& s : suggestions)
        if (s.category == "secondary_dominant" && s.numeral == numeral)
            raise (s, value);
}

juce::String numeralCore (const juce::String& numeral)
{
    // Only one suffix comes off, with "maj7" tested first, so "Imaj7" gives "I" rather than
    // "Imaj"; "I(6-4)" and "V7/vi" keep their tails.
    auto core = numeral;

    if (core.endsWith ("maj7"))
        core = core.dropLastCharacters (4);
    else if (core.endsWith ("7") || core.endsWith ("6"))
        core = core.dropLastCharacters (1);

    return stripLeadingAccidental (core);
}

void applyChromaticBoosts (std::vector<ChordSuggestion>& suggestions, const Chord& lastChord, const KeyInfo& key)
{
    // Any mode other than exactly "major" takes the minor values and tables.
    const auto isMajor = key.mode == "major";
    const KeyNumerals keyNumerals (isMajor);
    const auto& ctx = lastChord.numeral;
    // E.g. "iv7" in a minor key gives "iv", so a chromatic Neapolitan rises to 0.88 and an
    // augmented sixth to 0.85.
    const auto base = numeralCore (ctx);

    raiseNeapolitanAfterItsDominant (suggestions, ctx);
    raiseChromaticPredominants (suggestions, ctx, base, isMajor);

    const auto& quality = lastChord.quality;

    // After a Neapolitan or any augmented sixth, these rise to 0.95 in any category: the dominant,
    // the cadential 6-4 of either mode and the leading-tone seventh of the dominant.
    if (ctx == "N" || quality == "it6" || quality == "fr6" || quality == "ger6")
        raiseByNumerals (suggestions, { "V", "V7", "I(6-4)", "i(6-4)", keyNumerals.leadingToneOfDominant }, 0.95);

    const auto baseIsTonic = base == keyNumerals.tonic;
    // "V7/vi" gives "vi"; any other last chord gives an empty target, which raiseChromaticMediants
    // ignores.
    const auto secondaryTarget = ctx.startsWith ("V7/") ? bareDegree (ctx.substring (3)) : juce::String();
    // A chord of type "chromatic" is excluded. Accidentals and case are ignored, so a "♭VImaj7" of
    // another type counts as vi.
    const auto afterMediantDegree = lastChord.type != "chromatic"
                                    && contains ({ "iii", "vi", "iiimaj7", "vimaj7", "iii7", "vi7" }, bareDegree (ctx));

    raiseChromaticMediants (suggestions, ctx, baseIsTonic, secondaryTarget, afterMediantDegree, isMajor);

    if (afterMediantDegree)
        raiseContinuationsOfMediantDegrees (suggestions, keyNumerals);

    // The raised-fourth, borrowed-minor-tonic and passing-diminished rules apply only in major
    // keys.
    if (isMajor)
    {
        for (const auto& row : raisedFourthAndMinorTonicRaises())
            if (contains (row.contexts, ctx))
                raiseByNumerals (suggestions, row.numerals, row.value);

        raisePassingDiminishedSevenths (suggestions, ctx);
    }

    // Runs in every mode, on the table that matches the mode.
    resolveDiminishedLastChord (suggestions, ctx, isMajor);
}

} // namespace harvane
