#pragma once

#include "theory/Utf8Text.h"

/** The signs of expected numerals, written as escaped UTF-8 bytes so the expectations do not
    depend on how the code under test assembles its glyphs: flat + "VImaj7" is "♭VImaj7".
*/
namespace harvane::testing
{
    inline const juce::String flat = utf8 ("\xe2\x99\xad");
    inline const juce::String sharp = utf8 ("\xe2\x99\xaf");
    inline const juce::String dim = utf8 ("\xc2\xb0");
    inline const juce::String halfDim = utf8 ("\xc3\xb8");
} // namespace harvane::testing
