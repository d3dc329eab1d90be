#include "audio/HarvaneAudioProcessor.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include "audio/BeatEventOrder.h"
#include "state/SettingsFile.h"
#include "theory/ChordIntervalList.h"
#include "theory/ChordRealisation.h"
#include "theory/NoteNames.h"
#include "theory/PatternApplication.h"
#include "ui/editor/HarvaneAudioProcessorEditor.h"

namespace harvane
{
namespace
{
    constexpr int tickPeriodMs = 33;

    /** Ticks a chord triggered from the keyboard stays marked, counting the tick that saw it
        and the one that clears it. */
    constexpr juce::int32 triggerHoldTicks = 15;

    /** A host tempo closer than this to "tempo" is not taken, so rounding never makes the
        parameter twitch. */
    constexpr float hostTempoThreshold = 0.5f;

    constexpr float minimumTempo = 40.0f;
    constexpr float maximumTempo = 240.0f;

    /** In the standalone program preferences go through the wrapper's own settings object;
        it names the same file and would otherwise overwrite our writes with its next save. */
    juce::PropertySet* standaloneWrapperSettings()
    {
        if (auto* holder = juce::StandalonePluginHolder::getInstance())
            return holder->settings.get();

        return nullptr;
    }

    bool readHostSyncPreference()
    {
        return settings::readSetting (*loadSettings(), settings::hostSync);
    }
} // namespace

juce::String layoutSettingsPrefix (juce::AudioProcessor::WrapperType wrapper)
{
    switch (wrapper)
    {
        case juce::AudioProcessor::wrapperType_Standalone:  return settings::layoutPrefix (settings::LayoutHost::standalone);
        case juce::AudioProcessor::wrapperType_AudioUnit:   return settings::layoutPrefix (settings::LayoutHost::audioUnit);
        case juce::AudioProcessor::wrapperType_VST3:        return settings::layoutPrefix (settings::LayoutHost::vst3);
        case juce::AudioProcessor::wrapperType_Undefined:
        case juce::AudioProcessor::wrapperType_VST:
        case juce::AudioProcessor::wrapperType_AudioUnitv3:
        case juce::AudioProcessor::wrapperType_AAX:
        case juce::AudioProcessor::wrapperType_Unity:
        case juce::AudioProcessor::wrapperType_LV2:
        default:                                            return settings::layoutPrefix (settings::LayoutHost::other);
    }
}

//==============================================================================
HarvaneAudioProcessor::HarvaneAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "Harvane", createParameterLayout())
{
    setWrapperSettingsLookup (&standaloneWrapperSettings);

    parameters.addParameterListener (ParameterIds::tempo, this);
    parameters.addParameterListener (ParameterIds::outputMode, this);
    parameters.addParameterListener (ParameterIds::hostSync, this);

    tempoBpm = parameters.getRawParameterValue (ParameterIds::tempo)->load();
    outputModeIndex = (juce::int32) parameters.getRawParameterValue (ParameterIds::outputMode)->load();
    hostSyncEnabled = parameters.getRawParameterValue (ParameterIds::hostSync)->load() != 0.0f;
    playbackEngine.useHostTempo = hostSyncEnabled.load();

    chordSynth.addVoices (16);
    melodySynth.addVoices (8);

    appState.addChangeListener (this);
    readLayoutSettings();
    appState.onProgressionReset = [this] { resetMidiImportSession(); };

    // After the preferences, which carry the velocities: the engine plays the session as it
    // stands from the first block, whether or not a window ever opens.
    readPreferenceSettings();
    copyVoicingAndVelocitiesToEngine();
    realiseTriggerChords();
    keepProgressionReadyForHostStart();
    refreshStateSnapshot();
    startTimer (tickPeriodMs);
}

HarvaneAudioProcessor::~HarvaneAudioProcessor()
{
    lifetimeToken.reset();
    stopTimer();
    // A "hostSync" change that came in after the last tick still reaches the file, so the next
    // instance starts with it.
    writePendingHostSyncSetting();

    appState.removeChangeListener (this);
    appState.onProgressionReset = nullptr;
    parameters.removeParameterListener (ParameterIds::tempo, this);
    parameters.removeParameterListener (ParameterIds::outputMode, this);
    parameters.removeParameterListener (ParameterIds::hostSync, this);
}

