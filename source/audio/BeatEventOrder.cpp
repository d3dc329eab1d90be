/*
 * Orders beat events with a stable sort, note-offs first on ties.
 */
#include "audio/BeatEventOrder.h"

#include <algorithm>

namespace harvane
{

void sortBeatMidiEvents (std::vector<BeatMidiEvent>& events)
{
    std::stable_sort (events.begin(), events.end(), [] (const BeatMidiEvent& a, const BeatMidiEvent& b)
    {
        if (a.beat != b.beat)
            return a.beat < b.beat;

        // Equal for two note-offs or two other events, so the stable sort keeps their order.
        return a.message.isNoteOff (true) && ! b.message.isNoteOff (true);
    });
}

} // namespace harvane
