#include "audio/PlaybackEngine.h"

#include <array>
#include <cmath>

#include "audio/BeatEventOrder.h"
#include "theory/ChordRealisation.h"
#include "theory/PatternApplication.h"

namespace harvane
{

namespace
{
    /** The most notes the audio thread tracks as sounding per list. Room for every MIDI note
        twice over, reserved up front so tracking never allocates. */
    constexpr size_t soundingNoteCapacity = 256;

    /** A chord's length as playback counts it: a negative or unreadable length takes no time. */
    double playableBeats (float duration) noexcept
    {
        return std::isfinite (duration) && duration > 0.0f ? (double) duration : 0.0;
    }

    bool continuesChord (const Chord& previous, const Chord& chord)
    {
        return chord.tied && chord.root.isNotEmpty() && previous.root.isNotEmpty() && chord == previous;
    }

    /** Half away from zero in single precision, as the velocity arithmetic is specified. */
    int roundedVelocity (float value) noexcept
    {
        return juce::jlimit (1, 127, (int) std::round (value));
    }

    std::vector<BeatMidiEvent> patternChordEvents (const CapturedPattern& pattern, const Chord& chord, double span,
                                                   bool openVoicing, int equalVoices, int bassOctaves)
    {
        const auto notes = applyPatternToChord (pattern, chord, span, openVoicing, equalVoices, bassOctaves);

        if (notes.empty())
            return {};      // a rest: it plays as silence, without the pattern's controllers

        const auto ccs = tilePatternCCs (pattern, span);
        std::vector<BeatMidiEvent> events;
        events.reserve (notes.size() * 2 + ccs.size());

        for (const auto& event : notes)
        {
            const auto note = juce::jlimit (0, 127, event.note);
            const auto velocity = juce::jlimit (1, 127, event.velocity);

            events.push_back ({ event.start, juce::MidiMessage::noteOn (1, note, (juce::uint8) velocity) });
            events.push_back ({ event.start + event.duration, juce::MidiMessage::noteOff (1, note) });
        }

        for (const auto& cc : ccs)
            events.push_back ({ cc.beat, juce::MidiMessage::controllerEvent (1, juce::jlimit (0, 127, cc.num),
                                                                             juce::jlimit (0, 127, cc.value)) });

        sortBeatMidiEvents (events);
        return events;
    }

    /** The longest time from a note-on to the note-off of the same note in a sorted list. */
    double longestNoteBeats (const std::vector<BeatMidiEvent>& events)
    {
        std::array<double, 128> startedAt;
        startedAt.fill (-1.0);
        auto longest = 0.0;

        for (const auto& event : events)
        {
            const auto& message = event.message;

            if (! message.isNoteOnOrOff())
                continue;

            auto& start = startedAt[(size_t) (message.getNoteNumber() & 127)];

            if (message.isNoteOn())
            {
                if (start < 0.0)
                    start = event.beat;
            }
            else if (start >= 0.0)
            {
                longest = std::max (longest, event.beat - start);
                start = -1.0;
            }
        }

        return longest;
    }

    /** The message-thread half of a slot: puts `incoming` in, and gives back in `incoming`
        whatever the slot held (a value the audio thread retired, or one it never took), to be
        freed outside the lock. */
    template <typename Value>
    void handOver (juce::SpinLock& lock, Value& slot, std::atomic<bool>& pending, Value& incoming)
    {
        const juce::SpinLock::ScopedLockType hold (lock);
        std::swap (slot, incoming);
        pending = true;
    }

