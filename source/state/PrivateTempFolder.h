#pragma once

#include <juce_core/juce_core.h>

namespace harvane
{

/** The current user's own folder for temporary files the program hands to other programs
    (MIDI drag-out, the capture file), so they never sit under predictable names in the shared
    temporary folder where another user could plant a link or read them.

    It is "harvane-<user id>" inside the temporary folder: HARVANE_TEMP_DIR when that environment
    variable is set and not empty (tests point it at their own folder), else the system's. It is
    created with mode 0700 when missing, and returned only when it is a real directory (not a
    symbolic link) owned by the current user with mode exactly 0700; otherwise the result is an
    invalid juce::File (`juce::File() == result`) and the caller writes nothing. Nothing is ever
    deleted or re-permissioned: a folder that fails the check is left for the user to inspect.

    Example: with HARVANE_TEMP_DIR=/tmp/t and user id 1000 it is /tmp/t/harvane-1000.
*/
juce::File privateTempFolder();

/** privateTempFolder() inside the given base folder instead of the temporary folder. */
juce::File privateTempFolderIn (const juce::File& baseFolder);

} // namespace harvane
