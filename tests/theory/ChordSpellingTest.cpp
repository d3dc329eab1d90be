/*
 * Tests note-name spelling for chords. spellChordTones lists a chord's tones from the top down to
 * the bass, each spelled by its degree from the root, and spellNoteForDegree spells a single
 * degree. respellChordForKey and nameChordInKey change a chord's root letter to suit a key built
 * by makeKey, and rebuild the display only when the root changes. The cases include double
 * accidentals, inversions, slash basses, upper structures and values far outside any real range.
 */
#include <gtest/gtest.h>

#include <climits>

#include "theory/ChordSpelling.h"
#include "theory/KeyFixtures.h"

using namespace harvane;
using harvane::testing::makeKey;

namespace
{
    // Sets the inversion after construction, since the constructor takes only root, quality and
    // extensions.
    Chord makeChord (const juce::String& root, const juce::String& quality,
                     juce::StringArray extensions = {}, int inversion = 0)
    {
        Chord chord (root, quality, extensions);
        chord.inversion = inversion;
        return chord;
    }
}

TEST (ChordSpelling, TonesAreSpelledByDegreeFromTopToBass)
{
    struct Case { Chord chord; juce::StringArray expected; };

    // Inversion moves the bottom tone up: inversion 1 of C major reads C G E from the top.
    // Negative values act as root position. Degree fixes the letter, so A# aug gives Cx and Ex,
    // and dim7 on C gives Bbb. Extensions sit at the top in reverse order, and a 9 already in add9
    // appears once.
    const Case cases[] = {
        { makeChord ("C", "maj"),                      { "G", "E", "C" } },
        { makeChord ("C", "maj", {}, 1),               { "C", "G", "E" } },
        { makeChord ("C", "maj", {}, 2),               { "E", "C", "G" } },
        { makeChord ("C", "maj", {}, 9),               { "E", "C", "G" } },   // clamped to the highest inversion
        { makeChord ("C", "maj", {}, -1),              { "G", "E", "C" } },
        { makeChord ("C", "7", {}, 3),                 { "G", "E", "C", "Bb" } },
        { makeChord ("C", "dim7"),                     { "Bbb", "Gb", "Eb", "C" } },
        { makeChord ("A#", "aug"),                     { "Ex", "Cx", "A#" } },
        { makeChord ("Ab", "ger6"),                    { "F#", "Eb", "C", "Ab" } },
        { makeChord ("Ab", "it6"),                     { "F#", "C", "Ab" } },
        { makeChord ("C", "maj7", { "9", "#11" }),     { "F#", "D", "B", "G", "E", "C" } },
        { makeChord ("C", "add9", { "9" }),            { "D", "G", "E", "C" } },
        { makeChord ("Db", "min7"),                    { "Cb", "Ab", "Fb", "Db" } },
        { makeChord ("F#", "m7b5"),                    { "E", "C", "A", "F#" } },
        { makeChord ("G", "7", { "b9", "b13" }),       { "Eb", "Ab", "F", "D", "B", "G" } },
        { makeChord ("Ab", "fr6"),                     { "F#", "D", "C", "Ab" } },
        { makeChord ("D", "sus2"),                     { "A", "E", "D" } },
        { makeChord ("C#", "min6"),                    { "A#", "G#", "E", "C#" } },
        { makeChord ("F", "7b5"),                      { "Eb", "Cb", "A", "F" } },
        { makeChord ("Db", "m9", { "9" }),             { "Eb", "Cb", "Ab", "Fb", "Db" } },
        { makeChord ("G", "augmaj7"),                  { "F#", "D#", "B", "G" } },
        { makeChord ("Fb", "dim7"),                    { "E", "Cbb", "Abb", "Fb" } },   // Ebbb would need three flats
        { makeChord ("C", "xyz"),                      { "G", "E", "C" } },   // unknown quality: a major triad
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((c.chord.root + " " + c.chord.quality + " inv " + juce::String (c.chord.inversion)).toStdString());
        EXPECT_EQ (spellChordTones (c.chord), c.expected);
    }
}

TEST (ChordSpelling, SlashChordListsItsTonesThenTheBassAsWritten)
{
    auto chord = makeChord ("C", "maj");
    chord.bass = "E";
    // The bass E is appended after the chord's own tones, even though E is already a chord tone.
    EXPECT_EQ (spellChordTones (chord), juce::StringArray ({ "G", "E", "C", "E" }));

    chord.inversion = 1;    // rotated, not raised: E G C read from the top
    EXPECT_EQ (spellChordTones (chord), juce::StringArray ({ "C", "G", "E", "E" }));
}

TEST (ChordSpelling, UpperStructureSitsAboveTheLowerChord)
{
    auto chord = makeChord ("C", "maj");
    chord.upperRoot = "D";
    chord.upperQuality = "maj";
    // The upper D major is listed first from the top, then the lower C major.
    EXPECT_EQ (spellChordTones (chord), juce::StringArray ({ "A", "F#", "D", "G", "E", "C" }));

    chord.inversion = 1;    // the inversion turns the upper chord only
    EXPECT_EQ (spellChordTones (chord), juce::StringArray ({ "D", "A", "F#", "G", "E", "C" }));
}

