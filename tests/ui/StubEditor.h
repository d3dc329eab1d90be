#pragma once

// A plug-in editor on a processor that does nothing, for interface tests that need the
// editor a component lives in (popups and menus open inside it) without the real processor.

#include <juce_audio_processors/juce_audio_processors.h>

namespace harvane::test
{

class StubProcessor  : public juce::AudioProcessor
{
public:
    using juce::AudioProcessor::processBlock;

    const juce::String getName() const override                           { return "Stub"; }
    void prepareToPlay (double, int) override                             {}
    void releaseResources() override                                      {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override                          { return 0.0; }
    bool acceptsMidi() const override                                     { return false; }
    bool producesMidi() const override                                    { return false; }
    juce::AudioProcessorEditor* createEditor() override                   { return nullptr; }
    bool hasEditor() const override                                       { return false; }
    int getNumPrograms() override                                         { return 1; }
    int getCurrentProgram() override                                      { return 0; }
    void setCurrentProgram (int) override                                 {}
    const juce::String getProgramName (int) override                      { return {}; }
    void changeProgramName (int, const juce::String&) override            {}
    void getStateInformation (juce::MemoryBlock&) override                {}
    void setStateInformation (const void*, int) override                  {}
};

/** An editor of the given width at the logical height of 860 × width / 1280. */
class StubEditor  : public juce::AudioProcessorEditor
{
public:
    explicit StubEditor (StubProcessor& stub, int width = 1280)
        : juce::AudioProcessorEditor (stub)
    {
        setSize (width, width * 860 / 1280);
    }
};

} // namespace harvane::test
