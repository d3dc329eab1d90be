#include "theory/PatternApplication.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "theory/ChordRealisation.h"
#include "theory/PitchClass.h"

namespace harvane
{

namespace
{
    /** Beat comparisons allow for the rounding of sums of recorded positions. */
    constexpr double beatTolerance = 1e-9;

    /** No note, however short its recording or its clipping, lasts less than a triplet
        sixteenth: shorter notes do not speak on most instruments. */
    constexpr double shortestNoteBeats = 1.0 / 12.0;

    /** Where octave-moved doublings may land: the range of a piano keyboard. */
    constexpr int lowestMovedNote = 21;
    constexpr int highestMovedNote = 108;

    /** No chord plays more events than this, however short the pattern or long the chord: a
        damaged pattern length would otherwise tile without end and exhaust memory. A one-bar
        pattern of sixteen notes fits 256 times (a thousand beats) before it is reached; beyond
        it the remaining repeats are left out, so any input costs bounded time. */
    constexpr size_t maxEventsPerChord = 4096;

    /** How far apart the pattern's repeats start: its length, but never less than the shortest
        pattern a recording makes (one bar of 1/64, a sixteenth of a beat), so that a damaged
        length of a billionth of a beat repeats no more often than a real pattern could. */
    double repeatLength (const CapturedPattern& pattern) noexcept
    {
        return std::max (pattern.totalBeats, 1.0 / 16.0);
    }

    /** Stops the tiling once the chord has its share of events, or once as many repeats were
        tried as it may hold events (repeats that add nothing must end too). */
    bool tooMuchWork (int tile, size_t eventCount) noexcept
    {
        return eventCount >= maxEventsPerChord || (size_t) tile >= maxEventsPerChord;
    }

    int modulo (int value, int divisor) noexcept
    {
        return ((value % divisor) + divisor) % divisor;
    }

    /** What a voice plays first in the pattern: struck on its own when a chord is too short to
        reach it. */
    struct FirstNote
    {
        double start = 0.0;
        int midi = 0;
        int velocity = 0;
    };

    std::map<int, FirstNote> firstNoteOfEachVoice (const CapturedPattern& pattern)
    {
        std::map<int, FirstNote> voices;

        for (const auto& note : pattern.notes)
        {
            const auto found = voices.find (note.voiceIndex);

            if (found == voices.end() || note.start < found->second.start)
                voices[note.voiceIndex] = { note.start, note.midi, note.velocity };
        }

        return voices;
    }

    /** For each chord index no voice plays, the voice whose chord note lies nearest (the
        higher voice on a tie); -1 where a voice plays the index itself, and everywhere in
        strict mode. */
    std::vector<int> doublingVoices (const std::map<int, FirstNote>& voices, const std::vector<int>& notes,
                                     bool strict)
    {
        const auto m = (int) notes.size();
        std::vector<int> extra ((size_t) m, -1);

        if (strict)
            return extra;

        std::vector<bool> covered ((size_t) m, false);
        for (const auto& voice : voices)
            covered[(size_t) modulo (voice.first, m)] = true;

        for (int i = 0; i < m; ++i)
        {
            if (covered[(size_t) i])
                continue;

            auto bestDistance = -1;

            for (const auto& voice : voices)   // ascending, so ">=" lets the higher voice win ties
            {
                const auto distance = std::abs (notes[(size_t) modulo (voice.first, m)] - notes[(size_t) i]);

                if (bestDistance < 0 || distance <= bestDistance)
                {
                    bestDistance = distance;
                    extra[(size_t) i] = voice.first;
                }
            }
        }

        return extra;
    }

    bool overlap (const PatternNoteEvent& a, const PatternNoteEvent& b) noexcept
    {
        return a.start + a.duration - beatTolerance > b.start
            && b.start + b.duration - beatTolerance > a.start;
    }

    /** The events of each note, so that a clash test looks only at the notes a semitone away
        instead of at every event of a long chord. */
    class EventsByNote
    {
    public:
        explicit EventsByNote (const std::vector<PatternNoteEvent>& events)
        {
            for (size_t i = 0; i < events.size(); ++i)
                byNote[events[i].note].push_back (i);
        }

