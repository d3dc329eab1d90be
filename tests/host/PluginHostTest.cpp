// Loads the built Harvane.vst3 the way a DAW does, through JUCE's VST3 hosting, and plays it.
// This program links none of our code: what it sees is only what the bundle exports.
//
// Usage: harvane_plugin_host_test <path to Harvane.vst3> [gtest options]

#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstdlib>

namespace
{
juce::String pluginPath;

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

class PluginHost  : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (juce::File (pluginPath).exists()) << pluginPath;
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, pluginPath);
        ASSERT_EQ (found.size(), 1);
        description = *found[0];
    }

    std::unique_ptr<juce::AudioPluginInstance> instantiate()
    {
        juce::String error;
        auto instance = format.createInstanceFromDescription (description, sampleRate, blockSize, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    /** Runs blocks with a C major chord held for the first half, then released. Returns the
        largest absolute sample seen; fails on a sample that is not finite. */
    float playChord (juce::AudioPluginInstance& plugin, int blocks)
    {
        juce::AudioBuffer<float> buffer (juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()), blockSize);
        float peak = 0.0f;

        for (int block = 0; block < blocks; ++block)
        {
            juce::MidiBuffer midi;

            for (int note : { 60, 64, 67 })
            {
                if (block == 0)
                    midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 16);
                else if (block == blocks / 2)
                    midi.addEvent (juce::MidiMessage::noteOff (1, note), 0);
            }

            buffer.clear();
            plugin.processBlock (buffer, midi);

            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                {
                    const auto sample = buffer.getSample (channel, i);
                    EXPECT_TRUE (std::isfinite (sample));
                    peak = juce::jmax (peak, std::abs (sample));
                }
        }

        return peak;
    }

    static juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
    {
        for (auto* parameter : plugin.getParameters())
            if (parameter->getName (64) == name)
                return parameter;

        return nullptr;
    }

    juce::ScopedJuceInitialiser_GUI messageManager;
    juce::VST3PluginFormat format;
    juce::PluginDescription description;
    const double sampleRate = 48000.0;
    const int blockSize = 256;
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

/** The chunk a VST3 host keeps for the plug-in ends with the wrapper's private data: its size
    as 8 bytes, then the 15 characters "JUCEPrivateData". A damaged project may hold any size
    there; one that does not fit in the chunk must be ignored, never followed past its end. */
TEST_F (PluginHost, AProjectWithADamagedChunkTrailerReopensWithItsState)
{
    juce::MemoryBlock saved;

    {
        auto plugin = instantiate();
        ASSERT_NE (plugin, nullptr);
        findParameter (*plugin, "Tempo")->setValueNotifyingHost (0.5f);   // 140 BPM
        plugin->getStateInformation (saved);
    }

    // JUCE's host keeps the component's chunk in base64 inside its own XML.
    const auto hostState = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    ASSERT_NE (hostState, nullptr);
    auto* componentState = hostState->getChildByName ("IComponent");
    ASSERT_NE (componentState, nullptr);
    juce::MemoryBlock chunk;
    ASSERT_TRUE (chunk.fromBase64Encoding (componentState->getAllSubText()));

    const juce::String identifier ("JUCEPrivateData");
    const auto chunkSize = (juce::uint64) chunk.getSize();
    ASSERT_GT (chunkSize, (juce::uint64) identifier.length() + 16);
    ASSERT_EQ (juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + chunkSize - 15, 15), identifier);

    const juce::uint64 damagedSizes[] = { 0x7fffffffu, 0x100000005u, chunkSize, chunkSize + 8 };

    for (auto damagedSize : damagedSizes)
    {
        SCOPED_TRACE (juce::String::toHexString ((juce::int64) damagedSize).toStdString());

        auto damaged = chunk;
        const auto littleEndian = juce::ByteOrder::swapIfBigEndian (damagedSize);
        damaged.copyFrom (&littleEndian, (int) (chunkSize - 15 - sizeof (littleEndian)), sizeof (littleEndian));

        juce::XmlElement damagedState (*hostState);
        auto* damagedComponent = damagedState.getChildByName ("IComponent");
        damagedComponent->deleteAllTextElements();
        damagedComponent->addTextElement (damaged.toBase64Encoding());
        juce::MemoryBlock damagedProject;
        juce::AudioProcessor::copyXmlToBinary (damagedState, damagedProject);

        auto reopened = instantiate();
        ASSERT_NE (reopened, nullptr);
        reopened->setStateInformation (damagedProject.getData(), (int) damagedProject.getSize());

        EXPECT_EQ (findParameter (*reopened, "Tempo")->getCurrentValueAsText(), "140");
    }
}
} // namespace

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s <path to Harvane.vst3> [gtest options]\n", argv[0]);
        return 2;
    }

    pluginPath = juce::String (argv[1]);
    ::testing::AddGlobalTestEnvironment (new IsolatedFolders());
    return RUN_ALL_TESTS();
}
