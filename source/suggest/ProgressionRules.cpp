/*
 * Raises suggestion scores by what usually follows the context chord. applyProgressionBoosts reads
 * the context once through readContext and collects the rule rows that hold through rulesAfter. It
 * then turns each suggestion's root and quality into a degree-and-quality pair and raises its
 * score to the score of any matching rule. Two further steps follow: a 0.6 floor for diatonic
 * chords after a diatonic chord in a major key, and a cadential 6-4 step. Most changes only raise
 * a score through raiseTo. The cadential step can also cap the tonic at 0.45 and sets minor-key
 * predominants to exactly 0.6. Because it runs last, its values override the earlier raises.
 */
#include "suggest/ProgressionRules.h"

#include "theory/Glyphs.h"
#include "theory/Keys.h"
#include "theory/NoteNames.h"

#include <algorithm>

namespace harvane
{

namespace
{
    using Chords = std::vector<DegreeQuality>;

    bool contains (const Chords& chords, const DegreeQuality& chord)
    {
        // Equality of DegreeQuality decides membership; the lists are short, so a linear search is
        // used.
        return std::find (chords.begin(), chords.end(), chord) != chords.end();
    }

    // The degree sets of the fixed rules that follow the two tables.
    const Chords& dominantSeventhsOnTonicAndFourth()
    {
        // Dominant sevenths on the tonic (0) and fourth degree (5). The diatonic floor never
        // raises these.
        static const Chords chords { { 0, "7" }, { 5, "7" } };
        return chords;
    }

    const Chords& majorDominant()
    {
        static const Chords chords { { 7, "maj" }, { 7, "7" } };
        return chords;
    }

    const Chords& minorDominant()
    {
        static const Chords chords { { 7, "min" }, { 7, "min7" } };
        return chords;
    }

    const Chords& minorKeyPredominants()
    {
        // The ii and iv degrees (2 and 5) as minor chords, plus the major IV and IV7 at 5.
        static const Chords chords { { 2, "min" }, { 2, "min7" }, { 5, "maj" }, { 5, "7" } };
        return chords;
    }

    /** A plain chord of the list: hybrids, polychords, secondary dominants and substitutes carry
        their own resolution logic and are never raised by the rule tables.
    */
    bool isEligibleForRules (const ChordSuggestion& s)
    {
        // A chord with an upper root (a polychord) or a bass (a slash or hybrid chord) is excluded
        // here, as are the two named categories.
        return s.upperRoot.isEmpty() && s.bass.isEmpty()
            && s.category != "secondary_dominant" && s.category != "tritone_sub";
    }

    /** What the pass learns once from the context chord before walking the list. */
    struct ContextReading
    {
        bool isMajor = false;
        bool isDiatonic = false;
        bool afterCadential64 = false;
        bool isSecondary = false;
        int rootPc = 0;
        int tonicPc = 0;
        DegreeQuality degree;
    };

    ContextReading readContext (const Chord& context, const KeyInfo& key)
    {
        ContextReading r;
        r.isMajor = key.mode == "major";
        r.isDiatonic = romanNumeralFor (context, key).isDiatonic;
        r.rootPc = pitchClassFromName (context.root);
        r.tonicPc = pitchClassFromName (key.root);
        r.degree = chordIntervalFromKey (context, key);
        // A cadential 6-4 is a major or minor triad on the tonic, in second inversion, whose
        // numeral is tagged "(6-4)", e.g. C/G in C major.
        r.afterCadential64 = context.inversion == 2
                          && context.numeral.contains ("(6-4)")
                          && r.rootPc == r.tonicPc
                          && (context.quality == "maj" || context.quality == "min");
        // Both secondary dominants and tritone substitutes are matched against the secondary table
        // by their numeral.
        r.isSecondary = context.type == "secondary_dominant" || context.type == "tritone_sub";
        return r;
    }

    void raiseTo (ChordSuggestion& s, double value)
    {
        // Keeps the higher score, so a later, weaker rule never undoes an earlier, stronger one.
        s.score = std::max (s.score, value);
    }

    /** The candidates one rule raises after this context, and to what score. */
    struct ApplicableRule
    {
        // Points into the function-local static tables below, so it stays valid for the whole
        // pass.
        const Chords* targets;
        double score;
    };

