#include "state/DefaultLibrary.h"
#include "state/LibraryFile.h"
#include "state/LibraryTree.h"

#include <benchmark/benchmark.h>

// Every library change rewrites the whole shared file while the user waits for the sidebar, and
// rereads it first when another instance saved since; a well-used library holds a few hundred
// progressions. One change should cost less than a frame (16 ms) at 300 entries.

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

namespace
{
    /** Saves one renamed entry per iteration into a library of state.range (0) entries. With
        anotherInstanceSaved, the file counts as changed by someone else before each save, so
        every save reads it again first. */
    void saveOneChangePerIteration (benchmark::State& state, bool anotherInstanceSaved)
    {
        auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("harvane_library_bench_" + juce::Uuid().toString());
        folder.createDirectory();
        auto file = folder.getChildFile ("saved_progressions.xml");

        auto library = largeLibrary ((int) state.range (0));
        std::vector<harvane::LibraryFolder> folders { { "Default", 0, false } };
        harvane::FileIdentity version;
        harvane::writeLibraryFile (file, library, folders, &version);

        for (auto _ : state)
        {
            if (anotherInstanceSaved)
                version = {};

            auto outcome = harvane::saveLibraryChange (file, library, folders, version, [] (auto& entries, auto&)
            {
                entries.front().name = juce::Uuid().toString();
            });
            benchmark::DoNotOptimize (outcome.write);
        }

        folder.deleteRecursively();
    }
} // namespace

static void BM_SaveOneLibraryChange (benchmark::State& state)
{
    saveOneChangePerIteration (state, false);
}
BENCHMARK (BM_SaveOneLibraryChange)->Arg (30)->Arg (300)->Unit (benchmark::kMillisecond);

static void BM_SaveOneLibraryChangeAfterAnotherInstancesSave (benchmark::State& state)
{
    saveOneChangePerIteration (state, true);
}
BENCHMARK (BM_SaveOneLibraryChangeAfterAnotherInstancesSave)->Arg (30)->Arg (300)->Unit (benchmark::kMillisecond);
