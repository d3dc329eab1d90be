#pragma once

#include <juce_core/juce_core.h>

namespace harvane
{

/** The deepest nesting of trees (and of arrays inside property values) a checked block may hold. */
constexpr int maxValueTreeDataDepth = 32;

/** The most distinct names, tree types and property names counted together, a checked block
    may hold.

    Every name Harvane writes into its state is a constant of the program (the identifiers of
    state/StateIdentifiers.h, the processor's root, melody, layout and pattern trees, the
    parameter tree's "PARAM", "id" and "value", the VST3 wrapper's "JUCEPrivateData" and
    "Bypass"): about a hundred names, however long the progression, the library, the melody or the
    pattern. Their size repeats names, it never adds new ones. 512 leaves room for the program
    to grow fourfold and keeps what JUCE does with the names that pass well under a second for
    a block of several megabytes.
*/
constexpr int maxValueTreeDataDistinctNames = 512;

/** Checks, without building anything, that bytes from outside (a host's saved project) can be
    handed to juce::ValueTree::readFromData safely.

    JUCE's reader trusts the counts inside the data: a few random bytes can ask it to loop two
    billion times, to reserve room for two billion children or array elements or a two-gigabyte
    binary value, or to negate a count past what an int holds. This check walks the same binary
    layout and fails when a count of properties, children or array elements, or a value's size,
    exceeds the bytes that are left, when trees or arrays nest deeper than maxValueTreeDataDepth,
    when a string has no end inside the data, or when the data is damaged in a way JUCE's reader
    would assert on or overflow with (a negative property count, an empty property name, a
    compressed number that is malformed or whose magnitude does not fit in an int), and when it
    names more than maxValueTreeDataDistinctNames distinct tree types and property names: JUCE
    files each new name into a sorted pool and looks each property up in its tree's list before
    adding it, in time that grows with the square of their number (400,000 names in a 6 MB
    block take about a minute). What it accepts, JUCE reads in memory proportional to the size of the data, and in
    time proportional to it times at most maxValueTreeDataDistinctNames. The check itself takes
    time proportional to the size of the data. Bytes after a complete tree are allowed, as JUCE
    ignores them.

    Used for every value tree read from a host: the plug-in's own state and the private data
    that JUCE's VST3 wrapper keeps at the end of the chunk.

    Thread-safe; allocates nothing (it keeps the names seen in a table of 16 KB on the stack).
*/
bool isSafeToReadValueTreeData (const void* data, size_t numBytes) noexcept;

} // namespace harvane
