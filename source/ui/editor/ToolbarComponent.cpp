/*
 * Builds and drives the editor's top bar. The constructor creates each control and wires its click
 * to AppState or to a callback supplied by the editor. It binds tempo, output mode and host sync
 * to processor parameters through ParameterAttachments whose callbacks update the chips. AppState
 * changes arrive in changeListenerCallback, which refreshes the key, meter, play, undo/redo,
 * toggle, trigger and volume controls; it also runs once at the end of construction. Text fields
 * commit only when focus leaves, and updates skip a field while it has focus. resized lays
 * controls out from the right edge, with capture and sync shown only as a plug-in.
 */
#include "ui/editor/ToolbarComponent.h"

#include "audio/HarvaneAudioProcessor.h"
#include "theory/NoteNames.h"

namespace harvane
{
namespace
{
    // Limits for a tempo typed in the BPM field.
    constexpr int minimumTempo = 40;
    constexpr int maximumTempo = 240;

    // Indexed by the outputMode parameter, rounded and clamped to 0..2.
    const juce::StringArray outputModeNames { "MIDI only", "Synth only", "Both" };

    /** The fill of the toggles: the look-and-feel paints it as the button's own colour. */
    void setFill (juce::TextButton& button, juce::Colour fill)
    {
        button.setColour (juce::TextButton::buttonColourId, fill);
        button.repaint();
    }

