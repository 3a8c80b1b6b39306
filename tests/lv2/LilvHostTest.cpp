// The built Skellvane.lv2 in a small LV2 host of our own, made with lilv as jalv and
// Ardour are: the options hosts pass when they instantiate it, a clean start on every
// activation, and the parameter values a host shows against the ones the plug-in holds.
#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace
{
// World looks the plug-in up by this URI, so it has to be the one the bundle declares.
constexpr auto pluginUri = "urn:vandryplugins:skellvane";
// The key under which restoreState offers the saved text; a plug-in that asks for another key gets
// nothing.
constexpr auto stateStringUri = "urn:vandryplugins:skellvane:StateString";
constexpr double sampleRate = 48000.0;
// The largest block that is run here. It sizes the audio buffers and is the maximum announced in
// the options, so the three have to change together.
constexpr uint32_t blockSize = 256;

// Numbers URIs in the order they are first asked for, from 1 up, because LV2 keeps 0 for a URI
// that could not be mapped. Nothing is removed, so an ID stays the same for the life of the map.
class UridMap
{
public:
    LV2_URID map (const char* uri)
    {
        // The new ID is worked out before the insertion: with two URIs held, a third gets 3. For a
        // known URI emplace changes nothing and returns the old entry.
        const auto [it, added] = urids.emplace (uri, (LV2_URID) urids.size() + 1);
        return it->second;
    }

    // The handle is this object's own address, so a copy of the map would still call the original.
    LV2_URID_Map feature { this, [] (LV2_URID_Map_Handle handle, const char* uri)
                           { return static_cast<UridMap*> (handle)->map (uri); } };

private:
    std::map<std::string, LV2_URID> urids;
};

// The bundle this build made, or the one SKELLVANE_LV2_BUNDLE names (an installed package's, say).
std::string bundlePath()
{
    // A variable that is set but empty counts as not set.
    const auto* chosen = std::getenv ("SKELLVANE_LV2_BUNDLE");
    // The slash at the end makes the path a directory for lilv, against which the bundle's
    // relative URIs resolve.
    return std::string (chosen != nullptr && *chosen != '\0' ? chosen : SKELLVANE_LV2_PATH) + "/";
}

// Loads this one bundle by its path, so another copy installed on the machine is not picked up in
// its place.
struct World
{
    World()
    {
        auto* bundle = lilv_new_file_uri (world, nullptr, bundlePath().c_str());
        lilv_world_load_specifications (world);
        lilv_world_load_bundle (world, bundle);
        lilv_node_free (bundle);
        auto* uri = lilv_new_uri (world, pluginUri);
        // Owned by the world and not freed here. It is null when the bundle does not declare the
        // URI, and HostedPlugin then makes no instance.
        plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), uri);
        lilv_node_free (uri);
    }

    ~World() { lilv_world_free (world); }

    // Initialised before the constructor's body, which uses it in its first line.
    LilvWorld* world = lilv_world_new();
    const LilvPlugin* plugin = nullptr;
};

// Made on the first call and shared by all tests, so the bundle is read once. It lives until the
// program ends, longer than the plug-in instances, which are local to their tests.
World& world()
{
    static World shared;
    return shared;
}

// How a host may pass bufsz:maxBlockLength: the atom type and the value's width.
enum class Encoding
{
    // The digit is the width in bytes. int8 is the odd one: it says atom:Int, a 32-bit type, but
    // passes eight bytes.
    int4,
    int8,
    long8,
    float4,
    double8,
    missing
};

// Holds the same length in four representations, so that value() can point at the one the encoding
// asks for. That pointer goes into the options array, so the object has to stay where it is while
// the plug-in may read the options.
struct BlockLengthOption
{
    explicit BlockLengthOption (Encoding encoding)
        : encoding (encoding)
    {
    }

