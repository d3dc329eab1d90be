/*
 * Checks and parses the settings file in one pass. The bytes are read with a size bound, and the
 * tags are counted against the depth and element bounds before JUCE parses the XML. Each VALUE
 * then becomes a key and value. isReadableSettingsFile and the parse counter both go through
 * readSettingsFile.
 */
#include "state/SettingsFileCheck.h"

#include "state/SafeFileReading.h"
#include "state/XmlTagBalance.h"

#include <atomic>

namespace harvane
{
namespace
{
    std::atomic<int> parsesSoFar { 0 };
}

SettingsFileContents readSettingsFile (const juce::File& file)
{
    SettingsFileContents contents;

    // A link of that name counts as present even when exists() is false, so it goes through the
    // checks below.
    if (! file.exists() && ! file.isSymbolicLink())
        return contents;

    // This is set before any check, so every early return below reports the file unreadable.
    contents.state = SettingsFileContents::State::unreadable;
    const auto bytes = readRegularFileUpTo (file, maxSettingsFileBytes);

    if (! bytes.has_value())
        return contents;

    // The parse is counted once the bytes are in hand, whether or not the XML checks pass.
    ++parsesSoFar;
    const auto text = juce::String::createStringFromData (bytes->getData(), (int) bytes->getSize());

    // Depth and element count are bounded on the raw text before JUCE's parser sees it.
    if (! xmlTagsAreBalanced (text, maxSettingsNestingDepth, maxSettingsElements))
        return contents;

    const auto document = juce::XmlDocument::parse (text);

    if (document == nullptr || ! document->hasTagName ("PROPERTIES"))
        return contents;

    // As JUCE's own reader takes them, so that every reader sees the values the standalone
    // wrapper's object would.
    for (auto* element : document->getChildWithTagNameIterator ("VALUE"))
    {
        const auto name = element->getStringAttribute ("name");

        if (name.isNotEmpty())
            contents.values.set (name, element->getFirstChildElement() != nullptr
                                           ? element->getFirstChildElement()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                                           : element->getStringAttribute ("val"));
    }

    contents.state = SettingsFileContents::State::read;
    return contents;
}

bool isReadableSettingsFile (const juce::File& file)
{
    return readSettingsFile (file).state != SettingsFileContents::State::unreadable;
}

int settingsFileParseCount() noexcept
{
    return parsesSoFar.load();
}

} // namespace harvane
