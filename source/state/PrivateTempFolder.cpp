#include "state/PrivateTempFolder.h"

#include <cstdlib>

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <sys/stat.h>
 #include <unistd.h>
 #define HARVANE_POSIX_TEMP_FOLDER 1
#endif

namespace harvane
{

juce::File privateTempFolderIn (const juce::File& baseFolder)
{
   #if HARVANE_POSIX_TEMP_FOLDER
    const auto folder = baseFolder.getChildFile ("harvane-" + juce::String ((juce::int64) ::getuid()));
    const auto path = folder.getFullPathName();

    // mkdir never follows a link planted at the name, and fails when anything is there already;
    // either way, what is there now is checked without following links
    ::mkdir (path.toRawUTF8(), 0700);

    struct stat info {};

    if (::lstat (path.toRawUTF8(), &info) != 0
        || ! S_ISDIR (info.st_mode)
        || info.st_uid != ::getuid()
        || (info.st_mode & 07777) != 0700)
        return {};

    return folder;
   #else
    const auto folder = baseFolder.getChildFile ("Harvane");

    if (folder.isSymbolicLink() || ! folder.createDirectory())
        return {};

    return folder;
   #endif
}

juce::File privateTempFolder()
{
    const auto* overridden = std::getenv ("HARVANE_TEMP_DIR");

    if (overridden != nullptr && *overridden != 0)
    {
        const auto base = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (overridden));
        base.createDirectory();
        return privateTempFolderIn (base);
    }

    return privateTempFolderIn (juce::File::getSpecialLocation (juce::File::tempDirectory));
}

} // namespace harvane
