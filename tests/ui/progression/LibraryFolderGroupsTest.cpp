/*
 * Checks that groupLibraryByFolder puts each saved entry into the first library folder whose name
 * matches its own folder name, ignoring case and surrounding blanks. Entries naming no library
 * folder are gathered into extra groups placed after the library's own.
 */
#include <gtest/gtest.h>

#include "ui/progression/LibraryFolderGroups.h"

namespace harvane::test
{

TEST (LibraryFolderGroups, EveryEntryLandsInTheFolderTheLibraryWouldPutItInOrUnderItsOwnName)
{
    // Two folders differ only in case. Only "jazz" has its third field set, and the final check
    // expects exactly that group to come out collapsed.
    const std::vector<LibraryFolder> folders { { "Jazz", 0, false }, { "jazz", 1, true }, { "Empty", 2, false } };

    auto entry = [] (const char* name, const char* folder)
    {
        SavedProgression e;
        e.name = name;
        e.folder = folder;
        return e;
    };

    const std::vector<SavedProgression> library {
        entry ("exact", "Jazz"), entry ("other case and blanks", "  JAZZ "), entry ("missing", "Demos"),
        entry ("blank", "  "), entry ("missing again", "demos"), entry ("second copy's name", "jazz"),
    };

    struct Expected { const char* name; int colour; bool isLibraryFolder; std::vector<const char*> entries; };
    // Extra groups continue the colour count after the library's (3, then 4) and keep the first
    // spelling met, so "Demos" also gathers "demos". A blank folder lands in "Default". An entry
    // in "jazz" joins "Jazz", the earlier case-insensitive match, which leaves the "jazz" group
    // itself empty.
    const Expected expected[] = {
        { "Jazz",    0, true,  { "exact", "other case and blanks", "second copy's name" } },
        { "jazz",    1, true,  {} },
        { "Empty",   2, true,  {} },
        { "Demos",   3, false, { "missing", "missing again" } },
        { "Default", 4, false, { "blank" } },
    };

    auto groups = groupLibraryByFolder (library, folders);
    ASSERT_EQ (groups.size(), std::size (expected));

    for (size_t i = 0; i < groups.size(); ++i)
    {
        SCOPED_TRACE (expected[i].name);
        EXPECT_EQ (groups[i].name, expected[i].name);
        EXPECT_EQ (groups[i].colour, expected[i].colour);
        EXPECT_EQ (groups[i].isLibraryFolder, expected[i].isLibraryFolder);

        juce::StringArray names;

        for (const auto* e : groups[i].entries)
            names.add (e->name);

        juce::StringArray expectedNames;

        for (const auto* n : expected[i].entries)
            expectedNames.add (n);

        EXPECT_EQ (names, expectedNames);
    }

    EXPECT_TRUE (groups[1].collapsed);
}

} // namespace harvane::test
