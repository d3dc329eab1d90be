// Loads the built Harvane.vst3 the way a DAW does, through JUCE's VST3 hosting, and plays it.
// This program links none of our code: what it sees is only what the bundle exports.
//
// Usage: harvane_plugin_host_test <path to Harvane.vst3> [gtest options]

#include "PluginHostFixture.h"

#include <cstdlib>

namespace harvane_host_test
{
juce::String pluginPath;

namespace
{
/** The plug-in runs in this process: its library and settings go to temporary folders, never
    into the real user's files. */
class IsolatedFolders  : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ::setenv ("HARVANE_DATA_DIR", folder.getChildFile ("data").getFullPathName().toRawUTF8(), 1);
        ::setenv ("HARVANE_CONFIG_DIR", folder.getChildFile ("config").getFullPathName().toRawUTF8(), 1);
        ::unsetenv ("HARVANE_USER_DATA_DIR");
    }

    void TearDown() override    { folder.deleteRecursively(); }

private:
    const juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getChildFile ("harvane_host_test_" + juce::Uuid().toString()) };
};

TEST_F (PluginHost, FindsOneInstrumentWithItsIdentity)
{
    EXPECT_EQ (description.name, "Harvane");
    EXPECT_EQ (description.manufacturerName, "Harvane");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_TRUE (description.isInstrument);
    EXPECT_EQ (description.category, "Instrument|Synth");
    EXPECT_EQ (description.version, "1.2.0");
    EXPECT_EQ (description.numInputChannels, 0);
    EXPECT_EQ (description.numOutputChannels, 2);
}

TEST_F (PluginHost, InstantiatesPreparesAndPlaysBlocksWithMidiIn)
{
    auto plugin = instantiate();
    ASSERT_NE (plugin, nullptr);

    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_TRUE (plugin->producesMidi());
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 2);
    EXPECT_NE (findParameter (*plugin, "Tempo"), nullptr);
    EXPECT_NE (findParameter (*plugin, "Output"), nullptr);
    EXPECT_NE (findParameter (*plugin, "Sync to host"), nullptr);

    plugin->prepareToPlay (sampleRate, blockSize);
    playChord (*plugin, 40);
    plugin->releaseResources();

    // A host may prepare again, with another rate and block size.
    plugin->prepareToPlay (44100.0, 512);
    playChord (*plugin, 8);
    plugin->releaseResources();
}

TEST_F (PluginHost, AProjectReopensWithTheSameParameters)
{
    juce::MemoryBlock saved;

    {
        auto plugin = instantiate();
        ASSERT_NE (plugin, nullptr);
        auto* tempo = findParameter (*plugin, "Tempo");
        auto* output = findParameter (*plugin, "Output");
        ASSERT_TRUE (tempo != nullptr && output != nullptr);

        // 40..240 BPM: 0.5 is 140 BPM; output "MIDI only" is the first choice.
        tempo->setValueNotifyingHost (0.5f);
        output->setValueNotifyingHost (0.0f);
        plugin->getStateInformation (saved);
    }

    ASSERT_GT (saved.getSize(), 0u);

    auto reopened = instantiate();
    ASSERT_NE (reopened, nullptr);
    reopened->setStateInformation (saved.getData(), (int) saved.getSize());

    EXPECT_EQ (findParameter (*reopened, "Tempo")->getCurrentValueAsText(), "140");
    EXPECT_EQ (findParameter (*reopened, "Output")->getCurrentValueAsText(), "MIDI only");

    juce::MemoryBlock savedAgain;
    reopened->getStateInformation (savedAgain);
    EXPECT_EQ (savedAgain, saved);
}

TEST_F (PluginHost, ToleratesAStateItCannotRead)
{
    auto plugin = instantiate();
    ASSERT_NE (plugin, nullptr);

    const char garbage[] = "not a saved state at all";
    plugin->setStateInformation (garbage, (int) sizeof (garbage));

    plugin->prepareToPlay (sampleRate, blockSize);
    playChord (*plugin, 4);
    EXPECT_EQ (findParameter (*plugin, "Tempo")->getCurrentValueAsText(), "96");
}

} // namespace
} // namespace harvane_host_test

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s <path to Harvane.vst3> [gtest options]\n", argv[0]);
        return 2;
    }

    harvane_host_test::pluginPath = juce::String (argv[1]);
    ::testing::AddGlobalTestEnvironment (new harvane_host_test::IsolatedFolders());
    return RUN_ALL_TESTS();
}