    /** Which rows of the two tables hold after this context chord; the same for every candidate,
        so the tables are read once per pass rather than once per suggestion.
    */
    std::vector<ApplicableRule> rulesAfter (const Chord& context, const ContextReading& ctx)
    {
        std::vector<ApplicableRule> rules;

        // For example, context Dm in C major is (2, "min"), which matches the first row, so Dbmaj7
        // (1, "maj7") is raised to 0.6.
        for (const auto& rule : progressionRules())
            if (ruleScopeMatches (rule.scope, ctx.isMajor) && contains (rule.from, ctx.degree))
                rules.push_back ({ &rule.to, rule.score });

        // Secondary rules compare the context's numeral string exactly, e.g. "V7/ii" in a major
        // key.
        if (ctx.isSecondary)
            for (const auto& rule : secondaryResolutionRules())
                if (ruleScopeMatches (rule.scope, ctx.isMajor) && context.numeral == rule.numeral)
                    rules.push_back ({ &rule.targets, rule.score });

        return rules;
    }

    /** Whether chords of the key read as diatonic, remembered per root degree and quality: the
        reading depends on nothing else, and many suggestions share one.
    */
    class DiatonicReadings
    {
    public:
        // Keeps a reference to the key, so the object must not outlive the KeyInfo it was built
        // from; here it lives only for one pass.
        explicit DiatonicReadings (const KeyInfo& k) : key (k) {}

        bool isDiatonic (const ChordSuggestion& s, const DegreeQuality& degree)
        {
            // A root off the key's scale never reads as a chord of the key.
            const auto& table = diatonicTableForMode (key.mode);

            // A semitone distance with no row in the key's table, e.g. 1 (Db) in C major, is
            // answered without calling romanNumeralFor.
            if (std::none_of (table.begin(), table.end(),
                              [&] (const DiatonicChord& row) { return row.semitone == degree.semitones; }))
                return false;

            // Cached answers are keyed by semitones and quality together. Two suggestions spelled
            // differently on the same degree share one answer.
            for (const auto& [known, diatonic] : readings)
                if (known == degree)
                    return diatonic;

            // One probe chord is reused for every lookup; only its root and quality are
            // overwritten.
            probe.root = s.root;
            probe.quality = s.quality;
            const auto diatonic = romanNumeralFor (probe, key).isDiatonic;
            readings.emplace_back (degree, diatonic);
            return diatonic;
        }

    private:
        const KeyInfo& key;
        Chord probe;
        std::vector<std::pair<DegreeQuality, bool>> readings;
    };

