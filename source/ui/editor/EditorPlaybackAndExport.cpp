/*
 * Connects the editor's Play button, the panels' chord previews and the MIDI export to the
 * processor's playback engine. Play toggles on the engine's own playing flag and hands the engine
 * a copy of the model's progression. Previews go straight to the engine, except suggestions, which
 * are first voice-led from the last progression chord. Export runs in two asynchronous steps: a
 * save chooser whose callback calls finishMidiExport, which forces a .mid extension and may ask
 * before replacing a file. Each deferred step holds the editor through a SafePointer, so nothing
 * runs once the editor is gone.
 */
#include "ui/editor/HarvaneAudioProcessorEditor.h"

#include "theory/VoiceLeading.h"
#include "ui/common/HarvaneDialogOverlay.h"

// The Play button, the chord previews of the panels and the MIDI export of the main menu.

namespace harvane
{

std::unique_ptr<juce::FileChooser> chooseMidiFileToSave (const juce::File& initialFile)
{
    // The "*.mid" pattern only filters what the chooser lists; a typed name without that extension
    // is corrected in finishMidiExport.
    return std::make_unique<juce::FileChooser> ("Save MIDI file", initialFile, "*.mid", true);
}

void HarvaneAudioProcessorEditor::togglePlayback()
{
    auto& engine = audioProcessor.playbackEngine;

    // The engine's flag decides: after a host-sync start or a reopened editor the label may lag.
    if (engine.playing.load())
    {
        engine.stop();
        toolbar.setPlaying (false);
        return;
    }

    const auto& model = audioProcessor.appState;

    if (model.progression.empty())
        return;

    // Copied because the chords are moved into the engine; the model keeps its own progression.
    auto chords = model.progression;
    engine.playProgression (std::move (chords));
    toolbar.setPlaying (true);
}

void HarvaneAudioProcessorEditor::previewCardChord (const Chord& chord)
{
    audioProcessor.playbackEngine.previewChord (chord, true);
}

void HarvaneAudioProcessorEditor::previewSuggestionChord (const Chord& chord)
{
    const auto& model = audioProcessor.appState;
    auto voiced = chord;

    // Voice-led only when the suggestion carries no notes of its own and there is a previous chord
    // to lead from.
    if (model.voiceLeading && ! model.progression.empty() && voiced.midiNotes.empty())
    {
        auto notes = voiceLeadChordPair (model.progression.back(), voiced, model.getEffectiveKey(), model.openVoicingEnabled);

        // An empty result leaves the suggestion unvoiced rather than silent.
        if (! notes.empty())
            voiced.midiNotes = std::move (notes);
    }

    audioProcessor.playbackEngine.previewChord (voiced, false);
}

void HarvaneAudioProcessorEditor::previewPickerChord (const Chord& chord)
{
    audioProcessor.playbackEngine.previewChord (chord, false);
}

void HarvaneAudioProcessorEditor::exportProgressionMidi (const juce::String&)
{
    auto folder = juce::File::getSpecialLocation (juce::File::userDesktopDirectory);

    if (! folder.isDirectory())
        folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    // Kept in a member so the chooser outlives this call while its asynchronous dialog is open.
    exportChooser = chooseMidiFileToSave (folder.getChildFile ("Harvane-progression.mid"));
    exportChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                    | juce::FileBrowserComponent::warnAboutOverwriting,
                                [safeThis = juce::Component::SafePointer<HarvaneAudioProcessorEditor> (this)] (const juce::FileChooser& chooser)
                                {
                                    if (safeThis != nullptr)
                                        safeThis->finishMidiExport (chooser.getResult());
                                });
}

void HarvaneAudioProcessorEditor::finishMidiExport (const juce::File& chosen)
{
    // A cancelled dialog yields a default File.
    if (chosen == juce::File())
        return;

    // For example, "song" becomes "song.mid", while "Song.MID" is kept as typed.
    const auto target = chosen.getFileExtension().equalsIgnoreCase (".mid") ? chosen : chosen.withFileExtension (".mid");

    const auto write = [safeThis = juce::Component::SafePointer<HarvaneAudioProcessorEditor> (this), target]
    {
        if (safeThis == nullptr)
            return;

        const auto saved = safeThis->progression.exportMidiFile (target);
        safeThis->audioProcessor.appState.setStatusText (saved ? "Saved " + target.getFileName() : "Couldn't save MIDI");
    };

    // The dialog only confirmed replacing the name the user typed; a file under the renamed
    // name was never shown, so it is not replaced without asking.
    if (target != chosen && target.existsAsFile())
    {
        // "Cancel" last: Return never replaces a file.
        HarvaneDialogOverlay::showMessage (this, "Replace File?", target.getFileName() + " already exists. Replace it?",
                                           { { "Replace", true }, { "Cancel" } },
                                           [write] (int result)
                                           {
                                               // Index 0 is "Replace", the first button.
                                               if (result == 0)
                                                   write();
                                           });
        return;
    }

    // Reached when the name needed no change or the renamed file does not exist yet.
    write();
}

} // namespace harvane
