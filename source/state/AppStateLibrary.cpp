// The library operations of the session model: saving the session as an entry, loading and
// deleting entries, folders, and reading and writing the library file.
//
// Several instances (plug-ins in one or more hosts, the standalone program) share one file, so
// every change is applied to what the file holds at that moment rather than written from this
// instance's copy; the result then becomes this instance's copy.

#include "state/AppState.h"

#include <algorithm>

#include "state/AppDataLocation.h"
#include "state/DefaultLibrary.h"
#include "state/LibraryFile.h"
#include "state/LibraryTree.h"

namespace harvane
{
namespace
{
    const SavedProgression* findEntry (const std::vector<SavedProgression>& library, const juce::String& entryId)
    {
        for (const auto& entry : library)
            if (entry.id == entryId)
                return &entry;

        return nullptr;
    }

    LibraryChange putEntryChange (SavedProgression entry, juce::String folderName)
    {
        return [entry = std::move (entry), folderName] (auto& library, auto& folders)
        {
            auto placed = entry;
            placed.folder = findOrCreateLibraryFolder (folders, folderName);
            putLibraryEntry (library, placed);
        };
    }

    bool isLibrarySaveFailure (const juce::String& text)
    {
        return text == couldNotSaveLibraryText() || text == libraryTooLargeText();
    }

    /** Tells the outcome of a library save: a failure stays shown until the user dismisses it
        or a later save succeeds; otherwise the success text. Always ends with a change message. */
    void tellLibrarySaveOutcome (AppState& state, const LibrarySaveOutcome& outcome, const juce::String& successText)
    {
        if (! outcome.saved())
        {
            state.setLastingStatusText (outcome.write == LibraryWrite::tooLarge ? libraryTooLargeText()
                                                                                : couldNotSaveLibraryText());
            return;
        }

        if (isLibrarySaveFailure (state.getLastingStatusText()))
            state.dismissLastingStatusText();

        if (outcome.keptAside != juce::File())
            state.setStatusText (unreadableLibraryText (state.getLibraryFile(), outcome.keptAside));
        else if (successText.isNotEmpty())
            state.setStatusText (successText);
        else
            state.sendChangeMessage();
    }

