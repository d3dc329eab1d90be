#include "ui/editor/HarvaneAudioProcessorEditor.h"

#include "audio/ProcessWideSound.h"
#include "state/SettingsFile.h"
#include "ui/common/HarvaneDialogOverlay.h"
#include "ui/common/ThemeFonts.h"
#include "ui/common/VoicingOptionsContent.h"

namespace harvane
{

HarvaneAudioProcessorEditor::HarvaneAudioProcessorEditor (HarvaneAudioProcessor& owner)
    : juce::AudioProcessorEditor (owner),
      audioProcessor (owner),
      toolbar (owner.appState, owner.parameters, [this] { togglePlayback(); },
               [this] (const juce::String& what) { exportProgressionMidi (what); }),
      sidebar (owner.appState),
      progression (owner.appState,
                   [this] (const Chord& chord) { previewCardChord (chord); },
                   [this] (const Chord& chord) { chordPicker.editChord (chord); }),
      suggestions (owner.appState,
                   [this] (const Chord& chord) { previewSuggestionChord (chord); },
                   [this] (const ChordSuggestion& suggestion) { chordPicker.showSuggestion (suggestion); }),
      chordPicker (owner.appState, [this] (const Chord& chord) { previewPickerChord (chord); }),
      toast (owner.appState)
{
    toast.setInterceptsMouseClicks (false, false);

    // This window's own look: every component inside inherits it, and what the editor opens
    // outside itself is given it explicitly. Another instance's window keeps its own.
    setLookAndFeel (&lookAndFeel);

    setSize (defaultWidth, defaultHeight);
    setResizable (true, true);
    setResizeLimits (640, 430, 1920, 1290);

    installPanelCallbacks();

    tooltipWindow = std::make_unique<juce::TooltipWindow> (this, 1000);
    tooltipWindow->setOpaque (false);

    for (auto* panel : std::initializer_list<juce::Component*> { &toolbar, &sidebar, &progression, &suggestions,
                                                                 &chordPicker, &progressionSplitter, &pickerSplitter })
        content.addAndMakeVisible (panel);

    progressionSplitter.repaint();
    pickerSplitter.repaint();

    progressionSplitter.onDrag = [this] (int distance)
    {
        takeShownHeightsAsWanted();
        progressionHeight += distance;
        resized();
    };

    progressionSplitter.onToggle = [this]
    {
        takeShownHeightsAsWanted();
        suggestionsCollapsed = ! suggestionsCollapsed;
        progressionSplitter.collapsed = suggestionsCollapsed;
        progressionSplitter.repaint();
        resized();
    };

    pickerSplitter.onDrag = [this] (int distance)
    {
        takeShownHeightsAsWanted();

        // Dragging the bar upwards over a collapsed picker opens it at its minimum first.
        if (pickerCollapsed && distance < 0)
        {
            pickerCollapsed = false;
            pickerSplitter.collapsed = false;
            pickerSplitter.repaint();
            pickerHeight = minimumPickerHeight;
        }

        pickerHeight -= distance;
        resized();
    };

    pickerSplitter.onToggle = [this]
    {
        takeShownHeightsAsWanted();
        pickerCollapsed = ! pickerCollapsed;

        if (pickerCollapsed)
            pickerHeightSaved = pickerHeight;
        else
            pickerHeight = pickerHeightSaved;

        pickerSplitter.collapsed = pickerCollapsed;
        pickerSplitter.repaint();
        resized();
    };

    content.addAndMakeVisible (toast);
    addAndMakeVisible (content);

    usableDisplayArea = [this]
    {
        const auto& displays = juce::Desktop::getInstance().getDisplays();
        const auto* window = getTopLevelComponent();
        const auto* display = window->isOnDesktop() ? displays.getDisplayForRect (window->getScreenBounds())
                                                    : displays.getPrimaryDisplay();
        return display != nullptr ? display->userArea : juce::Rectangle<int>();
    };

    installToolbarCallbacks();
    readExportAndImportOptions();

    {
        const bool dark = settings::readSetting (*loadSettings(), settings::darkMode);
        darkMode = dark;
        toolbar.darkTheme = dark;
    }
    refreshPanelThemes();
    layoutPanels();

    restoreLayoutFromProcessor();
    restorePatternFromEngine();

    audioProcessor.onPlayingStateChanged = [this] (bool playing) { toolbar.setPlaying (playing); };
    audioProcessor.onStateRestored = [this] { followRestoredState(); };
    installModelBridges();

    // A library or settings file found unreadable while the processor was built had no window
    // to be told in. Both at once share the one status text.
    juce::StringArray startNotices { audioProcessor.appState.takeLibraryNotice(), takeSettingsNotice() };
    startNotices.removeEmptyStrings();

    if (! startNotices.isEmpty())
        audioProcessor.appState.setStatusText (startNotices.joinIntoString ("; "));

    layoutReady = true;

    juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<HarvaneAudioProcessorEditor> (this)]
    {
        if (safeThis != nullptr)
            safeThis->showFirstRunTour();
    });
}

