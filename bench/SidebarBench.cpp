#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>

#include "audio/HarvaneAudioProcessor.h"
#include "state/DefaultLibrary.h"
#include "ui/editor/HarvaneAudioProcessorEditor.h"
#include "BenchSupport.h"

// Every change of the session model reaches the sidebar of saved progressions while the user
// waits. With 20,000 entries in the library, a change of one entry (or of no entry at all)
// must show in under 100 ms: only the rows of what changed are built.

using namespace harvane;

namespace
{
    /** The real processor and editor, with a library of entryCount entries of four chords each
        spread over ten folders (a file of about 25 MB, well within what is read). */
    struct EditorWithLargeLibrary
    {
        explicit EditorWithLargeLibrary (int entryCount)
        {
            auto examples = loadDefaultLibrary();
            auto& model = processor.appState;
            model.savedProgressions.clear();
            model.folders.clear();

            for (int f = 0; f < 10; ++f)
                model.folders.push_back ({ "Folder " + juce::String (f), f, false });

            for (int i = 0; i < entryCount; ++i)
            {
                auto entry = examples[(size_t) i % examples.size()];
                entry.chords.resize (4);
                entry.id = juce::Uuid().toString();
                entry.name = "Idea " + juce::String (i);
                entry.folder = "Folder " + juce::String (i % 10);
                model.savedProgressions.push_back (std::move (entry));
            }

            editor.reset (dynamic_cast<HarvaneAudioProcessorEditor*> (processor.createEditor()));
            model.dispatchPendingMessages();
        }

        ~EditorWithLargeLibrary()    { editor.reset(); }

        AppState& model()    { return processor.appState; }

        /** What the sidebar does when the model's change message arrives. */
        void updateSidebar()    { editor->sidebar.changeListenerCallback (&processor.appState); }

        const juce::ScopedJuceInitialiser_GUI gui;
        bench::ScopedTemporaryFolders folders;
        HarvaneAudioProcessor processor;
        std::unique_ptr<HarvaneAudioProcessorEditor> editor;
    };
} // namespace

static void BM_SidebarAfterOneEntryRenamed (benchmark::State& state)
{
    EditorWithLargeLibrary window ((int) state.range (0));
    auto& library = window.model().savedProgressions;
    int round = 0;

    for (auto _ : state)
    {
        library[library.size() / 2].name = "Renamed " + juce::String (++round);
        window.updateSidebar();
    }
}
BENCHMARK (BM_SidebarAfterOneEntryRenamed)->Arg (20000)->Unit (benchmark::kMillisecond);

static void BM_SidebarAfterOneEntryAddedOrDeleted (benchmark::State& state)
{
    EditorWithLargeLibrary window ((int) state.range (0));
    auto& library = window.model().savedProgressions;
    auto added = library.front();
    added.id = juce::Uuid().toString();
    bool present = false;

    for (auto _ : state)
    {
        if (present)
            library.pop_back();
        else
            library.push_back (added);

        present = ! present;
        window.updateSidebar();
    }
}
BENCHMARK (BM_SidebarAfterOneEntryAddedOrDeleted)->Arg (20000)->Unit (benchmark::kMillisecond);

static void BM_SidebarAfterAChangeOutsideTheLibrary (benchmark::State& state)
{
    EditorWithLargeLibrary window ((int) state.range (0));

    for (auto _ : state)
    {
        window.model().setSelectedChordIndex (window.model().selectedChordIndex.has_value() ? std::nullopt : std::optional<int> (0));
        window.updateSidebar();
    }
}
BENCHMARK (BM_SidebarAfterAChangeOutsideTheLibrary)->Arg (20000)->Unit (benchmark::kMillisecond);

static void BM_SidebarAfterAFolderCollapsedOrExpanded (benchmark::State& state)
{
    EditorWithLargeLibrary window ((int) state.range (0));
    auto& folder = window.model().folders.front();

    for (auto _ : state)
    {
        folder.collapsed = ! folder.collapsed;
        window.updateSidebar();
    }
}
BENCHMARK (BM_SidebarAfterAFolderCollapsedOrExpanded)->Arg (20000)->Unit (benchmark::kMillisecond);

/** The first build, as the window opens: every row is new. */
static void BM_SidebarBuiltAsTheWindowOpens (benchmark::State& state)
{
    EditorWithLargeLibrary window ((int) state.range (0));

    for (auto _ : state)
    {
        SidebarComponent sidebar (window.model());
        benchmark::DoNotOptimize (sidebar.itemList->rows.size());
    }
}
BENCHMARK (BM_SidebarBuiltAsTheWindowOpens)->Arg (20000)->Iterations (1)->Unit (benchmark::kMillisecond);
