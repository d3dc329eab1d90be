// The standalone program's application: JUCE's own, except that the settings file is checked
// before the window is made. JUCE's window parses that file before the processor exists, so the
// check every later reader of the file makes would come too late for a file that hangs the
// parser (a FIFO) or overflows its stack (elements nested a few hundred thousand levels deep).
//
// The build sets JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP=1 for the standalone program, so JUCE's
// wrapper makes no application of its own and calls juce_CreateApplication() below. JUCE 7.0.5
// compiles its StandaloneFilterApp only without that setting: it is brought in here, in this one
// file, to derive from.

// Before JUCE's wrapper, which defines Component as a macro for its own code.
#include "ui/editor/UnsavedLibraryOnQuit.h"

#undef JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP
#define JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP 0
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterApp.cpp>
#undef JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP
#define JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP 1

#include "state/SettingsFileCheck.h"

namespace harvane
{

/** JUCE's window, except that closing it first makes sure no library change is lost unasked. */
class HarvaneStandaloneWindow  : public juce::StandaloneFilterWindow
{
public:
    using juce::StandaloneFilterWindow::StandaloneFilterWindow;

    void closeButtonPressed() override
    {
        quitUnlessLibraryChangesAreLost (*getPluginHolder()->processor,
                                         [safeThis = SafePointer<HarvaneStandaloneWindow> (this)]
                                         {
                                             if (safeThis != nullptr)
                                                 safeThis->StandaloneFilterWindow::closeButtonPressed();
                                         });
    }
};

class HarvaneStandaloneApp  : public juce::StandaloneFilterApp
{
public:
    juce::StandaloneFilterWindow* createWindow() override
    {
        // The file JUCE's window is about to load; a failing one is kept aside and the
        // window starts from the defaults.
        keepSettingsFileAsideWhenUnreadable (appProperties.getStorageParameters().getDefaultFile());

        // As JUCE's own application makes it (this plug-in sets no preferred channels).
        return new HarvaneStandaloneWindow (getApplicationName(),
                                            juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                                            appProperties.getUserSettings(), false, {}, nullptr, {});
    }

    void systemRequestedQuit() override
    {
        if (mainWindow == nullptr)
        {
            juce::StandaloneFilterApp::systemRequestedQuit();
            return;
        }

        quitUnlessLibraryChangesAreLost (*mainWindow->getPluginHolder()->processor,
                                         [] { if (auto* app = dynamic_cast<HarvaneStandaloneApp*> (JUCEApplicationBase::getInstance()))
                                                  app->juce::StandaloneFilterApp::systemRequestedQuit(); });
    }
};

} // namespace harvane

JUCE_CREATE_APPLICATION_DEFINE (harvane::HarvaneStandaloneApp)
