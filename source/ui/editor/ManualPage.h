#pragma once

#include <juce_core/juce_core.h>

namespace harvane
{

/** The file name the manual is written under, in the folder given to writeManualPage. */
inline constexpr const char* manualFileName = "Harvane manual.html";

/** The manual that ships with the program: a self-contained HTML page (docs/manual.html),
    compiled in. */
juce::String manualPageText();

/** Writes the manual into the folder as manualFileName, replacing an older copy, and returns
    the file. The folder is meant to be the user's private temporary folder, so that a browser
    can be handed a file nobody else can change. Returns an invalid juce::File (and writes
    nothing) when the folder is invalid or missing, or when the file cannot be written. */
juce::File writeManualPage (const juce::File& folder);

} // namespace harvane
