#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

#include "state/AppState.h"

namespace harvane
{

/** Quits the standalone program through `quit`, unless library changes would be lost.

    Changes that could not be written before (a full disk, a read-only folder) are tried once
    more first. When some still cannot be written, "Library Not Saved" asks in the window that
    holds the anchor, and `quit` runs only for a press on "Quit Anyway"; "Cancel", Return and
    Escape keep the program open with the changes still marked, so the user can make room and
    quit again. The answer's callback holds neither
    the anchor nor the model.
*/
void quitUnlessLibraryChangesAreLost (juce::Component& anchor, AppState& model, std::function<void()> quit);

/** The same for a processor (the standalone window's): asks in its editor. Quits at once when
    it is no Harvane processor or has no editor to ask in. */
void quitUnlessLibraryChangesAreLost (juce::AudioProcessor& processor, std::function<void()> quit);

} // namespace harvane
