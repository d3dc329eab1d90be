/*
 * Checks how the processor saves and restores a project: a round trip of parameters, session and
 * editor layout, how layout values and melody events are read, whether a pattern comes back, and
 * what happens to non-finite numbers, damaged or random chunks, and saves and restores made from
 * another thread. Four helpers carry data between the processor, raw chunks and value trees, so
 * tests can either save a real state or hand-build a tree with whatever shape they need and feed
 * it to setStateInformation. Most tests build a processor with makeProcessor and call
 * processor.reset() before building another, so each restore lands in a freshly constructed
 * instance.
 */
#include "audio/PlaybackHarness.h"
#include "audio/ProcessorTestSupport.h"
#include "state/ValueTreeDataCheck.h"
#include "theory/ChordRealisation.h"
#include "ui/UiTestSupport.h"

#include <atomic>
#include <thread>

namespace harvane::test
{
namespace
{

// Returns the chunk a host would store; tests compare these blocks byte for byte, so equal blocks
// mean identical saved state.
juce::MemoryBlock stateOf (HarvaneAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

// Serialises a hand-built tree the way a chunk is stored, so tests can restore trees the processor
// would never write itself.
juce::MemoryBlock chunkOf (const juce::ValueTree& root)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream stream (block, false);
    root.writeToStream (stream);
    return block;
}

// Reads a chunk back into a tree so a test can look at children such as "Pattern" or "Harvane";
// unreadable data gives an invalid tree.
juce::ValueTree treeOf (const juce::MemoryBlock& block)
{
    return juce::ValueTree::readFromData (block.getData(), block.getSize());
}

void restore (HarvaneAudioProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), (int) block.getSize());
}

// Every value set here differs from a new processor's, so a match after reopening can only come
// from the restore.
TEST_F (ProcessorTest, AReopenedProjectRestoresParametersSessionAndLayout)
{
    auto& p = makeProcessor();
    p.parameters.getParameter (ParameterIds::tempo)->setValueNotifyingHost (0.5f);          // 140 BPM
    p.parameters.getParameter (ParameterIds::outputMode)->setValueNotifyingHost (0.5f);     // "Synth only"
    p.parameters.getParameter (ParameterIds::hostSync)->setValueNotifyingHost (1.0f);
    p.appState.addChord (Chord ("F", "maj7"));
    p.appState.setMeter (3, 4);
    p.editorScale = 1.25f;
    p.progressionHeight = 333;
    p.sidebarCollapsed = true;
    p.sidebarWidth = 150;
    p.logicalHeight = 900;

    const auto saved = stateOf (p);
    // Drops the first instance so the restore lands in one that starts from construction defaults,
    // as in a new host session.
    processor.reset();
    auto& reopened = makeProcessor();
    restore (reopened, saved);
    // Lets any change messages the restore posted be delivered before the model is checked.
    reopened.appState.dispatchPendingMessages();

    EXPECT_EQ (tempoParameter(), 140.0f);
    EXPECT_EQ (reopened.tempoBpm.load(), 140.0f);
    EXPECT_EQ (reopened.outputModeIndex.load(), 1);
    EXPECT_TRUE (reopened.hostSyncEnabled.load());
    // A new processor's own progression plus the added Fmaj7 makes three chords, so the added one
    // sits at index 2.
    ASSERT_EQ (reopened.appState.progression.size(), 3u);
    EXPECT_EQ (reopened.appState.progression[2].display, "Fmaj7");
    EXPECT_EQ (reopened.appState.meterNum, 3);
    EXPECT_EQ (reopened.editorScale, 1.25f);
    EXPECT_EQ (reopened.progressionHeight, 333);
    EXPECT_TRUE (reopened.sidebarCollapsed);
    EXPECT_EQ (reopened.sidebarWidth, 150);
    EXPECT_EQ (reopened.logicalHeight, 900);
    EXPECT_TRUE (reopened.stateRestored.load() && reopened.hostTempoAdopted.load());
    // Saving again yields the same bytes, so nothing the save writes is lost on the way back.
    EXPECT_EQ (stateOf (reopened), saved);
}

