/*
 * A juce::Synthesiser that takes played and live MIDI as two buffers and merges them into one
 * timeline. It renders the voices in the gaps between events. It marks each live note-on so that
 * the ChordSynthVoice starting it drops the hold time-out. It picks a voice to steal by scanning
 * the voices in place. renderBlock holds the synthesiser's lock for the whole block, so events and
 * rendering never interleave with another caller.
 */
#include "audio/EngineSynthesiser.h"

#include "audio/ChordSynthVoice.h"

namespace harvane
{

namespace
{
    /** Fewer samples than this between two events are not rendered separately (JUCE's own
        default), except before the first event of a block. */
    constexpr int shortestSubBlock = 32;
}

void EngineSynthesiser::handleEvent (const juce::MidiMessageMetadata& event, bool isLive)
{
    // Only short channel messages concern the voices; building a message of a longer event
    // would copy it to the heap.
    if (event.numBytes < 1 || event.numBytes > 3 || event.data[0] < 0x80 || event.data[0] >= 0xf0)
        return;

    const juce::MidiMessage message (event.data, event.numBytes, 0.0);

    // The flag is set on every voice because the one that will start the note is not known
    // beforehand. Voices of another class are skipped. The flag is cleared right after, so later
    // played notes keep their time-out.
    if (isLive && message.isNoteOn())
    {
        for (auto* voice : voices)
            if (auto* ours = dynamic_cast<ChordSynthVoice*> (voice))
                ours->setNextNoteLive (true);

        handleMidiEvent (message);

        for (auto* voice : voices)
            if (auto* ours = dynamic_cast<ChordSynthVoice*> (voice))
                ours->setNextNoteLive (false);

        return;
    }

    handleMidiEvent (message);
}

void EngineSynthesiser::renderBlock (juce::AudioBuffer<float>& output, const juce::MidiBuffer& played,
                                     const juce::MidiBuffer& live, int numSamples)
{
    const juce::ScopedLock sl (lock);

    auto nextPlayed = played.cbegin();
    auto nextLive = live.cbegin();
    int position = 0;
    bool firstEvent = true;

    while (position < numSamples)
    {
        const bool havePlayed = nextPlayed != played.cend();
        const bool haveLive = nextLive != live.cend();

        if (! havePlayed && ! haveLive)
            break;

        // The comparison is strict, so at equal positions the played event goes first.
        const bool takeLive = haveLive && (! havePlayed || (*nextLive).samplePosition < (*nextPlayed).samplePosition);
        const auto event = takeLive ? *nextLive : *nextPlayed;
        // An event before the current position (already passed because of merging or a negative
        // position) is handled at the current position.
        const auto due = juce::jlimit (position, numSamples, event.samplePosition);

        if (due >= numSamples)
            break;

        // After the first render, gaps under 32 samples are not split off, so an event may act up
        // to 31 samples early. Example: events at 10 and 20 give a render of 0 to 10, then the
        // event at 20 is handled at 10. If the first event is at 0, nothing is rendered and
        // firstEvent stays true.
        if (due - position >= (firstEvent ? 1 : shortestSubBlock))
        {
            renderVoices (output, position, due - position);
            position = due;
            firstEvent = false;
        }

        handleEvent (event, takeLive);
        // Advances only the buffer the event came from.
        ++(takeLive ? nextLive : nextPlayed);
    }

    if (position < numSamples)
        renderVoices (output, position, numSamples - position);

    // Events at or beyond the end still take effect, as juce::Synthesiser handles them.
    for (; nextPlayed != played.cend(); ++nextPlayed)
        handleEvent (*nextPlayed, false);

    for (; nextLive != live.cend(); ++nextLive)
        handleEvent (*nextLive, true);
}

juce::SynthesiserVoice* EngineSynthesiser::findVoiceToSteal (juce::SynthesiserSound* sound, int,
                                                             int midiNoteNumber) const
{
    // Returns null when no voice can play the sound, since then low and top both stay null.
    jassert (! voices.isEmpty());

    // The lowest and highest notes still held (not released) are protected.
    juce::SynthesiserVoice* low = nullptr;
    juce::SynthesiserVoice* top = nullptr;

    for (auto* voice : voices)
    {
        if (! voice->canPlaySound (sound) || voice->isPlayingButReleased())
            continue;

        const auto note = voice->getCurrentlyPlayingNote();

        if (low == nullptr || note < low->getCurrentlyPlayingNote())
            low = voice;

        if (top == nullptr || note > top->getCurrentlyPlayingNote())
            top = voice;
    }

    // With one held note, only that note is protected.
    if (top == low)
        top = nullptr;

    // Among acceptable voices it returns the one started earliest, using the synthesiser's start
    // order.
    const auto oldest = [&] (auto&& acceptable) -> juce::SynthesiserVoice*
    {
        juce::SynthesiserVoice* found = nullptr;

        for (auto* voice : voices)
            if (voice->canPlaySound (sound) && acceptable (voice) && (found == nullptr || voice->wasStartedBefore (*found)))
                found = voice;

        return found;
    };

    const auto unprotected = [&] (const juce::SynthesiserVoice* voice) { return voice != low && voice != top; };

    // A voice already playing the same note is reused first, even if it is protected.
    if (auto* voice = oldest ([&] (const juce::SynthesiserVoice* v) { return v->getCurrentlyPlayingNote() == midiNoteNumber; }))
        return voice;

    if (auto* voice = oldest ([&] (const juce::SynthesiserVoice* v) { return unprotected (v) && v->isPlayingButReleased(); }))
        return voice;

    if (auto* voice = oldest ([&] (const juce::SynthesiserVoice* v) { return unprotected (v) && ! v->isKeyDown(); }))
        return voice;

    if (auto* voice = oldest (unprotected))
        return voice;

    // Reached only when every candidate is protected, which means just the lowest and highest held
    // notes remain; the top one gives way first.
    return top != nullptr ? top : low;
}

} // namespace harvane
