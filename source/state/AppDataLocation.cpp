/*
 * Works out the program's data folders and the library file's place from environment overrides and
 * platform locations. appDataFolder and userAppDataFolder each check folderFromEnvironment first
 * and fall back to a platform folder. libraryFile builds on both: it creates the shared folder
 * and, while the shared place is still empty, copies an older library from the user folder into
 * it.
 */
#include "state/AppDataLocation.h"

#include "state/FileReplacement.h"
#include "state/LibraryFile.h"
#include "state/SafeFileReading.h"

namespace harvane
{
namespace
{
    const char* const programFolderName = "Harvane";

    // Returns a default File when the variable is unset or only whitespace, and callers compare
    // the result with juce::File() to see that there is no override. A relative value is resolved
    // against the working folder at the time of the call.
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

        // A relative or empty XDG_DATA_HOME is ignored, so XDG_DATA_HOME=data falls back to
        // ~/.local/share, the same as when the variable is unset.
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

    // HARVANE_DATA_DIR is used here only when HARVANE_USER_DATA_DIR is unset, so setting both
    // keeps the two folders apart.
    if (overridden == juce::File())
        overridden = folderFromEnvironment ("HARVANE_DATA_DIR");

    if (overridden != juce::File())
        return overridden;

    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
               .getChildFile (programFolderName);
}

juce::File libraryFile (juce::String* olderLibraryProblem)
{
    auto folder = appDataFolder();

    if (! folder.isDirectory())
        folder.createDirectory();

    auto candidate = folder.getChildFile (libraryFileName);
    auto older = userAppDataFolder().getChildFile (libraryFileName);

    // Nothing is copied when anything already sits at the library's place (a dangling link counts
    // too), when both paths name the same file (for example when only HARVANE_DATA_DIR is set,
    // which overrides both folders), or when there is no older file or it is a folder.
    if (candidate.existsAsFile() || candidate.isSymbolicLink() || older == candidate || ! older.exists()
         || older.isDirectory())
        return candidate;

    // The older file passes the checks of every library read before a byte of it is read: a
    // FIFO there would hang the start, a link to a device would fill the disk.
    if (const auto bytes = readRegularFileUpTo (older, maxLibraryFileBytes))
        replaceFileContents (candidate, bytes->getData(), bytes->getSize());
    else if (olderLibraryProblem != nullptr)
        *olderLibraryProblem = unreadableLibraryText (older, {});

    return candidate;
}

} // namespace harvane
