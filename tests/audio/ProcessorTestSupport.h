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

    juce::ScopedJuceInitialiser_GUI messageManager;
    ScopedDataFolder data;
    ScopedConfigFolder config;
    std::unique_ptr<HarvaneAudioProcessor> processor;
};

} // namespace harvane::test