    /** Saves one change of the library (see saveLibraryChange), with every change that could
        not be written before, and tells the outcome. entryId names the entry the change is
        about, if any: while the file lacks the change, that entry is marked unsaved. */
    void commitLibraryChange (AppState& state, const LibraryChange& change, const juce::String& successText,
                              const juce::String& entryId = {})
    {
        // Changes that could not be written before (a full disk, a folder that was not there)
        // are still in this instance's library; they go into the file with this one, or the
        // file's older contents would quietly replace them here.
        auto pending = state.unsavedLibraryChanges;
        pending.push_back (change);

        auto outcome = saveLibraryChange (state.getLibraryFile(), state.savedProgressions, state.folders,
                                          state.libraryFileVersion,
                                          [&pending] (auto& library, auto& folderList)
                                          {
                                              for (const auto& each : pending)
                                                  each (library, folderList);
                                          });

        if (outcome.saved())
        {
            state.unsavedLibraryChanges.clear();
            state.unsavedLibraryEntryIds.clear();
        }
        else
        {
            state.unsavedLibraryChanges = std::move (pending);

            if (entryId.isNotEmpty())
                state.unsavedLibraryEntryIds.addIfNotAlreadyThere (entryId);
        }

        tellLibrarySaveOutcome (state, outcome, successText);
    }
} // namespace

//==============================================================================
AppState::LibraryAtStart AppState::defaultLibraryAtStart()
{
    LibraryAtStart found;
    found.file = libraryFile (&found.notice);
    return found;
}

void AppState::loadLibrary()
{
    savedProgressions.clear();
    folders.clear();
    libraryFileVersion = {};

    auto contents = readLibraryFile (getLibraryFile());

    if (contents.state == LibraryFileContents::State::read)
    {
        savedProgressions = std::move (contents.library);
        folders = std::move (contents.folders);
        libraryFileVersion = contents.identity;
    }
    else if (contents.state == LibraryFileContents::State::unreadable)
    {
        auto keptAside = keepUnreadableLibraryAside (getLibraryFile());
        libraryNotice = unreadableLibraryText (getLibraryFile(), keptAside);
    }
}

void AppState::loadLibraryAtStart()
{
    loadLibrary();

    if (! savedProgressions.empty())
        return;

    // The defaults go into the file only where no library is: a file that could not be read and
    // could not be moved aside stays as it is, and the defaults are used for this session only.
    auto addDefaults = [] (auto& entries, auto& folderList)
    {
        if (! entries.empty())
            return;

        entries = loadDefaultLibrary();

        for (auto& entry : entries)
            entry.folder = findOrCreateLibraryFolder (folderList, entry.folder);
    };

    if (getLibraryFile().exists() && readLibraryFile (getLibraryFile()).state != LibraryFileContents::State::read)
    {
        addDefaults (savedProgressions, folders);
        return;
    }

    if (! saveLibraryChange (getLibraryFile(), savedProgressions, folders, libraryFileVersion, addDefaults).saved())
    {
        unsavedLibraryChanges.push_back (addDefaults);

        for (const auto& entry : savedProgressions)
            unsavedLibraryEntryIds.add (entry.id);

        setLastingStatusText (couldNotSaveLibraryText());
    }
}

bool AppState::hasUnsavedLibraryChanges() const noexcept
{
    return ! unsavedLibraryChanges.empty();
}

bool AppState::isLibraryEntryUnsaved (const juce::String& entryId) const
{
    return unsavedLibraryEntryIds.contains (entryId);
}

AppState::LibraryEntryCounts AppState::countLibraryEntries() const
{
    LibraryEntryCounts counts;

    for (const auto& entry : savedProgressions)
        ++(isLibraryEntryUnsaved (entry.id) ? counts.notSaved : counts.saved);

    return counts;
}

bool AppState::saveUnsavedLibraryChanges()
{
    if (hasUnsavedLibraryChanges())
        commitLibraryChange (*this, [] (auto&, auto&) {}, "Library saved");

    return ! hasUnsavedLibraryChanges();
}

//==============================================================================
void AppState::fillSavedProgression (SavedProgression& entry, const juce::String& name) const
{
    entry.name = name.isNotEmpty() ? name : juce::String ("Untitled");
    entry.chords = progression;
    entry.bpm = getBpm ? getBpm() : 0.0f;

    if (getCapturedPattern)
        entry.pattern = getCapturedPattern();

    if (getMelodyEvents)
        entry.melody = getMelodyEvents();

    entry.key = getEffectiveKey();
    entry.keyChanges = keyChanges;
    entry.meterNum = meterNum;
    entry.meterDen = meterDen;
    entry.equalVoices = equalVoices;
    entry.dupBass = dupBass;
    entry.dupBassOct = dupBassOct;
    entry.openVoicingEnabled = openVoicingEnabled;
    entry.voiceLeading = voiceLeading;
}

void AppState::saveProgressionAs (const juce::String& name, const juce::String& folderName)
{
    SavedProgression entry;
    entry.id = juce::Uuid().toString();
    fillSavedProgression (entry, name);
    activeId = entry.id;

    commitLibraryChange (*this, putEntryChange (entry, folderName), entry.name + " saved", entry.id);
}

void AppState::updateActiveSavedProgression (const juce::String& name)
{
    const auto* active = findEntry (savedProgressions, activeId);

    if (activeId.isEmpty() || active == nullptr)
    {
        saveProgressionAs (name, {});
        return;
    }

    auto entry = *active;
    fillSavedProgression (entry, name);

    commitLibraryChange (*this, putEntryChange (entry, entry.folder), entry.name + " updated", entry.id);
}

void AppState::loadSavedProgression (const juce::String& savedId)
{
    const auto* found = findEntry (savedProgressions, savedId);

    if (found == nullptr)
        return;

    // Hooks may reach back into the model, so work from a copy of the entry.
    const auto entry = *found;

    clearSelection();
    progression = entry.chords;

    if (entry.key.has_value())
        keyOverride = entry.key;

    keyChanges = entry.keyChanges;
    meterNum = entry.meterNum;
    meterDen = entry.meterDen;
    equalVoices = entry.equalVoices;
    dupBass = entry.dupBass;
    dupBassOct = juce::jlimit (1, 2, entry.dupBassOct);
    openVoicingEnabled = entry.openVoicingEnabled;
    voiceLeading = entry.voiceLeading;
    activeId = savedId;

    // Undo after a load must not bring back chords of the previous session under the loaded
    // entry's name, where "Save Existing" would then write them into it.
    undoStack.clear();
    redoStack.clear();

    if (entry.bpm > 0.0f && setBpm)
        setBpm (entry.bpm);

    if (setCapturedPattern)
        setCapturedPattern (entry.pattern);

    if (setMelodyEvents)
        setMelodyEvents (entry.melody);

    if (onProgressionReset)
        onProgressionReset();

    sendChangeMessage();
}

void AppState::deleteSavedProgression (const juce::String& idToDelete)
{
    // A copy: the caller may pass activeId itself, which is emptied below.
    const auto savedId = idToDelete;
    const auto* found = findEntry (savedProgressions, savedId);

    if (found == nullptr)
        return;

    auto name = found->name;

    if (activeId == savedId)
        activeId = {};

    commitLibraryChange (*this, [savedId] (auto& entries, auto&) { removeLibraryEntry (entries, savedId); },
                         name + " deleted");
}

//==============================================================================
juce::String AppState::getActiveFolderName() const
{
    const auto* active = findEntry (savedProgressions, activeId);
    return activeId.isNotEmpty() && active != nullptr ? active->folder : juce::String();
}

juce::String AppState::getActiveSavedName() const
{
    const auto* active = findEntry (savedProgressions, activeId);
    return activeId.isNotEmpty() && active != nullptr ? active->name : juce::String();
}

juce::String AppState::getActiveProgressionName() const
{
    return getActiveSavedName();
}

bool AppState::hasActiveSavedProgression() const
{
    return activeId.isNotEmpty() && findEntry (savedProgressions, activeId) != nullptr;
}

//==============================================================================
void AppState::setAllFoldersCollapsed (bool shouldBeCollapsed)
{
    auto anyDiffers = std::any_of (folders.begin(), folders.end(),
                                   [&] (const LibraryFolder& f) { return f.collapsed != shouldBeCollapsed; });

    if (! anyDiffers)
        return;

    commitLibraryChange (*this, [shouldBeCollapsed] (auto&, auto& folderList)
                         {
                             for (auto& folder : folderList)
                                 folder.collapsed = shouldBeCollapsed;
                         },
                         {});
}

void AppState::setFolderCollapsed (const juce::String& folderName, bool shouldBeCollapsed)
{
    auto name = folderName.trim();

    auto findFolder = [name] (std::vector<LibraryFolder>& folderList) -> LibraryFolder*
    {
        for (auto& folder : folderList)
            if (folder.name.equalsIgnoreCase (name))
                return &folder;

        return nullptr;
    };

    auto* folder = findFolder (folders);

    if (folder == nullptr || folder->collapsed == shouldBeCollapsed)
        return;

    commitLibraryChange (*this, [findFolder, shouldBeCollapsed] (auto&, auto& folderList)
                         {
                             if (auto* f = findFolder (folderList))
                                 f->collapsed = shouldBeCollapsed;
                         },
                         {});
}

} // namespace harvane
