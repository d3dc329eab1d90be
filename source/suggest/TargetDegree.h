#pragma once

#include "theory/Keys.h"

#include <vector>

namespace harvane
{

/** The row of a diatonic table whose degree a target numeral names, or nullptr.

    Both the target and each row's numeral are compared without one leading accidental, exactly
    otherwise (case and the diminished sign matter). This is how a secondary dominant or a tritone
    substitute stored as "V7/♭VI" or "SubV7/ii" finds the degree it resolves to.
    Example: with the minor table, "♭VI" finds the row (8, "maj"); "ii" finds nothing ("ii°").
*/
const DiatonicChord* findDiatonicRowForNumeral (const std::vector<DiatonicChord>& table,
                                                const juce::String& targetNumeral);

/** True for the triads whose degree is heard as minor: "min" and "dim". */
bool isMinorOrDiminishedTriad (const juce::String& quality);

} // namespace harvane
