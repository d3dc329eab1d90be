// Every test program run gets its own data and settings folders: whatever a test does through the
// program's default file locations (a model built without an explicit library file, first-run
// markers, a processor reading or writing its preferences) lands in a temporary folder and never
// in a real user's files; so do the temporary files handed to other programs.

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace
{
class TestDataFolderEnvironment  : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ::setenv ("HARVANE_DATA_DIR", folder.getFullPathName().toRawUTF8(), 1);
        ::unsetenv ("HARVANE_USER_DATA_DIR");
        ::setenv ("HARVANE_CONFIG_DIR", folder.getChildFile ("config").getFullPathName().toRawUTF8(), 1);
        ::setenv ("HARVANE_TEMP_DIR", folder.getChildFile ("temp").getFullPathName().toRawUTF8(), 1);
    }

    void TearDown() override
    {
        folder.deleteRecursively();
    }

private:
    const juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getChildFile ("harvane_test_run_" + juce::Uuid().toString()) };
};

[[maybe_unused]] const auto* const environment
    = ::testing::AddGlobalTestEnvironment (new TestDataFolderEnvironment());
} // namespace
