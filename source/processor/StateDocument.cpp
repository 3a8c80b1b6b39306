#include "StateDocument.h"

#include "ParameterText.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace StateDocument
{
namespace
{
float currentValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& paramId)
{
    return parameters.getRawParameterValue (paramId)->load (std::memory_order_relaxed);
}

void keepFirstOfRepeatedProperties (juce::ValueTree& tree)
{
    juce::NamedValueSet firstOfEach;

    for (auto i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);

        if (! firstOfEach.contains (name))
            firstOfEach.set (name, tree.getProperty (name));
    }

    if (firstOfEach.size() == tree.getNumProperties())
        return;

    tree.removeAllProperties (nullptr);

    for (const auto& property : firstOfEach)
        tree.setProperty (property.name, property.value, nullptr);
}

// Whether every multi-byte sequence is complete and well formed, up to the first
// zero byte. The framework's own check (CharPointer_UTF8::isValidString) lets
// through lead bytes whose continuation bytes are missing, such as "\xe6\xe6\xe6".
bool isStrictUtf8 (std::string_view text)
{
    for (size_t i = 0; i < text.size();)
    {
        const auto lead = (uint8_t) text[i];

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        const auto numContinuations = (lead >= 0xc2 && lead <= 0xdf)   ? 1
                                      : (lead >= 0xe0 && lead <= 0xef) ? 2
                                      : (lead >= 0xf0 && lead <= 0xf4) ? 3
                                                                       : 0;

        if (numContinuations == 0 || text.size() - i <= (size_t) numContinuations)
            return false;

        for (auto k = 1; k <= numContinuations; ++k)
            if (((uint8_t) text[i + (size_t) k] & 0xc0) != 0x80)
                return false;

        i += (size_t) numContinuations + 1;
    }

    return true;
}

// Skips from the '<' at position i past the end of the markup that the text at
// i opens; returns the position after it, or npos.
size_t endOfMarkup (std::string_view text, size_t i, std::string_view opening, std::string_view closing)
{
    const auto end = text.find (closing, i + opening.size());
    return end == std::string_view::npos ? end : end + closing.size();
}

bool isXmlSpace (char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isNameChar (char c)
{
    return ! isXmlSpace (c) && std::string_view ("/>=\"'<!?&").find (c) == std::string_view::npos;
}

enum class TagKind
{
    start,
    empty,
    unterminated,
    unusual
};

struct Tag
{
    TagKind kind;
    size_t end = std::string_view::npos;
};

// Reads the tag whose '<' is at i, in the one plain form the XML reader and this
// count agree on: a name, then attributes name="value" or name='value' (spaces
// allowed around '='), then ">" or "/>".
Tag readTag (std::string_view text, size_t i)
{
    auto p = i + 1;

    const auto skipName = [&]
    {
        const auto start = p;

        while (p < text.size() && isNameChar (text[p]))
            ++p;

        return p > start;
    };

    const auto skipSpace = [&]
    {
        while (p < text.size() && isXmlSpace (text[p]))
            ++p;
    };

    if (! skipName())
        return { TagKind::unusual };

    for (;;)
    {
        skipSpace();

        if (p >= text.size())
            return { TagKind::unterminated };

        if (text[p] == '>')
            return { TagKind::start, p + 1 };

        if (text.compare (p, 2, "/>") == 0)
            return { TagKind::empty, p + 2 };

        if (! skipName())
            return { TagKind::unusual };

        skipSpace();

        if (p < text.size() && text[p] != '=')
            return { TagKind::unusual };

        ++p;
        skipSpace();

        if (p >= text.size())
            return { TagKind::unterminated };

        if (text[p] != '"' && text[p] != '\'')
            return { TagKind::unusual };

        p = text.find (text[p], p + 1);

        if (p == std::string_view::npos)
            return { TagKind::unterminated };

        ++p;
    }
}

// Whether every '&' starts an entity that the XML reader turns into one
// character: the five named ones or a character number. Any other name is
// read as text that the reader parses as further elements when it starts with '<'.
bool hasOnlyCharacterEntities (std::string_view text)
{
    for (auto i = text.find ('&'); i != std::string_view::npos; i = text.find ('&', i + 1))
    {
        // The longest such entity is a character number of 12 digits and "#".
        const auto rest = text.substr (i + 1, 16);
        const auto end = rest.find (';');

        if (end == std::string_view::npos || end == 0)
            return false;

        const auto name = juce::String (rest.data(), end).toLowerCase();

        if (name == "amp" || name == "quot" || name == "apos" || name == "lt" || name == "gt")
            continue;

        const auto hex = name.startsWith ("#x");
        const auto digits = name.substring (hex ? 2 : 1);

        if (! name.startsWith ("#") || digits.isEmpty() ||
            ! digits.containsOnly (hex ? "0123456789abcdef" : "0123456789"))
            return false;
    }

    return true;
}

// Whether no element of the text lies deeper than maxDepth, counted as the XML
// reader nests them: any "</" closes the open element, and the document ends
// where its root element closes. Comments, CDATA sections and the declaration
// are stepped over; a document that ends inside any of them, or inside a tag,
// cannot nest any deeper. Markup that the reader could nest otherwise than this
// count sees fails: a tag of any but the plain form, a document type declaration,
// and an entity other than a character (a document type's entities, and unknown
// ones, can expand into elements). A state of ours has none of these.
bool nestsWithinLimit (std::string_view text)
{
    if (! hasOnlyCharacterEntities (text))
        return false;

    auto depth = 0;

    for (auto i = text.find ('<'); i != std::string_view::npos; i = text.find ('<', i))
    {
        const auto rest = text.substr (i);

        if (rest.compare (0, 4, "<!--") == 0)
            i = endOfMarkup (text, i, "<!--", "-->");
        else if (rest.compare (0, 9, "<![CDATA[") == 0)
            i = endOfMarkup (text, i, "<![CDATA[", "]]>");
        else if (rest.compare (0, 2, "<?") == 0)
            i = endOfMarkup (text, i, "<?", "?>");
        else if (rest.compare (0, 2, "</") == 0)
        {
            if (--depth <= 0)
                return true;

            i = endOfMarkup (text, i, "</", ">");
        }
        else
        {
            const auto tag = readTag (text, i);

            if (tag.kind == TagKind::unusual)
                return false;

            if (tag.kind == TagKind::unterminated)
                return true;

            if (tag.kind == TagKind::empty && depth == 0)
                return true;

            if (tag.kind == TagKind::start && ++depth > maxDepth)
                return false;

            i = tag.end;
        }
    }

    return true;
}

bool mentionsParameter (const juce::ValueTree& tree, const juce::String& paramId)
{
    for (const auto& child : tree)
        if (child.getProperty (idProperty).toString() == paramId)
            return true;

    return false;
}
} // namespace

