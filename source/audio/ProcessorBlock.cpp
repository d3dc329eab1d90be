// The audio callback: everything the processor does for one block, on the audio thread. It
// allocates nothing, touches no file and never waits for the message thread: shared lists are
// taken with a try-lock (a block that finds one busy leaves that list for the next block), except
// the trigger chords, whose short hand-off a key waits for, and everything else is an atomic.

#include "audio/HarvaneAudioProcessor.h"

#include <algorithm>
#include <cmath>

namespace harvane
{
namespace
{
    constexpr int chordChannel = 1;
    constexpr int melodyChannel = 2;
    constexpr int sustainController = 64;
    constexpr int allNotesOffController = 123;

    bool isNoteOnWithVelocity (const juce::MidiMessage& m) noexcept    { return m.isNoteOn (false); }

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

    if (triggerEnabled.load() && triggerRootMidi.load() >= 0)
        triggerChordsFromKeys (midi);

    const bool listening = midiListenEnabled.load();
    trackHeldNotes (midi, listening);
    readHostPosition (position);

    generatedMidi.clear();

    renderPlaybackMidi (playbackEngine, generatedMidi, numSamples, position, (double) tempoBpm.load());

    silenceAfterPlaybackStopped();
    playPatternEvents (numSamples);

    const auto mode = outputModeIndex.load();

    if (mode == 1 || mode == 2)
        renderSynthesizers (buffer, midi, listening);

    if (mode == 1)
        midi.clear();
    else
        writeMidiOutput (midi, numSamples);

    captureClock += numSamples;

    if (metronomeOn.load())
        soundMetronome (buffer);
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
        const auto message = metadata.getMessage();
        const bool wanted = message.isNoteOnOrOff() || message.isControllerOfType (sustainController);

        if (! wanted)
            continue;

        // The room was reserved in advance; a full buffer drops the rest instead of growing.
        if (captureBuffer.size() >= captureBuffer.capacity())
            break;

        if (metadata.numBytes >= 3)
            captureBuffer.push_back ({ metadata.samplePosition + clock, metadata.data[0], metadata.data[1], metadata.data[2] });
    }
}

void HarvaneAudioProcessor::triggerChordsFromKeys (juce::MidiBuffer& midi)
{
    // Waited for rather than tried: the message thread holds it only to exchange two lists,
    // and a key passed over here would be a chord lost.
    const juce::SpinLock::ScopedLockType lock (triggerChordsLock);

    const int root = triggerRootMidi.load();
    const int chordCount = (int) triggerVoicings.size();
    keptIncomingMidi.clear();

    for (const auto metadata : midi)
    {
        const auto message = metadata.getMessage();
        const int index = message.isNoteOnOrOff() ? message.getNoteNumber() - root : -1;

        if (index < 0 || index >= chordCount)
        {
            keptIncomingMidi.addEvent (metadata.data, metadata.numBytes, metadata.samplePosition);
            continue;
        }

        if (isNoteOnWithVelocity (message))
        {
            soundTriggerChord (triggerVoicings[(size_t) index], juce::jlimit (1, 127, (int) message.getVelocity()));
            triggeredChordIndex = index;
        }
        // A key of the trigger range is consumed, released or pressed.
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
    playbackEngine.keyPreviewPending = true;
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

    for (const auto metadata : midi)
    {
        const auto message = metadata.getMessage();

        if (! message.isNoteOnOrOff())
            continue;

        const auto note = (size_t) message.getNoteNumber();
        const bool down = isNoteOnWithVelocity (message);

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

void HarvaneAudioProcessor::silenceAfterPlaybackStopped()
{
    const bool playingNow = playbackEngine.playing.load();

    if (engineWasPlaying && ! playingNow)
    {
        chordSynth.getSynthesiser().allNotesOff (0, false);
        melodySynth.getSynthesiser().allNotesOff (0, false);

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
    for (int note = 0; note < 128; ++note)
    {
        for (int channel = 0; channel < 16; ++channel)
            if ((patternSoundingNotes[(size_t) note] >> channel) & 1)
                generatedMidi.addEvent (juce::MidiMessage::noteOff (channel + 1, note), 0);

        patternSoundingNotes[(size_t) note] = 0;
    }

    // The preview plays on channel 1; a pedal it pressed elsewhere is released as well.
    const auto pedalChannels = (juce::uint16) (patternPedalChannels | 1u);

    for (int channel = 0; channel < 16; ++channel)
        if ((pedalChannels >> channel) & 1)
            generatedMidi.addEvent (juce::MidiMessage::controllerEvent (channel + 1, 64, 0), 0);

    patternPedalChannels = 0;
}

void HarvaneAudioProcessor::playPatternEvents (int numSamples)
{
    if (patternPlaybackStopRequested.exchange (false))
        silencePatternPreview();

    if (! patternPlaybackActive.load())
        return;

    const juce::SpinLock::ScopedTryLockType lock (patternPlaybackLock);

    if (! lock.isLocked())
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
        generatedMidi.addEvent (bytes, juce::MidiMessage::getMessageLengthFromFirstByte (event.status), offset);
        ++patternPlaybackNextIndex;

        const auto kind = event.status & 0xf0;
        const auto channelBit = (juce::uint16) (1u << (event.status & 0x0f));
        auto& sounding = patternSoundingNotes[(size_t) (event.data1 & 0x7f)];

        if (kind == 0x90 && event.data2 > 0)
            sounding = (juce::uint16) (sounding | channelBit);
        else if (kind == 0x80 || kind == 0x90)
            sounding = (juce::uint16) (sounding & ~channelBit);
        else if (kind == 0xb0 && event.data1 == 64)
            patternPedalChannels = (juce::uint16) (event.data2 >= 64 ? (patternPedalChannels | channelBit)
                                                                      : (patternPedalChannels & ~channelBit));
    }

    patternPlaybackPosition = end;

    if (end >= patternPlaybackLength && patternPlaybackNextIndex >= patternPlaybackEvents.size())
        patternPlaybackActive = false;
}

void HarvaneAudioProcessor::renderSynthesizers (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& incoming, bool listening)
{
    chordSynthMidi.clear();
    melodySynthMidi.clear();

    for (const auto metadata : generatedMidi)
    {
        const auto message = metadata.getMessage();
        auto& target = message.getChannel() == melodyChannel ? melodySynthMidi : chordSynthMidi;
        target.addEvent (metadata.data, metadata.numBytes, metadata.samplePosition);
    }

    // What the player plays is heard through the chord sound while listening or capturing.
    if (listening || captureArmed.load())
        chordSynthMidi.addEvents (incoming, 0, -1, 0);

    const int numSamples = buffer.getNumSamples();
    const double tempo = juce::jlimit (40.0, 240.0, (double) tempoBpm.load());
    melodySynth.setMinimumHoldBeats (playbackEngine.longestMelodyNoteBeats.load());
    chordSynth.render (chordSynthMidi, synthPresetAt (chordSoundIndex.load()), numSamples, getSampleRate(), tempo);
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

void HarvaneAudioProcessor::writeMidiOutput (juce::MidiBuffer& midi, int numSamples)
{
    // MIDI thru (what the keyboard trigger left) plus the generated events inside the block.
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