TEST_F (ProcessorTest, LayoutValuesAreTakenAsStoredUnlessTheyAreNoNumber)
{
    // Each row writes one property into a lone "EditorUI" child, then reads the field it lands in
    // through the lambda and compares it with the expected value.
    struct Row { const char* property; juce::var stored; std::function<double (const HarvaneAudioProcessor&)> read; double expected; };
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto inf = std::numeric_limits<double>::infinity();

    // Finite values are kept even out of range, non-finite ones give the defaults (1.0, 208),
    // 1e300 saturates the int width at its maximum, text gives 0 and 7 reads as true.
    const std::vector<Row> rows {
        { "scale",             2.5,   [] (auto& p) { return p.editorScale; }, 2.5 },    // the editor clamps later
        { "scale",             nan,   [] (auto& p) { return p.editorScale; }, 1.0 },
        { "scale",             -inf,  [] (auto& p) { return p.editorScale; }, 1.0 },
        { "sidebarWidth",      5000,  [] (auto& p) { return p.sidebarWidth; }, 5000 },
        { "sidebarWidth",      nan,   [] (auto& p) { return p.sidebarWidth; }, 208 },
        { "sidebarWidth",      1e300, [] (auto& p) { return p.sidebarWidth; }, std::numeric_limits<int>::max() },
        { "logicalHeight",     "tall", [] (auto& p) { return p.logicalHeight; }, 0 },
        { "pickerCollapsed",   7,     [] (auto& p) { return p.pickerCollapsed; }, 1 },
        // A layout without the panel height gets 160, not the constructor's 180.
        { "sidebarCollapsed",  0,     [] (auto& p) { return p.progressionHeight; }, 160 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.property) + " = " + row.stored.toString());
        auto& p = makeProcessor();
        juce::ValueTree root ("HarvaneRoot");
        juce::ValueTree layout ("EditorUI");
        layout.setProperty (row.property, row.stored, nullptr);
        root.appendChild (layout, nullptr);
        restore (p, chunkOf (root));
        EXPECT_DOUBLE_EQ (row.read (p), row.expected);
        // Each row restores into a new processor, so no value carries over from the row before.
        processor.reset();
    }

    // Without "EditorUI" the layout stays as it is.
    auto& p = makeProcessor();
    // 444 is not a value a restore would supply here, so seeing it afterwards shows the layout was
    // left alone.
    p.progressionHeight = 444;
    restore (p, chunkOf (juce::ValueTree ("HarvaneRoot")));
    EXPECT_EQ (p.progressionHeight, 444);
    EXPECT_TRUE (p.stateRestored.load()) << "any valid tree is accepted, whatever its root";
}

TEST_F (ProcessorTest, ARestoredProjectPlaysThroughAPatternOnlyWhenItWasSavedWithOne)
{
    // Host undo, a preset or A/B comparison bring back a state saved without a pattern into an
    // instance playing one: the chords play as they did when it was saved, as block chords.
    const Chord chord ("C", "maj");
    // Both chunks come from one instance, the first taken before the pattern is set, so the
    // pattern is their only difference.
    juce::MemoryBlock withoutPattern, withPattern;

    {
        auto& saving = makeProcessor();
        saving.appState.replaceProgression ({ chord });
        saving.appState.dispatchPendingMessages();
        withoutPattern = stateOf (saving);
        saving.playbackEngine.setCapturedPattern (patternOf (4.0, { { 0.0, 1.0, 60, 100, 0, 0 } }));
        saving.playbackEngine.patternEnabled = true;
        withPattern = stateOf (saving);
    }

    auto blockChord = chordToMidiNotes (chord, false);
    std::sort (blockChord.begin(), blockChord.end());

    // The expected notes are the pattern's single note 60 when a pattern is saved, otherwise the
    // sorted notes of the block chord.
    struct Step { const char* what; const juce::MemoryBlock& chunk; std::vector<int> struck; bool saysPattern; };
    const Step steps[] {
        { "saved with a pattern", withPattern, { 60 }, true },
        { "saved without", withoutPattern, blockChord, false },
        { "with a pattern again", withPattern, { 60 }, true },
    };

    auto& p = makeProcessor();
    prepare (44100.0, 512);
    // Note-ons are read from the MIDI buffer, so output must go there.
    p.parameters.getParameter (ParameterIds::outputMode)->setValueNotifyingHost (0.0f);    // "MIDI only"

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        restore (p, step.chunk);
        p.appState.dispatchPendingMessages();
        EXPECT_EQ (p.playbackEngine.patternEnabled.load(), step.saysPattern);

        p.playbackEngine.playProgression (std::vector<Chord> (p.appState.progression));
        juce::MidiBuffer midi;
        process (midi, 512);
        // Stopping and rendering one more block leaves nothing sounding when the next step
        // restores.
        p.playbackEngine.stop();
        process (512);

        std::vector<int> struck;

        for (const auto metadata : midi)
            if (const auto message = metadata.getMessage(); message.isNoteOn())
                struck.push_back (message.getNoteNumber());

        std::sort (struck.begin(), struck.end());
        EXPECT_EQ (struck, step.struck);

        // Saved again, it says the same.
        EXPECT_EQ (treeOf (stateOf (p)).getChildWithName ("Pattern").isValid(), step.saysPattern);
    }
}

