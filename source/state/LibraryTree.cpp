/*
 * Converts library records to and from value trees and XML text. The writers are templates over an
 * element type with set and addChild. TreeElement builds a ValueTree for makeLibraryTree and
 * chordToTree, and XmlTextElement builds the text directly for libraryDocumentText, so both forms
 * come from the same code in the same order. Reading runs readLibraryTree, then
 * readSavedProgressions, then entryFromTree and chordFromTree; values are clamped or defaulted so
 * damaged input stays in range, and folders are resolved last. Optional fields are written only
 * when set, and they read back with defaults equal to what an absent field means.
 */
#include "state/LibraryTree.h"

#include <cmath>

#include "state/PatternTree.h"
#include "state/StateIdentifiers.h"
#include "state/StoredValues.h"

namespace harvane
{
namespace
{
    constexpr float defaultChordBeats = 4.0f;

    /** A stored chord length held to what the program itself makes: note values give 0.5 to 8
        beats, harmonization a note value per chord, detection (of an imported file or a
        capture) whole and half beats up to one bar, whose longest a MIDI meter can state is
        255/1 (1020 beats), and the default library 4 beats. A damaged file's length is
        held to that range as it is read (the file itself is left as it is), so playback and the
        pattern never face a length of a billionth or a billion beats. A length that is no
        positive number gives the default. */
    float chordBeatsFromStored (float beats) noexcept
    {
        // The upper limit of 1024 covers the 1020-beat bar. Examples: 0, a negative value or NaN
        // gives 4; 0.01 gives 0.0625; 5000 gives 1024; 2.5 stays 2.5.
        constexpr float shortest = 1.0f / 16.0f, longest = 1024.0f;

        if (! std::isfinite (beats) || beats <= 0.0f)
            return defaultChordBeats;

        return juce::jlimit (shortest, longest, beats);
    }

    juce::StringArray extensionsFromText (const juce::String& text)
    {
        juce::StringArray tokens;
        // Splits on commas with no quote characters. Example: "9, ,#11" gives "9", " ", "#11", and
        // the loop drops " ". Empty text yields no extensions, since any empty piece is removed.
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
        // A key change missing its attributes reads as C major after no particular chord, the same
        // defaults as an entry's key.
        change.afterChordId = readStoredText (tree, ids::afterChordId, {});
        change.key.root = readStoredText (tree, ids::keyRoot, "C");
        change.key.mode = readStoredText (tree, ids::keyMode, "major");
        return change;
    }

    template <typename Element>
    void writeChord (Element& element, const Chord& chord, MelodyNoteForm melodyNoteForm)
    {
        element.set (ids::chordId, chord.id.toString());
        element.set (ids::root, chord.root);
        element.set (ids::quality, chord.quality);
        element.set (ids::extensions, chord.extensions.joinIntoString (","));
        element.set (ids::display, chord.display);
        element.set (ids::type, chord.type);
        element.set (ids::numeral, chord.numeral);
        element.set (ids::inversion, chord.inversion);
        element.set (ids::octave, chord.octave);
        element.set (ids::bass, chord.bass);
        element.set (ids::upperRoot, chord.upperRoot);
        element.set (ids::upperQuality, chord.upperQuality);

        // With whenPresent, a chord without a melody note gets no attribute; the reader's empty
        // default restores it unchanged.
        if (melodyNoteForm == MelodyNoteForm::always || chord.melodyNote.isNotEmpty())
            element.set (ids::melodyNote, chord.melodyNote);

        element.set (ids::duration, (double) chord.duration);

        // Written only when true; the reader's default of false covers the absent attribute.
        if (chord.tied)
            element.set (ids::tied, true);
    }

    template <typename Element>
    void writeKeyChange (Element& element, const KeyChange& change)
    {
        element.set (ids::afterChordId, change.afterChordId);
        element.set (ids::keyRoot, change.key.root);
        element.set (ids::keyMode, change.key.mode);
    }

