/*
 * Tests for turning a recorded stream of timed MIDI events into a pattern on a C major chord. The
 * helpers place notes by beat on a 120 BPM, 48 kHz timeline, and build passes them, with the
 * record settings, to the editor's static builder. The cases check which notes are kept, how they
 * are aligned and quantized, how the meter and bar count set the length, how notes are tagged with
 * chord voices, and how the pedal is handled.
 */
#include <gtest/gtest.h>

#include "ui/editor/HarvaneAudioProcessorEditor.h"

namespace harvane::test
{
namespace
{
    // 120 BPM at 48 kHz: 24,000 samples per beat.
    constexpr double rate = 48000.0;
    // 60 seconds / 120 BPM is half a second per beat, and half of 48,000 samples is 24,000.
    constexpr double samplesPerBeat = 24000.0;

    SampleMidiEvent at (double beat, juce::uint8 status, int data1, int data2)
    {
        // Rounds to the nearest sample, so fractional beats such as 0.93 land on a whole sample
        // position.
        return { (juce::int64) std::llround (beat * samplesPerBeat), status, (juce::uint8) data1, (juce::uint8) data2 };
    }

    /** A note from `start` to `end` beats (counted from the start of the capture). */
    void addNote (std::vector<SampleMidiEvent>& events, double start, double end, int note, int velocity = 100)
    {
        // 0x90 is a note-on and 0x80 a note-off, both on the first MIDI channel.
        events.push_back (at (start, 0x90, note, velocity));
        events.push_back (at (end, 0x80, note, 0));
    }

    PatternRecordSettings plainSettings (int bars = 1)
    {
        PatternRecordSettings settings;
        // With the count-in off, beat 0 of the capture is beat 0 of the pattern.
        settings.preCount = false;
        settings.bars = bars;
        return settings;
    }

    CapturedPattern build (const std::vector<SampleMidiEvent>& events, const PatternRecordSettings& settings,
                           double sampleRate = rate)
    {
        // Every test builds against the same C major chord, so C, E and G are the chord tones.
        return HarvaneAudioProcessorEditor::buildCapturedPattern (events, settings, sampleRate, Chord ("C", "maj"), false);
    }
} // namespace

TEST (PatternBuilding, NotesAroundTheEndOfTheCountInAreKeptOnlyFromItsLastHalfBeat)
{
    struct Case { juce::int64 sample; double start; double duration; };
    // Pre-count of two 4/4 bars: the bar line is at sample 192,000; every note lasts one beat.
    const Case cases[] = {
        { 192000, 0.0, 1.0 },
        { 186000, 0.0, 0.75 },
        { 180000, 0.0, 0.5 },
        { 179999, -1.0, 0.0 },      // dropped
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sample);
        PatternRecordSettings settings;     // pre-count on
        // The bar line is at 8 beats x 24,000 = 192,000 samples. 186,000 is 7.75 beats, a quarter
        // beat early, so the one-beat note keeps the 0.75 beat that falls after the line. 179,999
        // is just over half a beat early, so the note is dropped.
        const std::vector<SampleMidiEvent> events { { c.sample, 0x90, 60, 100 }, { c.sample + 24000, 0x80, 60, 0 } };
        const auto pattern = build (events, settings);

        if (c.start < 0.0)
        {
            EXPECT_TRUE (pattern.notes.empty());
            continue;
        }

        ASSERT_EQ (pattern.notes.size(), 1u);
        EXPECT_NEAR (pattern.notes[0].start, c.start, 1e-9);
        EXPECT_NEAR (pattern.notes[0].duration, c.duration, 1e-6);
        // Each case expects one 4/4 bar.
        EXPECT_DOUBLE_EQ (pattern.totalBeats, 4.0);
    }
}

TEST (PatternBuilding, TheFirstNoteIsAlignedToTheNearestGridPointAndEveryNoteMovesWithIt)
{
    struct Case { double first; double expectedFirst; };
    const Case cases[] = {
        { 0.93, 1.0 },
        { 0.125, 0.0 },     // a tie between 0 and 0.25 goes to the earlier
        { 0.30, 1.0 / 3.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.first);
        std::vector<SampleMidiEvent> events;
        addNote (events, c.first, c.first + 0.5, 60);
        addNote (events, 2.0, 2.5, 64);
        const auto pattern = build (events, plainSettings());

        ASSERT_EQ (pattern.notes.size(), 2u);
        EXPECT_NEAR (pattern.notes[0].start, c.expectedFirst, 1e-6);
        // The second note keeps its distance from the first. For 0.93, the first note snaps to 1.0
        // and the note at 2.0 moves to 2.07.
        EXPECT_NEAR (pattern.notes[1].start, 2.0 + c.expectedFirst - c.first, 1e-6);
    }
}

TEST (PatternBuilding, SoftQuantizeSnapsStartsAndEndsToSixteenths)
{
    struct Case { double start, end, expectedStart, expectedDuration; };
    const Case cases[] = {
        { 1.13, 1.62, 1.25, 0.25 },
        { 1.12, 1.62, 1.0, 0.5 },
        { 2.0, 2.05, 2.0, 0.25 },   // never shorter than a sixteenth
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.start);
        std::vector<SampleMidiEvent> events;
        addNote (events, 0.0, 1.0, 60);     // anchors the grid at 0
        addNote (events, c.start, c.end, 64);
        auto settings = plainSettings();
        settings.softQuantize = true;
        const auto pattern = build (events, settings);

        ASSERT_EQ (pattern.notes.size(), 2u);
        EXPECT_NEAR (pattern.notes[1].start, c.expectedStart, 1e-9);
        EXPECT_NEAR (pattern.notes[1].duration, c.expectedDuration, 1e-9);
    }
}

