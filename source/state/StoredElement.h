#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <string>

namespace harvane
{

/** The two places a stored element is written to: a value tree (the session tree inside the
    plug-in state, and tests) and XML text (the library file). Each writer of a record is one
    template over these, so both forms always hold the same attributes in the same order.

    Both offer:
    - set (name, value) for a String, int, double or bool, in the form a value tree's var gives
      them as text (a double always has a decimal point: "4.0"; a bool is "1" or "0");
    - addChild (type, fill): appends a child element and lets fill (Element&) write it.
*/
class TreeElement
{
public:
    explicit TreeElement (const juce::Identifier& type)  : tree (type) {}

    template <typename Value>
    void set (const juce::Identifier& name, const Value& value)
    {
        tree.setProperty (name, value, nullptr);
    }

    template <typename Fill>
    void addChild (const juce::Identifier& type, Fill&& fill)
    {
        TreeElement child (type);
        fill (child);
        tree.appendChild (child.tree, nullptr);
    }

    juce::ValueTree tree;
};

/** Writes an element straight into XML text, byte for byte as the framework's XmlElement does
    with its default text format: elements indented by two spaces per level, attributes wrapped
    onto a new line once a line's attributes pass 60 characters, CR LF line ends, and every
    character outside a plain safe set as an entity or character reference ("♭" is "&#9837;").
    The text is ASCII. Skipping the value trees and XML elements in between makes saving a large
    library several times cheaper.

    The element is finished by close(), which writes its end tag.
*/
class XmlTextElement
{
public:
    XmlTextElement (std::string& output, const juce::Identifier& type, size_t indentation);

    void set (const juce::Identifier& name, const juce::String& value);
    void set (const juce::Identifier& name, const char* value)    { set (name, juce::String (value)); }
    void set (const juce::Identifier& name, int value);
    void set (const juce::Identifier& name, double value);
    void set (const juce::Identifier& name, bool value);

    template <typename Fill>
    void addChild (const juce::Identifier& type, Fill&& fill)
    {
        startChild();
        XmlTextElement child (out, type, indent + 2);
        fill (child);
        child.close();
    }

    void close();

    /** The XML declaration and a blank line, as the framework starts a document. */
    static void appendDeclaration (std::string& output);

private:
    void startAttribute (const juce::Identifier& name);
    void finishAttribute();
    void startChild();

    std::string& out;
    juce::String typeName;
    size_t indent;
    size_t attributeIndent;
    size_t attributeStart = 0;
    int lineLength = 0;
    bool hasChildren = false;
};

} // namespace harvane