HarvaneAudioProcessorEditor::~HarvaneAudioProcessorEditor()
{
    // Room may have been made since a library save failed; what still fails stays marked in
    // the processor's model for the next window.
    audioProcessor.appState.saveUnsavedLibraryChanges();

    writeLayoutSettings();
    closeOpenOverlays();

    audioProcessor.onPlayingStateChanged = nullptr;
    audioProcessor.onStateRestored = nullptr;
    audioProcessor.onDawRecordingStarted = nullptr;
    audioProcessor.onDawRecordingFinished = nullptr;
    audioProcessor.onDawRecordingAborted = nullptr;

    auto& model = audioProcessor.appState;
    model.getBpm = nullptr;
    model.setBpm = nullptr;
    model.getCapturedPattern = nullptr;
    model.setCapturedPattern = nullptr;
    model.getMelodyEvents = nullptr;
    model.setMelodyEvents = nullptr;

    // A workflow left running would keep recording or clicking for an editor that is gone.
    if (audioProcessor.captureArmed.load())
        audioProcessor.stopMidiCapture();

    audioProcessor.disarmDawRecording();
    audioProcessor.stopMetronome();

    if (keyboardTriggerSuspended)
    {
        model.setKeyboardTriggerEnabled (true);
        keyboardTriggerSuspended = false;
    }

    patternRecordTimer.reset();
    captureOverlay.reset();
    tourOverlay.reset();

    storeLayoutInProcessor();

    // Menus still open on the editor were given its look explicitly; nothing may keep it once
    // the editor's look-and-feel is gone.
    for (auto* child : getChildren())
        child->setLookAndFeel (nullptr);

    setLookAndFeel (nullptr);
}

void HarvaneAudioProcessorEditor::closeOpenOverlays()
{
    for (auto* overlay : { &patternDialog, &patternIntroOverlay, &importDialog })
        if (auto* component = overlay->getComponent())
            delete component;

    HarvaneDialogOverlay::closeAll (this);

    // The call-out boxes inside the editor, and those it opened from its dialogs on the window
    // around it with its look.
    juce::Array<juce::Component*> boxHosts { this };

    if (auto* top = getTopLevelComponent(); top != this)
        boxHosts.add (top);

    for (auto* host : boxHosts)
    {
        for (auto* child : host->getChildren())
        {
            auto* box = dynamic_cast<juce::CallOutBox*> (child);

            if (box == nullptr || (host != this && &box->getLookAndFeel() != &lookAndFeel))
                continue;

            box->exitModalState (0);
            box->setVisible (false);
            box->setLookAndFeel (nullptr);
        }
    }
}

