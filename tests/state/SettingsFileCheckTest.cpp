#include "state/ScopedConfigFolder.h"
#include "state/SettingsFile.h"
#include "state/SettingsFileCheck.h"

#include <gtest/gtest.h>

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
