/*
 * Writes library-file XML text straight into a std::string owned by the caller, one element at a
 * time. An XmlTextElement writes its start tag when constructed, its attributes through set, and
 * its end tag through close; all set calls must come before any addChild. addChild nests a child
 * two spaces deeper, runs the caller's fill on it and closes it before returning. Each element
 * tracks the width of its current attribute line to decide where to wrap.
 */
#include "state/StoredElement.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace harvane
{
namespace
{
    constexpr int attributeLineWrapLength = 60;
    constexpr const char* lineEnd = "\r\n";

    /** The characters the framework writes as they are; everything else is escaped. */
    bool isPlainXmlCharacter (juce::juce_wchar c) noexcept
    {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            return true;

        // c > 0 keeps the terminator out, since strchr would match the string's own null. A quote,
        // ampersand or angle bracket is not in the set, so it is always escaped.
        return c > 0 && c < 128 && std::strchr (" .,;:-()_+=?!$#@[]/|*%~{}'\\", (int) c) != nullptr;
    }

    void appendWholeNumber (std::string& out, int value)
    {
        // Sixteen characters hold any int; the longest, "-2147483648", is eleven. to_chars writes
        // no terminator, so only the characters up to written.ptr are appended.
        char digits[16];
        const auto written = std::to_chars (std::begin (digits), std::end (digits), value);
        out.append (digits, written.ptr);
    }

    void appendEscaped (std::string& out, const juce::String& text)
    {
        const char* run = text.toRawUTF8();
        const char* p = run;

        // Plain ASCII goes in whole runs; only what needs escaping is decoded one character
        // at a time.
        while (*p != 0)
        {
            // Every byte of a multi-byte UTF-8 sequence is 128 or more, so it never counts as
            // plain, and the whole character is decoded below.
            if (isPlainXmlCharacter ((juce::juce_wchar) (unsigned char) *p))
            {
                ++p;
                continue;
            }

            out.append (run, (size_t) (p - run));
            juce::CharPointer_UTF8 character (p);
            auto c = character.getAndAdvance();
            p = character.getAddress();
            run = p;

            switch (c)
            {
                case '&':  out += "&amp;";  break;
                case '"':  out += "&quot;"; break;
                case '>':  out += "&gt;";   break;
                case '<':  out += "&lt;";   break;
                // e.g. a newline becomes "&#10;" and "é" becomes "&#233;".
                default:
                    out += "&#";
                    out += std::to_string ((juce::uint32) c);
                    out += ';';
                    break;
            }
        }

        out.append (run, (size_t) (p - run));
    }
} // namespace

// attributeIndent covers the indent plus "<" and the type name, so wrapped lines start under the
// first attribute once startAttribute adds its leading space.
XmlTextElement::XmlTextElement (std::string& output, const juce::Identifier& type, size_t indentation)
    : out (output), typeName (type.toString()), indent (indentation),
      attributeIndent (indentation + (size_t) typeName.length() + 1)
{
    out.append (indent, ' ');
    out += '<';
    out += typeName.toRawUTF8();
}

void XmlTextElement::startAttribute (const juce::Identifier& name)
{
    jassert (! hasChildren); // attributes come before children, as in a value tree's text

    // Wrapping is decided before an attribute is written, so a line may end well past 60
    // characters. The first attribute never wraps, since its line length is still 0.
    if (lineLength > attributeLineWrapLength)
    {
        out += lineEnd;
        out.append (attributeIndent, ' ');
        lineLength = 0;
    }

    attributeStart = out.size();
    out += ' ';
    out += name.toString().toRawUTF8();
    out += "=\"";
}

void XmlTextElement::finishAttribute()
{
    out += '"';
    lineLength += (int) (out.size() - attributeStart);
}

void XmlTextElement::set (const juce::Identifier& name, const juce::String& value)
{
    startAttribute (name);
    appendEscaped (out, value);
    finishAttribute();
}

void XmlTextElement::set (const juce::Identifier& name, int value)
{
    startAttribute (name);
    appendWholeNumber (out, value);
    finishAttribute();
}

void XmlTextElement::set (const juce::Identifier& name, double value)
{
    // Whole beats and tempos are most of a library's numbers; the framework writes them as the
    // whole number and ".0", so they need not go through its general formatting.
    const auto magnitude = std::abs (value);

    // The bounds keep the int cast in range and send 0, tiny values and huge values to the general
    // path. e.g. 120.0 is written "120.0", while 0.5 goes to var formatting.
    if (magnitude > 1.0e-5 && magnitude < 1.0e6 && (double) (int) value == value)
    {
        startAttribute (name);
        appendWholeNumber (out, (int) value);
        out += ".0";
        finishAttribute();
        return;
    }

    set (name, juce::var (value).toString());
}

void XmlTextElement::set (const juce::Identifier& name, bool value)
{
    startAttribute (name);
    out += value ? '1' : '0';
    finishAttribute();
}

void XmlTextElement::startChild()
{
    // The first child ends the start tag with ">"; every child, the first included, starts on a
    // new line.
    if (! hasChildren)
        out += '>';

    hasChildren = true;
    out += lineEnd;
}

void XmlTextElement::close()
{
    // A childless element is closed with "/>" on its own start line.
    if (! hasChildren)
    {
        out += "/>";
        return;
    }

    out += lineEnd;
    out.append (indent, ' ');
    out += "</";
    out += typeName.toRawUTF8();
    out += '>';
}

void XmlTextElement::appendDeclaration (std::string& output)
{
    output += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    output += lineEnd;
    output += lineEnd;
}

} // namespace harvane
