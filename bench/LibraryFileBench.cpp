#include "state/DefaultLibrary.h"
#include "state/LibraryFile.h"
#include "state/LibraryTree.h"

#include <benchmark/benchmark.h>

// Every library change rereads the shared file, applies the change and rewrites it all while the
// user waits for the sidebar; a well-used library holds a few hundred progressions.

namespace
{
    std::vector<harvane::SavedProgression> largeLibrary (int entryCount)
    {
        auto examples = harvane::loadDefaultLibrary();
        std::vector<harvane::SavedProgression> library;

        for (int i = 0; i < entryCount; ++i)
        {
            auto entry = examples[(size_t) i % examples.size()];
            entry.id = juce::Uuid().toString();
            entry.folder = "Default";
            library.push_back (entry);
        }

        return library;
    }
} // namespace

static void BM_LibraryTextRoundTrip (benchmark::State& state)
{
    auto library = largeLibrary ((int) state.range (0));
    std::vector<harvane::LibraryFolder> folders { { "Default", 0, false } };

    for (auto _ : state)
    {
        auto xml = juce::parseXML (harvane::libraryFileText (library, folders));
        std::vector<harvane::SavedProgression> entries;
        std::vector<harvane::LibraryFolder> readFolders;
        harvane::readLibraryTree (juce::ValueTree::fromXml (*xml), entries, readFolders);
        benchmark::DoNotOptimize (entries.data());
    }
}
BENCHMARK (BM_LibraryTextRoundTrip)->Arg (30)->Arg (300)->Unit (benchmark::kMillisecond);

static void BM_SaveOneLibraryChange (benchmark::State& state)
{
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("harvane_library_bench_" + juce::Uuid().toString());
    folder.createDirectory();
    auto file = folder.getChildFile ("saved_progressions.xml");

    auto library = largeLibrary ((int) state.range (0));
    std::vector<harvane::LibraryFolder> folders { { "Default", 0, false } };
    harvane::writeLibraryFile (file, library, folders);

    for (auto _ : state)
    {
        auto outcome = harvane::saveLibraryChange (file, library, folders, [] (auto& entries, auto&)
        {
            entries.front().name = juce::Uuid().toString();
        });
        benchmark::DoNotOptimize (outcome.saved);
    }

    folder.deleteRecursively();
}
BENCHMARK (BM_SaveOneLibraryChange)->Arg (30)->Arg (300)->Unit (benchmark::kMillisecond);
