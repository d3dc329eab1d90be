/*
 * Routes the pattern button: with an active pattern it drops any leftover take and reopens the
 * confirm dialog, otherwise it enters pattern mode. Pattern mode shows a one-time intro overlay
 * before the "Create Pattern" dialog. That dialog is seeded from the tempo parameter, the stored
 * meter, the first rooted chord's name and whether a host is present. On Record its controls are
 * copied into PatternRecordSettings for startPatternRecording.
 */
#include "ui/editor/HarvaneAudioProcessorEditor.h"

#include "state/SettingsFile.h"
#include "ui/common/CreatePatternContent.h"
#include "ui/common/HarvaneDialogOverlay.h"
#include "ui/common/PatternIntroOverlay.h"

namespace harvane
{

void HarvaneAudioProcessorEditor::handlePatternButton()
{
    if (patternActive)
    {
        // Dropping first makes the dialog show the confirmed pattern and resets recordSettings to
        // that pattern's.
        dropPendingPattern();
        showConfirmPatternDialog();
    }
    else
        enterPatternMode();
}

void HarvaneAudioProcessorEditor::enterPatternMode()
{
    if (hasSeenMarker (".patternintro", "patternIntroShown"))
    {
        showCreatePatternDialog();
        return;
    }

    // Recorded before it shows, so a program that ends while it is open never shows it again.
    writeSeenMarker (".patternintro", "patternIntroShown");
    showPatternIntro ([this] { showCreatePatternDialog(); });
}

void HarvaneAudioProcessorEditor::showPatternIntro (std::function<void()> onDone)
{
    // The overlay has no owner that deletes it; it is deleted only in the posted callback below,
    // through the patternIntroOverlay weak pointer.
    auto* overlay = new PatternIntroOverlay (createPatternIntroIllustration());
    patternIntroOverlay = overlay;

    // It lies on the window around the editor, where nothing passes the editor's look down.
    overlay->setLookAndFeel (&lookAndFeel);
    auto* top = getTopLevelComponent();
    top->addAndMakeVisible (overlay);
    overlay->setBounds (top->getLocalBounds());
    overlay->toFront (true);

    // Never deleted from inside its own button's handler: the removal is posted.
    overlay->onDone = [safeThis = juce::Component::SafePointer<HarvaneAudioProcessorEditor> (this), onDone]
    {
        juce::MessageManager::callAsync ([safeThis, onDone]
        {
            if (safeThis == nullptr)
                return;

            // If the overlay is already gone, getComponent gives null and the delete does nothing.
            delete safeThis->patternIntroOverlay.getComponent();

            if (onDone)
                onDone();
        });
    };
}

void HarvaneAudioProcessorEditor::showCreatePatternDialog()
{
    // 120 bpm is used when the tempo parameter is absent.
    auto bpm = 120.0f;

    if (auto* tempo = audioProcessor.parameters.getRawParameterValue (ParameterIds::tempo))
        bpm = tempo->load();

    const auto& model = audioProcessor.appState;
    const auto* firstChord = firstChordWithRoot();
    const auto chordName = firstChord != nullptr ? firstChord->display : juce::String();
    // Recording from the host is offered only when not running standalone.
    const auto dawAvailable = audioProcessor.wrapperType != juce::AudioProcessor::wrapperType_Standalone;
    // A meter part below 1 counts as unset, and 4/4 is shown instead.
    const auto meterSet = model.meterNum >= 1 && model.meterDen >= 1;

    auto createContent = std::make_unique<CreatePatternContent> (bpm, meterSet ? model.meterNum : 4, meterSet ? model.meterDen : 4,
                                                                 chordName, dawAvailable, meterSet);
    // Help reopens the intro with an empty onDone, so closing it only removes the overlay.
    createContent->onHelp = [this] { showPatternIntro ({}); };
    auto* contentPointer = createContent.get();

    patternDialog = HarvaneDialogOverlay::show (this, "Create Pattern", std::move (createContent),
                                                { { "Cancel" }, { "Clear" }, { "Record", true } },
                                                [safeThis = juce::Component::SafePointer<HarvaneAudioProcessorEditor> (this), contentPointer] (int result)
    {
        // Only Record starts recording; Cancel, Clear and dismissal do nothing here.
        if (safeThis == nullptr || result != 2)
            return;

        const auto& c = *contentPointer;

        PatternRecordSettings settings;
        settings.bpm = (float) c.getBpm();
        settings.tsNum = c.meterNumerator;
        settings.tsDen = c.meterDenominator;
        settings.metronome = c.metronome;
        settings.preCount = c.preCount;
        settings.softQuantize = c.softQuantize;
        settings.recordFromDaw = c.getRecordFromDaw();
        settings.bars = c.getBars();
        settings.grouping = c.grouping;

        safeThis->startPatternRecording (settings);
    });
}

} // namespace harvane
