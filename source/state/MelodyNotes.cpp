#include "state/MelodyNotes.h"

#include "theory/NoteNames.h"

#include <algorithm>

namespace harvane
{

namespace
{
    bool opensNote (const SavedMelodyEvent& event) noexcept
    {
        return event.on && event.velocity > 0;
    }

    // Slack that keeps a note ending exactly where a chord starts (or starting exactly where it
    // ends) from counting for that chord.
    constexpr double boundaryTolerance = 0.0001;
}

std::vector<MelodySpan> pairMelodyEvents (std::vector<SavedMelodyEvent> events)
{
    std::stable_sort (events.begin(), events.end(), [] (const SavedMelodyEvent& a, const SavedMelodyEvent& b)
    {
        if (a.beat != b.beat)
            return a.beat < b.beat;

        return ! opensNote (a) && opensNote (b);
    });

    struct OpenNote { int note; double start; };
    std::vector<OpenNote> openNotes;
    std::vector<MelodySpan> spans;

    for (const auto& event : events)
    {
        if (opensNote (event))
        {
            openNotes.push_back ({ event.note, event.beat });
            continue;
        }

        const auto latest = std::find_if (openNotes.rbegin(), openNotes.rend(),
                                          [&] (const OpenNote& open) { return open.note == event.note; });

        if (latest == openNotes.rend())
            continue;

        spans.push_back ({ latest->start, event.beat, latest->note });
        openNotes.erase (std::next (latest).base());
    }

    return spans;
}

void assignMelodyNotes (std::vector<Chord>& chords, const std::vector<SavedMelodyEvent>& events, bool useFlats)
{
    const auto spans = pairMelodyEvents (events);
    double chordStart = 0.0;

    for (auto& chord : chords)
    {
        const auto chordEnd = chordStart + (double) chord.duration;
        const MelodySpan* earliest = nullptr;

        for (const auto& span : spans)
        {
            const bool overlaps = span.start < chordEnd - boundaryTolerance
                               && span.end > chordStart + boundaryTolerance;

            if (overlaps && (earliest == nullptr || span.start < earliest->start))
                earliest = &span;
        }

        chord.melodyNote = earliest != nullptr ? noteNameForPitchClass (earliest->note, useFlats)
                                               : juce::String();
        chordStart = chordEnd;
    }
}

} // namespace harvane
