// The audio callback: everything the processor does for one block, on the audio thread. It
// allocates nothing, touches no file and never waits for the message thread: shared lists are
// taken with a try-lock (a block that finds one busy leaves that list for the next block), except
// the trigger chords, whose short hand-off a key waits for, and everything else is an atomic.
// Incoming events are read from their bytes: building a juce::MidiMessage of a long system-
// exclusive event would copy it to the heap.

#include "audio/HarvaneAudioProcessor.h"

#include <algorithm>
#include <cmath>

namespace harvane
{
namespace
{
    constexpr int chordChannel = 1;
    constexpr int melodyChannel = 2;
    constexpr int allNotesOffController = 123;

    /** How long the synthesizers take to fade out when their sound leaves the output. */
    constexpr double synthFadeSeconds = 0.005;

    /** The bytes of a channel message of three bytes (notes, controllers), or none. */
    struct ChannelEvent
    {
        int kind = 0;       ///< 0x80, 0x90, 0xb0, ...; 0 when the event is not such a message
        int channel = 0;    ///< 1..16
        int data1 = 0, data2 = 0;

        bool isNoteOn() const noexcept       { return kind == 0x90 && data2 > 0; }
        bool isNoteOff() const noexcept      { return kind == 0x80 || (kind == 0x90 && data2 == 0); }
        bool isNoteOnOrOff() const noexcept  { return kind == 0x80 || kind == 0x90; }
    };

    ChannelEvent channelEventOf (const juce::MidiMessageMetadata& metadata) noexcept
    {
        if (metadata.numBytes != 3 || metadata.data[0] < 0x80 || metadata.data[0] >= 0xf0)
            return {};

        return { metadata.data[0] & 0xf0, (metadata.data[0] & 0x0f) + 1, metadata.data[1] & 0x7f, metadata.data[2] & 0x7f };
    }

    /** The MIDI channel (1..16) of a channel message, 0 for a system message. */
    int channelOf (const juce::MidiMessageMetadata& metadata) noexcept
    {
        return metadata.numBytes > 0 && metadata.data[0] >= 0x80 && metadata.data[0] < 0xf0 ? (metadata.data[0] & 0x0f) + 1 : 0;
    }

    /** Rounds halves away from zero, as the musician's arithmetic expects. */
    juce::int64 roundHalfAway (double value) noexcept    { return (juce::int64) std::round (value); }

    /** The host position of a piece that starts `offset` samples into the host's block. */
    juce::Optional<juce::AudioPlayHead::PositionInfo> positionLater (juce::Optional<juce::AudioPlayHead::PositionInfo> position,
                                                                     int offset, double sampleRate)
    {
        if (! position.hasValue() || offset == 0 || sampleRate <= 0.0)
            return position;

        const double seconds = offset / sampleRate;

        if (const auto samples = position->getTimeInSamples())
            position->setTimeInSamples (*samples + offset);

        if (const auto time = position->getTimeInSeconds())
            position->setTimeInSeconds (*time + seconds);

        if (const auto ppq = position->getPpqPosition())
            position->setPpqPosition (*ppq + seconds * position->getBpm().orFallback (120.0) / 60.0);

        return position;
    }

    /** Adds to `target` each event of `source` that ends a note or pedal `held` holds, and
        follows it in `held`, so a key released twice passes once. */
    void passReleases (const juce::MidiBuffer& source, SoundingMidiNotes& held, juce::MidiBuffer& target)
    {
        for (const auto metadata : source)
        {
            if (held.releases (metadata.data, metadata.numBytes))
            {
                held.track (metadata.data, metadata.numBytes);
                target.addEvent (metadata.data, metadata.numBytes, metadata.samplePosition);
            }
        }
    }
} // namespace

//==============================================================================
void HarvaneAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    const int total = buffer.getNumSamples();
    juce::Optional<juce::AudioPlayHead::PositionInfo> position;

    if (auto* host = getPlayHead())
        position = host->getPosition();

    if (preparedBlockSize <= 0 || total <= preparedBlockSize)
    {
        processSubBlock (buffer, midi, position);
        return;
    }

    // A host handed more than it announced: the engine, the synthesizers and the limiter are
    // sized for the announced block, so the block is processed in pieces of that size, each
    // with its own slice of the incoming MIDI.
    joinedMidi.clear();

    for (int start = 0; start < total; start += preparedBlockSize)
    {
        const int length = juce::jmin (preparedBlockSize, total - start);
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);

