#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

namespace harvane
{

/** Readers of one stored property of a library element or of the session tree.

    A stored value may come as text (the library file is XML) or typed (the session tree keeps
    ints, doubles and flags). Either way a missing property, or one that is no well-formed
    value of the field's kind, gives the field's default: a damaged file or a host's stale
    state never turns into a silent 0.

    Example: for an attribute duration="abc", readStoredDouble (tree, ids::duration, 4.0) is 4.0;
    for duration="3.0" it is 3.0.
*/

/** Parses a whole number written as an optional sign and decimal digits, with blanks around
    allowed; nothing when the text is anything else or does not fit an int. */
std::optional<int> parseStoredWholeNumber (const juce::String& text);

/** Whole numbers: an optional sign and decimal digits (blanks around allowed), or a typed
    number that fits an int (a fractional one is cut towards zero). Anything else: the default. */
int readStoredInt (const juce::ValueTree& tree, const juce::Identifier& name, int defaultValue);

/** Finite numbers in decimal or exponent form. Anything else (also "inf" or "nan"): the default. */
double readStoredDouble (const juce::ValueTree& tree, const juce::Identifier& name, double defaultValue);

/** A double narrowed to float; a value that a float cannot hold also gives the default. */
float readStoredFloat (const juce::ValueTree& tree, const juce::Identifier& name, float defaultValue);

/** Flags: a whole number (true when not 0), "true"/"yes" or "false"/"no" ignoring letter case and
    surrounding blanks, or a typed flag or number. Anything else: the default. */
bool readStoredFlag (const juce::ValueTree& tree, const juce::Identifier& name, bool defaultValue);

/** Text as stored; a typed number reads as its text form. Missing: the default. */
juce::String readStoredText (const juce::ValueTree& tree, const juce::Identifier& name, const juce::String& defaultValue);

} // namespace harvane
