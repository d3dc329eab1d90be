#include "state/ScopedConfigFolder.h"
#include "state/SettingsFile.h"
#include "state/SettingsFileCheck.h"
#include "state/SettingsFileStore.h"
#include "support/ThreadCpuTime.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace harvane::test
{
namespace
{

juce::String valuesOf (int count)
{
    juce::String text;

    for (int i = 0; i < count; ++i)
        text << "<VALUE name=\"k" << i << "\" val=\"1\"/>";

    return text;
}

} // namespace

/** The framework files each new attribute name into a sorted pool: a settings file whose
    element names 400,000 distinct attributes took its reader four seconds, at every start of
    the program and of the plug-in, and the time grows with the square of their number. It is kept aside, within a second of processor time, and
    the defaults are read. */
TEST (SettingsFileCheck, ManyDistinctAttributeNamesAreKeptAsideInBoundedTime)
{
    juce::ScopedJuceInitialiser_GUI messageManager;
    ScopedConfigFolder config;
    takeSettingsNotice();

    // Names of this run's own: the framework's pool keeps every name it has read.
    const auto prefix = "x" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt()) + "_";
    juce::MemoryOutputStream text;
    text << "<PROPERTIES><VALUE name=\"editorScale\" val=\"1.5\"";

    for (int i = 0; i < 400000; ++i)
        text << " " << prefix << i << "=\"1\"";

    text << "/></PROPERTIES>";
    ASSERT_TRUE (config.folder.createDirectory());
    ASSERT_TRUE (config.settingsFile().replaceWithData (text.getData(), text.getDataSize()));

    const auto started = threadCpuMilliseconds();
    const auto settings = loadSettings();
    const auto elapsed = threadCpuMilliseconds() - started;
    std::printf ("settings file of 400,000 attribute names (%.1f MB) read in %.1f ms of processor time\n",
                 (double) text.getDataSize() / 1.0e6, elapsed);
    EXPECT_LT (elapsed, 1000.0);

    EXPECT_FALSE (settings->containsKey ("editorScale"));
    const auto kept = config.folder.findChildFiles (juce::File::findFiles, false, "Harvane.settings.unreadable-*");
    ASSERT_EQ (kept.size(), 1);
    EXPECT_EQ (kept[0].getSize(), (juce::int64) text.getDataSize());
    EXPECT_EQ (takeSettingsNotice(), unreadableSettingsText (config.settingsFile(), kept[0]));
}

TEST (SettingsFileCheck, FilesTheProgramWritesAreReadAndDamagedOnesAreNot)
{
    juce::ScopedJuceInitialiser_GUI messageManager;
    ScopedConfigFolder config;

    // What the standalone wrapper writes: its audio setup as nested XML, its plug-in state in
    // base64, beside our own keys.
    {
        juce::PropertiesFile file (makeSettingsOptions());
        juce::XmlElement setup ("DEVICESETUP");
        setup.setAttribute ("deviceType", "ALSA");
        setup.createNewChildElement ("MIDIINPUT")->setAttribute ("name", "Keys <1> & \"2\"");
        file.setValue ("audioSetup", &setup);
        file.setValue ("filterState", juce::String::repeatedString ("QUJD", 100000));
        file.setValue ("editorScale", 1.5);
        ASSERT_TRUE (file.save());
    }

    EXPECT_TRUE (isReadableSettingsFile (config.settingsFile()));
    EXPECT_EQ (juce::PropertiesFile (makeSettingsOptions()).getDoubleValue ("editorScale"), 1.5);
    EXPECT_TRUE (isReadableSettingsFile (config.folder.getChildFile ("none.settings")));

    struct Case { const char* what; juce::String text; bool readable; };
    const Case cases[] = {
        { "2,000 elements",      "<PROPERTIES>" + valuesOf (maxSettingsElements - 1) + "</PROPERTIES>", true },
        { "2,001 elements",      "<PROPERTIES>" + valuesOf (maxSettingsElements) + "</PROPERTIES>", false },
        { "another root",        "<Saved><VALUE name=\"a\" val=\"1\"/></Saved>", false },
        { "cut off",             "<PROPERTIES><VALUE name=\"a\" val=\"1\"/></PROPER", false },
        { "empty",               "", false },
        { "33 levels",           "<PROPERTIES>" + juce::String::repeatedString ("<A>", 32) + juce::String::repeatedString ("</A>", 32) + "</PROPERTIES>", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto file = config.folder.getChildFile ("case.settings");
        ASSERT_TRUE (file.replaceWithText (c.text));
        EXPECT_EQ (isReadableSettingsFile (file), c.readable);
    }
}

} // namespace harvane::test