        pieceMidi.clear();

        for (const auto metadata : midi)
            if (metadata.samplePosition >= start && metadata.samplePosition < start + length)
                pieceMidi.addEvent (metadata.data, metadata.numBytes, metadata.samplePosition - start);

        processSubBlock (piece, pieceMidi, positionLater (position, start, getSampleRate()));
        joinedMidi.addEvents (pieceMidi, 0, length, start);
    }

    midi.clear();
    midi.addEvents (joinedMidi, 0, total, 0);
}

void HarvaneAudioProcessor::processSubBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi,
                                             const juce::Optional<juce::AudioPlayHead::PositionInfo>& position)
{
    const int numSamples = buffer.getNumSamples();
    buffer.clear();

    recordFromDaw (position, numSamples);

    if (captureArmed.load())
        captureIncoming (midi);

    generatedMidi.clear();
    triggerKeyReleases.clear();

    // After a prepareToPlay, what the MIDI output had left on ends first.
    if (releaseMidiOutputPending.exchange (false))
    {
        midiOutputNotes.releaseAll (generatedMidi, 0);
        thruMidiNotes.reset();
    }

    readHostPosition (position);
    followHostTransport (position);

    if (triggerEnabled.load() && triggerRootMidi.load() >= 0)
        triggerChordsFromKeys (midi, numSamples, playbackSamplesPerBeat (playbackEngine, position, (double) tempoBpm.load()));

    const bool listening = midiListenEnabled.load();
    trackHeldNotes (midi, listening);

    renderPlaybackMidi (playbackEngine, generatedMidi, numSamples, position, (double) tempoBpm.load());

    silenceAfterPlaybackStopped();
    playPatternEvents (numSamples);

    const auto mode = outputModeIndex.load();
    renderSynthesizers (buffer, midi, listening || captureArmed.load(), mode == 1 || mode == 2);

    if (mode == 1)
    {
        // The MIDI output is closed: whatever it left on is released there, once.
        midi.clear();
        midiOutputNotes.releaseAll (midi, 0);
        thruMidiNotes.reset();
    }
    else
    {
        writeMidiOutput (midi, numSamples);
        midiOutputNotes.track (midi);
    }

    captureClock += numSamples;

    if (metronomeOn.load())
        soundMetronome (buffer);
}

void HarvaneAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    buffer.clear();

    // Incoming MIDI passes through, after the release of what the output had left on.
    if (midiOutputNotes.any())
    {
        keptIncomingMidi.clear();
        midiOutputNotes.releaseAll (keptIncomingMidi, 0);
        thruMidiNotes.reset();
        keptIncomingMidi.addEvents (midi, 0, -1, 0);
        midi.clear();
        midi.addEvents (keptIncomingMidi, 0, -1, 0);
    }

    thruMidiNotes.track (midi);
    midiOutputNotes.track (midi);

    const int total = buffer.getNumSamples();
    const int pieceLength = preparedBlockSize > 0 ? preparedBlockSize : total;

    for (int start = 0; start < total && synthOutput != SynthOutput::silent; start += pieceLength)
    {
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start,
                                        juce::jmin (pieceLength, total - start));
        fadeOutSynthesizers (piece);
    }
}

//==============================================================================
void HarvaneAudioProcessor::recordFromDaw (const juce::Optional<juce::AudioPlayHead::PositionInfo>& position, int numSamples)
{
    if (! (dawRecordArmed.load() || dawRecordRunning.load()) || ! position.hasValue())
        return;

    const double bpm = position->getBpm().orFallback (120.0);
    const auto meter = position->getTimeSignature().orFallback (juce::AudioPlayHead::TimeSignature { 4, 4 });
    const int numerator = juce::jmax (1, meter.numerator);
    const int denominator = juce::jmax (1, meter.denominator);
    const double barLength = numerator * 4.0 / denominator;
    const double ppq = position->getPpqPosition().orFallback (0.0);
    const double samplesPerQuarter = juce::jmax (getSampleRate(), 1.0) * 60.0 / juce::jmax (bpm, 20.0);
    const double quartersInBlock = numSamples / samplesPerQuarter;
    const bool hostPlaying = position->getIsPlaying();

    if (dawRecordArmed.load() && hostPlaying)
    {
        const double barLine = std::ceil (ppq / barLength - 1e-9) * barLength;

        if (barLine >= ppq - 1e-6 && barLine < ppq + quartersInBlock - 1e-9)
        {
            const auto offset = juce::jlimit ((juce::int64) 0, (juce::int64) numSamples - 1,
                                              roundHalfAway ((barLine - ppq) * samplesPerQuarter));
            restartCaptureAtBarLine (offset);
            recordedMeterNumerator = numerator;
            recordedMeterDenominator = denominator;
            recordedTempo = (float) bpm;
            dawRecordEndPpq = barLine + juce::jlimit (1, 2, dawRecordBars.load()) * barLength;
            dawRecordRunning = true;
            dawRecordArmed = false;
            dawRecordStartedFlag = true;
        }

        return;
    }

    if (! dawRecordRunning.load())
        return;

    if (hostPlaying)
    {
        const double end = dawRecordEndPpq.load();

        if (end > 0.0 && ppq + quartersInBlock >= end - 1e-9)
        {
            dawRecordRunning = false;
            dawRecordFinishedFlag = true;
        }
    }
    else
    {
        dawRecordRunning = false;
        abortCaptureOnAudioThread();
        dawRecordAbortedFlag = true;
    }
}