    void setTextColour (juce::TextEditor& editor, juce::Colour colour)
    {
        editor.setColour (juce::TextEditor::textColourId, colour);
        // setColour alone affects only text typed later; applyColourToAllText recolours the text
        // already there.
        editor.applyColourToAllText (colour);
    }
} // namespace

ToolbarComponent::ToolbarComponent (AppState& state, juce::AudioProcessorValueTreeState& parameterTree,
                                    std::function<void()> playAction,
                                    std::function<void (const juce::String&)> exportAction)
    : appState (state),
      parameters (parameterTree),
      onPlay (std::move (playAction)),
      onExportMidi (std::move (exportAction))
{
    titleLabel.setText ("Harvane", juce::dontSendNotification);
    titleLabel.setFont (displayFont (30.0f));
    titleLabel.setColour (juce::Label::textColourId, toolbarPalette::value.get());
    titleLabel.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    titleLabel.onClick = [this] { showAboutWindow(); };
    addAndMakeVisible (titleLabel);

    redoButton.mirrored = true;
    undoButton.onClick = [this] { appState.undo(); };
    redoButton.onClick = [this] { appState.redo(); };
    addAndMakeVisible (undoButton);
    addAndMakeVisible (redoButton);

    // Registered before the controls that read AppState are set, and removed in the destructor.
    appState.addChangeListener (this);

    midiListenButton.active = appState.midiListenEnabled;
    midiListenButton.setTooltip ("MIDI Listen");
    midiListenButton.onClick = [this] { appState.setMidiListenEnabled (! appState.midiListenEnabled); };
    addAndMakeVisible (midiListenButton);

    setFill (captureButton, toolbarPalette::chipFill.get());
    captureButton.setTooltip ("Capture MIDI");
    captureButton.onClick = [this] { if (onCaptureMidi) onCaptureMidi(); };
    addChildComponent (captureButton);
    // Added hidden and shown only when running as a plug-in.
    captureButton.setVisible (! isStandalone());

    keyChip.onClick = [this] { showKeyMenu(); };
    addAndMakeVisible (keyChip);
    addAndMakeVisible (bpmChip);

    meterChip.setValueText ("Free");
    meterChip.onClick = [this] { showMeterMenu(); };
    addAndMakeVisible (meterChip);

    tempoAttachment = attach (ParameterIds::tempo, [this] (float bpm)
    {
        // A tempo change from the host does not overwrite what the user is typing.
        if (! bpmChip.field.hasKeyboardFocus (true))
            bpmChip.field.setText (juce::String (std::lround (bpm)), juce::dontSendNotification);
    });
    // Return just drops focus; the commit runs in onFocusLost, so Return and clicking away take
    // the same path.
    bpmChip.field.onReturnKey = [this] { bpmChip.field.giveAwayKeyboardFocus(); };
    bpmChip.field.onFocusLost = [this] { commitTempoField(); };

    setFill (playButton, toolbarPalette::playFill.get());
    playButton.setColour (juce::TextButton::textColourOffId, toolbarPalette::playText.get());
    playButton.setColour (juce::TextButton::textColourOnId, toolbarPalette::playText.get());
    playButton.getProperties().set ("useMediumFont", true);
    playButton.onClick = [this] { if (onPlay) onPlay(); };
    addAndMakeVisible (playButton);

    setFill (syncButton, toolbarPalette::chipFill.get());
    syncButton.setTooltip ("DAW Playback Sync");
    syncButton.getProperties().set ("borderWidth", 1.0);
    syncButton.onClick = [this]
    {
        // Only the parameter is changed here; the button's look follows through the hostSync
        // attachment callback.
        if (hostSyncAttachment != nullptr)
            hostSyncAttachment->setValueAsCompleteGesture (syncButton.active ? 0.0f : 1.0f);
    };
    addChildComponent (syncButton);
    syncButton.setVisible (! isStandalone());

    setFill (patternButton, toolbarPalette::chipFill.get());
    patternButton.setTooltip ("Pattern Mode");
    patternButton.getProperties().set ("borderWidth", 1.0);
    patternButton.onClick = [this] { if (onPatternMode) onPatternMode(); };
    addAndMakeVisible (patternButton);

    kbdTriggerButton.active = appState.keyboardTriggerEnabled;
    setFill (kbdTriggerButton, toolbarPalette::toggleFill (kbdTriggerButton.active));
    kbdTriggerButton.setTooltip ("Key Trigger Mode");
    kbdTriggerButton.getProperties().set ("borderWidth", 1.0);
    kbdTriggerButton.onClick = [this] { appState.setKeyboardTriggerEnabled (! appState.keyboardTriggerEnabled); };
    addAndMakeVisible (kbdTriggerButton);

    auto& trigger = triggerField.editor;
    trigger.setText (appState.triggerRootNote, juce::dontSendNotification);
    // At most 5 characters from note letters, sharps, flats, minus and digits, enough for a name
    // like "C#-1".
    trigger.setInputRestrictions (5, "ABCDEFGabcdefg#b-0123456789");
    trigger.onTextChange = [this] { validateTriggerField(); };
    trigger.onReturnKey = [this] { triggerField.editor.giveAwayKeyboardFocus(); };
    trigger.onFocusLost = [this] { commitTriggerField(); };
    // Colours the initial text before the chip is shown.
    validateTriggerField();
    addAndMakeVisible (triggerField);

    volumeButton.getProperties().set ("borderWidth", 1.0);
    setFill (volumeButton, toolbarPalette::chipFill.get());
    volumeButton.onClick = [this] { showVolumePopup(); };
    addAndMakeVisible (volumeButton);

    outputChip.onClick = [this] { showOutputMenu(); };
    addAndMakeVisible (outputChip);
    kebabButton.onClick = [this] { showKebabMenu(); };
    addAndMakeVisible (kebabButton);

    outputModeAttachment = attach (ParameterIds::outputMode, [this] (float index)
    {
        outputChip.setValueText (outputModeNames[juce::jlimit (0, 2, juce::roundToInt (index))]);
    });

    hostSyncAttachment = attach (ParameterIds::hostSync, [this] (float value)
    {
        syncButton.active = value >= 0.5f;
        setFill (syncButton, toolbarPalette::toggleFill (syncButton.active));
    });

    // Fills the state-derived controls from AppState once, since no change has been broadcast yet.
    changeListenerCallback (nullptr);
}

ToolbarComponent::~ToolbarComponent()
{
    // An About card still open would outlive the window's editor otherwise.
    delete aboutOverlay.getComponent();

    // Windows still open with the editor's look are set back to the default look-and-feel.
    for (auto& window : windowsWithEditorLook)
        if (auto* stillOpen = window.getComponent())
            stillOpen->setLookAndFeel (nullptr);

    appState.removeChangeListener (this);
    // The attachments are released here, before the buttons and chips their callbacks write to are
    // destroyed.
    hostSyncAttachment.reset();
    outputModeAttachment.reset();
    tempoAttachment.reset();
}

std::unique_ptr<juce::ParameterAttachment> ToolbarComponent::attach (const juce::String& parameterId,
                                                                     std::function<void (float)> onChange)
{
    auto* parameter = parameters.getParameter (parameterId);

    // Returns null when the parameter is missing; every caller checks before using the attachment.
    if (parameter == nullptr)
        return {};

    auto attachment = std::make_unique<juce::ParameterAttachment> (*parameter, std::move (onChange));
    // Runs the callback at once with the current value, so the control shows it before any change.
    attachment->sendInitialUpdate();
    return attachment;
}

bool ToolbarComponent::isStandalone() const
{
    return parameters.processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone;
}

//==============================================================================
void ToolbarComponent::commitTempoField()
{
    // Digits are read up to the first other character: "128bpm" gives 128, "abc" gives 0, clamped
    // to 40, and "300" is clamped to 240.
    const auto typed = bpmChip.field.getText().initialSectionContainingOnly ("0123456789").getIntValue();
    const auto bpm = juce::jlimit (minimumTempo, maximumTempo, typed);
    // The field shows the clamped value whatever was typed.
    bpmChip.field.setText (juce::String (bpm), juce::dontSendNotification);

    if (tempoAttachment != nullptr)
        tempoAttachment->setValueAsCompleteGesture ((float) bpm);
}

void ToolbarComponent::commitTriggerField()
{
    const auto text = triggerField.editor.getText().trim();

    // Only a changed note name is stored, so leaving the field unchanged adds nothing to AppState.
    if (text != appState.triggerRootNote)
        appState.setTriggerRootNote (text);
}

void ToolbarComponent::validateTriggerField()
{
    // A negative result from noteNameToMidiNumber marks text that is not a note name; it is
    // coloured red but still committed on focus loss.
    const auto valid = noteNameToMidiNumber (triggerField.editor.getText()) >= 0;
    setTextColour (triggerField.editor, (valid ? toolbarPalette::value : toolbarPalette::invalidText).get());
}

bool ToolbarComponent::volumeIsMuted() const
{
    const auto hasMelody = std::any_of (appState.progression.begin(), appState.progression.end(),
                                        [] (const Chord& chord) { return chord.melodyNote.isNotEmpty(); });
    // Muted when chords are silent and either no chord has a melody note or melody velocity is
    // also 0.
    return appState.chordVelocity == 0 && (! hasMelody || appState.melodyVelocity == 0);
}

void ToolbarComponent::updateMuted()
{
    const auto muted = volumeIsMuted();

    // Repaints only when the muted state flips.
    if (muted != volumeButton.muted)
    {
        volumeButton.muted = muted;
        volumeButton.repaint();
    }
}

//==============================================================================
void ToolbarComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    const auto key = appState.getEffectiveKey();
    keyChip.valueText = key.root + " " + key.mode;
    // "(auto)" shows while the key is not overridden.
    keyChip.detailText = appState.keyOverride.has_value() ? juce::String() : juce::String ("(auto)");
    keyChip.repaint();

