#include <gtest/gtest.h>

#include "suggest/PivotSuggestions.h"
#include "suggest/SuggestionOrchestrator.h"
#include "theory/ChordSymbol.h"
#include "theory/Glyphs.h"
#include "theory/NoteNames.h"
#include "NumeralGlyphs.h"
#include "SuggestionExpectations.h"

namespace harvane
{

using testing::dim;
using testing::flat;
using testing::key;
using testing::sharp;

namespace
{

const juce::StringArray tabs { "diatonic", "secondary", "modal", "chromatic", "tritone", "deceptive", "polychord" };

/** The 24 keys, each tonic written as its key signature writes it. */
std::vector<KeyInfo> signatureKeys()
{
    std::vector<KeyInfo> keys;

    for (auto* tonic : { "C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B" })
        keys.push_back (key (tonic, "major"));

    for (auto* tonic : { "C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B" })
        keys.push_back (key (tonic, "minor"));

    return keys;
}

/** A display that no longer starts with the root (or, for a polychord, with its upper chord and
    then the lower chord on the root) means a name was changed in one place only. */
bool displayFollowsRoot (const ChordSuggestion& s)
{
    if (s.upperRoot.isNotEmpty())
        return s.display == chordSymbol (s.upperRoot, s.upperQuality, {}) + " | " + chordSymbol (s.root, s.quality, {});

    if (! s.display.startsWith (s.root))
        return false;

    for (const auto& variant : s.variants)
        if (! variant.display.startsWith (s.root))
            return false;

    return true;
}

} // namespace

TEST (SuggestionNamesInKey, EachKeyNamesItsChordsWithTheLettersOfTheirNumerals)
{
    // Written out by hand: the name a musician reads for a numeral in a key. Sharp keys, flat
    // keys and minor keys; names that need the key's own letter even where the other spelling
    // is the more common note name (Cb, E#, B#, Fb), and names with no single-accidental
    // spelling, which keep the generator's ("A" for ♭VI of Db major, not Bbb).
    struct Case
    {
        KeyInfo key;
        std::vector<Chord> progression;
        juce::String numeral, display;
    };

    const auto maj = [] (const char* root) { return std::vector<Chord> { Chord (root, "maj") }; };
    const auto min = [] (const char* root) { return std::vector<Chord> { Chord (root, "min") }; };
    const auto dom = [] (const char* root) { return std::vector<Chord> { Chord (root, "7") }; };

    const std::vector<Case> cases {
        // Sharp keys.
        { key ("A", "major"),  {},          "V7/ii",              "F#7" },
        { key ("A", "major"),  {},          "V7/vi",              "C#7" },
        { key ("B", "major"),  {},          "V7/iii",             "A#7" },
        { key ("F#", "major"), {},          "vii" + dim,          "E#" + dim },
        { key ("E", "major"),  {},          sharp + "i" + dim + "7", "E#" + dim + "7" },
        { key ("E", "major"),  {},          flat + "VI",          "C" },
        // Flat keys.
        { key ("Bb", "major"), {},          flat + "VI",          "Gb" },
        { key ("Db", "major"), {},          flat + "VI",          "A" },
        { key ("Db", "major"), {},          "I7",                 "Db7" },
        { key ("G", "major"),  {},          "V7/N",               "Eb7" },
        { key ("Eb", "major"), maj ("Eb"),  "V|Imaj7",            "Bb | Ebmaj7" },
        { key ("Eb", "major"), maj ("Ab"),  "II|IVmaj7",          "Bb | Abmaj7" },
        { key ("Eb", "major"), dom ("Bb"),  flat + "ii|V7",       "Cbm | Bb7" },
        { key ("Eb", "major"), dom ("Bb"),  flat + "V|V7",        "Fb | Bb7" },
        { key ("Ab", "major"), dom ("Eb"),  "v|V7",               "Bbm | Eb7" },
        // Minor keys.
        { key ("Eb", "minor"), {},          flat + "VI",          "Cb" },
        { key ("Eb", "minor"), min ("Eb"),  "v|i7",               "Bbm | Ebm7" },
        { key ("C", "minor"),  min ("C"),   flat + "VII|i7",      "Bb | Cm7" },
        { key ("C#", "minor"), {},          "V7",                 "G#7" },
        { key ("C#", "minor"), {},          "vii" + dim + "7",    "B#" + dim + "7" },
        { key ("F", "minor"),  min ("Bb"),  "ii|iv7",             "Cm | Bbm7" },
        { key ("A", "minor"),  dom ("E"),   "v" + dim + "|V7",   "B" + dim + " | E7" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((c.key.getDisplayName() + ": " + c.numeral).toStdString());
        juce::StringArray displays;

        for (const auto& tab : tabs)
            for (const auto& s : generateSuggestions (c.progression, c.key, tab))
                if (s.numeral == c.numeral)
                    displays.addIfNotAlreadyThere (s.display);

        EXPECT_EQ (displays.joinIntoString (", "), c.display);
    }
}

TEST (SuggestionNamesInKey, PivotsAreNamedInTheKeyTheyLeadInto)
{
    struct Case
    {
        KeyInfo from, to;
        juce::String numeral, display;
    };

    // The chosen chord lives in the second key and keeps the numeral after the arrow.
    const std::vector<Case> cases {
        { key ("C", "major"),  key ("E", "major"),  flat + "iii" + dim + arrowSeparator + "vii" + dim, "D#" + dim },
        { key ("Db", "major"), key ("E", "major"),  flat + "III" + arrowSeparator + "I",               "E" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((c.from.getDisplayName() + " to " + c.to.getDisplayName() + ": " + c.numeral).toStdString());
        juce::StringArray displays;
        auto pivots = suggestPivotChords (c.from, c.to);

        for (const auto& group : suggestChromaticPivots (c.from, c.to))
            pivots.insert (pivots.end(), group.suggestions.begin(), group.suggestions.end());

        for (const auto& s : pivots)
            if (s.numeral == c.numeral)
                displays.addIfNotAlreadyThere (s.display);

        EXPECT_EQ (displays.joinIntoString (", "), c.display);
    }
}

TEST (SuggestionNamesInKey, EveryDisplayFollowsTheNameItsRootWasGivenInEveryKeyAndTab)
{
    juce::StringArray problems;

    for (const auto& k : signatureKeys())
    {
        const std::vector<Chord> afterTonic { Chord (k.root, k.mode == "major" ? "maj" : "min") };
        const std::vector<Chord> afterDominant { Chord (noteNameForPitchClass ((pitchClassFromName (k.root) + 7) % 12, k.keyPrefersFlats()), "7") };

        for (const auto& tab : tabs)
            for (const auto* progression : { &afterTonic, &afterDominant })
                for (const auto& s : generateSuggestions (*progression, k, tab))
                    if (! displayFollowsRoot (s))
                        problems.add (k.getDisplayName() + " " + tab + ": \"" + s.display + "\" of root " + s.root);
    }

    EXPECT_TRUE (problems.isEmpty()) << problems.joinIntoString ("\n").toStdString();
}

} // namespace harvane
