#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace harvane
{

/** The notes and sustain pedals that a stream of MIDI has left on, per channel, so that they
    can all be released at once, or their own releases told from others. Fixed size: tracking
    and releasing never allocate, and events are read from their bytes, so a long
    system-exclusive message is never copied.
*/
class SoundingMidiNotes
{
public:
    /** Follows one event: a note-on with velocity above 0 sets its note, a note-off (or a
        note-on with velocity 0) clears it, controller 64 sets or clears the channel's pedal,
        controllers 120 and 123 clear the channel's notes. Anything else is passed over. */
    void track (const juce::uint8* data, int numBytes) noexcept
    {
        if (numBytes < 3 || data[0] < 0x80 || data[0] >= 0xf0)
            return;

        const auto kind = data[0] & 0xf0;
        const auto channelBit = (juce::uint16) (1u << (data[0] & 0x0f));
        auto& note = notes[(size_t) (data[1] & 0x7f)];

        if (kind == 0x90 && data[2] > 0)
            note = (juce::uint16) (note | channelBit);
        else if (kind == 0x80 || kind == 0x90)
            note = (juce::uint16) (note & ~channelBit);
        else if (kind == 0xb0 && data[1] == 64)
            pedals = (juce::uint16) (data[2] >= 64 ? (pedals | channelBit) : (pedals & ~channelBit));
        else if (kind == 0xb0 && (data[1] == 120 || data[1] == 123))
            for (auto& n : notes)
                n = (juce::uint16) (n & ~channelBit);
    }

    /** True when the event, followed by track, would end something held here: a note-off of a
        note left on, a pedal release of a pedal left down, or controller 120 or 123 on a channel
        with a note left on. */
    bool releases (const juce::uint8* data, int numBytes) const noexcept
    {
        if (numBytes < 3 || data[0] < 0x80 || data[0] >= 0xf0)
            return false;

        const auto kind = data[0] & 0xf0;
        const auto channelBit = (juce::uint16) (1u << (data[0] & 0x0f));

        if (kind == 0x80 || (kind == 0x90 && data[2] == 0))
            return (notes[(size_t) (data[1] & 0x7f)] & channelBit) != 0;

        if (kind == 0xb0 && data[1] == 64)
            return data[2] < 64 && (pedals & channelBit) != 0;

        if (kind == 0xb0 && (data[1] == 120 || data[1] == 123))
            for (auto n : notes)
                if ((n & channelBit) != 0)
                    return true;

        return false;
    }

    /** Follows every event of a buffer. */
    void track (const juce::MidiBuffer& midi) noexcept
    {
        for (const auto metadata : midi)
            track (metadata.data, metadata.numBytes);
    }

    /** Adds at `offset` a note-off for every note left on and a pedal release for every pedal
        left down (and on the channels of `alsoReleasePedals`, one bit per channel), then
        forgets them. */
    void releaseAll (juce::MidiBuffer& midi, int offset, juce::uint16 alsoReleasePedals = 0)
    {
        if (alsoReleasePedals == 0 && ! any())
            return;

        for (int note = 0; note < 128; ++note)
        {
            for (int channel = 0; channel < 16; ++channel)
                if ((notes[(size_t) note] >> channel) & 1)
                    midi.addEvent (juce::MidiMessage::noteOff (channel + 1, note), offset);

            notes[(size_t) note] = 0;
        }

        const auto releasedPedals = (juce::uint16) (pedals | alsoReleasePedals);

        for (int channel = 0; channel < 16; ++channel)
            if ((releasedPedals >> channel) & 1)
                midi.addEvent (juce::MidiMessage::controllerEvent (channel + 1, 64, 0), offset);

        pedals = 0;
    }

    /** Forgets every note and pedal without releasing them, for when they have ended elsewhere. */
    void reset() noexcept
    {
        notes.fill (0);
        pedals = 0;
    }

    /** True when a note is on or a pedal down. */
    bool any() const noexcept
    {
        if (pedals != 0)
            return true;

        for (auto n : notes)
            if (n != 0)
                return true;

        return false;
    }

private:
    std::array<juce::uint16, 128> notes {};
    juce::uint16 pedals = 0;
};

} // namespace harvane
