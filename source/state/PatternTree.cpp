/*
 * Converts captured patterns and melody event lists to and from stored elements. Writing goes
 * through templates that accept any element type offering set and addChild with a callback, and
 * both are instantiated for TreeElement and XmlTextElement, so the tree and XML-text encodings
 * come from one code path. patternToTree and melodyToTree wrap those templates in a TreeElement.
 * Reading starts from a juce::ValueTree, reads each field through the stored-value readers with a
 * default, and then holds it to the range playback can use.
 */
#include "state/PatternTree.h"

#include <cmath>
#include <limits>

#include "state/StateIdentifiers.h"
#include "state/StoredValues.h"

namespace harvane
{
namespace
{
    int readMidiByte (const juce::ValueTree& tree, const juce::Identifier& name, int defaultValue)
    {
        // An out-of-range stored value is pulled to the nearer end rather than replaced by the
        // default: 200 reads as 127 and -5 as 0.
        return juce::jlimit (0, 127, readStoredInt (tree, name, defaultValue));
    }

    /** A stored pattern length held to what a recording can make: 1 or 2 bars of a meter whose
        parts are each 1..64 (recording, capture and the host's transport are held to that), so
        1/16 to 512 beats. Detection, harmonization and the default library make no patterns.
        A length that is no readable number is taken from the pattern's own bars and meter; 0 or less
        stays, as the mark of no pattern. The file itself is left as it is. */
    double patternBeatsFromStored (double beats, int bars, int tsNum, int tsDen) noexcept
    {
        constexpr double shortest = 1.0 / 16.0, longest = 512.0;

        // Example: bars 2 in 3/4 gives 2 * 3 * 4 / 4 = 6 beats, and bars 1 in 7/8 gives 3.5; a
        // damaged bars of 9 counts as 2.
        if (! std::isfinite (beats))
            beats = juce::jlimit (1, 2, bars) * juce::jlimit (1, 64, tsNum) * 4.0 / juce::jlimit (1, 64, tsDen);

        // A finite 1000 becomes 512 and 0.01 becomes 0.0625, while -1 is kept as it is.
        return beats <= 0.0 ? beats : juce::jlimit (shortest, longest, beats);
    }

    juce::String groupingToText (const BeatGrouping& grouping)
    {
        juce::StringArray sizes;

        // Only the first groupCount sizes are written, bounded by the array so that a count larger
        // than the array cannot read past it. Sizes {3,2,2,…} with a count of 3 give "3,2,2".
        for (int i = 0; i < juce::jmin ((int) grouping.groupCount, (int) grouping.groupSizes.size()); ++i)
            sizes.add (juce::String (grouping.groupSizes[(size_t) i]));

        return sizes.joinIntoString (",");
    }

    template <typename Element>
    void writeNote (Element& element, const PatternNote& note)
    {
        element.set (ids::start, note.start);
        element.set (ids::noteDuration, note.duration);
        element.set (ids::midi, note.midi);
        element.set (ids::velocity, note.velocity);
        element.set (ids::voiceIndex, note.voiceIndex);
        element.set (ids::octaveShift, note.octaveShift);
    }

    PatternNote noteFromTree (const juce::ValueTree& tree)
    {
        PatternNote note;
        note.start = readStoredDouble (tree, ids::start, 0.0);
        note.duration = readStoredDouble (tree, ids::noteDuration, 0.0);
        note.midi = readMidiByte (tree, ids::midi, 0);
        // A missing note number reads as 0 and a missing velocity as 100; both are then clamped.
        note.velocity = readMidiByte (tree, ids::velocity, 100);
        note.voiceIndex = readStoredInt (tree, ids::voiceIndex, 0);
        note.octaveShift = readStoredInt (tree, ids::octaveShift, 0);
        return note;
    }

    template <typename Element>
    void writeController (Element& element, const PatternCC& cc)
    {
        element.set (ids::beat, cc.beat);
        element.set (ids::num, cc.num);
        element.set (ids::value, cc.value);
    }