    // A numerator or denominator under 1 means no fixed meter.
    const auto freeMeter = appState.meterNum < 1 || appState.meterDen < 1;
    meterChip.setValueText (freeMeter ? juce::String ("Free")
                                      : juce::String (appState.meterNum) + "/" + juce::String (appState.meterDen));

    // Play is disabled while the progression is empty.
    playButton.setEnabled (! appState.progression.empty());

    undoButton.available = ! appState.undoStack.empty();
    redoButton.available = ! appState.redoStack.empty();
    undoButton.repaint();
    redoButton.repaint();

    if (midiListenButton.active != appState.midiListenEnabled)
    {
        midiListenButton.active = appState.midiListenEnabled;
        midiListenButton.repaint();
    }

    if (kbdTriggerButton.active != appState.keyboardTriggerEnabled)
    {
        kbdTriggerButton.active = appState.keyboardTriggerEnabled;
        setFill (kbdTriggerButton, toolbarPalette::toggleFill (kbdTriggerButton.active));
    }

    auto& trigger = triggerField.editor;

    // The trigger text is not replaced while the user is editing it.
    if (! trigger.hasKeyboardFocus (true) && trigger.getText() != appState.triggerRootNote)
        trigger.setText (appState.triggerRootNote, juce::dontSendNotification);

    validateTriggerField();
    updateMuted();
}