juce::AudioProcessorValueTreeState::ParameterLayout HarvaneAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { ParameterIds::tempo, 1 },
                                                             "Tempo",
                                                             juce::NormalisableRange<float> (minimumTempo, maximumTempo, 1.0f, 1.0f),
                                                             96.0f,
                                                             juce::AudioParameterFloatAttributes().withLabel ("BPM")));

    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { ParameterIds::outputMode, 1 },
                                                              "Output",
                                                              juce::StringArray { "MIDI only", "Synth only", "Both" },
                                                              2));

    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { ParameterIds::hostSync, 1 },
                                                            "Sync to host",
                                                            readHostSyncPreference()));
    return layout;
}

//==============================================================================
void HarvaneAudioProcessor::readLayoutSettings()
{
    const auto settingsNow = loadSettings();
    const auto& file = *settingsNow;
    const auto prefix = layoutSettingsPrefix (wrapperType);

    auto readInt = [&] (settings::IntKey key, juce::int32 current)
    {
        return (juce::int32) settings::readSetting (file, key, (int) current, prefix);
    };

    auto readBool = [&] (settings::BoolKey key, bool current)
    {
        return file.getBoolValue (prefix + key.name, current);
    };

    progressionHeight = readInt (settings::progressionHeight, progressionHeight);
    pickerHeight = readInt (settings::pickerHeight, pickerHeight);
    pickerHeightSaved = readInt (settings::pickerHeightSaved, pickerHeightSaved);
    suggestionsCollapsed = readBool (settings::suggestionsCollapsed, suggestionsCollapsed);
    pickerCollapsed = readBool (settings::pickerCollapsed, pickerCollapsed);
    sidebarCollapsed = readBool (settings::sidebarCollapsed, sidebarCollapsed);
    sidebarWidth = readInt (settings::sidebarWidth, sidebarWidth);
    logicalHeight = readInt (settings::logicalHeight, logicalHeight);
}

void HarvaneAudioProcessor::readPreferenceSettings()
{
    const auto settingsNow = loadSettings();
    const auto& file = *settingsNow;

    editorScale = (float) settings::readSetting (file, settings::editorScale, (double) editorScale);

    // Velocities keep 0: it is how the interface mutes chords or the melody, and a mute has to
    // survive a restart.
    appState.setChordVelocity (settings::readSetting (file, settings::chordVelocity, appState.chordVelocity));
    appState.setMelodyVelocity (settings::readSetting (file, settings::melodyVelocity, appState.melodyVelocity));

    const auto lastPreset = (int) getSynthPresets().size() - 1;
    chordSoundIndex = settings::readSoundSetting (file, settings::chordSound, chordSoundIndex.load(), lastPreset);
    melodySoundIndex = settings::readSoundSetting (file, settings::melodySound, melodySoundIndex.load(), lastPreset);
}

//==============================================================================
void HarvaneAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    playbackEngine.prepare (sampleRate);

    const juce::dsp::ProcessSpec spec { sampleRate,
                                        (juce::uint32) juce::jmax (1, maximumExpectedSamplesPerBlock),
                                        (juce::uint32) juce::jmax (1, getTotalNumOutputChannels()) };
    outputLimiter.prepare (spec);
    outputLimiter.reset();
    outputLimiter.setThreshold (-3.0f);
    outputLimiter.setRelease (50.0f);

    chordSynth.prepare (spec, sampleRate);
    melodySynth.prepare (spec, sampleRate);

    // No block renders now: what sounded is ended here in the synthesizers, and the next block
    // releases at its first sample whatever the MIDI output has left on. The engine forgets its
    // sounding notes but keeps its place, so nothing is struck twice.
    chordSynth.silence();
    melodySynth.silence();
    synthOutput = SynthOutput::silent;
    synthFadeSamplesLeft = 0;
    liveSynthNotes.reset();
    releaseMidiOutputPending = true;

    engineWasPlaying = false;
    preparedBlockSize = (int) spec.maximumBlockSize;

    // Room for a dense block of generated and incoming MIDI, so that no block allocates.
    constexpr int midiBytesPerBlock = 32768;

    for (auto* buffer : { &generatedMidi, &chordSynthMidi, &melodySynthMidi, &keptIncomingMidi, &pieceMidi, &joinedMidi,
                          &triggerKeyReleases, &liveSynthMidi })
    {
        buffer->ensureSize (midiBytesPerBlock);
        buffer->clear();
    }

    // Tables built on first use are built here, not on the audio thread.
    juce::ignoreUnused (lookUpChordIntervals ("maj", {}), chordToMidiNotes (Chord ("C", "maj"), false),
                        noteNameToMidiNumber ("C3"));
    juce::ignoreUnused (getSynthPresets());
}