    PatternCC controllerFromTree (const juce::ValueTree& tree)
    {
        PatternCC cc;
        cc.beat = readStoredDouble (tree, ids::beat, 0.0);
        // A missing controller number reads as 64.
        cc.num = readStoredInt (tree, ids::num, 64);
        cc.value = readStoredInt (tree, ids::value, 0);
        return cc;
    }
} // namespace

template <typename Element>
void writePattern (Element& element, const CapturedPattern& pattern)
{
    // The settings are written whatever their values; the reader supplies defaults only for
    // attributes that are absent.
    element.set (ids::totalBeats, pattern.totalBeats);
    element.set (ids::patternBpm, (double) pattern.bpm);
    element.set (ids::tsNum, pattern.tsNum);
    element.set (ids::tsDen, pattern.tsDen);
    element.set (ids::metronome, pattern.metronome);
    element.set (ids::preCount, pattern.preCount);
    element.set (ids::recordFromDaw, pattern.recordFromDaw);
    element.set (ids::bars, pattern.bars);

    // Leaving the attribute out for an empty grouping still round-trips, because groupingFromText
    // on the empty default text finds no pieces and gives a count of 0.
    if (pattern.grouping.groupCount > 0)
        element.set (ids::grouping, groupingToText (pattern.grouping));

    // The reader defaults strict to false, so writing it only when true loses nothing.
    if (pattern.strict)
        element.set (ids::strict, true);

    // Notes is added even with no notes. The reader iterates a missing CCs as an invalid tree with
    // no children, so leaving that element out reads back as no controllers.
    element.addChild (ids::Notes, [&] (auto& notes)
    {
        for (const auto& note : pattern.notes)
            notes.addChild (ids::Note, [&] (auto& n) { writeNote (n, note); });
    });

    if (! pattern.ccs.empty())
    {
        element.addChild (ids::CCs, [&] (auto& controllers)
        {
            for (const auto& cc : pattern.ccs)
                controllers.addChild (ids::CC, [&] (auto& c) { writeController (c, cc); });
        });
    }
}

// These explicit instantiations let other files call the template defined here with either element
// type.
template void writePattern (TreeElement&, const CapturedPattern&);
template void writePattern (XmlTextElement&, const CapturedPattern&);

juce::ValueTree patternToTree (const CapturedPattern& pattern)
{
    TreeElement element (ids::Pattern);
    writePattern (element, pattern);
    return element.tree;
}

BeatGrouping groupingFromText (const juce::String& text)
{
    juce::StringArray pieces;
    pieces.addTokens (text, ",", {});

    BeatGrouping grouping;
    int count = 0;

    for (const auto& piece : pieces)
    {
        // Blank pieces are skipped, so "3,,2" and " 3 , 2 " both give the groups 3 and 2.
        if (piece.trim().isEmpty())
            continue;

        auto size = parseStoredWholeNumber (piece);

        // The first bad piece, or a piece arriving once every slot is filled, discards everything
        // read so far and returns the default grouping. "3,0,2" returns at the 0.
        if (! size.has_value() || *size <= 0 || count == (int) grouping.groupSizes.size())
            return {};

        grouping.groupSizes[(size_t) count++] = *size;
    }

    grouping.groupCount = count;
    return grouping;
}

CapturedPattern patternFromTree (const juce::ValueTree& tree)
{
    CapturedPattern pattern;
    // A length that is there but no number ("nan", "abc") reads as no number, for the clamp
    // below to replace; an absent one keeps the record's default (no pattern).
    pattern.totalBeats = readStoredDouble (tree, ids::totalBeats,
                                           tree.hasProperty (ids::totalBeats) ? std::numeric_limits<double>::quiet_NaN()
                                                                              : pattern.totalBeats);
    pattern.bpm = readStoredFloat (tree, ids::patternBpm, pattern.bpm);
    pattern.tsNum = readStoredInt (tree, ids::tsNum, pattern.tsNum);
    pattern.tsDen = readStoredInt (tree, ids::tsDen, pattern.tsDen);
    pattern.metronome = readStoredFlag (tree, ids::metronome, pattern.metronome);
    pattern.preCount = readStoredFlag (tree, ids::preCount, pattern.preCount);
    pattern.recordFromDaw = readStoredFlag (tree, ids::recordFromDaw, pattern.recordFromDaw);
    pattern.bars = juce::jlimit (1, 2, readStoredInt (tree, ids::bars, 1));
    pattern.grouping = groupingFromText (readStoredText (tree, ids::grouping, {}));
    pattern.strict = readStoredFlag (tree, ids::strict, false);
    // This runs after bars, tsNum and tsDen are read, because the fallback for a non-numeric
    // length is computed from them.
    pattern.totalBeats = patternBeatsFromStored (pattern.totalBeats, pattern.bars, pattern.tsNum, pattern.tsDen);

    // Notes are appended in stored order; nothing sorts them.
    for (const auto& child : tree.getChildWithName (ids::Notes))
        pattern.notes.push_back (noteFromTree (child));

    for (const auto& child : tree.getChildWithName (ids::CCs))
        pattern.ccs.push_back (controllerFromTree (child));

    return pattern;
}

template <typename Element>
void writeMelody (Element& element, const std::vector<SavedMelodyEvent>& melody)
{
    for (const auto& event : melody)
    {
        element.addChild (ids::Ev, [&event] (auto& ev)
        {
            ev.set (ids::b, event.beat);
            // Written as 1 or 0. The reader treats any non-zero value as a note-on.
            ev.set (ids::on, event.on ? 1 : 0);
            ev.set (ids::n, event.note);

            // Leaving out a note-off's velocity is matched by the reader's default of 0 for a
            // note-off.
            if (event.on)
                ev.set (ids::v, event.velocity);
        });
    }
}

template void writeMelody (TreeElement&, const std::vector<SavedMelodyEvent>&);
template void writeMelody (XmlTextElement&, const std::vector<SavedMelodyEvent>&);

juce::ValueTree melodyToTree (const std::vector<SavedMelodyEvent>& melody)
{
    TreeElement element (ids::Melody);
    writeMelody (element, melody);
    return element.tree;
}

std::vector<SavedMelodyEvent> melodyFromTree (const juce::ValueTree& tree)
{
    std::vector<SavedMelodyEvent> melody;

    // Every direct child is examined, and any that is not an Ev is skipped rather than failing the
    // read.
    for (const auto& child : tree)
    {
        if (! child.hasType (ids::Ev))
            continue;

        SavedMelodyEvent event;
        event.beat = readStoredDouble (child, ids::b, 0.0);
        // A missing on attribute defaults to 1, so an Ev holding only b and n reads back as a
        // note-on at velocity 100.
        event.on = readStoredInt (child, ids::on, 1) != 0;
        event.note = readMidiByte (child, ids::n, 60);
        // A note-off is stored without a velocity; it reads back as the 0 it was written with.
        event.velocity = readMidiByte (child, ids::v, event.on ? 100 : 0);
        melody.push_back (event);
    }

    return melody;
}

} // namespace harvane
