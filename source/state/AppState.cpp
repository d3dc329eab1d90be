/*
 * Builds the model and handles the status texts, the selection, the suggestion view and the values
 * fed by the processor's timer. Most setters go through assignIfDifferent and send a change
 * message only when the stored value really changed. setStatusText, setChordToneFilter,
 * setLastingStatusText and dismissLastingStatusText notify every time. The pending status text is
 * read and written under statusTextLock. storeStatusText lets an edit set that text without a
 * message of its own, so the one message that closes the edit carries it.
 */
#include "state/AppState.h"

#include <algorithm>

namespace harvane
{

namespace
{
    /** Stores value in member when they differ; says whether it did. */
    template <typename Value>
    bool assignIfDifferent (Value& member, const Value& value)
    {
        // Uses the Value type's operator==, so for std::vector it compares element by element:
        // storing [0, 4, 7] over [0, 4, 7] changes nothing and returns false.
        if (member == value)
            return false;

        member = value;
        return true;
    }

    /** A selection of a negative index is no selection. */
    std::optional<int> normalisedSelection (std::optional<int> index)
    {
        // For example, -1 becomes nullopt, so -1 and no selection count as the same selection in
        // setSelectedChordIndex.
        if (index.has_value() && *index < 0)
            return std::nullopt;

        return index;
    }
}

//==============================================================================
AppState::AppState()
    : AppState (defaultLibraryAtStart())
{
}

// Delegates with an empty notice, since a library file given by the caller involves no older
// library to take over.
AppState::AppState (juce::File libraryFileToUse)
    : AppState (LibraryAtStart { std::move (libraryFileToUse), {} })
{
}

AppState::AppState (LibraryAtStart libraryAtStart)
    : libraryFileLocation (std::move (libraryAtStart.file)),
      libraryNotice (std::move (libraryAtStart.notice))
{
    // Every new model starts with the progression C, Am before the library is loaded.
    progression.emplace_back ("C", "maj", juce::StringArray(), juce::String());
    progression.emplace_back ("A", "min", juce::StringArray(), juce::String());

    loadLibraryAtStart();
}

AppState::~AppState() = default;

//==============================================================================
void AppState::storeStatusText (const juce::String& text)
{
    const juce::SpinLock::ScopedLockType lock (statusTextLock);
    statusText = text;
}

void AppState::setStatusText (const juce::String& text)
{
    storeStatusText (text);
    sendChangeMessage();
}

juce::String AppState::takeStatusText()
{
    const juce::SpinLock::ScopedLockType lock (statusTextLock);
    juce::String pending;
    // Swapping under the lock hands out the text and empties the member in one step. A text stored
    // at the same moment is therefore either returned now or kept for the next call.
    std::swap (pending, statusText);
    return pending;
}

void AppState::setLastingStatusText (const juce::String& text)
{
    lastingStatusText = text;
    sendChangeMessage();
}

void AppState::dismissLastingStatusText()
{
    lastingStatusText.clear();
    sendChangeMessage();
}

juce::String AppState::takeLibraryNotice()
{
    juce::String notice;
    // The swap returns the notice once; every later call gets an empty string.
    std::swap (notice, libraryNotice);
    return notice;
}

void AppState::notifyIfChanged (bool changed)
{
    if (changed)
        sendChangeMessage();
}

//==============================================================================
void AppState::setSelectedChordIndex (std::optional<int> index)
{
    index = normalisedSelection (index);

    // Both sides are normalised, so a stored negative index and a new nullopt compare equal and
    // send nothing.
    if (index == normalisedSelection (selectedChordIndex))
        return;

    selectedChordIndex = index;
    chordToneFilter.clear();
    sendChangeMessage();
}

void AppState::clearSelection()
{
    // Sends no message: callers such as the chord edits and undo send one message at the end of
    // the whole operation.
    selectedChordIndex.reset();
    chordToneFilter.clear();
}

void AppState::setViewMode (const juce::String& mode)
{
    if (viewMode == mode)
        return;

    viewMode = mode;
    // Changing the mode also resets the tab: "strength" sets "strong", and going back to "type"
    // sets "diatonic", whatever tab was picked before.
    filter = mode == "strength" ? "strong" : "diatonic";
    sendChangeMessage();
}

void AppState::setFilter (const juce::String& filterId)
{
    notifyIfChanged (assignIfDifferent (filter, filterId));
}

void AppState::setChordToneFilter (const juce::StringArray& noteNames)
{
    chordToneFilter = noteNames;
    sendChangeMessage();
}

void AppState::clearChordToneFilter()
{
    if (chordToneFilter.isEmpty())
        return;

    chordToneFilter.clear();
    sendChangeMessage();
}

//==============================================================================
void AppState::setKeyboardTriggerEnabled (bool shouldTrigger) { notifyIfChanged (assignIfDifferent (keyboardTriggerEnabled, shouldTrigger)); }
void AppState::setTriggerRootNote (const juce::String& noteName) { notifyIfChanged (assignIfDifferent (triggerRootNote, noteName)); }
// The value is clamped before it is compared: setChordVelocity(200) stores 127, and a following
// setChordVelocity(150) also clamps to 127 and sends nothing.
void AppState::setChordVelocity (int velocity)               { notifyIfChanged (assignIfDifferent (chordVelocity, juce::jlimit (0, 127, velocity))); }
void AppState::setMelodyVelocity (int velocity)              { notifyIfChanged (assignIfDifferent (melodyVelocity, juce::jlimit (0, 127, velocity))); }

void AppState::setMidiListenEnabled (bool shouldListen)
{
    if (! assignIfDifferent (midiListenEnabled, shouldListen))
        return;

    if (! shouldListen)
        heldPitchClasses.clear();

    sendChangeMessage();
}

//==============================================================================
void AppState::setPlayingChordIndex (std::optional<int> index)
{
    // Sends no message, so views see the new index only when they next read it.
    playingChordIndex = index;
}

void AppState::setHeldPitchClasses (std::vector<int> pitchClasses)
{
    notifyIfChanged (assignIfDifferent (heldPitchClasses, pitchClasses));
}

void AppState::setBassPitchClass (int pitchClass)
{
    // the same pitch classes over a new lowest note are another inversion, which the chord
    // picker must hear about
    notifyIfChanged (assignIfDifferent (heldBassPitchClass, pitchClass));
}

} // namespace harvane
