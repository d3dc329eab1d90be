#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "state/AppState.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace harvane
{

/** The "Your progression" panel of the editor window: a header (title, chord count and key, the
    "Open Voicing" / "Voice Leading" / voicing-options group, the save button, the MIDI drag
    handle and, while MIDI can be analysed again, the re-analyze button) above a viewport that
    shows the Strip of chord cards.

    Apart from the two voicing toggles and the voice-led voicings, the panel edits nothing
    itself: its children make every edit through AppState, and on every change message the
    panel brings the strip up to the model, which builds anew only the children of chords that
    are new. A 33 ms timer marks the card of the chord that is sounding.

    Its pieces are nested in it: the chord cards (Card) on the scrolling Strip, and inside the
    strip the arrow connectors, the note-value indicators and the popups they open. Each piece
    is declared here or in the strip and defined in a file of its own.

    Message thread only. The model is not owned and must outlive the panel.
*/
class ProgressionComponent  : public juce::Component,
                              public juce::ChangeListener,
                              public juce::Timer
{
public:
    /** One chord of the progression drawn as a card (ChordCard.h). */
    class Card;

    /** The scrolling content that holds the cards, connectors and indicators (ProgressionStrip.h). */
    class Strip;

    // The header's own controls (ProgressionHeaderButtons.h).
    class SaveIconButton;
    class ReanalyzeIconButton;
    class VoicingOptionsIconButton;
    class MidiDragHandle;

    using ChordCallback = std::function<void (const Chord&)>;

    /** A panel showing the model; onPlayChord plays one chord, onEditChord loads one into the
        chord picker. Registers with the model and rebuilds once. */
    ProgressionComponent (AppState& model, ChordCallback onPlayChord, ChordCallback onEditChord);
    ~ProgressionComponent() override;

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;

    /** The rebuild: header texts, toggle colours, the voice-led voicings, then the strip
        brought up to the model (Strip::rebuild). */
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    /** Marks the card of the model's soundingChordIndex; touches the cards only when it changed. */
    void timerCallback() override;

    /** Re-applies the theme's fonts and colours (the editor calls it at start and on a theme change). */
    void refreshTheme();

    /** Shows the re-analyze button exactly when canReanalyze is set and returns true; lays the
        header out again when that changes its visibility. */
    void updateReanalyzeButton();

    /** Writes the progression as a Standard MIDI File with the session's tempo, pattern, melody,
        meter and voicing options. False, writing nothing, for an empty progression; otherwise
        the writer's result. */
    bool exportMidiFile (const juce::File& file);

    /** Opens the "Save Progression" dialog (the save button's click). */
    void showSaveDialog();

    /** The file the next drag-out writes: "Harvane_drag.mid" in privateTempFolder(), or the
        first free numbered name (Harvane_drag2.mid, ...). An invalid file when the private folder
        cannot be used safely. */
    static juce::File nextDragFile();

    /** Writes the progression to nextDragFile() and returns that file, or an invalid file when
        the progression is empty, the private folder is unusable or writing failed. */
    juce::File writeDragFile();

    //==============================================================================
    // Set by the editor after construction; each is skipped while unset.

    std::function<void (bool)> onOpenVoicingChanged;
    std::function<void()> onVoicingOptions;

    AppState& model;
    ChordCallback onPlayChord;
    ChordCallback onEditChord;

    juce::Label titleLabel;
    juce::Label countLabel;
    juce::TextButton openVoicingButton;
    juce::TextButton voiceLeadingButton;
    std::unique_ptr<VoicingOptionsIconButton> voicingOptionsButton;
    std::unique_ptr<SaveIconButton> saveButton;
    std::unique_ptr<MidiDragHandle> midiDragHandle;
    std::unique_ptr<ReanalyzeIconButton> reanalyzeButton;

    std::function<bool()> canReanalyze;
    std::function<void()> onReanalyze;
    std::function<float()> getTempo;
    std::function<const CapturedPattern*()> getCapturedPattern;

    std::unique_ptr<juce::Viewport> viewport;
    std::unique_ptr<Strip> strip;

    std::vector<std::pair<int, int>> voicingSnapshot;   ///< (inversion, octave) per chord while voice leading is on
    std::optional<int> lastSoundingIndex;

    /** Every note list voice leading wrote, by chord id. Explicit notes are cleared only where
        they are still one of these, so notes that another workflow set survive, and notes that
        an undo brings back after voice leading was switched off are recognised as ours. Not
        saved: it describes what this panel did in this session. */
    std::map<juce::String, std::set<std::vector<int>>> voiceLedNotes;

    /** True when the chord's explicit notes are ones voice leading wrote for it. */
    bool hasVoiceLedNotes (const Chord& chord) const;

    // Private operations, reachable for tests.
    void toggleOpenVoicing();
    void toggleVoiceLeading();
    void refreshOpenVoicingButton();
    void refreshVoiceLeadingButton();
    void snapshotVoicings();
    void applyVoiceLeading();

    /** Clears the explicit notes that voice leading wrote, leaving any other chord's notes. */
    void clearVoiceLedNotes();

    /** The drag handle's body: writes the drag file and hands it to the system's drag and drop
        when the panel sits inside a juce::DragAndDropContainer. */
    void startMidiDrag();

private:
    float tempoForExport() const;
    bool writeMidiTo (const juce::File& file);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgressionComponent)
};

} // namespace harvane