//==============================================================================
void HarvaneAudioProcessorEditor::installPanelCallbacks()
{
    sidebar.onLayoutChanged = [this] { resized(); };

    progression.onOpenVoicingChanged = [this] (bool open) { audioProcessor.playbackEngine.openVoicing.exchange (open); };
    audioProcessor.playbackEngine.openVoicing.exchange (audioProcessor.appState.openVoicingEnabled);
    progression.onVoicingOptions = [this] { showVoicingOptionsDialog (this, audioProcessor.appState); };

    // 0 mutes; every other value sounds as set.
    toolbar.onChordVelocity = [this] (int velocity)
    {
        audioProcessor.playbackEngine.chordVelocity.exchange (juce::jlimit (0, 127, velocity));
        setSettingValue (settings::chordVelocity.name, velocity);
    };
    audioProcessor.playbackEngine.chordVelocity.exchange (juce::jlimit (0, 127, audioProcessor.appState.chordVelocity));

    toolbar.onMelodyVelocity = [this] (int velocity)
    {
        audioProcessor.playbackEngine.melodyVelocity.exchange (juce::jlimit (0, 127, velocity));
        setSettingValue (settings::melodyVelocity.name, velocity);
    };
    audioProcessor.playbackEngine.melodyVelocity.exchange (juce::jlimit (0, 127, audioProcessor.appState.melodyVelocity));

    progression.getTempo = [this]
    {
        if (auto* tempo = audioProcessor.parameters.getRawParameterValue (ParameterIds::tempo))
            return tempo->load();

        return 96.0f;
    };
    progression.getCapturedPattern = [this]() -> const CapturedPattern*
    {
        return patternActive ? &currentPattern : nullptr;
    };
    progression.canReanalyze = [this] { return canReanalyzeImport(); };
    progression.onReanalyze = [this] { showReanalyzeDialog(); };
    progression.updateReanalyzeButton();
}

void HarvaneAudioProcessorEditor::installToolbarCallbacks()
{
    toolbar.onScale = [this] (float scale) { setInterfaceScale (scale); };
    toolbar.onImportMidi = [this] { importMidi(); };

    if (audioProcessor.wrapperType != juce::AudioProcessor::wrapperType_Standalone)
        toolbar.onCaptureMidi = [this] { beginMidiCapture(); };
    else
        toolbar.canUseScale = [this] (float scale) { return windowFitsAtScale (scale); };

    toolbar.onPatternMode = [this] { handlePatternButton(); };
    toolbar.onTheme = [this] (bool dark) { applyTheme (dark); };
    toolbar.onWatchTour = [this] { startTour(); };

    toolbar.onChordSound = [] (int preset)
    {
        chordSoundIndex.exchange (preset);
        setSettingValue (settings::chordSound.name, preset);
    };
    toolbar.onMelodySound = [] (int preset)
    {
        melodySoundIndex.exchange (preset);
        setSettingValue (settings::melodySound.name, preset);
    };
    toolbar.chordSoundIndex = chordSoundIndex.load();
    toolbar.melodySoundIndex = melodySoundIndex.load();
}

void HarvaneAudioProcessorEditor::readExportAndImportOptions()
{
    struct Option
    {
        settings::BoolKey key;
        bool AppState::* member;
        std::function<void (bool)> ToolbarComponent::* callback;
    };

    const Option options[] {
        { settings::includeMelodyOnExport, &AppState::includeMelodyOnExport, &ToolbarComponent::onIncludeMelodyOnExport },
        { settings::autoChordToneFilter, &AppState::autoChordToneFilter, &ToolbarComponent::onAutoChordToneFilter },
        { settings::splitVoiceTracksOnExport, &AppState::splitVoiceTracksOnExport, &ToolbarComponent::onSplitVoiceTracksOnExport },
        { settings::autoTrimImportSilence, &AppState::autoTrimImportSilence, &ToolbarComponent::onAutoTrimImportSilence },
    };

    const auto settingsNow = loadSettings();

    for (const auto& option : options)
    {
        toolbar.*option.callback = [this, option] (bool enabled)
        {
            audioProcessor.appState.*option.member = enabled;
            setSettingValue (option.key.name, enabled);
        };

        audioProcessor.appState.*option.member = settings::readSetting (*settingsNow, option.key);
    }
}

//==============================================================================
void HarvaneAudioProcessorEditor::refreshPanelThemes()
{
    toolbar.refreshTheme();
    sidebar.refreshTheme();
    progression.refreshTheme();
    suggestions.refreshTheme();
    chordPicker.refreshTheme();
}

void HarvaneAudioProcessorEditor::applyTheme (bool dark)
{
    darkMode = dark;
    toolbar.darkTheme = dark;
    refreshPanelThemes();
    layoutPanels();
    content.repaint();
    repaint();
    setSettingValue (settings::darkMode.name, dark);
}

void HarvaneAudioProcessorEditor::setInterfaceScale (float scale)
{
    applyInterfaceScale (scale);
    setSettingValue (settings::editorScale.name, (double) uiScale);
    fitWindowOnScreen();
}