    const char* typeUri() const
    {
        switch (encoding)
        {
            case Encoding::int4:
            case Encoding::int8:
                return LV2_ATOM__Int;
            case Encoding::long8:
                return LV2_ATOM__Long;
            case Encoding::float4:
                return LV2_ATOM__Float;
            case Encoding::double8:
            // The answers for missing are not used, since HostedPlugin adds no maximum for it.
            case Encoding::missing:
                return LV2_ATOM__Double;
        }
        return LV2_ATOM__Int;
    }

    uint32_t size() const { return encoding == Encoding::int4 || encoding == Encoding::float4 ? 4 : 8; }

    const void* value() const
    {
        switch (encoding)
        {
            case Encoding::int4:
                return &int32;
            case Encoding::int8:
            case Encoding::long8:
                return &int64;
            case Encoding::float4:
                return &float32;
            case Encoding::double8:
            case Encoding::missing:
                return &float64;
        }
        return nullptr;
    }

    Encoding encoding;
    int32_t int32 = (int32_t) blockSize;
    int64_t int64 = (int64_t) blockSize;
    float float32 = (float) blockSize;
    double float64 = (double) blockSize;
};

// One instance with every port connected, as a host runs it.
class HostedPlugin
{
public:
    // Goes through the LV2 life cycle in order: options and features, instantiation, ports,
    // activation. If the plug-in is not found or refuses, instance stays null, so a test asks
    // exists() before it uses anything else.
    explicit HostedPlugin (Encoding encoding = Encoding::int4)
        : blockLength (encoding)
    {
        const auto* plugin = world().plugin;

        if (plugin == nullptr)
            return;

        // The fields are context, subject, key, size, type and value; the subject has no meaning
        // for an option of the instance itself.
        options.push_back ({ LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__minBlockLength), sizeof (int32_t),
                             urids.map (LV2_ATOM__Int), &minBlockLength });

