#include "audio/PlaybackEngine.h"

#include <algorithm>
#include <cmath>

#include "audio/ProcessWideSound.h"

namespace harvane
{

namespace
{
    /** The pause after the last chord before the progression starts again, whatever the meter. */
    constexpr double endGapBeats = 4.0;

    /** How long a block-chord preview sounds. */
    constexpr double blockPreviewSeconds = 1.2;

    using Engine = PlaybackEngine;

    /** Whole samples from the start of a step to an event `beatsAhead` beats later: the first
        sample at or after it, as for chord boundaries, so that a chord and a melody or pattern
        note on the same beat share their sample at any tempo. Positions are sums of per-block
        beat lengths, so an event meant for a sample can come out a hair after it: the small
        allowance keeps it on its own sample, not the one after. The result is formed in double,
        so a huge count never overflows an int. */
    double samplesAhead (double beatsAhead, double samplesPerBeat) noexcept
    {
        return std::max (0.0, std::ceil (beatsAhead * samplesPerBeat - 1.0e-4));
    }

    /** Sends the events of `events` from `index` on that fall within the `step` samples
        starting at `pos`, where `pos` lies `startBeat` beats into the list's time line. */
    template <typename Send>
    void sendDueEvents (const std::vector<BeatMidiEvent>& events, int& index, double startBeat,
                        int pos, int step, double samplesPerBeat, Send&& send)
    {
        for (; index < (int) events.size(); ++index)
        {
            const auto& event = events[(size_t) index];
            const auto ahead = samplesAhead (event.beat - startBeat, samplesPerBeat);

            if (! (ahead < (double) step))
                return;

            send (event.message, pos + (int) ahead);
        }
    }

    /** Remembers a started note; lists have fixed room, so beyond it a note is simply not
        tracked (its own note-off still ends it) rather than allocating here. */
    void remember (std::vector<int>& sounding, int note) noexcept
    {
        if (sounding.size() < sounding.capacity())
            sounding.push_back (note);
    }

    bool forget (std::vector<int>& sounding, int note) noexcept
    {
        const auto found = std::find (sounding.begin(), sounding.end(), note);

        if (found == sounding.end())
            return false;

        sounding.erase (found);
        return true;
    }

    void releaseAll (juce::MidiBuffer& midi, int offset, std::vector<int>& sounding, int channel)
    {
        for (auto note : sounding)
            if (note >= 0 && note <= 127)
                midi.addEvent (juce::MidiMessage::noteOff (channel, note), offset);

        sounding.clear();
    }

    /** Sends one event of a pattern or the melody. A note-on is dropped when its part is muted
        (`velocityScale` 0) and otherwise scaled (a negative scale keeps its velocity); a
        note-off is sent only for a note this list started, so a muted part sends nothing at
        all; anything else goes out unchanged. */
    void sendTrackedEvent (juce::MidiBuffer& midi, const juce::MidiMessage& message, int offset,
                           std::vector<int>& sounding, double velocityScale)
    {
        if (message.isNoteOn())
        {
            if (velocityScale == 0.0)
                return;

            const auto velocity = velocityScale < 0.0 ? (int) message.getVelocity()
                                                      : juce::jlimit (1, 127, (int) std::round (velocityScale * message.getVelocity()));
            midi.addEvent (juce::MidiMessage::noteOn (message.getChannel(), message.getNoteNumber(), (juce::uint8) velocity), offset);
            remember (sounding, message.getNoteNumber());
            return;
        }

        if (message.isNoteOff() && ! forget (sounding, message.getNoteNumber()))
            return;

        midi.addEvent (message, offset);
    }

    /** The chord velocity as a factor on recorded velocities (1..127 over 100); 0 when muted. */
    double chordVelocityScale (const Engine& engine) noexcept
    {
        const auto velocity = engine.chordVelocity.load();
        return velocity == 0 ? 0.0 : (double) ((float) juce::jlimit (1, 127, velocity) / 100.0f);
    }

