#include "ui/editor/EditorTestSupport.h"

#include "state/EffectiveKey.h"
#include "ui/progression/ArrowConnector.h"
#include "ui/progression/ChordCard.h"
#include "ui/progression/ProgressionStrip.h"
#include "support/ThreadCpuTime.h"


namespace harvane::test
{
namespace
{

/** An open editor on a processor under host sync with the host's transport playing, into which
    long progressions are loaded from the library. */
class EditorLongProgressionTest  : public EditorTest
{
protected:
    void SetUp() override
    {
        makeProcessor();
        playHead.info.setIsPlaying (true);
        playHead.info.setBpm (120.0);
        playHead.info.setPpqPosition (0.0);
        processor->setPlayHead (&playHead);
        processor->setRateAndBufferSizeDetails (48000.0, 256);
        processor->prepareToPlay (48000.0, 256);
        processor->parameters.getParameter (ParameterIds::hostSync)->setValueNotifyingHost (1.0f);
        open();
        settle();
    }

    void TearDown() override
    {
        close();
        processor->releaseResources();
        processor->setPlayHead (nullptr);
    }

    /** A library entry of n chords with a key change after every 50th and a melody note under
        every chord. */
    static SavedProgression entryOf (int n)
    {
        SavedProgression entry;
        entry.id = juce::Uuid().toString();
        entry.name = "Long";
        entry.folder = "Default";
        double beat = 0.0;

        for (int i = 0; i < n; ++i)
        {
            entry.chords.emplace_back (i % 2 == 0 ? "C" : "G", "maj");

            if (i % 50 == 49)
                entry.keyChanges.push_back ({ chordIdText (entry.chords.back()), KeyInfo { i % 100 == 49 ? "F" : "C", "major", 1.0 } });

            entry.melody.push_back ({ beat, true, 64, 90 });
            entry.melody.push_back ({ beat + 1.0, false, 64, 0 });
            beat += entry.chords.back().duration;
        }

        return entry;
    }

    /** The change message, a timer tick and a block, as the message thread and the host run them. */
    void settle()
    {
        processor->appState.dispatchPendingMessages();
        juce::MidiBuffer midi;
        processor->processBlock (audio, midi);
        playHead.advance (256, 48000.0);
        processor->timerCallback();
    }

    /** Loads the entry from the library into the open editor, adds a chord and undoes it, and
        plays on for a second of ticks; returns the seconds of processor time it took. */
    double secondsToLoadEditAndPlay (const SavedProgression& entry)
    {
        auto& model = processor->appState;
        model.savedProgressions.push_back (entry);
        const auto start = threadCpuMilliseconds() / 1.0e3;

        model.loadSavedProgression (entry.id);
        settle();
        model.addChord (Chord ("D", "min"));
        settle();
        model.undo();
        settle();

        for (int tick = 0; tick < 30; ++tick)
        {
            settle();
            editor->progression.timerCallback();
        }

        const auto seconds = threadCpuMilliseconds() / 1.0e3 - start;
        model.savedProgressions.pop_back();
        return seconds;
    }

    double fastestOf (int runs, const SavedProgression& entry)
    {
        auto fastest = secondsToLoadEditAndPlay (entry);

        for (int run = 1; run < runs; ++run)
            fastest = std::min (fastest, secondsToLoadEditAndPlay (entry));

        return fastest;
    }

    FakePlayHead playHead;
    juce::AudioBuffer<float> audio { 2, 256 };
};

TEST_F (EditorLongProgressionTest, TenThousandChordsTakeTimeInProportionToTheirNumber)
{
    const auto small = entryOf (1000);
    const auto large = entryOf (10000);

    const auto smallSeconds = fastestOf (3, small);
    const auto largeSeconds = fastestOf (2, large);

    // Ten times the chords should take about ten times as long; time that grew with the square
    // of their number would take a hundred times. The bound leaves room for a slow, busy machine
    // and for the larger progression fitting the processor's caches less well.
    EXPECT_LT (largeSeconds, 40.0 * smallSeconds) << "1,000 chords: " << smallSeconds << " s, 10,000 chords: " << largeSeconds << " s";

    // And the window shows the whole progression with every chord's key.
    auto& strip = *editor->progression.strip;
    ASSERT_EQ (strip.cards.size(), 10000);
    EXPECT_EQ (strip.cards[49]->key.root, "C");
    EXPECT_EQ (strip.cards[50]->key.root, "F");
    EXPECT_EQ (strip.cards[9999]->key.root, "F");
    ASSERT_TRUE (strip.arrows[49]->keyChange.has_value());
    EXPECT_EQ (strip.arrows[49]->keyChange->root, "F");
    EXPECT_FALSE (strip.arrows[50]->keyChange.has_value());
}

} // namespace
} // namespace harvane::test
