#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <optional>

#include "theory/MeterGroupings.h"

namespace harvane
{

/*  The meter and beat-grouping menus that the import and pattern dialogs open over their meter
    and grouping boxes, and the text those boxes show for a grouping. Message thread only.
*/

/** A meter offered by the dialogs' meter menu. */
struct DialogMeter
{
    int numerator;
    int denominator;
};

/** The meters of the dialogs' meter menu, in menu order; item id = position + 1. */
inline constexpr std::array<DialogMeter, 14> dialogMeterTable { {
    { 2, 2 }, { 2, 4 }, { 3, 4 }, { 4, 4 }, { 5, 4 }, { 6, 4 }, { 7, 4 },
    { 3, 8 }, { 4, 8 }, { 5, 8 }, { 6, 8 }, { 7, 8 }, { 9, 8 }, { 12, 8 } } };

/** The grouping's first groupCount sizes joined by "+" ("2+2+3"); empty for a count of 0 or
    less. A count beyond the four slots reads only the four. */
juce::String formatBeatGrouping (const BeatGrouping& grouping);

/** The meter menu: 2/2, a separator, the quarter-note meters, then the eighth-note meters in a
    second column; the current meter ticked (none when it is not in the table). */
juce::PopupMenu makeMeterChoiceMenu (int currentNumerator, int currentDenominator);

/** The meter an item id of the meter menu stands for; nothing for a dismissal (0) or an id
    outside the table. */
std::optional<DialogMeter> meterForMenuResult (int itemId);

/** The grouping menu of a meter: one item per grouping makeTimeSigGrouping offers, ticking the
    current grouping, or the meter's default when the current one holds no choice. */
juce::PopupMenu makeBeatGroupingMenu (int numerator, int denominator, const BeatGrouping& current);

/** The grouping an item id of the meter's grouping menu stands for; nothing for a dismissal or an
    id beyond the meter's groupings. */
std::optional<BeatGrouping> beatGroupingForMenuResult (int numerator, int denominator, int itemId);

/** Opens the meter menu over a box of the target (in the target's coordinates) and returns at
    once. Later calls onChosen (numerator, denominator) with the choice; nothing when the menu
    is dismissed or the target was deleted meanwhile. */
void showMeterChoiceMenu (juce::Component* target, juce::Rectangle<int> box,
                          int currentNumerator, int currentDenominator,
                          std::function<void (int, int)> onChosen);

/** Opens the grouping menu of the meter over a box of the target and returns at once. Later
    calls onChosen with a copy of the chosen grouping; nothing when the menu is dismissed or the
    target was deleted meanwhile. */
void showBeatGroupingMenu (juce::Component* target, juce::Rectangle<int> box,
                           int numerator, int denominator, const BeatGrouping& current,
                           std::function<void (BeatGrouping)> onChosen);

} // namespace harvane
