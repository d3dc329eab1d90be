/*
 * Tests the first-run interface tour: when it appears, how its steps move and what each step
 * highlights. The editor starts the tour from a check it posts while opening, so openAndSettle
 * runs messages before tourOverlay is inspected. A marker file written when a tour starts keeps
 * later opens from showing it again. Tests that need a tour without the first-run path write the
 * marker first and call startTour themselves. tourOverlay becomes null once the tour finishes or
 * is skipped.
 */
#include "ui/editor/EditorTestSupport.h"

#include "state/SettingsFile.h"

namespace harvane::test
{
namespace
{

using Editor = HarvaneAudioProcessorEditor;

class EditorTourTest  : public EditorTest
{
protected:
    /** Opens the editor and lets its posted first-run check run. */
    Editor& openAndSettle()
    {
        auto& e = open();
        runMessagesFor (30);
        return e;
    }

    bool tourMarkerWritten() const    { return markerFile (tourMarkerName).existsAsFile(); }
};

TEST_F (EditorTourTest, TheFirstStartShowsEveryStepOfThisProgramOnce)
{
    // The plug-in has nine steps and the standalone eight. In the standalone, Next after MIDI
    // Input goes straight to Pattern Mode instead of Capture MIDI.
    struct ProgramCase
    {
        juce::AudioProcessor::WrapperType wrapper;
        int steps;
        const char* afterMidiInput;
    };

    const ProgramCase programs[] {
        { juce::AudioProcessor::wrapperType_VST3, 9, "Capture MIDI" },
        { juce::AudioProcessor::wrapperType_Standalone, 8, "Pattern Mode" },
    };

    for (const auto& program : programs)
    {
        SCOPED_TRACE (program.steps);
        markerFile (tourMarkerName).deleteFile();
        makeFreshProcessor (program.wrapper);

        auto& e = openAndSettle();
        ASSERT_NE (e.tourOverlay, nullptr);
        auto& tour = *e.tourOverlay;
        EXPECT_TRUE (tourMarkerWritten());
        EXPECT_EQ (tour.getBounds(), e.getLocalBounds());
        EXPECT_EQ (tour.stepCount, program.steps);
        EXPECT_EQ (tour.title, "Welcome to Harvane!");
        EXPECT_FALSE (tour.previousButton.isVisible());
        EXPECT_TRUE (tour.skipButton.isVisible());
        EXPECT_FALSE (tour.targetArea.isEmpty());

        // Steps are counted from 0, and step 4 is MIDI Input.
        e.showTourStep (4);
        EXPECT_EQ (tour.title, "MIDI Input");
        tour.onNext();
        EXPECT_EQ (tour.title, program.afterMidiInput);

        // Only the first step offers Skip; later steps show Previous in its place.
        e.showTourStep (1);
        EXPECT_TRUE (tour.previousButton.isVisible());
        EXPECT_FALSE (tour.skipButton.isVisible());
        tour.onPrevious();
        EXPECT_EQ (tour.stepIndex, 0);
        EXPECT_TRUE (tour.skipButton.isVisible());

        // An index past the end is clamped to the last step, Options. Its Next button reads
        // "Finish" and closes the tour.
        e.showTourStep (99);
        EXPECT_EQ (tour.stepIndex, program.steps - 1);
        EXPECT_EQ (tour.title, "Options");
        EXPECT_EQ (tour.nextButton.getButtonText(), "Finish");
        tour.onNext();
        EXPECT_EQ (e.tourOverlay, nullptr);
        close();

        // The marker was written as the first tour started: no tour at the next start.
        EXPECT_EQ (openAndSettle().tourOverlay, nullptr);
        close();
    }
}

TEST_F (EditorTourTest, ClosingDuringTheFirstTourDoesNotShowItAgain)
{
    openAndSettle();
    ASSERT_NE (editor->tourOverlay, nullptr);
    close();

    auto& e = openAndSettle();
    EXPECT_EQ (e.tourOverlay, nullptr);
    // With no tour, the editor holds only its three usual children, so no hidden overlay is left
    // behind.
    EXPECT_EQ (e.getNumChildComponents(), 3);      // content, tooltips, corner resizer

    // "Watch Tour" starts it anyway, and skipping records it again.
    markerFile (tourMarkerName).deleteFile();
    e.toolbar.onWatchTour();
    ASSERT_NE (e.tourOverlay, nullptr);
    e.tourOverlay->onSkip();
    EXPECT_EQ (e.tourOverlay, nullptr);
    EXPECT_TRUE (tourMarkerWritten());
}

TEST_F (EditorTourTest, TheHighlightFollowsItsControlThroughLayoutChanges)
{
    writeSeenMarker (tourMarkerName, settings::interfaceTourShown.name);
    auto& e = openAndSettle();
    e.startTour();
    e.showTourStep (3);     // "Build A Chord": the picker's chord name
    auto& tour = *e.tourOverlay;

    const auto at1 = tour.targetArea;
    EXPECT_EQ (at1, physicalBounds (e.chordPicker.chordLabel));
    ASSERT_FALSE (at1.isEmpty());

    // Dragging the splitter up by 40 moves the highlight by the same 40, so the target area is
    // worked out again on each layout change.
    e.pickerSplitter.onDrag (-40);
    EXPECT_EQ (tour.targetArea, at1.translated (0, -40));

    e.toolbar.onScale (1.5f);
    EXPECT_EQ (tour.getBounds(), e.getLocalBounds());
    // At scale 1.5 the highlight widens by about 1.5 times, allowing 2 pixels for rounding, and
    // the tour stays on the same step.
    EXPECT_NEAR (tour.targetArea.getWidth(), at1.getWidth() * 1.5, 2.0);
    EXPECT_EQ (tour.stepIndex, 3);

    // A collapsed picker leaves its label without area: the card stands alone.
    e.pickerSplitter.onToggle();
    EXPECT_TRUE (tour.targetArea.isEmpty());
    EXPECT_EQ (tour.title, "Build A Chord");
}

TEST_F (EditorTourTest, EveryStepPointsAtItsControl)
{
    writeSeenMarker (tourMarkerName, settings::interfaceTourShown.name);
    auto& e = openAndSettle();

    const juce::Component* expected[] {
        &e.sidebar.newProgressionButton, &e.progression.titleLabel, &e.suggestions.titleLabel,
        &e.chordPicker.chordLabel, &e.toolbar.midiListenButton, &e.toolbar.captureButton,
        &e.toolbar.patternButton, &e.toolbar.kbdTriggerButton, &e.toolbar.kebabButton,
    };

    // Entries 0 to 8 of tourStepTable each point at their control. Target 9 names no control and
    // yields null.
    for (int target = 0; target < 9; ++target)
        EXPECT_EQ (e.tourTarget (tourStepTable[target].target), expected[target]) << target;

    EXPECT_EQ (e.tourTarget (9), nullptr);
    EXPECT_EQ (e.sidebar.newProgressionButton.getButtonText(), "+  New progression");
    EXPECT_EQ (e.progression.titleLabel.getText(), "Your progression");
}

} // namespace
} // namespace harvane::test
