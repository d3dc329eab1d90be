#include "ui/editor/ManualPage.h"

#include "BinaryData.h"

namespace harvane
{

juce::String manualPageText()
{
    return juce::String::fromUTF8 (BinaryData::manual_html, BinaryData::manual_htmlSize);
}

juce::File writeManualPage (const juce::File& folder)
{
    if (folder == juce::File() || ! folder.isDirectory())
        return {};

    const auto page = folder.getChildFile (manualFileName);

    // Written beside and moved over the old copy, so a browser never reads half a page.
    if (! page.replaceWithText (manualPageText(), false, false, "\n"))
        return {};

    return page;
}

} // namespace harvane