void HarvaneAudioProcessor::releaseResources()
{
    outputLimiter.reset();

    chordSynth.reset();
    melodySynth.reset();
}

juce::AudioProcessorEditor* HarvaneAudioProcessor::createEditor()
{
    return new HarvaneAudioProcessorEditor (*this);
}

bool HarvaneAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& out = layouts.getMainOutputChannelSet();
    return out == juce::AudioChannelSet::mono() || out == juce::AudioChannelSet::stereo();
}

//==============================================================================
void HarvaneAudioProcessor::parameterChanged (const juce::String& parameterId, float newValue)
{
    if (parameterId == ParameterIds::tempo)
    {
        tempoBpm = newValue;
    }
    else if (parameterId == ParameterIds::outputMode)
    {
        outputModeIndex = (juce::int32) newValue;
    }
    else if (parameterId == ParameterIds::hostSync)
    {
        const auto enabled = newValue >= 0.5f;
        hostSyncEnabled = enabled;
        playbackEngine.useHostTempo = enabled;
        // Host automation arrives on the audio thread, where no file may be written.
        hostSyncSettingPending = true;

        // On the message thread the progression is readied for the host's start at once;
        // otherwise the next tick does it.
        if (juce::MessageManager::existsAndIsCurrentThread())
            keepProgressionReadyForHostStart();
    }
}

void HarvaneAudioProcessor::writePendingHostSyncSetting()
{
    if (hostSyncSettingPending.exchange (false))
        setSettingValue (ParameterIds::hostSync, hostSyncEnabled.load());
}

//==============================================================================
void HarvaneAudioProcessor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != &appState)
        return;

    refreshStateSnapshot();

    if (playbackEngine.playing.load() || playbackEngine.keepReadyForAudioThreadStart)
        playbackEngine.updateProgression (std::vector<Chord> (appState.progression));

    copyVoicingAndVelocitiesToEngine();
    realiseTriggerChords();
}

void HarvaneAudioProcessor::realiseTriggerChords()
{
    TriggerRealisationInputs inputs;

    inputs.openVoicing = playbackEngine.openVoicing.load();
    inputs.equalVoices = playbackEngine.equalVoicesCount.load();
    inputs.bassOctaves = playbackEngine.bassDoublingOctaves.load();
    inputs.patternEnabled = playbackEngine.patternEnabled.load();

    if (inputs.patternEnabled)
        inputs.pattern = playbackEngine.getCapturedPattern();

    // Realised here, on the message thread, so that a key press only copies what it sounds.
    auto chords = appState.progression;
    std::vector<TriggerChord> voicings;
    voicings.reserve (chords.size());

    const bool withPattern = inputs.patternEnabled && ! inputs.pattern.isEmpty();
    const double patternBeats = inputs.pattern.totalBeats;

    for (const auto& chord : chords)
    {
        TriggerChord voicing;
        voicing.notes = chordToMidiNotes (chord, inputs.openVoicing);

        if (inputs.equalVoices > 0)
            voicing.notes = padChordToVoiceCount (std::move (voicing.notes), inputs.equalVoices);

        if (inputs.bassOctaves > 0)
            voicing.notes = addBassDoubling (std::move (voicing.notes), inputs.bassOctaves);

        if (withPattern)
        {
            for (const auto& note : applyPatternToChord (inputs.pattern, chord, patternBeats, inputs.openVoicing,
                                                         inputs.equalVoices, inputs.bassOctaves))
            {
                const int number = juce::jlimit (0, 127, note.note);
                voicing.patternEvents.push_back ({ note.start, juce::MidiMessage::noteOn (1, number, (juce::uint8) juce::jlimit (1, 127, note.velocity)) });
                voicing.patternEvents.push_back ({ note.start + note.duration, juce::MidiMessage::noteOff (1, number, (juce::uint8) 0) });
            }

            for (const auto& cc : tilePatternCCs (inputs.pattern, patternBeats))
                voicing.patternEvents.push_back ({ cc.beat, juce::MidiMessage::controllerEvent (1, juce::jlimit (0, 127, cc.num),
                                                                                              juce::jlimit (0, 127, cc.value)) });

            sortBeatMidiEvents (voicing.patternEvents);

            if (! voicing.patternEvents.empty())
                voicing.patternBeats = patternBeats;
        }

        voicings.push_back (std::move (voicing));
    }

    {
        const juce::SpinLock::ScopedLockType lock (triggerChordsLock);
        std::swap (triggerChords, chords);
        std::swap (triggerVoicings, voicings);
    }

    triggerRealisedWith = std::move (inputs);
    // The previous lists are destroyed here, outside the lock.
}

