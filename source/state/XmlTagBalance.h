#pragma once

#include <juce_core/juce_core.h>

#include <limits>

namespace harvane
{

/** How deeply elements of a library may nest; a library needs a handful of levels. */
constexpr int maxLibraryNestingDepth = 32;

/** The most distinct element and attribute names a document read from disk may use.

    The names of the library file are constants of the program (state/StateIdentifiers.h, about
    eighty), and those of the settings file are a few of ours ("PROPERTIES", "VALUE", "name",
    "val") and the dozen or so of the audio setup that JUCE's standalone wrapper keeps there:
    however many entries, chords or keys a file holds, it repeats these names. 512 leaves room
    for the program to grow and keeps a document's names far below where the framework's time
    for them shows.
*/
constexpr int maxXmlDistinctNames = 512;

/** Returns true when every tag of the document is closed by a tag of the same name, the root
    element ends the document and no element lies more than maxDepth levels deep (the root is
    level 1).

    The framework's reader forgives damage that loses data: it takes a close tag that was cut
    off ("</Sav") as the end of its element, and one whose ">" was lost as reaching to the next
    ">" further on, so everything after the damage silently drops out of the library. A file
    like that must count as unreadable and be kept aside, never written over.
    Nesting is limited because the framework's reader and its value trees recurse once per level
    and take time that grows with the square of the depth: a damaged file nested a few hundred
    thousand levels deep would overflow the stack of the host that every instance runs in.
    A document of more than maxElements elements also fails: the framework's reader of the
    settings file looks up every key among those already read, so its time grows with the
    square of their number. So does one that uses more than maxXmlDistinctNames distinct element
    and attribute names: the framework files each new name into a sorted pool one by one, so
    400,000 distinct attribute or element names in an 8 MB file take it four to six seconds,
    and a file of 64 MB minutes.
    Comments, processing instructions, CDATA and a document type declaration are skipped.
    Example: xmlTagsAreBalanced ("<Saved><A/></Saved>") is true; "<Saved><A/></Sav" is false;
    xmlTagsAreBalanced ("<A><B/></A>", 1) is false; xmlTagsAreBalanced ("<A><B/></A>", 32, 1) is false.
    Takes time proportional to the length of the document.
*/
bool xmlTagsAreBalanced (const juce::String& document, int maxDepth = maxLibraryNestingDepth,
                         int maxElements = std::numeric_limits<int>::max());

} // namespace harvane
