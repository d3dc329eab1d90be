#include <gtest/gtest.h>

#include "state/PatternTree.h"
#include "state/PersistenceTestSupport.h"
#include "state/SessionTree.h"
#include "state/ValueTreeBytes.h"
#include "state/ValueTreeDataCheck.h"

#include <set>

namespace harvane::test
{
namespace
{
bool isSafe (const juce::MemoryBlock& block)
{
    return isSafeToReadValueTreeData (block.getData(), block.getSize());
}

/** Trees of type "T", one child each, nested `levels` below the root. */
juce::ValueTree treesNested (int levels)
{
    juce::ValueTree tree ("T");

    for (int level = 0; level < levels; ++level)
    {
        juce::ValueTree parent ("T");
        parent.appendChild (tree, nullptr);
        tree = parent;
    }

    return tree;
}

/** A root with one property "p": `levels` arrays, one in the other, around true. */
juce::ValueTree arraysNested (int levels)
{
    juce::var value (true);

    for (int level = 0; level < levels; ++level)
        value = juce::Array<juce::var> { value };

    return juce::ValueTree ("R").setProperty ("p", value, nullptr);
}

juce::ValueTree everyValueType()
{
    juce::MemoryBlock binary ("\0\1\2\3", 4);
    juce::ValueTree child ("Child", { { "name", "x" } });

    return juce::ValueTree ("Root", { { "int", -7 },
                                      { "int64", (juce::int64) 1 << 40 },
                                      { "yes", true },
                                      { "no", false },
                                      { "double", 0.25 },
                                      { "string", juce::String (juce::CharPointer_UTF8 ("C\xe2\x99\xaf" "m7")) },
                                      { "empty", juce::var() },
                                      { "undefined", juce::var::undefined() },
                                      { "binary", binary },
                                      { "array", juce::Array<juce::var> { 1, "two", juce::Array<juce::var> { 3.0 } } },
                                      { "emptyArray", juce::Array<juce::var>() } },
                            { child, juce::ValueTree ("Child") });
}
/** The largest state a musician makes, with every name the session, the melody and the pattern
    write: a long progression with key changes, a large library, a long melody and a pattern. */
juce::ValueTree largestRealState()
{
    const auto entry = richEntry();
    PluginSessionRecord session;
    session.filter = "all";
    session.keyOverride = KeyInfo { "Eb", "dorian", 0.0 };
    session.meterNum = 5;
    session.meterDen = 4;

    for (int i = 0; i < 2000; ++i)
        session.progression.insert (session.progression.end(), entry.chords.begin(), entry.chords.end());

    session.keyChanges.assign (500, entry.keyChanges.front());
    session.savedProgressions.assign (500, entry);

    std::vector<SavedMelodyEvent> melody;

    for (int i = 0; i < 10000; ++i)
        melody.insert (melody.end(), entry.melody.begin(), entry.melody.end());

    auto pattern = entry.pattern;

    for (int i = 0; i < 2000; ++i)
        pattern.notes.insert (pattern.notes.end(), entry.pattern.notes.begin(), entry.pattern.notes.end());

    return juce::ValueTree ("HarvaneRoot", {}, { writePluginSessionTree (session), melodyToTree (melody), patternToTree (pattern) });
}

void addNamesOf (const juce::ValueTree& tree, std::set<juce::String>& names)
{
    names.insert (tree.getType().toString());

    for (int i = 0; i < tree.getNumProperties(); ++i)
        names.insert (tree.getPropertyName (i).toString());

    for (const auto& child : tree)
        addNamesOf (child, names);
}

/** How many distinct tree types and property names the tree holds. */
size_t distinctNamesIn (const juce::ValueTree& tree)
{
    std::set<juce::String> names;
    addNamesOf (tree, names);
    return names.size();
}

/** A root of type "R" with `count` children, the i-th of type "t" followed by i. */
juce::ValueTree childrenOfDistinctTypes (int count)
{
    juce::ValueTree root ("R");

    for (int i = 0; i < count; ++i)
        root.appendChild (juce::ValueTree ("t" + juce::String (i)), nullptr);

    return root;
}

/** A root of type "R" whose `count` properties are named "a", "aa", "aaa" and so on. */
juce::ValueTree namesPrefixingEachOther (int count)
{
    juce::ValueTree root ("R");

    for (int i = 1; i <= count; ++i)
        root.setProperty (juce::String::repeatedString ("a", i), i, nullptr);

    return root;
}

/** `count` trees "Ev" that all use the melody's four names. */
juce::ValueTree repeatedEvents (int count)
{
    juce::ValueTree melody ("Melody");

    for (int i = 0; i < count; ++i)
        melody.appendChild (juce::ValueTree ("Ev", { { "b", i * 0.5 }, { "on", 1 }, { "n", 60 }, { "v", 100 } }), nullptr);

    return melody;
}
} // namespace

/** JUCE's reader takes time that grows with the square of the number of distinct names; the
    names a real state uses are a fixed set, however large the state. */
TEST (ValueTreeDataCheck, DistinctNamesAreBoundedAndRepeatedNamesAreNot)
{
    constexpr int bound = maxValueTreeDataDistinctNames;
    const auto realState = largestRealState();

    // Room for the program to add names for a long time before a real state meets the bound.
    EXPECT_LT (distinctNamesIn (realState) * 4, (size_t) bound) << distinctNamesIn (realState);

    struct Case { const char* what; juce::MemoryBlock block; bool safe; };
    const Case cases[] = {
        { "the largest real state",                         writtenTree (realState),                              true },
        { "the type and bound - 1 property names",          treeWithNames ("R", bound - 1, bound - 1, "p"),       true },
        { "the type and bound property names",              treeWithNames ("R", bound, bound, "p"),               false },
        { "a property named as the type, and bound - 1 others", treeWithNames ("p0", bound, bound, "p"),          true },
        { "the root and bound - 1 child types",             writtenTree (childrenOfDistinctTypes (bound - 1)),    true },
        { "the root and bound child types",                 writtenTree (childrenOfDistinctTypes (bound)),        false },
        { "the root and bound - 1 names, each a prefix of the next", writtenTree (namesPrefixingEachOther (bound - 1)), true },
        { "the root and bound names, each a prefix of the next",     writtenTree (namesPrefixingEachOther (bound)),     false },
        { "400,000 distinct names",                         treeWithNames ("R", 400000, 400000, "p"),             false },
        { "400,000 properties of three names in one tree",  treeWithNames ("R", 400000, 3, "p"),                  true },
        { "200,000 trees of the same four names",           writtenTree (repeatedEvents (200000)),                true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (isSafe (c.block), c.safe);
    }

    // What passes at the bound, JUCE reads whole.
    const auto atTheBound = treeWithNames ("R", bound - 1, bound - 1, "p");
    EXPECT_EQ (juce::ValueTree::readFromData (atTheBound.getData(), atTheBound.getSize()).getNumProperties(), bound - 1);
}

TEST (ValueTreeDataCheck, WhatJuceWritesIsAcceptedUpToTheNestingLimit)
{
    struct Case { const char* what; juce::ValueTree tree; };
    const Case cases[] = {
        { "every value type and children", everyValueType() },
        { "trees nested to the limit", treesNested (maxValueTreeDataDepth) },
        { "arrays nested to the limit", arraysNested (maxValueTreeDataDepth - 1) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto block = writtenTree (c.tree);
        EXPECT_TRUE (isSafe (block));
        EXPECT_TRUE (isSafe (block + bytes ({ 0xff, 0, 0x84 })));   // JUCE ignores what follows a tree

        // What is accepted is what JUCE reads back.
        EXPECT_TRUE (juce::ValueTree::readFromData (block.getData(), block.getSize()).isEquivalentTo (c.tree));
    }

    EXPECT_FALSE (isSafe (writtenTree (treesNested (maxValueTreeDataDepth + 1))));
    EXPECT_FALSE (isSafe (writtenTree (arraysNested (maxValueTreeDataDepth))));
}

/** Shapes of damaged or hostile data on which JUCE's reader loops two billion times, reserves
    gigabytes, overflows an int, recurses without end or asserts. */
TEST (ValueTreeDataCheck, HostileShapesAreRefused)
{
    const auto root = bytes ({ 'R', 0 });
    const auto noProperties = bytes ({ 0 });
    const auto oneProperty = bytes ({ 1, 1, 'p', 0 });   // the count, then the name
    const auto int32Max = bytes ({ 4, 0xff, 0xff, 0xff, 0x7f });
    const auto int32Min = bytes ({ 0x84, 0, 0, 0, 0x80 });
    const auto plenty = juce::MemoryBlock (4096, true);   // zeros, so that no count is refused for want of bytes alone

    struct Case { const char* what; juce::MemoryBlock block; };
    const Case cases[] = {
        { "2^31 - 1 properties",                 root + int32Max + plenty },
        { "-2^31 properties",                    root + int32Min + plenty },
        { "-1 properties",                       root + bytes ({ 0x81, 1 }) + plenty },
        { "2^31 - 1 children",                   root + noProperties + int32Max + plenty },
        { "1.5 billion children",                root + noProperties + bytes ({ 4, 0x00, 0x2f, 0x68, 0x59 }) + plenty },
        { "-2^31 children",                      root + noProperties + int32Min + plenty },
        { "-1 children",                         root + noProperties + bytes ({ 0x81, 1 }) + plenty },
        { "a value of 2^31 - 1 bytes",           root + oneProperty + int32Max + bytes ({ 8 }) + plenty },
        { "a value of -2^31 bytes",              root + oneProperty + int32Min + bytes ({ 8 }) + plenty },
        { "a string longer than the data",       root + oneProperty + bytes ({ 1, 9, 5, 'a', 0, 0 }) },
        { "a binary longer than the data",       root + oneProperty + bytes ({ 1, 9, 8, 1, 2, 0 }) },
        { "an array of 2^31 - 1 elements",       root + oneProperty + bytes ({ 1, 6, 7 }) + int32Max + plenty },
        { "an array of -2^31 elements",          root + oneProperty + bytes ({ 1, 6, 7 }) + int32Min + plenty },
        { "a count of 2^31 as a positive",       root + bytes ({ 4, 0, 0, 0, 0x80 }) + plenty },
        { "a count of -(2^32 - 1)",              root + bytes ({ 0x84, 0xff, 0xff, 0xff, 0xff }) + plenty },
        { "a count of 5 bytes",                  root + bytes ({ 5, 1, 0, 0, 0, 0 }) + plenty },
        { "a count whose bytes are missing",     root + bytes ({ 4, 1, 0 }) },
        { "an int whose bytes are missing",      root + oneProperty + bytes ({ 1, 1, 1, 7, 0 }) },
        { "a double whose bytes are missing",    root + oneProperty + bytes ({ 1, 1, 4, 0, 0, 0, 0 }) },
        { "a property without a name",           root + bytes ({ 1, 1, 0, 1, 1, 2, 0 }) },
        { "a tree without a type",               bytes ({ 0, 0, 0 }) },
        { "a child without a type",              root + noProperties + bytes ({ 1, 1, 0, 0, 0 }) },
        { "a type without its end",              bytes ({ 'R', 'o', 'o', 't' }) },
        { "nothing",                             {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_FALSE (isSafe (c.block));
    }
}

TEST (ValueTreeDataCheck, EveryCutOfAWholeTreeIsRefused)
{
    const auto block = writtenTree (everyValueType());

    for (size_t length = 0; length < block.getSize(); ++length)
    {
        SCOPED_TRACE (length);
        EXPECT_FALSE (isSafeToReadValueTreeData (block.getData(), length));
    }
}

} // namespace harvane::test
