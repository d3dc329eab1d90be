#pragma once

#include "theory/KeyInfo.h"

namespace harvane::testing
{

/** A key from its tonic and mode, e.g. makeKey ("A", "minor"); the confidence keeps its default. */
inline KeyInfo makeKey (const juce::String& root, const juce::String& mode)
{
    KeyInfo key;
    key.root = root;
    key.mode = mode;
    return key;
}

/** The keys tests name most, as a user would have chosen them. */
inline const KeyInfo cMajor { "C", "major", 1.0 };
inline const KeyInfo cMinor { "C", "minor", 1.0 };
inline const KeyInfo aMinor { "A", "minor", 1.0 };

} // namespace harvane::testing
