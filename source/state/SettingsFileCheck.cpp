#include "state/SettingsFileCheck.h"

#include "state/SafeFileReading.h"
#include "state/XmlTagBalance.h"

namespace harvane
{

bool isReadableSettingsFile (const juce::File& file)
{
    if (! file.exists() && ! file.isSymbolicLink())
        return true;

    const auto bytes = readRegularFileUpTo (file, maxSettingsFileBytes);

    if (! bytes.has_value())
        return false;

    const auto text = juce::String::createStringFromData (bytes->getData(), (int) bytes->getSize());

    if (! xmlTagsAreBalanced (text, maxSettingsNestingDepth, maxSettingsElements))
        return false;

    const auto document = juce::XmlDocument::parse (text);
    return document != nullptr && document->hasTagName ("PROPERTIES");
}

juce::File keepSettingsFileAsideWhenUnreadable (const juce::File& file)
{
    if (isReadableSettingsFile (file))
        return {};

    return keepUnreadableFileAside (file);
}

} // namespace harvane