TEST (ChordSpelling, NotesThatNeedMoreThanADoubleAccidentalKeepTheBareLetter)
{
    // The arguments read as root, semitones above it and degree: 9 semitones at the seventh from C
    // is Bbb, and 3 semitones at the third from E is G.
    EXPECT_EQ (spellNoteForDegree ("C", 9, 7), "Bbb");
    EXPECT_EQ (spellNoteForDegree ("Cx", 4, 3), "Ex");
    EXPECT_EQ (spellNoteForDegree ("Dx", 4, 3), "F");       // F triple-sharp is written F
    // An empty or non-letter root, or degree 0, gives an empty string.
    EXPECT_EQ (spellNoteForDegree ("", 4, 3), "");
    EXPECT_EQ (spellNoteForDegree ("H", 4, 3), "");
    EXPECT_EQ (spellNoteForDegree ("C", 4, 0), "");
    EXPECT_EQ (spellNoteForDegree ("e", 3, 3), "G");        // a lower-case root letter still reads
    EXPECT_EQ (spellNoteForDegree ("E", INT_MAX - 7, INT_MAX), "E");    // wild values read by letter and pitch class
    EXPECT_EQ (spellNoteForDegree ("B", INT_MAX, 5), "F#");
}

TEST (ChordSpelling, RootsFollowTheKeysSharpOrFlatSpelling)
{
    struct Case { juce::String root, quality; KeyInfo key; juce::String expectedRoot; };

    // The key decides the enharmonic spelling of a root. For example, Ab major keeps Ab in C
    // minor, but in A minor, where that pitch is the raised seventh, it becomes G#.
    const Case cases[] = {
        { "C#", "maj", makeKey ("F", "major"),  "Db" },
        { "F#", "maj", makeKey ("C", "major"),  "F#" },     // C major spells with flats but keeps F#
        { "A#", "maj", makeKey ("C", "major"),  "Bb" },
        { "F#", "maj", makeKey ("F", "major"),  "Gb" },
        { "Eb", "maj", makeKey ("E", "major"),  "D#" },
        { "Db", "maj", makeKey ("E", "major"),  "Db" },
        { "B",  "dim", makeKey ("C", "minor"),  "B" },
        { "Cb", "dim", makeKey ("C", "minor"),  "B" },      // leading tone of a minor key is sharp
        { "Ab", "dim7", makeKey ("A", "minor"), "G#" },
        { "Ab", "maj", makeKey ("A", "minor"),  "G#" },
        { "Ab", "maj", makeKey ("C", "minor"),  "Ab" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((c.root + " " + c.quality + " in " + c.key.getDisplayName()).toStdString());
        EXPECT_EQ (respellChordForKey (makeChord (c.root, c.quality), c.key).root, c.expectedRoot);
    }
}

TEST (ChordSpelling, RespellingRebuildsTheSymbolOnlyWhenTheRootChanges)
{
    auto chord = makeChord ("C#", "min7");
    chord.type = "secondary_dominant";
    chord.inversion = 2;
    chord.midiNotes = { 61, 64 };

    // Only root and display change; id, type, inversion and midiNotes must carry over.
    const auto respelled = respellChordForKey (chord, makeKey ("F", "major"));
    EXPECT_EQ (respelled.root, "Db");
    EXPECT_EQ (respelled.display, "Dbm7");
    EXPECT_EQ (respelled.id, chord.id);
    EXPECT_EQ (respelled.type, chord.type);
    EXPECT_EQ (respelled.inversion, 2);
    EXPECT_EQ (respelled.midiNotes, chord.midiNotes);

    auto ownText = makeChord ("D", "maj", {});
    // D needs no respelling in F major, so the custom display survives.
    ownText.display = "D/F#";
    EXPECT_EQ (respellChordForKey (ownText, makeKey ("F", "major")).display, "D/F#");

    Chord rest;
    rest.display = "rest";
    // A rest has no root to respell, so its display stays.
    EXPECT_EQ (respellChordForKey (rest, makeKey ("F", "major")).display, "rest");
}

TEST (ChordSpelling, AChordNamedInAKeyTakesTheLetterOfItsNumeral)
{
    const auto gMajor = makeKey ("G", "major");

    // A# in G major takes the letter Bb. The inversion carries over, and the spelled tones follow
    // the new root.
    const auto borrowed = nameChordInKey (makeChord ("A#", "maj7", {}, 1), gMajor);
    EXPECT_EQ (borrowed.root, "Bb");
    EXPECT_EQ (borrowed.display, "Bbmaj7");
    EXPECT_EQ (borrowed.inversion, 1);
    EXPECT_EQ (spellChordTones (borrowed), juce::StringArray ({ "Bb", "A", "F", "D" }));

    // A secondary dominant reads through its target: V7/♭II in G major sits on E.
    auto secondary = makeChord ("D#", "7");
    secondary.type = "secondary_dominant";
    EXPECT_EQ (nameChordInKey (secondary, gMajor).display, "Eb7");

    auto slash = makeChord ("A#", "maj");
    slash.bass = "C";
    // The bass C is kept and shown after the respelled chord name.
    EXPECT_EQ (nameChordInKey (slash, gMajor).display, "Bb/C");

    // Already letter-correct, and a rest: nothing changes, own texts included.
    auto own = makeChord ("D", "maj");
    own.display = "D (own text)";
    EXPECT_EQ (nameChordInKey (own, gMajor).display, "D (own text)");
    // A default Chord keeps its empty root.
    EXPECT_TRUE (nameChordInKey (Chord(), gMajor).root.isEmpty());
}
