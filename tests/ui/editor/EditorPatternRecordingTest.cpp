/*
 * Tests of pattern recording under a host: the count-in, the beat dots and metronome, a recording
 * that waits for the host's next bar line, stops by the host or the user, and settings clamped
 * before use. The fixture prepares the processor at 48 kHz with 512-sample blocks and gives it a
 * FakePlayHead. process() runs one block and then advances that play head, so each block sees the
 * transport where the last one left it. The processor's timerCallback() is called by hand; that
 * call moves recording state to the editor, and at that point overlays change and Confirm Pattern
 * opens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ui/common/HarvaneDialogOverlay.h"
#include "ui/editor/EditorTestSupport.h"

namespace harvane::test
{

class EditorPatternRecordingTest  : public EditorTest
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    HarvaneAudioProcessorEditor& openOn (std::vector<Chord> progression)
    {
        auto& p = makeProcessor();
        p.setRateAndBufferSizeDetails (sampleRate, blockSize);
        p.prepareToPlay (sampleRate, blockSize);
        // The DAW tests move this play head to steer what the processor reads as the host
        // transport.
        p.setPlayHead (&playHead);
        p.appState.replaceProgression (std::move (progression));
        return open();
    }

    HarvaneAudioProcessorEditor::CaptureOverlay* overlay() const
    {
        return dynamic_cast<HarvaneAudioProcessorEditor::CaptureOverlay*> (editor->captureOverlay.get());
    }

    /** One block of the host: its transport moves on afterwards, as between two calls. */
    void process (juce::MidiBuffer midi = {})
    {
        juce::AudioBuffer<float> audio (2, blockSize);
        processor->processBlock (audio, midi);
        // The play head moves after the block, so each block sees the position set by hostPlays or
        // left by the previous block.
        playHead.advance (blockSize, sampleRate);
    }

    static juce::MidiBuffer chordOfC()
    {
        juce::MidiBuffer midi;

        for (auto note : { 60, 64, 67 })
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);

        return midi;
    }

    void hostPlays (double bpm, int numerator, int denominator, double ppq)
    {
        playHead.info.setBpm (bpm);
        playHead.info.setTimeSignature (juce::AudioPlayHead::TimeSignature { numerator, denominator });
        playHead.info.setPpqPosition (ppq);
        playHead.info.setIsPlaying (true);
    }

    /** Blocks until the processor's record-from-DAW state says so, at most a minute of audio. */
    template <typename Condition>
    void processUntil (Condition condition)
    {
        // 6000 blocks of 512 samples is 3,072,000 samples, 64 s at 48 kHz.
        for (int block = 0; block < 6000 && ! condition(); ++block)
            process();

        ASSERT_TRUE (condition());
    }

    static int openDialogs()    { return HarvaneDialogOverlay::getOpenOverlays().size(); }

    static void closeDialog()
    {
        auto open = HarvaneDialogOverlay::getOpenOverlays();
        ASSERT_EQ (open.size(), 1);
        open.getFirst()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        runMessagesUntil ([] { return HarvaneDialogOverlay::getOpenOverlays().isEmpty(); });
    }

    FakePlayHead playHead;
};