    void clearPatternChord (Engine& engine)
    {
        engine.patternEvents = nullptr;
        engine.patternEventIndex = 0;
        engine.patternBeat = 0.0;
        engine.patternEventsActive = false;
    }

    /** Ends everything the progression sounds: chords, pattern notes and the melody. */
    void silenceProgression (Engine& engine, juce::MidiBuffer& midi, int offset)
    {
        sendNoteOffs (midi, offset, engine.soundingChordNotes);
        engine.soundingChordNotes.clear();
        releaseAll (midi, offset, engine.soundingMelodyNotes, 2);
        releaseAll (midi, offset, engine.soundingPatternNotes, 1);
        clearPatternChord (engine);
    }

    template <typename Value>
    bool adopt (juce::SpinLock& lock, Value& slot, std::atomic<bool>& pending, Value& current)
    {
        if (! pending.load())
            return false;

        const juce::SpinLock::ScopedLockType hold (lock);

        if (! pending.exchange (false))
            return false;

        std::swap (slot, current);     // what played before goes back in the slot, freed by the message thread
        return true;
    }

    void takeTransportRequest (Engine& engine, juce::MidiBuffer& midi)
    {
        const auto request = engine.transportRequest.exchange (Engine::TransportRequest::none);

        if (request == Engine::TransportRequest::none)
            return;

        silenceProgression (engine, midi, 0);
        engine.currentChordIndex = -1;
        engine.inEndGap = false;

        const auto restart = request == Engine::TransportRequest::restart;
        engine.progressionRunning = restart;
        engine.playing = restart;

        if (restart)
        {
            engine.beatsUntilNextChord = 0.0;
            engine.melodyEventIndex = 0;
            engine.melodyBeat = 0.0;
        }
    }

    /** Copies as much of `source` as `target`'s reserved room holds, so nothing allocates. */
    template <typename Item>
    void copyWithinRoom (std::vector<Item>& target, const std::vector<Item>& source)
    {
        target.clear();
        const auto count = std::min (source.size(), target.capacity());
        target.insert (target.end(), source.begin(), source.begin() + (std::ptrdiff_t) count);
    }

    void releasePreviewPedal (Engine& engine, juce::MidiBuffer& midi, int offset)
    {
        if (engine.previewPedalDown)
            midi.addEvent (juce::MidiMessage::controllerEvent (1, sustainController, 0), offset);

        engine.previewPedalDown = false;
    }

    /** Ends the sounding preview at `offset`: its notes, and the pedal it holds. */
    void endSoundingPreview (Engine& engine, juce::MidiBuffer& midi, int offset)
    {
        if (! engine.previewNotes.empty())
            sendNoteOffs (midi, offset, engine.previewNotes);

        engine.previewNotes.clear();
        engine.previewNoteOffSample = -1;
        releaseAll (midi, offset, engine.previewSoundingNotes, 1);
        releasePreviewPedal (engine, midi, offset);
        engine.previewEvents.clear();
        engine.previewEventsActive = false;
        engine.previewEventIndex = 0;
        engine.previewBeat = 0.0;
    }

