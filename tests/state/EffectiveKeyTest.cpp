/*
 * Tests how the key in force is worked out. effectiveKeyFor returns a key set by hand if there is
 * one, and otherwise a key detected from the chords. keyAtChord and keysAfterEachChord walk the
 * progression from a start key and apply key changes, each tied to a chord's identity text.
 * AppState answers the same questions through getEffectiveKey and getKeyAtChord, with its override
 * taking the place of the start key. Two local helpers build chords with no root: a plain rest and
 * a placeholder that carries only a melody note.
 */
#include "state/StateTestSupport.h"

#include "state/EffectiveKey.h"

namespace harvane::test
{

namespace
{
    // A default-constructed Chord serves as a rest.
    Chord rest()
    {
        return Chord();
    }

    // Sets only the melody note, to show that melody alone doesn't drive key detection.
    Chord placeholderCarrying (const juce::String& melodyNote)
    {
        Chord placeholder;
        placeholder.melodyNote = melodyNote;
        return placeholder;
    }
}

TEST (EffectiveKey, IsTheKeySetByHandOrTheKeyTheChordsSuggest)
{
    struct Case
    {
        const char* name;
        std::optional<KeyInfo> keyOverride;
        std::vector<Chord> progression;
        juce::String root, mode;
        double score;
    };

    // With neither key nor chords the result is C major with score 0. A key set by hand wins over
    // any chords. A min, D min, E, A min is detected as A minor with score 0.58, and rests among
    // them leave that unchanged.
    const std::vector<Case> cases {
        { "empty, no key set",   std::nullopt, {}, "C", "major", 0.0 },
        { "empty, key set",      KeyInfo { "Eb", "minor", 1.0 }, {}, "Eb", "minor", 1.0 },
        { "key set wins",        KeyInfo { "D", "major", 1.0 }, { chord ("A", "min") }, "D", "major", 1.0 },
        { "detected",            std::nullopt, { chord ("A", "min"), chord ("D", "min"), chord ("E"), chord ("A", "min") }, "A", "minor", 0.58 },
        { "rests leave detection alone", std::nullopt,
          { rest(), chord ("A", "min"), chord ("D", "min"), rest(), chord ("E"), chord ("A", "min") }, "A", "minor", 0.58 },
        { "placeholders only",   std::nullopt, { placeholderCarrying ("E"), placeholderCarrying ("F#") }, "C", "major", 0.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto key = effectiveKeyFor (c.keyOverride, c.progression);
        EXPECT_EQ (key.root, c.root);
        EXPECT_EQ (key.mode, c.mode);
        // EXPECT_NEAR, because the detected score is a computed double.
        EXPECT_NEAR (key.score, c.score, 1.0e-9);
    }
}

TEST (EffectiveKey, KeyChangesApplyFromTheChordAfterTheirOwn)
{
    // Chords are built first so that their identities can be referenced by the changes.
    std::vector<Chord> progression { chord ("C"), chord ("F"), chord ("G"), chord ("D"), chord ("A") };
    // The changes are listed out of progression order, and the last names an identity of no chord,
    // which is never applied.
    const std::vector<KeyChange> changes {
        { chordIdText (progression[3]), { "D", "major", 1.0 } },
        { chordIdText (progression[1]), { "G", "major", 1.0 } },
        { juce::Uuid().toString(),      { "Bb", "major", 1.0 } },
    };
    const KeyInfo start { "C", "major", 0.65 };

    // The change tied to chord 1 gives G at index 1 onward, and the one tied to chord 3 gives D
    // from index 3. A negative index keeps the start key C, and 99, past the end, keeps the last
    // key D. Bb never appears.
    const std::vector<std::pair<int, juce::String>> expected {
        { -3, "C" }, { -1, "C" }, { 0, "C" }, { 1, "G" }, { 2, "G" }, { 3, "D" }, { 4, "D" }, { 99, "D" },
    };

    // The list for a whole view holds the same key after each chord.
    const auto keys = keysAfterEachChord (start, progression, changes);
    ASSERT_EQ (keys.size(), progression.size());

    for (const auto& [index, root] : expected)
    {
        SCOPED_TRACE (index);
        EXPECT_EQ (keyAtChord (start, progression, changes, index).root, root);

        // The per-chord list only covers valid indices, so out-of-range ones are checked through
        // keyAtChord alone.
        if (juce::isPositiveAndBelow (index, (int) keys.size()))
        {
            EXPECT_EQ (keys[(size_t) index].root, root);
        }
    }
}

TEST (EffectiveKey, TheFirstOfTwoChangesAfterOneChordCounts)
{
    std::vector<Chord> progression { chord ("C"), chord ("F") };
    const std::vector<KeyChange> changes {
        { chordIdText (progression[0]), { "F", "major", 1.0 } },
        { chordIdText (progression[0]), { "G", "major", 1.0 } },
    };

    // {} passes a default KeyInfo as the start key.
    EXPECT_EQ (keyAtChord ({}, progression, changes, 1).root, "F");
    EXPECT_EQ (keysAfterEachChord ({}, progression, changes)[1].root, "F");
    // findKeyChangeAfter returns a pointer into the given vector, to the first match, or nullptr
    // when no change names that chord.
    EXPECT_EQ (findKeyChangeAfter (changes, chordIdText (progression[0])), &changes[0]);
    EXPECT_EQ (findKeyChangeAfter (changes, chordIdText (progression[1])), nullptr);
}

TEST (EffectiveKey, ChordIdentitiesAreThirtyTwoLowercaseHexDigits)
{
    const auto text = chordIdText (chord ("C"));

    // Key changes find their chord by this text, so its form must stay fixed.
    EXPECT_EQ (text.length(), 32);
    EXPECT_TRUE (text.containsOnly ("0123456789abcdef"));
}

TEST_F (AppStateTest, TheModelAnswersWithTheKeyInForceAtEachChord)
{
    // startWith comes from the AppStateTest fixture and sets the model's progression.
    startWith ({ chord ("C"), chord ("F"), chord ("G"), chord ("C") });
    state->keyChanges.push_back ({ chordIdText (state->progression[1]), { "F", "major", 1.0 } });

    // The effective key ignores key changes: C F G C is still detected as C.
    EXPECT_EQ (state->getEffectiveKey().root, "C");
    EXPECT_EQ (state->getKeyAtChord (0).root, "C");
    EXPECT_EQ (state->getKeyAtChord (1).root, "F");

    // The override replaces the start key: chord 0 becomes G, yet the change after chord 1 still
    // gives F at chord 3.
    state->setKeyOverride (KeyInfo { "G", "major", 1.0 });
    EXPECT_EQ (state->getKeyAtChord (0).root, "G");
    EXPECT_EQ (state->getKeyAtChord (3).root, "F");
}

} // namespace harvane::test
