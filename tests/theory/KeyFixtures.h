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

} // namespace harvane::testing