    /** Starts the preview now in the preview buffers at `offset` of the block: a pattern
        preview from its first event there, a block preview struck there. */
    void beginPreview (Engine& engine, juce::MidiBuffer& midi, int offset, int velocity, double length)
    {
        engine.previewEventIndex = 0;
        engine.previewBeat = 0.0;
        engine.previewRenderedTo = offset;

        if (! engine.previewEvents.empty() && length > 0.0)
        {
            engine.previewLengthBeats = length;
            engine.previewEventsActive = true;
            currentChordBeats = (float) length;
            engine.previewNotes.clear();
            return;
        }

        currentChordBeats = 4.0f;
        engine.previewEvents.clear();
        auto sent = false;

        if (velocity < 1)
        {
            sent = sendChordNoteOns (engine, midi, offset, engine.previewNotes);
        }
        else if (engine.chordVelocity.load() != 0)
        {
            for (auto note : engine.previewNotes)
            {
                if (note >= 0 && note <= 127)
                {
                    midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) juce::jlimit (1, 127, velocity)), offset);
                    sent = true;
                }
            }
        }

        if (! sent)
        {
            engine.previewNotes.clear();    // nothing sounds, so nothing is to be stopped
            return;
        }

        engine.previewNoteOffSample = engine.sampleCounter + offset + (juce::int64) (blockPreviewSeconds * engine.sampleRate);
    }

    /** A preview handed over by the message thread starts at the block's first sample, unless a
        key started one in this block: the key came later and wins, and the handed one is
        consumed unheard. */
    void startPreview (Engine& engine, juce::MidiBuffer& midi)
    {
        if (! engine.previewPending.load())
            return;

        if (engine.keyPreviewStartedThisBlock)
        {
            const juce::SpinLock::ScopedLockType hold (engine.previewLock);
            engine.previewPending = false;
            return;
        }

        int velocity = 0;
        double length = 0.0;

        {
            const juce::SpinLock::ScopedLockType hold (engine.previewLock);

            if (! engine.previewPending.exchange (false))
                return;

            endSoundingPreview (engine, midi, 0);

            // Copied, not swapped, so the buffers keep their reserved room.
            copyWithinRoom (engine.previewNotes, engine.pendingPreview.notes);
            copyWithinRoom (engine.previewEvents, engine.pendingPreview.events);
            velocity = engine.pendingPreview.velocity;
            length = engine.pendingPreview.lengthBeats;
        }

        beginPreview (engine, midi, 0, velocity, length);
    }

    void endBlockPreview (Engine& engine, juce::MidiBuffer& midi, int numSamples)
    {
        if (engine.previewNoteOffSample < 0 || engine.previewNotes.empty()
            || engine.previewNoteOffSample >= engine.sampleCounter + numSamples)
            return;

        sendNoteOffs (midi, (int) juce::jlimit ((juce::int64) 0, (juce::int64) numSamples - 1,
                                                engine.previewNoteOffSample - engine.sampleCounter),
                      engine.previewNotes);
        engine.previewNotes.clear();
        engine.previewNoteOffSample = -1;
    }

    /** Plays the pattern preview over the `step` samples of the block from `pos`. */
    void playPatternPreview (Engine& engine, juce::MidiBuffer& midi, int pos, int step, double samplesPerBeat)
    {
        if (! engine.previewEventsActive || step <= 0)
            return;

        const auto end = step / samplesPerBeat + engine.previewBeat;
        const auto scale = engine.chordVelocity.load() == 0 ? 0.0 : -1.0;
        auto& events = engine.previewEvents;

        sendDueEvents (events, engine.previewEventIndex, engine.previewBeat, pos, step, samplesPerBeat,
                       [&] (const juce::MidiMessage& message, int offset)
                       {
                           if (message.isControllerOfType (sustainController))
                               engine.previewPedalDown = message.getControllerValue() >= 64;

                           sendTrackedEvent (midi, message, offset, engine.previewSoundingNotes, scale);
                       });

        engine.previewBeat = end;

        if (end >= engine.previewLengthBeats && engine.previewEventIndex >= (int) events.size())
        {
            releaseAll (midi, pos + step - 1, engine.previewSoundingNotes, 1);
            releasePreviewPedal (engine, midi, pos + step - 1);
            events.clear();
            engine.previewEventsActive = false;
            engine.previewEventIndex = 0;
            engine.previewBeat = 0.0;
        }
    }

    /** One chord boundary at `pos`. Returns false when the progression turned out empty and
        playback stopped. */
    bool crossChordBoundary (Engine& engine, juce::MidiBuffer& midi, int pos)
    {
        auto index = engine.currentChordIndex.load();
        auto* progression = engine.progression.get();
        auto count = progression != nullptr ? (int) progression->chords.size() : 0;

        // An equal chord tied to the sounding one just carries on.
        if (index >= 0 && ! engine.inEndGap && ! engine.progressionPending
            && (! engine.soundingChordNotes.empty() || engine.patternEventsActive)
            && index + 1 < count && progression->chords[(size_t) index + 1].continuesPrevious)
        {
            engine.currentChordIndex = index + 1;
            engine.beatsUntilNextChord = engine.beatsUntilNextChord + progression->chords[(size_t) index + 1].beats;
            return true;
        }

        sendNoteOffs (midi, pos, engine.soundingChordNotes);
        engine.soundingChordNotes.clear();
        releaseAll (midi, pos, engine.soundingPatternNotes, 1);
        clearPatternChord (engine);

        if (engine.inEndGap)
        {
            engine.inEndGap = false;
            index = -1;
        }

        if (index == -1)
        {
            engine.melodyBeat = 0.0;
            engine.melodyEventIndex = 0;
            adopt (engine.melodyLock, engine.pendingMelody, engine.melodyPending, engine.melody);
        }

        adopt (engine.progressionLock, engine.pendingProgression, engine.progressionPending, engine.progression);
        progression = engine.progression.get();
        count = progression != nullptr ? (int) progression->chords.size() : 0;

        if (count == 0)
        {
            engine.progressionRunning = false;
            engine.playing = false;
            engine.currentChordIndex = -1;
            engine.inEndGap = false;
            return false;
        }

        const auto next = index + 1;

        if (next >= count)
        {
            engine.inEndGap = true;
            engine.beatsUntilNextChord = engine.beatsUntilNextChord + endGapBeats;
            engine.currentChordIndex = -1;
            releaseAll (midi, pos, engine.soundingMelodyNotes, 2);
            return true;
        }

        const auto& chord = progression->chords[(size_t) next];

        if (engine.patternEnabled && ! chord.patternEvents.empty() && engine.chordVelocity.load() != 0)
        {
            engine.patternEvents = &chord.patternEvents;
            engine.patternEventsActive = true;
            currentChordBeats = (float) std::max (chord.spanBeats, progression->patternBeats);
        }
        else
        {
            currentChordBeats = (float) chord.spanBeats;

            if (sendChordNoteOns (engine, midi, pos, chord.notes))
                for (auto note : chord.notes)
                    remember (engine.soundingChordNotes, note);
        }

        engine.currentChordIndex = next;
        engine.beatsUntilNextChord = engine.beatsUntilNextChord + chord.beats;
        return true;
    }

    void playMelody (Engine& engine, juce::MidiBuffer& midi, int pos, int step, double samplesPerBeat)
    {
        if (engine.inEndGap || engine.melody.empty())
            return;

        const auto start = engine.melodyBeat.load();
        const auto end = step / samplesPerBeat + start;
        const auto velocity = engine.melodyVelocity.load();
        const auto scale = velocity == 0 ? 0.0 : velocity / 127.0;
        auto index = engine.melodyEventIndex.load();

        sendDueEvents (engine.melody, index, start, pos, step, samplesPerBeat,
                       [&] (const juce::MidiMessage& message, int offset)
                       {
                           sendTrackedEvent (midi, message, offset, engine.soundingMelodyNotes, scale);
                       });

        engine.melodyEventIndex = index;
        engine.melodyBeat = end;
    }

    void playPatternChord (Engine& engine, juce::MidiBuffer& midi, int pos, int step, double samplesPerBeat)
    {
        if (! engine.patternEventsActive || engine.patternEvents == nullptr)
            return;

        const auto end = step / samplesPerBeat + engine.patternBeat;
        const auto scale = chordVelocityScale (engine);

        sendDueEvents (*engine.patternEvents, engine.patternEventIndex, engine.patternBeat, pos, step, samplesPerBeat,
                       [&] (const juce::MidiMessage& message, int offset)
                       {
                           sendTrackedEvent (midi, message, offset, engine.soundingPatternNotes, scale);
                       });

        engine.patternBeat = end;
    }

    void playProgression (Engine& engine, juce::MidiBuffer& midi, int numSamples, double samplesPerBeat)
    {
        for (int pos = 0; pos < numSamples;)
        {
            // A stop or restart asked for during this block waits for the next block's start:
            // nothing new begins before it.
            // Counted in beats at this block's tempo, so a tempo change moves the boundary with
            // the melody and the pattern. A hair of rounding never delays it by a sample.
            constexpr double roundingAllowance = 1.0e-6;

            if (engine.beatsUntilNextChord * samplesPerBeat <= roundingAllowance)
                if (engine.transportRequest.load() != Engine::TransportRequest::none
                    || ! crossChordBoundary (engine, midi, pos))
                    return;

            const auto remaining = std::ceil (engine.beatsUntilNextChord * samplesPerBeat - roundingAllowance);
            const auto step = std::max (1, remaining < (double) (numSamples - pos) ? (int) remaining : numSamples - pos);

            playMelody (engine, midi, pos, step, samplesPerBeat);
            playPatternChord (engine, midi, pos, step, samplesPerBeat);

            pos += step;
            engine.beatsUntilNextChord = engine.beatsUntilNextChord - step / samplesPerBeat;
        }
    }
}

