// The block of bytes a host keeps with its project for each instance: the parameters, the
// session, the melody, the editor's panel layout and the pattern in use, as one binary value
// tree.
//
// Hosts call for it on a thread of their choice. The model belongs to the message thread, so
// another thread is served the snapshot that the message thread keeps current, and a restore
// from another thread is carried out on the message thread.

#include "audio/HarvaneAudioProcessor.h"

#include "state/PatternTree.h"
#include "state/ValueTreeDataCheck.h"

#include <cmath>
#include <limits>

namespace harvane
{
namespace
{
    const char* const rootType = "HarvaneRoot";
    const char* const sessionType = "HarvaneState";
    const char* const melodyType = "Melody";
    const char* const melodyEventType = "Ev";
    const char* const editorLayoutType = "EditorUI";
    const char* const patternType = "Pattern";

    constexpr int melodyChannel = 2;

    /** A stored number as an int: a value that is no finite number gives the fallback, one
        beyond the range of int is held to it (converting it would be undefined). */
    int storedInt (const juce::var& value, int fallback)
    {
        if (value.isVoid())
            return fallback;

        const double number = value;

        if (! std::isfinite (number))
            return fallback;

        return (int) juce::jlimit ((double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max(), number);
    }

    /** The stored parameter state with every value that is no finite number set to its
        parameter's default. JUCE would take a NaN tempo as it is: the toolbar would show nonsense,
        the project would keep it and an export would write 1 BPM. Finite values outside a
        parameter's range are held to it by the parameter itself. */
    juce::ValueTree withFiniteParameterValues (const juce::ValueTree& stored,
                                               juce::AudioProcessorValueTreeState& parameters)
    {
        auto state = stored.createCopy();

        for (auto child : state)
        {
            const auto value = child.getProperty ("value");

            if (value.isVoid() || std::isfinite ((double) value))
                continue;

            if (auto* parameter = parameters.getParameter (child.getProperty ("id").toString()))
                child.setProperty ("value", parameter->convertFrom0to1 (parameter->getDefaultValue()), nullptr);
            else
                child.removeProperty ("value", nullptr);
        }

        return state;
    }

    bool isMessageThread()
    {
        return juce::MessageManager::existsAndIsCurrentThread();
    }
} // namespace

//==============================================================================
void HarvaneAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (isMessageThread())
        refreshStateSnapshot();

    std::shared_ptr<const PluginSessionRecord> sessionRecord;
    juce::ValueTree session, layout;

    {
        const juce::ScopedLock lock (stateSnapshotLock);
        sessionRecord = sessionRecordSnapshot;
        session = sessionSnapshot;
        layout = layoutSnapshot;
    }

    juce::ValueTree root (rootType);

    // The parameter tree has its own lock and may be copied from any thread.
    root.appendChild (parameters.copyState(), nullptr);

    // The snapshots are never changed once made: writing a tree from them, or a deep copy of
    // them, is safe from any thread.
    root.appendChild (sessionRecord != nullptr ? writePluginSessionTree (*sessionRecord) : session.createCopy(), nullptr);

    juce::ValueTree melody (melodyType);

    for (const auto& event : playbackEngine.getMelodyEvents())
    {
        const auto& message = event.message;
        const bool on = message.isNoteOn();
        juce::ValueTree ev (melodyEventType);
        ev.setProperty ("b", event.beat, nullptr);
        ev.setProperty ("on", on ? 1 : 0, nullptr);
        ev.setProperty ("n", message.getRawDataSize() > 1 ? (int) message.getRawData()[1] : 0, nullptr);

        if (on)
            ev.setProperty ("v", (int) message.getVelocity(), nullptr);

        melody.appendChild (ev, nullptr);
    }

    root.appendChild (melody, nullptr);
    root.appendChild (layout.createCopy(), nullptr);

    // The pattern the chords play through, so that a reopened project sounds as it was saved
    // even when its window stays closed; written only while pattern mode plays one, so its
    // absence says that the chords played without a pattern.
    if (playbackEngine.patternEnabled.load())
        if (const auto pattern = playbackEngine.getCapturedPattern(); ! pattern.isEmpty())
            root.appendChild (patternToTree (pattern), nullptr);

    destData.reset();
    juce::MemoryOutputStream stream (destData, false);
    root.writeToStream (stream);
}

void HarvaneAudioProcessor::refreshStateSnapshot()
{
    // Every change of the model comes here: copying the records costs a fraction of writing
    // the tree, which waits until a host asks for the state.
    std::shared_ptr<const PluginSessionRecord> session = std::make_shared<PluginSessionRecord> (appState.pluginSessionRecord());
    juce::ValueTree restoredSession;

    {
        const juce::ScopedLock lock (stateSnapshotLock);
        std::swap (sessionRecordSnapshot, session);
        std::swap (sessionSnapshot, restoredSession);
    }

    refreshLayoutSnapshot();
}

void HarvaneAudioProcessor::refreshLayoutSnapshot()
{
    juce::ValueTree layout (editorLayoutType);
    layout.setProperty ("scale", (double) editorScale, nullptr);
    layout.setProperty ("progressionHeight", progressionHeight, nullptr);
    layout.setProperty ("pickerHeight", pickerHeight, nullptr);
    layout.setProperty ("pickerHeightSaved", pickerHeightSaved, nullptr);
    layout.setProperty ("suggestionsCollapsed", suggestionsCollapsed ? 1 : 0, nullptr);
    layout.setProperty ("pickerCollapsed", pickerCollapsed ? 1 : 0, nullptr);
    layout.setProperty ("sidebarCollapsed", sidebarCollapsed ? 1 : 0, nullptr);
    layout.setProperty ("sidebarWidth", sidebarWidth, nullptr);
    layout.setProperty ("logicalHeight", logicalHeight, nullptr);

    const juce::ScopedLock lock (stateSnapshotLock);
    std::swap (layoutSnapshot, layout);
}

//==============================================================================
void HarvaneAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // The bytes come from a project file: JUCE's reader is only given what it can read in
    // bounded time and memory.
    if (data == nullptr || sizeInBytes <= 0 || ! isSafeToReadValueTreeData (data, (size_t) sizeInBytes))
        return;