// Each "Ev" child carries a beat "b", a note "n" and optional "on" and "v"; the events read back
// are checked as text.
TEST_F (ProcessorTest, MelodyEventsAreReadSafelyFromAProject)
{
    auto& p = makeProcessor();
    juce::ValueTree root ("HarvaneRoot");
    juce::ValueTree melody ("Melody");

    auto add = [&melody] (std::initializer_list<std::pair<const char*, juce::var>> properties)
    {
        juce::ValueTree ev ("Ev");

        for (const auto& [name, value] : properties)
            ev.setProperty (name, value, nullptr);

        melody.appendChild (ev, nullptr);
    };

    add ({ { "b", 2.0 }, { "on", 0 }, { "n", 64 } });
    add ({ { "b", 1.0 }, { "n", 200 }, { "v", 0 } });        // note-on by default, note 72, velocity 1
    add ({ { "b", -1.0 }, { "n", 60 } });                     // before the start: dropped
    add ({ { "b", std::numeric_limits<double>::quiet_NaN() }, { "n", 60 } });
    add ({ { "b", 3.0 }, { "n", std::numeric_limits<double>::infinity() } });   // note 60
    root.appendChild (melody, nullptr);
    restore (p, chunkOf (root));

    std::vector<juce::String> events;

    for (const auto& e : p.playbackEngine.getMelodyEvents())
        events.push_back (juce::String (e.beat) + (e.message.isNoteOn() ? " on " : " off ") + juce::String (e.message.getNoteNumber())
                          + " " + juce::String (e.message.getVelocity()) + " ch" + juce::String (e.message.getChannel()));

    // The list comes out ordered by beat rather than by insertion, every event is on channel 2,
    // and both the NaN-beat and the negative-beat events are absent.
    EXPECT_EQ (events, (std::vector<juce::String> { "1 on 72 1 ch2", "2 off 64 0 ch2", "3 on 60 100 ch2" }));
}

