// The standalone program's application: JUCE's own, except that the settings file is checked
// before the window is made. JUCE's window parses that file before the processor exists, so the
// check every later reader of the file makes would come too late for a file that hangs the
// parser (a FIFO) or overflows its stack (elements nested a few hundred thousand levels deep).
//
// The build sets JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP=1 for the standalone program, so JUCE's
// wrapper makes no application of its own and calls juce_CreateApplication() below. JUCE 7.0.5
// compiles its StandaloneFilterApp only without that setting: it is brought in here, in this one
// file, to derive from.

#undef JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP
#define JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP 0
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterApp.cpp>
#undef JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP
#define JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP 1

#include "state/SettingsFileCheck.h"

namespace harvane
{

class HarvaneStandaloneApp  : public juce::StandaloneFilterApp
{
public:
    juce::StandaloneFilterWindow* createWindow() override
    {
        // The file JUCE's window is about to load; a failing one is kept aside and the
        // window starts from the defaults.
        keepSettingsFileAsideWhenUnreadable (appProperties.getStorageParameters().getDefaultFile());
        return juce::StandaloneFilterApp::createWindow();
    }
};

} // namespace harvane

JUCE_CREATE_APPLICATION_DEFINE (harvane::HarvaneStandaloneApp)
