#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

#include "state/StoredElement.h"
#include "theory/PatternRecords.h"

namespace harvane
{

/** The `Pattern` element of a library entry: the pattern's settings as attributes, then `Notes`
    (always) and `CCs` (only when there are controller events). The grouping is written only when
    it holds groups, as its sizes joined by "," ("3,2,2"); `strict` only when set.
    Write only non-empty patterns (see CapturedPattern::isEmpty); the caller decides that.
*/
juce::ValueTree patternToTree (const CapturedPattern& pattern);

/** Writes the attributes and children of a `Pattern` element as patternToTree describes, into a
    TreeElement or an XmlTextElement (see StoredElement.h). */
template <typename Element>
void writePattern (Element& patternElement, const CapturedPattern& pattern);

/** Reads a `Pattern` element into a pattern that starts from the record's defaults.

    `bars` is clamped to 1..2; every child of the first `Notes` is a note and every child of the
    first `CCs` a controller event, whatever its name. Note numbers and velocities are clamped to
    0..127 so that a damaged file cannot send invalid MIDI.
    Example: grouping="3,,2" reads the groups 3 and 2; "3,0,2" reads no grouping.
*/
CapturedPattern patternFromTree (const juce::ValueTree& patternTree);

/** Reads a grouping text: one to four positive whole numbers separated by ","; empty or blank
    pieces are skipped. Anything else gives no grouping (group count 0). */
BeatGrouping groupingFromText (const juce::String& text);

/** The `Melody` element: one `Ev` per event with `b` (beat), `on` (1 or 0), `n` (note) and,
    for note-ons only, `v` (velocity). */
juce::ValueTree melodyToTree (const std::vector<SavedMelodyEvent>& melody);

/** Writes the children of a `Melody` element as melodyToTree describes, into a TreeElement or an
    XmlTextElement (see StoredElement.h). */
template <typename Element>
void writeMelody (Element& melodyElement, const std::vector<SavedMelodyEvent>& melody);

/** Reads the `Ev` children of a `Melody` element in order; others are ignored. A missing `on`
    reads as a note-on, a missing note as 60, a missing velocity as 100 for a note-on and 0 for a note-off; note numbers and
    velocities are clamped to 0..127. */
std::vector<SavedMelodyEvent> melodyFromTree (const juce::ValueTree& melodyTree);

} // namespace harvane
