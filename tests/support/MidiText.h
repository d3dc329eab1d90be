#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <string>

namespace harvane::test
{

/** A MIDI message as short text, so expected events read as a list: "on 1 60 100",
    "off 1 60", "cc 1 64 127", "tempo 07A120", "time 04 02 01 60", "name Melody", "end".
    Channels count from 1; a note-on with velocity 0 reads as a note-off.
*/
inline std::string describeMidi (const juce::MidiMessage& m)
{
    const auto* data = m.getRawData();
    juce::String text;

    if (m.isNoteOn())
        text << "on " << m.getChannel() << " " << m.getNoteNumber() << " " << (int) m.getVelocity();
    else if (m.isNoteOff())
        text << "off " << m.getChannel() << " " << m.getNoteNumber();
    else if (m.isController())
        text << "cc " << m.getChannel() << " " << m.getControllerNumber() << " " << m.getControllerValue();
    else if (m.isTempoMetaEvent())
        text << "tempo " << juce::String::toHexString (data + 3, 3, 0).toUpperCase();
    else if (m.isTimeSignatureMetaEvent())
        text << "time " << juce::String::toHexString (data + 3, 4, 1);
    else if (m.isTrackNameEvent())
        text << "name " << m.getTextFromTextMetaEvent();
    else if (m.isEndOfTrackMetaEvent())
        text << "end";
    else
        text << "other " << juce::String::toHexString (data, m.getRawDataSize());

    return text.toStdString();
}

} // namespace harvane::test
