#include "state/ValueTreeDataCheck.h"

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

            size_t typeLength = 0;

            if (! string (typeLength) || typeLength == 0)
                return false;

            int numProperties = 0;

            if (! compressedInt (numProperties) || numProperties < 0 || (size_t) numProperties > left())
                return false;

            for (int i = 0; i < numProperties; ++i)
            {
                size_t nameLength = 0;

                if (! string (nameLength) || nameLength == 0 || ! value (depth + 1))
                    return false;
            }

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
    };
} // namespace

bool isSafeToReadValueTreeData (const void* data, size_t numBytes) noexcept
{
    if (data == nullptr || numBytes == 0)
        return false;

    return Scanner (data, numBytes).tree (0);
}

} // namespace harvane
