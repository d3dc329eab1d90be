#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace harvane::test
{

/** Points HARVANE_DATA_DIR (and, when asked, HARVANE_USER_DATA_DIR) at fresh temporary folders for
    the life of the object, and puts the previous values back afterwards. Nothing a test does
    through the program's file locations then reaches a real user's files. */
class ScopedDataFolder
{
public:
    ScopedDataFolder()
    {
        remember ("HARVANE_DATA_DIR", previousData);
        remember ("HARVANE_USER_DATA_DIR", previousUser);
        ::setenv ("HARVANE_DATA_DIR", folder.getFullPathName().toRawUTF8(), 1);
        ::unsetenv ("HARVANE_USER_DATA_DIR");
    }

    ~ScopedDataFolder()
    {
        restore ("HARVANE_DATA_DIR", previousData);
        restore ("HARVANE_USER_DATA_DIR", previousUser);
        folder.deleteRecursively();
        userFolder.deleteRecursively();
    }

    /** Makes the user's own data folder a separate temporary folder (where older versions kept
        their library). */
    void useSeparateUserFolder()
    {
        ::setenv ("HARVANE_USER_DATA_DIR", userFolder.getFullPathName().toRawUTF8(), 1);
    }

    juce::File libraryFile() const    { return folder.getChildFile ("saved_progressions.xml"); }

    const juce::File folder { newTemporaryFolderName ("harvane_data") };
    const juce::File userFolder { newTemporaryFolderName ("harvane_user_data") };

private:
    static juce::File newTemporaryFolderName (const juce::String& prefix)
    {
        // Test processes run side by side, so the name must be unique before the folder exists.
        return juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getChildFile (prefix + "_" + juce::Uuid().toString());
    }

    static void remember (const char* name, std::optional<std::string>& store)
    {
        if (const char* value = std::getenv (name))
            store = value;
    }

    static void restore (const char* name, const std::optional<std::string>& store)
    {
        if (store.has_value())
            ::setenv (name, store->c_str(), 1);
        else
            ::unsetenv (name);
    }

    std::optional<std::string> previousData, previousUser;
};

} // namespace harvane::test
