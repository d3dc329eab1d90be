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

        if (state == LibraryFileContents::State::unreadable)
        {
            outcome.keptAside = keepUnreadableLibraryAside (file);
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

    contents.state = LibraryFileContents::State::unreadable;

    // Checked before a byte is read: a FIFO would wait for a writer, a link to a device would
    // fill the memory.
    const auto versionBefore = fileIdentityOf (file);
    const auto bytes = readRegularFileUpTo (file, maxLibraryFileBytes);

    if (! bytes.has_value())
        return contents;

    auto text = juce::String::createStringFromData (bytes->getData(), (int) bytes->getSize());
    const auto versionAfter = fileIdentityOf (file);

    if (! xmlTagsAreBalanced (text))
        return contents;

    auto xml = juce::XmlDocument::parse (text);

    if (xml == nullptr || ! xml->hasTagName (ids::Saved.toString()))
        return contents;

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

bool writeLibraryFile (const juce::File& file,
                       const std::vector<SavedProgression>& library,
                       const std::vector<LibraryFolder>& folders,
                       FileIdentity* writtenVersion)
{
    if (writtenVersion != nullptr)
        *writtenVersion = {};

    const auto bytes = libraryDocumentText (library, folders);
    auto folder = file.getParentDirectory();

    if (! folder.isDirectory() && ! folder.createDirectory().wasOk())
        return false;

    return replaceFileContents (file, bytes.data(), bytes.size(), writtenVersion);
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
    if (knownVersion.sameVersionAs (fileIdentityOf (file)))
    {
        change (library, folders);
        LibrarySaveOutcome outcome;
        outcome.saved = writeLibraryFile (file, library, folders, &knownVersion);
        return outcome;
    }

    auto onDisk = readLibraryFile (file);
    auto outcome = makeRoomForWrite (file, onDisk.state);
    knownVersion = {};

    if (outcome.blockedByUnreadable)
    {
        change (library, folders);
        return outcome;
    }

    if (onDisk.state != LibraryFileContents::State::read)
    {
        onDisk.library = library;
        onDisk.folders = folders;
    }

    change (onDisk.library, onDisk.folders);
    outcome.saved = writeLibraryFile (file, onDisk.library, onDisk.folders, &knownVersion);

    library = std::move (onDisk.library);
    folders = std::move (onDisk.folders);
    return outcome;
}

LibrarySaveOutcome saveWholeLibrary (const juce::File& file,
                                     const std::vector<SavedProgression>& library,
                                     const std::vector<LibraryFolder>& folders,
                                     FileIdentity& knownVersion)
{
    // A file still at the version last read or written here is known to be readable.
    const auto state = knownVersion.sameVersionAs (fileIdentityOf (file)) ? LibraryFileContents::State::read
                                                                             : readLibraryFile (file).state;
    auto outcome = makeRoomForWrite (file, state);
    knownVersion = {};

    if (! outcome.blockedByUnreadable)
        outcome.saved = writeLibraryFile (file, library, folders, &knownVersion);

    return outcome;
}

void putLibraryEntry (std::vector<SavedProgression>& library, const SavedProgression& entry)
{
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
    library.erase (std::remove_if (library.begin(), library.end(),
                                   [&] (const SavedProgression& entry) { return entry.id == entryId; }),
                   library.end());
}

juce::String couldNotSaveLibraryText()
{
    return "Couldn't save library";
}

juce::String unreadableLibraryText (const juce::File& libraryFile, const juce::File& keptAside)
{
    if (keptAside == juce::File())
        return "Couldn't read library " + libraryFile.getFullPathName() + "; it was left untouched";

    return "Couldn't read library; the old file was kept as " + keptAside.getFullPathName();
}

} // namespace harvane
