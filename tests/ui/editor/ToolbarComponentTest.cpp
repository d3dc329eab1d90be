/*
 * Tests the toolbar against a live session and the processor's parameters, through the ToolbarTest
 * fixture. The fixture's build() makes the bar, state() is the session it mirrors, and pump() sits
 * between each change and the checks that depend on it. The checks cover the chips, buttons and
 * tempo field as they follow the session and the parameters, and clicks, typing and drags as they
 * act on them. They also cover the row's layout for each wrapper type and width, and the painted
 * colours in both themes.
 */
#include "ui/editor/ToolbarTestSupport.h"

namespace harvane::test
{
namespace
{

TEST_F (ToolbarTest, ShowsTheKeyMeterPlayAndUndoStateOfTheSession)
{
    auto& bar = build();
    state().clearProgression();
    state().undoStack.clear();
    state().redoStack.clear();
    // A meter of 0/0 is the "no meter" case, which the chip shows as "Free".
    state().setMeter (0, 0);
    pump();

    // With an empty progression and no key override, the chip shows C major with the "(auto)"
    // detail that marks a detected key.
    EXPECT_EQ (bar.keyChip.valueText, "C major");
    EXPECT_EQ (bar.keyChip.detailText, "(auto)");
    EXPECT_EQ (bar.meterChip.valueText, "Free");
    EXPECT_FALSE (bar.playButton.isEnabled());
    EXPECT_FALSE (bar.undoButton.available);
    EXPECT_FALSE (bar.redoButton.available);

    // Any override drops the "(auto)" detail. The chord makes the progression non-empty, which is
    // what enables Play.
    state().setKeyOverride (KeyInfo { "Eb", "minor", 1.0 });
    state().setMeter (6, 8);
    state().addChord (Chord ("Eb", "min"));
    pump();
    EXPECT_EQ (bar.keyChip.valueText, "Eb minor");
    EXPECT_EQ (bar.keyChip.detailText, "");
    EXPECT_EQ (bar.meterChip.valueText, "6/8");
    EXPECT_TRUE (bar.playButton.isEnabled());
    EXPECT_TRUE (bar.undoButton.available);
    EXPECT_FALSE (bar.redoButton.available);

    // After one undo the undo button is off, so of the three changes only the added chord left an
    // undo entry. Undoing it empties the progression again, which turns Play off.
    state().undo();
    state().setKeyOverride (std::nullopt);
    pump();
    EXPECT_EQ (bar.keyChip.detailText, "(auto)");
    EXPECT_FALSE (bar.undoButton.available);
    EXPECT_TRUE (bar.redoButton.available);
    EXPECT_FALSE (bar.playButton.isEnabled());
}

TEST_F (ToolbarTest, TheVolumeButtonLooksMutedOnlyWhenNothingCanBeHeard)
{
    auto& bar = build();
    state().clearProgression();
    state().addChord (Chord ("C", "maj"));
    pump();

    // A chord velocity above 0 is always heard. At chord velocity 0, a melody note at a melody
    // velocity above 0 is still heard. Only the rows where neither holds expect muted.
    struct Row { int chordVelocity; int melodyVelocity; bool melodyNote; bool muted; };
    const Row rows[] = {
        { 100, 100, false, false },
        { 0,   100, false, true  },   // no melody: only the chord velocity counts
        { 0,   100, true,  false },   // a melody note at a melody velocity above 0 is heard
        { 0,   0,   true,  true  },
        { 40,  0,   true,  false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.chordVelocity) + " " + juce::String (row.melodyVelocity) + " " + juce::String ((int) row.melodyNote));
        // Writing melodyNote straight into the progression tells nobody, so the explicit
        // sendChangeMessage below is what makes the bar re-read it.
        state().progression.front().melodyNote = row.melodyNote ? "E" : "";
        state().setChordVelocity (row.chordVelocity);
        state().setMelodyVelocity (row.melodyVelocity);
        state().sendChangeMessage();
        pump();
        EXPECT_EQ (bar.volumeButton.muted, row.muted);
    }
}

TEST_F (ToolbarTest, TogglesAndPlayActOnTheSession)
{
    auto& bar = build();
    state().setMidiListenEnabled (true);
    state().setHeldPitchClasses ({ 0, 4, 7 });
    pump();

    // Turning MIDI listen off also clears the held pitch classes that were set above.
    bar.midiListenButton.triggerClick();
    pump();
    EXPECT_FALSE (state().midiListenEnabled);
    EXPECT_TRUE (state().heldPitchClasses.empty());
    EXPECT_FALSE (bar.midiListenButton.active);

    // The click is checked against whatever the starting value was, so the test does not depend on
    // the default for keyboard triggering.
    const auto wasTriggering = state().keyboardTriggerEnabled;
    bar.kbdTriggerButton.triggerClick();
    pump();
    EXPECT_NE (state().keyboardTriggerEnabled, wasTriggering);
    EXPECT_EQ (bar.kbdTriggerButton.active, state().keyboardTriggerEnabled);
    EXPECT_EQ (bar.kbdTriggerButton.findColour (juce::TextButton::buttonColourId),
               toolbarPalette::toggleFill (state().keyboardTriggerEnabled));

    // playClicks is a fixture counter that the bar's Play callback bumps.
    bar.playButton.triggerClick();
    pump();
    EXPECT_EQ (playClicks, 1);

    // setPlaying only relabels the button. No pump is needed between the call and the check.
    bar.setPlaying (true);
    EXPECT_EQ (bar.playButton.getButtonText(), "Playing");
    bar.setPlaying (false);
    EXPECT_EQ (bar.playButton.getButtonText(), "Play");
}

TEST_F (ToolbarTest, TheTempoFieldCommitsAWholeClampedTempoAsOneGesture)
{
    auto& bar = build();
    auto& field = bar.bpmChip.field;
    GestureCounter counter (parameter (ParameterIds::tempo));

    struct Row { const char* typed; const char* shown; float tempo; };
    // 300 clamps down to 240, an empty field falls back to 40, a leading zero is dropped, and 30
    // clamps up to 40. Each row moves the tempo, and each commit must count as exactly one
    // gesture.
    const Row rows[] = { { "300", "240", 240.0f }, { "", "40", 40.0f }, { "072", "72", 72.0f }, { "30", "40", 40.0f } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.typed);
        const auto gesturesBefore = counter.gestures;
        field.setText (row.typed, juce::sendNotification);
        // Losing focus is what commits the typed text. Setting the text alone does not reach the
        // parameter.
        field.onFocusLost();

        EXPECT_EQ (field.getText(), row.shown);
        EXPECT_FLOAT_EQ (rawValue (ParameterIds::tempo), row.tempo);
        EXPECT_EQ (counter.gestures, gesturesBefore + 1);
    }

