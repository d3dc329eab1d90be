#include "state/FileReplacement.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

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

    /** Where the new bytes go: the target itself, or the file a link there leads to, so that
        a save keeps the link (a synced copy stays synced). Nothing for a link that goes round
        in a loop. A link to a file that does not exist yet leads to that file. */
    std::optional<juce::File> fileToReplace (const juce::File& target)
    {
        if (! target.isSymbolicLink())
            return target;

       #if ! JUCE_WINDOWS
        if (char* resolved = ::realpath (target.getFullPathName().toRawUTF8(), nullptr))
        {
            const juce::File destination { juce::String (juce::CharPointer_UTF8 (resolved)) };
            std::free (resolved);
            return destination;
        }

        if (errno == ELOOP)
            return std::nullopt;
       #endif

        return target.getLinkedTarget();
    }
}

bool replaceFileContents (const juce::File& linkOrTarget, const void* data, size_t numBytes,
                          FileIdentity* replacedVersion)
{
    if (replacedVersion != nullptr)
        *replacedVersion = {};

    const auto destination = fileToReplace (linkOrTarget);

    if (! destination.has_value())
        return false;

    const auto& target = *destination;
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
