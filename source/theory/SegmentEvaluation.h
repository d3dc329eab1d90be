#pragma once

#include <juce_core/juce_core.h>

#include "theory/Chord.h"
#include "theory/DetectionGrid.h"
#include "theory/DetectionRecords.h"
#include "theory/DiatonicFallback.h"
#include "theory/KeyInfo.h"

#include <vector>

namespace harvane
{

/** Everything needed to name the chord of a span of grid slices; one detection run fills it once.

    A span runs from slice first (included) to slice end (excluded); its start offset is
    first x slotTicks, its end offset end x slotTicks, and its length their difference (at least 1
    tick). Offsets of a note are counted from startTick, its start offset never below 0.
*/
struct SegmentEvaluator
{
    DetectionGrid grid;                 ///< the run's slices and which notes make them up
    std::vector<TimedNote> notes;       ///< the run's notes, as the grid indexes them
    double startTick = 0.0;             ///< tick of slice 0's start
    double slotTicks = 1.0;             ///< length of one slice in ticks
    double tolerance = 0.0;             ///< ticksPerQuarter / 8: a 32nd note
    double weightThreshold = 0.0;       ///< share of a span a tone must fill to count (0 keeps every tone)
    bool majorityConsistency = false;   ///< a span chord may disagree with up to half its full slices
    int minimumSlices = 1;              ///< shortest chord, in slices
    int slicesPerBar = 8;               ///< slices of a full bar
    KeyInfo key;                        ///< spells the roots and frames the diatonic fallback
    bool ignoreExtensions = false;      ///< named chords carry no extensions
};

/** Names the chord of one slice's pitch classes, with its lowest note deciding the bass.

    Recognises the pitch classes with detectChord, respells the root for the key,
    records the pitch classes bass first, drops the extensions when asked, and sets the inversion
    to the chord-tone position of the bass (1 third, 2 fifth, 3 seventh; 0 for the root or a bass
    outside the chord). Fewer than two pitch classes, or notes that spell no chord, give a rest.
    Example: pitch classes { 0, 4, 7 } with lowest note 64 give "C" "maj", inversion 1,
    pitchClasses { 4, 0, 7 }.
*/
Chord chordFromSlice (const DetectionSlice& slice, const KeyInfo& key, bool ignoreExtensions);

/** Names the chord sounding over slices first to end - 1, or returns a rest.

    Notes that only anticipate the next chord (struck in the span's last slice and ringing past
    it for less than the weight threshold's share of the span) are left out, and at coarser
    precisions tones that sound too briefly are discarded when the remaining tones name a
    different, fifth-supported root. A span of single notes (a melody) never names a chord here.
    When recognition names nothing that the tones contain, the chord of the key that holds them
    is used. The result must agree with the full chords inside the span
    (isSegmentChordConsistent), else the span is a rest.
    Example: four slices of C, E and G give "C" "maj".
*/
Chord evaluateSegmentChord (const SegmentEvaluator& evaluator, int first, int end);

/** True when the full chords inside a span (slices of three or more of the chosen pitch
    classes) agree with a proposed root.

    An empty root always agrees, and so does a span no longer than the minimum chord length (when
    that is 2 or more slices), or a whole bar shorter than twice it. With majorityConsistency, up
    to half of the full slices may name another root; otherwise none may.
    Example: full slices naming C, C, C and F agree with "C" only under majorityConsistency.
*/
bool isSegmentChordConsistent (const SegmentEvaluator& evaluator, int first, int end,
                               const std::vector<int>& chosenPitchClasses, const juce::String& root);

} // namespace harvane
