#include "state/PatternTree.h"

#include "state/StateIdentifiers.h"
#include "state/StoredValues.h"
#include "state/TreeLists.h"

namespace harvane
{
namespace
{
    int readMidiByte (const juce::ValueTree& tree, const juce::Identifier& name, int defaultValue)
    {
        return juce::jlimit (0, 127, readStoredInt (tree, name, defaultValue));
    }

    juce::String groupingToText (const BeatGrouping& grouping)
    {
        juce::StringArray sizes;

        for (int i = 0; i < juce::jmin ((int) grouping.groupCount, (int) grouping.groupSizes.size()); ++i)
            sizes.add (juce::String (grouping.groupSizes[(size_t) i]));

        return sizes.joinIntoString (",");
    }

    juce::ValueTree noteToTree (const PatternNote& note)
    {
        juce::ValueTree tree (ids::Note);
        tree.setProperty (ids::start, note.start, nullptr);
        tree.setProperty (ids::noteDuration, note.duration, nullptr);
        tree.setProperty (ids::midi, note.midi, nullptr);
        tree.setProperty (ids::velocity, note.velocity, nullptr);
        tree.setProperty (ids::voiceIndex, note.voiceIndex, nullptr);
        tree.setProperty (ids::octaveShift, note.octaveShift, nullptr);
        return tree;
    }

    PatternNote noteFromTree (const juce::ValueTree& tree)
    {
        PatternNote note;
        note.start = readStoredDouble (tree, ids::start, 0.0);
        note.duration = readStoredDouble (tree, ids::noteDuration, 0.0);
        note.midi = readMidiByte (tree, ids::midi, 0);
        note.velocity = readMidiByte (tree, ids::velocity, 100);
        note.voiceIndex = readStoredInt (tree, ids::voiceIndex, 0);
        note.octaveShift = readStoredInt (tree, ids::octaveShift, 0);
        return note;
    }

    juce::ValueTree controllerToTree (const PatternCC& cc)
    {
        juce::ValueTree tree (ids::CC);
        tree.setProperty (ids::beat, cc.beat, nullptr);
        tree.setProperty (ids::num, cc.num, nullptr);
        tree.setProperty (ids::value, cc.value, nullptr);
        return tree;
    }

    PatternCC controllerFromTree (const juce::ValueTree& tree)
    {
        PatternCC cc;
        cc.beat = readStoredDouble (tree, ids::beat, 0.0);
        cc.num = readStoredInt (tree, ids::num, 64);
        cc.value = readStoredInt (tree, ids::value, 0);
        return cc;
    }
} // namespace

juce::ValueTree patternToTree (const CapturedPattern& pattern)
{
    juce::ValueTree tree (ids::Pattern);
    tree.setProperty (ids::totalBeats, pattern.totalBeats, nullptr);
    tree.setProperty (ids::patternBpm, (double) pattern.bpm, nullptr);
    tree.setProperty (ids::tsNum, pattern.tsNum, nullptr);
    tree.setProperty (ids::tsDen, pattern.tsDen, nullptr);
    tree.setProperty (ids::metronome, pattern.metronome, nullptr);
    tree.setProperty (ids::preCount, pattern.preCount, nullptr);
    tree.setProperty (ids::recordFromDaw, pattern.recordFromDaw, nullptr);
    tree.setProperty (ids::bars, pattern.bars, nullptr);

    if (pattern.grouping.groupCount > 0)
        tree.setProperty (ids::grouping, groupingToText (pattern.grouping), nullptr);

    if (pattern.strict)
        tree.setProperty (ids::strict, true, nullptr);

    tree.appendChild (listToTree (ids::Notes, pattern.notes, noteToTree), nullptr);

    if (! pattern.ccs.empty())
        tree.appendChild (listToTree (ids::CCs, pattern.ccs, controllerToTree), nullptr);

    return tree;
}

BeatGrouping groupingFromText (const juce::String& text)
{
    juce::StringArray pieces;
    pieces.addTokens (text, ",", {});

    BeatGrouping grouping;
    int count = 0;

    for (const auto& piece : pieces)
    {
        if (piece.trim().isEmpty())
            continue;

        auto size = parseStoredWholeNumber (piece);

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
    pattern.totalBeats = readStoredDouble (tree, ids::totalBeats, pattern.totalBeats);
    pattern.bpm = readStoredFloat (tree, ids::patternBpm, pattern.bpm);
    pattern.tsNum = readStoredInt (tree, ids::tsNum, pattern.tsNum);
    pattern.tsDen = readStoredInt (tree, ids::tsDen, pattern.tsDen);
    pattern.metronome = readStoredFlag (tree, ids::metronome, pattern.metronome);
    pattern.preCount = readStoredFlag (tree, ids::preCount, pattern.preCount);
    pattern.recordFromDaw = readStoredFlag (tree, ids::recordFromDaw, pattern.recordFromDaw);
    pattern.bars = juce::jlimit (1, 2, readStoredInt (tree, ids::bars, 1));
    pattern.grouping = groupingFromText (readStoredText (tree, ids::grouping, {}));
    pattern.strict = readStoredFlag (tree, ids::strict, false);

    for (const auto& child : tree.getChildWithName (ids::Notes))
        pattern.notes.push_back (noteFromTree (child));

    for (const auto& child : tree.getChildWithName (ids::CCs))
        pattern.ccs.push_back (controllerFromTree (child));

    return pattern;
}

juce::ValueTree melodyToTree (const std::vector<SavedMelodyEvent>& melody)
{
    juce::ValueTree tree (ids::Melody);

    for (const auto& event : melody)
    {
        juce::ValueTree ev (ids::Ev);
        ev.setProperty (ids::b, event.beat, nullptr);
        ev.setProperty (ids::on, event.on ? 1 : 0, nullptr);
        ev.setProperty (ids::n, event.note, nullptr);

        if (event.on)
            ev.setProperty (ids::v, event.velocity, nullptr);

        tree.appendChild (ev, nullptr);
    }

    return tree;
}

std::vector<SavedMelodyEvent> melodyFromTree (const juce::ValueTree& tree)
{
    std::vector<SavedMelodyEvent> melody;

    for (const auto& child : tree)
    {
        if (! child.hasType (ids::Ev))
            continue;

        SavedMelodyEvent event;
        event.beat = readStoredDouble (child, ids::b, 0.0);
        event.on = readStoredInt (child, ids::on, 1) != 0;
        event.note = readMidiByte (child, ids::n, 60);
        // A note-off is stored without a velocity; it reads back as the 0 it was written with.
        event.velocity = readMidiByte (child, ids::v, event.on ? 100 : 0);
        melody.push_back (event);
    }

    return melody;
}

} // namespace harvane
