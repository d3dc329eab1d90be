#include "theory/ChordRecognition.h"

#include "theory/ChordQualities.h"
#include "theory/ChordSymbol.h"
#include "theory/PitchClass.h"

#include <array>

namespace harvane
{
namespace
{
    // Pitch-class sets are 12-bit masks (bit 0 = the root or C), so matching a candidate against
    // the played notes is a couple of mask operations rather than nested list searches.
    using PitchMask = unsigned int;

    constexpr PitchMask bit (int interval) noexcept { return 1u << interval; }

    int countTones (PitchMask mask) noexcept
    {
        int count = 0;

        for (; mask != 0; mask &= mask - 1)
            ++count;

        return count;
    }

    /** The played set seen from a candidate root: pitch class p lands on bit (p - root) mod 12. */
    PitchMask rotateToRoot (PitchMask played, int root) noexcept
    {
        return ((played >> root) | (played << (12 - root))) & 0xfffu;
    }

    struct RecognitionQuality
    {
        juce::String id;
        std::vector<int> tones;     // as getChordIntervals gives them: root, third or sus tone, fifth, seventh or sixth
        PitchMask toneMask = 0;
        PitchMask coreMask = 0;     // the first three tones: root, third or sus tone, fifth
        int third = -1;             // 4 or 3 when the quality has a third
        bool fifthMayBeImplied = false;
        bool isSuspended = false;
        bool isDiminishedSeventh = false;
    };

    /** The candidate qualities in tie-break order: a lower index wins a full tie. */
    const std::vector<RecognitionQuality>& recognitionQualities()
    {
        static const std::vector<RecognitionQuality> table = []
        {
            const char* ids[] = { "maj", "min", "dim", "aug", "7", "maj7", "min7", "m7b5",
                                  "7b5", "sus4", "sus2", "dim7", "minmaj7", "augmaj7", "6", "min6" };
            std::vector<RecognitionQuality> rows;

            for (auto* id : ids)
            {
                RecognitionQuality q;
                q.id = id;
                q.tones = getChordIntervals (q.id, {});

                for (size_t i = 0; i < q.tones.size(); ++i)
                {
                    const auto interval = pitchClassOf (q.tones[i]);
                    q.toneMask |= bit (interval);

                    if (i < 3)
                        q.coreMask |= bit (interval);
                }

                q.third = (q.toneMask & bit (4)) != 0 ? 4 : ((q.toneMask & bit (3)) != 0 ? 3 : -1);

                // A sixth chord without its fifth is too easily another chord's inversion, so only
                // the other qualities with a third and a perfect fifth may leave the fifth out.
                q.fifthMayBeImplied = (q.toneMask & bit (7)) != 0 && q.third >= 0
                                      && q.id != "6" && q.id != "min6";
                q.isSuspended = q.id == "sus4" || q.id == "sus2";
                q.isDiminishedSeventh = q.id == "dim7";
                rows.push_back (std::move (q));
            }

            return rows;
        }();

        return table;
    }

    struct TensionToken
    {
        int interval;
        const char* token;
    };

    /** Tones beyond the chord that are read as extensions, in the order they are reported. */
    constexpr std::array<TensionToken, 7> tensionIntervalTokens { { { 1, "b9" }, { 2, "9" }, { 3, "#9" },
                                                                    { 5, "11" }, { 6, "#11" },
                                                                    { 8, "b13" }, { 9, "13" } } };

    constexpr PitchMask tensionMask = bit (1) | bit (2) | bit (3) | bit (5) | bit (6) | bit (8) | bit (9);

    const char* const recognitionRootNames[12] = { "C", "C#", "D", "Eb", "E", "F",
                                                   "F#", "G", "Ab", "A", "Bb", "B" };

    struct RecognitionCandidate
    {
        int root = -1;
        int tier = -1;
        int toneCount = 99;
        int qualityIndex = 99;
        bool bassIsCoreTone = false;
        bool rootInBass = false;
        bool impliedFifth = false;
        bool strayBassWithImpliedFifth = false;
        bool rootBassComplete = false;
        bool impliedFifthOffRoot = false;
    };

