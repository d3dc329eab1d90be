#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <unistd.h>

namespace harvane::test
{

/** Points HARVANE_TEMP_DIR at a fresh folder of the test's own for the life of the object, so
    the private temporary folder inside it starts absent (or as the test plants it); puts the
    previous value back and deletes the folder afterwards. */
struct ScopedTempFolder
{
    ScopedTempFolder()
    {
        base.createDirectory();
        previous = std::getenv ("HARVANE_TEMP_DIR");
        ::setenv ("HARVANE_TEMP_DIR", base.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedTempFolder()
    {
        ::setenv ("HARVANE_TEMP_DIR", previous.toRawUTF8(), 1);
        base.deleteRecursively (false);
    }

    /** Where privateTempFolder() is while this object lives. */
    juce::File privateFolderName() const   { return base.getChildFile ("harvane-" + juce::String ((juce::int64) ::getuid())); }

    juce::File base { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("harvane_temp_test_" + juce::Uuid().toString()) };
    juce::String previous;
};

} // namespace harvane::test
