// The session tree "HarvaneState": the part of the plug-in state that the session model writes
// and reads back when the host saves and restores a project.

#include "state/SessionTree.h"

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
            // The chord is written in full and three properties are then removed, leaving the
            // chord's musical content without its identity, inversion or tie.
            auto reduced = chordToTree (chord);
            reduced.removeProperty (ids::chordId, nullptr);
            reduced.removeProperty (ids::inversion, nullptr);
            reduced.removeProperty (ids::tied, nullptr);
            tree.appendChild (reduced, nullptr);
        }

        // An empty melody adds no child at all.
        if (! entry.melody.empty())
            tree.appendChild (melodyToTree (entry.melody), nullptr);

        return tree;
    }
} // namespace

juce::ValueTree writePluginSessionTree (const PluginSessionRecord& record)
{
    // Every option is written unconditionally; only the key override and the meter are
    // conditional.
    juce::ValueTree state (ids::HarvaneState);
    state.setProperty (ids::filter, record.filter, nullptr);
    state.setProperty (ids::viewMode, record.viewMode, nullptr);
    state.setProperty (ids::activeId, record.activeId, nullptr);
    state.setProperty (ids::openVoicingEnabled, record.openVoicingEnabled, nullptr);
    state.setProperty (ids::equalVoices, record.equalVoices, nullptr);
    state.setProperty (ids::dupBass, record.dupBass, nullptr);
    state.setProperty (ids::dupBassOct, record.dupBassOct, nullptr);
    state.setProperty (ids::voiceLeading, record.voiceLeading, nullptr);
    state.setProperty (ids::keyboardTriggerEnabled, record.keyboardTriggerEnabled, nullptr);
    state.setProperty (ids::triggerRootNote, record.triggerRootNote, nullptr);
    state.setProperty (ids::chordVelocity, record.chordVelocity, nullptr);
    state.setProperty (ids::melodyVelocity, record.melodyVelocity, nullptr);

    // When the override is absent none of these three properties exist, so the reader sees the
    // flag as false and resets the override. Confidence is not stored and always reads back as
    // 1.0.
    if (record.keyOverride.has_value())
    {
        state.setProperty (ids::keyOverride, true, nullptr);
        state.setProperty (ids::keyRoot, record.keyOverride->root, nullptr);
        state.setProperty (ids::keyMode, record.keyOverride->mode, nullptr);
    }

    // A meter with either part at zero or below writes nothing, and the reader turns the absence
    // into 0/0.
    if (record.meterNum > 0 && record.meterDen > 0)
    {
        state.setProperty (ids::meterNum, record.meterNum, nullptr);
        state.setProperty (ids::meterDen, record.meterDen, nullptr);
    }

    state.appendChild (listToTree (ids::Progression, record.progression,
                                   [] (const Chord& chord) { return chordToTree (chord, MelodyNoteForm::always); }),
                       nullptr);
    // The reduced Saved entries are written for the host only; readPluginState never reads this
    // child.
    state.appendChild (listToTree (ids::Saved, record.savedProgressions, savedEntryForSession), nullptr);
    state.appendChild (listToTree (ids::KeyChanges, record.keyChanges, keyChangeToTree), nullptr);
    return state;
}

PluginSessionRecord AppState::pluginSessionRecord() const
{
    // Every field that writePluginSessionTree uses is assigned here, the containers by value, so
    // later edits to the model do not reach a record already taken.
    PluginSessionRecord record;
    record.filter = filter;
    record.viewMode = viewMode;
    record.activeId = activeId;
    record.openVoicingEnabled = openVoicingEnabled;
    record.equalVoices = equalVoices;
    record.dupBass = dupBass;
    record.dupBassOct = dupBassOct;
    record.voiceLeading = voiceLeading;
    record.keyboardTriggerEnabled = keyboardTriggerEnabled;
    record.triggerRootNote = triggerRootNote;
    record.chordVelocity = chordVelocity;
    record.melodyVelocity = melodyVelocity;
    record.keyOverride = keyOverride;
    record.meterNum = meterNum;
    record.meterDen = meterDen;
    record.progression = progression;
    record.savedProgressions = savedProgressions;
    record.keyChanges = keyChanges;
    return record;
}

juce::ValueTree AppState::writePluginState() const
{
    // Going through the record keeps the tree built by one function, whether the model or a stored
    // record is the source.
    return writePluginSessionTree (pluginSessionRecord());
}

void AppState::readPluginState (const juce::ValueTree& state)
{
    // A tree of another type leaves every field as it was and sends no change message.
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
    // The velocities default to their current values rather than fixed ones, and are clamped to
    // 0..127 either way.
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

    // If either part is zero or negative, both are cleared: a stored 4/0 becomes 0/0, meaning no
    // meter.
    if (meterNum <= 0 || meterDen <= 0)
        meterNum = meterDen = 0;

    // The progression is replaced rather than merged, so a tree with no Progression child leaves
    // it empty.
    progression.clear();

    for (const auto& child : state.getChildWithName (ids::Progression))
        progression.push_back (chordFromTree (child));

    keyChanges.clear();

    for (const auto& child : state.getChildWithName (ids::KeyChanges))
    {
        auto afterChordId = readStoredText (child, ids::afterChordId, {});

        // A key change with no chord id is dropped, because it could attach to no chord.
        if (afterChordId.isNotEmpty())
            keyChanges.push_back ({ afterChordId, KeyInfo { readStoredText (child, ids::keyRoot, "C"),
                                                            readStoredText (child, ids::keyMode, "major"),
                                                            1.0 } });
    }

    // Listeners are told once, after every field has been set.
    sendChangeMessage();
}

} // namespace harvane
