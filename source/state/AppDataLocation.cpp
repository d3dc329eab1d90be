#include "state/AppDataLocation.h"

namespace harvane
{
namespace
{
    const char* const programFolderName = "Harvane";

    juce::File folderFromEnvironment (const char* variableName)
    {
        auto path = juce::SystemStats::getEnvironmentVariable (variableName, {}).trim();

        if (path.isEmpty())
            return {};

        return juce::File::getCurrentWorkingDirectory().getChildFile (path);
    }

   #if JUCE_LINUX || JUCE_BSD
    juce::File userDataHome()
    {
        auto xdg = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {}).trim();

        if (juce::File::isAbsolutePath (xdg))
            return juce::File (xdg);

        return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
    }
   #endif
} // namespace

juce::File appDataFolder()
{
    auto overridden = folderFromEnvironment ("HARVANE_DATA_DIR");

    if (overridden != juce::File())
        return overridden;

   #if JUCE_LINUX || JUCE_BSD
    return userDataHome().getChildFile (programFolderName);
   #else
    return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory)
               .getChildFile (programFolderName);
   #endif
}

juce::File userAppDataFolder()
{
    auto overridden = folderFromEnvironment ("HARVANE_USER_DATA_DIR");

    if (overridden == juce::File())
        overridden = folderFromEnvironment ("HARVANE_DATA_DIR");

    if (overridden != juce::File())
        return overridden;

    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
               .getChildFile (programFolderName);
}

juce::File libraryFile()
{
    auto folder = appDataFolder();

    if (! folder.isDirectory())
        folder.createDirectory();

    auto candidate = folder.getChildFile (libraryFileName);

    if (! candidate.existsAsFile())
    {
        auto older = userAppDataFolder().getChildFile (libraryFileName);

        if (older.existsAsFile() && older != candidate)
            older.copyFileTo (candidate);
    }

    return candidate;
}

} // namespace harvane
