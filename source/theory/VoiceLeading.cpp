#include "theory/VoiceLeading.h"

#include <algorithm>
#include <array>
#include <climits>

#include "theory/ChordRealisation.h"
#include "theory/ChordQualities.h"
#include "theory/NoteNames.h"
#include "theory/PitchClass.h"

namespace harvane
{

namespace
{
    // Weights of the voice-leading cost. Movement counts one per semitone of each upper voice.
    constexpr int bassMotionWeight = 3;
    constexpr int leadingToneReward = 3;
    constexpr int parallelFifthPenalty = 8;
    constexpr int packedVoicingPenalty = 8;     // open voicing asked for, but everything within an octave
    constexpr int bottomHeavyPenalty = 4;       // open voicing whose upper voices hug the bass
    constexpr int addedVoiceCentre = 65;        // where a voice with no predecessor would like to sit
    constexpr int lowestBass = 36;
    constexpr int highestBass = 72;
    constexpr int steeringBonus = 1000;         // outweighs every other term

    /** Above this many upper tones the 3^m octave combinations are no longer searched one by
        one (7 tones: 729 per bass; 11 tones would be 59,049); larger chords are refined tone by
        tone instead. */
    constexpr int maxExhaustiveUpperTones = 6;
    constexpr int maxRefinementPasses = 8;

    constexpr int maxUpperTones = 16;
    using UpperNotes = std::array<int, maxUpperTones>;

    int floorDiv12 (int value) noexcept         { return value >= 0 ? value / 12 : -((11 - value) / 12); }

    bool isAugmentedSixth (const juce::String& quality)
    {
        return quality == "it6" || quality == "fr6" || quality == "ger6";
    }

    int inversionPenalty (int bassIndex) noexcept
    {
        switch (bassIndex)
        {
            case 0:  return 0;
            case 1:  return 2;      // the third in the bass
            case 2:  return 1;      // the fifth in the bass: a common cadential six-four
            default: return 100;
        }
    }

    Voicing padToVoiceCount (int voiceCount, Voicing voicing)
    {
        return voiceCount <= 0 ? voicing : padChordToVoiceCount (std::move (voicing), voiceCount);
    }

    /** What the next chord is measured against after a slash chord or polychord: the chord
        above its bass, or its upper chord. */
    Voicing upperStructureNotes (const Chord& chord, bool openVoicing)
    {
        auto notes = chordToMidiNotes (chord, openVoicing);
        if (notes.empty())
            return notes;

        std::sort (notes.begin(), notes.end());
        const auto count = (int) notes.size();
        const auto wanted = chord.upperRoot.isNotEmpty() ? (int) getChordIntervals (chord.upperQuality, {}).size()
                                                         : count - 1;
        const auto kept = juce::jlimit (1, count, wanted);
        return { notes.end() - kept, notes.end() };
    }

    Voicing referenceVoicing (const Chord& chord, bool openVoicing)
    {
        if (chord.bass.isNotEmpty() || chord.upperRoot.isNotEmpty())
            return upperStructureNotes (chord, openVoicing);

        return chordToMidiNotes (chord, openVoicing);
    }

    /** The pitch-class landmarks of the key that the cost terms refer to. */
    struct KeyDegrees
    {
        explicit KeyDegrees (const KeyInfo& key)
            : tonic (pitchClassFromName (key.root)),
              leadingTone ((tonic + 11) % 12),
              dominant ((tonic + 7) % 12),
              flatSixth ((tonic + 8) % 12)
        {}

        int tonic, leadingTone, dominant, flatSixth;
    };

    /** Everything about the chord being voiced and the voicing it follows that does not depend
        on the candidate, worked out once per chord. */
    struct Search
    {
        const Voicing& reference;
        int prevBass = 0;
        Voicing prevUpper;                  // ascending
        std::vector<int> chordPcs;          // in chord-tone order
        bool openVoicing = false;
        bool augmentedSixthChord = false;
        int tritonePc = 0;                  // an augmented sixth's top voice wants the raised fourth
        int resolvingNote = INT_MIN;        // a semitone above the reference's leading tone
        std::vector<std::pair<int, int>> referenceFifths;   // voice pairs a fifth apart
        mutable std::vector<int> table;     // scratch row of the matching

