/*
 * Answers preview questions from note spans: whether any notes overlap beyond a thirty-second
 * note, and how many chords a fixed harmonic rhythm would cut the material into.
 */
#include "theory/ImportPreview.h"

#include <algorithm>
#include <cmath>

namespace harvane
{

std::vector<NoteSpan> noteSpansOf (const std::vector<TimedNote>& notes)
{
    std::vector<NoteSpan> spans;
    spans.reserve (notes.size());

    for (const auto& note : notes)
        spans.emplace_back (note.start, note.end);

    return spans;
}

bool hasSimultaneousNotes (std::vector<NoteSpan> notes, int ticksPerQuarter)
{
    if (notes.size() < 2)
        return false;

    // The spans arrive by value, so sorting by start leaves the caller's vector untouched.
    std::sort (notes.begin(), notes.end(),
               [] (const NoteSpan& a, const NoteSpan& b) { return a.first < b.first; });

    const auto tolerance = ticksPerQuarter >= 1 ? ticksPerQuarter / 8.0 : 0.0;
    auto latestEnd = notes.front().second;

    for (size_t i = 1; i < notes.size(); ++i)
    {
        // The comparison uses the latest end of all earlier notes, so a long note still catches
        // overlaps after shorter ones. At 480 ticks per quarter the tolerance is 60.
        if (latestEnd - tolerance > notes[i].first)
            return true;

        latestEnd = std::max (latestEnd, notes[i].second);
    }

    return false;
}

int previewChordCount (double start, double end, int ticksPerQuarter, float harmonicRhythm)
{
    if (ticksPerQuarter <= 0 || ! (harmonicRhythm > 0.0f))
        return -1;

    const auto span = std::max (end - start, 0.0);

    if (! (span > 0.0))
        return 0;

    // Example: 7680 ticks / 480 / 4 beats = 4 chords.
    const auto count = std::ceil (span / ticksPerQuarter / (double) harmonicRhythm);
    // The cap is applied in double before the cast, so a huge count cannot overflow int.
    return count >= (double) maxPreviewChordCount ? maxPreviewChordCount : (int) count;
}

} // namespace harvane
