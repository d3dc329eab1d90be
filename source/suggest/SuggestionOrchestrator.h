#pragma once

#include <juce_core/juce_core.h>

#include "suggest/ChordSuggestion.h"
#include "theory/Chord.h"
#include "theory/KeyInfo.h"

#include <vector>

namespace harvane
{

/** Proposes the chords that could follow a progression, scored and ordered best first.

    `progression` holds the chords up to and including the one the suggestions follow (it may be
    empty); `key` is the key in force at that chord; `filter` is the id of the suggestion tab:
    "diatonic", "secondary", "modal", "chromatic", "tritone", "deceptive" or "polychord" (any other
    id behaves as "diatonic"). Every call recomputes the list from its arguments and the constant
    transition tables; equal scores keep a fixed order, so the same input always gives the same list.
    A secondary dominant "V7/x" is followed directly by its leading-tone seventh "vii°7/x" when both
    are offered.

    e.g. generateSuggestions ({}, KeyInfo { "C", "major" }, "diatonic") starts with C scored 0.9.
*/
std::vector<ChordSuggestion> generateSuggestions (const std::vector<Chord>& progression,
                                                  const KeyInfo& key,
                                                  const juce::String& filter);

/** The note a semitone below `noteName`, written on the letter below its letter, so that the
    leading tone of a key is spelled as the seventh degree.

    Returns an empty text when the name does not start with a letter A to G.
    e.g. leadingToneName ("F#") is "E#", leadingToneName ("Eb") is "D", leadingToneName ("C") is "B"
*/
juce::String leadingToneName (const juce::String& noteName);

} // namespace harvane
