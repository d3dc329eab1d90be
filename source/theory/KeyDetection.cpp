#include "theory/KeyDetection.h"

#include "theory/KeySignatures.h"
#include "theory/Keys.h"
#include "theory/NoteNames.h"
#include "theory/PitchClass.h"

#include <algorithm>
#include <array>
#include <iterator>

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

    const char* const modes[] = { "major", "minor" };

    /** For one mode, each degree (semitones above the tonic) that carries a triad of the key and
        that triad's quality; a degree listed twice counts with its first row. */
    struct DegreeQualities
    {
        std::array<const juce::String*, 12> qualityOnDegree {};

        explicit DegreeQualities (const juce::String& mode)
        {
            for (const auto& row : diatonicTableForMode (mode))
                if (row.semitone >= 0 && row.semitone < 12 && qualityOnDegree[(size_t) row.semitone] == nullptr)
                    qualityOnDegree[(size_t) row.semitone] = &row.quality;
        }
    };

    /** What scoring needs of one chord: its root's pitch class and, per mode, the degrees whose
        triad has the chord's quality (bit d for d semitones above the tonic). */
    struct ScoredChord
    {
        int rootPitchClass = 0;
        std::array<juce::uint16, 2> fittingDegrees {};
    };

    /** Scores all 24 candidates in one pass per candidate over plain numbers: the chord's
        qualities are compared with the tables once per distinct quality, not once per candidate
        and chord, which keeps key detection of a long progression cheap enough to run on every
        edit. */
    KeyInfo detectKey (const std::vector<const Chord*>& chords)
    {
        const DegreeQualities tables[] = { DegreeQualities (modes[0]), DegreeQualities (modes[1]) };
        std::array<juce::uint16, 2> degreesInKey {};

        for (size_t m = 0; m < 2; ++m)
            for (size_t degree = 0; degree < 12; ++degree)
                if (tables[m].qualityOnDegree[degree] != nullptr)
                    degreesInKey[m] |= (juce::uint16) (1u << degree);

        std::vector<std::pair<juce::String, std::array<juce::uint16, 2>>> fitsByQuality;
        std::vector<ScoredChord> scored;
        scored.reserve (chords.size());

        for (const auto* chord : chords)
        {
            auto known = std::find_if (fitsByQuality.begin(), fitsByQuality.end(),
                                       [chord] (const auto& entry) { return entry.first == chord->quality; });

            if (known == fitsByQuality.end())
            {
                std::array<juce::uint16, 2> fits {};

                for (size_t m = 0; m < 2; ++m)
                    for (size_t degree = 0; degree < 12; ++degree)
                        if (const auto* quality = tables[m].qualityOnDegree[degree]; quality != nullptr && *quality == chord->quality)
                            fits[m] |= (juce::uint16) (1u << degree);

                fitsByQuality.emplace_back (chord->quality, fits);
                known = std::prev (fitsByQuality.end());
            }

            scored.push_back ({ pitchClassFromName (chord->root), known->second });
        }

        const auto& opening = *chords.front();
        KeyInfo best;
        int bestScore = -1;

        for (int tonic = 0; tonic < 12; ++tonic)
        {
            for (size_t m = 0; m < 2; ++m)
            {
                int score = 0;

                for (size_t i = 0; i < scored.size(); ++i)
                {
                    const auto degreeBit = 1u << pitchClassOf (scored[i].rootPitchClass - tonic);

                    if ((degreesInKey[m] & degreeBit) == 0)
                        continue;

                    if ((scored[i].fittingDegrees[m] & degreeBit) != 0)
                        score += i == 0 ? openingChordFits : chordFits;
                    else
                        score += chordOnDegree;
                }

                const auto tonicTriad = m == 0 ? "maj" : "min";

                if (scored.front().rootPitchClass == tonic && opening.quality == tonicTriad)
                    score += openingTonicBonus;

                if (score > bestScore)
                {
                    bestScore = score;
                    best.root = keySignatureTonicName (tonic, modes[m]);
                    best.mode = modes[m];
                }
            }
        }

        best.score = juce::jlimit (0.0, 1.0, bestScore / (bestScorePerChord * (double) chords.size()));
        return best;
    }
} // namespace

KeyInfo detectKeyFromChords (const std::vector<Chord>& progression)
{
    if (progression.empty())
        return { "C", "major", 0.0 };

    std::vector<const Chord*> chords;
    chords.reserve (progression.size());

    for (const auto& chord : progression)
        chords.push_back (&chord);

    return detectKey (chords);
}

KeyInfo detectKeyFromSoundingChords (const std::vector<Chord>& progression)
{
    std::vector<const Chord*> chords;
    chords.reserve (progression.size());

    for (const auto& chord : progression)
        if (chord.root.isNotEmpty())
            chords.push_back (&chord);

    if (chords.empty())
        return {};

    return detectKey (chords);
}

} // namespace harvane
