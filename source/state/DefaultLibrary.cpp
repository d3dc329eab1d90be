/*
 * Turns the library text compiled into the program into saved progressions: the text is parsed as
 * XML, and the resulting value tree goes through the library tree reader.
 */
#include "state/DefaultLibrary.h"

#include <juce_data_structures/juce_data_structures.h>

#include "BinaryData.h"
#include "state/LibraryTree.h"

namespace harvane
{

juce::String defaultLibraryXml()
{
    return juce::String::fromUTF8 (BinaryData::default_library_xml, BinaryData::default_library_xmlSize);
}

std::vector<SavedProgression> loadDefaultLibrary()
{
    auto xml = juce::parseXML (defaultLibraryXml());

    // Text that does not parse gives an empty list, not an error.
    if (xml == nullptr)
        return {};

    return readSavedProgressions (juce::ValueTree::fromXml (*xml));
}

} // namespace harvane
