// A host hands back the chunk it saved for Harvane.vst3 when a project is opened, and the chunk may
// have been damaged on the way. JUCE's VST3 wrapper lays the chunk out as: the plug-in's own
// state, 8 zero bytes, the wrapper's private data (a value tree holding the bypass state), the
// private data's size as 8 bytes, then the 15 characters "JUCEPrivateData". Whatever the trailer
// holds, a project must reopen with the plug-in's own state, and the host must not freeze or crash.

#include "PluginHostFixture.h"
#include "state/ValueTreeBytes.h"
#include "support/ThreadCpuTime.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace harvane_host_test
{
namespace
{
using harvane::test::bytes;
using harvane::test::operator+;
using harvane::test::threadCpuMilliseconds;
using harvane::test::treeWithNames;
using harvane::test::writtenTree;

const juce::String trailerIdentifier ("JUCEPrivateData");
constexpr size_t trailerSizeField = sizeof (juce::uint64);

/** The wrapper's private data as it begins: its tree type with the terminator. */
juce::MemoryBlock privateDataType()
{
    return { trailerIdentifier.toRawUTF8(), (size_t) trailerIdentifier.length() + 1 };
}

/** "Bypass" and its terminator, the property the wrapper reads. */
juce::MemoryBlock bypassName()
{
    return { "Bypass", 7 };
}

/** Private data whose trees nest `depth` deep, one child each: deeper than any stack holds when
    it is read one call per level. */
juce::MemoryBlock privateDataWithTreesNested (int depth)
{
    juce::MemoryOutputStream out;
    out << trailerIdentifier;
    out.writeByte (0);

    for (int level = 0; level < depth; ++level)
        out.write ("\0\1\1a\0", 5);   // no properties, one child, of type "a"

    out.write ("\0\0", 2);                 // the innermost: no properties, no children
    return out.getMemoryBlock();
}

/** Private data whose "Bypass" is an array in an array, `depth` deep. */
juce::MemoryBlock privateDataWithArraysNested (int depth)
{
    juce::MemoryOutputStream out;
    out << trailerIdentifier;
    out.write ("\0\1\1Bypass\0", 10);   // the type's end, one property, its name

    for (int level = 0; level < depth; ++level)
        out.write ("\1\5\7\1\1", 5);       // a value of 5 bytes: an array of 1 element

    out.write ("\1\1\2\0", 4);              // the innermost: true; then no children
    return out.getMemoryBlock();
}

/** A project as JUCE's host saves it: its own XML with the component's chunk in base64. */
class SavedProject
{
public:
    explicit SavedProject (const juce::MemoryBlock& project)
        : hostState (juce::AudioProcessor::getXmlFromBinary (project.getData(), (int) project.getSize()))
    {
        if (auto* component = hostState != nullptr ? hostState->getChildByName ("IComponent") : nullptr)
            chunk.fromBase64Encoding (component->getAllSubText());
    }

    /** Whether the chunk ends with a trailer whose size fits in it; only then do pluginState()
        and privateData() give the chunk's parts. */
    bool hasTrailer() const
    {
        const auto frame = (size_t) trailerIdentifier.length() + 2 * trailerSizeField;

        return chunk.getSize() > frame
            && juce::String::fromUTF8 (end() - trailerIdentifier.length(), trailerIdentifier.length()) == trailerIdentifier
            && recordedPrivateDataSize() <= chunk.getSize() - frame;
    }

    size_t chunkSize() const    { return chunk.getSize(); }

    juce::MemoryBlock pluginState() const
    {
        return { chunk.getData(), chunk.getSize() - trailerIdentifier.length() - 2 * trailerSizeField - recordedPrivateDataSize() };
    }

    juce::MemoryBlock privateData() const
    {
        return { end() - trailerIdentifier.length() - trailerSizeField - recordedPrivateDataSize(), recordedPrivateDataSize() };
    }

    /** This project with the trailer's size field replaced. */
    juce::MemoryBlock withTrailerSize (juce::uint64 size) const
    {
        auto damaged = chunk;
        const auto littleEndian = juce::ByteOrder::swapIfBigEndian (size);
        damaged.copyFrom (&littleEndian, (int) (chunk.getSize() - (size_t) trailerIdentifier.length() - trailerSizeField), trailerSizeField);
        return withChunk (damaged);
    }

    /** This project with other private data in a trailer that frames it correctly. */
    juce::MemoryBlock withPrivateData (const juce::MemoryBlock& data) const
    {
        return withChunk (framedChunk (pluginState(), data));
    }

    /** This project with another state of the plug-in's own before the same trailer. */
    juce::MemoryBlock withPluginState (const juce::MemoryBlock& state) const
    {
        return withChunk (framedChunk (state, privateData()));
    }

private:
    const char* end() const    { return static_cast<const char*> (chunk.getData()) + chunk.getSize(); }

    size_t recordedPrivateDataSize() const
    {
        juce::uint64 size = 0;
        std::memcpy (&size, end() - trailerIdentifier.length() - trailerSizeField, sizeof (size));
        return (size_t) juce::jmin (juce::ByteOrder::swapIfBigEndian (size), (juce::uint64) chunk.getSize());
    }

    /** A chunk as the wrapper lays it out: the plug-in's state, then the private data framed. */
    static juce::MemoryBlock framedChunk (const juce::MemoryBlock& pluginPart, const juce::MemoryBlock& data)
    {
        const auto zero = (juce::uint64) 0;
        const auto size = juce::ByteOrder::swapIfBigEndian ((juce::uint64) data.getSize());

        auto chunk = pluginPart;
        chunk.append (&zero, sizeof (zero));
        chunk.append (data.getData(), data.getSize());
        chunk.append (&size, sizeof (size));
        chunk.append (trailerIdentifier.toRawUTF8(), (size_t) trailerIdentifier.length());
        return chunk;
    }

    juce::MemoryBlock withChunk (const juce::MemoryBlock& newChunk) const
    {
        juce::XmlElement state (*hostState);
        auto* component = state.getChildByName ("IComponent");
        component->deleteAllTextElements();
        component->addTextElement (newChunk.toBase64Encoding());

        juce::MemoryBlock project;
        juce::AudioProcessor::copyXmlToBinary (state, project);
        return project;
    }

    std::unique_ptr<juce::XmlElement> hostState;
    juce::MemoryBlock chunk;
};

class ProjectChunkTrailer  : public PluginHost
{
protected:
    /** A project saved at 140 BPM with bypass off. */
    SavedProject saveAProject()
    {
        auto plugin = instantiate();

        if (plugin == nullptr)
            return SavedProject (juce::MemoryBlock());

        findParameter (*plugin, "Tempo")->setValueNotifyingHost (0.5f);   // 40..240 BPM: 140
        juce::MemoryBlock project;
        plugin->getStateInformation (project);
        return SavedProject (project);
    }

    /** The processor time a restore of any project may take: a second. A restore takes
        milliseconds; a chunk that JUCE's reader would loop on, or read in time that grows with
        the square of what it holds, took from seconds to hours. The sanitizers make the host's
        own unpacking of a project of megabytes several times slower (up to 1.4 s seen on a
        loaded machine), so there the bound is four times as long, which still catches those. */
#if defined (__SANITIZE_ADDRESS__)
    static constexpr double restoreCpuBoundMilliseconds = 4000.0;
#else
    static constexpr double restoreCpuBoundMilliseconds = 1000.0;
#endif

    /** Restores the project as a host opening it does. Returns how many milliseconds of this
        thread's processor time the restore took (the plug-in reads the chunk on the thread that
        hands it over). */
    static double restore (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& project)
    {
        const auto started = threadCpuMilliseconds();
        plugin.setStateInformation (project.getData(), (int) project.getSize());
        return threadCpuMilliseconds() - started;
    }

    /** Moves the tempo away from the saved 140 BPM and restores the project. Returns the
        processor time the restore took, in milliseconds. */
    static double reopen (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& project)
    {
        findParameter (plugin, "Tempo")->setValueNotifyingHost (0.0f);
        return restore (plugin, project);
    }

    /** Prints the processor time a restore took, and fails when it exceeds the bound. */
    static void expectRestoredInTime (const juce::String& what, double milliseconds)
    {
        std::printf ("restored (%s) in %.1f ms of processor time\n", what.toRawUTF8(), milliseconds);
        std::fflush (stdout);
        EXPECT_LT (milliseconds, restoreCpuBoundMilliseconds) << what;
    }

    static juce::String tempoOf (juce::AudioPluginInstance& plugin)
    {
        return findParameter (plugin, "Tempo")->getCurrentValueAsText();
    }
};

TEST_F (ProjectChunkTrailer, ASizeThatDoesNotFitInTheChunkIsIgnored)
{
    const auto saved = saveAProject();
    ASSERT_TRUE (saved.hasTrailer());
    const auto chunkSize = (juce::uint64) saved.chunkSize();

    for (auto damagedSize : { (juce::uint64) 0x7fffffffu, (juce::uint64) 0x100000005u, chunkSize, chunkSize + 8 })
    {
        const auto what = "size field 0x" + juce::String::toHexString ((juce::int64) damagedSize);
        SCOPED_TRACE (what.toStdString());

        auto reopened = instantiate();
        ASSERT_NE (reopened, nullptr);
        expectRestoredInTime (what, reopen (*reopened, saved.withTrailerSize (damagedSize)));
        EXPECT_EQ (tempoOf (*reopened), "140");
    }
}

/** Private data that JUCE's reader would loop on for minutes, grow memory with until the host is
    killed, or overflow an int with, is not read: the project reopens with the plug-in's state and
    the bypass state is left as it was. What JUCE itself writes is still read. */
TEST_F (ProjectChunkTrailer, PrivateDataIsReadOnlyWhenItIsSafeToRead)
{
    const auto saved = saveAProject();
    ASSERT_TRUE (saved.hasTrailer());

    const auto type = privateDataType();
    const auto bypass = bypassName();
    const auto int32Max = bytes ({ 4, 0xff, 0xff, 0xff, 0x7f });    // compressed 2^31 - 1
    const auto int32Min = bytes ({ 0x84, 0, 0, 0, 0x80 });         // compressed -2^31
    const auto arrayOf = bytes ({ 1, 6, 7 });                       // a value of 6 bytes: an array
    const auto oneProperty = bytes ({ 1, 1 });

    juce::ValueTree bypassOn (trailerIdentifier);
    bypassOn.setProperty ("Bypass", true, nullptr);

    struct Row { const char* what; juce::MemoryBlock privateData; bool bypassed; };
    const std::vector<Row> rows {
        { "as JUCE writes it, bypass on", writtenTree (bypassOn), true },
        { "as JUCE writes it, followed by other bytes", writtenTree (bypassOn) + bytes ({ 9, 9, 9 }), true },
        { "2^31 - 1 properties", type + int32Max + bypass + bytes ({ 1, 1, 2, 0 }), false },
        { "Bypass an array of 2^31 - 1 elements", type + oneProperty + bypass + arrayOf + int32Max + bytes ({ 0 }), false },
        { "2^31 - 1 children", type + bytes ({ 0 }) + int32Max, false },
        { "1.5 billion children", type + bytes ({ 0, 4, 0x00, 0x2f, 0x68, 0x59 }), false },
        { "-2^31 properties", type + int32Min + bypass + bytes ({ 1, 1, 2, 0 }), false },
        { "-2^31 children", type + bytes ({ 0 }) + int32Min, false },
        { "Bypass of -2^31 bytes", type + oneProperty + bypass + int32Min + bytes ({ 2, 0 }), false },
        { "Bypass an array of -2^31 elements", type + oneProperty + bypass + arrayOf + int32Min + bytes ({ 0 }), false },
        { "Bypass a binary of 2 GB", type + oneProperty + bypass + int32Max + bytes ({ 8, 1, 0 }), false },
        { "Bypass a string of 2 GB", type + oneProperty + bypass + int32Max + bytes ({ 5, '1', 0, 0 }), false },
        { "Bypass a number of 5 bytes", type + oneProperty + bypass + bytes ({ 5, 1, 1, 1, 1, 1, 2, 0 }), false },
        { "a property without a name", type + oneProperty + bytes ({ 0, 1, 1, 2, 0 }), false },
        { "trees nested 200,000 deep", privateDataWithTreesNested (200000), false },
        { "Bypass in arrays nested 200,000 deep", privateDataWithArraysNested (200000), false },
        { "a type without its end", bytes ({ 'J', 'U', 'C', 'E' }), false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        auto reopened = instantiate();
        ASSERT_NE (reopened, nullptr);
        ASSERT_NE (reopened->getBypassParameter(), nullptr);

        expectRestoredInTime (row.what, reopen (*reopened, saved.withPrivateData (row.privateData)));

        EXPECT_EQ (tempoOf (*reopened), "140");
        EXPECT_EQ (reopened->getBypassParameter()->getValue() >= 0.5f, row.bypassed);
    }
}

/** A chunk that names 400,000 distinct properties, as the plug-in's own state or as the
    wrapper's private data, froze the host for about a minute: JUCE files each new name into a
    sorted pool and each property into its tree's list one by one. Either is refused in bounded time; the instance keeps what it had
    (a refused private data leaves the plug-in's own state to be read) and plays on. */
TEST_F (ProjectChunkTrailer, ManyDistinctNamesAreRefusedInBoundedTime)
{
    const auto saved = saveAProject();
    ASSERT_TRUE (saved.hasTrailer());
    constexpr int names = 400000;

    // Each with names of its own: JUCE's pool in the plug-in keeps the names it has read.
    struct Row { const char* what; juce::MemoryBlock project; const char* tempo; };
    const Row rows[] = {
        { "the plug-in's own state", saved.withPluginState (treeWithNames ("HarvaneRoot", names, names, "s")), "90" },
        { "the private data",        saved.withPrivateData (treeWithNames (trailerIdentifier, names, names, "p")), "140" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        auto plugin = instantiate();
        ASSERT_NE (plugin, nullptr);
        findParameter (*plugin, "Tempo")->setValueNotifyingHost (0.25f);   // 90 BPM

        expectRestoredInTime (juce::String (row.what) + ", " + juce::String ((double) row.project.getSize() / 1.0e6, 1) + " MB project",
                              restore (*plugin, row.project));

        EXPECT_EQ (tempoOf (*plugin), row.tempo);
        EXPECT_LT (plugin->getBypassParameter()->getValue(), 0.5f);

        plugin->prepareToPlay (sampleRate, blockSize);
        EXPECT_GT (playChord (*plugin, 40), 0.01f);
        plugin->releaseResources();
    }
}

/** Random bytes, and JUCE's own private data with bytes changed, cut short or with extreme
    counts written into it: every project reopens with the plug-in's state. */
TEST_F (ProjectChunkTrailer, FuzzedPrivateDataStillReopensTheProject)
{
    const auto saved = saveAProject();
    ASSERT_TRUE (saved.hasTrailer());
    const auto valid = saved.privateData();
    ASSERT_GT (valid.getSize(), privateDataType().getSize());

    const juce::MemoryBlock extremeNumbers[] = {
        bytes ({ 4, 0xff, 0xff, 0xff, 0x7f }), bytes ({ 0x84, 0, 0, 0, 0x80 }), bytes ({ 0x84, 0xff, 0xff, 0xff, 0xff }),
        bytes ({ 4, 0, 0x2f, 0x68, 0x59 }), bytes ({ 0x81, 1 }), bytes ({ 0x7f }), bytes ({ 0xff })
    };

    auto plugin = instantiate();
    ASSERT_NE (plugin, nullptr);
    juce::Random random (20261214);
    double slowest = 0.0;

    for (int round = 0; round < 240; ++round)
    {
        juce::MemoryBlock data;

        switch (round % 4)
        {
            case 0:
                data.setSize ((size_t) random.nextInt (48) + 1);

                for (size_t i = 0; i < data.getSize(); ++i)
                    data[i] = (char) random.nextInt (256);

                break;

            case 1:
                data = valid;

                for (int flips = random.nextInt (4) + 1; --flips >= 0;)
                    data[(size_t) random.nextInt ((int) data.getSize())] = (char) random.nextInt (256);

                break;

            case 2:
            {
                data = valid;
                const auto& number = extremeNumbers[random.nextInt ((int) std::size (extremeNumbers))];
                const auto afterType = (int) privateDataType().getSize();
                data.insert (number.getData(), number.getSize(), (size_t) (afterType + random.nextInt ((int) data.getSize() - afterType)));
                break;
            }

            default:
                data = valid;
                data.setSize ((size_t) random.nextInt ((int) data.getSize() - 1) + 1, false);
                break;
        }

        SCOPED_TRACE ("round " + std::to_string (round));
        slowest = juce::jmax (slowest, reopen (*plugin, saved.withPrivateData (data)));
        ASSERT_EQ (tempoOf (*plugin), "140");
    }

    expectRestoredInTime ("slowest of the fuzzed trailers", slowest);
}
} // namespace
} // namespace harvane_host_test
