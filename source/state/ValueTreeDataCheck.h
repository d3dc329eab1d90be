#pragma once

#include <juce_core/juce_core.h>

namespace harvane
{

/** The deepest nesting of trees (and of arrays inside property values) a checked block may hold. */
constexpr int maxValueTreeDataDepth = 32;

/** Checks, without building anything, that bytes from outside (a host's saved project) can be
    handed to juce::ValueTree::readFromData safely.

    JUCE's reader trusts the counts inside the data: a few random bytes can ask it to loop two
    billion times, to reserve room for two billion children or array elements or a two-gigabyte
    binary value, or to negate a count past what an int holds. This check walks the same binary
    layout and fails when a count of properties, children or array elements, or a value's size,
    exceeds the bytes that are left, when trees or arrays nest deeper than maxValueTreeDataDepth,
    when a string has no end inside the data, or when the data is damaged in a way JUCE's reader
    would assert on or overflow with (a negative property count, an empty property name, a
    compressed number that is malformed or whose magnitude does not fit in an int). What it
    accepts, JUCE reads in memory proportional to the size of the data, in time proportional to
    it except for distinct property names: JUCE adds each new name to a sorted pool and to its
    tree's list one by one, so that time grows with their square, which this check does not bound.
    Bytes after a complete tree are allowed, as JUCE ignores them.

    Used for every value tree read from a host: the plug-in's own state and the private data
    that JUCE's VST3 wrapper keeps at the end of the chunk.

    Thread-safe; allocates nothing.
*/
bool isSafeToReadValueTreeData (const void* data, size_t numBytes) noexcept;

} // namespace harvane
