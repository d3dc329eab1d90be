// The processor as a host plays it with the window closed: the keyboard trigger under quick
// keys, previews replacing each other with the pedal down, a restored project's loudness,
// voicing and pattern, and melody notes longer than the chords.

#include "audio/PlaybackHarness.h"
#include "audio/ProcessorTestSupport.h"

#include "state/SettingsFile.h"
#include "support/AllocationCounter.h"
#include "theory/ChordRealisation.h"
#include "theory/PatternApplication.h"

namespace harvane::test
{
namespace
{

std::vector<int> notesStruck (const juce::MidiBuffer& midi, int channel = 1)
{
    std::vector<int> notes;

    for (const auto metadata : midi)
        if (const auto m = metadata.getMessage(); m.isNoteOn() && m.getChannel() == channel)
            notes.push_back (m.getNoteNumber());

    std::sort (notes.begin(), notes.end());
    return notes;
}

std::vector<int> velocitiesStruck (const juce::MidiBuffer& midi)
{
    std::vector<int> velocities;

    for (const auto metadata : midi)
        if (const auto m = metadata.getMessage(); m.isNoteOn())
            velocities.push_back (m.getVelocity());

    return velocities;
}

bool releasesPedal (const juce::MidiBuffer& midi)
{
    for (const auto metadata : midi)
        if (const auto m = metadata.getMessage(); m.isControllerOfType (64) && m.getControllerValue() < 64)
            return true;

    return false;
}

/** One voice struck at the start of the chord and held for a beat, with the pedal pressed at
    once and kept down to the end of the pattern. */
CapturedPattern pedalPattern()
{
    auto pattern = patternOf (4.0, { { 0.0, 1.0, 60, 100, 0, 0 }, { 0.0, 1.0, 64, 100, 1, 0 }, { 0.0, 1.0, 67, 100, 2, 0 } });
    pattern.ccs = { { 0.0, 64, 127 } };
    return pattern;
}

const std::vector<Chord> eightChords { Chord ("C", "maj"), Chord ("D", "min"), Chord ("E", "min"), Chord ("F", "maj"),
                                       Chord ("G", "7"), Chord ("A", "min"), Chord ("B", "dim"), Chord ("C", "maj7") };

} // namespace

TEST_F (ProcessorTest, EveryTriggerKeySoundsItsChordHoweverCloseTheKeysCome)
{
    // Eight keys in eight consecutive blocks, with no timer tick between them (a quick roll, or
    // a faster-than-real-time bounce): each block strikes its key's chord, as a block chord
    // and through a pattern, without allocating, and the chord marked is the one sounding.
    for (const bool withPattern : { false, true })
    {
        SCOPED_TRACE (withPattern ? "through a pattern" : "block chords");
        auto& p = makeProcessor();
        prepare (44100.0, 512);
        setOutputMode (p, 0);
        p.appState.replaceProgression (eightChords);
        p.appState.setKeyboardTriggerEnabled (true);
        p.appState.setTriggerRootNote ("C3");   // MIDI 60

        if (withPattern)
        {
            p.playbackEngine.setCapturedPattern (pedalPattern());
            p.playbackEngine.patternEnabled = true;
        }

        p.appState.dispatchPendingMessages();
        tick();

        juce::MidiBuffer midi;
        midi.ensureSize (4096);

        for (int key = 0; key < 8; ++key)
        {
            SCOPED_TRACE ("key " + juce::String (key));
            midi.clear();
            midi.addEvent (juce::MidiMessage::noteOn (1, 60 + key, (juce::uint8) 100), 7 * key);

            {
                AllocationCounter counter;
                process (midi, 512);
                EXPECT_EQ (counter.count(), 0u);
            }

            std::vector<int> expected;

            if (withPattern)
                for (const auto& note : applyPatternToChord (pedalPattern(), eightChords[(size_t) key], 4.0, false, 0, 0))
                    expected.push_back (note.note);
            else
                expected = chordToMidiNotes (eightChords[(size_t) key], false);

            std::sort (expected.begin(), expected.end());
            EXPECT_EQ (notesStruck (midi), expected);
            EXPECT_EQ (p.triggeredChordIndex.load(), key);
        }

        tick();
        EXPECT_EQ (p.appState.playingChordIndex, std::optional<int> (7));
    }
}

TEST_F (ProcessorTest, APreviewReplacingOneWithThePedalDownReleasesThePedal)
{
    // A pattern preview presses the pedal; whatever replaces it, a block chord from the
    // window or a trigger key, the block that starts it holds the pedal release, so neither
    // the synthesizer nor an instrument on the MIDI output keeps ringing.
    struct Case { const char* name; std::function<void (HarvaneAudioProcessor&, juce::MidiBuffer&)> replace; };

    const Case cases[] = {
        { "block preview", [] (HarvaneAudioProcessor& p, juce::MidiBuffer&) { p.playbackEngine.previewChord (Chord ("F", "maj"), true); } },
        { "trigger key",   [] (HarvaneAudioProcessor&, juce::MidiBuffer& midi) { midi.addEvent (juce::MidiMessage::noteOn (1, 61, (juce::uint8) 90), 0); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& p = makeProcessor();
        prepare (44100.0, 512);
        setOutputMode (p, 0);
        p.appState.setKeyboardTriggerEnabled (true);
        p.appState.setTriggerRootNote ("C3");
        p.appState.replaceProgression (eightChords);
        p.playbackEngine.setCapturedPattern (pedalPattern());
        p.playbackEngine.patternEnabled = true;
        p.appState.dispatchPendingMessages();
        tick();

        // The key of chord 1 plays it through the pattern, the pedal pressed at once; the "trigger
        // key" case then plays chord 2 the same way, in place of it.
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
        process (midi, 512);
        ASSERT_TRUE (p.playbackEngine.previewPedalDown);

        midi.clear();
        c.replace (p, midi);
        process (midi, 512);
        EXPECT_TRUE (releasesPedal (midi));
        EXPECT_FALSE (notesStruck (midi).empty()) << "the new preview sounds";
    }

    // The audition of a recorded pattern, replaced by another before it ended.
    auto& p = makeProcessor();
    prepare (44100.0, 512);
    setOutputMode (p, 0);
    const std::vector<SampleMidiEvent> audition { { 0, 0xb0, 64, 127 }, { 10, 0x90, 60, 90 }, { 40000, 0x80, 60, 0 } };
    p.startPatternPlayback (audition, 44100);
    juce::MidiBuffer midi;
    process (midi, 512);
    midi.clear();
    p.startPatternPlayback (audition, 44100);
    process (midi, 512);
    EXPECT_TRUE (releasesPedal (midi));
    const auto out = describe (midi);
    EXPECT_EQ (std::count (out.begin(), out.end(), juce::String ("128 60 0 @0")), 1) << "its note ends too";
}

TEST_F (ProcessorTest, ARestoredProjectPlaysWithItsLoudnessVoicingAndPatternWithoutAWindow)
{
    // The saved chord velocity, open voicing and pattern reach the engine as the host restores
    // the project, with no editor ever opened: host-synced playback plays the chords at that
    // velocity and voicing, and velocity 0 strikes nothing.
    const Chord chord ("C", "maj9");

    for (const int velocity : { 30, 0 })
    {
        SCOPED_TRACE (velocity);
        juce::MemoryBlock saved;

        {
            auto& original = makeProcessor();
            original.appState.replaceProgression ({ chord });
            original.appState.setChordVelocity (velocity);
            original.appState.openVoicingEnabled = true;
            original.appState.sendChangeMessage();
            original.appState.dispatchPendingMessages();
            original.getStateInformation (saved);
        }

        auto& p = makeProcessor();
        p.setStateInformation (saved.getData(), (int) saved.getSize());
        prepare (44100.0, 512);
        setOutputMode (p, 0);

        EXPECT_TRUE (p.playbackEngine.openVoicing.load());
        p.playbackEngine.playProgression (std::vector<Chord> (p.appState.progression));
        juce::MidiBuffer midi;
        process (midi, 512);

        if (velocity == 0)
        {
            EXPECT_TRUE (notesStruck (midi).empty());
            continue;
        }

        auto open = chordToMidiNotes (chord, true);
        auto close = chordToMidiNotes (chord, false);
        std::sort (open.begin(), open.end());
        std::sort (close.begin(), close.end());
        ASSERT_NE (open, close);
        EXPECT_EQ (notesStruck (midi), open);

        for (auto v : velocitiesStruck (midi))
            EXPECT_EQ (v, 30);
    }

    // The pattern the chords played through comes back with the project.
    juce::MemoryBlock saved;

    {
        auto& original = makeProcessor();
        original.playbackEngine.setCapturedPattern (pedalPattern());
        original.playbackEngine.patternEnabled = true;
        original.getStateInformation (saved);
    }

    auto& p = makeProcessor();
    p.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_TRUE (p.playbackEngine.patternEnabled.load());
    EXPECT_EQ (p.playbackEngine.getCapturedPattern().notes.size(), 3u);
    EXPECT_EQ (p.playbackEngine.getCapturedPattern().ccs.size(), 1u);
}

TEST_F (ProcessorTest, SavedLoudnessAppliesFromConstructionWithoutAWindow)
{
    // The velocities the settings file carries (0 mutes) are the engine's before any window
    // opens.
    setSettingValue ("chordVelocity", 0);
    setSettingValue ("melodyVelocity", 45);

    auto& p = makeProcessor();
    EXPECT_EQ (p.playbackEngine.chordVelocity.load(), 0);
    EXPECT_EQ (p.playbackEngine.melodyVelocity.load(), 45);
}

TEST_F (ProcessorTest, AMelodyNoteHeldOverThreeChordsSoundsToItsEnd)
{
    // At 40 BPM three 4-beat chords last 18 s, beyond the synthesizer's safety time-out for a
    // 4-beat chord (12 s): the melody note held over all three still sounds just before its
    // note-off.
    auto& p = makeProcessor();
    constexpr double rate = 8000.0;
    constexpr int block = 400;
    prepare (rate, block);
    setOutputMode (p, 1);
    p.parameters.getParameter (ParameterIds::tempo)->setValueNotifyingHost (0.0f);   // 40 BPM
    ASSERT_EQ (tempoParameter(), 40.0f);

    p.playbackEngine.setMelodyEvents ({ melodyNote (0.0, 72, 100), melodyNote (12.0, 72, 0) });
    p.playbackEngine.playProgression ({ chordLasting ("C", "maj", 4.0f), chordLasting ("F", "maj", 4.0f),
                                        chordLasting ("G", "maj", 4.0f) });

    const auto beforeNoteOff = (int) (17.8 * rate / block);
    auto& melodySynth = p.melodySynth.getSynthesiser();

    for (int i = 0; i < beforeNoteOff; ++i)
        process (block);

    auto sounding = false;

    for (int v = 0; v < melodySynth.getNumVoices(); ++v)
        sounding = sounding || melodySynth.getVoice (v)->getCurrentlyPlayingNote() == 72;

    EXPECT_TRUE (sounding);
}

} // namespace harvane::test
