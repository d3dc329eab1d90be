/*
 * Three passes over a detected progression that judge each chord by its successor, in scale
 * degrees (semitones above the key's tonic). markSecondaryDominants retypes dominant sevenths that
 * resolve. applyAugmentedSixthReadings rewrites chords on a minor key's flat sixth as Italian,
 * French or German sixths. applyNeapolitanReadings marks major chords on the flat second. The
 * later passes skip chords already typed "secondary_dominant", and the Neapolitan pass also skips
 * "chromatic", so an earlier pass's reading is kept.
 */
#include "theory/DetectedReadings.h"

#include "theory/ChordSymbol.h"
#include "theory/Glyphs.h"
#include "theory/NoteNames.h"
#include "theory/PitchClassSets.h"

#include <algorithm>

namespace harvane
{
namespace
{
    int degreeOf (const Chord& chord, int tonic)
    {
        // Degree of the chord's root above the tonic, folded by pitchClassOf: A in C major gives
        // 9.
        return pitchClassOf (pitchClassFromName (chord.root) - tonic);
    }

    struct Resolution
    {
        int step;               // semitones above the reference degree
        const char* quality;
    };

    /** Substitutes for the target degree t that still resolve the secondary dominant, at t + step. */
    const std::vector<Resolution>& targetSubstitutes()
    {
        // Steps are counted from the target: for A7 in C the target is D (2), so {9,"min7"}
        // accepts Bm7 (11) and {4,"min7"} accepts F#m7 (6).
        static const std::vector<Resolution> rows {
            { 9, "min7" }, { 4, "min7" }, { 6, "m7b5" },
            { 1, "maj7" }, { 8, "maj7" }, { 3, "maj7" }, { 10, "maj7" }
        };
        return rows;
    }

    /** Moves from the dominant itself (its own degree + step) that still read as a resolution. */
    const std::vector<Resolution>& stepwiseResolutions()
    {
        // Steps are counted from the dominant: for A7 (9), {2,"min7"} accepts Bm7 (11), {1,"maj"}
        // Bb (10), {-4,"maj"} F (5), {-1,"maj"} Ab (8).
        static const std::vector<Resolution> rows {
            { 2, "min7" },
            { 1, "maj" }, { 1, "maj7" },
            { -4, "maj" }, { -4, "maj7" },
            { -1, "maj" }, { -1, "maj7" }
        };
        return rows;
    }

    bool matchesAny (const std::vector<Resolution>& rows, int reference, int degree, const juce::String& quality)
    {
        return std::any_of (rows.begin(), rows.end(), [&] (const Resolution& row)
        {
            // The quality must equal the row's exactly; a "min" chord does not match a "min7" row.
            return degree == pitchClassOf (reference + row.step) && quality == row.quality;
        });
    }