        if (encoding != Encoding::missing)
            options.push_back ({ LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__maxBlockLength), blockLength.size(),
                                 urids.map (blockLength.typeUri()), blockLength.value() });

        // A zero key with a null value ends the list, which carries no count.
        options.push_back ({ LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr });
        // The address is taken once the list is complete, because another push_back could move the
        // array.
        optionsFeature = { LV2_OPTIONS__options, options.data() };
        // The null ends the feature list. boundedBlockLength promises that no run exceeds the
        // announced maximum, so callers of run have to stay within blockSize.
        features = { &mapFeature, &optionsFeature, &boundedFeature, nullptr };

        instance = lilv_plugin_instantiate (plugin, sampleRate, features.data());

        if (instance == nullptr)
            return;

        // The ports are connected before activation, and so before the first run, which needs a
        // valid buffer behind them.
        connectPorts (plugin);
        lilv_instance_activate (instance);
    }

    // Deactivates in any case, so a test that calls deactivate() has to call activate() again
    // before the instance goes.
    ~HostedPlugin()
    {
        if (instance != nullptr)
        {
            lilv_instance_deactivate (instance);
            lilv_instance_free (instance);
        }
    }

    bool exists() const { return instance != nullptr; }

    // Returns the very float the port is connected to. Writing to it is the host's control change,
    // and the plug-in sees it at the next run. An unknown symbol gives null.
    float* control (const char* symbol)
    {
        auto* node = lilv_new_string (world().world, symbol);
        const auto* port = lilv_plugin_get_port_by_symbol (world().plugin, node);
        lilv_node_free (node);
        return port != nullptr ? &controls[lilv_port_get_index (world().plugin, port)] : nullptr;
    }

    // Plays the signal through in blocks and returns the output, left and right interleaved.
    std::vector<float> play (const std::vector<float>& interleaved)
    {
        std::vector<float> output;

        // Counts frames, which are half the samples: 48000 frames make 187 blocks of 256 and a
        // last one of 128.
        for (size_t start = 0; start < interleaved.size() / 2; start += blockSize)
        {
            const auto frames = (uint32_t) std::min<size_t> (blockSize, interleaved.size() / 2 - start);

            for (uint32_t i = 0; i < frames; ++i)
            {
                audioIn[0][i] = interleaved[2 * (start + i)];
                audioIn[1][i] = interleaved[2 * (start + i) + 1];
            }

            // The block passes through audioIn and audioOut, whose addresses the plug-in was given
            // once; only their content changes.
            run (frames);

            for (uint32_t i = 0; i < frames; ++i)
            {
                output.push_back (audioOut[0][i]);
                output.push_back (audioOut[1][i]);
            }
        }

        return output;
    }

    void run (uint32_t frames)
    {
        // Prepared again before each run, because the plug-in writes its own header over an output
        // port's.
        for (auto& [port, sequence] : atomPorts)
        {
            auto* header = reinterpret_cast<LV2_Atom_Sequence*> (sequence.data());
            const auto isInput =
                lilv_port_is_a (world().plugin, lilv_plugin_get_port_by_index (world().plugin, port), inputClass.get());
            // An input is offered as an empty sequence, whose size is that of its body alone. An
            // output is offered as a chunk whose size tells the plug-in how much room it has:
            // 65536 - 8 = 65528 bytes, well within a buffer of 65536 elements of eight bytes.
            header->atom.type = urids.map (isInput ? LV2_ATOM__Sequence : LV2_ATOM__Chunk);
            header->atom.size =
                isInput ? (uint32_t) sizeof (LV2_Atom_Sequence_Body) : (uint32_t) (sequence.size() - sizeof (LV2_Atom));
            header->body = { 0, 0 };
        }

        lilv_instance_run (instance, frames);
    }

    void deactivate() { lilv_instance_deactivate (instance); }
    void activate() { lilv_instance_activate (instance); }

    // The plug-in's own saved state, through its state interface as a host saves it.
    std::string savedState()
    {
        std::string text;
        // A lambda without captures converts to the C function pointer LV2 wants, so the text
        // travels through the handle.
        const auto store = [] (LV2_State_Handle handle, uint32_t, const void* value, size_t size, uint32_t,
                               uint32_t) -> LV2_State_Status
        {
            // The key is not looked at and each call replaces the text, so this expects a state of
            // one string. strnlen leaves out the closing zero and stays within size if there is
            // none.
            static_cast<std::string*> (handle)->assign (static_cast<const char*> (value),
                                                        strnlen ((const char*) value, size));
            return LV2_STATE_SUCCESS;
        };
        // Without a state interface the text stays empty, and heldValue then finds no value in it.
        if (auto* state = stateInterface())
            state->save (lilv_instance_get_handle (instance), store, &text, LV2_STATE_IS_POD, features.data());
        return text;
    }

    void restoreState (const std::string& text)
    {
        // Refers to the caller's string without copying it, which is enough because retrieve is
        // used only while restore runs.
        struct Saved
        {
            const std::string& text;
            LV2_URID key, type;
        } saved { text, urids.map (stateStringUri), urids.map (LV2_ATOM__String) };

        const auto retrieve = [] (LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type,
                                  uint32_t* flags) -> const void*
        {
            const auto& from = *static_cast<Saved*> (handle);

            // Null means that this state has no such property.
            if (key != from.key)
                return nullptr;

            *size = from.text.size() + 1;
            *type = from.type;
            *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
            // The size given above counts the closing zero, as an LV2 string's size does, and
            // c_str() supplies it.
            return from.text.c_str();
        };
        if (auto* state = stateInterface())
            state->restore (lilv_instance_get_handle (instance), retrieve, &saved, 0, features.data());
    }

