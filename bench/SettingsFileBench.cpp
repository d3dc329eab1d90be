#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>

#include "audio/HarvaneAudioProcessor.h"
#include "state/SettingsFile.h"
#include "state/SettingsFileCheck.h"
#include "state/SettingsFileProperties.h"
#include "BenchSupport.h"

using namespace harvane;

using bench::ScopedTemporaryFolders;

namespace
{
    /** A settings file of about 6 MB, as the standalone program leaves after a long session
        (its plug-in state in base64). Written as another program would, so it is a version this
        process has not seen. */
    void writeLargeSettingsFile()
    {
        const auto file = settingsFileLocation();
        file.getParentDirectory().createDirectory();
        juce::PropertiesFile writer (file, {});
        writer.setValue ("filterState", juce::String::repeatedString ("QUJD", 6 * 1024 * 1024 / 4));
        writer.setValue ("darkMode", juce::Random::getSystemRandom().nextBool());
        writer.save();
    }

    juce::PropertySet* benchWrapperSettings = nullptr;
}

/** One preference written in the standalone arrangement: the wrapper's settings object holds
    the 6 MB file and saves it later. Target: under 2 ms per call. */
static void BM_SetSettingValueStandalone (benchmark::State& state)
{
    ScopedTemporaryFolders folders;
    const juce::ScopedJuceInitialiser_GUI gui;
    writeLargeSettingsFile();

    SettingsFileProperties wrapperSettings;
    benchWrapperSettings = &wrapperSettings;
    setWrapperSettingsLookup ([] { return benchWrapperSettings; });
    int step = 0;

    for (auto _ : state)
        setSettingValue (settings::chordVelocity.name, ++step % 128);

    setWrapperSettingsLookup (nullptr);
    benchWrapperSettings = nullptr;
}
BENCHMARK (BM_SetSettingValueStandalone)->Unit (benchmark::kMillisecond);

/** One preference written in the plug-in, where each change is on disk at once: the 6 MB file
    is written and checked, never read back. */
static void BM_SetSettingValuePlugIn (benchmark::State& state)
{
    ScopedTemporaryFolders folders;
    const juce::ScopedJuceInitialiser_GUI gui;
    writeLargeSettingsFile();
    int step = 0;

    for (auto _ : state)
        setSettingValue (settings::chordVelocity.name, ++step % 128);
}
BENCHMARK (BM_SetSettingValuePlugIn)->Unit (benchmark::kMillisecond);

/** A start with the 6 MB file: the processor is built on a version of the file not seen before,
    and its editor opened and closed twice. Reports the parses of the file per start (target:
    one). */
static void BM_StartWithLargeSettingsFile (benchmark::State& state)
{
    ScopedTemporaryFolders folders;
    const juce::ScopedJuceInitialiser_GUI gui;
    int parses = 0;

    for (auto _ : state)
    {
        state.PauseTiming();
        writeLargeSettingsFile();
        const auto parsesBefore = settingsFileParseCount();
        state.ResumeTiming();

        HarvaneAudioProcessor processor;

        for (int i = 0; i < 2; ++i)
            std::unique_ptr<juce::AudioProcessorEditor> (processor.createEditor()).reset();

        parses += settingsFileParseCount() - parsesBefore;
    }

    state.counters["parsesPerStart"] = benchmark::Counter ((double) parses / (double) state.iterations());
}
BENCHMARK (BM_StartWithLargeSettingsFile)->Unit (benchmark::kMillisecond)->Iterations (5);
