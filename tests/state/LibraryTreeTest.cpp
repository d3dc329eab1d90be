/*
 * Tests how the library of saved progressions passes between records and XML text: makeLibraryTree
 * and libraryFileText write entries and folders, and readLibraryTree rebuilds both from a
 * ValueTree parsed out of that text. The helpers below wrap small hand-written snippets in a Saved
 * root holding one SavedProgression, so that a single attribute can be read on its own. The tests
 * pin the exact file layout and which optional fields are left out. They also pin the defaults
 * filled in for missing or malformed values, the ranges values are clamped to, and how entries are
 * matched to folders.
 */
#include "state/PersistenceTestSupport.h"

#include "state/DefaultLibrary.h"
#include "state/LibraryFile.h"
#include "state/LibraryTree.h"
#include "state/PatternTree.h"

namespace harvane::test
{
namespace
{
    // Both outputs of readLibraryTree, kept together so that a test can inspect entries and
    // folders from one parse.
    struct Library
    {
        std::vector<SavedProgression> entries;
        std::vector<LibraryFolder> folders;
    };

    // Text that is not well-formed XML gives a null element, so reading is skipped and the caller
    // gets an empty library rather than an error.
    Library readLibraryText (const juce::String& text)
    {
        Library library;
        auto xml = juce::parseXML (text);

        if (xml != nullptr)
            readLibraryTree (juce::ValueTree::fromXml (*xml), library.entries, library.folders);

        return library;
    }

    /** One entry holding the given chord attributes, for reading single fields. */
    SavedProgression entryWithChord (const juce::String& chordAttributes, const juce::String& children = {})
    {
        // The attributes go inside a Chord element and the children follow it. For example,
        // entryWithChord ("root=\"D\"") reads <SavedProgression id="e" name="n"><Chord
        // root="D"/></SavedProgression>.
        auto library = readLibraryText ("<Saved><SavedProgression id=\"e\" name=\"n\">"
                                        "<Chord " + chordAttributes + "/>" + children
                                        + "</SavedProgression></Saved>");
        // A snippet that yields no entry shows up as a failed count here. The fallback below
        // returns a default entry so the calling test keeps running instead of calling front() on
        // an empty vector.
        EXPECT_EQ (library.entries.size(), 1u);
        return library.entries.empty() ? SavedProgression() : library.entries.front();
    }

