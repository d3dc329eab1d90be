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

/** A tree of type `type` with `count` empty properties and no children, the i-th named
    `prefix` followed by i modulo `distinct`: so many distinct names in 9 bytes or so each.
    Written byte by byte in JUCE's layout, since building it as a juce::ValueTree would itself
    take the time that reading it takes. Names stay in JUCE's name pool once read, so a
    measurement needs a prefix of its own to meet names that are new. */
inline juce::MemoryBlock treeWithNames (const juce::String& type, int count, int distinct, const juce::String& prefix)
{
    juce::MemoryOutputStream out;
    out.writeString (type);
    out.writeCompressedInt (count);

    for (int i = 0; i < count; ++i)
    {
        out.writeString (prefix + juce::String (i % distinct));
        out.writeCompressedInt (0);   // a value of no bytes: empty
    }

    out.writeCompressedInt (0);   // no children
    return out.getMemoryBlock();
}

} // namespace harvane::test
