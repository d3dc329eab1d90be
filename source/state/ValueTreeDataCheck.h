#pragma once

#include <juce_core/juce_core.h>

namespace harvane
{

/** The deepest nesting of trees (and of arrays inside property values) a checked block may hold. */
constexpr int maxValueTreeDataDepth = 32;

/** Checks, without building anything, that bytes from outside (a host's saved project) can be
    handed to juce::ValueTree::readFromData safely.

    JUCE's reader trusts the counts inside the data: a few random bytes can ask it to loop two
    billion times or to reserve room for two billion children or a two-gigabyte binary value.
    This check walks the same binary layout and fails when a count exceeds the bytes that are
    left, when trees or arrays nest deeper than maxValueTreeDataDepth, when a string has no end
    inside the data, or when the data is damaged in a way JUCE's reader would assert on (a
    negative property count, an empty property name, a malformed compressed number). What it
    accepts, JUCE reads in time and memory proportional to the size of the data. Bytes after a
    complete tree are allowed, as JUCE ignores them.

    Thread-safe; allocates nothing.
*/
bool isSafeToReadValueTreeData (const void* data, size_t numBytes) noexcept;

} // namespace harvane
