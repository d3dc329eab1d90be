#include "state/LibraryTree.h"

#include <cmath>

#include "state/PatternTree.h"
#include "state/StateIdentifiers.h"
#include "state/StoredValues.h"
#include "state/TreeLists.h"

namespace harvane
{
namespace
{
    constexpr float defaultChordBeats = 4.0f;

    juce::StringArray extensionsFromText (const juce::String& text)
    {
        juce::StringArray tokens;
        tokens.addTokens (text, ",", {});

        // Tokens keep any blanks of their own; only pieces with nothing in them are dropped.
        for (int i = tokens.size(); --i >= 0;)
            if (tokens[i].trim().isEmpty())
                tokens.remove (i);

        return tokens;
    }

    KeyChange keyChangeFromTree (const juce::ValueTree& tree)
    {
        KeyChange change;
        change.afterChordId = readStoredText (tree, ids::afterChordId, {});
        change.key.root = readStoredText (tree, ids::keyRoot, "C");
        change.key.mode = readStoredText (tree, ids::keyMode, "major");
        return change;
    }

    juce::ValueTree folderToTree (const LibraryFolder& folder)
    {
        juce::ValueTree tree (ids::Folder);
        tree.setProperty (ids::name, folder.name, nullptr);
        tree.setProperty (ids::color, folder.color, nullptr);

        if (folder.collapsed)
            tree.setProperty (ids::collapsed, true, nullptr);

        return tree;
    }

    juce::ValueTree entryToTree (const SavedProgression& entry)
    {
        juce::ValueTree tree (ids::SavedProgression);
        tree.setProperty (ids::id, entry.id, nullptr);
        tree.setProperty (ids::name, entry.name, nullptr);

        if (entry.folder.isNotEmpty())
            tree.setProperty (ids::folder, entry.folder, nullptr);

        if (entry.bpm > 0.0f)
            tree.setProperty (ids::bpm, (double) entry.bpm, nullptr);

        if (entry.meterNum > 0 && entry.meterDen > 0)
        {
            tree.setProperty (ids::meterNum, entry.meterNum, nullptr);
            tree.setProperty (ids::meterDen, entry.meterDen, nullptr);
        }

        if (entry.equalVoices)
            tree.setProperty (ids::equalVoices, true, nullptr);

        if (entry.dupBass)
        {
            tree.setProperty (ids::dupBass, true, nullptr);
            tree.setProperty (ids::dupBassOct, entry.dupBassOct, nullptr);
        }

        if (entry.openVoicingEnabled)
            tree.setProperty (ids::openVoicingEnabled, true, nullptr);

        if (entry.voiceLeading)
            tree.setProperty (ids::voiceLeading, true, nullptr);

        if (entry.key.has_value())
        {
            tree.setProperty (ids::keyRoot, entry.key->root, nullptr);
            tree.setProperty (ids::keyMode, entry.key->mode, nullptr);
        }

        for (const auto& chord : entry.chords)
            tree.appendChild (chordToTree (chord), nullptr);

        if (! entry.pattern.isEmpty())
            tree.appendChild (patternToTree (entry.pattern), nullptr);

        if (! entry.melody.empty())
            tree.appendChild (melodyToTree (entry.melody), nullptr);

        if (! entry.keyChanges.empty())
            tree.appendChild (listToTree (ids::KeyChanges, entry.keyChanges, keyChangeToTree), nullptr);

        return tree;
    }