    RecognitionCandidate scoreCandidate (PitchMask played, int root, int qualityIndex, int bass)
    {
        const auto& quality = recognitionQualities()[(size_t) qualityIndex];
        const auto rel = rotateToRoot (played, root);

        RecognitionCandidate c;
        c.root = root;
        c.qualityIndex = qualityIndex;
        c.toneCount = (int) quality.tones.size();

        auto matched = countTones (rel & quality.toneMask);

        // A root and third imply the perfect fifth; a diminished seventh over its own root in
        // the bass implies its diminished fifth.
        if (quality.fifthMayBeImplied && (rel & bit (0)) != 0 && (rel & bit (quality.third)) != 0
            && (rel & bit (7)) == 0)
        {
            ++matched;
            c.impliedFifth = true;
        }
        else if (quality.isDiminishedSeventh && bass == root
                 && (rel & (bit (0) | bit (3) | bit (9))) == (bit (0) | bit (3) | bit (9))
                 && (rel & bit (6)) == 0)
        {
            ++matched;
            c.impliedFifth = true;
        }

        const auto outside = countTones (rel & ~quality.toneMask & ~tensionMask);

        if (matched == c.toneCount)
            c.tier = outside == 0 ? 3 : 2;
        else
            c.tier = matched >= juce::jmax (2, (2 * c.toneCount + 2) / 3) ? 1 : 0;

        if (quality.isSuspended && (rel & (bit (3) | bit (4))) != 0)
            c.tier = 0;

        if (bass >= 0)
        {
            const auto bassRel = (bass - root + 12) % 12;
            const auto bassIsChordTone = (quality.toneMask & bit (bassRel)) != 0;

            c.bassIsCoreTone = (quality.coreMask & bit (bassRel)) != 0;
            c.rootInBass = bass == root;
            c.strayBassWithImpliedFifth = c.impliedFifth && ! bassIsChordTone;
            c.rootBassComplete = c.rootInBass && ! c.impliedFifth && ! quality.isSuspended;
            c.impliedFifthOffRoot = c.impliedFifth && ! c.rootInBass;
        }

        return c;
    }

    /** True when candidate c should replace the best so far, b. A full tie keeps b, so the
        lower root and then the lower quality index win.
    */
    bool beats (const RecognitionCandidate& c, const RecognitionCandidate& b)
    {
        if (c.tier != b.tier)
            return c.tier > b.tier;

        if (c.tier == 3)
        {
            if (c.strayBassWithImpliedFifth != b.strayBassWithImpliedFifth)
                return ! c.strayBassWithImpliedFifth;

            if (c.rootBassComplete && b.impliedFifthOffRoot)
                return true;

            if (c.impliedFifthOffRoot && b.rootBassComplete)
                return false;

            // A complete seventh or sixth chord beats the triad inside it.
            if (c.toneCount != b.toneCount)
                return c.toneCount > b.toneCount;

            if (c.impliedFifth != b.impliedFifth)
                return ! c.impliedFifth;

            if (c.bassIsCoreTone != b.bassIsCoreTone)
                return c.bassIsCoreTone;

            if (c.rootInBass != b.rootInBass)
                return c.rootInBass;

            return c.qualityIndex < b.qualityIndex;
        }

        if (c.bassIsCoreTone != b.bassIsCoreTone)
            return c.bassIsCoreTone;

        // An incomplete match is read as the simpler chord.
        if (c.toneCount != b.toneCount)
            return c.toneCount < b.toneCount;

        if (c.rootInBass != b.rootInBass)
            return c.rootInBass;

        return c.qualityIndex < b.qualityIndex;
    }
} // namespace

Chord detectChord (const std::vector<int>& notes, int bassPitchClass)
{
    PitchMask played = 0;

    for (auto note : notes)
        played |= bit (pitchClassOf (note));

    if (countTones (played) < 2)
        return {};

    const auto bass = bassPitchClass >= 0 ? bassPitchClass % 12 : -1;
    const auto qualityCount = (int) recognitionQualities().size();
    RecognitionCandidate best;

    for (int root = 0; root < 12; ++root)
        for (int q = 0; q < qualityCount; ++q)
        {
            const auto candidate = scoreCandidate (played, root, q, bass);

            if (beats (candidate, best))
                best = candidate;
        }

    if (best.root < 0 || best.tier == 0)
        return {};

    const auto& quality = recognitionQualities()[(size_t) best.qualityIndex];
    const auto leftover = rotateToRoot (played, best.root) & ~quality.toneMask;
    juce::StringArray extensions;

    for (const auto& tension : tensionIntervalTokens)
        if ((leftover & bit (tension.interval)) != 0)
            extensions.add (tension.token);

    const juce::String rootName (recognitionRootNames[best.root]);
    auto display = chordSymbol (rootName, quality.id, extensions);
    return Chord (rootName, quality.id, std::move (extensions), std::move (display));
}

} // namespace harvane
