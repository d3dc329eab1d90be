/*
 * Reads a file's device, inode, size and modification time with stat on systems other than
 * Windows. Every field stays at -1 when stat fails, and always on Windows, so the identity is then
 * unknown.
 */
#include "state/FileIdentity.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

namespace harvane
{

FileIdentity fileIdentityOf (const juce::File& file)
{
    FileIdentity identity;

   #if ! JUCE_WINDOWS
    struct stat info {};

    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return identity;

    identity.device = (juce::int64) info.st_dev;
    identity.inode = (juce::int64) info.st_ino;
    identity.size = (juce::int64) info.st_size;

   #if JUCE_MAC
    const auto& modified = info.st_mtimespec;
   #else
    const auto& modified = info.st_mtim;
   #endif

    // The seconds are scaled to nanoseconds and the remainder is added: 2 s and 500 ns give
    // 2000000500.
    identity.modifiedNanoseconds = (juce::int64) modified.tv_sec * 1000000000 + (juce::int64) modified.tv_nsec;
   #else
    juce::ignoreUnused (file);
   #endif

    return identity;
}

} // namespace harvane