    const auto root = juce::ValueTree::readFromData (data, (size_t) sizeInBytes);

    if (! root.isValid())
        return;

    // From now on the host tempo is taken only while host sync is on.
    stateRestored = true;
    hostTempoAdopted = true;

    // The parameter tree takes its state under its own lock, from any thread; its listeners
    // update the atomics.
    const auto parameterState = root.getChildWithName (parameters.state.getType());

    if (parameterState.isValid())
        parameters.replaceState (withFiniteParameterValues (parameterState, parameters));

    restoreMelody (root);

    if (isMessageThread())
    {
        restoreState (root);
        return;
    }

    {
        // Until the message thread has restored them, a host asking again gets what it gave.
        const auto session = root.getChildWithName (sessionType);
        const auto layout = root.getChildWithName (editorLayoutType);
        const juce::ScopedLock lock (stateSnapshotLock);

        if (session.isValid())
        {
            sessionSnapshot = session.createCopy();
            sessionRecordSnapshot.reset();
        }

        if (layout.isValid())
            layoutSnapshot = layout.createCopy();
    }

    juce::MessageManager::callAsync ([alive = std::weak_ptr<bool> (lifetimeToken), this, root]
                                     {
                                         if (! alive.expired())
                                             restoreState (root);
                                     });
}

void HarvaneAudioProcessor::restoreMelody (const juce::ValueTree& root)
{
    std::vector<BeatMidiEvent> melodyEvents;

    for (const auto& ev : root.getChildWithName (melodyType))
    {
        if (! ev.hasType (melodyEventType))
            continue;

        const double beat = ev.getProperty ("b", 0.0);

        // An event before the start or at no time at all cannot be placed.
        if (! std::isfinite (beat) || beat < 0.0)
            continue;

        const int on = storedInt (ev.getProperty ("on"), 1);
        const int note = storedInt (ev.getProperty ("n"), 60) & 127;
        const int velocity = juce::jlimit (1, 127, storedInt (ev.getProperty ("v"), 100));

        melodyEvents.push_back ({ beat, on != 0 ? juce::MidiMessage::noteOn (melodyChannel, note, (juce::uint8) velocity)
                                                : juce::MidiMessage::noteOff (melodyChannel, note, (juce::uint8) 0) });
    }

    std::stable_sort (melodyEvents.begin(), melodyEvents.end(),
                      [] (const BeatMidiEvent& a, const BeatMidiEvent& b) { return a.beat < b.beat; });

    // The engine takes the list under its own lock, from any thread.
    playbackEngine.setMelodyEvents (std::move (melodyEvents));
}

void HarvaneAudioProcessor::restorePattern (const juce::ValueTree& root)
{
    // A state without a readable pattern was saved with pattern mode off (or by a version that
    // kept no pattern, which played none either): keeping the pattern this instance had would
    // play something the project never did. Undo, presets and A/B comparison rely on this.
    const auto stored = root.getChildWithName (patternType);
    auto pattern = stored.isValid() ? patternFromTree (stored) : CapturedPattern {};

    if (pattern.isEmpty())
    {
        playbackEngine.patternEnabled = false;
        playbackEngine.clearCapturedPattern();
    }
    else
    {
        playbackEngine.setCapturedPattern (std::move (pattern));
        playbackEngine.patternEnabled = true;
    }

    realiseTriggerChords();
}

void HarvaneAudioProcessor::restoreState (const juce::ValueTree& root)
{
    const auto session = root.getChildWithName (sessionType);

    if (session.isValid())
        appState.readPluginState (session);

    copyVoicingAndVelocitiesToEngine();
    restorePattern (root);

    const auto layout = root.getChildWithName (editorLayoutType);

    if (layout.isValid())
    {
        // Stored as read, for the editor to hold to its limits; a value that is no finite
        // number keeps the current one.
        const double scale = layout.getProperty ("scale", (double) editorScale);

        if (std::isfinite (scale))
            editorScale = (float) scale;

        auto readInt = [&layout] (const char* name, juce::int32 absent, juce::int32 current)
        {
            const auto stored = layout.getProperty (name);
            return stored.isVoid() ? absent : (juce::int32) storedInt (stored, current);
        };

        progressionHeight = readInt ("progressionHeight", 160, progressionHeight);
        pickerHeight = readInt ("pickerHeight", 266, pickerHeight);
        pickerHeightSaved = readInt ("pickerHeightSaved", 266, pickerHeightSaved);
        suggestionsCollapsed = readInt ("suggestionsCollapsed", 0, suggestionsCollapsed ? 1 : 0) != 0;
        pickerCollapsed = readInt ("pickerCollapsed", 0, pickerCollapsed ? 1 : 0) != 0;
        sidebarCollapsed = readInt ("sidebarCollapsed", 0, sidebarCollapsed ? 1 : 0) != 0;
        sidebarWidth = readInt ("sidebarWidth", 208, sidebarWidth);
        logicalHeight = readInt ("logicalHeight", 0, logicalHeight);
    }

    refreshStateSnapshot();

    if (onStateRestored != nullptr)
        onStateRestored();
}

} // namespace harvane
