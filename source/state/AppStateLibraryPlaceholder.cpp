// Stand-ins for the library and session-tree members of AppState until the library file code
// lands; that code defines these members itself and this file goes away with it.

#include "state/AppState.h"

namespace harvane
{

// The library file's path: a "Harvane" folder under the machine-wide application data directory,
// holding saved_progressions.xml; neither the folder nor the file is created here.
juce::File AppState::defaultLibraryFile()
{
    return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory)
               .getChildFile ("Harvane")
               .getChildFile ("saved_progressions.xml");
}

// These members leave the session, the library and the file untouched and send no change message,
// so callers get no status text and no redraw from them.
void AppState::loadLibraryAtStart()                                        {}
void AppState::saveProgressionAs (const juce::String&, const juce::String&) {}
void AppState::updateActiveSavedProgression (const juce::String&)          {}
void AppState::loadSavedProgression (const juce::String&)                  {}
void AppState::deleteSavedProgression (const juce::String&)                {}
void AppState::fillSavedProgression (SavedProgression&, const juce::String&) const {}
juce::String AppState::getActiveFolderName() const                         { return {}; }
juce::String AppState::getActiveSavedName() const                          { return {}; }
juce::String AppState::getActiveProgressionName() const                    { return {}; }
bool AppState::hasActiveSavedProgression() const                           { return false; }
void AppState::setAllFoldersCollapsed (bool)                               {}
void AppState::setFolderCollapsed (const juce::String&, bool)              {}
void AppState::saveLibrary()                                               {}
void AppState::loadLibrary()                                               {}

// Gives back the name exactly as passed in: the folder list is neither searched nor changed, so no
// folder is created, and an empty or untrimmed name comes back as it is.
juce::String AppState::findOrCreateFolder (std::vector<LibraryFolder>&, const juce::String& folderName)
{
    return folderName;
}

// Forwards to the overload above with this instance's folders, so the result is again the given
// name.
juce::String AppState::findOrCreateFolder (const juce::String& folderName)
{
    return findOrCreateFolder (folders, folderName);
}

// Writing gives a default (invalid) ValueTree and reading ignores the tree it gets, so no plug-in
// state survives a save and reload through these.
juce::ValueTree AppState::writePluginState() const                         { return {}; }
void AppState::readPluginState (const juce::ValueTree&)                    {}

} // namespace harvane
