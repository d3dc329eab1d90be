/*
 * Turns a recorded stream of timestamped MIDI events into a CapturedPattern fitted to one chord.
 * pairNotes converts sample positions to beats counted from the end of the count-in, pairs
 * note-ons with note-offs and collects sustain pedal changes. buildCapturedPattern then drops
 * count-in notes and snaps the whole take so its earliest note lands on a straight or triplet grid
 * point. It keeps only notes whose pitch class is in the chord and cuts them to one or two bars
 * starting at the bar of the first kept note, optionally quantizing to sixteenths. Each kept note
 * is then tied to its nearest chord voice with an octave offset. The recording settings are copied
 * into the result first, so every early return still carries them.
 */
#include "ui/editor/HarvaneAudioProcessorEditor.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "theory/ChordRealisation.h"

namespace harvane
{

namespace
{
    /** Halves away from zero, as the grid snapping expects for negative positions too. */
    double roundHalfAway (double x) noexcept
    {
        // Adding 0.5 and flooring alone would take -0.5 to 0; mirroring through the negative side
        // gives -0.5 -> -1 and 0.5 -> 1.
        return x < 0.0 ? -std::floor (-x + 0.5) : std::floor (x + 0.5);
    }

    // Tolerance for beat comparisons: a start within 1e-9 of the window end counts as past it, and
    // a grid shift this small is skipped.
    constexpr double epsilon = 1e-9;
    // Lower bound, a twelfth of a beat, for durations shortened by clipping at the bar line or the
    // count-in edge.
    constexpr double shortestNote = 1.0 / 12.0;

    // A note-on still waiting for its note-off: its start in beats after the count-in and its
    // note-on velocity.
    struct HeldNote
    {
        double start;
        int velocity;
    };

    /** Notes in the order their note-offs arrived, then those still held in ascending order. */
    std::vector<PatternNote> pairNotes (const std::vector<SampleMidiEvent>& events,
                                        double beatsPerSample, double countIn,
                                        std::vector<PatternCC>& ccs)
    {
        std::vector<PatternNote> notes;
        std::map<int, HeldNote> held;

        for (const auto& event : events)
        {
            // Example: 120 BPM at 48000 Hz gives 1/24000 beat per sample; in 4/4 with pre-count
            // the count-in is 8 beats, so sample 192000 maps to beat 0.
            const auto t = (double) event.samplePosition * beatsPerSample - countIn;
            const auto kind = event.status & 0xf0;

            if (kind == 0xb0)
            {
                // Only controller 64, the sustain pedal in the MIDI standard, is kept; other
                // controllers are ignored.
                if (event.data1 == 64)
                    ccs.push_back ({ t, 64, std::min ((int) event.data2, 127) });
            }
            else if (kind == 0x90 && event.data2 > 0)
            {
                // A second note-on for a key already held replaces the first, whose start is lost.
                held[event.data1] = { t, (int) event.data2 };
            }
            else if (kind == 0x80 || kind == 0x90)
            {
                const auto it = held.find (event.data1);

                // A note-off with no matching held note is ignored.
                if (it == held.end())
                    continue;

                // Durations are at least 0.05 beat, so a note-off at or before its note-on still
                // gives a playable note.
                notes.push_back ({ it->second.start, std::max (t - it->second.start, 0.05),
                                   (int) event.data1, juce::jlimit (1, 127, it->second.velocity), 0, 0 });
                held.erase (it);
            }
        }

        // Keys never released get a one-beat duration; std::map yields them in ascending note
        // number.
        for (const auto& [number, note] : held)
            notes.push_back ({ note.start, 1.0, number, juce::jlimit (1, 127, note.velocity), 0, 0 });

        return notes;
    }

