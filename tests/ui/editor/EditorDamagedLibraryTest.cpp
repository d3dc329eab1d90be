// A damaged library entry (a pattern or chord length of a billionth or a billion beats, or no
// number at all) loads, plays and sounds in bounded time through the real window and
// processor, and the file itself is left as it was.

#include "EditorTestSupport.h"

namespace harvane::test
{
namespace
{

juce::String libraryText (const juce::String& patternBeats, const juce::String& chordBeats)
{
    return "<Saved><SavedProgression id=\"e\" name=\"damaged\">"
           "<Chord root=\"C\" quality=\"maj\" duration=\"" + chordBeats + "\"/>"
           "<Chord root=\"F\" quality=\"maj\" duration=\"" + chordBeats + "\"/>"
           "<Pattern totalBeats=\"" + patternBeats + "\" bars=\"1\" tsNum=\"4\" tsDen=\"4\"><Notes>"
           "<Note start=\"0\" duration=\"1\" midi=\"60\" velocity=\"100\" voiceIndex=\"0\"/>"
           "<Note start=\"0.5\" duration=\"1\" midi=\"64\" velocity=\"90\" voiceIndex=\"1\"/>"
           "</Notes><CCs><CC beat=\"0\" num=\"64\" value=\"127\"/></CCs></Pattern>"
           "</SavedProgression></Saved>";
}

} // namespace

TEST_F (EditorTest, ADamagedPatternOrChordLengthLoadsAndPlaysInBoundedTime)
{
    struct Case { const char* patternBeats; const char* chordBeats; };

    const Case cases[] = {
        { "0.001", "4" }, { "1e-9", "4" }, { "nan", "4" }, { "1e9", "4" },
        { "4", "1e-9" }, { "4", "1e9" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("pattern ") + c.patternBeats + ", chords " + c.chordBeats);
        const auto text = libraryText (c.patternBeats, c.chordBeats);
        ASSERT_TRUE (data.folder.createDirectory());
        ASSERT_TRUE (data.libraryFile().replaceWithText (text));

        const auto started = juce::Time::getMillisecondCounterHiRes();
        auto& p = makeProcessor();
        open();
        p.appState.loadSavedProgression ("e");

        // Read within what the program itself makes.
        const auto pattern = p.playbackEngine.getCapturedPattern();
        ASSERT_EQ (pattern.notes.size(), 2u);
        EXPECT_GE (pattern.totalBeats, 1.0 / 16.0);
        EXPECT_LE (pattern.totalBeats, 512.0);
        ASSERT_EQ (p.appState.progression.size(), 2u);

        for (const auto& chord : p.appState.progression)
        {
            EXPECT_GE (chord.duration, 1.0f / 16.0f);
            EXPECT_LE (chord.duration, 1024.0f);
        }

        p.setRateAndBufferSizeDetails (44100.0, 512);
        p.prepareToPlay (44100.0, 512);
        p.parameters.getParameter (ParameterIds::outputMode)->setValueNotifyingHost (0.0f);   // MIDI only
        p.playbackEngine.playProgression (std::vector<Chord> (p.appState.progression));

        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;
        auto struck = 0;

        for (int block = 0; block < 40; ++block)
        {
            midi.clear();
            p.processBlock (audio, midi);

            for (const auto metadata : midi)
                struck += metadata.getMessage().isNoteOn() ? 1 : 0;
        }

        EXPECT_GT (struck, 0) << "the entry sounds";

        // A guard against the runaway tiling that took minutes or ran out of memory, not a
        // measure of speed (the benchmarks keep that).
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 10000.0);

        close();
        EXPECT_EQ (data.libraryFile().loadFileAsString(), text) << "the file is not rewritten";
    }
}

} // namespace harvane::test