        bool clashes (const std::vector<PatternNoteEvent>& events, size_t index, int note) const
        {
            for (auto neighbour : { note - 1, note + 1 })
            {
                const auto found = byNote.find (neighbour);

                if (found == byNote.end())
                    continue;

                for (auto j : found->second)
                    if (j != index && overlap (events[j], events[index]))
                        return true;
            }

            return false;
        }

        void move (size_t index, int from, int to)
        {
            auto& old = byNote[from];
            old.erase (std::find (old.begin(), old.end(), index));
            byNote[to].push_back (index);
        }

    private:
        std::map<int, std::vector<size_t>> byNote;
    };

    /** A doubling a semitone against another sounding note is moved an octave up, else down,
        within the keyboard's range; one that cannot escape the clash is dropped. */
    void resolveDoublingClashes (std::vector<PatternNoteEvent>& events, const std::vector<size_t>& doublings)
    {
        std::vector<bool> removed (events.size(), false);
        EventsByNote byNote (events);

        for (auto k : doublings)
        {
            if (! byNote.clashes (events, k, events[k].note))
                continue;

            auto moved = false;

            for (auto candidate : { events[k].note + 12, events[k].note - 12 })
            {
                if (candidate >= lowestMovedNote && candidate <= highestMovedNote
                    && ! byNote.clashes (events, k, candidate))
                {
                    byNote.move (k, events[k].note, candidate);
                    events[k].note = candidate;
                    moved = true;
                    break;
                }
            }

            removed[k] = ! moved;
        }

        size_t kept = 0;

        for (size_t i = 0; i < events.size(); ++i)
            if (! removed[i])
                events[kept++] = events[i];

        events.resize (kept);
    }

    /** Each event joins the first earlier one of its note that starts within a millionth of a
        beat (longer duration, louder velocity). Looked up by note and start, so a long chord's
        many repeats cost no more than sorting them. */
    std::vector<PatternNoteEvent> mergeSimultaneousRepeats (const std::vector<PatternNoteEvent>& events)
    {
        constexpr double sameStart = 1e-6;
        std::vector<PatternNoteEvent> merged;
        merged.reserve (events.size());
        std::map<std::pair<int, double>, std::vector<size_t>> byNoteAndStart;

        for (const auto& event : events)
        {
            // A start that is no number equals nothing (and must not reach the ordered map).
            if (! std::isfinite (event.start))
            {
                merged.push_back (event);
                continue;
            }

            auto first = merged.size();

            for (auto it = byNoteAndStart.upper_bound ({ event.note, event.start - sameStart });
                 it != byNoteAndStart.end() && it->first.first == event.note && it->first.second < event.start + sameStart;
                 ++it)
                for (auto i : it->second)
                    if (std::abs (merged[i].start - event.start) < sameStart)
                        first = std::min (first, i);

            if (first == merged.size())
            {
                byNoteAndStart[{ event.note, event.start }].push_back (merged.size());
                merged.push_back (event);
                continue;
            }

            auto& same = merged[first];
            same.duration = std::max (same.duration, event.duration);
            same.velocity = std::max (same.velocity, event.velocity);
        }

        return merged;
    }

