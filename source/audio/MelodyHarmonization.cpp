/*
 * Cuts a melody into slots of harmonicRhythm beats from its first note plus offsetBeats, names
 * each slot by the earliest-starting note that still sounds past a small tolerance into it, and
 * turns every note into channel-2 note events on that grid shifted by beatOffset. Both loops
 * depend on the notes being sorted by start.
 */
#include "audio/MelodyHarmonization.h"

#include <algorithm>
#include <cmath>

#include "audio/BeatEventOrder.h"
#include "theory/NoteNames.h"

namespace harvane
{

MelodyHarmonization harmonizeMelody (std::vector<TimedNote> notes, int ticksPerQuarter, double fileEnd,
                                     float harmonicRhythm, float offsetBeats, const KeyInfo& key,
                                     double beatOffset)
{
    MelodyHarmonization result;

    if (ticksPerQuarter <= 0 || harmonicRhythm <= 0.0f)
        return result;

    // A stable sort keeps notes with equal starts in their given order, so the one listed first
    // names a slot; the break below relies on ascending starts.
    std::stable_sort (notes.begin(), notes.end(), [] (const TimedNote& a, const TimedNote& b) { return a.start < b.start; });

    const auto tpq = (double) ticksPerQuarter;
    const auto slotLength = harmonicRhythm * tpq;
    const auto gridStart = offsetBeats * tpq + (notes.empty() ? 0.0 : notes.front().start);
    // For example, with 480 ticks and a rhythm of 2, slots are 960 ticks long; a fileEnd of 2880
    // with a grid start of 0 gives 3 slots.
    const auto slotCount = std::ceil (juce::jmax (0.0, fileEnd - gridStart) / slotLength);

    if (slotCount < 1.0 || slotCount > 60.0)
        return result;

    // A note that merely rings a thirty-second note into a slot does not name it.
    const auto tolerance = tpq / 8.0;
    const auto flats = keyPrefersFlats (key);

    for (int slot = 0; slot < (int) slotCount; ++slot)
    {
        const auto slotStart = gridStart + slot * slotLength;
        const auto slotEnd = slotStart + slotLength;
        Chord placeholder;
        placeholder.duration = harmonicRhythm;

        for (const auto& note : notes)
        {
            if (note.start >= slotEnd)
                break;

            // At 480 ticks the tolerance is 60, so a note ending within 60 ticks of the slot start
            // is passed over.
            if (note.end > slotStart + tolerance)
            {
                placeholder.melodyNote = noteNameForPitchClass (note.midiNote % 12, flats);
                break;
            }
        }

        result.placeholders.push_back (placeholder);
    }

    result.events.reserve (notes.size() * 2);

    for (const auto& note : notes)
    {
        const auto offBeat = (note.end - gridStart) / tpq;

        if (offBeat <= 0.0)
            continue;

        const auto onBeat = juce::jmax (0.0, (note.start - gridStart) / tpq) + beatOffset;

        // A note of zero length fails this test and gives no events.
        if (onBeat < offBeat + beatOffset)
        {
            result.events.push_back ({ onBeat, juce::MidiMessage::noteOn (2, note.midiNote, (juce::uint8) juce::jlimit (1, 127, note.velocity)) });
            result.events.push_back ({ offBeat + beatOffset, juce::MidiMessage::noteOff (2, note.midiNote, (juce::uint8) 0) });
        }
    }

    sortBeatMidiEvents (result.events);
    return result;
}

} // namespace harvane
