#pragma once

#include <juce_core/juce_core.h>

namespace harvane
{

/** The folder shared by every instance on this machine: the saved-progression library and the
    first-run markers live here. Obtaining it creates nothing.

    - When the environment variable HARVANE_DATA_DIR is set and not empty, it is that folder (a
      relative path counts from the working folder), on every platform.
    - On Linux it is "$XDG_DATA_HOME/Harvane", or "~/.local/share/Harvane" when XDG_DATA_HOME is
      unset or not absolute: the system-wide folder there is not writable by a normal user.
    - Elsewhere it is the common application-data folder + "Harvane".

    Example: with HARVANE_DATA_DIR=/tmp/h, appDataFolder() is /tmp/h.
*/
juce::File appDataFolder();

/** The user's own application-data folder + "Harvane", where older versions kept their library.

    HARVANE_USER_DATA_DIR overrides it; otherwise, when HARVANE_DATA_DIR is set, it is that same
    folder, so that a test which isolates the shared folder never reads a real user's files.
    Obtaining it creates nothing.
*/
juce::File userAppDataFolder();

/** The library file, appDataFolder() + "saved_progressions.xml".

    Creates appDataFolder() when it is missing. When nothing is at the library's place yet but
    an older library exists in userAppDataFolder(), that one is copied into place first (once;
    the older file is never changed). The older file must pass the checks of every library
    read (a regular file or a link to one, at most maxLibraryFileBytes) before a byte of it is
    read: anything else there (a FIFO, a device) is left alone, and olderLibraryProblem, when
    given, receives the text that tells the user so.
*/
juce::File libraryFile (juce::String* olderLibraryProblem = nullptr);

/** The file name of the library inside its folder: "saved_progressions.xml". */
inline const char* const libraryFileName = "saved_progressions.xml";

} // namespace harvane
