#pragma once

#include "audio/ProcessorTestSupport.h"
#include "ui/UiTestSupport.h"
#include "state/SettingsFile.h"
#include "ui/editor/HarvaneAudioProcessorEditor.h"
#include "ui/picker/SuggestionItem.h"
#include "ui/picker/SuggestionList.h"

namespace harvane::test
{

/** A processor in a chosen wrapper (the plug-in unless a test asks for another) and editors
    opened and closed on it, with their own settings and data folders. */
class EditorTest  : public UiTest
{
protected:
    ~EditorTest() override
    {
        editor.reset();
        processor.reset();
    }

    HarvaneAudioProcessor& makeProcessor (juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3)
    {
        ScopedWrapperType scopedWrapper (wrapper);
        processor = std::make_unique<HarvaneAudioProcessor>();
        return *processor;
    }

    /** A new processor on an empty settings file, as on a machine that never ran the program. */
    HarvaneAudioProcessor& makeFreshProcessor (juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3)
    {
        config.settingsFile().deleteFile();
        return makeProcessor (wrapper);
    }

    HarvaneAudioProcessorEditor& open()
    {
        if (processor == nullptr)
            makeProcessor();

        editor = std::make_unique<HarvaneAudioProcessorEditor> (*processor);
        return *editor;
    }

    void close()    { editor.reset(); }

    /** The bounds of a panel in the editor's own (physical) pixels. */
    juce::Rectangle<int> physicalBounds (juce::Component& panel) const
    {
        return editor->getLocalArea (&panel, panel.getLocalBounds());
    }

    static void click (juce::Component& component, juce::Point<int> press, juce::Point<int> release)
    {
        component.mouseDown (mouseEventAt (component, press));
        component.mouseUp (mouseEventAt (component, release));
    }

    ScopedConfigFolder config;
    ScopedDataFolder data;
    std::unique_ptr<HarvaneAudioProcessor> processor;
    std::unique_ptr<HarvaneAudioProcessorEditor> editor;
};

} // namespace harvane::test
