/*
 * Turns a stored property, either XML text or a typed var from the session tree, into an int,
 * double, float, flag or text. The caller's default comes back whenever the value is absent or
 * malformed. The text parsers judge well-formedness strictly, and typedNumber gives every reader
 * one view of typed values as finite numbers.
 */
#include "state/StoredValues.h"

#include <cmath>
#include <limits>
#include <optional>

namespace harvane
{

std::optional<int> parseStoredWholeNumber (const juce::String& text)
{
    auto trimmed = text.trim();
    auto p = trimmed.getCharPointer();
    bool negative = false;

    if (*p == '+' || *p == '-')
    {
        negative = (*p == '-');
        ++p;
    }

    // A lone sign, or text that trims to nothing, is not a number.
    if (p.isEmpty())
        return std::nullopt;

    juce::int64 magnitude = 0;

    for (; ! p.isEmpty(); ++p)
    {
        if (! juce::CharacterFunctions::isDigit (*p))
            return std::nullopt;

        magnitude = magnitude * 10 + (juce::int64) (*p - '0');

        // Stopping at int max + 1 lets "-2147483648" through and keeps a long digit string from
        // overflowing the 64-bit sum.
        if (magnitude > (juce::int64) std::numeric_limits<int>::max() + 1)
            return std::nullopt;
    }

    auto value = negative ? -magnitude : magnitude;

    // e.g. "+2147483648" passes the digit loop but is one above int max, so it is refused here.
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;

    return (int) value;
}

namespace
{
    std::optional<double> parseDecimalNumber (const juce::String& text)
    {
        auto trimmed = text.trim();

        if (trimmed.isEmpty())
            return std::nullopt;

        // Only digits, one sign, a point and an exponent may appear; this also keeps out the
        // "inf" and "nan" spellings that the framework's reader would accept.
        if (! trimmed.containsOnly ("0123456789+-.eE") || ! trimmed.containsAnyOf ("0123456789"))
            return std::nullopt;

        auto p = trimmed.getCharPointer();
        auto value = juce::CharacterFunctions::readDoubleValue (p);

        // readDoubleValue advances p past what it read. Anything left over makes the text
        // malformed.
        if (! p.isEmpty() || ! std::isfinite (value))
            return std::nullopt;

        return value;
    }

    std::optional<double> typedNumber (const juce::var& value)
    {
        // A typed flag counts as 1 or 0, so readStoredInt reads true as 1.
        if (value.isInt() || value.isInt64() || value.isBool())
            return (double) static_cast<juce::int64> (value);

        if (value.isDouble())
        {
            auto d = static_cast<double> (value);

            if (std::isfinite (d))
                return d;
        }

        return std::nullopt;
    }
} // namespace

int readStoredInt (const juce::ValueTree& tree, const juce::Identifier& name, int defaultValue)
{
    const auto* value = tree.getPropertyPointer (name);

    if (value == nullptr)
        return defaultValue;

    if (value->isString())
        return parseStoredWholeNumber (value->toString()).value_or (defaultValue);

    if (auto number = typedNumber (*value))
    {
        // The value is cut towards zero: 2.7 gives 2 and -2.7 gives -2. The range check that
        // follows keeps the cast defined.
        auto whole = std::trunc (*number);

        if (whole >= (double) std::numeric_limits<int>::min() && whole <= (double) std::numeric_limits<int>::max())
            return (int) whole;
    }

    return defaultValue;
}

double readStoredDouble (const juce::ValueTree& tree, const juce::Identifier& name, double defaultValue)
{
    const auto* value = tree.getPropertyPointer (name);

    if (value == nullptr)
        return defaultValue;

    if (value->isString())
        return parseDecimalNumber (value->toString()).value_or (defaultValue);

    return typedNumber (*value).value_or (defaultValue);
}

float readStoredFloat (const juce::ValueTree& tree, const juce::Identifier& name, float defaultValue)
{
    auto narrowed = (float) readStoredDouble (tree, name, (double) defaultValue);
    // A double beyond float range, such as 1e300, narrows to infinity and so gives the default.
    return std::isfinite (narrowed) ? narrowed : defaultValue;
}

bool readStoredFlag (const juce::ValueTree& tree, const juce::Identifier& name, bool defaultValue)
{
    const auto* value = tree.getPropertyPointer (name);

    if (value == nullptr)
        return defaultValue;

    if (value->isString())
    {
        auto text = value->toString().trim();

        // Numbers are tried first, so " 2 " is true and "0" is false; " yes " is true after
        // trimming.
        if (auto number = parseStoredWholeNumber (text))
            return *number != 0;

        if (text.equalsIgnoreCase ("true") || text.equalsIgnoreCase ("yes"))
            return true;

        if (text.equalsIgnoreCase ("false") || text.equalsIgnoreCase ("no"))
            return false;

        return defaultValue;
    }

    if (auto number = typedNumber (*value))
        return *number != 0.0;

    return defaultValue;
}

juce::String readStoredText (const juce::ValueTree& tree, const juce::Identifier& name, const juce::String& defaultValue)
{
    const auto* value = tree.getPropertyPointer (name);

    if (value == nullptr)
        return defaultValue;

    // Strings, typed numbers and typed flags come back as text; any other kind of var gives the
    // default.
    if (value->isString() || typedNumber (*value).has_value())
        return value->toString();

    return defaultValue;
}

} // namespace harvane