TEST_F (EditorPatternRecordingTest, TheCountInStepsOncePerBarWhileTheDotsAndClicksFollowTheMeter)
{
    struct Case
    {
        int tsNum, tsDen, bars;
        bool withChord;
        int periodMs;
        int accents;
        double samplesPerClick;
        const char* message;
    };

    // The count-in period is one bar at 120 BPM: 4/4 is four 500 ms quarters, 2000 ms; 7/8 is
    // seven 250 ms eighths, 1750 ms. The click falls every quarter (24000 samples) or every eighth
    // (12000 samples).
    const Case cases[] = {
        { 4, 4, 1, true,  2000, 0b1,     24000.0, "Record 1 measure of your pattern for the Dm7 chord" },
        { 7, 8, 2, false, 1750, 0b10101, 12000.0, "Record 2 measures of your pattern" },     // felt 2+2+3
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.message);
        // The chord case puts a default Chord() before Dm7, and the message names Dm7; the empty
        // progression gives a message with no chord.
        auto& e = openOn (c.withChord ? std::vector<Chord> { Chord(), Chord ("D", "min7") } : std::vector<Chord> {});

        PatternRecordSettings settings;
        settings.tsNum = c.tsNum;
        settings.tsDen = c.tsDen;
        settings.bars = c.bars;
        e.startPatternRecording (settings);

        auto* shown = overlay();
        ASSERT_NE (shown, nullptr);
        EXPECT_EQ (shown->message, c.message);
        EXPECT_EQ (shown->countdown, 2);
        ASSERT_NE (e.patternRecordTimer, nullptr);
        EXPECT_EQ (e.patternRecordTimer->getTimerInterval(), c.periodMs);

        // The click and the dots start together on an accented first beat.
        EXPECT_TRUE (processor->metronomeOn.load());
        EXPECT_DOUBLE_EQ (processor->samplesPerClick.load(), c.samplesPerClick);
        // Bit i marks an accented beat: 0b1 accents beat 0 only, and 0b10101 accents beats 0, 2
        // and 4, the starts of the 2+2+3 groups.
        EXPECT_EQ (processor->accentMask.load(), c.accents);
        EXPECT_TRUE (shown->showBeats);
        EXPECT_EQ (shown->beatCount, c.tsNum);
        EXPECT_EQ (shown->accentMask, c.accents);
        EXPECT_EQ (shown->currentBeat, 0);
        EXPECT_TRUE (processor->captureArmed.load()) << "the count-in is recorded too";

        // Each count-in tick lowers the countdown by one; at 0 the message switches to recording
        // and the timer stops.
        e.patternRecordTimer->timerCallback();
        EXPECT_EQ (shown->countdown, 1);
        EXPECT_EQ (shown->message, c.message);

        e.patternRecordTimer->timerCallback();
        EXPECT_EQ (shown->countdown, 0);
        EXPECT_EQ (shown->message, "Recording pattern...");
        EXPECT_FALSE (e.patternRecordTimer->isTimerRunning());

        // Finishing turns off both the click and the capture that the count-in armed.
        e.finishPatternRecording();
        EXPECT_FALSE (processor->metronomeOn.load());
        EXPECT_FALSE (processor->captureArmed.load());
        close();
    }
}

TEST_F (EditorPatternRecordingTest, TheBeatDotsStepAtTheMeterUnitAndTheCurrentOneFlashes)
{
    HarvaneAudioProcessorEditor::CaptureOverlay shown;
    shown.setBounds (0, 0, 600, 400);
    // 7/8 grouped 2, 2, 3 at 120 BPM gives one dot per eighth, 250 ms apart.
    shown.startBeatDisplay (120.0f, 7, 8, { { 2, 2, 3, 0 }, 3 });
    EXPECT_DOUBLE_EQ (shown.beatIntervalMs, 250.0);

    // 300 ms since the last tick: one step (never two), and the flash has faded since the beat.
    shown.lastTickMs = juce::Time::getMillisecondCounterHiRes() - 300.0;
    shown.timerCallback();
    EXPECT_EQ (shown.currentBeat, 1);
    EXPECT_NEAR (shown.beatAccumulatorMs, 50.0, 5.0);
    EXPECT_LT (shown.flash, 0.02);

    // The row is centred 80 px above the middle; dot i starts 44 px after dot i-1.
    shown.currentBeat = 6;
    shown.flash = 1.0;
    const auto image = paintToImage (shown);
    // Seven 26 px dots with six 18 px gaps span 290 px, so the row starts at (600 - 290) / 2 = 155
    // and dot i's centre is at 155 + 44 i + 13.
    const auto rowLeft = (600 - (6 * 18 + 7 * 26)) / 2;
    const auto centreY = 200 - 80;
    const auto dotCentre = [&] (int i)    { return image.getPixelAt (rowLeft + 44 * i + 13, centreY); };

    // Accented dots (0, 2, 4) are 34 px wide, so their fill reaches 2 px left of the plain size.
    EXPECT_NE (image.getPixelAt (rowLeft - 2, centreY), image.getPixelAt (rowLeft + 44 - 2, centreY));
    // x = 241, 2 px left of accented dot 2, is painted like x = 153 beside dot 0, while x = 197
    // before plain dot 1 falls in the gap.
    EXPECT_EQ (image.getPixelAt (rowLeft + 2 * 44 - 2, centreY), image.getPixelAt (rowLeft - 2, centreY));
    EXPECT_NE (dotCentre (6), dotCentre (5)) << "the current beat is brighter";
}

