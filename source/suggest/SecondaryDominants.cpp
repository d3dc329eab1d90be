/*
 * Builds the fixed "secondary" tab for a key. Two static target tables, one for major keys and one
 * for every other mode, each give a row per target degree, and every row yields two suggestions: a
 * dominant seventh a fifth above the target and a diminished seventh a semitone below it. The
 * Neapolitan's dominant comes last. Roots take the key's accidental direction, and the row's own
 * direction only when the key has none.
 */
#include "suggest/SecondaryDominants.h"

#include "theory/Glyphs.h"
#include "theory/KeySignatures.h"
#include "theory/NoteNames.h"

namespace harvane
{

const std::vector<SecondaryTargetRow>& secondaryTargetsMajor()
{
    // Built once on first call; fields run target semitones, numeral, then direction and score for
    // the V7 and for the vii°7.
    static const std::vector<SecondaryTargetRow> rows {
        { 2, "ii",  0, 0.7,  1, 0.6 },
        { 4, "iii", 0, 0.5,  1, 0.5 },
        { 5, "IV",  0, 0.75, 0, 0.65 },
        { 7, "V",   0, 0.85, 1, 0.75 },
        { 9, "vi",  0, 0.8,  1, 0.7 },
    };
    return rows;
}

const std::vector<SecondaryTargetRow>& secondaryTargetsMinor()
{
    static const std::vector<SecondaryTargetRow> rows {
        { 3,  flatSign + "III", -1, 0.75, 0, 0.65 },
        { 5,  "iv",              0, 0.75, 0, 0.65 },
        { 7,  "v",               0, 0.8,  1, 0.7 },
        { 8,  flatSign + "VI",  -1, 0.7,  0, 0.6 },
        { 10, flatSign + "VII", -1, 0.65, 0, 0.55 },
    };
    return rows;
}

std::vector<ChordSuggestion> suggestSecondaryDominantsByDegree (const KeyInfo& key)
{
    const auto tonic = pitchClassFromName (key.root);
    const auto keyDirection = keyAccidentalDirection (key);
    const auto& rows = key.mode == "major" ? secondaryTargetsMajor() : secondaryTargetsMinor();

    // A key with accidentals names everything its own way; C major and A minor have no preference,
    // so each chord takes the spelling usual for it.
    auto nameFor = [&] (int semitonesAboveTonic, int rowDirection)
    {
        // In C major the key direction is 0, so the row decides: the ii row spells its vii°7 root
        // with sharps (C#) and its V7 root A.
        const auto direction = keyDirection != 0 ? keyDirection : rowDirection;
        return noteNameForDirection ((tonic + semitonesAboveTonic) % 12, direction);
    };

    const auto kind = juce::String ("secondary");
    const auto category = juce::String ("secondary_dominant");

    std::vector<ChordSuggestion> out;

    for (const auto& row : rows)
    {
        // Adding 7 reaches the fifth above the target, e.g. ii (2) gives 9, A in C major.
        out.push_back (makeSuggestion (nameFor ((row.targetSemitones + 7) % 12, row.dominantDirection),
                                       "7", "V7/" + row.targetNumeral, kind, category, row.dominantScore));

        // Adding 11 reaches a semitone below the target, e.g. ii (2) gives 1, C# in C major.
        out.push_back (makeSuggestion (nameFor ((row.targetSemitones + 11) % 12, row.diminishedDirection),
                                       "dim7", "vii" + diminishedSign + "7/" + row.targetNumeral,
                                       kind, category, row.diminishedScore));
    }

    // The dominant of the Neapolitan sits on the lowered sixth degree.
    out.push_back (makeSuggestion (noteNameForDirection ((tonic + 8) % 12, keyDirection),
                                   "7", "V7/N", kind, category, 0.7));
    // Five rows give ten chords and the V7/N an eleventh; its root uses the key's direction with
    // no row fallback.
    return out;
}

} // namespace harvane
