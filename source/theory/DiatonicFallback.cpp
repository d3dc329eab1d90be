/*
 * Picks the chord of a key that holds every given pitch class. It draws on a per-mode table of
 * candidates, each given as semitones above the tonic, a quality and a priority. Each row is
 * expanded to its chord tones, and rows missing any given pitch class are dropped. The rest are
 * scored by where the bass sits among those tones, with priority breaking ties. The winner is
 * respelled for the key and takes its inversion from the bass.
 */
#include "theory/DiatonicFallback.h"

#include "theory/ChordSpelling.h"
#include "theory/ChordSymbol.h"
#include "theory/NoteNames.h"
#include "theory/PitchClassSets.h"

#include <algorithm>

namespace harvane
{
namespace
{
    struct DiatonicFitRow
    {
        int semitones;
        const char* quality;
        int priority;   // lower wins between rows that fit the bass equally well
    };

    const std::vector<DiatonicFitRow>& diatonicFitRows (bool major)
    {
        // Rows are tried in this order. Only a strictly better score or priority replaces the
        // best, so between equal rows the earlier one wins.
        static const std::vector<DiatonicFitRow> majorRows {
            { 0, "maj", 1 }, { 0, "maj7", 1 }, { 0, "7", 3 },
            { 2, "min", 1 }, { 2, "min7", 1 }, { 2, "7", 4 },
            { 3, "maj", 2 }, { 3, "maj7", 2 },
            { 4, "min", 1 }, { 4, "min7", 1 }, { 4, "7", 4 },
            { 5, "maj", 1 }, { 5, "maj7", 1 }, { 5, "min", 2 },
            { 7, "maj", 1 }, { 7, "7", 1 }, { 7, "min", 2 },
            { 8, "maj", 2 }, { 8, "maj7", 2 },
            { 9, "min", 1 }, { 9, "min7", 1 }, { 9, "7", 4 },
            { 10, "maj", 3 }, { 10, "7", 3 },
            { 11, "dim", 1 }, { 11, "m7b5", 1 }, { 11, "7", 4 }
        };

        static const std::vector<DiatonicFitRow> minorRows {
            { 0, "min", 1 }, { 0, "min7", 1 }, { 0, "maj", 2 },
            { 2, "dim", 1 }, { 2, "m7b5", 1 }, { 2, "min", 2 },
            { 3, "maj", 1 }, { 3, "maj7", 1 },
            { 5, "min", 1 }, { 5, "min7", 1 }, { 5, "maj", 2 },
            { 7, "min", 1 }, { 7, "min7", 1 }, { 7, "maj", 1 }, { 7, "7", 1 },
            { 8, "maj", 1 }, { 8, "maj7", 1 },
            { 10, "maj", 1 }, { 10, "7", 1 },
            { 11, "dim", 2 }, { 11, "dim7", 2 },
            { 2, "7", 4 }, { 3, "7", 4 }, { 5, "7", 4 }, { 8, "7", 4 }, { 10, "7", 4 }
        };

        return major ? majorRows : minorRows;
    }

} // namespace

Chord diatonicChordContaining (const KeyInfo& key, const std::vector<int>& pitchClasses, int bassNote)
{
    // A single pitch class or none gives a rest.
    if (pitchClasses.size() < 2)
        return {};

    const auto tonic = pitchClassFromName (key.root);
    const auto bass = bassNote >= 0 ? pitchClassOf (bassNote) : -1;
    const DiatonicFitRow* best = nullptr;
    // Scores are never below 0, so starting at -1 lets the first fitting row win at once.
    int bestScore = -1, bestPriority = 999;

    // The mode is compared exactly with "major"; any other text uses the minor rows.
    for (const auto& row : diatonicFitRows (key.mode == "major"))
    {
        const auto tones = chordTonePitchClasses (tonic + row.semitones, row.quality);

        const auto holdsAll = std::all_of (pitchClasses.begin(), pitchClasses.end(),
                                           [&] (int pc) { return containsPitchClass (tones, pitchClassOf (pc)); });

        if (! holdsAll)
            continue;

        // The root in the bass fits best, then the third, then the fifth.
        auto score = 1;

        if (bass >= 0)
        {
            const auto position = std::find (tones.begin(), tones.end(), bass) - tones.begin();
            // The bass as root scores 4, as third 3, as fifth 2, as any later tone 1, and as no
            // chord tone 0. Without a bass every row scores 1, so priority alone decides. Example:
            // in C major, { 0, 4, 9 } over A gives A min a 4 and F maj7 a 3.
            score = position >= (long) tones.size() ? 0 : juce::jmax (1, 4 - (int) position);
        }

        if (score > bestScore || (score == bestScore && row.priority < bestPriority))
        {
            best = &row;
            bestScore = score;
            bestPriority = row.priority;
        }
    }

    if (best == nullptr)
        return {};

    // The root is wrapped into 0 to 11 before indexing the note names.
    const auto rootPitchClass = pitchClassOf (tonic + best->semitones);
    auto chord = respellChordForKey (Chord (noteNames()[(size_t) rootPitchClass], best->quality), key);

    if (bass >= 0)
    {
        const auto tones = chordTonePitchClasses (rootPitchClass, best->quality);
        const auto position = std::find (tones.begin(), tones.end(), bass) - tones.begin();

        // Position 0 is root position and leaves the inversion as constructed.
        if (position > 0 && position < (long) tones.size())
            chord.inversion = (int) position;
    }

    // The display symbol is built with no extensions.
    chord.display = chordSymbol (chord.root, chord.quality, {});
    return chord;
}

} // namespace harvane
