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

/** Hands an address to the system's default browser or file handler and returns whether one
    took it. On Linux, where JUCE starts its opener in the background and reports success
    whatever follows, that means one of the programs it tries (xdg-open, x-www-browser or a
    browser it knows) is found on the PATH; elsewhere it is what the system answers. */
bool launchInDefaultBrowser (const juce::URL& url);

} // namespace harvane
