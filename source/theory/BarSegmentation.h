#pragma once

#include <juce_core/juce_core.h>

#include "theory/Chord.h"
#include "theory/SegmentEvaluation.h"

#include <array>
#include <map>
#include <unordered_map>
#include <vector>

namespace harvane
{

/** The most chords one detection produces; once reached, no further bar is examined. */
constexpr int chordLimit = 60;

/** Bars longer than this many slices are segmented by dynamic programming instead of by
    listing every way of cutting them (whose number roughly doubles with each slice).
*/
constexpr int longestEnumeratedBar = 16;

/** True for the chord lengths a bar may be cut into: 1, 2, 3, 4, 6 and 8 eighth-note slices
    (half a beat to a whole 4/4 bar). Example: isAllowedSpan (6) is true, isAllowedSpan (5) false.
*/
bool isAllowedSpan (int slices);

/** Where one processed bar's chords lie in the detection result. */
struct BarEntry
{
    size_t firstChord = 0;  ///< index in the result of the bar's first chord
    size_t endChord = 0;    ///< one past the bar's last chord
    bool fullBar = false;   ///< the bar has a full bar's slices (only the last bar can be shorter)
};

/** One way of cutting a bar: segment lengths in slices, in order. */
using Composition = std::vector<int>;

/** What bar segmentation reads and grows during one detection run. */
struct BarContext
{
    SegmentEvaluator evaluator;             ///< the run's slices, notes, timing and key
    int slicesPerBar = 8;                   ///< eighth-note slices in a full bar
    int beatUnit = 2;                       ///< slices per beat: 3 in 6/8, 9/8 and 12/8, else 2
    bool multiGroup = false;                ///< the bar divides into more than one beat group
    std::array<bool, 64> groupMarks {};     ///< flag p: a beat group ends p slices into the bar
    std::vector<int> groupParts;            ///< beat-group lengths in slices, in order
    std::vector<int> allowedLengths;        ///< segment lengths of at least the minimum chord length
    std::vector<int> allLengths;            ///< every segment length, longest first
    double segmentPenalty = 0.5;            ///< score cost of each segment
    int pickupSlice = -1;                   ///< slice where a pickup starts, or -1

    std::vector<Chord> result;              ///< the detected chords so far
    std::vector<BarEntry> barEntries;       ///< one per processed bar

    std::map<int, std::vector<Composition>> allowedCompositions;   ///< cache, by bar length
    std::map<int, std::vector<Composition>> allCompositions;       ///< cache, by bar length
};

/** The chord of each span of one bar, evaluated once however many cuttings share the span. */
class SegmentChordMemo
{
public:
    explicit SegmentChordMemo (const SegmentEvaluator& evaluatorToUse) : evaluator (evaluatorToUse) {}

    /** evaluateSegmentChord of slices first to end - 1, computed on first request. */
    const Chord& chordFor (int first, int end);

private:
    const SegmentEvaluator& evaluator;
    std::unordered_map<juce::int64, Chord> chords;

    JUCE_DECLARE_NON_COPYABLE (SegmentChordMemo)
};

/** Segments slices first to end - 1 (one bar) into chords and appends them, and one BarEntry, to
    the context's result.

    A bar that one chord explains becomes that chord; a full bar of melody alone whose length is
    no chord length (5/4, 7/8) is split along its beat groups under one chord of the key; any
    other bar is cut the way that explains the most root changes for the fewest segments and
    extensions, with cuts on beats and beat groups preferred. Equal neighbours within the bar are
    merged when their total is a chord length, and a chord repeating the previous one without a
    new attack is marked tied. Returns true once the result holds chordLimit chords.
    Example: a 4/4 bar of C major then F major, two beats each, appends "C" and "F" of 2 beats.
*/
bool detectBarChords (BarContext& context, int first, int end);

/** True when some note of the run starts within the tolerance of startTick + offsetTicks. */
bool hasOnsetNear (const BarContext& context, double offsetTicks);

} // namespace harvane
