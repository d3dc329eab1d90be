#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <string>
#include <vector>

#include "state/SessionRecords.h"

namespace harvane
{

/** How much of a chord's melody note a `Chord` element carries. The library writes it only when
    the chord has one; the session tree writes it for every chord. */
enum class MelodyNoteForm { whenPresent, always };

/** A `Chord` element with every stored field of the chord, in the stored order: `chordId` (32
    lowercase hex digits), `root`, `quality`, `extensions` (tokens joined by ","), `display`,
    `type`, `numeral`, `inversion`, `octave`, `bass`, `upperRoot`, `upperQuality`, `melodyNote`,
    `duration` (a double, so 4 beats is written "4.0") and `tied` (only when tied). */
juce::ValueTree chordToTree (const Chord& chord, MelodyNoteForm melodyNoteForm = MelodyNoteForm::whenPresent);

/** Reads one `Chord` element (of the library or of the session tree).

    The chord keeps its stored identity when `chordId` is not empty, else gets a new one; an
    empty display becomes the chord symbol. Missing fields take the chord's defaults (root "C",
    quality "maj"). So that a damaged file or state cannot push a chord out of range, the octave
    is clamped to -2..2 and a duration that is not a finite number above 0 becomes 4 beats.
    Example: <Chord root="D" quality="min7" duration="2.0"/> reads as Dm7 lasting 2 beats.
*/
Chord chordFromTree (const juce::ValueTree& chordTree);

/** A `KeyChange` element: `afterChordId`, `keyRoot` and `keyMode`, all text. */
juce::ValueTree keyChangeToTree (const KeyChange& change);

/** The `Saved` tree of the library: `Folders` (only when there are folders), then one
    `SavedProgression` per entry, in order. */
juce::ValueTree makeLibraryTree (const std::vector<SavedProgression>& library,
                                 const std::vector<LibraryFolder>& folders);

/** The library file's text: makeLibraryTree's tree as an XML document, byte for byte as the
    framework's XmlElement writes it (see XmlTextElement), but written directly from the records. */
std::string libraryDocumentText (const std::vector<SavedProgression>& library,
                                 const std::vector<LibraryFolder>& folders);

/** Reads the entries of a `Saved` tree in order, without resolving their folders. Nothing is
    rejected: an entry without id, name or chords is kept. A tree of another type gives none. */
std::vector<SavedProgression> readSavedProgressions (const juce::ValueTree& savedTree);

/** Empties both lists and fills them from a `Saved` tree: the folders of its first `Folders`
    (blank names skipped), then the entries, each placed into a folder with
    findOrCreateLibraryFolder, so folders that only entries name are added in order of first
    mention. A tree that is invalid or not `Saved` leaves both lists empty. */
void readLibraryTree (const juce::ValueTree& savedTree,
                      std::vector<SavedProgression>& library,
                      std::vector<LibraryFolder>& folders);

/** Returns the stored name of the folder whose name equals the trimmed name ignoring letter
    case; a blank name means "Default". When no folder matches, one is appended with that name,
    the next colour index (the number of folders before it) and not collapsed.
    Example: with folders { "Jazz" }, " jazz " returns "Jazz"; "Pop" appends { "Pop", 1 }.
*/
juce::String findOrCreateLibraryFolder (std::vector<LibraryFolder>& folders, const juce::String& folderName);

} // namespace harvane
