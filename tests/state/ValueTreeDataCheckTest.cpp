#include <gtest/gtest.h>

#include "state/ValueTreeBytes.h"
#include "state/ValueTreeDataCheck.h"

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
} // namespace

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