    bool isMinorKey (const KeyInfo& key) { return key.mode == "minor"; }
} // namespace

void markSecondaryDominants (std::vector<Chord>& progression, const KeyInfo& key)
{
    if (progression.size() < 2)
        return;

    const auto tonic = pitchClassFromName (key.root);
    // Degrees that can be tonicised: ii, iii, IV, V, vi in major; III, iv, v, VI, VII otherwise.
    const std::vector<int> targets = key.mode == "major" ? std::vector<int> { 2, 4, 5, 7, 9 }
                                                         : std::vector<int> { 3, 5, 7, 8, 10 };

    for (size_t i = 0; i + 1 < progression.size(); ++i)
    {
        auto& chord = progression[i];
        const auto& next = progression[i + 1];

        // Only quality exactly "7" qualifies; rests and chords already marked are passed over.
        if (chord.quality != "7" || chord.root.isEmpty() || next.root.isEmpty()
            || chord.type == "secondary_dominant")
            continue;

        const auto degree = degreeOf (chord, tonic);
        // The target lies a fifth below: A7 in C is degree 9, target 2 (D); G7 gives target 0 and
        // is skipped.
        const auto target = pitchClassOf (degree - 7);

        // The key's own V7 is a primary dominant, and only diatonic degrees are tonicised.
        if (target == 0 || std::find (targets.begin(), targets.end(), target) == targets.end())
            continue;

        const auto nextDegree = degreeOf (next, tonic);

        // The next chord may sit on the target in any quality, or match a substitute row (from the
        // target) or a stepwise row (from the dominant).
        if (nextDegree == target
            || matchesAny (targetSubstitutes(), target, nextDegree, next.quality)
            || matchesAny (stepwiseResolutions(), degree, nextDegree, next.quality))
            chord.type = "secondary_dominant";
    }
}

void applyAugmentedSixthReadings (std::vector<Chord>& progression, const KeyInfo& key)
{
    if (progression.size() < 2 || ! isMinorKey (key))
        return;

    const auto tonic = pitchClassFromName (key.root);
    // The flat sixth: tonic C (0) gives 8, A♭.
    const auto bass = pitchClassOf (tonic + 8);
    const auto bassName = noteNameForPitchClass (bass, true);

    for (size_t i = 0; i + 1 < progression.size(); ++i)
    {
        auto& chord = progression[i];
        const auto& next = progression[i + 1];

        // The first recorded pitch class is taken as the bass, so only a chord with the flat sixth
        // lowest can qualify.
        if (chord.type == "secondary_dominant" || chord.pitchClasses.empty()
            || pitchClassOf (chord.pitchClasses.front()) != bass || next.root.isEmpty())
            continue;

        bool present[12] = {};

        // Intervals above the bass: A♭ C F# gives 0, 4 and 10.
        for (auto pc : chord.pitchClasses)
            present[pitchClassOf (pc - bass)] = true;

        // Major third and augmented sixth above the bass are the chord; only the augmented
        // fourth (French) or the perfect fifth (German) may join them.
        const auto onlyAugmentedSixthTones = [&]
        {
            for (int interval = 0; interval < 12; ++interval)
                if (present[interval] && interval != 0 && interval != 4 && interval != 6
                    && interval != 7 && interval != 10)
                    return false;

            return true;
        }();

        // Bass, major third and augmented sixth are required, and the fourth and fifth cannot both
        // be present: A♭ C D F# (0, 4, 6, 10) reads as "fr6".
        if (! (present[0] && present[4] && present[10]) || ! onlyAugmentedSixthTones
            || (present[6] && present[7]))
            continue;

        const auto nextDegree = degreeOf (next, tonic);

        if (nextDegree != 7 && nextDegree != 0)
            continue;

        const char* quality = present[6] ? "fr6" : (present[7] ? "ger6" : "it6");
        const char* name = present[6] ? "Fr" : (present[7] ? "Ger" : "It");

        // The detected root is replaced by the bass, and extensions and inversion are cleared, so
        // the display is just root plus quality.
        chord.root = bassName;
        chord.quality = quality;
        chord.extensions.clear();
        chord.inversion = 0;
        chord.display = chordSymbol (chord.root, chord.quality, {});
        chord.type = "chromatic";
        chord.numeral = juce::String (name) + superscriptPlus + superscriptSix;
    }
}

void applyNeapolitanReadings (std::vector<Chord>& progression, const KeyInfo& key)
{
    if (progression.size() < 2 || ! isMinorKey (key))
        return;

    const auto tonic = pitchClassFromName (key.root);

    for (size_t i = 0; i + 1 < progression.size(); ++i)
    {
        auto& chord = progression[i];
        const auto& next = progression[i + 1];

        if (chord.root.isEmpty() || next.root.isEmpty() || chord.quality != "maj"
            || chord.type == "secondary_dominant" || chord.type == "chromatic"
            || degreeOf (chord, tonic) != 1)
            continue;

        const auto nextDegree = degreeOf (next, tonic);
        // Degree 11 is the leading tone: in C minor, B "dim", "dim7" or "m7b5".
        const auto toLeadingToneDiminished = nextDegree == 11
                                             && (next.quality == "dim" || next.quality == "dim7"
                                                 || next.quality == "m7b5");

        if (nextDegree != 7 && ! toLeadingToneDiminished)
            continue;

        chord.type = "chromatic";
        chord.numeral = chord.inversion == 1 ? "N6" : "N";
    }
}

} // namespace harvane