double playbackSamplesPerBeat (const PlaybackEngine& engine,
                               const juce::Optional<juce::AudioPlayHead::PositionInfo>& position, double bpm)
{
    auto tempo = std::isfinite (bpm) && bpm > 0.0 ? bpm : 120.0;

    // A host tempo of 0, below 0 or not a number is no tempo: the parameter's is used.
    if (engine.useHostTempo && position.hasValue())
        if (const auto hostTempo = position->getBpm())
            if (std::isfinite (*hostTempo) && *hostTempo > 0.0)
                tempo = *hostTempo;

    return 60.0 / tempo * engine.sampleRate;
}

void startKeyPreview (PlaybackEngine& engine, juce::MidiBuffer& midi, int offset, double samplesPerBeat)
{
    // What the sounding pattern preview has due before the key still goes out first.
    playPatternPreview (engine, midi, engine.previewRenderedTo, offset - engine.previewRenderedTo, samplesPerBeat);
    endSoundingPreview (engine, midi, offset);

    // Both buffers have the same room, so exchanging them keeps it on both sides.
    std::swap (engine.previewNotes, engine.keyPreview.notes);
    std::swap (engine.previewEvents, engine.keyPreview.events);
    beginPreview (engine, midi, offset, engine.keyPreview.velocity, engine.keyPreview.lengthBeats);
    engine.keyPreviewStartedThisBlock = true;
}

