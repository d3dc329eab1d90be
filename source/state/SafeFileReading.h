#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace harvane
{

/** True when the path names a regular file, or a symbolic link that leads to one.

    Files from outside are checked with this before a byte is read: opening a FIFO waits for a
    writer that may never come, and a device such as /dev/zero never ends. Asks the file
    system only (no file is opened). On Windows: an existing file that is not a folder.
*/
bool isRegularFile (const juce::File& file);

/** The whole content of a regular file (or a link to one) of at most maxBytes. Nothing when the
    file is missing, is anything else, is larger (checked before it is opened, and again on what
    was read, in case it grew) or cannot be opened.
    Example: readRegularFileUpTo (File ("/dev/zero"), 1024) is nothing, at once.
*/
std::optional<juce::MemoryBlock> readRegularFileUpTo (const juce::File& file, juce::int64 maxBytes);

/** Moves a file that could not be read to a new name beside it, its name followed by
    ".unreadable-" and the date and time (and a number when that name is taken), so that a
    damaged file, which may be someone's only copy, is never deleted or written over.

    The file is renamed as it is: a link stays a link, a FIFO a FIFO, a regular file keeps every
    byte. Only a regular file that cannot be renamed is copied instead (the original may then
    be written over); anything else is never opened.
    Example: "Harvane.settings" becomes "Harvane.settings.unreadable-20261213-214500".
    Returns where it now is, or an invalid File when it could be neither moved nor copied.
*/
juce::File keepUnreadableFileAside (const juce::File& file);

} // namespace harvane