void HarvaneAudioProcessor::copyVoicingAndVelocitiesToEngine()
{
    const auto equalVoicesCount = appState.equalVoices
                                    ? juce::jmax (0, maxChordVoiceCount (appState.progression, appState.openVoicingEnabled))
                                    : 0;
    const auto bassDoublingOctaves = appState.dupBass ? juce::jlimit (0, 2, appState.dupBassOct) : 0;

    playbackEngine.equalVoicesCount = equalVoicesCount;
    playbackEngine.bassDoublingOctaves = bassDoublingOctaves;

    // The session's loudness and voicing reach the engine here too, not only through the
    // window: a host plays the instrument with its window closed. 0 mutes.
    playbackEngine.openVoicing = appState.openVoicingEnabled;
    playbackEngine.chordVelocity = juce::jlimit (0, 127, appState.chordVelocity);
    playbackEngine.melodyVelocity = juce::jlimit (0, 127, appState.melodyVelocity);
}

//==============================================================================
void HarvaneAudioProcessor::timerCallback()
{
    keepProgressionReadyForHostStart();
    playbackEngine.drainReturnSlot();

    if (triggerInputsChanged())
        realiseTriggerChords();

    publishSoundingChord();
    copyKeyboardSettings();
    publishHeldNotes();
    followHostTempoAndTransport();
    passOnDawRecordingFlags();
    writePendingHostSyncSetting();

    // A settings file that could not be saved (or was kept aside) is told in an open window
    // (an open editor has its callbacks registered); without one it waits for the next editor,
    // which takes it when it opens.
    if (onPlayingStateChanged != nullptr)
        if (auto notice = takeSettingsNotice(); notice.isNotEmpty())
            appState.setStatusText (notice);

    // The layout members, which the editor sets directly, reach the snapshot at least once a
    // second; the session reaches it with every change message. Writing the session here too
    // would stall the window every second for a long progression.
    constexpr int ticksBetweenSnapshots = 30;

    if (++ticksSinceSnapshot >= ticksBetweenSnapshots)
    {
        ticksSinceSnapshot = 0;
        refreshLayoutSnapshot();
    }
}

bool HarvaneAudioProcessor::triggerInputsChanged()
{
    const auto& was = triggerRealisedWith;

    if (was.openVoicing != playbackEngine.openVoicing.load() || was.equalVoices != playbackEngine.equalVoicesCount.load()
         || was.bassOctaves != playbackEngine.bassDoublingOctaves.load() || was.patternEnabled != playbackEngine.patternEnabled.load())
        return true;

    if (! was.patternEnabled)
        return false;

    // The editor hands patterns to the engine without telling the model.
    const auto now = playbackEngine.getCapturedPattern();
    auto sameNote = [] (const PatternNote& a, const PatternNote& b)
    {
        return a.start == b.start && a.duration == b.duration && a.midi == b.midi && a.velocity == b.velocity
                 && a.voiceIndex == b.voiceIndex && a.octaveShift == b.octaveShift;
    };
    auto sameCC = [] (const PatternCC& a, const PatternCC& b) { return a.beat == b.beat && a.num == b.num && a.value == b.value; };

    return now.totalBeats != was.pattern.totalBeats || now.strict != was.pattern.strict
             || ! std::equal (now.notes.begin(), now.notes.end(), was.pattern.notes.begin(), was.pattern.notes.end(), sameNote)
             || ! std::equal (now.ccs.begin(), now.ccs.end(), was.pattern.ccs.begin(), was.pattern.ccs.end(), sameCC);
}