        Search (const Voicing& ref, const Chord& chord, const KeyDegrees& degrees, bool open)
            : reference (ref), prevBass (ref.front()), prevUpper (ref.begin() + 1, ref.end()), openVoicing (open)
        {
            std::sort (prevUpper.begin(), prevUpper.end());

            const auto root = pitchClassFromName (chord.root);
            for (auto interval : getChordIntervals (chord.quality, chord.extensions))
                chordPcs.push_back (pitchClassOf (root + interval));

            augmentedSixthChord = isAugmentedSixth (chord.quality);
            tritonePc = (degrees.tonic + 6) % 12;

            const auto holdsTonic = std::find (chordPcs.begin(), chordPcs.end(), degrees.tonic) != chordPcs.end();
            const auto leading = std::find_if (ref.begin(), ref.end(),
                                               [&] (int note) { return pitchClassOf (note) == degrees.leadingTone; });
            if (holdsTonic && leading != ref.end())
                resolvingNote = *leading + 1;

            const auto voices = std::min ((int) chordPcs.size(), (int) ref.size());
            for (int a = 0; a < voices; ++a)
                for (int b = a + 1; b < voices; ++b)
                    if (pitchClassOf (ref[(size_t) b] - ref[(size_t) a]) == 7)
                        referenceFifths.emplace_back (a, b);

            table.resize (std::max (prevUpper.size(), chordPcs.size()) + 1);
        }

        /** The least total movement from the previous upper voices to these, matching voices in
            order; surplus new voices are measured from the middle register, surplus old voices
            simply stop. */
        int movement (const int* upper, int m) const
        {
            const auto p = (int) prevUpper.size();
            const auto* prev = prevUpper.data();
            auto total = 0;

            if (m == p)
            {
                for (int i = 0; i < m; ++i)
                    total += std::abs (upper[i] - prev[i]);
                return total;
            }

            // Order-keeping matching of the shorter list into the longer one, by dynamic programming.
            constexpr int unreachable = INT_MAX / 4;
            auto& cost = table;

            if (m > p)
            {
                // cost[j]: the first i new voices with the first j old voices matched.
                std::fill (cost.begin(), cost.begin() + p + 1, unreachable);
                cost[0] = 0;

                for (int i = 1; i <= m; ++i)
                {
                    const auto note = upper[i - 1];
                    for (int j = std::min (i, p); j >= 1; --j)
                        cost[(size_t) j] = std::min (cost[(size_t) j] + std::abs (note - addedVoiceCentre),
                                                     cost[(size_t) j - 1] + std::abs (note - prev[j - 1]));
                    cost[0] += std::abs (note - addedVoiceCentre);
                }

                return cost[(size_t) p];
            }

            // cost[j]: the first i new voices matched within the first j old voices.
            std::fill (cost.begin(), cost.begin() + p + 1, 0);

            for (int i = 1; i <= m; ++i)
            {
                auto diagonal = cost[(size_t) i - 1];
                cost[(size_t) i - 1] = unreachable;

                for (int j = i; j <= p; ++j)
                {
                    const auto above = cost[(size_t) j];
                    cost[(size_t) j] = std::min (cost[(size_t) j - 1], diagonal + std::abs (upper[i - 1] - prev[j - 1]));
                    diagonal = above;
                }
            }

            return cost[(size_t) p];
        }

        /** The most a candidate's cost can fall below its bass and movement costs. */
        int largestReward() const noexcept
        {
            return leadingToneReward + (augmentedSixthChord ? steeringBonus : 0);
        }

        /** The cost of a candidate beyond what its bass alone decides. Once the movement alone
            shows that the cost cannot come below `giveUpAt`, returns without the other terms. */
        int candidateCost (int bass, const int* upper, int m, int giveUpAt = INT_MAX) const
        {
            auto cost = movement (upper, m);

            if (giveUpAt != INT_MAX && cost - largestReward() >= giveUpAt)
                return cost;

            if (resolvingNote != INT_MIN
                && (bass == resolvingNote || std::find (upper, upper + m, resolvingNote) != upper + m))
                cost -= leadingToneReward;

            for (const auto& [a, b] : referenceFifths)
            {
                const auto noteA = a == 0 ? bass : upper[a - 1];
                const auto noteB = b == 0 ? bass : upper[b - 1];
                const auto moveA = noteA - reference[(size_t) a];
                const auto moveB = noteB - reference[(size_t) b];

                if (pitchClassOf (noteB - noteA) == 7 && moveA != 0 && moveB != 0 && (moveA > 0) == (moveB > 0))
                    cost += parallelFifthPenalty;
            }

            if (m > 0)
            {
                if (openVoicing)
                {
                    const auto span = upper[m - 1] - bass;
                    if (span <= 12)
                        cost += packedVoicingPenalty;
                    else if (3 * (upper[0] - bass) <= span)
                        cost += bottomHeavyPenalty;
                }

                if (augmentedSixthChord && pitchClassOf (upper[m - 1]) == tritonePc)
                    cost -= steeringBonus;
            }

            return cost;
        }
    };

