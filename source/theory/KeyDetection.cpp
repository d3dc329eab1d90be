#include "theory/KeyDetection.h"

#include "theory/KeySignatures.h"
#include "theory/Keys.h"
#include "theory/NoteNames.h"
#include "theory/PitchClass.h"

namespace harvane
{

namespace
{
    // Scores are counted in tenths so that candidates whose contributions arrive in a different
    // order still tie exactly, and the earlier candidate wins as it should.
    constexpr int openingChordFits = 20;
    constexpr int chordFits = 10;
    constexpr int chordOnDegree = 3;
    constexpr int openingTonicBonus = 15;
    constexpr double bestScorePerChord = 25.0;

    int scoreCandidate (const std::vector<Chord>& progression, const std::vector<int>& rootPitchClasses,
                        int tonic, const juce::String& mode)
    {
        const auto& table = diatonicTableForMode (mode);
        int score = 0;

        for (size_t i = 0; i < progression.size(); ++i)
        {
            const auto& chord = progression[i];
            const auto degree = pitchClassOf (rootPitchClasses[i] - tonic);

            for (const auto& row : table)
            {
                if (row.semitone != degree)
                    continue;

                if (chord.quality == row.quality)
                    score += i == 0 ? openingChordFits : chordFits;
                else
                    score += chordOnDegree;

                break;
            }
        }

        const auto& opening = progression.front();
        const auto tonicTriad = mode == "major" ? "maj" : "min";

        if (rootPitchClasses.front() == tonic && opening.quality == tonicTriad)
            score += openingTonicBonus;

        return score;
    }
}

KeyInfo detectKeyFromChords (const std::vector<Chord>& progression)
{
    if (progression.empty())
        return { "C", "major", 0.0 };

    // Roots are read once; all 24 candidates then work on pitch classes alone.
    std::vector<int> rootPitchClasses;
    rootPitchClasses.reserve (progression.size());

    for (const auto& chord : progression)
        rootPitchClasses.push_back (pitchClassFromName (chord.root));

    KeyInfo best;
    int bestScore = -1;

    for (int tonic = 0; tonic < 12; ++tonic)
    {
        for (const auto* mode : { "major", "minor" })
        {
            const auto score = scoreCandidate (progression, rootPitchClasses, tonic, mode);

            if (score > bestScore)
            {
                bestScore = score;
                best.root = keySignatureTonicName (tonic, mode);
                best.mode = mode;
            }
        }
    }

    best.score = juce::jlimit (0.0, 1.0, bestScore / (bestScorePerChord * (double) progression.size()));
    return best;
}

} // namespace harvane