    // A change from elsewhere shows, rounded to a whole number.
    parameter (ParameterIds::tempo).setValueNotifyingHost (parameter (ParameterIds::tempo).convertTo0to1 (133.0f));
    pump();
    EXPECT_EQ (field.getText(), "133");
}

TEST_F (ToolbarTest, AHostTempoChangeNeverOverwritesWhatTheUserIsTyping)
{
    // Real keyboard focus needs a desktop window, so this test requires a display.
    ASSERT_TRUE (displayReady);
    ScopedKeyboardFocusTurn focusTurn;
    auto& bar = build();
    auto& field = bar.bpmChip.field;
    bar.addToDesktop (0);
    bar.setVisible (true);
    runMessagesFor (50);
    field.grabKeyboardFocus();
    // Focus is granted asynchronously, so the test spins the message loop until the field really
    // has it.
    ASSERT_TRUE (runMessagesUntil ([&] { return field.hasKeyboardFocus (true); }, 60000));

    // The user clears the field and types, one key at a time.
    field.setText ({}, juce::sendNotification);
    pump();

    for (auto digit : { '3', '0', '0' })
        field.keyPressed (juce::KeyPress (digit, {}, (juce::juce_wchar) digit));

    auto& tempo = parameter (ParameterIds::tempo);
    // A host change to 150 arrives while "300" is being typed. It must leave the typed text alone.
    tempo.setValueNotifyingHost (tempo.convertTo0to1 (150.0f));
    pump();
    EXPECT_EQ (field.getText(), "300");

    // Return gives the focus away, which commits.
    field.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // Return drops focus, and the commit on focus loss clamps 300 to 240.
    runMessagesUntil ([&] { return ! field.hasKeyboardFocus (true); }, 10000);
    EXPECT_EQ (field.getText(), "240");
    EXPECT_FLOAT_EQ (rawValue (ParameterIds::tempo), 240.0f);

    bar.removeFromDesktop();
}