private:
    struct NodeFree
    {
        void operator() (LilvNode* node) const { lilv_node_free (node); }
    };
    using Node = std::unique_ptr<LilvNode, NodeFree>;

    // Null when the plug-in offers no state interface, which both callers test for.
    const LV2_State_Interface* stateInterface() const
    {
        return static_cast<const LV2_State_Interface*> (
            lilv_instance_get_extension_data (instance, LV2_STATE__interface));
    }

    void connectPorts (const LilvPlugin* plugin)
    {
        const auto numPorts = lilv_plugin_get_num_ports (plugin);
        // Given its full size before any port is connected: the plug-in keeps the addresses of its
        // elements, and control() hands them out, so it must not grow later.
        controls.assign (numPorts, 0.0f);
        std::vector<float> defaults (numPorts, 0.0f);
        lilv_plugin_get_port_ranges_float (plugin, nullptr, nullptr, defaults.data());
        Node audioClass { lilv_new_uri (world().world, LV2_CORE__AudioPort) };
        Node controlClass { lilv_new_uri (world().world, LV2_CORE__ControlPort) };
        Node atomClass { lilv_new_uri (world().world, LV2_ATOM__AtomPort) };
        size_t audioInputs = 0, audioOutputs = 0;

        for (uint32_t index = 0; index < numPorts; ++index)
        {
            const auto* port = lilv_plugin_get_port_by_index (plugin, index);
            const auto isInput = lilv_port_is_a (plugin, port, inputClass.get());

            if (lilv_port_is_a (plugin, port, audioClass.get()))
            {
                // The first audio port of a direction gets the left buffer and the second the
                // right; the remainder keeps a third within the two.
                auto* buffer = isInput ? audioIn[audioInputs++ % 2].data() : audioOut[audioOutputs++ % 2].data();
                lilv_instance_connect_port (instance, index, buffer);
            }
            else if (lilv_port_is_a (plugin, port, controlClass.get()))
            {
                // lilv reports a missing default as NaN, and such a port starts at 0.
                controls[index] = std::isfinite (defaults[index]) ? defaults[index] : 0.0f;
                lilv_instance_connect_port (instance, index, &controls[index]);
            }
            else if (lilv_port_is_a (plugin, port, atomClass.get()))
            {
                // A map leaves its elements in place when others are added, so the address given
                // to the plug-in stays valid.
                auto& sequence = atomPorts[index];
                sequence.assign (65536, 0);
                lilv_instance_connect_port (instance, index, sequence.data());
            }
        }
    }

    // Stands before mapFeature, which takes the address of its feature: members are initialised in
    // the order they are declared. Destruction runs the other way, and only after the destructor's
    // body has freed the instance.
    UridMap urids;
    BlockLengthOption blockLength;
    int32_t minBlockLength = 1;
    std::vector<LV2_Options_Option> options;
    LV2_Feature mapFeature { LV2_URID__map, &urids.feature };
    LV2_Feature optionsFeature {};
    LV2_Feature boundedFeature { LV2_BUF_SIZE__boundedBlockLength, nullptr };
    std::vector<const LV2_Feature*> features;
    // Kept for the whole life of the object, as run needs it for each atom port in each block.
    Node inputClass { lilv_new_uri (world().world, LV2_CORE__InputPort) };
    LilvInstance* instance = nullptr;
    std::vector<float> controls;
    std::array<std::vector<float>, 2> audioIn { std::vector<float> (blockSize), std::vector<float> (blockSize) };
    std::array<std::vector<float>, 2> audioOut { std::vector<float> (blockSize), std::vector<float> (blockSize) };
    // Elements of 64 bits give the buffers the eight-byte alignment that LV2 atoms require.
    std::map<uint32_t, std::vector<uint64_t>> atomPorts;
};

// A second of two tones a fifth apart, one in each channel: a signal with a side part.
std::vector<float> twoTones()
{
    std::vector<float> interleaved;

    // One second is 48000 frames, so 96000 values.
    for (int i = 0; i < (int) sampleRate; ++i)
    {
        const auto t = (double) i / sampleRate;
        interleaved.push_back ((float) (0.4 * std::sin (2.0 * M_PI * 220.0 * t)));
        // With the same signal in both channels the side part would be zero, and a setting that
        // acts only on it could not be heard.
        interleaved.push_back ((float) (0.3 * std::sin (2.0 * M_PI * 330.0 * t + 0.5)));
    }

    return interleaved;
}