void ToolbarComponent::refreshTheme()
{
    titleLabel.setFont (displayFont (30.0f));
    titleLabel.setColour (juce::Label::textColourId, toolbarPalette::value.get());

    setFill (playButton, toolbarPalette::playFill.get());
    playButton.setColour (juce::TextButton::textColourOffId, toolbarPalette::playText.get());
    playButton.setColour (juce::TextButton::textColourOnId, toolbarPalette::playText.get());
    playButton.getProperties().set ("useMediumFont", true);

    setFill (syncButton, toolbarPalette::toggleFill (syncButton.active));
    setFill (patternButton, toolbarPalette::toggleFill (patternButton.active));
    setFill (kbdTriggerButton, toolbarPalette::toggleFill (kbdTriggerButton.active));
    setFill (volumeButton, toolbarPalette::chipFill.get());
    setFill (captureButton, toolbarPalette::chipFill.get());
    // Set without its own repaint; the repaint at the end covers it.
    volumeButton.muted = volumeIsMuted();

    bpmChip.refreshTheme();
    triggerField.editor.setFont (monoFont (14.0f, 0));
    triggerField.editor.applyFontToAllText (monoFont (14.0f, 0));
    setTextColour (triggerField.editor, toolbarPalette::value.get());
    bpmChip.repaint();
    triggerField.repaint();

    validateTriggerField();
    repaint();
}

void ToolbarComponent::setPlaying (bool isPlaying)
{
    // Skips the text update when the state is unchanged.
    if (isPlaying == playing)
        return;

    playing = isPlaying;
    playButton.setButtonText (playing ? "Playing" : "Play");
}

void ToolbarComponent::setPatternActive (bool isActive)
{
    patternButton.active = isActive;
    setFill (patternButton, toolbarPalette::toggleFill (isActive));
}

//==============================================================================
void ToolbarComponent::mouseDown (const juce::MouseEvent& e)
{
    // Only the standalone app lets the toolbar drag its window; a plug-in's window belongs to the
    // host.
    if (! isStandalone())
        return;

    if (auto* window = getTopLevelComponent())
        windowDragger.startDraggingComponent (window, e.getEventRelativeTo (window));
}

void ToolbarComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (! isStandalone())
        return;

    if (auto* window = getTopLevelComponent())
        windowDragger.dragComponent (window, e.getEventRelativeTo (window), nullptr);
}

void ToolbarComponent::paint (juce::Graphics& g)
{
    const auto height = (float) getHeight();
    g.setGradientFill (juce::ColourGradient::vertical (toolbarPalette::backgroundTop.get(), 0.0f,
                                                       toolbarPalette::backgroundBottom.get(), height));
    g.fillAll();

    g.setColour (toolbarPalette::bottomRule.get());
    // A half-pixel rule along the bottom edge.
    g.fillRect (0.0f, height - 0.5f, (float) getWidth(), 0.5f);
}

void ToolbarComponent::resized()
{
    // Side margins of 18 px and 11 px top and bottom, never negative.
    auto row = juce::Rectangle<int> (18, 11, juce::jmax (getWidth() - 36, 0), juce::jmax (getHeight() - 22, 0));
    const auto plugIn = ! isStandalone();

    titleLabel.setBounds (row.removeFromLeft (116));

    // Controls are taken off the right end of the row, so the calls below run from the rightmost
    // control leftwards, and spare width ends up between the title and undo.
    const auto fromRight = [&row] (juce::Component& control, int width, int gapAfter)
    {
        control.setBounds (row.removeFromRight (width));
        row.removeFromRight (gapAfter);
    };

    fromRight (kebabButton, 38, 8);
    fromRight (outputChip, 160, 8);
    fromRight (volumeButton, 34, 8);
    fromRight (playButton, 82, 4);

    // The sync toggle exists only in a plug-in; in standalone the trigger field moves next to
    // play.
    if (plugIn)
        fromRight (syncButton, 34, 8);

    fromRight (triggerField, 100, 4);
    fromRight (kbdTriggerButton, 34, 8);
    fromRight (meterChip, 112, 8);
    fromRight (bpmChip, 102, 8);
    fromRight (keyChip, 176, 8);
    fromRight (patternButton, 34, 8);

    if (plugIn)
        fromRight (captureButton, 34, 8);

    fromRight (midiListenButton, 34, 8);
    fromRight (redoButton, 28, 4);
    fromRight (undoButton, 28, 0);
}

} // namespace harvane