TEST_F (ToolbarTest, TheTriggerFieldColoursNoteNamesAndStoresWhateverItHolds)
{
    auto& bar = build();
    auto& editor = bar.triggerField.editor;

    struct Row { const char* text; bool valid; };
    // Valid means a note name with an octave that lands between MIDI note 0 and 127.
    const Row rows[] = {
        { "F#3", true }, { "c3", true }, { "C-2", true },      // C-2 is note 0
        { "C", false }, { "C9", false }, { "C-3", false },     // no octave, above 127, below 0
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.text);
        editor.setText (row.text, juce::sendNotification);
        pump();
        EXPECT_EQ (hex (editor.findColour (juce::TextEditor::textColourId)), row.valid ? "FF281C13" : "FFCE5342");

        // The note is stored on focus loss even when it is shown as invalid.
        editor.onFocusLost();
        pump();
        EXPECT_EQ (state().triggerRootNote, row.text);
    }

    // Only note-name characters, at most five, get in.
    editor.setText ({}, juce::sendNotification);
    // x and z are rejected, leaving C#3-12, and the five-character limit then cuts the final 2,
    // giving C#3-1.
    editor.insertTextAtCaret ("Cx#3zz-12");
    EXPECT_EQ (editor.getText(), "C#3-1");

    // A change from elsewhere replaces the text while the field is not being edited.
    state().setTriggerRootNote ("G2");
    pump();
    EXPECT_EQ (editor.getText(), "G2");
}

TEST_F (ToolbarTest, MirrorsOutputModeAndHostSyncAndSyncsAsOneGesture)
{
    auto& bar = build();
    auto& outputMode = parameter (ParameterIds::outputMode);
    outputMode.setValueNotifyingHost (outputMode.convertTo0to1 (0.0f));
    pump();
    EXPECT_EQ (bar.outputChip.valueText, "MIDI only");

    GestureCounter counter (parameter (ParameterIds::hostSync));
    // hostSync is a 0..1 parameter, read here as on when it is at least 0.5.
    const auto before = rawValue (ParameterIds::hostSync) >= 0.5f;
    bar.syncButton.triggerClick();
    pump();
    EXPECT_EQ (rawValue (ParameterIds::hostSync) >= 0.5f, ! before);
    EXPECT_EQ (bar.syncButton.active, ! before);
    // A click must wrap its change in exactly one begin/end gesture.
    EXPECT_EQ (counter.gestures, 1);

    bar.syncButton.triggerClick();
    pump();
    EXPECT_EQ (rawValue (ParameterIds::hostSync) >= 0.5f, before);
}