// A stereo 32-bit float WAV file of interleaved samples, and back (only what the first writes).
void writeFloatWav (const std::string& path, const std::vector<float>& interleaved)
{
    const auto dataSize = (uint32_t) (interleaved.size() * sizeof (float));
    // Writes the bytes as they lie in memory, which matches WAV's little-endian order on a
    // little-endian machine.
    const auto put32 = [] (std::FILE* f, uint32_t v) { std::fwrite (&v, 4, 1, f); };
    const auto put16 = [] (std::FILE* f, uint16_t v) { std::fwrite (&v, 2, 1, f); };
    auto* f = std::fopen (path.c_str(), "wb");
    // Leaves this function only; the test that called it goes on, with the failure recorded.
    ASSERT_NE (f, nullptr) << path;
    std::fwrite ("RIFF", 1, 4, f);
    // The size leaves out the first eight bytes of the file: 4 for WAVE, 24 for the format chunk
    // and 8 for the data chunk's header make 36.
    put32 (f, 36 + dataSize);
    std::fwrite ("WAVEfmt ", 1, 8, f);
    put32 (f, 16);
    put16 (f, 3); // IEEE float
    put16 (f, 2);
    put32 (f, (uint32_t) sampleRate);
    // Bytes per second: two channels of four bytes are 8 a frame, so 48000 * 8 = 384000.
    put32 (f, (uint32_t) sampleRate * 8);
    put16 (f, 8);
    put16 (f, 32);
    std::fwrite ("data", 1, 4, f);
    put32 (f, dataSize);
    std::fwrite (interleaved.data(), sizeof (float), interleaved.size(), f);
    std::fclose (f);
}

// A file that cannot be opened, or has no data chunk, gives an empty vector. The format chunk is
// not read: the data is taken as 32-bit floats whatever it says.
std::vector<float> readFloatWavData (const std::string& path)
{
    std::vector<float> samples;
    auto* f = std::fopen (path.c_str(), "rb");

    if (f == nullptr)
        return samples;

    char id[4];
    uint32_t size = 0;
    // Skips RIFF, the size and WAVE, four bytes each, to reach the first chunk.
    std::fseek (f, 12, SEEK_SET);

    while (std::fread (id, 1, 4, f) == 4 && std::fread (&size, 4, 1, f) == 1)
    {
        if (std::memcmp (id, "data", 4) == 0)
        {
            samples.resize (size / sizeof (float));
            // Reads into the size the header promises, then cuts the vector down to the samples
            // that were really there.
            samples.resize (std::fread (samples.data(), sizeof (float), samples.size(), f));
            break;
        }

        // Chunks are padded to an even length: one of 5 bytes takes up 6.
        std::fseek (f, (long) (size + (size & 1)), SEEK_CUR);
    }

    std::fclose (f);
    return samples;
}

float largestDifference (const std::vector<float>& a, const std::vector<float>& b)
{
    // Vectors of different lengths are infinitely far apart, so they cannot pass for equal even if
    // their common part is.
    auto largest = a.size() == b.size() ? 0.0f : INFINITY;

    for (size_t i = 0; i < std::min (a.size(), b.size()); ++i)
        largest = std::max (largest, std::abs (a[i] - b[i]));

    return largest;
}

// The plug-in's saved blob, as its state holds it: the framework's base64 of a small
// binary header and the XML document. The alphabet and the bit order are JUCE's.
std::string decodeBlob (const std::string& text)
{
    static const std::string alphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";
    // The dot is also the alphabet's digit for zero, so only the first one ends the length in
    // front.
    const auto dot = text.find ('.');

    if (dot == std::string::npos)
        return {};

    const auto size = std::stoul (text.substr (0, dot));
    std::string bytes (size, '\0');

    // Each character carries six bits, the lowest first. In "1.AA" the size is 1 and both digits
    // are 1, which sets bits 0 and 6: the byte 65, the letter A.
    for (size_t i = dot + 1, bit = 0; i < text.size(); ++i, bit += 6)
    {
        const auto digit = alphabet.find (text[i]);

        // A character outside the alphabet sets nothing but still uses up its six places. The
        // comparison with size drops the last character's surplus bits, four of them in the
        // example above.
        for (size_t k = 0; k < 6 && digit != std::string::npos; ++k)
            if (((digit >> k) & 1) != 0 && (bit + k) / 8 < size)
                bytes[(bit + k) / 8] = (char) (bytes[(bit + k) / 8] | (1 << ((bit + k) % 8)));
    }

    return bytes;
}