void HarvaneAudioProcessorEditor::applyInterfaceScale (float scale)
{
    uiScale = std::isfinite (scale) ? juce::jlimit (0.5f, 3.0f, scale) : 1.0f;
    setSize (juce::roundToInt ((float) defaultWidth * uiScale), juce::roundToInt ((float) defaultHeight * uiScale));
    resized();
}

//==============================================================================
void HarvaneAudioProcessorEditor::restoreLayoutFromProcessor()
{
    // A damaged or hand-edited host state must not open an unusable window: the same ranges as
    // the settings file apply, and a scale that is not a number opens at 1.
    const auto& p = audioProcessor;
    uiScale = std::isfinite (p.editorScale) ? juce::jlimit (0.5f, 3.0f, p.editorScale) : 1.0f;
    progressionHeight = juce::jlimit (60, 2000, (int) p.progressionHeight);
    pickerHeight = juce::jlimit (60, 2000, (int) p.pickerHeight);
    pickerHeightSaved = juce::jlimit (60, 2000, (int) p.pickerHeightSaved);
    wantedHeightsSeen.clear();

    sidebar.width = juce::jlimit (SidebarComponent::minimumWidth, SidebarComponent::maximumWidth, (int) p.sidebarWidth);

    if (sidebar.collapsed != p.sidebarCollapsed)
        sidebar.setCollapsed (p.sidebarCollapsed);

    suggestionsCollapsed = p.suggestionsCollapsed;
    pickerCollapsed = p.pickerCollapsed;
    progressionSplitter.collapsed = suggestionsCollapsed;
    pickerSplitter.collapsed = pickerCollapsed;
    progressionSplitter.repaint();
    pickerSplitter.repaint();

    setSize (juce::roundToInt ((float) defaultWidth * uiScale), juce::roundToInt ((float) defaultHeight * uiScale));
    resized();

    const int storedLogicalHeight = juce::jlimit (0, 4000, (int) p.logicalHeight);

    if (storedLogicalHeight > 0)
        lastLogicalHeight = storedLogicalHeight;
}

void HarvaneAudioProcessorEditor::restorePatternFromEngine()
{
    // The editor's copy is what the pattern button, the export, the drag-out and "Confirm
    // Pattern" go by, so it is the engine's pattern or none at all.
    auto pattern = audioProcessor.playbackEngine.getCapturedPattern();
    const bool held = ! pattern.notes.empty();

    currentPattern = held ? std::move (pattern) : CapturedPattern {};
    patternActive = held;

    // A recording under way or a take waiting in "Confirm Pattern" keeps the settings it is
    // made with; the pattern button goes back to the confirmed pattern's (dropPendingPattern).
    if (held && ! pendingPattern.has_value() && captureOverlay == nullptr)
        recordSettings = PatternRecordSettings::of (currentPattern);

    colourPatternButton (held && audioProcessor.playbackEngine.patternEnabled.load());
}

void HarvaneAudioProcessorEditor::followRestoredState()
{
    // The host replaced the state this window was built from: the layout and the pattern are
    // taken again as on opening (the panels follow the model by themselves). The restored
    // layout is the one the window had when it was saved, so no resize may share out the
    // difference to the size this window has now, and no pass copies the layout back into the
    // processor before the window shows the restored one.
    layoutReady = false;
    lastLogicalHeight = 0;
    restoreLayoutFromProcessor();
    layoutReady = true;

    restorePatternFromEngine();
}

void HarvaneAudioProcessorEditor::colourPatternButton (bool active)
{
    toolbar.setPatternActive (active);
    toolbar.patternButton.repaint();
}