bool isSafeToParse (const void* data, int sizeInBytes)
{
    // The framework itself refuses these before reading any text.
    if (data == nullptr || sizeInBytes <= 8)
        return true;

    const auto* bytes = static_cast<const char*> (data);
    const auto length = (int) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (length <= 0)
        return true;

    // The same bytes as getXmlFromBinary reads, up to the first zero byte.
    const auto* text = bytes + 8;
    const auto available = juce::jmin (sizeInBytes - 8, length);

    const std::string_view document (text, (size_t) (std::find (text, text + available, '\0') - text));

    if (! isStrictUtf8 (document))
        return false;

    auto body = document.find_first_not_of (" \t\r\n");

    if (body != std::string_view::npos && document.compare (body, 5, "<?xml") == 0)
    {
        const auto endOfDeclaration = document.find ("?>", body);
        body = endOfDeclaration == std::string_view::npos ? document.size() : endOfDeclaration + 2;
    }

    if (body != std::string_view::npos && document.find ("<?", body) != std::string_view::npos)
        return false;

    return nestsWithinLimit (document);
}

bool hasStateRoot (const juce::XmlElement& element, const juce::Identifier& stateType)
{
    // XmlElement::hasTagName also ignores case but asserts on a mismatch in debug builds.
    return element.getTagName().equalsIgnoreCase (stateType.toString());
}

void dropNestedContent (juce::XmlElement& root)
{
    for (auto* child : root.getChildIterator())
        child->deleteAllChildElements();
}

void writeCurrentValues (juce::ValueTree& stateCopy, juce::AudioProcessorValueTreeState& parameters)
{
    for (auto child : stateCopy)
    {
        const auto paramId = child.getProperty (idProperty).toString();

        if (parameters.getParameter (paramId) != nullptr)
            child.setProperty (valueProperty, currentValue (parameters, paramId), nullptr);
    }
}

void completeLoadedState (juce::ValueTree& loaded, juce::AudioProcessorValueTreeState& parameters)
{
    // An element with a repeated attribute keeps both in the tree: the
    // parameters read the first, while a save writes the last. Only the first
    // is kept, so what was loaded is what is saved.
    for (auto child : loaded)
        keepFirstOfRepeatedProperties (child);

    for (auto child : loaded)
    {
        if (! child.hasProperty (valueProperty) ||
            parameters.getParameter (child.getProperty (idProperty).toString()) == nullptr)
            continue;

        if (const auto number = ParameterText::readFiniteNumber (child.getProperty (valueProperty).toString()))
            child.setProperty (valueProperty, *number, nullptr);
        else
            child.removeProperty (valueProperty, nullptr);
    }

    for (auto* parameter : parameters.processor.getParameters())
    {
        const auto paramId = static_cast<juce::RangedAudioParameter*> (parameter)->getParameterID();

        if (! mentionsParameter (loaded, paramId))
        {
            juce::ValueTree element (paramType);
            element.setProperty (idProperty, paramId, nullptr);
            element.setProperty (valueProperty, currentValue (parameters, paramId), nullptr);
            loaded.appendChild (element, nullptr);
        }
    }
}
} // namespace StateDocument
