/*
 * Builds and shows the meter and beat-grouping popup menus for dialog bodies. Each menu pairs a
 * builder, whose item ids are the 1-based index of an option, with a function that maps a chosen
 * id back to that option. The show functions chain these through showOverBox, so the caller's
 * handler only ever receives a valid meter or grouping.
 */
#include "ui/common/DialogOptionMenus.h"

namespace harvane
{
namespace
{
/** Shows the menu over the box and hands a chosen item id (never 0) to the handler, as long as
    the target still exists: the handlers refer to the dialog body that is the target. */
void showOverBox (juce::PopupMenu menu, juce::Component* target, juce::Rectangle<int> box,
                  std::function<void (int)> handleItem)
{
    // A null target is treated as a programming error: the menu is not shown, and the handler is
    // never called.
    if (target == nullptr)
    {
        jassertfalse;
        return;
    }

    // The menu is anchored to the box's area in screen coordinates, so it opens over the chip that
    // was clicked.
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (target)
                             .withTargetScreenArea (target->localAreaToGlobal (box));

    // The menu opens on the desktop, where nothing passes the dialog's look down.
    menu.setLookAndFeel (&target->getLookAndFeel());
    menu.showMenuAsync (options, [safeTarget = juce::Component::SafePointer<juce::Component> (target),
                                  handleItem = std::move (handleItem)] (int itemId)
    {
        // JUCE passes 0 when the menu is dismissed without a choice; nothing is called then, nor
        // after the target has been deleted.
        if (itemId >= 1 && safeTarget != nullptr)
            handleItem (itemId);
    });
}
} // namespace

juce::String formatBeatGrouping (const BeatGrouping& grouping)
{
    juce::StringArray sizes;

    // At most groupCount sizes are joined, and never more than the array holds: sizes {3, 3, 2}
    // with group count 3 give "3+3+2", while group count 0 gives an empty string.
    for (int i = 0; i < juce::jmin ((int) grouping.groupCount, (int) grouping.groupSizes.size()); ++i)
        sizes.add (juce::String (grouping.groupSizes[(size_t) i]));

    return sizes.joinIntoString ("+");
}

juce::PopupMenu makeMeterChoiceMenu (int currentNumerator, int currentDenominator)
{
    juce::PopupMenu menu;

    for (size_t i = 0; i < dialogMeterTable.size(); ++i)
    {
        const auto meter = dialogMeterTable[i];

        // A change of denominator at an 8 opens a new column; any other change of denominator adds
        // a separator.
        if (i > 0 && meter.denominator != dialogMeterTable[i - 1].denominator)
        {
            if (meter.denominator == 8)
                menu.addColumnBreak();
            else
                menu.addSeparator();
        }

        // Ids start at 1 because 0 stands for dismissal; an item is ticked when it matches the
        // current meter.
        menu.addItem ((int) i + 1, juce::String (meter.numerator) + "/" + juce::String (meter.denominator), true,
                      meter.numerator == currentNumerator && meter.denominator == currentDenominator);
    }

    return menu;
}

std::optional<DialogMeter> meterForMenuResult (int itemId)
{
    if (itemId < 1 || itemId > (int) dialogMeterTable.size())
        return std::nullopt;

    // The inverse of the ids given out by makeMeterChoiceMenu; ids outside the table give no
    // meter.
    return dialogMeterTable[(size_t) itemId - 1];
}

juce::PopupMenu makeBeatGroupingMenu (int numerator, int denominator, const BeatGrouping& current)
{
    const auto offered = makeTimeSigGrouping (numerator, denominator);
    // A group count of 0 means the meter's default, so that default is the item that gets ticked.
    const auto toTick = current.groupCount >= 1 ? current : beatGroupingForMeter (numerator, denominator);
    juce::PopupMenu menu;

    for (int i = 0; i < offered.optionCount; ++i)
    {
        const auto& option = offered.options[(size_t) i];
        menu.addItem (i + 1, formatBeatGrouping (option), true, option == toTick);
    }

    return menu;
}

std::optional<BeatGrouping> beatGroupingForMenuResult (int numerator, int denominator, int itemId)
{
    const auto offered = makeTimeSigGrouping (numerator, denominator);

    // The options are rebuilt from the meter, so an id is only valid against the same meter the
    // menu was built for.
    if (itemId < 1 || itemId > offered.optionCount)
        return std::nullopt;

    return offered.options[(size_t) itemId - 1];
}

void showMeterChoiceMenu (juce::Component* target, juce::Rectangle<int> box,
                          int currentNumerator, int currentDenominator,
                          std::function<void (int, int)> onChosen)
{
    showOverBox (makeMeterChoiceMenu (currentNumerator, currentDenominator), target, box,
                 [onChosen = std::move (onChosen)] (int itemId)
    {
        if (const auto meter = meterForMenuResult (itemId); meter.has_value() && onChosen != nullptr)
            onChosen (meter->numerator, meter->denominator);
    });
}

void showBeatGroupingMenu (juce::Component* target, juce::Rectangle<int> box,
                           int numerator, int denominator, const BeatGrouping& current,
                           std::function<void (BeatGrouping)> onChosen)
{
    showOverBox (makeBeatGroupingMenu (numerator, denominator, current), target, box,
                 [numerator, denominator, onChosen = std::move (onChosen)] (int itemId)
    {
        if (const auto grouping = beatGroupingForMenuResult (numerator, denominator, itemId);
            grouping.has_value() && onChosen != nullptr)
            onChosen (*grouping);
    });
}

} // namespace harvane
