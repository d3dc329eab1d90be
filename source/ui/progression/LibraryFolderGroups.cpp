#include "ui/progression/LibraryFolderGroups.h"

#include <algorithm>
#include <iterator>

namespace harvane
{

std::vector<LibraryFolderGroup> groupLibraryByFolder (const std::vector<SavedProgression>& library,
                                                      const std::vector<LibraryFolder>& folders)
{
    std::vector<LibraryFolderGroup> groups;
    groups.reserve (folders.size());

    for (const auto& folder : folders)
        groups.push_back ({ folder.name, folder.color, folder.collapsed, true, {} });

    for (const auto& entry : library)
    {
        auto name = entry.folder.trim();

        if (name.isEmpty())
            name = "Default";

        auto group = std::find_if (groups.begin(), groups.end(),
                                   [&name] (const LibraryFolderGroup& g) { return g.name.trim().equalsIgnoreCase (name); });

        if (group == groups.end())
        {
            groups.push_back ({ name, (int) groups.size(), false, false, {} });
            group = std::prev (groups.end());
        }

        group->entries.push_back (&entry);
    }

    return groups;
}

} // namespace harvane
