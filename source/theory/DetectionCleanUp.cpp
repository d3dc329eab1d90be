/*
 * Rest handling after bar segmentation, where a rest is a chord with an empty root. absorbRests
 * rebuilds the chord list and its BarEntry index ranges together. trimSilentBars cuts whole silent
 * bars from the edges by those ranges, so the entries it gets must index the result it is given.
 */
#include "theory/DetectionCleanUp.h"

#include <algorithm>
#include <cmath>

namespace harvane
{
namespace
{
    bool isRest (const Chord& chord) { return chord.root.isEmpty(); }

    bool isSilentFullBar (const std::vector<Chord>& result, const BarEntry& entry)
    {
        // Empty bars and bars that are not full never count as silent, so they stop the trim.
        if (! entry.fullBar || entry.firstChord >= entry.endChord)
            return false;

        return std::all_of (result.begin() + (long) entry.firstChord, result.begin() + (long) entry.endChord, isRest);
    }
} // namespace

void removeTrailingRests (std::vector<Chord>& chords)
{
    while (! chords.empty() && isRest (chords.back()))
        chords.pop_back();
}

void absorbRests (std::vector<Chord>& result, std::vector<BarEntry>& entries, int pickupBar)
{
    std::vector<Chord> absorbed;
    std::vector<BarEntry> newEntries;

    for (size_t b = 0; b < entries.size(); ++b)
    {
        const auto& entry = entries[b];
        const auto newFirst = absorbed.size();

        for (auto j = entry.firstChord; j < entry.endChord;)
        {
            if (! isRest (result[j]))
            {
                absorbed.push_back (result[j++]);
                continue;
            }

            auto e = j;
            auto restBeats = 0.0f;

            for (; e < entry.endChord && isRest (result[e]); ++e)
                restBeats += result[e].duration;

            // Only the run of rests at the very start of the pickup bar is protected.
            const auto startsPickup = (int) b == pickupBar && j == entry.firstChord;

            // Lengths are counted in half-beat slices: rest 1 + "C" 1 gives 4 slices; rest 0.5 +
            // "C" 2 gives 5, which is rejected. A run of several rests is merged as a whole.
            if (! startsPickup && e < entry.endChord
                && isAllowedSpan ((int) std::round ((double) (restBeats + result[e].duration) * 2.0)))
            {
                auto chord = result[e];
                chord.duration += restBeats;
                absorbed.push_back (std::move (chord));
                j = e + 1;
            }
            else
            {
                // The rests are copied as they are; resuming at e lets the chord after them, if
                // any, be copied by the non-rest branch.
                absorbed.insert (absorbed.end(), result.begin() + (long) j, result.begin() + (long) e);
                j = e;
            }
        }

        // Each new entry indexes the absorbed list and keeps the bar's fullBar flag.
        newEntries.push_back ({ newFirst, absorbed.size(), entry.fullBar });
    }

    result = std::move (absorbed);
    entries = std::move (newEntries);
}

void trimSilentBars (std::vector<Chord>& result, const std::vector<BarEntry>& entries, bool trimLeading)
{
    size_t lead = 0, trail = result.size();

    // lead becomes the end of the last silent bar in the unbroken run at the start.
    if (trimLeading)
        for (auto entry = entries.begin(); entry != entries.end() && isSilentFullBar (result, *entry); ++entry)
            lead = entry->endChord;

    for (auto entry = entries.rbegin(); entry != entries.rend() && isSilentFullBar (result, *entry); ++entry)
        trail = entry->firstChord;

    // The silent runs from both ends meet or overlap, so only silence is left.
    if (lead >= trail)
    {
        result.clear();
        return;
    }

    // The tail is erased first so that lead, an index from the front, stays valid.
    result.erase (result.begin() + (long) trail, result.end());
    result.erase (result.begin(), result.begin() + (long) lead);

    // A partial last bar is not trimmed as a bar, so its trailing rests are removed here.
    if (entries.empty() || ! entries.back().fullBar)
        removeTrailingRests (result);
}

} // namespace harvane