TEST_F (ProcessorTest, NumbersThatAreNoFiniteNumberInAProjectGiveTheDefaults)
{
    auto& p = makeProcessor();
    p.parameters.getParameter (ParameterIds::tempo)->setValueNotifyingHost (0.5f);   // 140 BPM
    p.appState.setMeter (3, 4);
    const auto saved = treeOf (stateOf (p));
    processor.reset();

    // Each pass writes one non-finite value into every parameter, the chord velocity, the meter
    // numerator and the first chord's duration, leaving the rest of the saved tree intact.
    for (const double damage : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity() })
    {
        SCOPED_TRACE (damage);
        auto root = saved.createCopy();

        // Iterating the "Harvane" child visits each stored parameter in turn.
        for (auto parameter : root.getChildWithName ("Harvane"))
            parameter.setProperty ("value", damage, nullptr);

        auto session = root.getChildWithName ("HarvaneState");
        session.setProperty ("chordVelocity", damage, nullptr);
        session.setProperty ("meterNum", damage, nullptr);
        session.getChildWithName ("Progression").getChild (0).setProperty ("duration", damage, nullptr);

        auto& reopened = makeProcessor();
        restore (reopened, chunkOf (root));
        reopened.appState.dispatchPendingMessages();

        // 96 BPM, output mode 2 and host sync off are the defaults each damaged parameter falls
        // back to, not the saved 140 BPM.
        EXPECT_EQ (tempoParameter(), 96.0f);
        EXPECT_EQ (reopened.tempoBpm.load(), 96.0f);
        EXPECT_EQ (reopened.outputModeIndex.load(), 2);
        EXPECT_FALSE (reopened.hostSyncEnabled.load());
        EXPECT_EQ (reopened.appState.chordVelocity, 100);
        // The meter numerator becomes 0, neither the damaged value nor the 3 saved before it.
        EXPECT_EQ (reopened.appState.meterNum, 0);
        EXPECT_EQ (reopened.appState.progression[0].duration, 4.0f);

        // Nothing that is no number goes back into the project.
        for (const auto& parameter : treeOf (stateOf (reopened)).getChildWithName ("Harvane"))
            EXPECT_TRUE (std::isfinite ((double) parameter.getProperty ("value"))) << parameter.getProperty ("id").toString();

        processor.reset();
    }
}

// Every row must be refused, and after all of them the processor saves exactly what it did before.
TEST_F (ProcessorTest, DamagedOrHostileChunksChangeNothing)
{
    auto& p = makeProcessor();
    const auto before = stateOf (p);

    // Builds a chunk one byte per listed value, copying one byte from each int.
    auto bytes = [] (std::initializer_list<int> values)
    {
        juce::MemoryBlock block;

        for (auto v : values)
            block.append (&v, 1);

        return block;
    };

    // Wraps the starting tree in 40 parents, giving 41 nested "Deep" trees.
    juce::MemoryBlock deep;
    {
        juce::ValueTree tree ("Deep");

        for (int depth = 0; depth < 40; ++depth)
        {
            juce::ValueTree parent ("Deep");
            parent.appendChild (tree, nullptr);
            tree = parent;
        }

        deep = chunkOf (tree);
    }

    struct Row { const char* what; juce::MemoryBlock chunk; };
    const std::vector<Row> rows {
        { "empty", {} },
        { "text", juce::MemoryBlock ("not a project", 13) },
        // Root "R", no properties, then a claim of 2^31 - 1 children.
        { "huge child count", bytes ({ 'R', 0, 0, 4, 0xff, 0xff, 0xff, 0x7f }) },
        // One property whose value is an array that claims 2^31 - 1 elements.
        { "huge array", bytes ({ 'R', 0, 1, 1, 'p', 0, 1, 6, 7, 4, 0xff, 0xff, 0xff, 0x7f }) },
        // One property whose binary value claims 2 GB.
        { "huge binary", bytes ({ 'R', 0, 1, 1, 'p', 0, 4, 0xff, 0xff, 0xff, 0x7f, 8 }) },
        { "negative property count", bytes ({ 'R', 0, 0x81, 1, 0 }) },
        { "malformed number", bytes ({ 'R', 0, 9, 1, 2, 3 }) },
        { "unterminated type", bytes ({ 'H', 'a', 'r' }) },
        { "deep nesting", deep },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        restore (p, row.chunk);
        // A refused chunk leaves the restored flag unset.
        EXPECT_FALSE (p.stateRestored.load());
    }

    EXPECT_EQ (stateOf (p), before);
}

