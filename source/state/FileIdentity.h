#pragma once

#include <juce_core/juce_core.h>

namespace harvane
{

/** Which version of a file is on disk: its device, inode, size and modification time.

    The library is always replaced by renaming a new file over it, so every save, by this
    instance or another, gives the library a new inode; a file whose identity is unchanged since
    this instance last read or wrote it therefore still holds what this instance has in memory.
    An unknown identity (no file, or a platform without inodes) never equals another one, so
    callers fall back to reading the file.
*/
struct FileIdentity
{
    juce::int64 device = -1;
    juce::int64 inode = -1;
    juce::int64 size = -1;
    juce::int64 modifiedNanoseconds = -1;

    bool isKnown() const noexcept    { return inode >= 0; }

    /** True only for two known identities of one version of one file. */
    bool sameVersionAs (const FileIdentity& other) const noexcept
    {
        return isKnown() && device == other.device && inode == other.inode
                && size == other.size && modifiedNanoseconds == other.modifiedNanoseconds;
    }
};

/** The identity of what is at that path now; unknown when nothing is there or it cannot be
    asked (on Windows, where files have no inode number this code reads). A symbolic link is
    followed: saves go to the file it leads to, which is the version that matters, and a link
    made to lead elsewhere gives another identity. */
FileIdentity fileIdentityOf (const juce::File& file);

} // namespace harvane
