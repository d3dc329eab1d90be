#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <bitset>
#include <functional>
#include <vector>

#include "audio/CaptureRecords.h"
#include "audio/PlaybackEngine.h"
#include "audio/PreviewRecords.h"
#include "audio/ProcessWideSound.h"
#include "audio/SoundingMidiNotes.h"
#include "audio/SynthEngine.h"
#include "audio/SynthPreset.h"
#include "state/AppState.h"
#include "theory/MeterGroupings.h"
#include "theory/PatternRecords.h"

namespace harvane
{

/** The ids of the three plug-in parameters, shared by the layout, the listeners and lookups. */
namespace ParameterIds
{
    inline const juce::String tempo { "tempo" };
    inline const juce::String outputMode { "outputMode" };
    inline const juce::String hostSync { "hostSync" };
}

/** One chord of the keyboard trigger as a key press sounds it, worked out on the message thread:
    its notes with the voicing options applied and, in pattern mode, its pattern events (at the
    recorded velocities, which the key's velocity scales) over one pattern length. */
struct TriggerChord
{
    std::vector<int> notes;
    std::vector<BeatMidiEvent> patternEvents;
    double patternBeats = 0.0;      ///< 0 without pattern events
};

/** The settings-key prefix under which each kind of host keeps its own panel layout:
    "uiStandalone_", "uiAU_", "uiVST3_", or "uiOther_" for any other wrapper. */
juce::String layoutSettingsPrefix (juce::AudioProcessor::WrapperType wrapper);

//==============================================================================
/** The instrument that a host, or the standalone program, creates for each instance.

    It owns everything that outlives the editor window: the parameters "tempo", "outputMode" and
    "hostSync", the session model, the last imported MIDI, the playback engine, the chord and
    melody synthesizers, the editor's panel layout, and the values the message thread and the
    audio thread exchange. The audio thread meets the rest of the program only in atomics and in
    short spin-locked hand-offs; the 33 ms timer turns what it observed into model updates and
    editor callbacks on the message thread.

    Members are public: the editor and the tests reach them directly.
*/
class HarvaneAudioProcessor  : public juce::AudioProcessor,
                               public juce::AudioProcessorValueTreeState::Listener,
                               public juce::ChangeListener,
                               public juce::Timer
{
public:
    /** Builds the parameters and the model, reads the preferences from the settings file and
        starts the timer. Message thread. */
    HarvaneAudioProcessor();
    ~HarvaneAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override     { return "Harvane"; }

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    /** While bypassed: incoming MIDI passes through, notes left on at the MIDI output are
        released at the first sample, and the synthesizers fade out within a few milliseconds.
        The progression waits where it was and goes on cleanly after the bypass. */
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlockBypassed;

    double getTailLengthSeconds() const override    { return 1.5; }
    bool acceptsMidi() const override               { return true; }
    bool producesMidi() const override              { return true; }
    bool supportsMPE() const override               { return false; }
    bool isMidiEffect() const override              { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override                 { return true; }

    int getNumPrograms() override                   { return 1; }
    int getCurrentProgram() override                { return 0; }
    void setCurrentProgram (int) override           {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** True when the main output is mono or stereo; inputs are not examined. */
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** Keeps the parameters' atomics current; runs on whichever thread changed the parameter,
        so it touches atomics only. A change of "hostSync" is written to the settings file by
        the next timer tick, on the message thread. */
    void parameterChanged (const juce::String& parameterId, float newValue) override;

    /** Hands the edited progression and voicing options to the audio thread. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** Every 33 ms: publishes the sounding chord and the held notes, copies the keyboard
        settings for the audio thread, follows the host's tempo and transport, writes a changed
        "hostSync" preference and passes the record-from-DAW flags to the editor. */
    void timerCallback() override;

    //==============================================================================
    /** The three parameters: "tempo" 40..240 BPM (96), "outputMode" "MIDI only", "Synth only",
        "Both" (index 2), "hostSync", whose default is the "hostSync" preference. */
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    /** Copies the session's voicing options (open voicing, equal voices, bass doubling) and
        the chord and melody velocities into the playback engine. Called at construction, on
        every change of the model and when a state is restored, so the engine plays the
        session as it stands with or without an editor. */
    void copyVoicingAndVelocitiesToEngine();

    //==============================================================================
    // Operations the editor calls on the message thread.

    /** Empties the capture buffer (keeping room for maxCapturedMidiEvents), restarts its clock
        and arms the capture. */
    void startMidiCapture();

    /** Disarms the capture and hands over what it recorded, in the order recorded. */
    std::vector<SampleMidiEvent> stopMidiCapture();

    /** Plays the events (sorted by sample position from 0) once; the length is at least 1. A
        playback still running is ended first, as stopPatternPlayback ends it. */
    void startPatternPlayback (std::vector<SampleMidiEvent> events, juce::int64 lengthInSamples);
    /** Ends the playback early: the next block sends a note-off for every note it left
        sounding and releases the sustain pedal (channel 1, and any channel it pressed it on).
        Nothing is sent when no playback runs. */
    void stopPatternPlayback();
    bool isPatternPlaybackActive() const noexcept    { return patternPlaybackActive.load(); }

    /** Starts the click at the next block: one click per meter unit at the tempo (at least 20
        BPM), accenting the first click of every group of the grouping. */
    void startMetronome (float tempo, int clicksPerBar, int meterDenominator, const BeatGrouping& grouping);
    void stopMetronome();

    /** Arms recording a pattern from the DAW timeline for 1 or 2 bars (other values clamped). */
    void armDawRecording (int bars);
    void disarmDawRecording();

    /** Keeps the last analysed MIDI for "Re-analyze MIDI". */
    void storeMidiImportSession (MidiImportSession session);

    /** Forgets the kept MIDI; the model calls it when the progression is cleared. */
    void resetMidiImportSession();

    /** The bit mask of accented clicks for a grouping: bit n is set when click n of the bar
        starts a group; a grouping without groups accents click 0 only. 3+3 gives bits 0 and 3. */
    static juce::int32 accentMaskForGrouping (const BeatGrouping& grouping);

    //==============================================================================
    // Registered by the editor; each is called by the timer on the message thread, and an
    // empty one is skipped. The editor clears them before it goes.

    std::function<void (bool)> onPlayingStateChanged;
    std::function<void()> onDawRecordingStarted;
    std::function<void()> onDawRecordingFinished;
    std::function<void()> onDawRecordingAborted;

    /** Registered by the editor and cleared before it goes: called on the message thread once
        a state given to setStateInformation is in the model, the engine's pattern and the layout
        record, so that an open window shows what now plays. A host restoring from another
        thread gets the call when the message thread has carried the restore out. */
    std::function<void()> onStateRestored;

    //==============================================================================
    juce::AudioProcessorValueTreeState parameters;
    AppState appState;
    MidiImportSession importSession;
    PlaybackEngine playbackEngine;
    bool engineWasPlaying = false;
    juce::dsp::Limiter<float> outputLimiter;
    SynthEngine chordSynth;
    SynthEngine melodySynth;

    // The editor's panel layout; read from the settings file at construction and kept with
    // the plug-in state.
    float editorScale = 1.0f;
    juce::int32 progressionHeight = 180;
    juce::int32 pickerHeight = 266;
    juce::int32 pickerHeightSaved = 266;
    bool suggestionsCollapsed = false;
    bool pickerCollapsed = false;
    bool sidebarCollapsed = false;
    juce::int32 sidebarWidth = 208;
    juce::int32 logicalHeight = 0;

    std::atomic<juce::int32> outputModeIndex { 2 };
    std::atomic<bool> hostSyncEnabled { false };
    std::atomic<float> tempoBpm { 96.0f };
    std::atomic<float> hostBpm { 0.0f };                   ///< 0 until the host reports a tempo

    std::atomic<bool> midiListenEnabled { false };
    std::atomic<juce::int32> heldPitchClassMask { 0 };     ///< bit n: pitch class n is held
    std::atomic<juce::int32> lowestHeldNote { -1 };        ///< the lowest key held, -1 for none
    /** Counts changes of the held keys; the timer publishes them when it moved. */
    std::atomic<juce::uint32> heldNotesChangeCount { 0 };
    juce::uint32 publishedHeldNotesChange = 0;             ///< timer only

    std::atomic<bool> triggerEnabled { false };
    std::atomic<juce::int32> triggerRootMidi { -1 };       ///< -1 disables the keyboard trigger
    std::vector<Chord> triggerChords;
    /** What each trigger chord sounds, realised on the message thread with the voicing options
        and pattern in force; index for index with triggerChords, under the same lock. */
    std::vector<TriggerChord> triggerVoicings;
    juce::SpinLock triggerChordsLock;
    std::atomic<juce::int32> triggeredChordIndex { -1 };   ///< raised by the audio thread
    juce::int32 heldTriggerIndex = -1;                     ///< timer only
    juce::int32 triggerHoldCountdown = 0;                  ///< timer only

    std::atomic<bool> captureArmed { false };
    std::vector<SampleMidiEvent> captureBuffer;
    juce::SpinLock captureLock;
    std::atomic<juce::int64> captureClock { 0 };

    std::atomic<bool> dawRecordArmed { false };
    std::atomic<bool> dawRecordRunning { false };
    std::atomic<bool> dawRecordStartedFlag { false };
    std::atomic<bool> dawRecordFinishedFlag { false };
    std::atomic<bool> dawRecordAbortedFlag { false };
    std::atomic<juce::int32> dawRecordBars { 1 };
    std::atomic<double> dawRecordEndPpq { 0.0 };
    std::atomic<juce::int32> recordedMeterNumerator { 4 };
    std::atomic<juce::int32> recordedMeterDenominator { 4 };
    std::atomic<float> recordedTempo { 120.0f };

    std::atomic<bool> hostIsPlaying { false };
    bool hostTransportWasPlaying = false;                  ///< audio thread only
    std::atomic<bool> hostStartedPlayback { false };       ///< raised by the audio thread for the timer
    std::atomic<bool> hostStoppedPlayback { false };       ///< likewise
    std::atomic<bool> hostTempoAdopted { false };
    std::atomic<bool> stateRestored { false };

    std::atomic<bool> patternPlaybackActive { false };
    std::vector<SampleMidiEvent> patternPlaybackEvents;
    juce::SpinLock patternPlaybackLock;
    juce::int64 patternPlaybackPosition = 0;
    juce::int64 patternPlaybackLength = 0;
    juce::uint64 patternPlaybackNextIndex = 0;
    // Under patternPlaybackLock: the audio thread silences what the last playback left on,
    // then plays the list while running; a restart or stop sets both in one step.
    bool patternPlaybackSilenceFirst = false;
    bool patternPlaybackRunning = false;
    SoundingMidiNotes patternSounding;                     ///< audio thread only

    std::atomic<bool> metronomeOn { false };
    std::atomic<double> samplesPerClick { 22050.0 };
    std::atomic<juce::int32> clicksPerBar { 4 };
    std::atomic<juce::int32> accentMask { 1 };
    std::atomic<double> samplesToNextClick { 0.0 };
    std::atomic<juce::int32> clickIndexInBar { 0 };
    std::atomic<double> clickTime { 0.0 };
    std::atomic<double> clickFrequency { 800.0 };
    std::atomic<bool> clickSounding { false };
    std::atomic<juce::uint32> metronomeGeneration { 0 };   ///< counts restarts of the click

    /** Raised when "hostSync" changed; the timer writes the preference and lowers it. */
    std::atomic<bool> hostSyncSettingPending { false };

    /** The largest block prepareToPlay announced; longer blocks are processed in pieces. */
    int preparedBlockSize = 0;

    /** What the MIDI output has left on (audio thread): released whenever the output closes
        (a change to "Synth only", a prepareToPlay, a bypass). */
    SoundingMidiNotes midiOutputNotes;
    std::atomic<bool> releaseMidiOutputPending { false };

    /** The keys (and pedals) whose notes the chord synthesizer plays as live notes, and those
        whose note-ons left by MIDI thru (audio thread). Their releases reach the synthesizer and
        the MIDI output whatever was switched since the key went down: MIDI listen, a capture,
        the keyboard trigger. Forgotten where the notes end by other means (a fade of the
        synthesizers, the release of everything at the MIDI output). */
    SoundingMidiNotes liveSynthNotes, thruMidiNotes;

    /** Whether the synthesizers' sound reaches the output (audio thread). Leaving "Synth only"
        and "Both" or bypassing fades them out over a few milliseconds, then silences them. */
    enum class SynthOutput { silent, sounding, fading };
    SynthOutput synthOutput = SynthOutput::silent;
    int synthFadeSamplesLeft = 0;

    /** Takes the session and the panel layout into the snapshot that hosts calling from other
        threads are given (message thread). Every change of the model does it; the timer
        picks up layout changes at least once a second. */
    void refreshStateSnapshot();

    /** Takes only the panel layout into that snapshot: what the timer does once a second. The
        session is left to the change messages, as writing it costs time in proportion to the
        progression and the library. */
    void refreshLayoutSnapshot();

private:
    /** Steps of one block, run on the audio thread on at most preparedBlockSize samples. */
    void processSubBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi,
                          const juce::Optional<juce::AudioPlayHead::PositionInfo>& position);
    void recordFromDaw (const juce::Optional<juce::AudioPlayHead::PositionInfo>& position, int numSamples);
    void restartCaptureAtBarLine (juce::int64 offset);
    void abortCaptureOnAudioThread();
    void captureIncoming (const juce::MidiBuffer& midi);
    void triggerChordsFromKeys (juce::MidiBuffer& midi, int numSamples, double samplesPerBeat);
    void soundTriggerChord (const TriggerChord& chord, int velocity);
    void trackHeldNotes (const juce::MidiBuffer& midi, bool listening);
    void readHostPosition (const juce::Optional<juce::AudioPlayHead::PositionInfo>& position);
    void followHostTransport (const juce::Optional<juce::AudioPlayHead::PositionInfo>& position);
    void silenceAfterPlaybackStopped();
    void playPatternEvents (int numSamples);
    void silencePatternPreview();
    void renderSynthesizers (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& incoming, bool keysHeard, bool audible);
    void fadeOutSynthesizers (juce::AudioBuffer<float>& buffer);
    void silenceSynthesizers() noexcept;
    void keepProgressionReadyForHostStart();
    void writeMidiOutput (juce::MidiBuffer& midi, int numSamples);
    void soundMetronome (juce::AudioBuffer<float>& buffer);
    void realiseTriggerChords();
    void restoreState (const juce::ValueTree& root);
    void restoreMelody (const juce::ValueTree& root);
    void restorePattern (const juce::ValueTree& root);

    // The session and layout parts of the state as of the last change, for hosts that ask
    // from another thread; each is replaced, never changed. The session is kept as a copy of
    // the model's records (written as a tree only when asked for), or, between a restore from
    // another thread and the message thread carrying it out, as the tree the host gave.
    std::shared_ptr<const PluginSessionRecord> sessionRecordSnapshot;
    juce::ValueTree sessionSnapshot, layoutSnapshot;
    juce::CriticalSection stateSnapshotLock;
    int ticksSinceSnapshot = 0;

    /** Expires with the processor, so a restore posted to the message thread finds it gone. */
    std::shared_ptr<bool> lifetimeToken { std::make_shared<bool> (true) };

    // Audio-thread storage, sized in prepareToPlay and cleared each block, so that a block
    // never allocates.
    juce::MidiBuffer generatedMidi, chordSynthMidi, melodySynthMidi, keptIncomingMidi, pieceMidi, joinedMidi;
    /** The releases of trigger keys that the trigger took out of this block's MIDI, and what the
        chord synthesizer plays of the player's keys in this block. */
    juce::MidiBuffer triggerKeyReleases, liveSynthMidi;
    std::bitset<128> heldNotes;                            ///< audio thread only

    /** What the trigger voicings were last realised with, to notice changes the model does not
        announce (the editor sets the engine's pattern and flags directly). */
    struct TriggerRealisationInputs
    {
        bool openVoicing = false;
        int equalVoices = 0;
        int bassOctaves = 0;
        bool patternEnabled = false;
        CapturedPattern pattern;
    };
    TriggerRealisationInputs triggerRealisedWith;
    bool triggerInputsChanged();

    void readLayoutSettings();
    void readPreferenceSettings();
    void writePendingHostSyncSetting();
    void publishSoundingChord();
    void copyKeyboardSettings();
    void publishHeldNotes();
    void followHostTempoAndTransport();
    void passOnDawRecordingFlags();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HarvaneAudioProcessor)
};

} // namespace harvane