    bool isPlayableSpan (const CapturedPattern& pattern, double spanBeats) noexcept
    {
        // A non-finite span or length would tile without end.
        return std::isfinite (spanBeats) && spanBeats > 0.0
            && std::isfinite (pattern.totalBeats) && pattern.totalBeats > 0.0;
    }
}

int nearestNoteWithPitchClass (int pitchClass, int reference) noexcept
{
    const auto below = reference - pitchClassOf (reference - pitchClass);
    return reference - below <= below + 12 - reference ? below : below + 12;
}

std::vector<PatternNoteEvent> applyPatternToChord (const CapturedPattern& pattern, const Chord& chord,
                                                   double spanBeats, bool openVoicing,
                                                   int equalVoices, int bassOctaves)
{
    if (pattern.notes.empty() || ! isPlayableSpan (pattern, spanBeats))
        return {};

    auto notes = chordToMidiNotes (chord, openVoicing);

    if (notes.empty())
        return {};

    std::sort (notes.begin(), notes.end());

    if ((int) notes.size() < equalVoices)
        notes = padChordToVoiceCount (std::move (notes), equalVoices);

    const auto m = (int) notes.size();
    const auto voices = firstNoteOfEachVoice (pattern);
    const auto extra = doublingVoices (voices, notes, pattern.strict);
    const auto length = repeatLength (pattern);

    std::vector<PatternNoteEvent> events;
    std::vector<size_t> doublings;

    const auto toneOf = [&notes] (int chordIndex) { return pitchClassOf (notes[(size_t) chordIndex]); };

    const auto addWithDoublings = [&] (double start, double duration, int note, int velocity, int voice)
    {
        events.push_back ({ start, duration, note, velocity, modulo (voice, m) });

        for (int i = 0; i < m; ++i)
        {
            if (extra[(size_t) i] != voice)
                continue;

            doublings.push_back (events.size());
            events.push_back ({ start, duration, nearestNoteWithPitchClass (toneOf (i), note), velocity, i });
        }
    };

    for (int tile = 0; tile * length < spanBeats - beatTolerance && ! tooMuchWork (tile, events.size()); ++tile)
    {
        const auto tileStart = tile * length;
        const auto tileEnd = std::min (spanBeats, tileStart + length);
        const auto cutShort = tileStart + length - beatTolerance > tileEnd;

        std::vector<int> sounded;

        for (const auto& recorded : pattern.notes)
        {
            const auto start = tileStart + recorded.start;

            if (start >= spanBeats - beatTolerance)
                continue;

            const auto duration = std::max (std::min (spanBeats, start + recorded.duration) - start, shortestNoteBeats);
            const auto note = nearestNoteWithPitchClass (toneOf (modulo (recorded.voiceIndex, m)), recorded.midi);

            addWithDoublings (start, duration, note, recorded.velocity, recorded.voiceIndex);
            sounded.push_back (recorded.voiceIndex);
        }

        if (! cutShort)
            continue;

        // The chord ends before some voices' first notes: strike those at the chord's start so
        // every voice is heard at least once.
        const auto heldFor = std::max (tileEnd - tileStart, shortestNoteBeats);

        for (const auto& [voice, first] : voices)
        {
            if (std::find (sounded.begin(), sounded.end(), voice) != sounded.end())
                continue;

            const auto note = nearestNoteWithPitchClass (toneOf (modulo (voice, m)), first.midi);
            addWithDoublings (tileStart, heldFor, note, first.velocity, voice);
        }
    }

    resolveDoublingClashes (events, doublings);

    if (bassOctaves > 0)
    {
        const auto count = events.size();

        for (size_t i = 0; i < count; ++i)
        {
            if (events[i].chordIndex != 0 || (long long) events[i].note - 12LL * bassOctaves < 0)
                continue;

            auto copy = events[i];
            copy.note -= 12 * bassOctaves;
            events.push_back (copy);
        }
    }

    return mergeSimultaneousRepeats (events);
}

std::vector<PatternCC> tilePatternCCs (const CapturedPattern& pattern, double spanBeats)
{
    if (pattern.ccs.empty() || ! isPlayableSpan (pattern, spanBeats))
        return {};

    std::vector<PatternCC> tiled;

    const auto length = repeatLength (pattern);

    for (int tile = 0; tile * length < spanBeats - beatTolerance && ! tooMuchWork (tile, tiled.size()); ++tile)
    {
        for (const auto& cc : pattern.ccs)
        {
            const auto beat = tile * length + cc.beat;

            if (beat >= spanBeats - beatTolerance)
                break;      // the controllers are in beat order

            tiled.push_back ({ beat, cc.num, cc.value });
        }
    }

    const auto lastPedal = std::find_if (tiled.rbegin(), tiled.rend(), [] (const PatternCC& cc) { return cc.num == 64; });

    if (lastPedal != tiled.rend() && lastPedal->value >= 64)
        tiled.push_back ({ std::max (spanBeats - 0.0001, 0.0), 64, 0 });

    return tiled;
}

} // namespace harvane
