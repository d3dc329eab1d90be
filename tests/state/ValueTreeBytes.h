#pragma once

// Bytes in JUCE's binary value-tree format, written by hand or by JUCE, for the tests that hand
// such data to a reader: the data check here, and the host test's project chunks.

#include <juce_data_structures/juce_data_structures.h>

#include <initializer_list>

namespace harvane::test
{

/** The given byte values, in order: bytes ({ 'R', 0, 0, 0 }) is a tree "R" with nothing in it. */
inline juce::MemoryBlock bytes (std::initializer_list<int> values)
{
    juce::MemoryBlock block;

    for (auto v : values)
    {
        const auto byte = (juce::uint8) v;
        block.append (&byte, 1);
    }

    return block;
}

/** The first block followed by the second. */
inline juce::MemoryBlock operator+ (juce::MemoryBlock first, const juce::MemoryBlock& second)
{
    first.append (second.getData(), second.getSize());
    return first;
}

/** The tree as juce::ValueTree::writeToStream writes it. */
inline juce::MemoryBlock writtenTree (const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream stream (block, false);
    tree.writeToStream (stream);
    return block;
}

} // namespace harvane::test
