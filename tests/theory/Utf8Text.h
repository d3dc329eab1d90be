#pragma once

#include <juce_core/juce_core.h>

/** Expected display texts are written as escaped UTF-8 bytes, independent of how the code under
    test builds its glyphs: "\xe2\x99\xad" is the flat sign, "\xe2\x99\xaf" the sharp sign,
    "\xc2\xb0" the degree sign, "\xc3\xb8" the slashed o, "\xe2\x81\xba\xe2\x81\xb6" the
    superscript plus-six.
*/
inline juce::String utf8 (const char* bytes)
{
    return juce::String (juce::CharPointer_UTF8 (bytes));
}
