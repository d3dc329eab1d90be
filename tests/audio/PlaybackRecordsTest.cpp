/*
 * Checks the defaults of the plain records that playback shares: a fresh MIDI import session, an
 * empty captured pattern and a chord preview. Each test builds a record, reads its starting
 * values, then changes one field to show which fields decide whether it plays.
 */
#include <gtest/gtest.h>

#include "audio/CaptureRecords.h"
#include "theory/PatternRecords.h"
#include "audio/PreviewRecords.h"

using namespace harvane;

TEST (PlaybackRecords, AFreshImportSessionOffersNothingToReanalyse)
{
    const MidiImportSession first, second;

    EXPECT_TRUE (first.notes.empty());
    EXPECT_TRUE (first.fileName.isEmpty());
    EXPECT_NE (first.id, second.id);        // every reset gets its own identity

    const auto& settings = first.settings;
    EXPECT_EQ (settings.key.root, "C");
    EXPECT_EQ (settings.key.mode, "major");
    EXPECT_EQ (settings.key.score, 0.0);
    EXPECT_EQ (settings.ticksPerQuarter, 960);
    EXPECT_EQ (settings.endTime, 0.0);
    EXPECT_EQ (settings.harmonicRhythm, 0.0f);     // Auto
    EXPECT_EQ (settings.minimumSlices, 1);
    EXPECT_EQ (settings.offsetBeats, 0.0f);
    EXPECT_EQ (settings.meterNumerator, 4);
    EXPECT_EQ (settings.meterDenominator, 4);
    EXPECT_EQ (settings.grouping.groupCount, 0);
    // The group sizes are compared as one array of four zeros, so a fresh session starts with no
    // grouping at all.
    EXPECT_EQ (settings.grouping.groupSizes, (std::array<juce::int32, 4> {}));
    EXPECT_FALSE (settings.ignoreExtensions);
    EXPECT_EQ (settings.precision, 1);             // Balanced
    EXPECT_TRUE (settings.trimLeadingSilence);
}

TEST (PlaybackRecords, APatternNeedsNotesAndALengthToPlay)
{
    CapturedPattern pattern;
    // A default pattern counts as empty, and the checks after it pin the recording options it
    // starts with.
    EXPECT_TRUE (pattern.isEmpty());
    EXPECT_EQ (pattern.bpm, 120.0f);
    EXPECT_EQ (pattern.tsNum, 4);
    EXPECT_EQ (pattern.tsDen, 4);
    EXPECT_TRUE (pattern.metronome);
    EXPECT_TRUE (pattern.preCount);
    EXPECT_FALSE (pattern.recordFromDaw);
    EXPECT_EQ (pattern.bars, 1);
    EXPECT_EQ (pattern.grouping.groupCount, 0);
    EXPECT_FALSE (pattern.strict);

    pattern.notes.push_back ({ 0.0, 1.0, 60, 100, 0, 0 });
    EXPECT_TRUE (pattern.isEmpty());                // still no length

    pattern.totalBeats = 7.0;                       // two bars of 7/8
    EXPECT_FALSE (pattern.isEmpty());

    // A copy keeps the notes and the length, so a pattern can be handed on by value.
    const auto copy = pattern;
    EXPECT_EQ (copy.notes.size(), 1u);
    EXPECT_EQ (copy.notes[0].midi, 60);
    EXPECT_EQ (copy.totalBeats, 7.0);
}

TEST (PlaybackRecords, APreviewPlaysItsEventsOnlyWithALength)
{
    ChordPreview preview;
    preview.notes = { 60, 64, 67 };
    preview.events.push_back ({ 0.0, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) });
    EXPECT_FALSE (preview.playsPattern());          // no length: a block chord of its notes

    // With a length of 4 beats, the same events now count as a pattern to play.
    preview.lengthBeats = 4.0;
    EXPECT_TRUE (preview.playsPattern());
}
