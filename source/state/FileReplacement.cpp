#include "state/FileReplacement.h"

#include <cstdio>

namespace harvane
{
namespace
{
    bool replaceTargetWith (const juce::File& written, const juce::File& target)
    {
       #if JUCE_WINDOWS
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            if (written.replaceFileIn (target))
                return true;

            juce::Thread::sleep (100);
        }

        return false;
       #else
        // rename() swaps the file in one step: a reader or a crash sees the old or the new
        // file, never none.
        return std::rename (written.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
       #endif
    }

    /** The file a chain of symbolic links ends at, or the path itself when it is no link or
        the chain never ends. Writing there keeps the links: a library linked into a synced
        folder goes on being the synced file. */
    juce::File fileBehindLinks (const juce::File& path)
    {
        auto file = path;

        for (int hop = 0; hop < 40 && file.isSymbolicLink(); ++hop)
            file = file.getLinkedTarget();

        return file.isSymbolicLink() ? path : file;
    }
}

bool replaceFileContents (const juce::File& path, const void* data, size_t numBytes,
                          FileIdentity* replacedVersion)
{
    if (replacedVersion != nullptr)
        *replacedVersion = {};

    const auto target = fileBehindLinks (path);

    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);

    {
        juce::FileOutputStream output (temporary.getFile());

        if (! output.openedOk())
            return false;

        if (! output.write (data, numBytes))
            return false;

        output.flush();

        if (output.getStatus().failed())
            return false;
    }

    if (temporary.getFile().getSize() != (juce::int64) numBytes)
        return false;

    // Taken before the rename, which keeps inode, size and modification time: asked after it,
    // the identity could already be another instance's newer save.
    const auto version = fileIdentityOf (temporary.getFile());

    if (! replaceTargetWith (temporary.getFile(), target))
        return false;

    if (replacedVersion != nullptr)
        *replacedVersion = version;

    return true;
}

} // namespace harvane
