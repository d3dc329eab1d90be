#include <gtest/gtest.h>

#include "state/XmlTagBalance.h"

namespace harvane::test
{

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

} // namespace harvane::test