    SavedProgression entryFromTree (const juce::ValueTree& tree)
    {
        SavedProgression entry;
        entry.id = readStoredText (tree, ids::id, {});
        entry.name = readStoredText (tree, ids::name, {});
        entry.folder = readStoredText (tree, ids::folder, {});
        entry.bpm = readStoredFloat (tree, ids::bpm, 0.0f);
        entry.meterNum = readStoredInt (tree, ids::meterNum, 0);
        entry.meterDen = readStoredInt (tree, ids::meterDen, 0);

        if (entry.meterNum <= 0 || entry.meterDen <= 0)
            entry.meterNum = entry.meterDen = 0;

        entry.equalVoices = readStoredFlag (tree, ids::equalVoices, false);
        entry.dupBass = readStoredFlag (tree, ids::dupBass, false);
        entry.dupBassOct = juce::jlimit (1, 2, readStoredInt (tree, ids::dupBassOct, 1));
        entry.openVoicingEnabled = readStoredFlag (tree, ids::openVoicingEnabled, false);
        entry.voiceLeading = readStoredFlag (tree, ids::voiceLeading, false);

        if (tree.hasProperty (ids::keyRoot))
        {
            KeyInfo key;
            key.root = readStoredText (tree, ids::keyRoot, "C");
            key.mode = readStoredText (tree, ids::keyMode, "major");
            entry.key = key;
        }

        for (const auto& child : tree)
            if (child.hasType (ids::Chord))
                entry.chords.push_back (chordFromTree (child));

        for (const auto& child : tree.getChildWithName (ids::KeyChanges))
            if (child.hasType (ids::KeyChange))
                entry.keyChanges.push_back (keyChangeFromTree (child));

        if (auto pattern = tree.getChildWithName (ids::Pattern); pattern.isValid())
            entry.pattern = patternFromTree (pattern);

        if (auto melody = tree.getChildWithName (ids::Melody); melody.isValid())
            entry.melody = melodyFromTree (melody);

        return entry;
    }
} // namespace

juce::ValueTree chordToTree (const Chord& chord, MelodyNoteForm melodyNoteForm)
{
    juce::ValueTree tree (ids::Chord);
    tree.setProperty (ids::chordId, chord.id.toString(), nullptr);
    tree.setProperty (ids::root, chord.root, nullptr);
    tree.setProperty (ids::quality, chord.quality, nullptr);
    tree.setProperty (ids::extensions, chord.extensions.joinIntoString (","), nullptr);
    tree.setProperty (ids::display, chord.display, nullptr);
    tree.setProperty (ids::type, chord.type, nullptr);
    tree.setProperty (ids::numeral, chord.numeral, nullptr);
    tree.setProperty (ids::inversion, chord.inversion, nullptr);
    tree.setProperty (ids::octave, chord.octave, nullptr);
    tree.setProperty (ids::bass, chord.bass, nullptr);
    tree.setProperty (ids::upperRoot, chord.upperRoot, nullptr);
    tree.setProperty (ids::upperQuality, chord.upperQuality, nullptr);

    if (melodyNoteForm == MelodyNoteForm::always || chord.melodyNote.isNotEmpty())
        tree.setProperty (ids::melodyNote, chord.melodyNote, nullptr);

    tree.setProperty (ids::duration, (double) chord.duration, nullptr);

    if (chord.tied)
        tree.setProperty (ids::tied, true, nullptr);

    return tree;
}

Chord chordFromTree (const juce::ValueTree& tree)
{
    Chord chord (readStoredText (tree, ids::root, "C"),
                 readStoredText (tree, ids::quality, "maj"),
                 extensionsFromText (readStoredText (tree, ids::extensions, {})),
                 readStoredText (tree, ids::display, {}));

    auto storedId = readStoredText (tree, ids::chordId, {});

    if (storedId.isNotEmpty())
        chord.id = juce::Uuid (storedId);

    chord.type = readStoredText (tree, ids::type, {});
    chord.numeral = readStoredText (tree, ids::numeral, {});
    chord.inversion = readStoredInt (tree, ids::inversion, 0);
    chord.octave = juce::jlimit (-2, 2, readStoredInt (tree, ids::octave, 0));
    chord.bass = readStoredText (tree, ids::bass, {});
    chord.upperRoot = readStoredText (tree, ids::upperRoot, {});
    chord.upperQuality = readStoredText (tree, ids::upperQuality, {});
    chord.melodyNote = readStoredText (tree, ids::melodyNote, {});

    auto beats = readStoredFloat (tree, ids::duration, defaultChordBeats);
    chord.duration = (std::isfinite (beats) && beats > 0.0f) ? beats : defaultChordBeats;

    chord.tied = readStoredFlag (tree, ids::tied, false);
    return chord;
}

juce::ValueTree keyChangeToTree (const KeyChange& change)
{
    juce::ValueTree tree (ids::KeyChange);
    tree.setProperty (ids::afterChordId, change.afterChordId, nullptr);
    tree.setProperty (ids::keyRoot, change.key.root, nullptr);
    tree.setProperty (ids::keyMode, change.key.mode, nullptr);
    return tree;
}

juce::ValueTree makeLibraryTree (const std::vector<SavedProgression>& library,
                                 const std::vector<LibraryFolder>& folders)
{
    juce::ValueTree tree (ids::Saved);

    if (! folders.empty())
        tree.appendChild (listToTree (ids::Folders, folders, folderToTree), nullptr);

    for (const auto& entry : library)
        tree.appendChild (entryToTree (entry), nullptr);

    return tree;
}

std::vector<SavedProgression> readSavedProgressions (const juce::ValueTree& savedTree)
{
    std::vector<SavedProgression> entries;

    if (! savedTree.hasType (ids::Saved))
        return entries;

    for (const auto& child : savedTree)
        if (child.hasType (ids::SavedProgression))
            entries.push_back (entryFromTree (child));

    return entries;
}

void readLibraryTree (const juce::ValueTree& savedTree,
                      std::vector<SavedProgression>& library,
                      std::vector<LibraryFolder>& folders)
{
    library.clear();
    folders.clear();

    if (! savedTree.isValid() || ! savedTree.hasType (ids::Saved))
        return;

    library = readSavedProgressions (savedTree);

    for (const auto& child : savedTree.getChildWithName (ids::Folders))
    {
        if (! child.hasType (ids::Folder))
            continue;

        auto name = readStoredText (child, ids::name, {}).trim();

        if (name.isEmpty())
            continue;

        LibraryFolder folder;
        folder.name = name;
        folder.color = readStoredInt (child, ids::color, 0);
        folder.collapsed = readStoredFlag (child, ids::collapsed, false);
        folders.push_back (folder);
    }

    for (auto& entry : library)
        entry.folder = findOrCreateLibraryFolder (folders, entry.folder);
}

juce::String findOrCreateLibraryFolder (std::vector<LibraryFolder>& folders, const juce::String& folderName)
{
    auto name = folderName.trim();

    if (name.isEmpty())
        name = "Default";

    for (const auto& folder : folders)
        if (folder.name.equalsIgnoreCase (name))
            return folder.name;

    LibraryFolder folder;
    folder.name = name;
    folder.color = (int) folders.size();
    folders.push_back (folder);
    return name;
}

} // namespace harvane
