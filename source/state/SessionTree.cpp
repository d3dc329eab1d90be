// The session tree "HarvaneState": the part of the plug-in state that the session model writes
// and reads back when the host saves and restores a project.

#include "state/AppState.h"

#include "state/LibraryTree.h"
#include "state/PatternTree.h"
#include "state/StateIdentifiers.h"
#include "state/StoredValues.h"
#include "state/TreeLists.h"

namespace harvane
{
namespace
{
    /** A library entry as the session tree carries it: a reduced record that is written for the
        host's project but never read back; the library file remains the library's source. */
    juce::ValueTree savedEntryForSession (const SavedProgression& entry)
    {
        juce::ValueTree tree (ids::SavedProgression);
        tree.setProperty (ids::id, entry.id, nullptr);
        tree.setProperty (ids::name, entry.name, nullptr);

        for (const auto& chord : entry.chords)
        {
            auto reduced = chordToTree (chord);
            reduced.removeProperty (ids::chordId, nullptr);
            reduced.removeProperty (ids::inversion, nullptr);
            reduced.removeProperty (ids::tied, nullptr);
            tree.appendChild (reduced, nullptr);
        }

        if (! entry.melody.empty())
            tree.appendChild (melodyToTree (entry.melody), nullptr);

        return tree;
    }
} // namespace

juce::ValueTree AppState::writePluginState() const
{
    juce::ValueTree state (ids::HarvaneState);
    state.setProperty (ids::filter, filter, nullptr);
    state.setProperty (ids::viewMode, viewMode, nullptr);
    state.setProperty (ids::activeId, activeId, nullptr);
    state.setProperty (ids::openVoicingEnabled, openVoicingEnabled, nullptr);
    state.setProperty (ids::equalVoices, equalVoices, nullptr);
    state.setProperty (ids::dupBass, dupBass, nullptr);
    state.setProperty (ids::dupBassOct, dupBassOct, nullptr);
    state.setProperty (ids::voiceLeading, voiceLeading, nullptr);
    state.setProperty (ids::keyboardTriggerEnabled, keyboardTriggerEnabled, nullptr);
    state.setProperty (ids::triggerRootNote, triggerRootNote, nullptr);
    state.setProperty (ids::chordVelocity, chordVelocity, nullptr);
    state.setProperty (ids::melodyVelocity, melodyVelocity, nullptr);

    if (keyOverride.has_value())
    {
        state.setProperty (ids::keyOverride, true, nullptr);
        state.setProperty (ids::keyRoot, keyOverride->root, nullptr);
        state.setProperty (ids::keyMode, keyOverride->mode, nullptr);
    }

    if (meterNum > 0 && meterDen > 0)
    {
        state.setProperty (ids::meterNum, meterNum, nullptr);
        state.setProperty (ids::meterDen, meterDen, nullptr);
    }

    state.appendChild (listToTree (ids::Progression, progression,
                                   [] (const Chord& chord) { return chordToTree (chord, MelodyNoteForm::always); }),
                       nullptr);
    state.appendChild (listToTree (ids::Saved, savedProgressions, savedEntryForSession), nullptr);
    state.appendChild (listToTree (ids::KeyChanges, keyChanges, keyChangeToTree), nullptr);
    return state;
}

void AppState::readPluginState (const juce::ValueTree& state)
{
    if (! state.isValid() || ! state.hasType (ids::HarvaneState))
        return;

    filter = readStoredText (state, ids::filter, "diatonic");
    viewMode = readStoredText (state, ids::viewMode, "type");
    activeId = readStoredText (state, ids::activeId, {});
    openVoicingEnabled = readStoredFlag (state, ids::openVoicingEnabled, false);
    equalVoices = readStoredFlag (state, ids::equalVoices, false);
    dupBass = readStoredFlag (state, ids::dupBass, false);
    dupBassOct = juce::jlimit (1, 2, readStoredInt (state, ids::dupBassOct, 1));
    voiceLeading = readStoredFlag (state, ids::voiceLeading, false);
    keyboardTriggerEnabled = readStoredFlag (state, ids::keyboardTriggerEnabled, false);
    triggerRootNote = readStoredText (state, ids::triggerRootNote, "C3");
    chordVelocity = juce::jlimit (0, 127, readStoredInt (state, ids::chordVelocity, chordVelocity));
    melodyVelocity = juce::jlimit (0, 127, readStoredInt (state, ids::melodyVelocity, melodyVelocity));

    if (readStoredFlag (state, ids::keyOverride, false))
        keyOverride = KeyInfo { readStoredText (state, ids::keyRoot, "C"),
                                readStoredText (state, ids::keyMode, "major"),
                                1.0 };
    else
        keyOverride.reset();

    meterNum = readStoredInt (state, ids::meterNum, 0);
    meterDen = readStoredInt (state, ids::meterDen, 0);

    if (meterNum <= 0 || meterDen <= 0)
        meterNum = meterDen = 0;

    progression.clear();

    for (const auto& child : state.getChildWithName (ids::Progression))
        progression.push_back (chordFromTree (child));

    keyChanges.clear();

    for (const auto& child : state.getChildWithName (ids::KeyChanges))
    {
        auto afterChordId = readStoredText (child, ids::afterChordId, {});

        if (afterChordId.isNotEmpty())
            keyChanges.push_back ({ afterChordId, KeyInfo { readStoredText (child, ids::keyRoot, "C"),
                                                            readStoredText (child, ids::keyMode, "major"),
                                                            1.0 } });
    }

    sendChangeMessage();
}

} // namespace harvane
