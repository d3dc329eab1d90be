#pragma once

#include <juce_core/juce_core.h>

namespace harvane
{

/** Returns true when every tag of the document is closed by a tag of the same name and the root
    element ends the document.

    The framework's reader forgives damage that loses data: it takes a close tag that was cut
    off ("</Sav") as the end of its element, and one whose ">" was lost as reaching to the next
    ">" further on, so everything after the damage silently drops out of the library. A file
    like that must count as unreadable and be kept aside, never written over.
    Comments, processing instructions, CDATA and a document type declaration are skipped.
    Example: xmlTagsAreBalanced ("<Saved><A/></Saved>") is true; "<Saved><A/></Sav" is false.
*/
bool xmlTagsAreBalanced (const juce::String& document);

} // namespace harvane