TEST_F (EditorPatternRecordingTest, RecordingFromTheDawTakesTheBarsAfterTheNextBarLineInTheHostsMeter)
{
    auto& e = openOn ({ Chord ("C", "maj"), Chord ("F", "maj") });
    // The host runs at 100 BPM in 3/4, one quarter into the bar; the take must follow the host,
    // not the settings.
    hostPlays (100.0, 3, 4, 1.0);

    PatternRecordSettings settings;       // the dialog said 4/4 at 120, 2 bars
    settings.recordFromDaw = true;
    settings.bars = 2;
    e.startPatternRecording (settings);

    ASSERT_NE (overlay(), nullptr);
    EXPECT_EQ (overlay()->message, juce::String (juce::CharPointer_UTF8 ("Waiting for DAW to start\xe2\x80\xa6")));
    EXPECT_FALSE (processor->metronomeOn.load());
    EXPECT_FALSE (processor->captureArmed.load()) << "nothing is captured before the bar line";

    // The host is at beat 1 of a 3/4 bar: recording starts at 3.0, not at once.
    process();
    EXPECT_FALSE (processor->dawRecordRunning.load());
    // The loop stops on the block that crosses the bar line; the play head has moved on after that
    // block, so it stands at 3.0 or later.
    processUntil ([&] { return processor->dawRecordRunning.load(); });
    EXPECT_GE (playHead.info.getPpqPosition().orFallback (0.0), 3.0);
    // The editor learns that the host recording has started only through this callback.
    processor->timerCallback();
    EXPECT_TRUE (e.recordingActive);
    EXPECT_EQ (overlay()->message, "Recording pattern...");

    process (chordOfC());
    processUntil ([&] { return ! processor->dawRecordRunning.load(); });
    // Two 3/4 bars after 3.0 end at 3.0 + 2 × 3 = 9.0; a 512-sample block at 100 BPM is about
    // 0.018 quarters, inside the tolerance.
    EXPECT_NEAR (playHead.info.getPpqPosition().orFallback (0.0), 9.0, 0.05) << "two bars of 3/4";
    EXPECT_EQ (openDialogs(), 0);

    // This callback takes down the overlay and opens Confirm Pattern with the take in the host's
    // meter and tempo.
    processor->timerCallback();
    EXPECT_EQ (overlay(), nullptr);
    EXPECT_EQ (openDialogs(), 1) << "Confirm Pattern";
    ASSERT_TRUE (e.pendingPattern.has_value());
    EXPECT_EQ (e.pendingPattern->notes.size(), 3u);
    EXPECT_EQ (e.pendingPattern->tsNum, 3);
    EXPECT_EQ (e.pendingPattern->tsDen, 4);
    EXPECT_FLOAT_EQ (e.pendingPattern->bpm, 100.0f);
    EXPECT_FALSE (e.recordSettings.preCount);
    EXPECT_TRUE (e.recordSettings.recordFromDaw);
    EXPECT_FALSE (processor->captureArmed.load());
    closeDialog();
}

