/*
 * Tests for Chord covering construction from root, quality, extensions and display text, the
 * defaults of every other field, and how the id behaves on default construction, copy and move.
 * The last test sets the equality rule: a chord built from the same parts is changed one field at
 * a time, and each change is listed as either keeping the chord equal or making it differ. Ids and
 * cosmetic fields such as duration, display and numeral are ignored, while anything that alters
 * the sounding notes is not.
 */
#include "theory/Chord.h"

#include "Utf8Text.h"

#include <gtest/gtest.h>

#include <functional>

using namespace harvane;

TEST (Chord, BuiltFromPartsItIsNamedByItsSymbolAndSitsInRootPosition)
{
    // The fourth argument is empty display text, so the expected display is the generated symbol,
    // here Dm7.
    const Chord chord ("D", "min7", {}, {});

    EXPECT_EQ (chord.root, "D");
    EXPECT_EQ (chord.quality, "min7");
    EXPECT_EQ (chord.display, "Dm7");
    // The duration defaults to 4 even though none is passed.
    EXPECT_FLOAT_EQ (chord.duration, 4.0f);
    EXPECT_EQ (chord.inversion, 0);
    EXPECT_EQ (chord.octave, 0);
    EXPECT_FALSE (chord.tied);
    EXPECT_TRUE (chord.type.isEmpty() && chord.numeral.isEmpty() && chord.bass.isEmpty());
    EXPECT_TRUE (chord.upperRoot.isEmpty() && chord.upperQuality.isEmpty() && chord.melodyNote.isEmpty());
    EXPECT_TRUE (chord.midiNotes.empty());
    EXPECT_TRUE (chord.pitchClasses.empty());
    // Construction gives a non-null id even when nothing else is set.
    EXPECT_FALSE (chord.id.isNull());

    // The display produced from extensions matches the chordSymbol output for the same parts.
    EXPECT_EQ (Chord ("F", "7", { "b9", "#11" }).display, utf8 ("F7(\xe2\x99\xad" "9,\xe2\x99\xaf" "11)"));
}

TEST (Chord, AGivenDisplayTextIsKeptEvenWhenItDiffersFromTheSymbol)
{
    // Non-empty display text passed to the constructor wins over the generated symbol.
    EXPECT_EQ (Chord ("C", "maj", {}, "D/C").display, "D/C");
}

TEST (Chord, ADefaultChordIsARestWithItsOwnIdentity)
{
    // Two default chords are built so the test can show that each construction draws its own id.
    const Chord rest, other;

    EXPECT_TRUE (rest.root.isEmpty());
    EXPECT_TRUE (rest.display.isEmpty());
    EXPECT_FLOAT_EQ (rest.duration, 4.0f);
    EXPECT_FALSE (rest.id.isNull());
    EXPECT_NE (rest.id, other.id);
}

TEST (Chord, CopiesKeepTheIdentityAndMovesEmptyTheSource)
{
    Chord original ("G", "7", { "9", "13" });
    // The explicit notes are set so the moved-from check below can cover a std::vector field as
    // well as the strings.
    original.midiNotes = { 43, 59, 65 };

    const auto copy = original;
    EXPECT_EQ (copy.id, original.id);
    // A copy is both equal to the original and carries the same id.
    EXPECT_EQ (copy, original);

    auto moved = std::move (original);
    EXPECT_EQ (moved.id, copy.id);
    EXPECT_EQ (moved, copy);
    // These checks on the moved-from object expect its strings, extension list and notes to end up
    // empty.
    EXPECT_TRUE (original.root.isEmpty());
    EXPECT_TRUE (original.extensions.isEmpty());
    EXPECT_TRUE (original.midiNotes.empty());
}

TEST (Chord, ChordsCompareEqualWhenTheySoundTheSame)
{
    const Chord reference ("C", "maj7", { "9", "#11" });

    // Identical parts still give different ids, which is why the first soundAlike row changes
    // nothing at all.
    EXPECT_NE (Chord ("C", "maj7", { "9", "#11" }).id, reference.id);

    using Change = std::function<void (Chord&)>;

    // Each change here must leave the chord equal to the reference.
    const std::pair<const char*, Change> soundAlike[] {
        { "fresh identity", [] (Chord&) {} },
        { "duration",    [] (Chord& c) { c.duration = 1.5f; } },
        { "display",     [] (Chord& c) { c.display = "Cmaj7(9,#11)"; } },
        { "numeral",     [] (Chord& c) { c.numeral = "Imaj7"; } },
        { "type",        [] (Chord& c) { c.type = "diatonic"; } },
        { "melody note", [] (Chord& c) { c.melodyNote = "E"; } },
        { "tied",        [] (Chord& c) { c.tied = true; } },
        { "pitch classes", [] (Chord& c) { c.pitchClasses = { 0, 4, 7, 11 }; } },
    };

    // Each change here must make the chord differ from the reference; the extension-order row
    // shows that the same tensions in a different order count as different.
    const std::pair<const char*, Change> soundDifferent[] {
        { "root",          [] (Chord& c) { c.root = "Db"; } },
        { "quality",       [] (Chord& c) { c.quality = "7"; } },
        { "extension order", [] (Chord& c) { c.extensions = { "#11", "9" }; } },
        { "fewer extensions", [] (Chord& c) { c.extensions = { "9" }; } },
        { "inversion",     [] (Chord& c) { c.inversion = 1; } },
        { "octave",        [] (Chord& c) { c.octave = -1; } },
        { "bass",          [] (Chord& c) { c.bass = "G"; } },
        { "upper root",    [] (Chord& c) { c.upperRoot = "D"; } },
        { "upper quality", [] (Chord& c) { c.upperQuality = "maj"; } },
        { "explicit notes", [] (Chord& c) { c.midiNotes = { 48, 52, 55, 59 }; } },
    };

    // Each row starts from a freshly built chord, so changes never pile up from row to row. Both
    // == and != are checked, so the two operators must agree.
    const auto expectComparison = [&reference] (const auto& rows, bool soundsTheSame)
    {
        for (const auto& [what, change] : rows)
        {
            SCOPED_TRACE (what);
            Chord chord ("C", "maj7", { "9", "#11" });
            change (chord);
            EXPECT_EQ (chord == reference, soundsTheSame);
            EXPECT_EQ (chord != reference, ! soundsTheSame);
        }
    };

    expectComparison (soundAlike, true);
    expectComparison (soundDifferent, false);
}
