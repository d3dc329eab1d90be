#pragma once

#include <vector>

#include "audio/PreviewRecords.h"

namespace harvane
{

/** Sorts events by beat, keeping their order where nothing below decides, and puts note-offs
    (including note-ons of velocity 0) before every other event at the same beat.

    Every event list handed to the playback engine (previews, pattern chords, keyboard-trigger
    chords, the melody) is ordered by this one function: a pitch that ends and starts again on
    the same beat must be released before it is struck, or the receiver cuts the new note off.

    Example: { 1.0 on 60, 0.0 on 60, 1.0 off 60 } becomes { 0.0 on 60, 1.0 off 60, 1.0 on 60 }.
*/
void sortBeatMidiEvents (std::vector<BeatMidiEvent>& events);

} // namespace harvane