void HarvaneAudioProcessor::restartCaptureAtBarLine (juce::int64 offset)
{
    // The room was reserved when recording was armed: clearing keeps it.
    const juce::SpinLock::ScopedTryLockType lock (captureLock);

    if (lock.isLocked())
        captureBuffer.clear();

    // Events are timed from the bar line, so those of this block before it count negative.
    captureClock = -offset;
    captureArmed = true;
}

void HarvaneAudioProcessor::abortCaptureOnAudioThread()
{
    captureArmed = false;

    // Only emptied, never freed: freeing belongs to the message thread.
    const juce::SpinLock::ScopedTryLockType lock (captureLock);

    if (lock.isLocked())
        captureBuffer.clear();
}

void HarvaneAudioProcessor::captureIncoming (const juce::MidiBuffer& midi)
{
    const juce::SpinLock::ScopedTryLockType lock (captureLock);

    if (! lock.isLocked())
        return;

    const auto clock = captureClock.load();

    for (const auto metadata : midi)
    {
        const auto event = channelEventOf (metadata);
        const bool wanted = event.isNoteOnOrOff() || (event.kind == 0xb0 && event.data1 == sustainController);

        if (! wanted)
            continue;

        // The room was reserved in advance; a full buffer drops the rest instead of growing.
        if (captureBuffer.size() >= captureBuffer.capacity())
            break;

        captureBuffer.push_back ({ metadata.samplePosition + clock, metadata.data[0], metadata.data[1], metadata.data[2] });
    }
}

void HarvaneAudioProcessor::triggerChordsFromKeys (juce::MidiBuffer& midi, int numSamples, double samplesPerBeat)
{
    // Waited for rather than tried: the message thread holds it only to exchange two lists,
    // and a key passed over here would be a chord lost.
    const juce::SpinLock::ScopedLockType lock (triggerChordsLock);

    const int root = triggerRootMidi.load();
    const int chordCount = (int) triggerVoicings.size();
    keptIncomingMidi.clear();

    const int lastSample = juce::jmax (0, numSamples - 1);

    for (const auto metadata : midi)
    {
        const auto event = channelEventOf (metadata);
        const int index = event.isNoteOnOrOff() ? event.data1 - root : -1;

        if (index < 0 || index >= chordCount)
        {
            keptIncomingMidi.addEvent (metadata.data, metadata.numBytes, metadata.samplePosition);
            continue;
        }

        if (event.isNoteOn())
        {
            // Each key starts its chord at its own sample; a later key replaces it at its own.
            soundTriggerChord (triggerVoicings[(size_t) index], juce::jlimit (1, 127, event.data2));
            startKeyPreview (playbackEngine, generatedMidi, juce::jlimit (0, lastSample, metadata.samplePosition), samplesPerBeat);
            triggeredChordIndex = index;
        }
        else
        {
            // A key of the trigger range is consumed, released or pressed; its release is kept
            // aside for a note the key started before the trigger was switched on.
            triggerKeyReleases.addEvent (metadata.data, metadata.numBytes, metadata.samplePosition);
        }
    }

    midi.clear();
    midi.addEvents (keptIncomingMidi, 0, -1, 0);
}

