#pragma once

#include "audio/ProcessorTestSupport.h"
#include "ui/UiTestSupport.h"
#include "ui/common/HarvaneLookAndFeel.h"
#include "ui/editor/ToolbarComponent.h"

namespace harvane::test
{

/** A toolbar on a real processor, in the plug-in unless a test asks for another wrapper. */
class ToolbarTest  : public UiTest
{
protected:
    ~ToolbarTest() override
    {
        if (toolbar != nullptr)
            toolbar->setLookAndFeel (nullptr);

        toolbar.reset();
        processor.reset();
    }

    ToolbarComponent& build (juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3,
                             int width = 1280)
    {
        // A toolbar from an earlier build goes first: it is attached to the old processor.
        if (toolbar != nullptr)
            toolbar->setLookAndFeel (nullptr);

        toolbar.reset();

        {
            ScopedWrapperType scopedWrapper (wrapper);
            processor = std::make_unique<HarvaneAudioProcessor>();
        }

        toolbar = std::make_unique<ToolbarComponent> (processor->appState, processor->parameters,
                                                      [this] { ++playClicks; }, nullptr);
        toolbar->setLookAndFeel (&lookAndFeel);
        toolbar->setSize (width, 52);
        return *toolbar;
    }

    AppState& state()    { return processor->appState; }

    /** Lets AppState's asynchronous change messages arrive. */
    static void pump()    { runMessagesFor (30); }

    juce::RangedAudioParameter& parameter (const juce::String& id)    { return *processor->parameters.getParameter (id); }
    float rawValue (const juce::String& id)                           { return processor->parameters.getRawParameterValue (id)->load(); }

    ScopedConfigFolder config;
    ScopedDataFolder data;
    HarvaneLookAndFeel lookAndFeel;
    std::unique_ptr<HarvaneAudioProcessor> processor;
    std::unique_ptr<ToolbarComponent> toolbar;
    int playClicks = 0;
};

/** Counts the gestures that begin on one parameter. */
struct GestureCounter  : public juce::AudioProcessorParameter::Listener
{
    explicit GestureCounter (juce::AudioProcessorParameter& p) : parameter (p)    { parameter.addListener (this); }
    ~GestureCounter() override                                                    { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override                    { gestures += starting ? 1 : 0; }

    juce::AudioProcessorParameter& parameter;
    int gestures = 0;
};

} // namespace harvane::test
