#pragma once

#include <juce_core/juce_core.h>

#include <vector>

#include "state/SessionRecords.h"

namespace harvane
{

/** The saved progressions of one folder, as the sidebar and the save dialog show them. */
struct LibraryFolderGroup
{
    juce::String name;          ///< the folder's stored name, or an unmatched entry's trimmed folder text
    int colour = 0;             ///< the folder's `color`; for an unmatched name, what a new folder would get
    bool collapsed = false;
    bool isLibraryFolder = true; ///< false for a group of entries that no folder of the library matches
    std::vector<const SavedProgression*> entries;   ///< in library order; valid while the library is unchanged
};

/** Groups the library by folder the way the library itself places an entry (see
    findOrCreateLibraryFolder): an entry belongs to the first folder whose name equals its folder
    text, both trimmed, ignoring letter case, and a blank folder text means "Default".

    Returns one group per library folder, in folder order (empty groups included), then one group
    per folder text that matches no folder, in order of first mention, so that every entry can be
    seen, loaded and deleted; nothing is added to the folders or written.
    Example: folders { "Jazz", "jazz" } and entries in " JAZZ " and "Demos" give "Jazz" (1 entry),
    "jazz" (none) and an unmatched "Demos" (1 entry).
*/
std::vector<LibraryFolderGroup> groupLibraryByFolder (const std::vector<SavedProgression>& library,
                                                      const std::vector<LibraryFolder>& folders);

} // namespace harvane
