/*
 * Builds the folder groups in one pass over the library. Every folder gets a group first, in
 * folder order. Then each entry's raw folder text is resolved once to a group index, matching an
 * existing group or creating one, and the entry's address is appended there.
 */
#include "ui/progression/LibraryFolderGroups.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace harvane
{

std::vector<LibraryFolderGroup> groupLibraryByFolder (const std::vector<SavedProgression>& library,
                                                      const std::vector<LibraryFolder>& folders)
{
    std::vector<LibraryFolderGroup> groups;
    groups.reserve (folders.size());

    for (const auto& folder : folders)
        groups.push_back ({ folder.name, folder.color, folder.collapsed, true, {} });

    // Most entries share their folder text with many others: each text is looked up once.
    std::map<juce::String, size_t> groupOfFolderText;

    for (const auto& entry : library)
    {
        auto known = groupOfFolderText.find (entry.folder);

        if (known == groupOfFolderText.end())
        {
            auto name = entry.folder.trim();

            if (name.isEmpty())
                name = "Default";

            // Earlier unmatched groups are searched too, so "Demos" and " demos" end up in one
            // group named "Demos".
            auto group = std::find_if (groups.begin(), groups.end(),
                                       [&name] (const LibraryFolderGroup& g) { return g.name.trim().equalsIgnoreCase (name); });

            if (group == groups.end())
            {
                // An unmatched name's colour is its group index: with three folders, the first
                // unmatched text gets colour 3.
                groups.push_back ({ name, (int) groups.size(), false, false, {} });
                group = std::prev (groups.end());
            }

            // Indices are stored rather than iterators, because later push_backs can reallocate
            // groups.
            known = groupOfFolderText.emplace (entry.folder, (size_t) std::distance (groups.begin(), group)).first;
        }

        groups[known->second].entries.push_back (&entry);
    }

    return groups;
}

} // namespace harvane
