// The block of bytes a host keeps with its project for each instance: the parameters, the
// session, the melody and the editor's panel layout, as one binary value tree.

#include "audio/HarvaneAudioProcessor.h"

namespace harvane
{
namespace
{
    const juce::Identifier rootType { "HarvaneRoot" };
    const juce::Identifier sessionType { "HarvaneState" };
    const juce::Identifier melodyType { "Melody" };
    const juce::Identifier melodyEventType { "Ev" };
    const juce::Identifier editorLayoutType { "EditorUI" };

    constexpr int melodyChannel = 2;
} // namespace

void HarvaneAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::ValueTree root (rootType);
    root.appendChild (parameters.copyState(), nullptr);
    root.appendChild (appState.writePluginState(), nullptr);

    juce::ValueTree melody (melodyType);

   #if HARVANE_HAS_PLAYBACK_ENGINE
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
   #endif

    root.appendChild (melody, nullptr);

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
    root.appendChild (layout, nullptr);

    destData.reset();
    juce::MemoryOutputStream stream (destData, false);
    root.writeToStream (stream);
}

void HarvaneAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return;

    const auto root = juce::ValueTree::readFromData (data, (size_t) sizeInBytes);

    if (! root.isValid())
        return;

    // From now on the host tempo is taken only while host sync is on.
    stateRestored = true;
    hostTempoAdopted = true;

    const auto parameterState = root.getChildWithName (parameters.state.getType());

    if (parameterState.isValid())
        parameters.replaceState (parameterState.createCopy());

    const auto session = root.getChildWithName (sessionType);

    if (session.isValid())
        appState.readPluginState (session);

    copyVoicingOptionsToEngine();

   #if HARVANE_HAS_PLAYBACK_ENGINE
    std::vector<BeatMidiEvent> melodyEvents;

    for (const auto& ev : root.getChildWithName (melodyType))
    {
        if (! ev.hasType (melodyEventType))
            continue;

        const double beat = ev.getProperty ("b", 0.0);
        const int on = ev.getProperty ("on", 1);
        const int note = ((int) ev.getProperty ("n", 60)) & 127;
        const int velocity = juce::jlimit (1, 127, (int) ev.getProperty ("v", 100));

        melodyEvents.push_back ({ beat, on != 0 ? juce::MidiMessage::noteOn (melodyChannel, note, (juce::uint8) velocity)
                                                : juce::MidiMessage::noteOff (melodyChannel, note, (juce::uint8) 0) });
    }

    std::stable_sort (melodyEvents.begin(), melodyEvents.end(),
                      [] (const BeatMidiEvent& a, const BeatMidiEvent& b) { return a.beat < b.beat; });
    playbackEngine.setMelodyEvents (std::move (melodyEvents));
   #endif

    const auto layout = root.getChildWithName (editorLayoutType);

    if (layout.isValid())
    {
        editorScale = (float) (double) layout.getProperty ("scale", (double) editorScale);
        progressionHeight = layout.getProperty ("progressionHeight", 160);
        pickerHeight = layout.getProperty ("pickerHeight", 266);
        pickerHeightSaved = layout.getProperty ("pickerHeightSaved", 266);
        suggestionsCollapsed = (int) layout.getProperty ("suggestionsCollapsed", 0) != 0;
        pickerCollapsed = (int) layout.getProperty ("pickerCollapsed", 0) != 0;
        sidebarCollapsed = (int) layout.getProperty ("sidebarCollapsed", 0) != 0;
        sidebarWidth = layout.getProperty ("sidebarWidth", 208);
        logicalHeight = layout.getProperty ("logicalHeight", 0);
    }
}

} // namespace harvane
