#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <optional>
#include <vector>

#include "state/SessionRecords.h"

namespace harvane
{

/** A copy of what the session tree "HarvaneState" holds, taken from the model.

    Copying these records costs a fraction of building the tree, so the plug-in keeps one of
    them current after every change and writes the tree only when a host asks for the state,
    on whatever thread the host asks from: the copy is never changed once taken.
*/
struct PluginSessionRecord
{
    juce::String filter, viewMode, activeId;
    bool openVoicingEnabled = false;
    bool equalVoices = false;
    bool dupBass = false;
    int dupBassOct = 1;
    bool voiceLeading = false;
    bool keyboardTriggerEnabled = false;
    juce::String triggerRootNote;
    int chordVelocity = 100;
    int melodyVelocity = 100;
    std::optional<KeyInfo> keyOverride;
    int meterNum = 0;
    int meterDen = 0;
    std::vector<Chord> progression;
    std::vector<SavedProgression> savedProgressions;
    std::vector<KeyChange> keyChanges;
};

/** The session tree "HarvaneState" written from a record; the same tree, property for property
    and child for child, as AppState::writePluginState gives for the model the record was taken
    from. Safe on any thread. */
juce::ValueTree writePluginSessionTree (const PluginSessionRecord& record);

} // namespace harvane
