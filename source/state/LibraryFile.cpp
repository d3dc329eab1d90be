/*
 * Reads, writes and merges the library file that several instances may share. readLibraryFile
 * turns the bytes into lists plus the version they came from, and writeLibraryFile turns the lists
 * into text and hands it to replaceFileContents. saveLibraryChange ties the two together. While
 * the caller's known version still matches the disk, it applies the change directly; otherwise it
 * reads the file again, moves an unreadable one aside, and applies the change to what it found.
 * knownVersion is the state carried between calls: each save leaves it at the version written, or
 * unknown.
 */
#include "state/LibraryFile.h"

#include "state/FileReplacement.h"
#include "state/LibraryTree.h"
#include "state/StateIdentifiers.h"
#include "state/SafeFileReading.h"
#include "state/XmlTagBalance.h"

namespace harvane
{
namespace
{
    /** Text between elements has no place in a library (and no form in a value tree). */
    void removeTextElements (juce::XmlElement& element)
    {
        element.deleteAllTextElements();

        for (auto* child : element.getChildIterator())
            removeTextElements (*child);
    }

    LibrarySaveOutcome makeRoomForWrite (const juce::File& file, LibraryFileContents::State state)
    {
        LibrarySaveOutcome outcome;

        // Only an unreadable file is moved aside. For a missing or readable file the outcome keeps
        // its defaults: not blocked, nothing kept aside, and a write of failed until the caller
        // sets it.
        if (state == LibraryFileContents::State::unreadable)
        {
            outcome.keptAside = keepUnreadableLibraryAside (file);
            // An invalid File back means the file stayed where it is, so the caller must not write
            // over it.
            outcome.blockedByUnreadable = (outcome.keptAside == juce::File());
        }

        return outcome;
    }
} // namespace

LibraryFileContents readLibraryFile (const juce::File& file)
{
    LibraryFileContents contents;

    if (! file.exists())
        return contents;

    // Something exists at the path from here on, so every early return below reports unreadable,
    // never missing.
    contents.state = LibraryFileContents::State::unreadable;

    // Checked before a byte is read: a FIFO would wait for a writer, a link to a device would
    // fill the memory.
    const auto versionBefore = fileIdentityOf (file);
    const auto bytes = readRegularFileUpTo (file, maxLibraryFileBytes);

    if (! bytes.has_value())
        return contents;

    auto text = juce::String::createStringFromData (bytes->getData(), (int) bytes->getSize());
    // Compared with versionBefore below: if another instance replaced the file in between, the
    // bytes may belong to either version.
    const auto versionAfter = fileIdentityOf (file);

    if (! xmlTagsAreBalanced (text))
        return contents;

    auto xml = juce::XmlDocument::parse (text);

    if (xml == nullptr || ! xml->hasTagName (ids::Saved.toString()))
        return contents;

    // The state is set before the identity check, so a file replaced mid-read still counts as
    // read; only its identity stays unknown, which makes the next save read it again.
    contents.state = LibraryFileContents::State::read;

    // Replaced while we read: what we read may be either version, so no version is claimed.
    if (versionBefore.sameVersionAs (versionAfter))
        contents.identity = versionAfter;

    removeTextElements (*xml);
    readLibraryTree (juce::ValueTree::fromXml (*xml), contents.library, contents.folders);
    return contents;
}

juce::String libraryFileText (const std::vector<SavedProgression>& library,
                              const std::vector<LibraryFolder>& folders)
{
    return juce::String (libraryDocumentText (library, folders));
}

namespace
{
    LibraryWrite writeLibraryText (const juce::File& file, const std::string& bytes, FileIdentity* writtenVersion)
    {
        if (writtenVersion != nullptr)
            *writtenVersion = {};

        // Written, it would be kept aside unread at the next start.
        if ((juce::int64) bytes.size() > maxLibraryFileBytes)
            return LibraryWrite::tooLarge;

        auto folder = file.getParentDirectory();

        // replaceFileContents needs the folder to exist, so a missing one is created first; a
        // failure to create it reports failed before anything is written.
        if (! folder.isDirectory() && ! folder.createDirectory().wasOk())
            return LibraryWrite::failed;

        return replaceFileContents (file, bytes.data(), bytes.size(), writtenVersion) ? LibraryWrite::written
                                                                                      : LibraryWrite::failed;
    }
} // namespace

LibraryWrite writeLibraryFile (const juce::File& file,
                               const std::vector<SavedProgression>& library,
                               const std::vector<LibraryFolder>& folders,
                               FileIdentity* writtenVersion)
{
    return writeLibraryText (file, libraryDocumentText (library, folders), writtenVersion);
}

juce::File keepUnreadableLibraryAside (const juce::File& file)
{
    return keepUnreadableFileAside (file);
}

LibrarySaveOutcome saveLibraryChange (const juce::File& file,
                                      std::vector<SavedProgression>& library,
                                      std::vector<LibraryFolder>& folders,
                                      FileIdentity& knownVersion,
                                      const LibraryChange& change)
{
    // Fast path: the file is still the version these lists came from, so the change goes straight
    // onto them, and the write updates knownVersion.
    if (knownVersion.sameVersionAs (fileIdentityOf (file)))
    {
        change (library, folders);
        LibrarySaveOutcome outcome;
        outcome.write = writeLibraryFile (file, library, folders, &knownVersion);
        return outcome;
    }

    auto onDisk = readLibraryFile (file);
    auto outcome = makeRoomForWrite (file, onDisk.state);
    // Cleared here so that the blocked path, which writes nothing, also leaves the version unknown
    // and the next save reads the file again.
    knownVersion = {};

    // The change reaches only the caller's lists; write stays failed, and the unreadable file is
    // left in place.
    if (outcome.blockedByUnreadable)
    {
        change (library, folders);
        return outcome;
    }

    // A missing file, or one just moved aside, contributes nothing, so the caller's lists are the
    // base. Example: after another instance deleted the file, the caller's lists plus the change
    // are written.
    if (onDisk.state != LibraryFileContents::State::read)
    {
        onDisk.library = library;
        onDisk.folders = folders;
    }

    change (onDisk.library, onDisk.folders);
    outcome.write = writeLibraryFile (file, onDisk.library, onDisk.folders, &knownVersion);

    // Taken over even when the write failed, so the caller's lists hold the merged library with
    // the change in every case.
    library = std::move (onDisk.library);
    folders = std::move (onDisk.folders);
    return outcome;
}

void putLibraryEntry (std::vector<SavedProgression>& library, const SavedProgression& entry)
{
    // Only the first entry with a matching id is replaced; any later duplicates stay as they are.
    for (auto& existing : library)
    {
        if (existing.id == entry.id)
        {
            existing = entry;
            return;
        }
    }

    library.push_back (entry);
}

void removeLibraryEntry (std::vector<SavedProgression>& library, const juce::String& entryId)
{
    // Erase-remove keeps the survivors in their order and removes every match, so duplicates of an
    // id go too.
    library.erase (std::remove_if (library.begin(), library.end(),
                                   [&] (const SavedProgression& entry) { return entry.id == entryId; }),
                   library.end());
}

juce::String couldNotSaveLibraryText()
{
    return "Couldn't save library";
}

juce::String libraryTooLargeText()
{
    return "Couldn't save library: it would be larger than 64 MB";
}

juce::String unreadableLibraryText (const juce::File& libraryFile, const juce::File& keptAside)
{
    // An invalid File means the move failed, so the message says the original is still at its
    // path.
    if (keptAside == juce::File())
        return "Couldn't read library " + libraryFile.getFullPathName() + "; it was left untouched";

    return "Couldn't read library; the old file was kept as " + keptAside.getFullPathName();
}

} // namespace harvane