// The reverse of decodeBlob, with one character for each six bits begun: 10 bytes are 80 bits and
// make 14 characters. The places past the last byte stay zero.
std::string encodeBlob (const std::string& bytes)
{
    static const std::string alphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";
    auto text = std::to_string (bytes.size()) + ".";

    for (size_t bit = 0; bit < bytes.size() * 8; bit += 6)
    {
        size_t digit = 0;

        for (size_t k = 0; k < 6; ++k)
            if ((bit + k) / 8 < bytes.size() && ((bytes[(bit + k) / 8] >> ((bit + k) % 8)) & 1) != 0)
                digit |= (size_t) 1 << k;

        text += alphabet[digit];
    }

    return text;
}

// A saved state with one parameter's value replaced, its length field kept right.
std::string stateWith (const std::string& state, const std::string& id, const std::string& value)
{
    // The ID becomes part of the pattern, so it has to be free of characters with a meaning there.
    // If no parameter matches, the document stays as it was.
    auto document = std::regex_replace (decodeBlob (state), std::regex ("(<PARAM id=\"" + id + "\" value=\")[^\"]*"),
                                        "$01" + value); // two digits: the value may start with one
    // Eight bytes of header stand before the text and a closing zero after it, which makes 9.
    // Replacing 0 with 60 lengthens the text by one, so the length at offset 4 has to grow with
    // it.
    const auto length = (uint32_t) (document.size() - 9);
    std::memcpy (document.data() + 4, &length, sizeof (length));
    return encodeBlob (document);
}

// The value the plug-in holds for a parameter, read from its own saved state.
std::optional<float> heldValue (const std::string& state, const std::string& id)
{
    // Kept in a variable because the match points into it and is read further down.
    const auto document = decodeBlob (state);
    std::smatch match;

    if (! std::regex_search (document, match, std::regex ("<PARAM id=\"" + id + "\" value=\"([^\"]*)\"")))
        return std::nullopt;

    return std::stof (match[1].str());
}

// One name serves twice: as the symbol of the host's port and as the parameter's ID in the saved
// state.
constexpr const char* parameterIds[] = { "corvalen", "rainbow", "width",          "harmonics", "micro_delay",
                                         "depth",    "glue",    "rainbow_amount", "mono_below" };

// "" when each of the host's nine controls shows what the plug-in holds, else the mismatches.
std::string valuesShownAgainstHeld (HostedPlugin& plugin)
{
    // A control's new value reaches the plug-in only in a run, so one block comes before the state
    // is read.
    plugin.run (blockSize);
    const auto state = plugin.savedState();
    std::string result;

    for (const auto* id : parameterIds)
    {
        const auto* shown = plugin.control (id);
        const auto held = heldValue (state, id);

        // The held value has been through decimal text, so a small difference is allowed for
        // rounding. A missing control or parameter counts as a mismatch.
        if (shown == nullptr || ! held.has_value() || std::abs (*shown - *held) > 1.0e-4f)
            result += std::string (id) + ": host " + (shown != nullptr ? std::to_string (*shown) : "(no control)") +
                      ", plug-in " + (held.has_value() ? std::to_string (*held) : "(none)") + "; ";
    }

    return result;
}
} // namespace

TEST (Lv2LilvHost, FindsThePlugin)
{
    ASSERT_NE (world().plugin, nullptr) << "no " << pluginUri << " in " << bundlePath();
}