TEST_F (ProcessorTest, RandomAndMutatedChunksAreReadInBoundedTime)
{
    auto& p = makeProcessor();
    const auto valid = stateOf (p);
    // A fixed seed makes every run try the same 3000 chunks.
    juce::Random random (20261213);

    for (int round = 0; round < 3000; ++round)
    {
        juce::MemoryBlock chunk;

        // Even rounds try 1 to 64 random bytes; odd rounds overwrite 1 to 4 bytes of a valid chunk
        // and then cut it to a random length.
        if (round % 2 == 0)
        {
            chunk.setSize ((size_t) random.nextInt (64) + 1);

            for (size_t i = 0; i < chunk.getSize(); ++i)
                chunk[i] = (char) random.nextInt (256);
        }
        else
        {
            chunk = valid;

            for (int flips = random.nextInt (4) + 1; --flips >= 0;)
                chunk[(size_t) random.nextInt ((int) chunk.getSize())] = (char) random.nextInt (256);

            // nextInt (size) + 1 lies between 1 and the full size, so a round may keep the whole
            // chunk.
            chunk.setSize ((size_t) random.nextInt ((int) chunk.getSize()) + 1, false);
        }

        restore (p, chunk);
    }

    // Whatever was accepted, the processor still works and still saves a readable chunk.
    p.appState.dispatchPendingMessages();
    const auto after = stateOf (p);
    EXPECT_TRUE (isSafeToReadValueTreeData (after.getData(), after.getSize()));
    // 40 is the tempo the bottom of the parameter's range gives in these tests, so any lower value
    // would be outside it.
    EXPECT_GE (tempoParameter(), 40.0f);
}

TEST_F (ProcessorTest, AHostSavingFromAnotherThreadGetsAConsistentChunkWhileTheUserEdits)
{
    auto& p = makeProcessor();
    std::atomic<bool> done { false };
    std::atomic<int> saves { 0 }, unreadable { 0 };

    // The host thread saves in a loop, counting every save and each one that does not read back as
    // a valid tree.
    std::thread host ([&]
    {
        while (! done.load())
        {
            juce::MemoryBlock chunk;
            p.getStateInformation (chunk);
            ++saves;

            if (! juce::ValueTree::readFromData (chunk.getData(), chunk.getSize()).isValid())
                ++unreadable;
        }
    });

    for (int edit = 0; edit < 200; ++edit)
    {
        p.appState.addChord (Chord (edit % 2 == 0 ? "G" : "D", "7"));
        p.appState.dispatchPendingMessages();
        tick();
    }

    // Keeps pumping messages until the host thread has saved more than ten times, so saves are
    // certain to have run.
    runMessagesUntil ([&] { return saves.load() > 10; });
    done = true;
    host.join();

    EXPECT_EQ (unreadable.load(), 0);

    // The snapshot follows the edits: the last chord is in it.
    juce::MemoryBlock latest;
    // The new processor's two chords plus the 200 added make the 202 expected after reopening.
    std::thread ([&] { p.getStateInformation (latest); }).join();
    processor.reset();
    auto& reopened = makeProcessor();
    reopened.setStateInformation (latest.getData(), (int) latest.getSize());
    reopened.appState.dispatchPendingMessages();
    EXPECT_EQ (reopened.appState.progression.size(), 202u);
}

TEST_F (ProcessorTest, ARestoreFromAnotherThreadIsCarriedOutOnTheMessageThread)
{
    auto& p = makeProcessor();
    p.appState.addChord (Chord ("E", "min"));
    p.appState.dispatchPendingMessages();
    const auto threeChords = stateOf (p);
    p.appState.clearProgression();
    p.appState.dispatchPendingMessages();

    // A restore from a thread that is not the message thread is left for the message thread to
    // carry out.
    std::thread ([&] { restore (p, threeChords); }).join();

    EXPECT_TRUE (p.appState.progression.empty()) << "the model is not touched from the host's thread";

    juce::MemoryBlock asked;
    std::thread ([&] { p.getStateInformation (asked); }).join();
    // Until that happens a save returns the pending chunk byte for byte, so the host sees no
    // half-applied state.
    EXPECT_EQ (asked, threeChords) << "until then the host gets back what it gave";

    // Pumping messages applies the pending restore; runMessagesUntil returns whether the
    // progression reached three chords.
    ASSERT_TRUE (runMessagesUntil ([&] { return p.appState.progression.size() == 3; }));

    // A restore posted just before the processor goes is dropped safely.
    std::thread ([&] { restore (p, threeChords); }).join();
    // The processor is destroyed with a restore still posted, and pumping messages afterwards must
    // finish with nothing to apply it to.
    processor.reset();
    runMessagesFor (20);
}

} // namespace
} // namespace harvane::test
