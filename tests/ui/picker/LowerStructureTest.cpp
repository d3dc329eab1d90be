/*
 * Tests the lower-structure helpers. lowerStructureTensions names an upper chord's tones as
 * tensions over a lower chord a given interval below. placeOverLowerStructure turns notes picked
 * under a chord into a hybrid or a polychord. lowerStructureSelectionFor gives back the notes the
 * popup should show as picked, and respellLowerStructureChord renames one note. polychordOf and
 * hybridOf build chords the way the progression stores them.
 */
#include "ui/picker/LowerStructure.h"

#include <gtest/gtest.h>

#include "ui/picker/LowerStructureFixtures.h"

using namespace harvane;

namespace
{
    // One tension row: the semitones from the lower root up to the upper root, both qualities, and
    // the tensions expected in order.
    struct TensionCase
    {
        const char* what;
        int interval;
        const char* upperQuality;
        const char* lowerQuality;
        juce::StringArray tensions;
    };

    // D major over C is interval 2: D gives 9, F# gives #11 and A gives 13. Tones the lower chord
    // already holds give nothing, as the shared E and Bb rows show; so do tones landing on a
    // seventh of the lower root, as F over G and E over C show.
    const TensionCase tensionCases[] = {
        { "D major over C major", 2, "maj", "maj", { "9", "#11", "13" } },
        { "F major over a bare G: its seventh gives nothing", 10, "maj", "", { "9", "11" } },
        { "Db major over C major", 1, "maj", "maj", { "b9", "11", "b13" } },
        { "E major over C major shares the E", 4, "maj", "maj", { "b13" } },
        { "A7 over a bare C, in the upper chord's order", 9, "7", "", { "13", "b9" } },
        { "Bb major over C minor seventh shares the Bb", 10, "maj", "min7", { "9", "11" } },
        { "the same chord twice has no tension", 0, "min7", "min7", {} },
    };

    // One placement row: the chord on top, the picked notes, whether flats are wanted, and every
    // stored field expected afterwards.
    struct PlacementCase
    {
        const char* what;
        Chord onTop;
        juce::StringArray notes;
        bool useFlats;
        const char* display;
        const char* type;
        const char* root;
        const char* quality;
        const char* bass;
        const char* upperRoot;
    };

    Chord chordWith (const char* root, const char* quality, juce::StringArray extensions = {})
    {
        return Chord (root, quality, extensions);
    }
}

TEST (LowerStructure, UpperChordTonesBecomeTensionsOverTheLowerChord)
{
    for (const auto& c : tensionCases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (lowerStructureTensions (c.interval, c.upperQuality, c.lowerQuality), c.tensions);
    }
}

TEST (LowerStructure, OneNoteMakesAHybridAndAChordMakesAPolychord)
{
    // One note makes a hybrid that keeps the top chord's tensions. Notes forming a triad make a
    // polychord: the lower chord becomes root and quality, and the top chord's root moves to
    // upperRoot. Notes forming no chord make a hybrid over the lowest pitch class, so D and C#
    // give C#, pitch class 1.
    const PlacementCase cases[] = {
        { "one note under F", chordWith ("F", "maj"), { "G" }, false, "F/G", "hybrid", "F", "maj", "G", "" },
        { "a hybrid keeps the tensions on top", chordWith ("C", "maj7", { "9" }), { "G" }, false, "Cmaj9/G", "hybrid", "C", "maj7", "G", "" },
        { "a sharp bass in a flat key", chordWith ("C", "maj"), { "C#" }, true, "C/Db", "hybrid", "C", "maj", "Db", "" },
        { "a C major triad under D", chordWith ("D", "maj"), { "C", "E", "G" }, false, "D | C", "polychord", "C", "maj", "", "D" },
        { "the order of choosing does not matter", chordWith ("D", "maj"), { "G", "E", "C" }, false, "D | C", "polychord", "C", "maj", "", "D" },
        { "the lower chord respelled for a flat key", chordWith ("D", "maj"), { "C#", "F", "G#" }, true, "D | Db", "polychord", "Db", "maj", "", "D" },
        { "a polychord drops the tensions on top", chordWith ("D", "7", { "9" }), { "C", "E", "G" }, false, "D7 | C", "polychord", "C", "maj", "", "D" },
        { "no chord: a hybrid over the lowest pitch class", chordWith ("F", "maj"), { "D", "C#" }, false, "F/C#", "hybrid", "F", "maj", "C#", "" },
        { "no chord in a flat key", chordWith ("F", "maj"), { "D", "C#" }, true, "F/Db", "hybrid", "F", "maj", "Db", "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto chord = placeOverLowerStructure (c.onTop, c.notes, c.useFlats);
        EXPECT_EQ (chord.display, c.display);
        EXPECT_EQ (chord.type, c.type);
        EXPECT_EQ (chord.root, c.root);
        EXPECT_EQ (chord.quality, c.quality);
        EXPECT_EQ (chord.bass, c.bass);
        EXPECT_EQ (chord.upperRoot, c.upperRoot);

        // A polychord keeps no extensions, so D7 with a 9 on top shows as "D7 | C".
        if (chord.type == "polychord")
        {
            EXPECT_TRUE (chord.extensions.isEmpty());
        }
    }
}

TEST (LowerStructure, ThePopupShowsTheBassOrTheLowerChordInSharpNames)
{
    const auto polychord = test::polychordOf ("F", "maj", "Eb", "min");
    const auto hybrid = test::hybridOf ("F", "maj", "Bb");

    // The popup always shows sharp names: a Db bass gives C#, and Eb minor gives D#, F#, A#. With
    // nothing given, nothing is picked.
    EXPECT_EQ (lowerStructureSelectionFor ("Db", std::nullopt), juce::StringArray ("C#"));
    EXPECT_EQ (lowerStructureSelectionFor ({}, polychord), juce::StringArray ("D#", "F#", "A#"));
    EXPECT_EQ (lowerStructureSelectionFor ({}, hybrid), juce::StringArray ("A#"));
    EXPECT_TRUE (lowerStructureSelectionFor ({}, std::nullopt).isEmpty());
}

TEST (LowerStructure, RespellingANoteRenamesItWithoutMovingIt)
{
    // The lower chord is renamed from C# to Db at the same pitch, and the display is rebuilt to
    // match.
    const auto lowerRespelled = respellLowerStructureChord (test::polychordOf ("E", "maj", "C#", "min"), "C#", "Db");
    EXPECT_EQ (lowerRespelled.root, "Db");
    EXPECT_EQ (lowerRespelled.display, "E | Dbm");

    const auto bassRespelled = respellLowerStructureChord (test::hybridOf ("F#", "maj", "G#"), "G#", "Ab");
    EXPECT_EQ (bassRespelled.root, "F#");
    EXPECT_EQ (bassRespelled.bass, "Ab");
    EXPECT_EQ (bassRespelled.display, "F#/Ab");
}