    void applyCadential64 (ChordSuggestion& s, const DegreeQuality& candidate, bool eligible,
                           const ContextReading& ctx)
    {
        // The 6-4 already holds the tonic; resolving to it again undoes the cadence.
        if (pitchClassFromName (s.root) == ctx.tonicPc)
        {
            s.score = std::min (s.score, 0.45);
            return;
        }

        if (! eligible)
            return;

        // V and V7 reach 0.8 in any key; in a minor key the minor v and v7 do too.
        if (contains (majorDominant(), candidate) || (! ctx.isMajor && contains (minorDominant(), candidate)))
            raiseTo (s, 0.8);
        else if (! ctx.isMajor && contains (minorKeyPredominants(), candidate))
            s.score = 0.6;
    }
} // namespace

const std::vector<ProgressionRule>& progressionRules()
{
    using namespace ruleScope;

    // Each row gives a scope, the context degrees it follows, the candidate degrees it raises, and
    // a score. For example, after Ab (8, "maj") in C major, Bb or Bb7 (10) rise to 0.8.
    static const std::vector<ProgressionRule> rules
    {
        { majorKeys, { { 2, "min" }, { 2, "min7" } },                  { { 1, "maj7" } }, 0.6 },
        { majorKeys, { { 1, "maj" }, { 1, "maj7" } },                  { { 0, "maj" }, { 0, "maj7" } }, 0.6 },
        { majorKeys, { { 8, "maj" }, { 8, "maj7" } },                  { { 10, "maj" }, { 10, "7" } }, 0.8 },
        { majorKeys, { { 1, "7" } },                                   { { 6, "maj7" } }, 0.8 },
        { majorKeys, { { 10, "maj" }, { 10, "7" }, { 10, "maj7" } },   { { 5, "maj" }, { 5, "maj7" } }, 0.6 },
        { majorKeys, { { 10, "maj" }, { 10, "7" } },                   { { 7, "maj" }, { 7, "7" } }, 0.6 },
        { majorKeys, { { 0, "maj" }, { 0, "maj7" } },                  { { 10, "7" } }, 0.6 },
        { majorKeys, { { 0, "maj" }, { 0, "maj7" }, { 0, "6" } },      { { 7, "min" }, { 7, "min7" } }, 0.6 },
        { majorKeys, { { 7, "min" }, { 7, "min7" } },
                     { { 5, "maj" }, { 5, "maj7" }, { 7, "maj" }, { 7, "7" },
                       { 9, "min" }, { 9, "min7" }, { 2, "min" }, { 2, "min7" } }, 0.6 },
        { anyKey,    { { 5, "min" }, { 5, "min7" } },                  { { 10, "7" } }, 0.8 },
        { anyKey,    { { 3, "maj" }, { 3, "maj7" }, { 3, "7" } },      { { 6, "dim" }, { 6, "dim7" } }, 0.6 },
        { anyKey,    { { 6, "dim" }, { 6, "dim7" } },
                     { { 7, "maj" }, { 7, "7" }, { 7, "min" }, { 7, "min7" } }, 0.8 },
        { minorKeys, { { 1, "maj" }, { 1, "maj7" } },
                     { { 0, "min" }, { 0, "minmaj7" }, { 7, "maj" }, { 7, "7" } }, 0.8 },
        { minorKeys, { { 1, "maj" }, { 1, "maj7" } },                  { { 3, "maj" }, { 3, "maj7" } }, 0.6 },
        { minorKeys, { { 8, "maj" }, { 8, "maj7" }, { 2, "m7b5" }, { 3, "maj" }, { 3, "maj7" } },
                     { { 1, "maj7" } }, 0.8 },
        { minorKeys, { { 0, "min" }, { 0, "min7" } },                  { { 2, "min" }, { 2, "min7" } }, 0.8 },
        { minorKeys, { { 2, "min" }, { 2, "min7" } },
                     { { 0, "min" }, { 0, "min7" }, { 7, "maj" }, { 7, "7" }, { 5, "maj" }, { 5, "7" } }, 0.8 },
        { minorKeys, { { 0, "min" }, { 0, "min7" } },                  { { 5, "maj" }, { 5, "7" } }, 0.8 },
        { minorKeys, { { 5, "maj" }, { 5, "7" } },
                     { { 0, "min" }, { 0, "min7" }, { 7, "maj" }, { 7, "7" },
                       { 3, "maj" }, { 3, "maj7" }, { 10, "maj" }, { 10, "maj7" } }, 0.8 },
    };

    return rules;
}

const std::vector<SecondaryResolutionRule>& secondaryResolutionRules()
{
    using namespace ruleScope;

    // Built by a lambda so the numerals that need flatSign and diminishedSign are assembled once.
    // Several numerals have a 0.8 row and a 0.6 row; both are collected, and raiseTo leaves each
    // candidate with the higher one.
    static const std::vector<SecondaryResolutionRule> rules = []
    {
        const auto flatIII = "V7/" + flatSign + "III";
        const auto flatVI = "V7/" + flatSign + "VI";
        const auto leadingToneSeventh = "vii" + diminishedSign + "7/";

        return std::vector<SecondaryResolutionRule>
        {
            { minorKeys, "V7/iv",   { { 5, "maj" }, { 5, "7" }, { 5, "min" }, { 5, "min7" } }, 0.8 },
            { minorKeys, "V7/iv",   { { 2, "min" }, { 2, "min7" }, { 10, "maj" }, { 10, "7" } }, 0.6 },
            { minorKeys, "V7/N",    { { 1, "maj7" } }, 0.8 },
            { minorKeys, "V7/N",    { { 7, "maj" }, { 7, "7" }, { 7, "min" }, { 7, "min7" },
                                      { 10, "maj" }, { 10, "7" } }, 0.6 },
            { minorKeys, flatIII,   { { 3, "maj" }, { 3, "maj7" } }, 0.8 },
            { minorKeys, flatIII,   { { 0, "min" }, { 0, "min6" }, { 0, "min7" } }, 0.6 },
            { minorKeys, flatVI,    { { 8, "maj" }, { 8, "maj7" } }, 0.8 },
            { minorKeys, flatVI,    { { 5, "min" }, { 5, "min7" }, { 2, "min" }, { 2, "min7" },
                                      { 5, "maj" }, { 5, "7" } }, 0.6 },
            { minorKeys, "V7/v",    { { 7, "min" }, { 7, "min7" }, { 7, "maj" }, { 7, "7" } }, 0.8 },
            { minorKeys, "V7/v",    { { 0, "min" }, { 0, "min6" }, { 0, "min7" } }, 0.6 },
            { majorKeys, "V7/vi",   { { 9, "min" }, { 9, "min7" }, { 2, "min" }, { 2, "min7" } }, 0.8 },
            { majorKeys, "V7/V",    { { 9, "min" }, { 9, "min7" } }, 0.6 },
            { majorKeys, "V7/ii",   { { 2, "min" }, { 2, "min7" } }, 0.8 },
            { majorKeys, "V7/iii",  { { 4, "min" }, { 4, "min7" } }, 0.8 },
            { majorKeys, "V7/ii",   { { 7, "maj" }, { 7, "7" } }, 0.6 },
            { majorKeys, "V7/iii",  { { 9, "min" }, { 9, "min7" } }, 0.6 },
            { majorKeys, "V7/IV",   { { 5, "maj" }, { 5, "maj7" } }, 0.8 },
            { majorKeys, "SubV7/IV", { { 5, "maj" }, { 5, "maj7" } }, 0.8 },
            { majorKeys, leadingToneSeventh + "IV", { { 5, "maj" }, { 5, "maj7" } }, 0.8 },
            { majorKeys, "V7/V",    { { 4, "min" }, { 4, "min7" } }, 0.6 },
            { majorKeys, "SubV7/V", { { 4, "min" }, { 4, "min7" } }, 0.6 },
            { majorKeys, leadingToneSeventh + "V", { { 4, "min" }, { 4, "min7" } }, 0.6 },
            { majorKeys, "V7/N",    { { 1, "maj" }, { 1, "maj7" } }, 0.8 },
        };
    }();

    return rules;
}

bool ruleScopeMatches (int scope, bool isMajor)
{
    // A scope value other than the three named ones never matches.
    return scope == ruleScope::anyKey
        || (scope == ruleScope::majorKeys && isMajor)
        || (scope == ruleScope::minorKeys && ! isMajor);
}

void applyProgressionBoosts (std::vector<ChordSuggestion>& suggestions, const Chord& context,
                             const KeyInfo& key)
{
    // A rest or placeholder has no root and leaves every score unchanged.
    if (context.root.isEmpty())
        return;

    const auto ctx = readContext (context, key);
    const auto rules = rulesAfter (context, ctx);
    // The diatonic floor applies only in a major key after a context chord that analyses as
    // diatonic.
    const auto raiseDiatonicFloor = ctx.isMajor && ctx.isDiatonic;
    DiatonicReadings readings (key);

    for (auto& s : suggestions)
    {
        // The candidate's degree comes from its root and quality, the same form the rule lists
        // use.
        const auto candidate = rootIntervalAndQuality (s.root, s.quality, key);
        const auto eligible = isEligibleForRules (s);

        // Ineligible suggestions skip the rule tables but still pass through the floor and the
        // cadential step below.
        if (eligible)
            for (const auto& rule : rules)
                if (contains (*rule.targets, candidate))
                    raiseTo (s, rule.score);

        // In a major key, after a chord of the key, the other chords of the key stay in reach.
        if (raiseDiatonicFloor && pitchClassFromName (s.root) != ctx.rootPc
            && ! contains (dominantSeventhsOnTonicAndFourth(), candidate)
            && readings.isDiatonic (s, candidate))
            raiseTo (s, 0.6);

        // Runs last so its 0.45 cap on the tonic and its 0.6 for minor-key predominants take
        // effect over the raises above.
        if (ctx.afterCadential64)
            applyCadential64 (s, candidate, eligible, ctx);
    }
}

} // namespace harvane
