// The interface tour: its steps, which control each points at, and the first-run rule.

#include "ui/editor/HarvaneAudioProcessorEditor.h"

#include "state/SettingsFile.h"

namespace harvane
{

const TourStep tourStepTable[9] {
    { "Welcome to Harvane!",
      "This tour will briefly guide you through important parts of the interface. This is where you can create new "
      "progressions and where you will see your saved progressions.",
      0 },
    { "Your Progression",
      "This is where you will see your current harmonic progression. You can edit chords by clicking on them and "
      "remove them by clicking the X button on each cell. You can also toggle between open and closed voicing and "
      "enable automatic voice leading. Click between chords to insert new ones or modulate to a new key.",
      1 },
    { "Chord Suggestions",
      "This is where Harvane will show you chord suggestions that could come next in your progression. They are "
      "color-coded based on how they might fit after the last chord. Click to add them to the progression or use the "
      "pencil icon to edit them.",
      2 },
    { "Build A Chord",
      "You can use this area to edit chords or construct your own. You can even play chords in from your keyboard and "
      "add them to your progression.",
      3 },
    { "MIDI Input",
      "When enabled, this allows you to use your MIDI keyboard to play chords and notes into Harvane.",
      4 },
    { "Capture MIDI",
      "Capture MIDI from your DAW timeline and then use Harvane to harmonize melodies or detect the chords.",
      5 },
    { "Pattern Mode",
      "This allows you to record a short pattern using the chord tones from the first chord in your progression. That "
      "pattern will then be automatically applied to all chords in the progression.",
      6 },
    { "Key Trigger Mode",
      "Enable key trigger mode so you can trigger each chord cell in your progression using your MIDI keyboard, with "
      "one key corresponding to one chord cell.",
      7 },
    { "Options",
      "This menu contains important options like capturing or importing MIDI, changing the UI scaling, changing the "
      "theme, and changing playback sounds. You can also replay this tour anytime.",
      8 },
};

namespace
{
    constexpr juce::int64 captureTarget = 5;

    /** The part of a component's area that is really on screen inside the ancestor, in the
        ancestor's coordinates (scaling included): empty when the component or a parent on the
        way is hidden or has been given no room. */
    juce::Rectangle<int> visibleAreaIn (juce::Component& ancestor, juce::Component& component)
    {
        auto area = component.getLocalBounds();

        for (auto* current = &component; current != &ancestor; current = current->getParentComponent())
        {
            if (current == nullptr || ! current->isVisible())
                return {};

            area = area.getIntersection (current->getLocalBounds());

            // Checked before converting: a scaled empty area rounds out to a pixel.
            if (area.isEmpty())
                return {};

            if (auto* parent = current->getParentComponent())
                area = parent->getLocalArea (current, area);
        }

        return area.getIntersection (ancestor.getLocalBounds());
    }
}

juce::Component* HarvaneAudioProcessorEditor::tourTarget (juce::int64 target)
{
    switch (target)
    {
        case 0:  return &sidebar.newProgressionButton;
        case 1:  return &progression.titleLabel;
        case 2:  return &suggestions.titleLabel;
        case 3:  return &chordPicker.chordLabel;
        case 4:  return &toolbar.midiListenButton;
        case 5:  return &toolbar.captureButton;
        case 6:  return &toolbar.patternButton;
        case 7:  return &toolbar.kbdTriggerButton;
        case 8:  return &toolbar.kebabButton;
        default: return nullptr;
    }
}

void HarvaneAudioProcessorEditor::startTour()
{
    // The standalone program has no capture button; the processor says which program this is
    // (the test program is never the standalone one).
    const bool standalone = audioProcessor.wrapperType == juce::AudioProcessor::wrapperType_Standalone;

    tourSteps.clear();

    for (int index = 0; index < (int) std::size (tourStepTable); ++index)
        if (! (standalone && tourStepTable[index].target == captureTarget))
            tourSteps.push_back (index);

    if (tourOverlay == nullptr)
    {
        tourOverlay = std::make_unique<TourOverlay>();
        addAndMakeVisible (*tourOverlay);

        tourOverlay->onNext = [this]
        {
            if (tourStepIndex + 1 < (int) tourSteps.size())
                showTourStep (tourStepIndex + 1);
            else
                finishTour();
        };

        tourOverlay->onPrevious = [this]
        {
            if (tourStepIndex > 0)
                showTourStep (tourStepIndex - 1);
        };

        tourOverlay->onSkip = [this] { finishTour(); };
    }

    tourOverlay->setBounds (getLocalBounds());
    tourOverlay->toFront (false);
    showTourStep (0);
}

void HarvaneAudioProcessorEditor::showTourStep (int position)
{
    if (tourOverlay == nullptr || tourSteps.empty())
        return;

    tourStepIndex = juce::jlimit (0, (int) tourSteps.size() - 1, position);
    const auto& step = tourStepTable[tourSteps[(size_t) tourStepIndex]];

    juce::Rectangle<int> highlight;

    if (auto* target = tourTarget (step.target))
    {
        const auto area = visibleAreaIn (*this, *target);

        if (area.getWidth() >= 1 && area.getHeight() >= 1)
            highlight = tourOverlay->getLocalArea (this, area);
    }

    tourOverlay->setStep (juce::String::fromUTF8 (step.title), juce::String::fromUTF8 (step.body), highlight,
                          tourStepIndex, (int) tourSteps.size());
}

void HarvaneAudioProcessorEditor::finishTour()
{
    if (tourOverlay != nullptr)
    {
        // The overlay's own button may be what called this: it goes once that click is over.
        removeChildComponent (tourOverlay.get());
        std::shared_ptr<TourOverlay> closing (std::move (tourOverlay));
        juce::MessageManager::callAsync ([closing] {});
    }

    writeSeenMarker (tourMarkerName, settings::interfaceTourShown.name);
}

void HarvaneAudioProcessorEditor::showFirstRunTour()
{
    if (hasSeenMarker (tourMarkerName, settings::interfaceTourShown.name))
        return;

    startTour();

    // Recorded as the tour starts: quitting in the middle of it must not show it again.
    writeSeenMarker (tourMarkerName, settings::interfaceTourShown.name);
}

} // namespace harvane