void HarvaneAudioProcessor::soundTriggerChord (const TriggerChord& chord, int velocity)
{
    // Filled within the room the engine reserved for it; the engine starts it in this block.
    auto& preview = playbackEngine.keyPreview;
    const auto notes = std::min (chord.notes.size(), preview.notes.capacity());
    const auto events = std::min (chord.patternEvents.size(), preview.events.capacity());

    preview.notes.assign (chord.notes.begin(), chord.notes.begin() + (std::ptrdiff_t) notes);
    preview.velocity = velocity;
    preview.events.clear();

    for (size_t i = 0; i < events; ++i)
    {
        const auto& event = chord.patternEvents[i];
        preview.events.push_back (event);

        if (event.message.isNoteOn())
        {
            const auto scaled = (int) std::round ((float) event.message.getVelocity() * (float) velocity / 127.0f);
            preview.events.back().message.setVelocity ((float) juce::jlimit (1, 127, scaled) / 127.0f);
        }
    }

    preview.lengthBeats = preview.events.empty() ? 0.0 : chord.patternBeats;
}

void HarvaneAudioProcessor::trackHeldNotes (const juce::MidiBuffer& midi, bool listening)
{
    if (! listening)
    {
        if (heldNotes.any() || heldPitchClassMask.load() != 0)
        {
            heldNotes.reset();
            heldPitchClassMask = 0;
            lowestHeldNote = -1;
            ++heldNotesChangeCount;
        }

        return;
    }

    bool changed = false;

    // The releases the trigger took count too: a key held before it was switched on is let go.
    const juce::MidiBuffer* const keyBuffers[] = { &midi, &triggerKeyReleases };

    for (const auto* keys : keyBuffers)
    {
        for (const auto metadata : *keys)
        {
            const auto event = channelEventOf (metadata);

            if (! event.isNoteOnOrOff())
                continue;

            const auto note = (size_t) event.data1;
            const bool down = event.isNoteOn();

            if (heldNotes.test (note) != down)
            {
                heldNotes.set (note, down);
                changed = true;
            }
            else if (down)
            {
                changed = true;   // a key struck again is news too
            }
        }
    }

    if (! changed)
        return;

    // Kept per key, so letting go of one of two Cs, or of the bass, leaves the true picture.
    juce::int32 mask = 0;
    juce::int32 lowest = -1;

    for (int note = 127; note >= 0; --note)
    {
        if (heldNotes.test ((size_t) note))
        {
            mask |= 1 << (note % 12);
            lowest = note;
        }
    }

    heldPitchClassMask = mask;
    lowestHeldNote = lowest;
    ++heldNotesChangeCount;
}

void HarvaneAudioProcessor::readHostPosition (const juce::Optional<juce::AudioPlayHead::PositionInfo>& position)
{
    if (! position.hasValue())
        return;

    if (const auto bpm = position->getBpm())
        hostBpm = (float) *bpm;

    if (hostSyncEnabled.load())
        hostIsPlaying = position->getIsPlaying();
}

void HarvaneAudioProcessor::followHostTransport (const juce::Optional<juce::AudioPlayHead::PositionInfo>& position)
{
    if (! hostSyncEnabled.load())
    {
        hostTransportWasPlaying = false;
        return;
    }

    if (! position.hasValue())
        return;

    // Started and stopped here, so the first chord comes on the host's first playing sample
    // and the chords keep to its beats, in real time and faster; the timer reports it.
    const bool playingNow = position->getIsPlaying();

    if (playingNow && ! hostTransportWasPlaying)
    {
        if (playbackEngine.startOnAudioThread())
            hostStartedPlayback = true;
    }
    else if (! playingNow && hostTransportWasPlaying && playbackEngine.playing.load())
    {
        playbackEngine.stop();
        hostStoppedPlayback = true;
    }

    hostTransportWasPlaying = playingNow;
}

void HarvaneAudioProcessor::silenceAfterPlaybackStopped()
{
    const bool playingNow = playbackEngine.playing.load();

    if (engineWasPlaying && ! playingNow)
    {
        chordSynth.getSynthesiser().allNotesOff (0, false);
        melodySynth.getSynthesiser().allNotesOff (0, false);
        liveSynthNotes.reset();

        for (int channel : { chordChannel, melodyChannel })
        {
            generatedMidi.addEvent (juce::MidiMessage::controllerEvent (channel, sustainController, 0), 0);
            generatedMidi.addEvent (juce::MidiMessage::controllerEvent (channel, allNotesOffController, 0), 0);
        }
    }

    engineWasPlaying = playingNow;
}

