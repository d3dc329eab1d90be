#include "state/SafeFileReading.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

#include <cstdio>

namespace harvane
{

bool isRegularFile (const juce::File& file)
{
   #if JUCE_WINDOWS
    return file.existsAsFile();
   #else
    struct stat info {};
    return file.getFullPathName().isNotEmpty()
            && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0
            && S_ISREG (info.st_mode);
   #endif
}

std::optional<juce::MemoryBlock> readRegularFileUpTo (const juce::File& file, juce::int64 maxBytes)
{
    if (! isRegularFile (file) || file.getSize() > maxBytes)
        return std::nullopt;

    juce::FileInputStream input (file);

    if (! input.openedOk())
        return std::nullopt;

    juce::MemoryBlock bytes;
    input.readIntoMemoryBlock (bytes, (ssize_t) maxBytes + 1);

    if ((juce::int64) bytes.getSize() > maxBytes)
        return std::nullopt;

    return bytes;
}

juce::File keepUnreadableFileAside (const juce::File& file)
{
    auto stamp = juce::Time::getCurrentTime().formatted ("%Y%m%d-%H%M%S");
    auto baseName = file.getFileName() + ".unreadable-" + stamp;
    auto keptAs = file.getSiblingFile (baseName);

    for (int suffix = 2; keptAs.exists() || keptAs.isSymbolicLink(); ++suffix)
        keptAs = file.getSiblingFile (baseName + "-" + juce::String (suffix));

   #if JUCE_WINDOWS
    if (file.moveFileTo (keptAs))
        return keptAs;
   #else
    // A plain rename, never JUCE's move: where renaming fails, that copies, and copying opens
    // the file, which for a FIFO waits for ever.
    if (std::rename (file.getFullPathName().toRawUTF8(), keptAs.getFullPathName().toRawUTF8()) == 0)
        return keptAs;
   #endif

    // A copy keeps every byte just as well; the original may then be written over.
    if (isRegularFile (file) && file.copyFileTo (keptAs))
        return keptAs;

    return {};
}

} // namespace harvane