TEST_F (ToolbarTest, LaysTheRowOutForEachDeliverableAndWidth)
{
    {
        auto& plugIn = build (juce::AudioProcessor::wrapperType_VST3);
        EXPECT_TRUE (plugIn.captureButton.isVisible());
        EXPECT_TRUE (plugIn.syncButton.isVisible());
        // The plug-in's row needs two pixels more than 1280 leaves.
        EXPECT_EQ (plugIn.undoButton.getWidth(), 26);
        EXPECT_EQ (plugIn.undoButton.getX(), plugIn.titleLabel.getRight());
        EXPECT_EQ (plugIn.kebabButton.getRight(), 1280 - 18);
        // The tempo chip is 102 by 30 at y 11, with an 8-pixel gap before the meter chip.
        EXPECT_EQ (plugIn.bpmChip.getBounds(), juce::Rectangle<int> (plugIn.meterChip.getX() - 8 - 102, 11, 102, 30));
    }
    // The look-and-feel is cleared before the toolbar is destroyed. The processor is reset too, so
    // the next build() makes a new one with a different wrapper type.
    toolbar->setLookAndFeel (nullptr);
    toolbar.reset();
    processor.reset();

    auto& standalone = build (juce::AudioProcessor::wrapperType_Standalone);
    EXPECT_FALSE (standalone.captureButton.isVisible());
    EXPECT_FALSE (standalone.syncButton.isVisible());
    EXPECT_EQ (standalone.undoButton.getWidth(), 28);
    // The standalone row has no capture or sync buttons, so the undo button sits 82 pixels after
    // the title and is wider.
    EXPECT_EQ (standalone.undoButton.getX() - standalone.titleLabel.getRight(), 82);

    // Too narrow: the leftmost controls shrink to nothing and nothing overlaps.
    standalone.setSize (600, 52);
    EXPECT_EQ (standalone.undoButton.getWidth(), 0);
    EXPECT_EQ (standalone.redoButton.getWidth(), 0);

    // Every ordered pair of visible children is checked, so any overlap is reported with both
    // bounds.
    for (auto* a : standalone.getChildren())
    {
        for (auto* b : standalone.getChildren())
        {
            if (a != b && a->isVisible() && b->isVisible())
            {
                EXPECT_TRUE (a->getBounds().getIntersection (b->getBounds()).isEmpty())
                    << a->getBounds().toString() << " / " << b->getBounds().toString();
            }
        }
    }
}

TEST_F (ToolbarTest, OnlyTheStandaloneToolbarDragsItsWindow)
{
    for (auto wrapper : { juce::AudioProcessor::wrapperType_Standalone, juce::AudioProcessor::wrapperType_VST3 })
    {
        toolbar.reset();
        processor.reset();
        auto& bar = build (wrapper);
        juce::Component window;
        window.setBounds (100, 100, 1280, 860);
        window.addAndMakeVisible (bar);

        // A drag from (400, 5) by (30, 20) must move a window at (100, 100) to (130, 120), but
        // only for the standalone wrapper.
        const auto press = juce::Point<float> (400.0f, 5.0f);
        const auto now = juce::Time::getCurrentTime();
        bar.mouseDown (mouseEventAt (bar, press.toInt()));
        bar.mouseDrag ({ juce::Desktop::getInstance().getMainMouseSource(), press + juce::Point<float> (30.0f, 20.0f), {},
                         juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &bar, &bar, now, press, now, 1, true });

        const auto moved = wrapper == juce::AudioProcessor::wrapperType_Standalone;
        EXPECT_EQ (window.getPosition(), moved ? juce::Point<int> (130, 120) : juce::Point<int> (100, 100));
        // The window is local to this iteration while the bar belongs to the fixture, so the bar
        // is detached before its parent is destroyed.
        window.removeChildComponent (&bar);
    }
}

TEST_F (ToolbarTest, PaintsItsBackgroundInBothThemes)
{
    auto& bar = build();

    for (auto dark : bothThemes)
    {
        // darkMode is the fixture's theme flag, and refreshTheme makes the bar re-read it.
        darkMode = dark;
        bar.refreshTheme();
        const auto image = paintToImage (bar);
        const auto top = image.getPixelAt (2, 0);
        // The top-row background pixel is compared with a tolerance, but the text and button
        // colours must match exactly.
        EXPECT_TRUE (closeColours (top, juce::Colour (dark ? 0xFF22242E : 0xFFF9F5EC))) << hex (top);
        EXPECT_EQ (hex (bar.titleLabel.findColour (juce::Label::textColourId)), dark ? "FFF1F0EC" : "FF281C13");
        EXPECT_EQ (hex (bar.playButton.findColour (juce::TextButton::buttonColourId)), dark ? "FF92F271" : "FF519160");
    }
}

} // namespace
} // namespace harvane::test