TEST (PatternBuilding, TheMeterAndBarCountSetTheLengthAndTheWindow)
{
    struct Case { int num, den, bars; double total; };
    const Case cases[] = {
        { 6, 8, 2, 6.0 },
        { 4, 4, 1, 4.0 },
        { 7, 8, 2, 7.0 },
        { 4, 0, 5, 32.0 },      // a zero denominator counts as 1; bars are clamped to 2
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.num) + "/" + juce::String (c.den));
        std::vector<SampleMidiEvent> events;
        addNote (events, 0.0, 1.0, 60);
        auto settings = plainSettings (c.bars);
        settings.tsNum = c.num;
        settings.tsDen = c.den;
        EXPECT_DOUBLE_EQ (build (events, settings).totalBeats, c.total);
    }
}

TEST (PatternBuilding, ThePatternStartsAtTheBarOfTheFirstChordToneAndIsCutToItsBars)
{
    std::vector<SampleMidiEvent> events;
    addNote (events, 1.0, 2.0, 62);         // a D in bar 1: not a chord tone
    // Bar 3 spans beats 8 to 12, so this C lands at 1.0 within the pattern.
    addNote (events, 9.0, 9.5, 60);         // first chord tone, bar 3
    addNote (events, 11.0, 14.0, 64);       // held across the end of bar 3
    events.push_back (at (10.5, 0x90, 72, 90));     // still held at Stop
    addNote (events, 12.5, 13.0, 67);       // bar 4: outside a one-bar pattern
    const auto pattern = build (events, plainSettings());

    // The D is counted as excluded. The G in bar 4 lies outside the pattern and is not counted.
    EXPECT_EQ (pattern.excludedNoteCount, 1);
    ASSERT_EQ (pattern.notes.size(), 3u);
    EXPECT_EQ (pattern.notes[0].midi, 60);
    EXPECT_NEAR (pattern.notes[0].start, 1.0, 1e-6);
    EXPECT_EQ (pattern.notes[1].midi, 64);
    // The E held from 11 to 14 is cut at the pattern's end, beat 12 of the capture, which is 4.0
    // in the pattern.
    EXPECT_NEAR (pattern.notes[1].start + pattern.notes[1].duration, 4.0, 1e-6);
    EXPECT_EQ (pattern.notes[2].midi, 72);
    EXPECT_NEAR (pattern.notes[2].start, 2.5, 1e-6);
    EXPECT_NEAR (pattern.notes[2].duration, 1.0, 1e-9);
}

TEST (PatternBuilding, OnlyNonChordTonesOrNothingUsableGiveAnEmptyPattern)
{
    std::vector<SampleMidiEvent> onlyD;
    addNote (onlyD, 0.0, 1.0, 62);
    const auto excluded = build (onlyD, plainSettings());
    EXPECT_TRUE (excluded.notes.empty());
    EXPECT_EQ (excluded.excludedNoteCount, 1);

    std::vector<SampleMidiEvent> c;
    addNote (c, 0.0, 1.0, 60);
    auto settings = plainSettings (2);
    settings.bpm = 90.0f;
    // A zero sample rate yields no notes, but the bars and tempo still come from the settings.
    const auto noRate = build (c, settings, 0.0);
    EXPECT_TRUE (noRate.notes.empty());
    EXPECT_EQ (noRate.bars, 2);
    EXPECT_FLOAT_EQ (noRate.bpm, 90.0f);
}

TEST (PatternBuilding, EachNoteIsTaggedWithTheNearestChordVoiceOfItsPitchClass)
{
    struct Case { int played, voice, shift; };
    // C major realised as 60, 64, 67.
    const Case cases[] = { { 60, 0, 0 }, { 76, 1, 12 }, { 52, 1, -12 }, { 79, 2, 12 }, { 48, 0, -12 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.played);
        std::vector<SampleMidiEvent> events;
        addNote (events, 0.0, 1.0, c.played);
        const auto pattern = build (events, plainSettings());

        ASSERT_EQ (pattern.notes.size(), 1u);
        EXPECT_EQ (pattern.notes[0].voiceIndex, c.voice);
        EXPECT_EQ (pattern.notes[0].octaveShift, c.shift);
    }
}

TEST (PatternBuilding, APedalStillDownAtTheEndIsReleasedJustBeforeIt)
{
    std::vector<SampleMidiEvent> events;
    addNote (events, 0.0, 1.0, 60);
    // Status 0xb1 is a control change on channel 2, and controller 64 is the sustain pedal. It is
    // kept even though the note is on channel 1.
    events.push_back (at (0.5, 0xb1, 64, 127));
    events.push_back (at (0.6, 0xb0, 1, 40));       // other controllers are ignored
    const auto pattern = build (events, plainSettings());

    ASSERT_EQ (pattern.ccs.size(), 2u);
    EXPECT_NEAR (pattern.ccs[0].beat, 0.5, 1e-6);
    EXPECT_EQ (pattern.ccs[0].value, 127);
    // The pattern is 4 beats long, so the added release falls 0.001 beat before its end.
    EXPECT_NEAR (pattern.ccs[1].beat, 3.999, 1e-9);
    EXPECT_EQ (pattern.ccs[1].value, 0);
}

} // namespace harvane::test