// The way the length is written must not change the sound: the five encodings have to give the
// same samples. Without the option the plug-in has to refuse and name what it lacks.
TEST (Lv2LilvHost, StartsWithEachBlockLengthEncodingAndRefusesOnlyAMissingOne)
{
    struct Case
    {
        const char* name;
        Encoding encoding;
    };
    constexpr Case cases[] = { { "atom:Int, 4 bytes", Encoding::int4 },
                               { "atom:Int, 8 bytes", Encoding::int8 },
                               { "atom:Long", Encoding::long8 },
                               { "atom:Float", Encoding::float4 },
                               { "atom:Double", Encoding::double8 } };

    const auto input = twoTones();
    std::vector<float> first;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        HostedPlugin plugin (c.encoding);
        ASSERT_TRUE (plugin.exists());
        // Takes the instance's own state as the template and changes one value in it. The check
        // below that the output differs from the input shows that the value arrived; five silent
        // failures would agree with each other too.
        plugin.restoreState (stateWith (plugin.savedState(), "corvalen", "60"));
        const auto output = plugin.play (input);
        EXPECT_GT (largestDifference (output, input), 0.01f) << "the effect is not applied";

        // The first encoding sets the reference for the other four, compared without tolerance.
        if (first.empty())
            first = output;
        else
            EXPECT_EQ (largestDifference (output, first), 0.0f);
    }

    // Starts before the constructor, because the plug-in writes its message while it is being
    // instantiated.
    testing::internal::CaptureStderr();
    HostedPlugin missing (Encoding::missing);
    const auto message = testing::internal::GetCapturedStderr();
    EXPECT_FALSE (missing.exists());
    EXPECT_NE (message.find (LV2_BUF_SIZE__maxBlockLength), std::string::npos) << message;
}

// Compares an instance that has played for a second and was then reactivated with one that has
// not. Anything that outlives the activation, such as a filled delay line, would show as a
// difference.
TEST (Lv2LilvHost, PlaysAfterDeactivateAndActivateAsAfterItsFirstActivation)
{
    // The settings come as a host's saved state: a session reopened.
    const auto input = twoTones();
    std::string settings;
    {
        // Lives only in this block; the two instances compared below share nothing with it but the
        // text.
        HostedPlugin source;
        ASSERT_TRUE (source.exists());
        settings = stateWith (stateWith (source.savedState(), "corvalen", "60"), "rainbow", "1");
    }
    // Restored, played for a moment (the values reach the engine), started afresh.
    const auto startWithSettings = [&] (HostedPlugin& plugin)
    {
        plugin.restoreState (settings);
        plugin.run (1);
        plugin.deactivate();
        plugin.activate();
    };

    HostedPlugin fresh;
    ASSERT_TRUE (fresh.exists());
    startWithSettings (fresh);
    const auto fromFresh = fresh.play (input);
    // The host's controls still stand at their defaults here, so this also shows that running did
    // not put them in place of the restored 60.
    ASSERT_EQ (heldValue (fresh.savedState(), "corvalen"), 60.0f);

    HostedPlugin used;
    ASSERT_TRUE (used.exists());
    startWithSettings (used);
    // The output is dropped: this run only fills the plug-in with signal for the reactivation to
    // clear.
    used.play (input);
    used.deactivate();
    used.activate();
    const auto fromUsed = used.play (input);

    EXPECT_GT (largestDifference (fromFresh, input), 0.01f) << "the settings are not applied";
    // Both were restored and started in the same way, so they have to agree to the last sample.
    EXPECT_EQ (largestDifference (fromUsed, fromFresh), 0.0f);
}