void HarvaneAudioProcessor::silencePatternPreview()
{
    // The preview plays on channel 1; its pedal there is released whatever it recorded.
    patternSounding.releaseAll (generatedMidi, 0, 1u);
}

void HarvaneAudioProcessor::playPatternEvents (int numSamples)
{
    const juce::SpinLock::ScopedTryLockType lock (patternPlaybackLock);

    if (! lock.isLocked())
        return;

    if (patternPlaybackSilenceFirst)
    {
        silencePatternPreview();
        patternPlaybackSilenceFirst = false;
    }

    if (! patternPlaybackRunning)
        return;

    const auto start = patternPlaybackPosition;
    const auto end = start + numSamples;

    while (patternPlaybackNextIndex < patternPlaybackEvents.size())
    {
        const auto& event = patternPlaybackEvents[(size_t) patternPlaybackNextIndex];

        if (event.samplePosition >= end)
            break;

        const auto offset = (int) juce::jlimit ((juce::int64) 0, (juce::int64) numSamples - 1, event.samplePosition - start);
        const juce::uint8 bytes[] = { event.status, event.data1, event.data2 };
        const auto length = juce::MidiMessage::getMessageLengthFromFirstByte (event.status);
        generatedMidi.addEvent (bytes, length, offset);
        patternSounding.track (bytes, length);
        ++patternPlaybackNextIndex;
    }

    patternPlaybackPosition = end;

    if (end >= patternPlaybackLength && patternPlaybackNextIndex >= patternPlaybackEvents.size())
    {
        // A take may end with the pedal still down (or a note still held): it ends with the
        // playback, after whatever this block struck.
        patternSounding.releaseAll (generatedMidi, numSamples - 1);
        patternPlaybackRunning = false;
        patternPlaybackActive = false;
    }
}

void HarvaneAudioProcessor::renderSynthesizers (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& incoming,
                                                bool keysHeard, bool audible)
{
    if (! audible)
    {
        fadeOutSynthesizers (buffer);
        return;
    }

    // Back before a fade ended: start from silence rather than jump back to full level.
    if (synthOutput == SynthOutput::fading)
        silenceSynthesizers();

    synthOutput = SynthOutput::sounding;
    chordSynthMidi.clear();
    melodySynthMidi.clear();

    for (const auto metadata : generatedMidi)
    {
        auto& target = channelOf (metadata) == melodyChannel ? melodySynthMidi : chordSynthMidi;
        target.addEvent (metadata.data, metadata.numBytes, metadata.samplePosition);
    }

    const int numSamples = buffer.getNumSamples();
    const double tempo = juce::jlimit (40.0, 240.0, (double) tempoBpm.load());
    const auto& chordPreset = synthPresetAt (chordSoundIndex.load());
    melodySynth.setMinimumHoldBeats (playbackEngine.longestMelodyNoteBeats.load());

    // What the player plays is heard through the chord sound while listening or capturing,
    // held for as long as the keys are. A key that went down then still ends its note when it
    // comes up (or the pedal that holds it does), whatever closed the way since.
    liveSynthMidi.clear();

    if (keysHeard)
    {
        liveSynthMidi.addEvents (incoming, 0, -1, 0);
        liveSynthNotes.track (incoming);
    }
    else
    {
        passReleases (incoming, liveSynthNotes, liveSynthMidi);
    }

    passReleases (triggerKeyReleases, liveSynthNotes, liveSynthMidi);
    chordSynth.render (chordSynthMidi, liveSynthMidi, chordPreset, numSamples, getSampleRate(), tempo);

    melodySynth.render (melodySynthMidi, synthPresetAt (melodySoundIndex.load()), numSamples, getSampleRate(), tempo);

    for (auto* synth : { &chordSynth, &melodySynth })
    {
        const auto& output = synth->getOutput();

        if (output.hasBeenCleared())
            continue;

        for (int channel = 0; channel < juce::jmin (buffer.getNumChannels(), output.getNumChannels()); ++channel)
            buffer.addFrom (channel, 0, output, channel, 0, numSamples);
    }

    juce::dsp::AudioBlock<float> block (buffer);
    outputLimiter.process (juce::dsp::ProcessContextReplacing<float> (block));
}

