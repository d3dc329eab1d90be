/*
 * Checks that SoundingMidiNotes, once it has tracked a note-on and a sustain-pedal press on
 * channel 1, counts as a release only a message that ends one of them on that channel. It then
 * checks that tracking a note-off drops the note and that reset drops everything.
 */
#include <gtest/gtest.h>

#include "audio/SoundingMidiNotes.h"

namespace harvane::test
{

TEST (SoundingMidiNotesTest, TellsTheReleasesOfWhatItHoldsFromOtherEvents)
{
    // D4 on and the pedal down on channel 1; only what ends one of them there is a release.
    SoundingMidiNotes held;
    // 0x90 is a note-on on channel 1 and 0xb0 a controller change on channel 1; controller 64 is
    // the sustain pedal.
    const juce::uint8 noteOn[] = { 0x90, 62, 100 }, pedalDown[] = { 0xb0, 64, 127 };
    held.track (noteOn, 3);
    held.track (pedalDown, 3);

    // The byte vectors differ in length so that the two-byte program change and the sysex message
    // test how the length is handled.
    struct Case { const char* what; std::vector<juce::uint8> bytes; bool releases; };
    const Case cases[] = {
        { "note-off",                       { 0x80, 62, 0 },    true },
        { "note-on of velocity 0",          { 0x90, 62, 0 },    true },
        { "pedal up",                       { 0xb0, 64, 0 },    true },
        { "all notes off",                  { 0xb0, 123, 0 },   true },
        { "all sound off",                  { 0xb0, 120, 0 },   true },
        { "note-off of another key",        { 0x80, 60, 0 },    false },
        { "note-off on another channel",    { 0x81, 62, 0 },    false },
        { "pedal up on another channel",    { 0xb1, 64, 0 },    false },
        { "all notes off elsewhere",        { 0xb1, 123, 0 },   false },
        { "the key struck again",           { 0x90, 62, 90 },   false },
        { "pedal down again",               { 0xb0, 64, 100 },  false },
        { "another controller",             { 0xb0, 7, 0 },     false },
        { "a short message",                { 0xc0, 5 },        false },
        { "system exclusive",               { 0xf0, 0x80, 62, 0xf7 }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Every row queries the same tracker, so the table relies on releases changing nothing:
        // the velocity-0 row is still a release after the note-off row.
        EXPECT_EQ (held.releases (c.bytes.data(), (int) c.bytes.size()), c.releases);
    }

    // Followed, a release is not one a second time; reset forgets the rest without a release.
    const juce::uint8 noteOff[] = { 0x80, 62, 0 }, pedalUp[] = { 0xb0, 64, 0 };
    // Only the key is dropped here; the pedal is still held, which is why pedal up remains a
    // release.
    held.track (noteOff, 3);
    EXPECT_FALSE (held.releases (noteOff, 3));
    EXPECT_TRUE (held.releases (pedalUp, 3));

    held.reset();
    EXPECT_FALSE (held.any());
    EXPECT_FALSE (held.releases (pedalUp, 3));
}

} // namespace harvane::test
