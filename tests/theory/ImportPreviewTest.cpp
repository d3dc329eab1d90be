/*
 * Tests two helpers used before an import. hasSimultaneousNotes decides whether any two note spans
 * overlap by more than a thirty-second note. previewChordCount counts the chords a tick range
 * yields at a given chord length. Both take the file's ticks per quarter, where a negative value
 * marks SMPTE timing.
 */
#include <gtest/gtest.h>

#include "theory/ImportPreview.h"

using namespace harvane;

TEST (ImportPreview, NotesSoundTogetherOnlyWhenTheyOverlapByMoreThanAThirtySecond)
{
    struct Row { const char* what; std::vector<NoteSpan> notes; int ticksPerQuarter; bool expected; };
    // A thirty-second note is 480 ticks divided by 8, so 60 ticks. Spans 0–540 and 480–960 share
    // exactly 60 ticks and do not count, while 0–541 shares 61 and does. Touching ends share
    // nothing. Under SMPTE timing there is no quarter to divide, so any overlap counts.
    const Row rows[] = {
        { "no notes",                                   {},                                    480, false },
        { "one note",                                   { { 0, 960 } },                        480, false },
        { "overlap of exactly 60 ticks at 480",         { { 0, 540 }, { 480, 960 } },          480, false },
        { "overlap of 61 ticks",                        { { 0, 541 }, { 480, 960 } },          480, true },
        { "order in the list does not matter",          { { 480, 960 }, { 0, 541 } },          480, true },
        { "a long note under a later one",              { { 0, 4000 }, { 100, 200 }, { 1000, 1100 } }, 480, true },
        { "a melody line, touching ends",               { { 0, 480 }, { 480, 960 }, { 960, 1440 } }, 480, false },
        { "SMPTE timing counts any overlap",            { { 0, 481 }, { 480, 960 } },          -6360, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        EXPECT_EQ (hasSimultaneousNotes (row.notes, row.ticksPerQuarter), row.expected);
    }
}

TEST (ImportPreview, ChordCountCoversTheSpanRoundedUpAndNeverOverflows)
{
    struct Row { const char* what; double start, end; int ticksPerQuarter; float rhythm; int expected; };
    // The count is the span in quarters divided by the rhythm, rounded up. For example, 960 to
    // 7680 is 6720 ticks, which is 14 quarters, or 3.5 four-quarter chords, so 4. A zero or
    // negative span gives 0, and a zero or SMPTE time format gives -1.
    const Row rows[] = {
        { "eight bars of 4/4 in whole-bar chords",       0,    15360, 480, 4.0f, 8 },
        { "a part chord counts as a chord",              960,  7680,  480, 4.0f, 4 },
        { "40 bars in eighth-note chords",               0,    76800, 480, 0.5f, 320 },
        { "an offset at the end leaves nothing",         7680, 7680,  480, 4.0f, 0 },
        { "an offset past the end leaves nothing",       9000, 7680,  480, 4.0f, 0 },
        { "no time format",                              0,    7680,  0,   4.0f, -1 },
        { "SMPTE timing",                                0,    7680,  -6360, 4.0f, -1 },
        { "an absurdly long file is capped",             0,    1.0e300, 1, 0.5f, maxPreviewChordCount },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        EXPECT_EQ (previewChordCount (row.start, row.end, row.ticksPerQuarter, row.rhythm), row.expected);
    }
}