void HarvaneAudioProcessor::fadeOutSynthesizers (juce::AudioBuffer<float>& buffer)
{
    if (synthOutput == SynthOutput::silent)
        return;

    const int fadeLength = juce::jmax (1, juce::roundToInt (synthFadeSeconds * getSampleRate()));

    if (synthOutput == SynthOutput::sounding)
    {
        // Released in the synthesizers, so the fade carries their own release.
        chordSynth.getSynthesiser().allNotesOff (0, true);
        melodySynth.getSynthesiser().allNotesOff (0, true);
        liveSynthNotes.reset();
        synthOutput = SynthOutput::fading;
        synthFadeSamplesLeft = fadeLength;
    }

    const int numSamples = buffer.getNumSamples();
    const int faded = juce::jmin (numSamples, synthFadeSamplesLeft);
    const auto startGain = (float) synthFadeSamplesLeft / (float) fadeLength;
    const auto endGain = (float) (synthFadeSamplesLeft - faded) / (float) fadeLength;

    chordSynthMidi.clear();
    const double tempo = juce::jlimit (40.0, 240.0, (double) tempoBpm.load());
    chordSynth.render (chordSynthMidi, synthPresetAt (chordSoundIndex.load()), numSamples, getSampleRate(), tempo);
    melodySynth.render (chordSynthMidi, synthPresetAt (melodySoundIndex.load()), numSamples, getSampleRate(), tempo);

    for (auto* synth : { &chordSynth, &melodySynth })
    {
        const auto& output = synth->getOutput();

        if (output.hasBeenCleared())
            continue;

        for (int channel = 0; channel < juce::jmin (buffer.getNumChannels(), output.getNumChannels()); ++channel)
            buffer.addFromWithRamp (channel, 0, output.getReadPointer (channel), faded, startGain, endGain);
    }

    juce::dsp::AudioBlock<float> block (buffer);
    outputLimiter.process (juce::dsp::ProcessContextReplacing<float> (block));

    synthFadeSamplesLeft -= faded;

    if (synthFadeSamplesLeft <= 0)
    {
        silenceSynthesizers();
        synthOutput = SynthOutput::silent;
    }
}

void HarvaneAudioProcessor::silenceSynthesizers() noexcept
{
    chordSynth.silence();
    melodySynth.silence();
}

void HarvaneAudioProcessor::writeMidiOutput (juce::MidiBuffer& midi, int numSamples)
{
    // MIDI thru (what the keyboard trigger left, and the releases of keys whose note-ons went
    // out before it was switched on) plus the generated events inside the block.
    thruMidiNotes.track (midi);
    passReleases (triggerKeyReleases, thruMidiNotes, midi);
    midi.addEvents (generatedMidi, 0, numSamples, 0);
}

void HarvaneAudioProcessor::soundMetronome (juce::AudioBuffer<float>& buffer)
{
    const int numSamples = buffer.getNumSamples();
    const int numChannels = buffer.getNumChannels();
    const auto generation = metronomeGeneration.load();
    const double secondsPerSample = 1.0 / juce::jmax (getSampleRate(), 1.0);

    double toNextClick = samplesToNextClick.load();
    int index = clickIndexInBar.load();
    double time = clickTime.load();
    double frequency = clickFrequency.load();
    bool sounding = clickSounding.load();
    const double perClick = samplesPerClick.load();
    const int perBar = juce::jmax (1, clicksPerBar.load());
    const auto accents = accentMask.load();

    for (int s = 0; s < numSamples; ++s)
    {
        if (toNextClick <= 0.0)
        {
            toNextClick += perClick;
            const bool accented = (accents & (1 << juce::jlimit (0, 30, index))) != 0;
            frequency = accented ? 1500.0 : 900.0;
            time = 0.0;
            sounding = true;
            index = (index + 1) % perBar;
        }

        if (sounding)
        {
            const double envelope = std::exp (-45.0 * time);
            const auto value = (float) (std::sin (juce::MathConstants<double>::twoPi * frequency * time) * 0.32 * envelope);

            for (int channel = 0; channel < numChannels; ++channel)
                buffer.addSample (channel, s, value);

            time += secondsPerSample;

            if (envelope < 0.001)
                sounding = false;
        }

        toNextClick -= 1.0;
    }

    // A restart from the message thread during this block wins over these running values.
    if (generation != metronomeGeneration.load())
        return;

    samplesToNextClick = toNextClick;
    clickIndexInBar = index;
    clickTime = time;
    clickFrequency = frequency;
    clickSounding = sounding;
}

} // namespace harvane
