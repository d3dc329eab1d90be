/*
 * Finds the diatonic degree that a secondary or substitute numeral resolves to, and judges whether
 * the triad on that degree is minor.
 */
#include "suggest/TargetDegree.h"

#include "theory/NoteNames.h"

namespace harvane
{

const DiatonicChord* findDiatonicRowForNumeral (const std::vector<DiatonicChord>& table,
                                                const juce::String& targetNumeral)
{
    // The target is stripped once; each row is stripped per comparison, and the first matching row
    // wins.
    const auto wanted = stripLeadingAccidental (targetNumeral);

    for (const auto& row : table)
        if (stripLeadingAccidental (row.numeral) == wanted)
            return &row;

    return nullptr;
}

bool isMinorOrDiminishedTriad (const juce::String& quality)
{
    return quality == "min" || quality == "dim";
}

} // namespace harvane