void HarvaneAudioProcessorEditor::installModelBridges()
{
    auto& model = audioProcessor.appState;
    auto& engine = audioProcessor.playbackEngine;

    model.getBpm = [this]
    {
        if (auto* tempo = audioProcessor.parameters.getRawParameterValue (ParameterIds::tempo))
            return tempo->load();

        return 0.0f;
    };

    model.setBpm = [this] (float bpm)
    {
        if (auto* tempo = audioProcessor.parameters.getParameter (ParameterIds::tempo))
            tempo->setValueNotifyingHost (tempo->convertTo0to1 (juce::jlimit (40.0f, 240.0f, bpm)));
    };

    model.getCapturedPattern = [&engine] { return engine.getCapturedPattern(); };

    model.setCapturedPattern = [this, &engine] (const CapturedPattern& pattern)
    {
        if (pattern.isEmpty())
        {
            currentPattern = CapturedPattern {};
            patternActive = false;
            engine.patternEnabled.exchange (false);
            engine.clearCapturedPattern();
            colourPatternButton (false);
            return;
        }

        currentPattern = pattern;
        recordSettings = PatternRecordSettings::of (pattern);
        patternActive = true;
        engine.setCapturedPattern (CapturedPattern (pattern));
        engine.patternEnabled.exchange (true);
        colourPatternButton (true);
    };

    model.getMelodyEvents = [&engine]
    {
        std::vector<SavedMelodyEvent> events;

        for (const auto& event : engine.getMelodyEvents())
        {
            const bool on = event.message.isNoteOn();
            events.push_back ({ event.beat, on, event.message.getNoteNumber(), on ? (int) event.message.getVelocity() : 0 });
        }

        return events;
    };

    model.setMelodyEvents = [&engine] (const std::vector<SavedMelodyEvent>& events)
    {
        engine.setMelodyEvents (melodyEventsForEngine (events));
    };
}

std::vector<BeatMidiEvent> melodyEventsForEngine (const std::vector<SavedMelodyEvent>& events)
{
    constexpr int melodyChannel = 2;
    std::vector<BeatMidiEvent> messages;
    messages.reserve (events.size());

    // A stored note-on always sounds: its velocity 0 would read as a note-off. Muting the melody
    // is the melody-velocity setting's job.
    for (const auto& event : events)
        messages.push_back ({ event.beat,
                              event.on ? juce::MidiMessage::noteOn (melodyChannel, event.note & 0x7F,
                                                                    (juce::uint8) juce::jlimit (1, 127, event.velocity))
                                       : juce::MidiMessage::noteOff (melodyChannel, event.note & 0x7F, (juce::uint8) 0) });

    // The engine puts them in its one order (by beat, note-offs first at equal beats).
    return messages;
}

//==============================================================================
void HarvaneAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (darkMode ? 0xFF22242Eu : 0xFFFAF6EEu));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 12.0f);
}


void HarvaneAudioProcessorEditor::parentHierarchyChanged()
{
    if (! windowStyled)
        styleStandaloneWindow();
}

void HarvaneAudioProcessorEditor::styleStandaloneWindow()
{
    // The toolbar doubles as the title bar and the window's corners are the editor's rounded
    // ones, so the standalone window loses its frame.
    auto* window = dynamic_cast<juce::DocumentWindow*> (getTopLevelComponent());

    if (window == nullptr)
        return;

    // The window is styled while the wrapper is still putting it together, and losing the title
    // bar lays the content out against the window's passing size: the editor may be squeezed to
    // its minimum and grown back. That is no resize by the user, so the panel heights it would
    // share out are kept.
    const auto keptLayout = std::make_tuple (progressionHeight, pickerHeight, pickerHeightSaved, lastLogicalHeight);

    // The content keeps its size; the window shrinks by the title bar it no longer has.
    auto* contentComponent = window->getContentComponent();
    const auto contentSize = contentComponent != nullptr ? contentComponent->getLocalBounds()
                                                         : juce::Rectangle<int>();

    window->setTitleBarHeight (0);

    if (window->isUsingNativeTitleBar())
        window->setUsingNativeTitleBar (false);

    if (contentComponent != nullptr)
    {
        const auto border = window->getContentComponentBorder();
        window->setSize (contentSize.getWidth() + border.getLeftAndRight(),
                         contentSize.getHeight() + border.getTopAndBottom());
    }

    window->setOpaque (false);
    window->setBackgroundColour (juce::Colours::transparentBlack);

    windowStyled = true;

    std::tie (progressionHeight, pickerHeight, pickerHeightSaved, lastLogicalHeight) = keptLayout;
    wantedHeightsSeen.clear();
    resized();

    // A scale kept from a larger display: fitted now, before the wrapper places the window, and
    // again once the wrapper has finished it (its resizable border comes last).
    fitWindowOnScreen();
    juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<HarvaneAudioProcessorEditor> (this)]
    {
        if (safeThis != nullptr)
            safeThis->fitWindowOnScreen();
    });
}

} // namespace harvane