    /** The bass note for a pitch class: as near the previous bass as possible, within the bass range. */
    int placeBass (int prevBass, int pitchClass)
    {
        const auto first = floorDiv12 (prevBass) * 12 + pitchClass;
        auto bass = first;

        if (std::abs (first - 12 - prevBass) < std::abs (bass - prevBass))
            bass = first - 12;
        if (std::abs (first + 12 - prevBass) < std::abs (bass - prevBass))
            bass = first + 12;

        while (bass < lowestBass)  bass += 12;
        while (bass > highestBass) bass -= 12;
        return bass;
    }

    struct Candidate
    {
        int cost = INT_MAX;
        int bass = 0;
        UpperNotes upper {};
        int upperCount = 0;
    };

    /** The octave choices of the upper tones, each 0, 1 or 2 octaves above its lowest place. */
    struct OctaveChoice
    {
        std::array<int, maxUpperTones> lowest {};   // the tone's nearest place above the bass
        std::array<int, maxUpperTones> digit {};
        int count = 0;

        /** The chosen notes, ascending. */
        int notes (UpperNotes& out) const
        {
            for (int j = 0; j < count; ++j)
            {
                auto note = lowest[(size_t) j] + 12 * digit[(size_t) j];
                auto pos = j;
                for (; pos > 0 && out[(size_t) pos - 1] > note; --pos)
                    out[(size_t) pos] = out[(size_t) pos - 1];
                out[(size_t) pos] = note;
            }
            return count;
        }
    };

    int evaluate (const Search& search, int bass, int fixedCost, const OctaveChoice& choice, UpperNotes& upper,
                  int giveUpAt = INT_MAX)
    {
        const auto m = choice.notes (upper);
        return fixedCost + search.candidateCost (bass, upper.data(), m,
                                                 giveUpAt == INT_MAX ? INT_MAX : giveUpAt - fixedCost);
    }

    /** Keeps the candidate when it is strictly cheaper, so among equal costs the first one tried wins. */
    void keepIfCheaper (const Search& search, int bass, int fixedCost, const OctaveChoice& choice, Candidate& best)
    {
        UpperNotes upper;
        const auto cost = evaluate (search, bass, fixedCost, choice, upper, best.cost);

        if (cost < best.cost)
        {
            best.cost = cost;
            best.bass = bass;
            best.upper = upper;
            best.upperCount = choice.count;
        }
    }

    /** Every octave combination, lowest combination number first (the first tone's choice
        changes fastest), so that among equal costs the earliest one wins. */
    void searchExhaustively (const Search& search, int bass, int fixedCost, OctaveChoice choice, Candidate& best)
    {
        auto combinations = 1;
        for (int j = 0; j < choice.count; ++j)
            combinations *= 3;

        for (int c = 0; c < combinations; ++c)
        {
            keepIfCheaper (search, bass, fixedCost, choice, best);

            for (int j = 0; j < choice.count; ++j)
            {
                if (++choice.digit[(size_t) j] < 3)
                    break;
                choice.digit[(size_t) j] = 0;
            }
        }
    }

    /** For chords too large to search exhaustively: start from every tone in its lowest place
        above the bass, then move one tone at a time to whichever of its octaves lowers the cost,
        until a pass improves nothing. At most a few passes of three trials per tone. */
    void searchByRefinement (const Search& search, int bass, int fixedCost, OctaveChoice choice, Candidate& best)
    {
        UpperNotes scratch;
        auto current = evaluate (search, bass, fixedCost, choice, scratch);

        for (int pass = 0; pass < maxRefinementPasses; ++pass)
        {
            auto improved = false;

            for (int j = 0; j < choice.count; ++j)
            {
                auto& digit = choice.digit[(size_t) j];
                const auto kept = digit;
                auto bestDigit = kept;

                for (int d = 0; d < 3; ++d)
                {
                    if (d == kept)
                        continue;

                    digit = d;
                    const auto cost = evaluate (search, bass, fixedCost, choice, scratch);

                    if (cost < current)
                    {
                        current = cost;
                        bestDigit = d;
                        improved = true;
                    }
                }

                digit = bestDigit;
            }

            if (! improved)
                break;
        }

        keepIfCheaper (search, bass, fixedCost, choice, best);
    }

    struct Neighbours
    {
        const Chord& previous;
        const Chord* following;     // null for the last chord
    };

