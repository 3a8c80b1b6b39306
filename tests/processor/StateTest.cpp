/*
 * Checks how the processor writes its parameters to a binary state blob and what it does with
 * good, damaged and hostile blobs on loading. Small helpers build a blob from XML text, push it
 * through setStateInformation, and read the result back either as live parameter values or as the
 * XML of the next save. Tests on rejected or partial input first move the parameters off their
 * defaults, so that "kept", "reset" and "loaded" give different numbers. The table-driven tests
 * make a new processor for each case, so no case inherits state from the one before.
 */
#include "processor/CorvalenAudioProcessor.h"
#include "processor/StateDocument.h"
#include "support/ParameterSetting.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// The output stream writes integers low byte first, so a blob starts with 0x56; the header test
// reads it back in the same order.
constexpr uint32_t stateMagic = 0x21324356;

juce::MemoryBlock saveState (CorvalenAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void loadState (CorvalenAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

// The framework's binary wrapper: magic, length, text, zero byte; the length
// field can be overridden to build damaged blobs.
juce::MemoryBlock wrapText (const juce::String& text, std::optional<uint32_t> lengthField = {},
                            uint32_t magic = stateMagic)
{
    const auto utf8 = text.toRawUTF8();
    // Counts bytes, not characters, and leaves out the terminator, which is written separately
    // below. With the default length field the blob is therefore textBytes + 9 bytes long.
    const auto textBytes = (uint32_t) std::strlen (utf8);
    juce::MemoryOutputStream out;
    out.writeInt ((int) magic);
    // An override changes only what the header claims. The text that follows is still written in
    // full, so the field and the real size can disagree.
    out.writeInt ((int) lengthField.value_or (textBytes));
    out.write (utf8, textBytes);
    out.writeByte (0);
    return out.getMemoryBlock();
}

// The same wrapper around raw bytes, for texts that are not valid UTF-8.
juce::MemoryBlock wrapBytes (const std::string& bytes)
{
    juce::MemoryOutputStream out;
    out.writeInt ((int) stateMagic);
    out.writeInt ((int) bytes.size());
    out.write (bytes.data(), bytes.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

// The params are pasted in without escaping, which lets a test pass any raw markup as the content
// of the root, not just PARAM elements.
juce::String document (const juce::String& params, const juce::String& root = "SKELLVANE_STATE")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <" + root + ">" + params + "</" + root + ">";
}

// Neither argument is escaped, so a quote or ampersand in one would change the markup itself.
juce::String param (const juce::String& id, const juce::String& value)
{
    return "<PARAM id=\"" + id + "\" value=\"" + value + "\"/>";
}

// Gives the value in the parameter's own units, for example 0 to 1000 for mono_below, not the
// host's 0 to 1. The id must exist: the lookup returns null for an unknown one and the result is
// dereferenced at once.
float valueOf (CorvalenAudioProcessor& processor, const juce::String& id)
{
    return processor.parameters.getRawParameterValue (id)->load();
}

// Null when the blob cannot be read back as XML, so callers assert on it before they dereference
// it.
std::unique_ptr<juce::XmlElement> savedXml (CorvalenAudioProcessor& processor)
{
    const auto block = saveState (processor);
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
}

// Returns the text as written, so tests can tell "5" from "5.0". The two fallback strings keep an
// element without a value apart from an element that is not there; with a repeated id the first
// one counts.
juce::String savedValueText (const juce::XmlElement& xml, const juce::String& id)
{
    for (auto* child : xml.getChildIterator())
        if (child->getStringAttribute ("id") == id)
            return child->getStringAttribute ("value", "<missing>");

    return "<no element>";
}

// The value comparisons cover only the ids listed here, so a new parameter has to be added to this
// list, to setDistinctValues and to the element count in the header test.
const char* const allIds[] = { "corvalen", "rainbow", "width",          "harmonics", "micro_delay",
                               "depth",    "glue",    "rainbow_amount", "mono_below" };

// Values that differ from every default, so a load that resets a parameter shows.
void setDistinctValues (CorvalenAudioProcessor& processor)
{
    setParameter (processor, "corvalen", 42.0f);
    // A switch has just two values, so the one that is not its default is the only choice here.
    setParameter (processor, "rainbow", 1.0f);
    setParameter (processor, "width", 11.0f);
    setParameter (processor, "harmonics", 22.0f);
    setParameter (processor, "micro_delay", 33.0f);
    setParameter (processor, "depth", 44.0f);
    setParameter (processor, "glue", 55.0f);
    setParameter (processor, "rainbow_amount", 66.0f);
    setParameter (processor, "mono_below", 777.0f);
}

std::map<juce::String, float> allValues (CorvalenAudioProcessor& processor)
{
    std::map<juce::String, float> values;

    for (auto* id : allIds)
        values[id] = valueOf (processor, id);

    return values;
}
} // namespace

TEST (StateBlob, HasTheFrameworkHeaderAndOneLineOfXml)
{
    CorvalenAudioProcessor processor;
    const auto block = saveState (processor);
    const auto* bytes = static_cast<const uint8_t*> (block.getData());

    // Must stop the test on failure: the sizes below subtract 9 from an unsigned number, which
    // would wrap to a huge length for a shorter block.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), stateMagic);
    // The 9 bytes around the text are 4 of magic, 4 of length and the closing zero; the length
    // field counts none of them.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const juce::String text (juce::CharPointer_UTF8 ((const char*) bytes + 8), block.getSize() - 9);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <SKELLVANE_STATE>")) << text;
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getNumChildElements(), 9);

    for (auto* id : allIds)
        EXPECT_NE (savedValueText (*xml, id), "<no element>") << id;

    // The framework writes numbers in its own text form: 100 as "100.0".
    EXPECT_EQ (savedValueText (*xml, "width"), juce::String ("100.0"));
    EXPECT_EQ (savedValueText (*xml, "rainbow"), juce::String ("0.0"));
}

// The three values set are exactly representable as floats and lie on the parameters' steps, so
// exact comparison holds. The six left alone must arrive at their default of 100.
TEST (StateBlob, RoundTripsIntoAFreshInstance)
{
    CorvalenAudioProcessor source;
    setParameter (source, "corvalen", 62.5f);
    setParameter (source, "rainbow", 1.0f);
    setParameter (source, "mono_below", 250.0f);

    CorvalenAudioProcessor target;
    loadState (target, saveState (source));

    EXPECT_EQ (valueOf (target, "corvalen"), 62.5f);
    EXPECT_EQ (valueOf (target, "rainbow"), 1.0f);
    EXPECT_EQ (valueOf (target, "mono_below"), 250.0f);

    for (auto* id : { "width", "harmonics", "micro_delay", "depth", "glue", "rainbow_amount" })
        EXPECT_EQ (valueOf (target, id), 100.0f) << id;
}

TEST (StateBlob, SavingRightAfterLoadingGivesTheSameBytes)
{
    CorvalenAudioProcessor source;
    setDistinctValues (source);
    const auto first = saveState (source);

    CorvalenAudioProcessor target;
    loadState (target, first);
    // Compares the blobs byte for byte, so element order and number text must survive a load as
    // well as the values.
    EXPECT_EQ (saveState (target), first);
    EXPECT_EQ (allValues (target), allValues (source));
}

TEST (StateBlob, GoldenStateOfVersion105StillLoads)
{
    juce::MemoryBlock golden;
    // Stops here if the file cannot be read, as an empty block would make the later failures
    // misleading. The directory macro is a string literal joined to the file name at compile time.
    ASSERT_TRUE (juce::File (SKELLVANE_TEST_DATA_DIR "/state-1.0.5.bin").loadFileAsData (golden));

    CorvalenAudioProcessor processor;
    loadState (processor, golden);

    const std::map<juce::String, float> expected {
        { "corvalen", 62.5f },   { "rainbow", 1.0f },         { "width", 80.0f },
        { "harmonics", 65.25f }, { "micro_delay", 40.0f },    { "depth", 100.0f },
        { "glue", 12.5f },       { "rainbow_amount", 75.0f }, { "mono_below", 250.0f },
    };
    EXPECT_EQ (allValues (processor), expected);
    // Pins the written format too: a change to element order or number text fails here even if the
    // old state still loads correctly.
    EXPECT_EQ (saveState (processor), golden);
}

TEST (StateBlob, UnusableBlobsChangeNothing)
{
    // A width of 12 differs from the 11 that setDistinctValues gives, so a blob that is loaded by
    // mistake shows up as a changed value.
    const auto good = document (param ("width", "12"));
    const auto goodBytes = (uint32_t) good.getNumBytesAsUTF8();

    struct Case
    {
        const char* name;
        juce::MemoryBlock blob;
    };

    // Each case spoils one thing. Eight bytes hold the header but no text; 0x80000000 plus the
    // true length is negative as a signed 32-bit number; without the header, the first characters
    // of the XML stand where the magic is expected.
    const Case cases[] = {
        { "empty", {} },
        { "8 bytes", juce::MemoryBlock (wrapText (good).getData(), 8) },
        { "wrong magic", wrapText (good, {}, 0x21324357) },
        { "zero length", wrapText (good, 0u) },
        { "negative length", wrapText (good, 0x80000000u + goodBytes) },
        { "unparsable XML", wrapText ("<?xml version=\"1.0\"?> <SKELLVANE_STATE><PARAM id=") },
        { "foreign root", wrapText (document (param ("width", "12"), "OTHER_PLUGIN_STATE")) },
        { "text without the header", juce::MemoryBlock (good.toRawUTF8(), goodBytes) },
    };

    for (const auto& c : cases)
    {
        CorvalenAudioProcessor processor;
        setDistinctValues (processor);
        const auto before = allValues (processor);

        loadState (processor, c.blob);
        EXPECT_EQ (allValues (processor), before) << c.name;
    }
}

TEST (StateBlob, AcceptedDocumentsSetWhatTheyNameAndKeepTheRest)
{
    struct Case
    {
        const char* name;
        juce::MemoryBlock blob;
        std::map<juce::String, float> changed; // every other parameter keeps its value
    };

    const auto completeDoc = document (param ("glue", "3"));
    const auto completeBytes = (uint32_t) completeDoc.getNumBytesAsUTF8();

    // Text that is not a number and text that says "nan" part ways: depth "abc" becomes 0, while a
    // NaN gives the default. 1e400 is beyond the range of a double and so joins the infinities.
    // 12.3456 lands on 12.35, the nearest hundredth. A length field that is too large is accepted,
    // unlike the zero and negative ones above.
    const Case cases[] = {
        { "width without value gives its default",
          wrapText (document ("<PARAM id=\"width\"/>")),
          { { "width", 100.0f } } },
        { "width 250 is clamped", wrapText (document (param ("width", "250"))), { { "width", 100.0f } } },
        { "mono_below 1500 is clamped",
          wrapText (document (param ("mono_below", "1500"))),
          { { "mono_below", 1000.0f } } },
        { "non-numeric value reads 0", wrapText (document (param ("depth", "abc"))), { { "depth", 0.0f } } },
        { "a value between steps is stepped",
          wrapText (document (param ("corvalen", "12.3456"))),
          { { "corvalen", 12.35f } } },
        { "nan counts as missing and gives the default",
          wrapText (document (param ("corvalen", "nan") + param ("width", "NaN") + param ("rainbow", "nan") +
                              param ("mono_below", "-nan"))),
          { { "corvalen", 0.0f }, { "width", 100.0f }, { "rainbow", 0.0f }, { "mono_below", 0.0f } } },
        { "an infinity counts as missing and gives the default",
          wrapText (document (param ("glue", "inf") + param ("depth", "-inf") + param ("harmonics", "1e400") +
                              param ("rainbow_amount", "-1e400"))),
          { { "glue", 100.0f }, { "depth", 100.0f }, { "harmonics", 100.0f }, { "rainbow_amount", 100.0f } } },
        { "unknown id changes nothing",
          wrapText (document (param ("sparkle", "5") + param ("width", "7"))),
          { { "width", 7.0f } } },
        { "lower-case root", wrapText (document (param ("width", "9"), "skellvane_state")), { { "width", 9.0f } } },
        { "length field past the end", wrapText (completeDoc, completeBytes + 1000), { { "glue", 3.0f } } },
    };

    for (const auto& c : cases)
    {
        CorvalenAudioProcessor processor;
        setDistinctValues (processor);
        // Starts from the values before the load and overwrites only those the case lists, so a
        // parameter that changes without being named fails as well.
        auto expected = allValues (processor);

        for (const auto& [id, value] : c.changed)
            expected[id] = value;

        loadState (processor, c.blob);

        const auto actual = allValues (processor);
        // Allows a few units in the last place, since a stepped value such as 12.35 has no exact
        // float form and may be reached by different rounding.
        for (const auto& [id, value] : expected)
            EXPECT_FLOAT_EQ (actual.at (id), value) << c.name << ": " << id;
    }
}

TEST (StateBlob, SaveAfterALoadHoldsEveryCurrentValue)
{
    CorvalenAudioProcessor processor;
    setDistinctValues (processor);
    // Five elements take five paths: clamped, unknown, not numeric, NaN and without a value. The
    // save must hold the resulting parameter values, not the text that was loaded.
    loadState (processor, wrapText (document (param ("width", "250") + param ("sparkle", "5") + param ("depth", "abc") +
                                              param ("harmonics", "nan") + "<PARAM id=\"micro_delay\"/>")));

    const auto xml = savedXml (processor);
    ASSERT_NE (xml, nullptr);

    EXPECT_EQ (savedValueText (*xml, "width"), juce::String ("100.0"));
    EXPECT_EQ (savedValueText (*xml, "depth"), juce::String ("0.0"));
    EXPECT_EQ (savedValueText (*xml, "harmonics"), juce::String ("100.0"));
    EXPECT_EQ (savedValueText (*xml, "micro_delay"), juce::String ("100.0"));
    // Glue and mono_below are not in the loaded document, yet the save has to contain them with
    // the values they had before the load.
    EXPECT_EQ (savedValueText (*xml, "glue"), juce::String ("55.0"));
    EXPECT_EQ (savedValueText (*xml, "mono_below"), juce::String ("777.0"));
    // An unknown id keeps its text as it came, "5" and not "5.0", because no parameter rewrites
    // it.
    EXPECT_EQ (savedValueText (*xml, "sparkle"), juce::String ("5"));

    CorvalenAudioProcessor reloaded;
    loadState (reloaded, saveState (processor));
    EXPECT_EQ (allValues (reloaded), allValues (processor));
}

TEST (StateBlob, LowerCaseRootIsKeptByTheNextSave)
{
    CorvalenAudioProcessor processor;
    loadState (processor, wrapText (document (param ("width", "9"), "skellvane_state")));

    const auto xml = savedXml (processor);
    ASSERT_NE (xml, nullptr);
    // The loaded root name replaces the usual one in the state, while the value under it is
    // rewritten in the framework's form, "9" to "9.0".
    EXPECT_EQ (xml->getTagName(), "skellvane_state");
    EXPECT_EQ (savedValueText (*xml, "width"), juce::String ("9.0"));
}

TEST (StateBlob, DocumentsTheXmlReaderMishandlesAreIgnoredOrReadConsistently)
{
    struct Case
    {
        const char* name;
        juce::MemoryBlock blob;
    };

    // Broken UTF-8 makes the framework's reader step past the end of the text, and a
    // processing instruction followed by text inside an element makes it loop forever.
    const Case ignored[] = {
        { "missing UTF-8 continuation bytes",
          wrapBytes ("<?xml version=\"1.0\"?> <SKELLVANE_STATE><PARAM id=\"width\" value=\"7\"/>\xe6\xe6\xe6") },
        { "broken UTF-8 in a comment",
          wrapBytes (
              "<?xml version=\"1.0\"?> <SKELLVANE_STATE><PARAM id=\"width\" value=\"7\"/><!-- \xc3 --></SKELLVANE_STATE>") },
        { "instruction inside the state",
          wrapBytes (
              "<?xml version=\"1.0\"?> <SKELLVANE_STATE><?a?>x<PARAM id=\"width\" value=\"7\"/></SKELLVANE_STATE>") },
    };

    // Each document names a width of 7 ahead of or behind its broken part, so a reader that
    // applied what it could would change the 11 set here.
    for (const auto& c : ignored)
    {
        CorvalenAudioProcessor processor;
        setDistinctValues (processor);
        const auto before = allValues (processor);
        loadState (processor, c.blob);
        EXPECT_EQ (allValues (processor), before) << c.name;
    }

    // A repeated attribute: what is loaded is what the next save writes.
    CorvalenAudioProcessor processor;
    // Which of the two values wins is left open; the test only demands that the live value and the
    // one saved for the next session agree.
    loadState (processor, wrapText (document ("<PARAM id=\"mono_below\" value=\"0\" value=\"100\"/>")));
    const auto loaded = valueOf (processor, "mono_below");

    CorvalenAudioProcessor reopened;
    loadState (reopened, saveState (processor));
    EXPECT_EQ (valueOf (reopened, "mono_below"), loaded);

    // Exponents too long for the framework's number reader still read as huge or
    // tiny numbers: too large for a double, the first counts as missing.
    CorvalenAudioProcessor huge;
    setDistinctValues (huge);
    // Kept in 32 bits, the first exponent, 2 to the power 32, would wrap to 0 and give a width of
    // 1; the second would wrap to a large positive one. Expected instead are the default of 100
    // and a glue of 0, both different from the 11 and 55 set before.
    loadState (huge, wrapText (document (param ("width", "1e4294967296") + param ("glue", "1e-2222222222"))));
    EXPECT_EQ (valueOf (huge, "width"), 100.0f);
    EXPECT_EQ (valueOf (huge, "glue"), 0.0f);
}

namespace
{
// Elements named "x" nested inside the root, which makes the document depth + 1 deep.
juce::String nested (int depth, const juce::String& inner = {})
{
    // The inner text goes into the innermost element: a depth of 2 gives <x><x>inner</x></x>, and
    // a depth of 0 gives the inner text alone.
    return juce::String::repeatedString ("<x>", depth) + inner + juce::String::repeatedString ("</x>", depth);
}
} // namespace

TEST (StateBlob, NestingIsLimitedBeforeTheDocumentIsParsed)
{
    // The root counts as one level, so nested (limit) is one too deep and nested (limit - 1) just
    // fits. A <y> around the elements uses up another level, which is why those cases nest one
    // less.
    const auto limit = StateDocument::maxDepth;
    const auto width = param ("width", "7");

    struct Case
    {
        const char* name;
        juce::String text;
    };

    // Each would nest deeper than the limit, some in ways only the XML reader sees.
    const Case refused[] = {
        { "one level past the limit", document (width + nested (limit)) },
        { "3,500 levels", document (width + nested (3499)) },
        { "a document type whose entity expands into elements",
          "<?xml version=\"1.0\"?> <!DOCTYPE s [<!ENTITY e \"<x><x></x></x>\">]> <SKELLVANE_STATE>" + width +
              "&e;</SKELLVANE_STATE>" },
        { "an unknown entity, which the reader parses as elements", document (width + "&" + nested (limit) + ";") },
        { "an unquoted attribute, after which the reader goes on nesting",
          document (width + "<y a=b\">" + nested (limit) + "\"/>") },
        { "markup inside a tag", document (width + "<y <!-- c --> a=\"1\">" + nested (limit - 1) + "</y>") },
    };

    for (const auto& c : refused)
    {
        CorvalenAudioProcessor processor;
        setDistinctValues (processor);
        // Compares whole saves instead of parameter values, so unknown elements left behind by a
        // refused document would be noticed too.
        const auto before = saveState (processor);

        loadState (processor, wrapText (c.text));
        EXPECT_EQ (saveState (processor), before) << c.name;
    }

    // A state nested to the limit loads, and so do quoted and hidden markup.
    const Case accepted[] = {
        { "nested to the limit", document (width + nested (limit - 1)) },
        { "markup in attribute values", document (width + "<y a=\"<x><x>\" b='/>'>" + nested (limit - 2) + "</y>") },
        { "markup in comments and character data",
          document (width + "<!-- " + nested (limit) + " --><![CDATA[" + nested (limit) + "]]>") },
        { "character entities", document (width + "<y a=\"&amp;&lt;&#65;&#x42;\">&gt;&quot;&apos;</y>") },
    };

    for (const auto& c : accepted)
    {
        // The defaults are enough here: width starts at 100, so reading 7 proves that the document
        // was loaded.
        CorvalenAudioProcessor processor;
        loadState (processor, wrapText (c.text));
        EXPECT_EQ (valueOf (processor, "width"), 7.0f) << c.name;
    }
}

TEST (StateBlob, NonFiniteHostValuesNeverBecomeState)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();

    CorvalenAudioProcessor processor;
    const auto& parameters = processor.getParameters();

    // Every parameter but the last gets a value of its own before the NaN; the last
    // has only its default to keep.
    for (int i = 0; i + 1 < parameters.size(); ++i)
        parameters[i]->setValueNotifyingHost (0.25f);

    for (auto* parameter : parameters)
        parameter->setValueNotifyingHost (nan);

    for (int i = 0; i < parameters.size(); ++i)
    {
        // The 0.25 is expected back unrounded from the switch as well, since these are the host's
        // 0 to 1 values.
        const auto expected = i + 1 < parameters.size() ? 0.25f : parameters[i]->getDefaultValue();
        EXPECT_EQ (parameters[i]->getValue(), expected) << parameters[i]->getName (100);
    }

    // An infinity is clamped, the switch's as well as the others'.
    parameters[1]->setValueNotifyingHost (inf);
    EXPECT_EQ (parameters[1]->getValue(), 1.0f);
    parameters[1]->setValueNotifyingHost (-inf);
    EXPECT_EQ (parameters[1]->getValue(), 0.0f);

    const auto saved = saveState (processor);
    // Skips the 8 header bytes and leaves out the closing zero. The search below covers the whole
    // text, so it relies on no id or tag containing "nan" or "inf".
    const auto text = juce::String::fromUTF8 ((const char*) saved.getData() + 8, (int) saved.getSize() - 9);
    EXPECT_FALSE (text.containsIgnoreCase ("nan") || text.containsIgnoreCase ("inf")) << text;

    CorvalenAudioProcessor reloaded;
    loadState (reloaded, saved);
    EXPECT_EQ (allValues (reloaded), allValues (processor));
}

TEST (StateBlob, UnknownElementsAreSavedAgainWithoutTheirContent)
{
    CorvalenAudioProcessor processor;
    // Twenty levels stay within the nesting limit, so the document loads and what is tested is the
    // dropping of content: child elements and text under an unknown tag, and a child under a PARAM
    // with an unknown id.
    loadState (processor, wrapText (document (param ("width", "7") + "<x a=\"1\">" + nested (20) + "text</x>" +
                                              "<PARAM id=\"sparkle\" value=\"5\"><y/></PARAM>")));

    const auto xml = savedXml (processor);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (valueOf (processor, "width"), 7.0f);
    ASSERT_NE (xml->getChildByName ("x"), nullptr);
    EXPECT_EQ (xml->getChildByName ("x")->getStringAttribute ("a"), "1");
    EXPECT_EQ (xml->getChildByName ("x")->getNumChildElements(), 0);
    EXPECT_EQ (savedValueText (*xml, "sparkle"), "5");

    // Looks at the direct children of the root, which includes the sparkle element: its attributes
    // are kept but its <y/> must be gone.
    for (auto* child : xml->getChildIterator())
        EXPECT_EQ (child->getNumChildElements(), 0) << child->getTagName();
}