TEST_F (EditorPatternRecordingTest, AHostStopOrTheUsersStopEndsADawRecordingWithoutAPattern)
{
    auto& e = openOn ({ Chord ("C", "maj") });
    // Keyboard triggering is switched off for the recording and must be back on however the
    // recording ends.
    processor->appState.setKeyboardTriggerEnabled (true);
    const auto before = e.currentPattern;

    PatternRecordSettings settings;
    settings.recordFromDaw = true;
    settings.bars = 2;

    // The host stops during the recording: what was captured is dropped, nothing is shown.
    hostPlays (120.0, 4, 4, 0.0);
    e.startPatternRecording (settings);
    EXPECT_FALSE (processor->appState.keyboardTriggerEnabled);
    process (chordOfC());
    // The editor must see the recording as active before the host stops, so the stop ends a
    // running take.
    processor->timerCallback();
    ASSERT_TRUE (e.recordingActive);
    process();
    playHead.info.setIsPlaying (false);
    process();
    processor->timerCallback();
    EXPECT_EQ (overlay(), nullptr);
    EXPECT_FALSE (e.recordingActive);
    EXPECT_TRUE (processor->appState.keyboardTriggerEnabled);
    EXPECT_EQ (openDialogs(), 0);
    EXPECT_EQ (e.currentPattern.notes.size(), before.notes.size());
    EXPECT_FALSE (processor->captureArmed.load());

    // "Stop" while waiting for the host: disarmed, nothing built.
    e.startPatternRecording (settings);
    overlay()->stopButton.triggerClick();
    runMessagesFor (20);
    EXPECT_EQ (overlay(), nullptr);
    EXPECT_FALSE (processor->dawRecordArmed.load());
    playHead.info.setIsPlaying (true);
    process (chordOfC());
    EXPECT_FALSE (processor->captureArmed.load());

    // "Stop" after the bar line but before the started callback: that capture is dropped too.
    e.startPatternRecording (settings);
    // ppq 4.0 is a bar line in 4/4, so this block arms the capture.
    playHead.info.setPpqPosition (4.0);
    process (chordOfC());
    ASSERT_TRUE (processor->captureArmed.load());
    e.finishPatternRecording();
    EXPECT_FALSE (processor->captureArmed.load());
    // This callback comes after the recording has already finished, and it opens no dialog.
    processor->timerCallback();
    EXPECT_EQ (openDialogs(), 0);
}

TEST_F (EditorPatternRecordingTest, SettingsFromTheHostOrAStoredPatternAreClampedBeforeUse)
{
    auto& e = openOn ({ Chord ("C", "maj") });

    // A host far outside what a pattern holds: 4/128 at 400 BPM.
    PatternRecordSettings fromDaw;
    fromDaw.recordFromDaw = true;
    // After the host take ends, 4/128 at 400 BPM is stored as 4/64 at 300 BPM.
    hostPlays (400.0, 4, 128, 0.0);
    e.startPatternRecording (fromDaw);
    process (chordOfC());
    processUntil ([&] { return ! processor->dawRecordRunning.load(); });
    processor->timerCallback();
    EXPECT_EQ (e.recordSettings.tsDen, 64);
    EXPECT_FLOAT_EQ (e.recordSettings.bpm, 300.0f);

    // Closes whatever the finished host take opened before the next recording starts.
    while (openDialogs() > 0)
        closeDialog();

    // "Re-Record" of a library pattern stored with a zero denominator and no usable tempo.
    CapturedPattern stored;
    stored.tsNum = 0;
    stored.tsDen = 0;
    stored.bpm = std::numeric_limits<float>::quiet_NaN();
    stored.bars = 5;
    stored.preCount = true;
    e.startPatternRecording (PatternRecordSettings::of (stored));

    // The zero meter becomes 1/1, the NaN tempo 120 and the 5 bars 2. One 1/1 bar at 120 is four
    // 500 ms beats, the 2000 ms count-in period.
    EXPECT_EQ (e.recordSettings.tsNum, 1);
    EXPECT_EQ (e.recordSettings.tsDen, 1);
    EXPECT_FLOAT_EQ (e.recordSettings.bpm, 120.0f);
    EXPECT_EQ (e.recordSettings.bars, 2);
    ASSERT_NE (e.patternRecordTimer, nullptr);
    EXPECT_EQ (e.patternRecordTimer->getTimerInterval(), 2000) << "one whole note at 120";
    // The click spacing must be a finite number even though the stored tempo was NaN.
    EXPECT_TRUE (std::isfinite (processor->samplesPerClick.load()));
    EXPECT_EQ (overlay()->beatCount, 1);

    e.finishPatternRecording();
    EXPECT_EQ (openDialogs(), 0) << "nothing was played";
}

} // namespace harvane::test
