/*
 * Walks the document's text from one '<' to the next, skipping comments, CDATA, processing
 * instructions and declarations, and reads every other tag's name before scanning to its '>'
 * outside quotes. Open tag names go on a stack that each close tag must match from the top.
 * Element and attribute names go into a set of views into the text, capped at maxXmlDistinctNames.
 * Once the stack empties after the root, any further element fails. Text between tags is never
 * examined.
 */
#include "state/XmlTagBalance.h"

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace harvane
{

bool xmlTagsAreBalanced (const juce::String& document, int maxDepth, int maxElements)
{
    // Every delimiter searched for is ASCII, which never occurs inside a multibyte UTF-8 sequence,
    // so byte-wise searching finds only real delimiters.
    const auto text = document.toStdString();
    std::vector<std::string> openTags;
    std::unordered_set<std::string_view> names;
    int elementCount = 0;
    bool rootClosed = false;
    size_t at = 0;

    // Moves at past the next terminator found from `from`, and fails when the document ends first,
    // as with an unterminated comment.
    auto skipPast = [&text, &at] (const char* terminator, size_t from) -> bool
    {
        auto end = text.find (terminator, from);

        if (end == std::string::npos)
            return false;

        at = end + std::strlen (terminator);
        return true;
    };

    // Element and attribute names, as the framework's reader files them.
    auto addName = [&text, &names] (size_t start, size_t end)
    {
        // A repeated name leaves the set unchanged. The views stay valid because text outlives the
        // set.
        names.emplace (text.data() + start, end - start);
        return names.size() <= (size_t) maxXmlDistinctNames;
    };

    while ((at = text.find ('<', at)) != std::string::npos)
    {
        if (text.compare (at, 4, "<!--") == 0)
        {
            if (! skipPast ("-->", at + 4))
                return false;

            continue;
        }

        if (text.compare (at, 9, "<![CDATA[") == 0)
        {
            if (! skipPast ("]]>", at + 9))
                return false;

            continue;
        }

        if (text.compare (at, 2, "<?") == 0)
        {
            if (! skipPast ("?>", at + 2))
                return false;

            continue;
        }

        if (text.compare (at, 2, "<!") == 0)
        {
            auto subsetStart = text.find ('[', at);
            auto tagEnd = text.find ('>', at);

            // A doctype's internal subset may hold '>' characters, so the scan passes the ']'
            // first. skipPast has already moved at, so the search for '>' starts after the subset.
            if (subsetStart != std::string::npos && subsetStart < tagEnd)
            {
                if (! skipPast ("]", subsetStart))
                    return false;
            }

            if (! skipPast (">", at))
                return false;

            continue;
        }

        const bool closing = (text.compare (at, 2, "</") == 0);
        auto nameEnd = at + (closing ? 2 : 1);
        auto nameStart = nameEnd;

        while (nameEnd < text.size() && std::strchr (" \t\r\n/>", text[nameEnd]) == nullptr)
            ++nameEnd;

        // A '<' followed at once by whitespace, '/' or '>' has no name, as in "<>" or "</ a>".
        if (nameEnd == nameStart)
            return false;

        auto name = text.substr (nameStart, nameEnd - nameStart);

        if (! closing && ! addName (nameStart, nameEnd))
            return false;

        char quote = 0;
        auto tagEnd = nameEnd;
        auto attributeStart = std::string::npos;   // where the attribute name being read began

        for (; tagEnd < text.size(); ++tagEnd)
        {
            auto c = text[tagEnd];

            if (quote != 0)
            {
                if (c == quote)
                    quote = 0;

                continue;
            }

            // Outside quotes, any run of characters other than whitespace, '=', '/', '>', quotes
            // and '<' is filed as a name when the run ends.
            const bool inName = std::strchr (" \t\r\n=/>\"'<", c) == nullptr;

            if (inName && attributeStart == std::string::npos)
                attributeStart = tagEnd;

            if (! inName && attributeStart != std::string::npos)
            {
                if (! addName (attributeStart, tagEnd))
                    return false;

                attributeStart = std::string::npos;
            }

            if (c == '"' || c == '\'')
            {
                quote = c;
            }
            else if (c == '>')
            {
                break;
            }
            else if (c == '<')
            {
                // A '<' outside quotes means this tag's '>' was lost and the scan has run into the
                // next tag.
                return false;
            }
        }

        // Also reached by a tag cut off at the end, such as "</Sav".
        if (tagEnd >= text.size())
            return false;

        if (closing)
        {
            if (openTags.empty() || openTags.back() != name)
                return false;

            openTags.pop_back();
            rootClosed = openTags.empty();
        }
        else
        {
            if (rootClosed)
                return false;

            // The stack holds the enclosing elements, so the root passes with an empty stack and
            // maxDepth 1 rejects its first child. Self-closing elements count toward both limits.
            if ((int) openTags.size() >= maxDepth || ++elementCount > maxElements)
                return false;

            if (text[tagEnd - 1] != '/')
                openTags.push_back (name);
            else
                rootClosed = openTags.empty();
        }

        at = tagEnd + 1;
    }

    // A document without any element leaves rootClosed false and fails.
    return rootClosed && openTags.empty();
}

} // namespace harvane