    template <typename Element>
    void writeFolder (Element& element, const LibraryFolder& folder)
    {
        element.set (ids::name, folder.name);
        element.set (ids::color, folder.color);

        if (folder.collapsed)
            element.set (ids::collapsed, true);
    }

    template <typename Element>
    void writeEntry (Element& element, const SavedProgression& entry)
    {
        element.set (ids::id, entry.id);
        element.set (ids::name, entry.name);

        if (entry.folder.isNotEmpty())
            element.set (ids::folder, entry.folder);

        // A tempo of 0 or below is left out, and it reads back as 0.
        if (entry.bpm > 0.0f)
            element.set (ids::bpm, (double) entry.bpm);

        // The meter is written as a pair only when both parts are positive; entryFromTree zeroes
        // both when either is not, so half a meter reads as none.
        if (entry.meterNum > 0 && entry.meterDen > 0)
        {
            element.set (ids::meterNum, entry.meterNum);
            element.set (ids::meterDen, entry.meterDen);
        }

        if (entry.equalVoices)
            element.set (ids::equalVoices, true);

        if (entry.dupBass)
        {
            element.set (ids::dupBass, true);
            // The octave count is written only alongside dupBass; the reader clamps it to 1..2
            // with a default of 1.
            element.set (ids::dupBassOct, entry.dupBassOct);
        }

        if (entry.openVoicingEnabled)
            element.set (ids::openVoicingEnabled, true);

        if (entry.voiceLeading)
            element.set (ids::voiceLeading, true);

        // The presence of keyRoot is what marks an entry as having a key; entryFromTree tests
        // exactly that attribute.
        if (entry.key.has_value())
        {
            element.set (ids::keyRoot, entry.key->root);
            element.set (ids::keyMode, entry.key->mode);
        }

        // Children go in this order: every Chord, then Pattern, Melody and KeyChanges. The reader
        // takes Chords by type from all direct children, but only the first of each other kind.
        for (const auto& chord : entry.chords)
            element.addChild (ids::Chord, [&chord] (auto& c) { writeChord (c, chord, MelodyNoteForm::whenPresent); });

        if (! entry.pattern.isEmpty())
            element.addChild (ids::Pattern, [&entry] (auto& p) { writePattern (p, entry.pattern); });

        if (! entry.melody.empty())
            element.addChild (ids::Melody, [&entry] (auto& m) { writeMelody (m, entry.melody); });

        if (! entry.keyChanges.empty())
        {
            element.addChild (ids::KeyChanges, [&entry] (auto& list)
            {
                for (const auto& change : entry.keyChanges)
                    list.addChild (ids::KeyChange, [&change] (auto& k) { writeKeyChange (k, change); });
            });
        }
    }

