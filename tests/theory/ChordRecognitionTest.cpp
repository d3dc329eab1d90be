/*
 * Checks detectChord, which names a set of MIDI notes, with an optional bass pitch class, as a
 * root, a quality and ordered extension tokens. The table covers implied fifths, rootless sets
 * whose reading changes with the bass, sus and diminished ambiguities, extension order,
 * octave-independent and negative input, and the fixed spelling of black-key roots. The further
 * tests require fewer than two pitch classes to give no root, and fix which fields of the returned
 * Chord are filled.
 */
#include "theory/ChordRecognition.h"

#include <gtest/gtest.h>

using namespace harvane;

namespace
{
    // bass is a pitch class, or -1 for none. root, quality and extensions are the expected result,
    // with extensions in the order detectChord must produce them.
    struct RecognitionCase
    {
        const char* what;
        std::vector<int> notes;
        int bass;
        const char* root;
        const char* quality;
        juce::StringArray extensions;
    };

    // Pitch classes: C 0, C# 1, D 2, Eb 3, E 4, F 5, F# 6, G 7, Ab 8, A 9, Bb 10, B 11.
    const RecognitionCase recognitionCases[] = {
        { "major third alone implies the fifth", { 60, 64 }, -1, "C", "maj", {} },
        { "root, third and seventh make a dominant seventh", { 0, 4, 10 }, -1, "C", "7", {} },
        { "open fifth reads as the major triad", { 0, 7 }, -1, "C", "maj", {} },
        { "open fifth over its root", { 0, 7 }, 0, "C", "maj", {} },
        { "C6 tones without a bass are Am7", { 0, 4, 7, 9 }, -1, "A", "min7", {} },
        { "C6 tones over C", { 0, 4, 7, 9 }, 0, "C", "6", {} },
        { "C6 tones over A", { 0, 4, 7, 9 }, 9, "A", "min7", {} },
        { "C Eb A without a bass is A diminished", { 0, 3, 9 }, -1, "A", "dim", {} },
        { "C Eb A over C is a diminished seventh without its fifth", { 0, 3, 9 }, 0, "C", "dim7", {} },
        { "full diminished seventh names the lowest root", { 0, 3, 6, 9 }, -1, "C", "dim7", {} },
        { "full diminished seventh takes its bass as root", { 0, 3, 6, 9 }, 9, "A", "dim7", {} },
        { "C F G is sus4", { 0, 5, 7 }, -1, "C", "sus4", {} },
        { "C F G over F is sus2", { 0, 5, 7 }, 5, "F", "sus2", {} },
        { "a played third rules out sus", { 0, 4, 5, 7 }, -1, "C", "maj", { "11" } },
        { "dominant ninth", { 0, 4, 7, 10, 2 }, -1, "C", "7", { "9" } },
        { "extensions in fixed order whatever the notes", { 6, 0, 4, 7, 11, 2 }, -1, "C", "maj7", { "9", "#11" } },
        { "both sevenths on C fall to a foreign-tone tier", { 0, 4, 7, 11, 10 }, -1, "E", "min", { "#11", "b13" } },
        { "octave doublings and order do not matter", { 79, 48, 64, 60, 76 }, -1, "C", "maj", {} },
        { "negative values wrap upwards", { -12, -8, -5 }, -1, "C", "maj", {} },
        { "roots use the fixed mixed spelling: C#", { 1, 5, 8 }, -1, "C#", "maj", {} },
        { "roots use the fixed mixed spelling: Eb", { 3, 7, 10 }, -1, "Eb", "maj", {} },
        { "roots use the fixed mixed spelling: F#", { 6, 10, 1 }, -1, "F#", "maj", {} },
        { "roots use the fixed mixed spelling: Ab", { 8, 0, 3 }, -1, "Ab", "maj", {} },
        { "roots use the fixed mixed spelling: Bb", { 10, 2, 5 }, -1, "Bb", "maj", {} },
    };
}

TEST (ChordRecognition, NamesPlayedNotesAsTheChordAMusicianWouldCall)
{
    for (const auto& c : recognitionCases)
    {
        SCOPED_TRACE (c.what);
        // The notes are passed as written, so unsorted, doubled and negative values all reach
        // detectChord unchanged.
        const auto chord = detectChord (c.notes, c.bass);
        EXPECT_EQ (chord.root, c.root);
        EXPECT_EQ (chord.quality, c.quality);
        EXPECT_EQ (chord.extensions, c.extensions);
    }
}

TEST (ChordRecognition, FewerThanTwoPitchClassesNameNoChord)
{
    // { 48, 60, 72, 84 } is four Cs, a single pitch class, so it counts like one note.
    const std::vector<std::vector<int>> sets { {}, { 60 }, { 48, 60, 72, 84 } };

    for (const auto& notes : sets)
    {
        EXPECT_TRUE (detectChord (notes, -1).root.isEmpty());
        // A bass of 0 is not counted as a second pitch class.
        EXPECT_TRUE (detectChord (notes, 0).root.isEmpty());
    }
}

TEST (ChordRecognition, ResultCarriesItsSymbolAndLeavesVoicingToTheCaller)
{
    // C, E, G, Bb and D over bass 0 must display as C9, with inversion 0, an empty bass, no
    // pitchClasses and a duration of 4.
    const auto chord = detectChord ({ 60, 64, 67, 70, 74 }, 0);
    EXPECT_EQ (chord.display, "C9");
    EXPECT_EQ (chord.inversion, 0);
    EXPECT_TRUE (chord.bass.isEmpty());
    EXPECT_TRUE (chord.pitchClasses.empty());
    EXPECT_FLOAT_EQ (chord.duration, 4.0f);
}
