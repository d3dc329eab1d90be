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
    // By start, ties in the order they closed: the first span found is then the earliest.
    auto spans = pairMelodyEvents (events);
    std::stable_sort (spans.begin(), spans.end(), [] (const MelodySpan& a, const MelodySpan& b) { return a.start < b.start; });

    // Spans before `firstOpen` end too early for the chord now looked at, and so for every
    // later one while the chords' starts only grow: each chord looks at one span, not all of
    // them, which for a long progression under a long melody would cost time that grows with
    // the product of their lengths. A chord that starts earlier than the one before (a
    // negative length) looks from the first span again.
    size_t firstOpen = 0;
    double chordStart = 0.0;
    double previousChordStart = 0.0;

    for (auto& chord : chords)
    {
        const auto chordEnd = chordStart + (double) chord.duration;

        if (chordStart < previousChordStart)
            firstOpen = 0;

        while (firstOpen < spans.size() && ! (spans[firstOpen].end > chordStart + boundaryTolerance))
            ++firstOpen;

        const auto overlaps = firstOpen < spans.size() && spans[firstOpen].start < chordEnd - boundaryTolerance;

        chord.melodyNote = overlaps ? noteNameForPitchClass (spans[firstOpen].note, useFlats)
                                    : juce::String();
        previousChordStart = chordStart;
        chordStart = chordEnd;
    }
}

} // namespace harvane
