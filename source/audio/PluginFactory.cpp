#include "audio/HarvaneAudioProcessor.h"

// The entry point JUCE's VST3 and standalone wrappers call to make one instance.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new harvane::HarvaneAudioProcessor();
}
