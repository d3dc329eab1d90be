#pragma once

// What the tests of the built Harvane.vst3 share: the bundle's path and a host that loads it the
// way a DAW does, through JUCE's VST3 hosting. Nothing here links our code.

#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

namespace harvane_host_test
{

/** The Harvane.vst3 bundle under test, from the command line. */
extern juce::String pluginPath;

class PluginHost  : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (juce::File (pluginPath).exists()) << pluginPath;
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, pluginPath);
        ASSERT_EQ (found.size(), 1);
        description = *found[0];
    }

    std::unique_ptr<juce::AudioPluginInstance> instantiate()
    {
        juce::String error;
        auto instance = format.createInstanceFromDescription (description, sampleRate, blockSize, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    /** Runs blocks with a C major chord held for the first half, then released. Returns the
        largest absolute sample seen; fails on a sample that is not finite. */
    float playChord (juce::AudioPluginInstance& plugin, int blocks)
    {
        juce::AudioBuffer<float> buffer (juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()), blockSize);
        float peak = 0.0f;

        for (int block = 0; block < blocks; ++block)
        {
            juce::MidiBuffer midi;

            for (int note : { 60, 64, 67 })
            {
                if (block == 0)
                    midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 16);
                else if (block == blocks / 2)
                    midi.addEvent (juce::MidiMessage::noteOff (1, note), 0);
            }

            buffer.clear();
            plugin.processBlock (buffer, midi);

            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                {
                    const auto sample = buffer.getSample (channel, i);
                    EXPECT_TRUE (std::isfinite (sample));
                    peak = juce::jmax (peak, std::abs (sample));
                }
        }

        return peak;
    }

    static juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
    {
        for (auto* parameter : plugin.getParameters())
            if (parameter->getName (64) == name)
                return parameter;

        return nullptr;
    }

    juce::ScopedJuceInitialiser_GUI messageManager;
    juce::VST3PluginFormat format;
    juce::PluginDescription description;
    const double sampleRate = 48000.0;
    const int blockSize = 256;
};

} // namespace harvane_host_test
