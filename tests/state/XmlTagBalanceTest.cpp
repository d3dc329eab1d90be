/*
 * Checks xmlTagsAreBalanced, the test a library's text is held to: one root element whose start
 * and end tags pair up, with declarations, comments, DOCTYPE and CDATA passed over as markup. It
 * also checks limits on nesting depth, total element count and distinct names. Each test is a
 * table of texts and expected answers run in a loop, and SCOPED_TRACE makes a failure name its
 * case.
 */
#include <gtest/gtest.h>

#include "state/XmlTagBalance.h"

#include <algorithm>
#include <string>

namespace harvane::test
{

// The passing texts cover a declaration with CR LF line ends, '>' and '&amp;' inside quoted
// values, single-quoted values, a space before an end tag's '>', an attribute split over lines, a
// DOCTYPE with an internal subset, CDATA holding a stray end tag, and a comment after the root.
// The failing texts cover empty text, a cut end tag, an end tag missing its '>', a wrong end tag,
// an unclosed root, two roots, an open attribute value, an open comment and an end tag with no
// start.
TEST (XmlTagBalance, WholeDocumentsPassAndDocumentsThatLostTheirEndDoNot)
{
    struct Case { const char* text; bool balanced; };
    const Case cases[] = {
        // Forms a library may take, written by this program or edited by hand.
        { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Saved/>\r\n",                 true },
        { "<Saved>\r\n  <Folders>\r\n    <Folder name=\"a\"/>\r\n  </Folders>\r\n</Saved>\r\n", true },
        { "<Saved><SavedProgression name=\"1 > 0 &amp; 'x'\" id='a/b'></SavedProgression ></Saved>", true },
        { "<!-- <Old> --><!DOCTYPE Saved [ <!ENTITY e \"x\"> ]><Saved><![CDATA[</Saved>]]></Saved>", true },
        { "<Saved>text<Chord\r\n root=\"C\"\r\n/></Saved>\r\n<!-- after -->",                 true },

        // Damage.
        { "",                                                                  false },
        { "<Saved><SavedProgression id=\"1\"/></Sav",                          false },
        { "<Saved><SavedProgression id=\"1\"></SavedProgression<Chord/></Saved>", false },
        { "<Saved><SavedProgression id=\"1\"></Chord></Saved>",                false },
        { "<Saved><SavedProgression id=\"1\"/>",                               false },
        { "<Saved/><Saved/>",                                                  false },
        { "<Saved name=\"cut off",                                             false },
        { "<Saved><!-- never closed </Saved>",                                 false },
        { "</Saved>",                                                          false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (xmlTagsAreBalanced (c.text), c.balanced);
    }
}

// maxLibraryNestingDepth empty levels pass. The same count with <B/> inside fails, while one level
// fewer with <B/> passes, so a self-closing element counts as a level of its own. 200000 levels
// must fail by the same rule.
TEST (XmlTagBalance, ElementsNestedBeyondTheLimitMakeTheDocumentUnreadable)
{
    // The framework's reader recurses once per level: a damaged library nested hundreds of
    // thousands of levels deep would take the host down with a stack overflow.
    auto nested = [] (int levels, const std::string& innermost)
    {
        std::string text;

        for (int i = 0; i < levels; ++i)
            text += "<A>";

        text += innermost;

        for (int i = 0; i < levels; ++i)
            text += "</A>";

        return juce::String (text);
    };

    struct Case { int levels; const char* innermost; bool readable; };
    const Case cases[] = {
        { maxLibraryNestingDepth,      "",        true },
        { maxLibraryNestingDepth - 1,  "<B/>",    true },
        { maxLibraryNestingDepth,      "<B/>",    false },
        { maxLibraryNestingDepth + 1,  "",        false },
        { 200000,                      "",        false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.levels) + " levels around \"" + c.innermost + "\"");
        EXPECT_EQ (xmlTagsAreBalanced (nested (c.levels, c.innermost)), c.readable);
    }
}

// The third argument caps the total element count inclusively: with a limit of 3, R plus two
// children passes and R plus three fails, whether the children are siblings or nested. Depth is
// passed as maxLibraryNestingDepth so only the count decides.
TEST (XmlTagBalance, MoreElementsThanTheLimitMakeTheDocumentUnreadable)
{
    // Counted wherever they are: siblings, nested, self-closing; the root counts too.
    struct Case { const char* text; int limit; bool readable; };
    const Case cases[] = {
        { "<R><A/><A/></R>",         3, true },
        { "<R><A/><A/><A/></R>",     3, false },
        { "<R><A><A/></A></R>",      3, true },
        { "<R><A><A><A/></A></A></R>", 3, false },
        { "<R/>",                    1, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (xmlTagsAreBalanced (c.text, maxLibraryNestingDepth, c.limit), c.readable);
    }
}

// With bound = maxXmlDistinctNames, R plus bound - 1 attribute names makes exactly bound names and
// passes, while one more fails. Element and attribute names share one set, so the element a0 adds
// nothing beside the attribute a0. 400000 attributes drawn from three names pass, so repeats cost
// nothing.
TEST (XmlTagBalance, MoreDistinctNamesThanTheLimitMakeTheDocumentUnreadable)
{
    // Element and attribute names count together; names repeated, and words inside quoted
    // values, do not count.
    auto attributes = [] (int count, int distinct)
    {
        std::string text;

        // i % distinct cycles the names: count 5 with distinct 3 gives a0 a1 a2 a0 a1.
        for (int i = 0; i < count; ++i)
            text += " a" + std::to_string (i % distinct) + "=\"1\"";

        return text;
    };

    auto elements = [] (int count)
    {
        std::string text;

        for (int i = 0; i < count; ++i)
            text += "<e" + std::to_string (i) + "/>";

        return text;
    };

    auto withoutQuotes = [] (std::string text)
    {
        text.erase (std::remove (text.begin(), text.end(), '"'), text.end());
        return text;
    };

    constexpr int bound = maxXmlDistinctNames;

    struct Case { const char* what; std::string text; bool readable; };
    const Case cases[] = {
        { "the root and bound - 1 attribute names",    "<R" + attributes (bound - 1, bound - 1) + "/>",                       true },
        { "the root and bound attribute names",        "<R" + attributes (bound, bound) + "/>",                            false },
        { "the root and bound element names",          "<R>" + elements (bound) + "</R>",                                    false },
        { "attributes spread over elements",           "<R>" + elements (bound / 2) + "<B" + attributes (bound / 2, bound / 2) + "/></R>", false },
        { "400,000 distinct attribute names",          "<R" + attributes (400000, 400000) + "/>",                            false },
        { "400,000 attributes of three names",         "<R" + attributes (400000, 3) + "/>",                                 true },
        { "names inside quoted values",                "<R a=\"" + withoutQuotes (attributes (bound, bound)) + "\"/>", true },
        { "a name as an element and an attribute",     "<a0" + attributes (bound, bound) + "/>",                             true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (xmlTagsAreBalanced (juce::String (c.text)), c.readable);
    }
}

} // namespace harvane::test
