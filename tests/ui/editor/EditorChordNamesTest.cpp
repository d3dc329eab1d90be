#include "ui/editor/EditorTestSupport.h"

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
        runMessagesFor (20);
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
    runMessagesFor (20);
    EXPECT_EQ (cardsWithNumeral ("V7/N"), juce::StringArray ("Eb7"));

    // Bb, D and F held on a MIDI keyboard: the borrowed ♭III of G major.
    processor->appState.setMidiListenEnabled (true);
    processor->appState.setHeldPitchClasses ({ 2, 5, 10 });
    processor->appState.setBassPitchClass (10);
    // The picker names what is held on its own timer, which may wait long on a loaded machine;
    // the wait ends as soon as the name is there.
    runMessagesUntil ([this] { return editor->chordPicker.chordLabel.getText() == "Bb"; }, 60000);
    EXPECT_EQ (editor->chordPicker.chordLabel.getText(), "Bb");
}

} // namespace
} // namespace harvane::test
