// The standalone program's application: JUCE's own, except for how the settings file is kept and
// that quitting with library changes that could not be saved asks first.
//
// JUCE's window loads the settings file before the processor exists, so the file is checked
// first: a file that hangs the parser (a FIFO) or overflows its stack (elements nested a few
// hundred thousand levels deep) is kept aside and the window starts from the defaults. And the
// wrapper is given a settings object of ours instead of JUCE's PropertiesFile, whose writer
// swaps in its temporary file unchecked: a full disk cut the file, which holds the session,
// short. Ours saves through the checked writer, keeps a linked file a link, and tells the user
// when a save fails.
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

#include "audio/HarvaneAudioProcessor.h"
#include "state/SettingsFileProperties.h"
#include "state/SettingsFileStore.h"

#include <iostream>

namespace harvane
{

/** JUCE's window, except that closing it first makes sure no library change is lost unasked,
    then saves the session and settings at once: when that fails, the window stays open once to
    say so, and the next close quits. */
class HarvaneStandaloneWindow  : public juce::StandaloneFilterWindow
{
public:
    HarvaneStandaloneWindow (const juce::String& title, SettingsFileProperties& settingsToUse)
        : juce::StandaloneFilterWindow (title,
                                        juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                                        &settingsToUse, false, {}, nullptr, preferredChannels()),
          settings (settingsToUse)
    {
    }

    void closeButtonPressed() override
    {
        quitUnlessLibraryChangesAreLost (*getPluginHolder()->processor,
                                         [safeThis = SafePointer<HarvaneStandaloneWindow> (this)]
                                         {
                                             if (safeThis != nullptr && safeThis->savedOrToldAlready())
                                                 juce::JUCEApplicationBase::quit();
                                         });
    }

    /** Saves the session and the settings now; false (and the user told in the window) when
        that failed and the user has not been told so at a close before. */
    bool savedOrToldAlready()
    {
        pluginHolder->savePluginState();
        setPositionSettings();

        if (settings.save() || closingDespiteFailure)
            return true;

        closingDespiteFailure = true;
        auto notice = takeSettingsNotice();

        if (notice.isEmpty())
            notice = couldNotSaveSettingsText (settings.getFile());

        if (auto* processor = dynamic_cast<HarvaneAudioProcessor*> (getAudioProcessor()))
            processor->appState.setStatusText (notice + ". Close again to quit without saving");

        return false;
    }

private:
    /** What JUCE's window sets as it is destroyed, set before the save at close already. */
    void setPositionSettings()
    {
        settings.setValue ("windowX", getX());
        settings.setValue ("windowY", getY());
    }

    static juce::Array<juce::StandalonePluginHolder::PluginInOuts> preferredChannels()
    {
       #ifdef JucePlugin_PreferredChannelConfigurations
        juce::StandalonePluginHolder::PluginInOuts channels[] = { JucePlugin_PreferredChannelConfigurations };
        return juce::Array<juce::StandalonePluginHolder::PluginInOuts> (channels, juce::numElementsInArray (channels));
       #else
        return {};
       #endif
    }

    SettingsFileProperties& settings;
    bool closingDespiteFailure = false;
};

class HarvaneStandaloneApp  : public juce::StandaloneFilterApp
{
public:
    juce::StandaloneFilterWindow* createWindow() override
    {
        // Loading checks the file first (a failing one is kept aside and the window starts from
        // the defaults) and parses it once for the wrapper and every reader of the processor.
        settings = std::make_unique<SettingsFileProperties>();
        return new HarvaneStandaloneWindow (getApplicationName(), *settings);
    }

    void systemRequestedQuit() override
    {
        if (mainWindow == nullptr)
        {
            juce::StandaloneFilterApp::systemRequestedQuit();
            return;
        }

        quitUnlessLibraryChangesAreLost (*mainWindow->getPluginHolder()->processor, []
        {
            auto* app = dynamic_cast<HarvaneStandaloneApp*> (JUCEApplicationBase::getInstance());

            if (app == nullptr)
                return;

            if (auto* window = dynamic_cast<HarvaneStandaloneWindow*> (app->mainWindow.get()))
                if (! window->savedOrToldAlready())
                    return;

            app->juce::StandaloneFilterApp::systemRequestedQuit();
        });
    }

    void shutdown() override
    {
        // Also a quit that asked nobody (Ctrl+C in a terminal) keeps the session.
        if (mainWindow != nullptr)
            mainWindow->pluginHolder->savePluginState();

        mainWindow = nullptr;

        // No window is left to tell in: the terminal that started the program is told.
        if (settings != nullptr && ! settings->saveIfNeeded())
        {
            auto notice = takeSettingsNotice();
            std::cerr << (notice.isNotEmpty() ? notice : couldNotSaveSettingsText (settings->getFile())) << std::endl;
        }

        settings = nullptr;
    }

private:
    std::unique_ptr<SettingsFileProperties> settings;
};

} // namespace harvane

JUCE_CREATE_APPLICATION_DEFINE (harvane::HarvaneStandaloneApp)
