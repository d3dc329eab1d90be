/*
 * Checks that juce::String builds, concatenates and compares in the test target.
 */
#include <juce_core/juce_core.h>
#include <gtest/gtest.h>

TEST (Skeleton, JuceStringsWork)
{
    EXPECT_EQ (juce::String ("C") + "maj7", "Cmaj7");
}
