#pragma once

#include <vector>

#include "theory/Chord.h"
#include "theory/PatternRecords.h"

namespace harvane
{

/*  Playing any chord through a pattern recorded on one chord. A recorded note is kept as the
    chord tone it was played as (its voice), so the same rhythm and register fit a chord of any
    size: voices map onto the new chord's notes counted from the lowest, the pattern repeats as
    often as the chord lasts, chord tones that no voice plays double the nearest voice (unless
    the pattern is strict), and a chord shorter than the pattern still sounds every voice.

    Pure functions without state; they allocate their results and may run on any thread.
*/

/** The note events of `chord` played through `pattern` for `spanBeats` beats, with times in
    beats from the chord's start, in generation order (not sorted by time).

    The chord is realised with `openVoicing` and padded to `equalVoices` notes when it has fewer;
    with `bassOctaves` above 0 every event of the lowest chord note gets a copy that many octaves
    lower. Each played key keeps the register of the recorded key, moved to the nearest note of
    the chord tone's pitch class. Doublings that would sound a semitone against another note
    move an octave (up first, within 21..108) or are dropped. Events of one note starting
    together are merged (longer duration, louder velocity). Nothing comes back for an empty
    pattern, a rest, or a span that is not a positive finite number.

    Example: a pattern of one C on beat 0 for 1 beat, recorded as voice 0 at key 60, over an
    8-beat G major chord gives { 0, 1, 55, v, 0 } and { 4, 1, 55, v, 0 } plus the doublings of
    the third and fifth.
*/
std::vector<PatternNoteEvent> applyPatternToChord (const CapturedPattern& pattern, const Chord& chord,
                                                   double spanBeats, bool openVoicing,
                                                   int equalVoices, int bassOctaves);

/** The pattern's controller events repeated over `spanBeats` beats, beats from the span's start.
    A sustain pedal still held at the end is released 0.0001 beat before the span ends, so it
    never carries into the next chord. Nothing for a pattern without controllers or a span that
    is not a positive finite number.
*/
std::vector<PatternCC> tilePatternCCs (const CapturedPattern& pattern, double spanBeats);

/** The note of pitch class `pitchClass` nearest to `reference`; of two equally near (a tritone
    either way), the lower.

    Example: nearestNoteWithPitchClass (7, 64) is 67; nearestNoteWithPitchClass (10, 64) is 58.
*/
int nearestNoteWithPitchClass (int pitchClass, int reference) noexcept;

} // namespace harvane
