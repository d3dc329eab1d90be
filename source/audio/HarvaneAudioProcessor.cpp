#include "audio/HarvaneAudioProcessor.h"

namespace harvane
{

HarvaneAudioProcessor::HarvaneAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

HarvaneAudioProcessor::~HarvaneAudioProcessor() = default;

void HarvaneAudioProcessor::prepareToPlay (double, int) {}

void HarvaneAudioProcessor::releaseResources() {}

void HarvaneAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    buffer.clear();
}

juce::AudioProcessorEditor* HarvaneAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

void HarvaneAudioProcessor::getStateInformation (juce::MemoryBlock&) {}

void HarvaneAudioProcessor::setStateInformation (const void*, int) {}

bool HarvaneAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& out = layouts.getMainOutputChannelSet();
    return out == juce::AudioChannelSet::mono() || out == juce::AudioChannelSet::stereo();
}

} // namespace harvane
