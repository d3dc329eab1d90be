#include "ui/editor/EditorTestSupport.h"

#include "theory/Glyphs.h"
#include "ui/picker/SuggestionList.h"

namespace harvane::test
{
namespace
{

/** An open editor whose progression is empty, in a key the musician chose. */
class EditorChordNamesTest  : public EditorTest
{
protected:
    void openIn (const KeyInfo& key)
    {
        makeProcessor();
        processor->appState.clearProgression();
        processor->appState.setKeyOverride (key);
        open();
        settle();
    }

    /** Lets the model's change messages reach the panels: the suggestion list is rebuilt when
        one arrives. */
    static void settle()
    {
        ASSERT_TRUE (runPendingMessages());
    }

    juce::StringArray cardsWithNumeral (const juce::String& numeral) const
    {
        juce::StringArray displays;

        for (auto* item : editor->suggestions.list->items)
            if (item->suggestion.numeral == numeral)
                displays.add (item->suggestion.display);

        return displays;
    }
};

TEST_F (EditorChordNamesTest, SuggestionCardsAndHeldChordsAreNamedByTheirNumeral)
{
    openIn ({ "G", "major", 1.0 });

    processor->appState.setFilter ("secondary");
    settle();
    EXPECT_EQ (cardsWithNumeral ("V7/N"), juce::StringArray ("Eb7"));

    // Bb, D and F held on a MIDI keyboard: the borrowed ♭III of G major. The keys go through
    // the processor's audio thread as a keyboard's do; its timer publishes what is held.
    processor->appState.setMidiListenEnabled (true);
    // The audio thread listens once the processor's timer has passed the setting on.
    ASSERT_TRUE (runMessagesUntil ([this] { return processor->midiListenEnabled.load(); }, 60000));
    processor->prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> audio (2, 256);
    juce::MidiBuffer keys;

    for (const auto note : { 46, 50, 53 })
        keys.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 90), 0);

    processor->processBlock (audio, keys);

    // The picker names what is held on its own timer, which may wait long on a loaded machine;
    // the wait ends as soon as the name is there.
    runMessagesUntil ([this] { return editor->chordPicker.chordLabel.getText() == "Bb"; }, 60000);
    EXPECT_EQ (editor->chordPicker.chordLabel.getText(), "Bb")
        << "pitch classes held: " << processor->appState.heldPitchClasses.size()
        << ", listening: " << processor->appState.midiListenEnabled
        << ", editing a chord: " << editor->chordPicker.editingChordId.has_value();
}

TEST_F (EditorChordNamesTest, PolychordCardsNameTheUpperChordInTheKeyAndKeepThatNameOnceAdded)
{
    // E♭ major writes flats: the chord a fifth above E♭ is B♭, not A#; a sixth above B♭ is G.
    struct Case
    {
        Chord last;
        juce::String numeral, card;
    };

    const Case cases[] {
        { Chord ("Eb", "maj"), "V|Imaj7",            "Bb | Ebmaj7" },
        { Chord ("Eb", "maj"), "V|I6",               "Bb | Eb6" },
        { Chord ("Ab", "maj"), "II|IVmaj7",          "Bb | Abmaj7" },
        { Chord ("F", "min"),  "v|ii7",              "Cm | Fm7" },
        { Chord ("Bb", "7"),   "v|V7",               "Fm | Bb7" },
        { Chord ("Bb", "7"),   "II|V7",              "C | Bb7" },
        { Chord ("Bb", "7"),   "vi|V7",              "Gm | Bb7" },
        { Chord ("Bb", "7"),   flatSign + "VI|V7",   "Gb | Bb7" },
    };

    openIn ({ "Eb", "major", 1.0 });
    processor->appState.setFilter ("polychord");

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((c.last.root + c.last.quality + " " + c.numeral).toStdString());
        processor->appState.replaceProgression ({ c.last });
        settle();
        EXPECT_EQ (cardsWithNumeral (c.numeral), juce::StringArray (c.card));
    }

    // Chosen with no chord selected, it takes the last chord's place under the name it showed.
    processor->appState.replaceProgression ({ Chord ("Eb", "maj") });
    settle();
    SuggestionsComponent::Item* card = nullptr;

    for (auto* item : editor->suggestions.list->items)
        if (item->suggestion.numeral == "V|Imaj7")
            card = item;

    ASSERT_NE (card, nullptr);
    const juce::Point<int> middle { card->getWidth() / 2, 17 };
    click (*card, middle, middle);
    processor->appState.dispatchPendingMessages();

    ASSERT_EQ (processor->appState.progression.size(), 1u);
    const auto& added = processor->appState.progression.back();
    EXPECT_EQ (added.upperRoot, "Bb");
    EXPECT_EQ (added.root, "Eb");
    EXPECT_EQ (added.display, "Bb | Ebmaj7");
}

} // namespace
} // namespace harvane::test
