/*
 * Tests how the picker names chords from held keys. The fixture swaps the picker's millisecond
 * clock for the now field so that glow timing is set by each test, and hold publishes the held
 * pitch classes and the lowest note through AppState and then delivers them. Held notes set the
 * chord and its inversion without playing or adding anything, each newly recognised chord restarts
 * the glow, a single note or listening turned off changes nothing, and the glow's envelope is
 * sampled at fixed times.
 */
#include "ui/picker/ChordPickerTestSupport.h"

#include "ui/picker/PickerLooks.h"

namespace harvane::test
{

class ChordPickerHeldNotesTest  : public ChordPickerTest
{
protected:
    ChordPickerHeldNotesTest()
    {
        // The lambda reads now on each call, so a test moves time just by assigning it.
        picker->millisecondCounter = [this] { return now; };
    }

    /** What the processor's timer publishes for the keys held now, delivered to the picker. */
    void hold (std::vector<int> pitchClasses, int lowest)
    {
        state->setHeldPitchClasses (std::move (pitchClasses));
        state->setBassPitchClass (lowest);
        deliver();
    }

    void release()
    {
        // An empty set with -1 for the lowest note stands for no keys held.
        hold ({}, -1);
    }

    // Starting at 10000 lets the tests compare pulseStartMs with 10000 plus the time elapsed.
    juce::uint32 now = 10000;
};

TEST_F (ChordPickerHeldNotesTest, HeldNotesNameTheChordInTheInversionOfTheLowestNote)
{
    hold ({ 0, 4, 7 }, 0);
    EXPECT_EQ (picker->chordLabel.getText(), "C");
    EXPECT_EQ (picker->inversionButton.getButtonText(), "Inv");

    // the same keys played legato from E: only the lowest note changed
    hold ({ 0, 4, 7 }, 4);
    EXPECT_EQ (picker->inversionButton.getButtonText(), "Inv 1");

    hold ({ 2, 5, 9 }, 2);
    // Pitch classes 2, 5 and 9 over 2 are recognised as Dm and its root is lit.
    EXPECT_EQ (picker->chordLabel.getText(), "Dm");
    EXPECT_TRUE (rootButton ("D").isChosen());
    EXPECT_TRUE (played.empty()) << "recognising plays nothing";
    // The progression still holds only its two starting chords.
    EXPECT_EQ (state->progression.size(), 2u);
}

TEST_F (ChordPickerHeldNotesTest, EachNewChordGlowsOnce)
{
    hold ({ 0, 4, 7 }, 0);
    // The glow starts at the clock's value when the chord is recognised, and a timer drives it.
    EXPECT_EQ (picker->pulseStartMs, 10000u);
    EXPECT_TRUE (picker->isTimerRunning());

    now = 10100;
    // A state change that leaves the held chord the same does not restart the glow.
    state->setStatusText ("another change while the chord is held");
    deliver();
    EXPECT_EQ (picker->pulseStartMs, 10000u) << "the same chord does not glow again";

    now = 10200;
    hold ({ 0, 4, 7 }, 7);
    EXPECT_EQ (picker->pulseStartMs, 10200u) << "another inversion is another chord";

    now = 10300;
    release();
    EXPECT_EQ (picker->chordLabel.getText(), "C") << "releasing keeps the chord";

    now = 10400;
    hold ({ 0, 4, 7 }, 7);
    EXPECT_EQ (picker->pulseStartMs, 10400u) << "the same chord played again glows again";
}

TEST_F (ChordPickerHeldNotesTest, ASingleNoteOrListeningOffLeavesThePickerAlone)
{
    click (rootButton ("A"));
    click (qualityButton ("min"));

    // One held note is not a chord, so the picker's Am stays.
    hold ({ 7 }, 7);
    EXPECT_EQ (picker->chordLabel.getText(), "Am");

    // With listening turned off, even a full triad is ignored and no glow timer starts.
    state->midiListenEnabled = false;
    hold ({ 0, 4, 7 }, 0);
    EXPECT_EQ (picker->chordLabel.getText(), "Am");
    EXPECT_FALSE (picker->isTimerRunning());
}

TEST_F (ChordPickerHeldNotesTest, ARecognisedChordReplacesEverythingThePickerHeld)
{
    // The picker first holds a polychord suggestion, shifted up an octave, so every field the
    // recognised chord must clear starts out set.
    picker->showSuggestion (polychordSuggestion());
    click (picker->octaveUpButton);

    // Pitch classes 7, 11, 2 and 5 over 7 are recognised as G7.
    hold ({ 7, 11, 2, 5 }, 7);

    const auto built = picker->buildChord();
    EXPECT_EQ (built.display, "G7");
    // The octave shift of +1 is dropped along with the suggestion's category, numeral and upper
    // chord.
    EXPECT_EQ (built.octave, 0);
    EXPECT_TRUE (built.type.isEmpty());
    EXPECT_TRUE (built.numeral.isEmpty());
    EXPECT_TRUE (built.upperRoot.isEmpty());
    EXPECT_TRUE (picker->lowerStructureSelection.isEmpty());
    EXPECT_EQ (picker->lowerStructureButton.findColour (juce::TextButton::buttonColourId), pickerLooks::inactive.fill.get())
        << "the button is no longer lit";
}

TEST_F (ChordPickerHeldNotesTest, TheGlowFadesInHoldsAndFadesOutOver1820Milliseconds)
{
    // The pulse starts at the clock's 10000, so each sample's elapsed time is added to that.
    picker->startHighlightPulse();

    struct Sample
    {
        juce::uint32 elapsed;
        float pulse;
        bool running;
    };

    // Four samples pin the envelope: half at 60 ms, full at 300 ms, half again at 1220 ms, and
    // zero at 1820 ms, where the timer stops.
    for (const auto& sample : { Sample { 60, 0.5f, true }, Sample { 300, 1.0f, true },
                                Sample { 1220, 0.5f, true }, Sample { 1820, 0.0f, false } })
    {
        SCOPED_TRACE (sample.elapsed);
        now = 10000 + sample.elapsed;
        // The timer callback is called directly, so each sample is computed from the clock value
        // set just before it.
        picker->timerCallback();
        EXPECT_FLOAT_EQ (picker->pulse, sample.pulse);
        EXPECT_EQ (picker->isTimerRunning(), sample.running);
    }
}

} // namespace harvane::test
