#pragma once

#include <juce_core/juce_core.h>

#include <vector>

#include "state/SessionRecords.h"

namespace harvane
{

/** The text of the built-in library, compiled into the program: three example progressions
    ("Jazzy C Maj", "Polychord Fun", "Prelude in A") in the library file's element form. */
juce::String defaultLibraryXml();

/** The entries of the built-in library in text order, with their folders not yet resolved
    (each names none, so each lands in "Default"). Every call gives the chords new identities.
    An empty list when the text gives no element.

    Example: loadDefaultLibrary()[2] is "Prelude in A" at 85 BPM in A major, 15 chords.
*/
std::vector<SavedProgression> loadDefaultLibrary();

} // namespace harvane
