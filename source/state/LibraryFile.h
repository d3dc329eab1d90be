#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

#include "state/FileIdentity.h"
#include "state/SessionRecords.h"

namespace harvane
{

/** What was found at the library's place on disk. */
struct LibraryFileContents
{
    enum class State
    {
        missing,     ///< no file there
        read,        ///< a `Saved` document; the lists hold what it stores (possibly nothing)
        unreadable   ///< something is there, but no library could be read from it
    };

    State state = State::missing;
    std::vector<SavedProgression> library;
    std::vector<LibraryFolder> folders;
    FileIdentity identity;   ///< the version that was read; unknown unless the state is read and
                             ///< the file stayed the same version from before opening to after reading
};

/** The largest library file that is read, far more than the library of saved progressions that
    a musician builds: a larger file is damage (or no library at all) and is kept aside. */
constexpr juce::int64 maxLibraryFileBytes = 64 * 1024 * 1024;

/** Reads the library file.

    Anything at that path that is not a regular file (a link to one is fine), is larger than
    maxLibraryFileBytes, cannot be opened, is not well-formed XML (a truncated write, one
    bad byte), nests elements more than maxLibraryNestingDepth levels deep, uses more than
    maxXmlDistinctNames distinct element and attribute names or whose root is not `Saved` is
    reported as unreadable: it may be someone's only copy of their progressions, so
    callers must not write over it (see keepUnreadableLibraryAside).
*/
LibraryFileContents readLibraryFile (const juce::File& file);

/** The library as the text it is stored in: an XML declaration, a blank line, then the `Saved`
    element indented by two spaces per level, with CR LF line ends and every character beyond
    ASCII as a character reference ("♭" is "&#9837;"). */
juce::String libraryFileText (const std::vector<SavedProgression>& library,
                              const std::vector<LibraryFolder>& folders);

/** What writing the library did. */
enum class LibraryWrite
{
    written,    ///< the file now holds the library
    failed,     ///< the folder or the disk refused it
    tooLarge    ///< the text would exceed maxLibraryFileBytes, so nothing was written
};

/** Writes the library through a temporary file beside the target, which replaces the target
    only after every byte was written and flushed to disk; a link keeps leading to the file it
    leads to, which is the one replaced. A library that would be larger than
    maxLibraryFileBytes is not written at all: no later read would take it. Unless the result is
    written, the previous file is left as it was. Creates the file's folder when missing.
    When given, writtenVersion receives the identity of the file written (unknown on failure). */
LibraryWrite writeLibraryFile (const juce::File& file,
                               const std::vector<SavedProgression>& library,
                               const std::vector<LibraryFolder>& folders,
                               FileIdentity* writtenVersion = nullptr);

/** Moves an unreadable library to a new name beside it, "saved_progressions.xml.unreadable-"
    followed by the date and time (and a number when that name is taken), so that nothing is ever
    deleted. Returns where it now is, or an invalid File when it could not be moved or copied. */
juce::File keepUnreadableLibraryAside (const juce::File& file);

/** One change of the library, applied to a library and its folders. */
using LibraryChange = std::function<void (std::vector<SavedProgression>& library,
                                          std::vector<LibraryFolder>& folders)>;

/** What saving the library did. */
struct LibrarySaveOutcome
{
    LibraryWrite write = LibraryWrite::failed;
    bool saved() const noexcept    { return write == LibraryWrite::written; }
    juce::File keptAside;          ///< where an unreadable file in the way was moved, if any
    bool blockedByUnreadable = false; ///< an unreadable file could not be moved, so it was not overwritten
};

/** Saves one change so that other instances sharing the file keep theirs.

    Reads the file again and applies the change to what it holds, writes the result and makes it
    the caller's library and folders. When there is no file, or it is unreadable (it is kept aside
    first), the change is applied to the caller's lists instead. The caller's lists hold the change
    in every case, also when the write failed.

    knownVersion is the version of the file that the caller's lists were last read from or
    written to (see FileIdentity). While the file is still that version, reading it again would
    only give back the caller's lists, so the change is applied to them directly; a save of
    another instance always makes a new version. On return it holds the version written, or is
    unknown when the write failed.
    Example: two models that each add an entry in turn leave both entries in the file.
*/
LibrarySaveOutcome saveLibraryChange (const juce::File& file,
                                      std::vector<SavedProgression>& library,
                                      std::vector<LibraryFolder>& folders,
                                      FileIdentity& knownVersion,
                                      const LibraryChange& change);

/** Adds the entry, or replaces the one with the same id in place. */
void putLibraryEntry (std::vector<SavedProgression>& library, const SavedProgression& entry);

/** Removes every entry with that id; the others keep their order. */
void removeLibraryEntry (std::vector<SavedProgression>& library, const juce::String& entryId);

/** The status texts of library saves and reads. */
juce::String couldNotSaveLibraryText();
juce::String libraryTooLargeText();
juce::String unreadableLibraryText (const juce::File& libraryFile, const juce::File& keptAside);

} // namespace harvane
