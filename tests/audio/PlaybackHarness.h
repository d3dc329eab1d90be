#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "audio/PlaybackEngine.h"
#include "support/AllocationCounter.h"
#include "support/MidiText.h"

namespace harvane::test
{

/** Drives a playback engine block by block, as the processor's audio callback does, without a
    processor or a host. Every event is logged with its absolute sample position, and the heap
    allocations of every render call are counted.
*/
class PlaybackHarness
{
public:
    struct Logged
    {
        juce::int64 sample;
        std::string text;
    };

    explicit PlaybackHarness (double sampleRate = 48000.0, int samplesPerBlock = 512)
        : blockSize (samplesPerBlock)
    {
        engine.prepare (sampleRate);
        midi.ensureSize (1 << 16);
    }

    /** Renders one block. */
    void renderBlock()
    {
        midi.clear();

        {
            AllocationCounter counter;
            renderPlaybackMidi (engine, midi, blockSize, position, bpm);
            audioThreadAllocations += counter.count();
        }

        for (const auto metadata : midi)
            log.push_back ({ rendered + metadata.samplePosition, describeMidi (metadata.getMessage()) });

        if (afterBlock)
            afterBlock (midi);

        rendered += blockSize;
    }

    /** Renders whole blocks until at least `endSample` samples have been rendered. */
    void renderUntil (juce::int64 endSample)
    {
        while (rendered < endSample)
            renderBlock();
    }

    /** The events logged at exactly this sample, in order. */
    std::vector<std::string> at (juce::int64 sample) const
    {
        std::vector<std::string> texts;

        for (const auto& entry : log)
            if (entry.sample == sample)
                texts.push_back (entry.text);

        return texts;
    }

    /** The events logged in [from, to), each as "sample text". */
    std::vector<std::string> between (juce::int64 from, juce::int64 to) const
    {
        std::vector<std::string> texts;

        for (const auto& entry : log)
            if (entry.sample >= from && entry.sample < to)
                texts.push_back (std::to_string (entry.sample) + " " + entry.text);

        return texts;
    }

    /** The samples at which this exact event was logged. */
    std::vector<juce::int64> whenLogged (const std::string& text) const
    {
        std::vector<juce::int64> samples;

        for (const auto& entry : log)
            if (entry.text == text)
                samples.push_back (entry.sample);

        return samples;
    }

    PlaybackEngine engine;
    double bpm = 120.0;
    juce::Optional<juce::AudioPlayHead::PositionInfo> position;
    const int blockSize;
    juce::int64 rendered = 0;
    std::vector<Logged> log;
    size_t audioThreadAllocations = 0;

    /** Called with each block's MIDI once it is rendered, e.g. to play it through a synthesizer. */
    std::function<void (const juce::MidiBuffer&)> afterBlock;

private:
    juce::MidiBuffer midi;
};

/** One beat in samples at the harness's usual 120 BPM and 48 kHz. */
constexpr juce::int64 beat = 24000;

/** A chord of the given length, tied to the one before when `tied`. */
inline Chord chordLasting (const juce::String& root, const juce::String& quality, float beats, bool tied = false)
{
    Chord chord (root, quality);
    chord.duration = beats;
    chord.tied = tied;
    return chord;
}

/** A recorded pattern of `beats` beats; strict unless asked, so it plays exactly its notes. */
inline CapturedPattern patternOf (double beats, std::vector<PatternNote> notes, bool strict = true)
{
    CapturedPattern pattern;
    pattern.totalBeats = beats;
    pattern.strict = strict;
    pattern.notes = std::move (notes);
    return pattern;
}

/** A melody event on channel 2. */
inline BeatMidiEvent melodyNote (double beat, int note, int velocity)
{
    return { beat, velocity > 0 ? juce::MidiMessage::noteOn (2, note, (juce::uint8) velocity)
                                : juce::MidiMessage::noteOff (2, note) };
}

} // namespace harvane::test
