#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace harvane
{

/** A list element of the given type holding one child per item, made by toTree, in the items'
    order; an empty list still gives the (childless) element.
    Example: listToTree (ids::KeyChanges, changes, keyChangeToTree) gives
    <KeyChanges><KeyChange .../>...</KeyChanges>.
*/
template <typename Items, typename ToTree>
juce::ValueTree listToTree (const juce::Identifier& type, const Items& items, ToTree&& toTree)
{
    juce::ValueTree list (type);

    for (const auto& item : items)
        list.appendChild (toTree (item), nullptr);

    return list;
}

} // namespace harvane