    // Like entryWithChord, but the attributes go on the SavedProgression element itself, for
    // entry-level fields such as meter and voicing.
    SavedProgression entryFromAttributes (const juce::String& attributes, const juce::String& children = {})
    {
        auto library = readLibraryText ("<Saved><SavedProgression " + attributes + ">" + children
                                        + "</SavedProgression></Saved>");
        EXPECT_EQ (library.entries.size(), 1u);
        return library.entries.empty() ? SavedProgression() : library.entries.front();
    }
} // namespace

// A round trip of richEntry through the full file text. Every field it sets must come back,
// including its folder, key, key changes, pattern and melody.
TEST (LibraryTree, EveryFieldOfAnEntrySurvivesTheFile)
{
    auto written = richEntry();
    // Initialised as name, color, collapsed, matching the three checks below.
    std::vector<LibraryFolder> folders { { "Jazz", 3, true } };

    auto read = readLibraryText (libraryFileText ({ written }, folders));

    ASSERT_EQ (read.folders.size(), 1u);
    EXPECT_EQ (read.folders[0].name, "Jazz");
    EXPECT_EQ (read.folders[0].color, 3);
    EXPECT_TRUE (read.folders[0].collapsed);

    ASSERT_EQ (read.entries.size(), 1u);
    const auto& entry = read.entries[0];
    EXPECT_EQ (entry.id, written.id);
    EXPECT_EQ (entry.name, written.name);
    EXPECT_EQ (entry.folder, "Jazz");
    EXPECT_EQ (entry.bpm, 92.5f);
    EXPECT_EQ (entry.meterNum, 7);
    EXPECT_EQ (entry.meterDen, 8);
    EXPECT_TRUE (entry.equalVoices && entry.dupBass && entry.openVoicingEnabled && entry.voiceLeading);
    EXPECT_EQ (entry.dupBassOct, 2);
    ASSERT_TRUE (entry.key.has_value());
    EXPECT_EQ (entry.key->root, "Bb");
    EXPECT_EQ (entry.key->mode, "minor");
    expectSameChords (entry.chords, written.chords);

    ASSERT_EQ (entry.keyChanges.size(), 1u);
    // A key change refers to the chord it follows by that chord's id as text, so chord ids must
    // survive the round trip for this link to hold.
    EXPECT_EQ (entry.keyChanges[0].afterChordId, written.chords[0].id.toString());
    EXPECT_EQ (entry.keyChanges[0].key.root, "F");

    const auto& pattern = entry.pattern;
    ASSERT_EQ (pattern.notes.size(), 2u);
    EXPECT_EQ (pattern.notes[1].start, 1.25);
    EXPECT_EQ (pattern.notes[1].duration, 0.75);
    EXPECT_EQ (pattern.notes[1].midi, 79);
    EXPECT_EQ (pattern.notes[1].velocity, 64);
    EXPECT_EQ (pattern.notes[1].voiceIndex, 2);
    EXPECT_EQ (pattern.notes[1].octaveShift, 12);
    ASSERT_EQ (pattern.ccs.size(), 2u);
    EXPECT_EQ (pattern.ccs[1].beat, 3.5);
    EXPECT_EQ (pattern.ccs[1].num, 64);
    EXPECT_EQ (pattern.ccs[0].value, 127);
    // The pattern keeps its own tempo and meter, separate from the entry's bpm and meter checked
    // above.
    EXPECT_EQ (pattern.totalBeats, 7.0);
    EXPECT_EQ (pattern.bpm, 101.5f);
    EXPECT_EQ (pattern.tsNum, 7);
    EXPECT_EQ (pattern.tsDen, 8);
    EXPECT_FALSE (pattern.metronome);
    EXPECT_FALSE (pattern.preCount);
    EXPECT_TRUE (pattern.recordFromDaw);
    EXPECT_EQ (pattern.bars, 2);
    EXPECT_EQ (pattern.grouping, written.pattern.grouping);
    EXPECT_TRUE (pattern.strict);

    ASSERT_EQ (entry.melody.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ (entry.melody[i].beat, written.melody[i].beat);
        EXPECT_EQ (entry.melody[i].on, written.melody[i].on);
        EXPECT_EQ (entry.melody[i].note, written.melody[i].note);
        EXPECT_EQ (entry.melody[i].velocity, written.melody[i].velocity);
    }
}

// Pins the exact bytes of a minimal file: the XML declaration, CRLF line ends, two-space
// indentation, long attribute lists wrapped and aligned, Folders before entries, and a fixed
// attribute order. Any change to writing order or formatting fails here.
TEST (LibraryTree, FileTextHasTheStoredLayoutOtherVersionsRead)
{
    SavedProgression entry;
    entry.id = "00112233445566778899aabbccddeeff";
    // A name with a character outside ASCII, which the expected text shows written as a numeric
    // character reference.
    entry.name = juce::String::fromUTF8 ("E\xe2\x99\xad");
    entry.folder = "Default";
    entry.bpm = 120.0f;

    Chord chord ("Eb", "maj");
    // A fixed id, so that the chordId attribute in the expected text can be spelled out.
    chord.id = juce::Uuid ("ffeeddccbbaa99887766554433221100");
    entry.chords = { chord };

    // The folder is not collapsed, and the expected Folder element carries no collapsed attribute
    // at all.
    auto text = libraryFileText ({ entry }, { { "Default", 0, false } });

    // Entry fields left at their defaults are absent (no meter, key, voicing flags or pattern),
    // while every chord attribute is written even when it is empty.
    const char* expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "\r\n"
        "<Saved>\r\n"
        "  <Folders>\r\n"
        "    <Folder name=\"Default\" color=\"0\"/>\r\n"
        "  </Folders>\r\n"
        "  <SavedProgression id=\"00112233445566778899aabbccddeeff\" name=\"E&#9837;\" folder=\"Default\"\r\n"
        "                    bpm=\"120.0\">\r\n"
        "    <Chord chordId=\"ffeeddccbbaa99887766554433221100\" root=\"Eb\" quality=\"maj\"\r\n"
        "           extensions=\"\" display=\"Eb\" type=\"\" numeral=\"\" inversion=\"0\" octave=\"0\"\r\n"
        "           bass=\"\" upperRoot=\"\" upperQuality=\"\" duration=\"4.0\"/>\r\n"
        "  </SavedProgression>\r\n"
        "</Saved>\r\n";

    EXPECT_EQ (text, juce::String (expected));
}

// Compares the text writer with building the ValueTree and letting JUCE's XmlElement format it.
// The inputs are chosen to stress attribute escaping and number formatting.
TEST (LibraryTree, FileTextIsByteForByteWhatTheFrameworksXmlWriterGives)
{
    // The file text is written straight from the records; files must not change with that.
    auto odd = richEntry();
    // Control characters, both quote kinds, ampersand, angle brackets and multi-byte UTF-8 all
    // take part in attribute escaping.
    odd.name = juce::String::fromUTF8 ("Tab\there, line\r\nbreak, 'quotes' \"too\" ^`\xf0\x9f\x8e\xb9 & <more>");
    odd.folder = juce::String::fromUTF8 ("Caf\xc3\xa9 \\ {jazz} | 100% ~ [demo]");
    // Negative zero, tiny, huge and inexact values such as 0.1 + 0.2 check that both writers
    // format doubles identically.
    odd.pattern.notes.push_back ({ -0.0, 1.0e-6, 0, 127, -1, -24 });
    odd.pattern.notes.push_back ({ 2.5e6, 123456.75, 127, 0, 3, 36 });
    odd.pattern.notes.push_back ({ -3.0, 0.1 + 0.2, 64, 1, 0, 0 });
    // A third has no short decimal form as a float.
    odd.chords[0].duration = 1.0f / 3.0f;
    odd.chords[1].octave = -2;

    // The default library, plus a rich entry, an odd entry and a default-constructed entry with
    // nothing set.
    auto defaults = loadDefaultLibrary();
    std::vector<SavedProgression> library (defaults.begin(), defaults.end());
    library.push_back (odd);
    library.push_back (richEntry());
    library.push_back ({});

    // A negative colour, and a collapsed folder whose name needs escaping.
    std::vector<LibraryFolder> folders { { "Default", 0, false }, { odd.folder, -3, true }, { "Jazz", 12, false } };

    EXPECT_EQ (libraryFileText (library, folders), makeLibraryTree (library, folders).createXml()->toString());
    // The empty library must match too, covering a bare root with no Folders element.
    EXPECT_EQ (libraryFileText ({}, {}), makeLibraryTree ({}, {}).createXml()->toString());
}

// makeLibraryTree omits each attribute that holds its default or that only counts together with
// another field, and it drops empty parts.
TEST (LibraryTree, OptionalPartsAreLeftOutUntilTheyHoldSomething)
{
    SavedProgression bare;
    bare.id = "a";
    bare.dupBassOct = 2;                 // only written with dupBass
    bare.meterNum = 3;                   // no meter without a denominator
    bare.pattern.notes = { { 0.0, 1.0, 60, 100, 0, 0 } };   // no length: no pattern

    auto tree = makeLibraryTree ({ bare }, {});
    auto element = tree.getChild (0);

    // No folders were given, so there is no Folders element at all.
    EXPECT_FALSE (tree.getChildWithName ("Folders").isValid());
    for (auto* name : { "folder", "bpm", "meterNum", "meterDen", "equalVoices", "dupBass", "dupBassOct",
                        "openVoicingEnabled", "voiceLeading", "keyRoot", "keyMode" })
        EXPECT_FALSE (element.hasProperty (name)) << name;

    // No chords, no melody and a pattern dropped for having no length leave the entry element with
    // no children.
    EXPECT_EQ (element.getNumChildren(), 0);

    // Fields in order: beat, on, note, velocity. This is a release at beat 2.
    SavedMelodyEvent noteOff { 2.0, false, 64, 0 };
    bare.melody = { noteOff };
    auto ev = makeLibraryTree ({ bare }, {}).getChild (0).getChildWithName ("Melody").getChild (0);
    // The on flag is written as the text "0".
    EXPECT_EQ (ev.getProperty ("on").toString(), "0");
    EXPECT_FALSE (ev.hasProperty ("v")) << "a note-off is written without a velocity";
}

// Bare elements show the default each reader gives: a missing attribute becomes the field's own
// default rather than zero or empty text.
TEST (LibraryTree, ReadingFillsGapsWithTheFieldsDefaults)
{
    auto entry = entryWithChord ({}, "<Pattern totalBeats=\"4.0\"><Notes><N/></Notes><CCs><X/></CCs></Pattern>"
                                     "<Melody><Ev/><Other/></Melody><KeyChanges><KeyChange/></KeyChanges>");

    ASSERT_EQ (entry.chords.size(), 1u);
    const auto& chord = entry.chords[0];
    EXPECT_EQ (chord.root, "C");
    EXPECT_EQ (chord.quality, "maj");
    EXPECT_EQ (chord.display, "C") << "an empty display becomes the chord symbol";
    // A chord without a duration lasts 4 beats.
    EXPECT_EQ (chord.duration, 4.0f);

    EXPECT_FALSE (entry.key.has_value()) << "no keyRoot, no key";
    EXPECT_EQ (entry.bpm, 0.0f);
    // dupBassOct reads as 1 even though dupBass is absent.
    EXPECT_EQ (entry.dupBassOct, 1);

    // A pattern with only a length falls back to 120 bpm, a numerator of 4, metronome and
    // pre-count on, and one bar.
    EXPECT_EQ (entry.pattern.bpm, 120.0f);
    EXPECT_EQ (entry.pattern.tsNum, 4);
    EXPECT_TRUE (entry.pattern.metronome);
    EXPECT_TRUE (entry.pattern.preCount);
    EXPECT_EQ (entry.pattern.bars, 1);
    ASSERT_EQ (entry.pattern.notes.size(), 1u) << "any child of Notes is a note";
    EXPECT_EQ (entry.pattern.notes[0].velocity, 100);
    ASSERT_EQ (entry.pattern.ccs.size(), 1u);
    EXPECT_EQ (entry.pattern.ccs[0].num, 64);

    ASSERT_EQ (entry.melody.size(), 1u) << "only Ev children are melody events";
    EXPECT_TRUE (entry.melody[0].on);
    EXPECT_EQ (entry.melody[0].note, 60);
    EXPECT_EQ (entry.melody[0].velocity, 100);

    ASSERT_EQ (entry.keyChanges.size(), 1u);
    EXPECT_EQ (entry.keyChanges[0].key.root, "C");
    EXPECT_EQ (entry.keyChanges[0].key.mode, "major");
}

// A stored chordId is read back as it is. Without one, each read makes a new id, so two reads of
// identical text give different ids.
TEST (LibraryTree, ChordIdentityIsKeptWhenStoredAndFreshWhenNot)
{
    auto stored = entryWithChord ("chordId=\"0123456789abcdef0123456789abcdef\"");
    EXPECT_EQ (stored.chords[0].id.toString(), "0123456789abcdef0123456789abcdef");

    auto first = entryWithChord ("root=\"D\"");
    auto second = entryWithChord ("root=\"D\"");
    EXPECT_NE (first.chords[0].id, second.chords[0].id);
}

// Extensions split on commas. Pieces that are empty or only blanks are dropped, but a piece with
// content keeps its leading blank, as " 13" shows.
TEST (LibraryTree, ExtensionsKeepTheirOwnBlanksButDropEmptyPieces)
{
    auto entry = entryWithChord ("root=\"G\" quality=\"7\" extensions=\"9, 13,, ,b9\"");
    EXPECT_EQ (entry.chords[0].extensions, juce::StringArray ("9", " 13", "b9"));
}

// The entry meter is kept only as a pair with a positive denominator; otherwise both read as 0.
// dupBassOct clamps into 1..2, so 5 becomes 2 and 0 becomes 1.
TEST (LibraryTree, MeterAndVoicingValuesReadWithinTheirRanges)
{
    struct Case { const char* attributes; int meterNum, meterDen, dupBassOct; };
    const Case cases[] = {
        { "meterNum=\"3\"",                   0, 0, 1 },
        { "meterNum=\"3\" meterDen=\"0\"",    0, 0, 1 },
        { "meterNum=\"6\" meterDen=\"8\"",    6, 8, 1 },
        { "dupBassOct=\"5\"",                 0, 0, 2 },
        { "dupBassOct=\"0\"",                 0, 0, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.attributes);
        auto entry = entryFromAttributes (c.attributes);
        EXPECT_EQ (entry.meterNum, c.meterNum);
        EXPECT_EQ (entry.meterDen, c.meterDen);
        EXPECT_EQ (entry.dupBassOct, c.dupBassOct);
    }
}

// groupingFromText accepts one to four positive sizes separated by commas, skipping empty pieces
// and surrounding blanks. A zero, a fifth size or a non-number rejects the whole text with a count
// of 0. For example, "3,,2" gives count 2 with sizes 3 and 2.
TEST (LibraryTree, PatternGroupingReadsOneToFourPositiveSizes)
{
    struct Case { const char* text; int count; std::array<int, 4> sizes; };
    const Case cases[] = {
        { "3,2,2",     3, { 3, 2, 2, 0 } },
        { "3,,2",      2, { 3, 2, 0, 0 } },
        { " 2, 3 ",    2, { 2, 3, 0, 0 } },
        { "3,0,2",     0, { 0, 0, 0, 0 } },
        { "1,1,1,1,1", 0, { 0, 0, 0, 0 } },
        { "3,x",       0, { 0, 0, 0, 0 } },
        { "",          0, { 0, 0, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        auto grouping = groupingFromText (c.text);
        EXPECT_EQ (grouping.groupCount, c.count);

        // Only the first count sizes are compared; slots beyond the count are not checked.
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ (grouping.groupSizes[(size_t) i], c.sizes[(size_t) i]);
    }
}

// A chord octave clamps into -2..2, and a non-number reads as 0. A duration that is zero,
// negative, NaN, infinite, overflowing (1e999) or unparsable falls back to 4. A finite positive
// duration clamps into 1/16..1024 beats.
TEST (LibraryTree, DamagedValuesCannotPushChordsOrNotesOutOfRange)
{
    struct Case { const char* octave; int expectedOctave; const char* duration; float expectedDuration; };
    const Case chordCases[] = {
        { "5",   2,  "0",     4.0f },
        { "-7",  -2, "-1.5",  4.0f },
        { "1",   1,  "nan",   4.0f },
        { "x",   0,  "inf",   4.0f },
        { "-1",  -1, "1e999", 4.0f },
        { "2",   2,  "abc",   4.0f },
        { "0",   0,  "0.5",   0.5f },
        { "0",   0,  "1e-9",  1.0f / 16.0f },   // held to what the program makes
        { "0",   0,  "1e9",   1024.0f },
    };

    for (const auto& c : chordCases)
    {
        SCOPED_TRACE (juce::String (c.octave) + " / " + c.duration);
        auto chord = entryWithChord (juce::String ("octave=\"") + c.octave + "\" duration=\"" + c.duration + "\"").chords[0];
        EXPECT_EQ (chord.octave, c.expectedOctave);
        EXPECT_EQ (chord.duration, c.expectedDuration);
    }

    // Bars clamp from 3 to 2. MIDI numbers and velocities clamp into 0..127 at both ends, for
    // pattern notes and melody events alike.
    auto entry = entryWithChord ({}, "<Pattern totalBeats=\"4.0\" bars=\"3\"><Notes>"
                                     "<Note midi=\"200\" velocity=\"300\"/><Note midi=\"-5\" velocity=\"-1\"/>"
                                     "</Notes></Pattern>"
                                     "<Melody><Ev n=\"128\" v=\"999\"/><Ev n=\"-3\" on=\"1\" v=\"-20\"/></Melody>");

    EXPECT_EQ (entry.pattern.bars, 2);
    EXPECT_EQ (entry.pattern.notes[0].midi, 127);
    EXPECT_EQ (entry.pattern.notes[0].velocity, 127);
    EXPECT_EQ (entry.pattern.notes[1].midi, 0);
    EXPECT_EQ (entry.pattern.notes[1].velocity, 0);
    EXPECT_EQ (entry.melody[0].note, 127);
    EXPECT_EQ (entry.melody[0].velocity, 127);
    EXPECT_EQ (entry.melody[1].note, 0);
    EXPECT_EQ (entry.melody[1].velocity, 0);

    // A pattern's length is held to what a recording can make (1/16 to 512 beats); one that is
    // no number takes the length of its own bars and meter; 0 stays the mark of no pattern.
    struct PatternCase { const char* attributes; double expectedBeats; };
    const PatternCase patternCases[] = {
        { "totalBeats=\"0.001\"",                          1.0 / 16.0 },
        { "totalBeats=\"1e-9\"",                           1.0 / 16.0 },
        { "totalBeats=\"1e9\"",                            512.0 },
        { "totalBeats=\"nan\" bars=\"2\" tsNum=\"7\" tsDen=\"8\"", 7.0 },
        { "totalBeats=\"0\"",                              0.0 },
        { "totalBeats=\"6\"",                              6.0 },
    };

    for (const auto& c : patternCases)
    {
        SCOPED_TRACE (c.attributes);
        // Each pattern holds one note, so only its length decides whether it is kept.
        const auto read = entryWithChord ({}, juce::String ("<Pattern ") + c.attributes + "><Notes><Note/></Notes></Pattern>");
        EXPECT_EQ (read.pattern.totalBeats, c.expectedBeats);
    }
}

// Each malformed number reads as its field's default, never as a partial parse: "12abc" gives 0
// rather than 12, "1..2" gives 0, and the inversion 1.5 is rejected rather than cut to 1.
TEST (LibraryTree, AMalformedNumberFallsBackToTheFieldsDefault)
{
    auto entry = entryFromAttributes ("id=\"e\" bpm=\"fast\" dupBass=\"maybe\"",
                                      "<Chord inversion=\"1.5\"/>"
                                      "<Pattern totalBeats=\"4\" bpm=\"\" tsNum=\"four\" metronome=\"?\">"
                                      "<Notes><Note velocity=\"loud\" start=\"1..2\"/></Notes>"
                                      "<CCs><CC num=\"sustain\" value=\"12abc\"/></CCs></Pattern>");

    EXPECT_EQ (entry.bpm, 0.0f);
    EXPECT_FALSE (entry.dupBass);
    EXPECT_EQ (entry.chords[0].inversion, 0);
    EXPECT_EQ (entry.pattern.totalBeats, 4.0) << "a whole number without a point is well-formed";
    EXPECT_EQ (entry.pattern.bpm, 120.0f);
    EXPECT_EQ (entry.pattern.tsNum, 4);
    EXPECT_TRUE (entry.pattern.metronome);
    EXPECT_EQ (entry.pattern.notes[0].velocity, 100);
    EXPECT_EQ (entry.pattern.notes[0].start, 0.0);
    EXPECT_EQ (entry.pattern.ccs[0].num, 64);
    EXPECT_EQ (entry.pattern.ccs[0].value, 0);
}

// Folder names are trimmed and compared without regard to case, and a blank name is dropped. An
// entry whose folder matches none gets a new folder; here Pop gets colour 1 and "POP " then joins
// it. An entry with no folder goes to Default, which gets colour 2.
TEST (LibraryTree, FoldersAreMatchedIgnoringCaseAndBlanks)
{
    auto library = readLibraryText ("<Saved>"
                                    "<Folders><Folder name=\" \" color=\"9\"/><Folder name=\" Jazz \" color=\"4\"/></Folders>"
                                    "<SavedProgression id=\"1\" folder=\"jazz\"/>"
                                    "<SavedProgression id=\"2\" folder=\"Pop\"/>"
                                    "<SavedProgression id=\"3\" folder=\"POP \"/>"
                                    "<SavedProgression id=\"4\"/>"
                                    "</Saved>");

    ASSERT_EQ (library.folders.size(), 3u) << "the blank folder is skipped";
    EXPECT_EQ (library.folders[0].name, "Jazz");
    EXPECT_EQ (library.folders[0].color, 4);
    EXPECT_EQ (library.folders[1].name, "Pop");
    EXPECT_EQ (library.folders[1].color, 1);
    EXPECT_EQ (library.folders[2].name, "Default");
    EXPECT_EQ (library.folders[2].color, 2);

    const char* expectedFolders[] = { "Jazz", "Pop", "Pop", "Default" };

    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ (library.entries[i].folder, expectedFolders[i]) << "entry " << i;
}

// A root of another type clears both output vectors, so content the caller passed in does not
// survive. An invalid tree gives no saved progressions.
TEST (LibraryTree, ATreeThatIsNoLibraryReadsAsEmpty)
{
    std::vector<SavedProgression> entries { SavedProgression() };
    std::vector<LibraryFolder> folders { LibraryFolder() };

    readLibraryTree (juce::ValueTree ("HarvaneRoot"), entries, folders);

    EXPECT_TRUE (entries.empty());
    EXPECT_TRUE (folders.empty());
    EXPECT_TRUE (readSavedProgressions (juce::ValueTree()).empty());
}

} // namespace harvane::test
