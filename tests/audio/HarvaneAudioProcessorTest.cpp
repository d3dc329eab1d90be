/*
 * Tests the audio processor through a shared fixture that writes a settings file, builds
 * processors and drives host and message-thread calls. They check the host parameters, the
 * defaults, and how stored preferences are clamped to their ranges and kept apart per host type.
 * They also check how host automation reaches the atomic copies and the saved settings, which bus
 * layouts are accepted, and that clearing the progression forgets a kept MIDI import. Tests that
 * build several processors reset the previous one first, so each instance reads the file again.
 */
#include "audio/ProcessorTestSupport.h"

#include <thread>

namespace harvane::test
{
namespace
{

TEST_F (ProcessorTest, ExposesItsThreeParametersToTheHost)
{
    auto& p = makeProcessor();
    const auto& all = p.getParameters();
    ASSERT_EQ (all.size(), 3);

    // The host sees the parameters in this order: tempo, output mode, then host sync.
    auto* tempo = dynamic_cast<juce::AudioParameterFloat*> (all[0]);
    auto* output = dynamic_cast<juce::AudioParameterChoice*> (all[1]);
    auto* sync = dynamic_cast<juce::AudioParameterBool*> (all[2]);
    ASSERT_NE (tempo, nullptr);
    ASSERT_NE (output, nullptr);
    ASSERT_NE (sync, nullptr);

    EXPECT_EQ (tempo->getParameterID(), "tempo");
    EXPECT_EQ (tempo->getName (64), "Tempo");
    EXPECT_EQ (tempo->getLabel(), "BPM");
    EXPECT_EQ (tempo->range.start, 40.0f);
    EXPECT_EQ (tempo->range.end, 240.0f);
    EXPECT_EQ (tempo->range.interval, 1.0f);
    EXPECT_EQ (tempo->get(), 96.0f);

    EXPECT_EQ (output->getParameterID(), "outputMode");
    EXPECT_EQ (output->getName (64), "Output");
    EXPECT_EQ (output->choices, (juce::StringArray { "MIDI only", "Synth only", "Both" }));
    EXPECT_EQ (output->getIndex(), 2);

    EXPECT_EQ (sync->getParameterID(), "hostSync");
    EXPECT_EQ (sync->getName (64), "Sync to host");
    EXPECT_FALSE (sync->get());

    // Every parameter carries version hint 1.
    for (auto* parameter : all)
        EXPECT_EQ (dynamic_cast<juce::RangedAudioParameter*> (parameter)->getVersionHint(), 1);

    // The atomic copies that the audio thread reads start at the parameter defaults.
    EXPECT_EQ (p.tempoBpm.load(), 96.0f);
    EXPECT_EQ (p.outputModeIndex.load(), 2);
    EXPECT_FALSE (p.hostSyncEnabled.load());
}

TEST_F (ProcessorTest, AFreshInstanceWithoutSettingsStartsFromTheDefaults)
{
    auto& p = makeProcessor();

    EXPECT_EQ (p.editorScale, 1.0f);
    EXPECT_EQ (p.progressionHeight, 180);
    EXPECT_EQ (p.pickerHeight, 266);
    EXPECT_EQ (p.pickerHeightSaved, 266);
    EXPECT_EQ (p.sidebarWidth, 208);
    EXPECT_EQ (p.logicalHeight, 0);
    EXPECT_FALSE (p.suggestionsCollapsed || p.pickerCollapsed || p.sidebarCollapsed);
    EXPECT_EQ (p.appState.chordVelocity, 100);
    EXPECT_EQ (p.appState.melodyVelocity, 100);
    EXPECT_EQ (p.getName(), "Harvane");
    EXPECT_EQ (p.getTailLengthSeconds(), 1.5);
    EXPECT_TRUE (p.acceptsMidi() && p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());

    // The keyboard trigger starts with the session's progression.
    EXPECT_EQ (p.triggerChords.size(), p.appState.progression.size());

    // Reading preferences never creates the file.
    EXPECT_FALSE (config.settingsFile().exists());
}

TEST_F (ProcessorTest, ReadsItsPreferencesClampedToTheirRanges)
{
    // Each reader returns a double so that integers, floats and booleans compare alike; true is
    // expected as 1.
    struct Row { const char* key; juce::var stored; std::function<double (const HarvaneAudioProcessor&)> read; double expected; };

    // The ranges shown are progression height from 60, picker height up to 2000, sidebar width 120
    // to 600, logical height 0 to 4000, editor scale 0.5 to 3.0 and velocities 0 to 127.
    const std::vector<Row> rows {
        { "uiOther_progressionHeight", 10,    [] (auto& p) { return p.progressionHeight; }, 60 },
        { "uiOther_pickerHeight",      5000,  [] (auto& p) { return p.pickerHeight; }, 2000 },
        { "uiOther_pickerHeightSaved", 300,   [] (auto& p) { return p.pickerHeightSaved; }, 300 },
        { "uiOther_sidebarWidth",      50,    [] (auto& p) { return p.sidebarWidth; }, 120 },
        { "uiOther_sidebarWidth",      900,   [] (auto& p) { return p.sidebarWidth; }, 600 },
        { "uiOther_logicalHeight",     -5,    [] (auto& p) { return p.logicalHeight; }, 0 },
        { "uiOther_logicalHeight",     9000,  [] (auto& p) { return p.logicalHeight; }, 4000 },
        { "uiOther_sidebarCollapsed",  true,  [] (auto& p) { return p.sidebarCollapsed; }, 1 },
        { "uiOther_pickerCollapsed",   true,  [] (auto& p) { return p.pickerCollapsed; }, 1 },
        { "uiOther_suggestionsCollapsed", true, [] (auto& p) { return p.suggestionsCollapsed; }, 1 },
        { "editorScale",               7.0,   [] (auto& p) { return p.editorScale; }, 3.0 },
        { "editorScale",               0.1,   [] (auto& p) { return p.editorScale; }, 0.5 },
        { "editorScale",               1.25,  [] (auto& p) { return p.editorScale; }, 1.25 },
        { "chordVelocity",             300,   [] (auto& p) { return p.appState.chordVelocity; }, 127 },
        { "chordVelocity",             -4,    [] (auto& p) { return p.appState.chordVelocity; }, 0 },
        // 0 is the interface's "muted": a muted chord or melody stays muted after a restart.
        { "chordVelocity",             0,     [] (auto& p) { return p.appState.chordVelocity; }, 0 },
        { "melodyVelocity",            0,     [] (auto& p) { return p.appState.melodyVelocity; }, 0 },
        { "melodyVelocity",            64,    [] (auto& p) { return p.appState.melodyVelocity; }, 64 },
        { "hostSync",                  true,  [] (auto& p) { return p.hostSyncEnabled.load(); }, 1 },
        // Layout of another kind of host is not this one's.
        { "uiVST3_sidebarWidth",       400,   [] (auto& p) { return p.sidebarWidth; }, 208 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.key) + " = " + row.stored.toString());
        // The file is deleted before each row, so no key from an earlier row is still present.
        config.settingsFile().deleteFile();
        config.write ({ { row.key, row.stored } });

        auto& p = makeProcessor();
        EXPECT_DOUBLE_EQ (row.read (p), row.expected);
        // The instance is destroyed before the next row, so the next one reads the new file from
        // the start.
        processor.reset();
    }
}

TEST_F (ProcessorTest, SoundChoicesAreReadClampedToThePresetList)
{
    // The rows need at least two presets, so that 1 and the last index are distinct in-range
    // choices.
    const int lastPreset = (int) getSynthPresets().size() - 1;
    ASSERT_GE (lastPreset, 1);

    const std::vector<std::tuple<int, int, int, int>> rows {
        // stored chord, stored melody, expected chord, expected melody
        { 99, -1, lastPreset, 0 },
        { 1, lastPreset, 1, lastPreset },
    };

    // A stored 99 is lowered to the last preset and a stored -1 is raised to 0.
    for (const auto& [chord, melody, expectedChord, expectedMelody] : rows)
    {
        SCOPED_TRACE (juce::String (chord) + ", " + juce::String (melody));
        config.write ({ { "chordSoundV2", chord }, { "melodySoundV2", melody } });
        makeProcessor();
        EXPECT_EQ (chordSoundIndex.load(), expectedChord);
        EXPECT_EQ (melodySoundIndex.load(), expectedMelody);
        processor.reset();
    }

    // The choice is process-wide: leave it as the next test expects it.
    chordSoundIndex = 0;
    melodySoundIndex = 0;
}

TEST_F (ProcessorTest, EachKindOfHostKeepsItsOwnPanelLayout)
{
    config.write ({ { "uiVST3_sidebarWidth", 50 }, { "uiStandalone_sidebarWidth", 300 },
                    { "uiAU_sidebarWidth", 250 }, { "uiOther_sidebarWidth", 200 } });

    // The VST3 value 50 is clamped up to 120. LV2 has no prefix of its own here, so it reads the
    // "uiOther" value of 200.
    const std::vector<std::pair<juce::AudioProcessor::WrapperType, int>> rows {
        { juce::AudioProcessor::wrapperType_VST3, 120 },
        { juce::AudioProcessor::wrapperType_Standalone, 300 },
        { juce::AudioProcessor::wrapperType_AudioUnit, 250 },
        { juce::AudioProcessor::wrapperType_LV2, 200 },
    };

    for (const auto& [wrapper, expectedWidth] : rows)
    {
        SCOPED_TRACE (layoutSettingsPrefix (wrapper));
        ScopedWrapperType inWrapper (wrapper);
        EXPECT_EQ (makeProcessor().sidebarWidth, expectedWidth);
        processor.reset();
    }
}

TEST_F (ProcessorTest, HostAutomationOfHostSyncIsSavedByTheMessageThreadForTheNextInstance)
{
    auto& p = makeProcessor();

    // The parameter is set as the host would set it, from a thread other than the message thread.
    automateFromHostThread (ParameterIds::hostSync, 1.0f);

    // The host's thread only raised a flag: no file was written there.
    EXPECT_TRUE (p.hostSyncEnabled.load());
    EXPECT_FALSE (config.settingsFile().exists());

    // Only the message thread's tick writes the settings file.
    tick();
    ASSERT_TRUE (config.settingsFile().existsAsFile());

    processor.reset();
    EXPECT_TRUE (makeProcessor().hostSyncEnabled.load());
    // The saved value also becomes the parameter's default in the new instance.
    EXPECT_TRUE (processor->parameters.getParameter (ParameterIds::hostSync)->getDefaultValue() > 0.5f);

    // Switched off and closed before the next tick: the instance still saves it on its way out.
    automateFromHostThread (ParameterIds::hostSync, 0.0f);
    processor.reset();
    EXPECT_FALSE (makeProcessor().hostSyncEnabled.load());
}

TEST_F (ProcessorTest, ParameterChangesReachTheAudioThreadsCopies)
{
    auto& p = makeProcessor();

    // The tempo is given in the host's 0 to 1 range, so 150 BPM is converted first. An output
    // value of 0.0 selects choice 0, "MIDI only".
    automateFromHostThread (ParameterIds::tempo, p.parameters.getParameter (ParameterIds::tempo)->convertTo0to1 (150.0f));
    automateFromHostThread (ParameterIds::outputMode, 0.0f);

    EXPECT_EQ (p.tempoBpm.load(), 150.0f);
    EXPECT_EQ (p.outputModeIndex.load(), 0);
}

TEST_F (ProcessorTest, AcceptsMonoAndStereoOutputsOnly)
{
    auto& p = makeProcessor();

    const std::vector<std::pair<juce::AudioChannelSet, bool>> rows {
        { juce::AudioChannelSet::mono(), true },
        { juce::AudioChannelSet::stereo(), true },
        { juce::AudioChannelSet::create5point1(), false },
        { juce::AudioChannelSet::disabled(), false },
    };

    for (const auto& [output, accepted] : rows)
    {
        SCOPED_TRACE (output.getDescription());
        juce::AudioProcessor::BusesLayout layout;
        layout.outputBuses.add (output);
        // Only mono and stereo are accepted; disabled and 5.1 output layouts are refused.
        EXPECT_EQ (p.checkBusesLayoutSupported (layout), accepted);
    }

    // The processor has no audio input bus and one output bus, which is stereo by default.
    EXPECT_EQ (p.getBusCount (true), 0);
    ASSERT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getMainBusNumOutputChannels(), 2);
}

TEST_F (ProcessorTest, ClearingTheProgressionForgetsTheKeptMidiImport)
{
    auto& p = makeProcessor();
    MidiImportSession session;
    session.notes.push_back ({ 60, 0, 480 });
    session.fileName = "take.mid";
    p.storeMidiImportSession (session);
    ASSERT_EQ (p.importSession.fileName, "take.mid");

    // Clearing the progression drops the stored notes and file name and gives the import a new id.
    p.appState.clearProgression();

    EXPECT_TRUE (p.importSession.notes.empty());
    EXPECT_TRUE (p.importSession.fileName.isEmpty());
    EXPECT_NE (p.importSession.id, session.id);
}

} // namespace
} // namespace harvane::test