void sendNoteOffs (juce::MidiBuffer& midi, int offset, const std::vector<int>& notes)
{
    for (auto note : notes)
        if (note >= 0 && note <= 127)
            midi.addEvent (juce::MidiMessage::noteOff (1, note), offset);
}

bool sendChordNoteOns (const PlaybackEngine& engine, juce::MidiBuffer& midi, int offset, const std::vector<int>& notes)
{
    const auto velocity = engine.chordVelocity.load();

    if (velocity == 0)
        return false;

    auto sent = false;

    for (auto note : notes)
    {
        if (note >= 0 && note <= 127)
        {
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) juce::jlimit (1, 127, velocity)), offset);
            sent = true;
        }
    }

    return sent;
}

void renderPlaybackMidi (PlaybackEngine& engine, juce::MidiBuffer& midi, int numSamples,
                         const juce::Optional<juce::AudioPlayHead::PositionInfo>& position, double bpm)
{
    if (numSamples <= 0)
        return;

    const auto beatLength = playbackSamplesPerBeat (engine, position, bpm);

    takeTransportRequest (engine, midi);
    startPreview (engine, midi);
    endBlockPreview (engine, midi, numSamples);
    playPatternPreview (engine, midi, engine.previewRenderedTo, numSamples - engine.previewRenderedTo, beatLength);
    engine.previewRenderedTo = 0;
    engine.keyPreviewStartedThisBlock = false;

    if (engine.progressionRunning)
        playProgression (engine, midi, numSamples, beatLength);
    else
        silenceProgression (engine, midi, 0);

    engine.sampleCounter += numSamples;
}

} // namespace harvane
