#pragma once

#include <atomic>

namespace harvane
{

/** The sound choices every processor instance in one process shares.

    The message thread writes them (settings at start-up, the editor's sound menus, the playback
    engine's renderer for the chord length); the audio thread and the synthesizer voices read
    them. Each is a single atomic so a reader always sees a whole value.
*/

/** The chord sound: an index into getSynthPresets(); an index outside the list plays preset 0. */
inline std::atomic<int> chordSoundIndex { 0 };

/** The melody sound: an index into getSynthPresets(); an index outside the list plays preset 0. */
inline std::atomic<int> melodySoundIndex { 0 };

/** How long, in beats, the chord that started last may sound: a block chord's length over its
    ties; for a chord played through a pattern the longer of that and the pattern's length; for
    a pattern preview the pattern's length; 4.0 for a block preview.

    A synthesizer voice reads it when its note starts and ends the note by itself after
    voiceHoldLimitSeconds (this value, tempo) if no note-off came, so a lost note-off can never
    leave a note ringing for ever.
*/
inline std::atomic<float> currentChordBeats { 4.0f };

} // namespace harvane