TEST (Lv2LilvHost, ControlsShowWhatThePluginHolds)
{
    // A fresh instance: the controls at the defaults the host reads from the bundle.
    HostedPlugin source;
    ASSERT_TRUE (source.exists());
    EXPECT_EQ (valuesShownAgainstHeld (source), "");

    // The host moves three controls, as a user or its automation does.
    ASSERT_NE (source.control ("mono_below"), nullptr);
    *source.control ("corvalen") = 62.5f;
    *source.control ("rainbow") = 1.0f;
    *source.control ("mono_below") = 250.0f;
    EXPECT_EQ (valuesShownAgainstHeld (source), "");
    // The call above has already run a block with the new controls, so the state saved now holds
    // them.
    EXPECT_EQ (heldValue (source.savedState(), "corvalen"), 62.5f);

    // A session reopened: the host puts back its port values and the plug-in's state.
    const auto saved = source.savedState();
    HostedPlugin reopened;
    ASSERT_TRUE (reopened.exists());
    // Copies just the three that were moved; the others stand at the same defaults in both
    // instances. No block runs until the state is restored too.
    for (const auto* id : { "corvalen", "rainbow", "mono_below" })
        *reopened.control (id) = *source.control (id);
    reopened.restoreState (saved);
    EXPECT_EQ (valuesShownAgainstHeld (reopened), "");

    // A state saved before the parameters were ports carries no port values: it still
    // loads, and the plug-in keeps its values until the host changes a control.
    HostedPlugin older;
    ASSERT_TRUE (older.exists());
    // Only the state comes back here: the controls stay at their defaults while the plug-in holds
    // 62.5 and 250, and the run must not replace these.
    older.restoreState (saved);
    older.run (blockSize);
    EXPECT_EQ (heldValue (older.savedState(), "corvalen"), 62.5f);
    EXPECT_EQ (heldValue (older.savedState(), "mono_below"), 250.0f);
    *older.control ("corvalen") = 10.0f;
    // Only the control that moved may take effect: corvalen goes to 10, while mono_below keeps 250
    // although its control still shows the default.
    older.run (blockSize);
    EXPECT_EQ (heldValue (older.savedState(), "corvalen"), 10.0f);
    EXPECT_EQ (heldValue (older.savedState(), "mono_below"), 250.0f);
}

TEST (Lv2LilvHost, PlaysAsTheRendererDoesWithTheSameSettings)
{
    // The renderer plays its input through a freshly prepared processor in blocks of
    // the given size, the settings applied first: the host's first blocks do the same.
    const auto input = twoTones();
    const auto folder = testing::TempDir();
    writeFloatWav (folder + "lilv-host-in.wav", input);
    // Quotes keep paths with spaces whole in the shell. The block size has to be the host's, and
    // the result has to be 32-bit floats, as readFloatWavData takes it for that and the comparison
    // leaves no room for rounding.
    const auto command = std::string ("\"") + SKELLVANE_RENDERER + "\" --quiet --set BRENMOR=60 --set WIDTH=80" +
                         " --block-size " + std::to_string (blockSize) + " --bits 32 \"" + folder +
                         "lilv-host-in.wav\" \"" + folder + "lilv-host-rendered.wav\" > /dev/null";
    // A renderer that cannot start or reports an error ends the test here, before an old output
    // file could be read.
    ASSERT_EQ (std::system (command.c_str()), 0) << command;
    const auto rendered = readFloatWavData (folder + "lilv-host-rendered.wav");

    HostedPlugin plugin;
    ASSERT_TRUE (plugin.exists());
    ASSERT_NE (plugin.control ("width"), nullptr);
    *plugin.control ("corvalen") = 60.0f;
    *plugin.control ("width") = 80.0f;
    // The controls are set before the first block, as the renderer applies its settings before it
    // plays.
    const auto played = plugin.play (input);

    // Catches a rendered file that is missing or cut short, which would otherwise show up as an
    // infinite difference.
    ASSERT_EQ (rendered.size(), played.size());
    const auto difference = largestDifference (played, rendered);
    std::cout << "lilv host against the renderer: largest difference " << difference << std::endl;
    // Guards the comparison below, which two outputs that merely repeat the input would pass as
    // well.
    EXPECT_GT (largestDifference (played, input), 0.01f) << "the settings are not applied";
    EXPECT_EQ (difference, 0.0f);
}