void HarvaneAudioProcessor::publishSoundingChord()
{
    const int engineChord = playbackEngine.currentChordIndex.load();

    if (engineChord >= 0)
    {
        appState.setPlayingChordIndex (engineChord);
        triggerHoldCountdown = 0;
        heldTriggerIndex = -1;
        return;
    }

    const auto triggered = triggeredChordIndex.exchange (-1);

    if (triggered >= 0)
    {
        heldTriggerIndex = triggered;
        triggerHoldCountdown = triggerHoldTicks;
    }

    if (triggerHoldCountdown > 0)
    {
        appState.setPlayingChordIndex (heldTriggerIndex);

        if (--triggerHoldCountdown == 0)
        {
            appState.setPlayingChordIndex (std::nullopt);
            heldTriggerIndex = -1;
        }
    }
    else
    {
        appState.setPlayingChordIndex (std::nullopt);
    }
}

void HarvaneAudioProcessor::copyKeyboardSettings()
{
    midiListenEnabled = appState.midiListenEnabled;
    triggerEnabled = appState.keyboardTriggerEnabled;
    triggerRootMidi = noteNameToMidiNumber (appState.triggerRootNote);
}

void HarvaneAudioProcessor::publishHeldNotes()
{
    const auto mask = heldPitchClassMask.load();
    const auto lowest = lowestHeldNote.load();

    if (mask == 0)
    {
        if (! appState.heldPitchClasses.empty())
            appState.setHeldPitchClasses ({});

        appState.setBassPitchClass (-1);
        return;
    }

    // Published whenever the held keys changed, releases included, so letting go of one key
    // of a chord shows at once.
    const auto changes = heldNotesChangeCount.load();

    if (changes == publishedHeldNotesChange)
        return;

    publishedHeldNotesChange = changes;

    std::vector<int> pitchClasses;

    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        if ((mask & (1 << pitchClass)) != 0)
            pitchClasses.push_back (pitchClass);

    appState.setHeldPitchClasses (std::move (pitchClasses));
    appState.setBassPitchClass (lowest < 0 ? -1 : lowest % 12);
}

void HarvaneAudioProcessor::followHostTempoAndTransport()
{
    const auto follow = hostSyncEnabled.load() || ! (hostTempoAdopted.load() || stateRestored.load());

    if (! follow)
        return;

    if (const auto reported = hostBpm.load(); reported > 0.0f)
    {
        const auto target = juce::jlimit (minimumTempo, maximumTempo, reported);

        if (auto* tempo = dynamic_cast<juce::RangedAudioParameter*> (parameters.getParameter (ParameterIds::tempo)))
        {
            const auto current = tempo->convertFrom0to1 (tempo->getValue());

            if (std::abs (current - target) >= hostTempoThreshold)
                tempo->setValueNotifyingHost (tempo->convertTo0to1 (target));
        }

        hostTempoAdopted = true;
    }

    // The audio thread starts and stops playback with the host's transport, on the host's
    // first sample; here it is only reported.
    if (hostStartedPlayback.exchange (false) && onPlayingStateChanged)
        onPlayingStateChanged (true);

    if (hostStoppedPlayback.exchange (false) && onPlayingStateChanged)
        onPlayingStateChanged (false);
}

void HarvaneAudioProcessor::keepProgressionReadyForHostStart()
{
    const auto following = hostSyncEnabled.load();

    if (following == playbackEngine.keepReadyForAudioThreadStart)
        return;

    playbackEngine.keepReadyForAudioThreadStart = following;

    // From now on every change is handed over as it comes (changeListenerCallback).
    if (following && ! playbackEngine.playing.load())
        playbackEngine.updateProgression (std::vector<Chord> (appState.progression));
}

void HarvaneAudioProcessor::passOnDawRecordingFlags()
{
    // Each callback is called through a copy: the editor empties all three from inside them.
    const auto call = [] (const std::function<void()>& callback)
    {
        if (auto copy = callback)
            copy();
    };

    if (dawRecordStartedFlag.exchange (false))
        call (onDawRecordingStarted);

    if (dawRecordFinishedFlag.exchange (false))
        call (onDawRecordingFinished);

    if (dawRecordAbortedFlag.exchange (false))
        call (onDawRecordingAborted);
}

//==============================================================================
void HarvaneAudioProcessor::startMidiCapture()
{
    const juce::SpinLock::ScopedLockType lock (captureLock);
    captureBuffer.clear();

    if (captureBuffer.capacity() < (size_t) maxCapturedMidiEvents)
        captureBuffer.reserve ((size_t) maxCapturedMidiEvents);

    captureClock = 0;
    captureArmed = true;
}