    /** The grid point of a beat (straight or triplet) nearest to the fraction; the earlier on a tie. */
    double nearestGridPoint (double fraction) noexcept
    {
        // Straight sixteenths and triplet eighths within one beat; 1.0 lets a fraction near the
        // end snap to the next beat.
        static constexpr double grid[] = { 0.0, 0.25, 1.0 / 3.0, 0.5, 2.0 / 3.0, 0.75, 1.0 };
        auto best = grid[0];

        for (auto point : grid)
            if (std::abs (point - fraction) < std::abs (best - fraction))
                best = point;

        return best;
    }
} // namespace

CapturedPattern HarvaneAudioProcessorEditor::buildCapturedPattern (const std::vector<SampleMidiEvent>& events,
                                                                   const PatternRecordSettings& settings,
                                                                   double sampleRate, const Chord& chord,
                                                                   bool openVoicing)
{
    CapturedPattern pattern;
    pattern.bpm = settings.bpm;
    pattern.tsNum = settings.tsNum;
    pattern.tsDen = settings.tsDen;
    pattern.metronome = settings.metronome;
    pattern.preCount = settings.preCount;
    pattern.recordFromDaw = settings.recordFromDaw;
    pattern.bars = settings.bars;
    pattern.grouping = settings.grouping;
    pattern.softQuantize = settings.softQuantize;

    // With no events or a rate that is zero, negative or NaN, the pattern holds only the settings.
    if (events.empty() || ! (sampleRate > 0.0))
        return pattern;

    // Beats are quarter notes: 6/8 gives 6 * 4 / 8 = 3 beats per bar.
    const auto beatsPerBar = std::max (settings.tsNum, 1) * 4.0 / std::max (settings.tsDen, 1);
    const auto countIn = settings.preCount ? 2.0 * beatsPerBar : 0.0;
    // Tempo is floored at 20 BPM and defaults to 120 when not finite; no upper limit is applied
    // here.
    const auto bpm = std::isfinite (settings.bpm) ? std::max ((double) settings.bpm, 20.0) : 120.0;
    const auto beatsPerSample = bpm / 60.0 / sampleRate;

    std::vector<PatternCC> ccs;
    auto notes = pairNotes (events, beatsPerSample, countIn, ccs);

    // Notes from the count-in are dropped, except its last half beat: a player who comes in a
    // little early means the bar line.
    notes.erase (std::remove_if (notes.begin(), notes.end(),
                                 [] (const PatternNote& n) { return n.start < -0.5; }),
                 notes.end());

    for (auto& note : notes)
    {
        // A note in the last half beat of the count-in moves to 0 and loses the early part: start
        // -0.3, duration 1.0 becomes start 0, duration 0.7.
        if (note.start < 0.0)
        {
            note.duration = std::max (note.duration + note.start, shortestNote);
            note.start = 0.0;
        }
    }

    if (notes.empty())
        return pattern;

    const auto earliest = std::min_element (notes.begin(), notes.end(),
                                            [] (const PatternNote& a, const PatternNote& b) { return a.start < b.start; })->start;
    const auto whole = std::floor (earliest);
    // Example: earliest 2.3, whole 2, fraction 0.3 snaps to 1/3, so shift is about +0.033 and
    // every note moves by it, keeping their spacing. The shift uses all notes, before the
    // chord-tone filter.
    const auto shift = whole + nearestGridPoint (earliest - whole) - earliest;

    if (std::abs (shift) > epsilon)
        for (auto& note : notes)
            note.start += shift;

    // Sorted so voiceIndex refers to ascending pitch order and ties in distance below go to the
    // lower chord note.
    auto chordNotes = chordToMidiNotes (chord, openVoicing);
    std::sort (chordNotes.begin(), chordNotes.end());

    const auto isChordTone = [&chordNotes] (int midi)
    {
        // Matches by pitch class only, so a chord tone in any octave is kept.
        return std::any_of (chordNotes.begin(), chordNotes.end(),
                            [midi] (int c) { return (c % 12) == (midi % 12); });
    };

    std::vector<PatternNote> kept;

    for (const auto& note : notes)
        if (isChordTone (note.midi))
            kept.push_back (note);

    // Set before the early return below, so a take with no chord tones still reports how many
    // notes it dropped.
    pattern.excludedNoteCount = (int) (notes.size() - kept.size());

    if (kept.empty())
        return pattern;

    const auto firstStart = std::min_element (kept.begin(), kept.end(),
                                              [] (const PatternNote& a, const PatternNote& b) { return a.start < b.start; })->start;
    const auto barCount = juce::jlimit (1, 2, settings.bars);
    // The window starts at the bar holding the first kept note: first start 5.0 in 4/4 gives
    // window 4..12 for two bars.
    const auto windowStart = std::floor (firstStart / beatsPerBar) * beatsPerBar;
    const auto windowEnd = windowStart + barCount * beatsPerBar;

    // Notes starting at or after the window end are dropped; none start before it because
    // firstStart is the minimum.
    kept.erase (std::remove_if (kept.begin(), kept.end(),
                                [windowEnd] (const PatternNote& n) { return n.start >= windowEnd - epsilon; }),
                kept.end());

    for (auto& note : kept)
    {
        // Notes crossing the window end are cut to it, to at least a twelfth of a beat.
        if (note.start + note.duration > windowEnd)
            note.duration = std::max (windowEnd - note.start, shortestNote);

        note.start -= windowStart;

        if (settings.softQuantize)
        {
            // Start and end are rounded to the nearest sixteenth separately: start 1.13, duration
            // 0.1 gives start 1.25 and end 1.25, so the duration becomes the 0.25 minimum.
            const auto s = roundHalfAway (note.start * 4.0) / 4.0;
            const auto e = roundHalfAway ((note.start + note.duration) * 4.0) / 4.0;
            note.start = std::max (s, 0.0);
            note.duration = std::max (e - note.start, 0.25);
        }
    }

    std::vector<PatternCC> keptCCs;

    for (auto cc : ccs)
    {
        // Pedal changes use the same limits as notes: the last half beat of the count-in up to the
        // window end.
        if (cc.beat < -0.5 || cc.beat >= windowEnd - epsilon)
            continue;

        cc.beat = std::max (cc.beat, 0.0) - windowStart;

        if (settings.softQuantize)
            cc.beat = std::max (roundHalfAway (cc.beat * 4.0) / 4.0, 0.0);

        keptCCs.push_back (cc);
    }

    // A pedal still down at the end would ring into the next chord: release it just before.
    if (! keptCCs.empty() && keptCCs.back().value >= 64)
        keptCCs.push_back ({ std::max (barCount * beatsPerBar - 0.001, 0.0), 64, 0 });

    for (auto& note : kept)
    {
        auto bestIndex = -1;

        // Among chord notes of the same pitch class, the nearest in semitones wins. Since every
        // kept note passed isChordTone, bestIndex always ends at 0 or more.
        for (size_t i = 0; i < chordNotes.size(); ++i)
        {
            if (chordNotes[i] % 12 != note.midi % 12)
                continue;

            if (bestIndex < 0 || std::abs (note.midi - chordNotes[i]) < std::abs (note.midi - chordNotes[(size_t) bestIndex]))
                bestIndex = (int) i;
        }

        note.voiceIndex = bestIndex;
        // The difference is a whole number of octaves: note 72 against chord notes 48 and 60 picks
        // 60 and gives octaveShift 12.
        note.octaveShift = ((note.midi - chordNotes[(size_t) bestIndex]) / 12) * 12;
    }

    pattern.ccs = std::move (keptCCs);
    pattern.notes = std::move (kept);
    // The pattern length is the full window, even when the notes end earlier.
    pattern.totalBeats = barCount * beatsPerBar;
    return pattern;
}

} // namespace harvane