    int bassPreferenceBonus (const Chord& chord, int rootPc, int bassPc, const Neighbours& around,
                             const KeyDegrees& degrees)
    {
        const auto previousRoot = pitchClassFromName (around.previous.root);
        const auto prevNeapolitan = previousRoot == (degrees.tonic + 1) % 12 && around.previous.quality == "maj";
        const auto prevAugSixth = isAugmentedSixth (around.previous.quality);
        const auto nextAugSixth = around.following != nullptr && isAugmentedSixth (around.following->quality);

        auto bonus = 0;

        // The Neapolitan is heard as a sixth chord: its third in the bass.
        if (rootPc == (degrees.tonic + 1) % 12 && chord.quality == "maj" && bassPc == (rootPc + 4) % 12)
            bonus += steeringBonus;

        // An augmented sixth stands on the flat sixth degree...
        if (isAugmentedSixth (chord.quality) && bassPc == degrees.flatSixth)
            bonus += steeringBonus;

        // ...and both it and the Neapolitan resolve to the dominant in the bass.
        if ((prevNeapolitan || prevAugSixth) && bassPc == degrees.dominant)
            bonus += steeringBonus;

        // The chord before an augmented sixth prepares its flat-sixth bass.
        if (nextAugSixth && bassPc == degrees.flatSixth
            && (rootPc == (degrees.tonic + 5) % 12 || rootPc == degrees.flatSixth))
            bonus += steeringBonus;

        return bonus;
    }

    Voicing searchVoicing (const Chord& chord, const Voicing& reference, const Neighbours& around,
                           const KeyDegrees& degrees, bool openVoicing)
    {
        const Search search (reference, chord, degrees, openVoicing);
        const auto& pcs = search.chordPcs;
        const auto n = (int) pcs.size();
        const auto rootPc = pitchClassFromName (chord.root);

        Candidate best;

        for (int k = 0; k <= std::min (n - 1, 2); ++k)
        {
            const auto bassPc = pcs[(size_t) k];
            const auto bass = placeBass (search.prevBass, bassPc);

            OctaveChoice choice;
            for (int j = 0; j < n && choice.count < maxUpperTones; ++j)
            {
                if (j == k)
                    continue;

                const auto offset = pitchClassOf (pcs[(size_t) j] - pitchClassOf (bass));
                choice.lowest[(size_t) choice.count++] = bass + (offset == 0 ? 12 : offset);
            }

            const auto fixedCost = bassMotionWeight * std::abs (bass - search.prevBass)
                                 + inversionPenalty (k)
                                 - bassPreferenceBonus (chord, rootPc, bassPc, around, degrees);

            // No octave choice can take a candidate below this bass's fixed cost less the largest
            // rewards, and only a strictly cheaper candidate replaces the best: skip hopeless basses.
            if (best.cost != INT_MAX && fixedCost - search.largestReward() >= best.cost)
                continue;

            if (choice.count <= maxExhaustiveUpperTones)
                searchExhaustively (search, bass, fixedCost, choice, best);
            else
                searchByRefinement (search, bass, fixedCost, choice, best);
        }

        if (best.cost == INT_MAX)
            return {};

        Voicing voicing;
        voicing.reserve ((size_t) best.upperCount + 2);
        voicing.push_back (best.bass);
        voicing.insert (voicing.end(), best.upper.begin(), best.upper.begin() + best.upperCount);

        // An augmented sixth opens out to the dominant: its top voice rises a semitone.
        if (isAugmentedSixth (around.previous.quality) && pitchClassOf (best.bass) == degrees.dominant)
        {
            const auto resolution = reference.back() + 1;
            if (resolution <= 127 && std::find (voicing.begin(), voicing.end(), resolution) == voicing.end())
            {
                voicing.push_back (resolution);
                std::sort (voicing.begin() + 1, voicing.end());
            }
        }

        return voicing;
    }
}

std::vector<Voicing> voiceLeadingVoicer (const std::vector<Chord>& chords, const KeyInfo& key,
                                         bool openVoicing, int voiceCount)
{
    std::vector<Voicing> result;
    if (chords.empty())
        return result;

    result.reserve (chords.size());
    result.emplace_back();

    const KeyDegrees degrees (key);
    auto reference = padToVoiceCount (voiceCount, referenceVoicing (chords.front(), openVoicing));

    for (size_t i = 1; i < chords.size(); ++i)
    {
        const auto& chord = chords[i];

        if (chord.bass.isNotEmpty() || chord.upperRoot.isNotEmpty())
        {
            result.emplace_back();
            reference = upperStructureNotes (chord, openVoicing);
            continue;
        }

        if (chord.root.isEmpty() || reference.empty())
        {
            result.emplace_back();
            reference = padToVoiceCount (voiceCount, chordToMidiNotes (chord, false));
            continue;
        }

        const Neighbours around { chords[i - 1], i + 1 < chords.size() ? &chords[i + 1] : nullptr };
        auto chosen = searchVoicing (chord, reference, around, degrees, openVoicing);
        reference = padToVoiceCount (voiceCount, chosen);
        result.push_back (std::move (chosen));
    }

    return result;
}

Voicing voiceLeadChordPair (const Chord& previous, const Chord& next, const KeyInfo& key, bool openVoicing)
{
    auto voicings = voiceLeadingVoicer ({ previous, next }, key, openVoicing, 0);
    return voicings.size() == 2 ? std::move (voicings[1]) : Voicing {};
}

} // namespace harvane
