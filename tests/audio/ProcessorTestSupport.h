#pragma once

#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include "audio/HarvaneAudioProcessor.h"
#include "state/PersistenceTestSupport.h"
#include "state/ScopedConfigFolder.h"

namespace harvane::test
{

/** Makes the processors built on this thread while it lives believe they run in the given
    wrapper, as JUCE's wrappers announce it before they create one. */
class ScopedWrapperType
{
public:
    explicit ScopedWrapperType (juce::AudioProcessor::WrapperType type)
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (type);
    }

    ~ScopedWrapperType()
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    }
};

/** A host's transport as a test sets it: playing or not, tempo, meter and position, advanced
    by each processed block when the transport runs. */
struct FakePlayHead  : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};

        return info;
    }

    /** Moves the transport on by a block, as the host does between two calls. */
    void advance (int numSamples, double sampleRate)
    {
        if (! info.getIsPlaying())
            return;

        const auto bpm = info.getBpm().orFallback (120.0);
        info.setPpqPosition (info.getPpqPosition().orFallback (0.0) + numSamples / sampleRate * bpm / 60.0);
    }

    bool hasPosition = true;
    PositionInfo info;
};

/** A processor with its own temporary data and settings folders. */
class ProcessorTest  : public ::testing::Test
{
protected:
    HarvaneAudioProcessor& makeProcessor()
    {
        processor = std::make_unique<HarvaneAudioProcessor>();
        return *processor;
    }

    /** Runs n ticks of the processor's timer, as the message thread would every 33 ms. */
    void tick (int n = 1)
    {
        for (int i = 0; i < n; ++i)
            processor->timerCallback();
    }

    float tempoParameter() const
    {
        return processor->parameters.getRawParameterValue (ParameterIds::tempo)->load();
    }

    /** Sets a parameter as a host's automation would, from a thread that is not the message
        thread. */
    void automateFromHostThread (const juce::String& id, float normalisedValue)
    {
        auto* parameter = processor->parameters.getParameter (id);
        std::thread host ([parameter, normalisedValue] { parameter->setValueNotifyingHost (normalisedValue); });
        host.join();
    }

    /** Prepares the processor as a host does, with the fake transport attached. */
    void prepare (double rate, int blockSize)
    {
        sampleRate = rate;
        processor->setPlayHead (&playHead);
        processor->setRateAndBufferSizeDetails (rate, blockSize);
        processor->prepareToPlay (rate, blockSize);
        audio.setSize (2, blockSize * 4);
    }

    /** Processes one block of n samples with the given incoming MIDI; returns the audio. The
        MIDI buffer holds the outgoing MIDI afterwards. */
    const juce::AudioBuffer<float>& process (juce::MidiBuffer& midi, int n)
    {
        audio.setSize (2, n, false, false, true);
        processor->processBlock (audio, midi);
        playHead.advance (n, sampleRate);
        return audio;
    }

    /** Processes one block without MIDI in and returns its audio. */
    const juce::AudioBuffer<float>& process (int n)
    {
        juce::MidiBuffer none;
        return process (none, n);
    }

    juce::ScopedJuceInitialiser_GUI messageManager;
    ScopedDataFolder data;
    ScopedConfigFolder config;
    FakePlayHead playHead;
    double sampleRate = 44100.0;
    juce::AudioBuffer<float> audio;
    std::unique_ptr<HarvaneAudioProcessor> processor;
};

/** Every message of a MIDI buffer with its sample position, as "144 60 100 @12" rows. */
inline std::vector<juce::String> describe (const juce::MidiBuffer& midi)
{
    std::vector<juce::String> rows;

    for (const auto metadata : midi)
    {
        juce::String row;

        for (int i = 0; i < metadata.numBytes; ++i)
            row << (int) metadata.data[i] << " ";

        rows.push_back (row << "@" << metadata.samplePosition);
    }

    return rows;
}

/** Sets the "Output" parameter as the host's control does: 0 "MIDI only", 1 "Synth only", 2 "Both". */
inline void setOutputMode (HarvaneAudioProcessor& p, int index)
{
    p.parameters.getParameter (ParameterIds::outputMode)->setValueNotifyingHost ((float) index / 2.0f);
}

} // namespace harvane::test