    template <typename Element>
    void writeLibrary (Element& element, const std::vector<SavedProgression>& library,
                       const std::vector<LibraryFolder>& folders)
    {
        // Folders comes before the entries, and is omitted when empty; readLibraryTree finds it by
        // name wherever it is.
        if (! folders.empty())
        {
            element.addChild (ids::Folders, [&folders] (auto& list)
            {
                for (const auto& folder : folders)
                    list.addChild (ids::Folder, [&folder] (auto& f) { writeFolder (f, folder); });
            });
        }

        for (const auto& entry : library)
            element.addChild (ids::SavedProgression, [&entry] (auto& e) { writeEntry (e, entry); });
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

        // Example: meterNum 3 with meterDen 0 reads as 0/0, meaning no meter.
        if (entry.meterNum <= 0 || entry.meterDen <= 0)
            entry.meterNum = entry.meterDen = 0;

        entry.equalVoices = readStoredFlag (tree, ids::equalVoices, false);
        entry.dupBass = readStoredFlag (tree, ids::dupBass, false);
        // Out-of-range values such as 0 or 5 are clamped to 1 or 2 rather than rejected.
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

        // Only the first KeyChanges element is read. When there is none, getChildWithName gives an
        // invalid tree with no children, so the loop adds nothing.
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
    TreeElement element (ids::Chord);
    writeChord (element, chord, melodyNoteForm);
    return element.tree;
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
    // The octave is clamped to -2..2, so a stored 7 reads as 2. The inversion is taken as stored.
    chord.octave = juce::jlimit (-2, 2, readStoredInt (tree, ids::octave, 0));
    chord.bass = readStoredText (tree, ids::bass, {});
    chord.upperRoot = readStoredText (tree, ids::upperRoot, {});
    chord.upperQuality = readStoredText (tree, ids::upperQuality, {});
    chord.melodyNote = readStoredText (tree, ids::melodyNote, {});

    // The stored default of 4 passes through the clamp unchanged, so a missing duration and a
    // broken one both give 4 beats.
    chord.duration = chordBeatsFromStored (readStoredFloat (tree, ids::duration, defaultChordBeats));

    chord.tied = readStoredFlag (tree, ids::tied, false);
    return chord;
}

juce::ValueTree keyChangeToTree (const KeyChange& change)
{
    TreeElement element (ids::KeyChange);
    writeKeyChange (element, change);
    return element.tree;
}

juce::ValueTree makeLibraryTree (const std::vector<SavedProgression>& library,
                                 const std::vector<LibraryFolder>& folders)
{
    TreeElement element (ids::Saved);
    writeLibrary (element, library, folders);
    return element.tree;
}

std::string libraryDocumentText (const std::vector<SavedProgression>& library,
                                 const std::vector<LibraryFolder>& folders)
{
    std::string text;
    // Reserves 4096 bytes plus 4096 per entry so the appends rarely reallocate; 10 entries reserve
    // 45,056 bytes.
    text.reserve (4096 + library.size() * 4096);
    XmlTextElement::appendDeclaration (text);

    XmlTextElement element (text, ids::Saved, 0);
    writeLibrary (element, library, folders);
    // The closing tag is written before the final CR LF, so the document ends with a line end
    // after the root element.
    element.close();

    text += "\r\n";
    return text;
}

std::vector<SavedProgression> readSavedProgressions (const juce::ValueTree& savedTree)
{
    std::vector<SavedProgression> entries;

    // A tree of another type gives an empty list rather than the children of some unrelated
    // element.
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
    // Cleared first so that an invalid or foreign tree leaves both lists empty instead of keeping
    // the caller's old contents.
    library.clear();
    folders.clear();

    if (! savedTree.isValid() || ! savedTree.hasType (ids::Saved))
        return;

    // Entries are resolved only after the stored folders are in. Stored folders keep their order
    // and colours, and folders named only by entries are appended after them.
    library = readSavedProgressions (savedTree);

    for (const auto& child : savedTree.getChildWithName (ids::Folders))
    {
        if (! child.hasType (ids::Folder))
            continue;

        auto name = readStoredText (child, ids::name, {}).trim();

        // A blank folder name is skipped. Duplicate names in Folders are both kept, and lookups
        // then match the first.
        if (name.isEmpty())
            continue;

        LibraryFolder folder;
        folder.name = name;
        folder.color = readStoredInt (child, ids::color, 0);
        folder.collapsed = readStoredFlag (child, ids::collapsed, false);
        folders.push_back (folder);
    }

    // Each entry's folder becomes the stored spelling. Example: with "Jazz" stored, an entry in
    // "jazz " ends up in "Jazz", and a blank folder ends up in "Default", which is appended if
    // absent.
    for (auto& entry : library)
        entry.folder = findOrCreateLibraryFolder (folders, entry.folder);
}

juce::String findOrCreateLibraryFolder (std::vector<LibraryFolder>& folders, const juce::String& folderName)
{
    auto name = folderName.trim();

    if (name.isEmpty())
        name = "Default";

    // A case-insensitive linear scan in which the first match wins, so the stored spelling is
    // returned rather than the caller's.
    for (const auto& folder : folders)
        if (folder.name.equalsIgnoreCase (name))
            return folder.name;

    LibraryFolder folder;
    folder.name = name;
    // The colour is the number of folders before this one: with 3 folders it is 3.
    folder.color = (int) folders.size();
    folders.push_back (folder);
    return name;
}

} // namespace harvane