std::vector<SampleMidiEvent> HarvaneAudioProcessor::stopMidiCapture()
{
    captureArmed = false;

    // Copied out, so the buffer keeps its room: the audio thread may restart capture at a bar
    // line and must never have to allocate for it.
    const juce::SpinLock::ScopedLockType lock (captureLock);
    std::vector<SampleMidiEvent> captured (captureBuffer.begin(), captureBuffer.end());
    captureBuffer.clear();
    return captured;
}

void HarvaneAudioProcessor::startPatternPlayback (std::vector<SampleMidiEvent> events, juce::int64 lengthInSamples)
{
    {
        // In one step with the new list: the audio thread first ends what the previous
        // playback left sounding (its notes and its pedal), whatever the timing.
        const juce::SpinLock::ScopedLockType lock (patternPlaybackLock);
        std::swap (patternPlaybackEvents, events);
        patternPlaybackPosition = 0;
        patternPlaybackNextIndex = 0;
        patternPlaybackLength = juce::jmax ((juce::int64) 1, lengthInSamples);
        patternPlaybackSilenceFirst = patternPlaybackSilenceFirst || patternPlaybackRunning;
        patternPlaybackRunning = true;
        patternPlaybackActive = true;
    }

    // The replaced list is freed here, on the message thread, outside the lock.
    events.clear();
}

void HarvaneAudioProcessor::stopPatternPlayback()
{
    // The audio thread sends the note-offs: it alone knows which preview notes still sound.
    const juce::SpinLock::ScopedLockType lock (patternPlaybackLock);

    if (patternPlaybackRunning)
        patternPlaybackSilenceFirst = true;

    patternPlaybackRunning = false;
    patternPlaybackActive = false;
}

juce::int32 HarvaneAudioProcessor::accentMaskForGrouping (const BeatGrouping& grouping)
{
    juce::int32 mask = 0;
    int runningSum = 0;
    const auto groups = juce::jlimit (0, (int) grouping.groupSizes.size(), (int) grouping.groupCount);

    for (int i = 0; i < groups; ++i)
    {
        if (runningSum >= 0 && runningSum <= 30)
            mask |= (juce::int32) (1u << runningSum);

        runningSum += grouping.groupSizes[(size_t) i];
    }

    return mask == 0 ? 1 : mask;
}

void HarvaneAudioProcessor::startMetronome (float tempo, int clicks, int meterDenominator, const BeatGrouping& grouping)
{
    const auto rate = getSampleRate() > 0.0 ? getSampleRate() : 44100.0;
    samplesPerClick = 60.0 / (meterDenominator * 0.25 * juce::jmax ((double) tempo, 20.0)) * rate;
    clicksPerBar = juce::jmax (1, clicks);
    accentMask = accentMaskForGrouping (grouping);
    samplesToNextClick = 0.0;
    clickIndexInBar = 0;
    clickTime = 0.0;
    clickSounding = false;
    ++metronomeGeneration;
    metronomeOn = true;
}

void HarvaneAudioProcessor::stopMetronome()
{
    metronomeOn = false;
}

void HarvaneAudioProcessor::armDawRecording (int bars)
{
    {
        // The capture starts on the audio thread at the bar line; its room is made here.
        const juce::SpinLock::ScopedLockType lock (captureLock);

        if (captureBuffer.capacity() < (size_t) maxCapturedMidiEvents)
            captureBuffer.reserve ((size_t) maxCapturedMidiEvents);
    }

    dawRecordRunning = false;
    dawRecordStartedFlag = false;
    dawRecordFinishedFlag = false;
    dawRecordAbortedFlag = false;
    dawRecordBars = juce::jlimit (1, 2, bars);
    dawRecordEndPpq = 0.0;
    dawRecordArmed = true;
}

void HarvaneAudioProcessor::disarmDawRecording()
{
    dawRecordArmed = false;
    dawRecordRunning = false;
    dawRecordStartedFlag = false;
    dawRecordFinishedFlag = false;
    dawRecordAbortedFlag = false;
    dawRecordEndPpq = 0.0;
}

void HarvaneAudioProcessor::storeMidiImportSession (MidiImportSession session)
{
    importSession = std::move (session);
}

void HarvaneAudioProcessor::resetMidiImportSession()
{
    importSession = MidiImportSession();
}

} // namespace harvane