    /** Takes back what the audio thread retired into a slot, unless the slot holds a value it
        has not taken yet. */
    template <typename Value>
    Value takeRetired (juce::SpinLock& lock, Value& slot, const std::atomic<bool>& pending)
    {
        Value retired {};
        const juce::SpinLock::ScopedLockType hold (lock);

        if (! pending.load())
            std::swap (slot, retired);

        return retired;
    }
}

PlaybackEngine::PlaybackEngine()
{
    for (auto* list : { &previewSoundingNotes, &soundingChordNotes, &soundingMelodyNotes, &soundingPatternNotes })
        list->reserve (soundingNoteCapacity);

    // The two preview buffers of the audio thread only ever exchange contents with each other,
    // so neither loses its room.
    for (auto* notes : { &previewNotes, &keyPreview.notes })
        notes->reserve (previewNoteRoom);

    for (auto* events : { &previewEvents, &keyPreview.events })
        events->reserve (previewEventRoom);
}

void PlaybackEngine::prepare (double newSampleRate)
{
    if (std::isfinite (newSampleRate) && newSampleRate > 0.0)
        sampleRate = newSampleRate;

    // The place in the progression, the melody and the pattern stays: it is counted in beats.
    soundingChordNotes.clear();
    soundingMelodyNotes.clear();
    soundingPatternNotes.clear();
    previewNotes.clear();
    previewSoundingNotes.clear();
    previewPedalDown = false;
    previewNoteOffSample = -1;
    keyPreviewStartedThisBlock = false;
    previewRenderedTo = 0;
    sampleCounter = 0;
}

PlaybackEngine::VoicingOptions PlaybackEngine::currentVoicingOptions() const noexcept
{
    return { openVoicing.load(), equalVoicesCount.load(), bassDoublingOctaves.load() };
}

std::vector<int> PlaybackEngine::realise (const Chord& chord, bool withVoicingOptions) const
{
    const auto options = currentVoicingOptions();
    auto notes = chordToMidiNotes (chord, options.open);

    if (withVoicingOptions && options.equalVoices > 0)
        notes = padChordToVoiceCount (std::move (notes), options.equalVoices);

    if (withVoicingOptions && options.bassOctaves > 0)
        notes = addBassDoubling (std::move (notes), options.bassOctaves);

    return notes;
}

void PlaybackEngine::previewChord (const Chord& chord, bool applyVoicingOptions)
{
    ChordPreview preview;
    preview.notes = realise (chord, applyVoicingOptions);

    const auto chordLoudness = chordVelocity.load();

    if (patternEnabled && chordLoudness != 0)
    {
        const auto pattern = getCapturedPattern();

        if (! pattern.notes.empty())
        {
            auto sum = 0;
            for (const auto& note : pattern.notes)
                sum += note.velocity;

            const auto average = juce::jlimit (1, 127, sum / (int) pattern.notes.size());
            const auto scale = (float) juce::jlimit (1, 127, chordLoudness) / 100.0f;
            preview.velocity = roundedVelocity ((float) average * scale);
        }
    }

    handOverPreview (preview);
}

void PlaybackEngine::handOverPreview (ChordPreview& preview)
{
    handOver (previewLock, pendingPreview, previewPending, preview);
}

void PlaybackEngine::handOverProgression (std::vector<Chord>&& chords, bool restart)
{
    handedChords = std::move (chords);
    builtWith = currentVoicingOptions();

    auto prepared = prepareProgression (handedChords, builtWith.open, builtWith.equalVoices,
                                        builtWith.bassOctaves, getCapturedPattern());
    {
        const juce::SpinLock::ScopedLockType hold (progressionLock);
        std::swap (pendingProgression, prepared);
        progressionPending = true;

        // In the same step, so the audio thread never sees the restart without its list.
        if (restart)
            transportRequest = TransportRequest::restart;
    }
    // `prepared` now holds what the slot held before; it is freed here, on this thread.
}

void PlaybackEngine::playProgression (std::vector<Chord>&& chords)
{
    if (chords.empty())
    {
        stop();
        return;
    }

    handOverProgression (std::move (chords), true);
    playing = true;
}

void PlaybackEngine::stop()
{
    transportRequest = TransportRequest::stop;
    playing = false;
    currentChordIndex = -1;
}

bool PlaybackEngine::startOnAudioThread()
{
    {
        // Held by the message thread only for a swap of the slot.
        const juce::SpinLock::ScopedLockType hold (progressionLock);
        const auto* latest = progressionPending.load() ? pendingProgression.get() : progression.get();

        if (latest == nullptr || latest->chords.empty())
            return false;
    }

    transportRequest = TransportRequest::restart;
    playing = true;
    return true;
}

void PlaybackEngine::updateProgression (std::vector<Chord>&& chords)
{
    handOverProgression (std::move (chords), false);
}

void PlaybackEngine::rebuildPlayingProgression()
{
    if (playing || keepReadyForAudioThreadStart)
        handOverProgression (std::vector<Chord> (handedChords), false);
}

CapturedPattern PlaybackEngine::getCapturedPattern() const
{
    const juce::SpinLock::ScopedLockType hold (patternLock);
    return pendingPattern;
}

void PlaybackEngine::setCapturedPattern (CapturedPattern&& newPattern)
{
    {
        const juce::SpinLock::ScopedLockType hold (patternLock);
        std::swap (pendingPattern, newPattern);
    }

    rebuildPlayingProgression();
}

void PlaybackEngine::clearCapturedPattern()
{
    setCapturedPattern (CapturedPattern());
}

std::vector<BeatMidiEvent> PlaybackEngine::getMelodyEvents() const
{
    const juce::SpinLock::ScopedLockType hold (melodyLock);
    return melodyStore;
}

void PlaybackEngine::setMelodyEvents (std::vector<BeatMidiEvent>&& events)
{
    sortBeatMidiEvents (events);
    longestMelodyNoteBeats = (float) longestNoteBeats (events);
    auto forAudio = events;

    {
        const juce::SpinLock::ScopedLockType hold (melodyLock);
        std::swap (melodyStore, events);
        std::swap (pendingMelody, forAudio);
        melodyPending = true;
    }
    // The previous store and whatever the slot held are freed here, outside the lock.
}

void PlaybackEngine::drainReturnSlot()
{
    {
        [[maybe_unused]] const auto preview = takeRetired (previewLock, pendingPreview, previewPending);
        [[maybe_unused]] const auto chords = takeRetired (progressionLock, pendingProgression, progressionPending);
        [[maybe_unused]] const auto events = takeRetired (melodyLock, pendingMelody, melodyPending);
    }

    if (! (currentVoicingOptions() == builtWith))
        rebuildPlayingProgression();
}

std::unique_ptr<PreparedProgression> prepareProgression (const std::vector<Chord>& chords, bool openVoicing,
                                                         int equalVoices, int bassOctaves,
                                                         const CapturedPattern& pattern)
{
    auto prepared = std::make_unique<PreparedProgression>();
    prepared->patternBeats = pattern.isEmpty() ? 0.0 : pattern.totalBeats;
    prepared->chords.resize (chords.size());

    for (size_t i = 0; i < chords.size(); ++i)
    {
        auto& chord = prepared->chords[i];
        chord.beats = playableBeats (chords[i].duration);
        chord.continuesPrevious = i > 0 && continuesChord (chords[i - 1], chords[i]);

        chord.notes = chordToMidiNotes (chords[i], openVoicing);

        if (equalVoices > 0)
            chord.notes = padChordToVoiceCount (std::move (chord.notes), equalVoices);

        if (bassOctaves > 0)
            chord.notes = addBassDoubling (std::move (chord.notes), bassOctaves);
    }

    // From the last chord back, so each span adds the span after it once: summing each chord's
    // whole run of tied chords again would cost time that grows with the square of a long run.
    for (auto i = chords.size(); i-- > 0;)
    {
        auto& chord = prepared->chords[i];
        const auto tiedOn = i + 1 < chords.size() && prepared->chords[i + 1].continuesPrevious;
        chord.spanBeats = chord.beats + (tiedOn ? prepared->chords[i + 1].spanBeats : 0.0);
    }

    for (size_t i = 0; i < chords.size(); ++i)
    {
        auto& chord = prepared->chords[i];

        if (! pattern.isEmpty())
            chord.patternEvents = patternChordEvents (pattern, chords[i], chord.spanBeats, openVoicing,
                                                      equalVoices, bassOctaves);
    }

    return prepared;
}

} // namespace harvane
