#include "state/ValueTreeDataCheck.h"

#include <cstring>

namespace harvane
{
namespace
{
    // The value markers of JUCE's binary var format.
    enum VarMarker
    {
        markerInt = 1,
        markerBoolTrue = 2,
        markerBoolFalse = 3,
        markerDouble = 4,
        markerString = 5,
        markerInt64 = 6,
        markerArray = 7,
        markerBinary = 8
    };

    /** The distinct names met so far, up to maxValueTreeDataDistinctNames, in an open-addressing
        table that is never more than half full. A name is kept as where it starts in the data:
        names are zero-terminated there, and each one is compared only with names before it. */
    class DistinctNames
    {
    public:
        /** Adds the zero-terminated name of `length` bytes at `name`, which lies after every name
            added before. Fails when that makes more distinct names than the bound. */
        bool add (const juce::uint8* name, size_t length) noexcept
        {
            const auto hash = hashOf (name, length);

            for (auto slot = hash & (numSlots - 1);; slot = (slot + 1) & (numSlots - 1))
            {
                auto& entry = slots[slot];

                if (entry.name == nullptr)
                {
                    if (count == maxValueTreeDataDistinctNames)
                        return false;

                    entry = { name, hash };
                    ++count;
                    return true;
                }

                // The earlier name's bytes up to this one's terminator lie inside the data, as
                // it starts before this one; equal bytes there include its terminator.
                if (entry.hash == hash && std::memcmp (entry.name, name, length + 1) == 0)
                    return true;
            }
        }

    private:
        static juce::uint32 hashOf (const juce::uint8* name, size_t length) noexcept
        {
            juce::uint32 hash = 2166136261u;   // FNV-1a

            for (size_t i = 0; i < length; ++i)
                hash = (hash ^ name[i]) * 16777619u;

            return hash;
        }

        struct Slot
        {
            const juce::uint8* name;
            juce::uint32 hash;
        };

        static constexpr juce::uint32 numSlots = 1024;
        static_assert (numSlots >= 2 * (juce::uint32) maxValueTreeDataDistinctNames && (numSlots & (numSlots - 1)) == 0);

        Slot slots[numSlots] {};
        int count = 0;
    };

    /** Reads JUCE's binary value-tree layout with every count checked against what is left. */
    class Scanner
    {
    public:
        Scanner (const void* data, size_t numBytes) noexcept
            : position (static_cast<const juce::uint8*> (data)), end (position + numBytes) {}

        bool tree (int depth) noexcept
        {
            if (depth > maxValueTreeDataDepth)
                return false;

            if (! name())
                return false;

            int numProperties = 0;

            if (! compressedInt (numProperties) || numProperties < 0 || (size_t) numProperties > left())
                return false;

            for (int i = 0; i < numProperties; ++i)
                if (! name() || ! value (depth + 1))
                    return false;

            int numChildren = 0;

            if (! compressedInt (numChildren) || numChildren < 0 || (size_t) numChildren > left())
                return false;

            for (int i = 0; i < numChildren; ++i)
                if (! tree (depth + 1))
                    return false;

            return true;
        }

    private:
        size_t left() const noexcept    { return (size_t) (end - position); }

        bool skip (size_t count) noexcept
        {
            if (count > left())
                return false;

            position += count;
            return true;
        }

        /** A tree type or property name: a zero-terminated string that is not empty and is
            one of the first maxValueTreeDataDistinctNames distinct ones. */
        bool name() noexcept
        {
            const auto* start = position;
            size_t length = 0;

            return string (length) && length > 0 && names.add (start, length);
        }

        /** A zero-terminated string; its length excludes the terminator. */
        bool string (size_t& length) noexcept
        {
            for (const auto* p = position; p < end; ++p)
            {
                if (*p == 0)
                {
                    length = (size_t) (p - position);
                    position = p + 1;
                    return true;
                }
            }

            return false;
        }

        bool compressedInt (int& result) noexcept
        {
            if (left() < 1)
                return false;

            const auto sizeByte = *position++;
            const int size = sizeByte & 0x7f;

            if (size > 4 || left() < (size_t) size)
                return false;

            juce::uint32 magnitude = 0;

            for (int i = 0; i < size; ++i)
                magnitude |= (juce::uint32) position[i] << (8 * i);

            position += size;

            if (magnitude > (juce::uint32) std::numeric_limits<int>::max())
                return false;

            result = (sizeByte & 0x80) != 0 ? -(int) magnitude : (int) magnitude;
            return true;
        }

        bool value (int depth) noexcept
        {
            if (depth > maxValueTreeDataDepth)
                return false;

            int numBytes = 0;

            if (! compressedInt (numBytes))
                return false;

            if (numBytes <= 0)
                return true;   // JUCE reads nothing more: an empty value

            if ((size_t) numBytes > left())
                return false;

            const auto marker = *position++;
            const auto payload = (size_t) numBytes - 1;

            switch (marker)
            {
                case markerInt:         return skip (4);
                case markerInt64:       return skip (8);
                case markerDouble:      return skip (8);
                case markerBoolTrue:
                case markerBoolFalse:   return true;
                case markerString:
                case markerBinary:      return skip (payload);

                case markerArray:
                {
                    int count = 0;

                    if (! compressedInt (count) || (count > 0 && (size_t) count > left()))
                        return false;

                    for (int i = 0; i < count; ++i)
                        if (! value (depth + 1))
                            return false;

                    return true;
                }

                default:                return skip (payload);
            }
        }

        const juce::uint8* position;
        const juce::uint8* end;
        DistinctNames names;
    };
} // namespace

bool isSafeToReadValueTreeData (const void* data, size_t numBytes) noexcept
{
    if (data == nullptr || numBytes == 0)
        return false;

    return Scanner (data, numBytes).tree (0);
}

} // namespace harvane
