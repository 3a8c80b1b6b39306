/*
 * Plays a stereo audio file through the plug-in's processor block by block and writes the result
 * to a new file, with measurements collected on the way. State and settings have to be applied
 * before render is called, because render takes the processor as it finds it. Checks on names,
 * folders, automation and input come first, then the writer is created, then the audio is played.
 * Passes that just measure use separate processor instances built from a copy of the start state.
 * Failures travel as message strings: an empty one means success, and render returns either a
 * summary or a message.
 */
#include "OfflineRenderer.h"

#include "HonestWavStream.h"
#include "SampleQuantiser.h"
#include "processor/CorvalenAudioProcessor.h"
#include "processor/StateDocument.h"

#include <cstring>
#include <filesystem>

// The plug-in's factory. Each call makes a new instance that the caller owns, so the results here
// go straight into a unique_ptr.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
constexpr int flacQualityOption = 0; // the fastest; FLAC is lossless at every level

// Builds the list shown in "unknown parameter" messages. Parameters that are not a
// RangedAudioParameter are left out, as findParameter cannot return them either.
juce::String knownParameters (juce::AudioProcessor& processor)
{
    juce::StringArray names;

    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            names.add (ranged->getParameterID() + " (" + ranged->getName (64) + ")");

    return names.joinIntoString (", ");
}

// A coarse test made before getValueForText, which gives back a float and so has no way to report
// text it could not read. It does not check the range: "100 Hz" passes because it holds a digit,
// "loud" does not.
bool isReadableValue (const juce::RangedAudioParameter& parameter, const juce::String& text)
{
    // This case has to come first: "on" holds no digit and would fail the general test below,
    // while "2" would pass it.
    if (dynamic_cast<const juce::AudioParameterBool*> (&parameter) != nullptr)
        return juce::StringArray { "on", "off", "true", "false", "yes", "no", "1", "0" }.contains (text.trim(), true);

    // This parameter has one setting that is a word without digits, which the last test would turn
    // down.
    if (parameter.getParameterID() == ParameterIds::monoBelow && text.containsIgnoreCase ("original"))
        return true;

    return text.containsAnyOf ("0123456789");
}

bool isSameFile (const juce::File& a, const juce::File& b)
{
    // Equal paths settle it without touching the disk.
    if (a == b)
        return true;

    // With an error_code, equivalent returns false instead of throwing, so an output file that
    // does not exist yet counts as a different file.
    std::error_code error;
    // Compares the files themselves and not their names, so two paths that reach one file through
    // a link are found out. That matters because createWriter deletes the output path before
    // writing.
    return std::filesystem::equivalent (a.getFullPathName().toStdString(), b.getFullPathName().toStdString(), error);
}

juce::String secondsText (juce::int64 frames, double rate)
{
    return juce::String ((double) frames / rate, 2) + " s";
}

// Reads the parameters' present values, so it has to run before automation starts to move them.
juce::StringArray describeSettings (juce::AudioProcessor& processor)
{
    juce::StringArray lines;

    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
        {
            const auto text = ranged->getCurrentValueAsText();
            const auto label = ranged->getLabel();
            // Some parameters put the unit in their text and others leave it to the label: with
            // label "%", both "60" and "60%" come out as "60%".
            lines.add (ranged->getName (64) + " = " + text + (text.endsWith (label) ? juce::String() : label));
        }

    return lines;
}

// One --automate, its values as the parameter's normalised values.
struct BoundAutomation
{
    // Not owned: it points into the processor given to bindAutomations. A binding therefore works
    // for that one instance and must not outlive it.
    juce::RangedAudioParameter* parameter;
    // Must hold at least one point, with times that do not go backwards; parseAutomation ensures
    // both.
    std::vector<std::pair<double, float>> points; // seconds, normalised value

    // Linear between points and flat outside them. With points (0 s, 0.0) and (10 s, 1.0), 2.5 s
    // gives 0.0 + 0.25 * 1.0 = 0.25, and 12 s gives 1.0. An empty list would make front()
    // undefined.
    float valueAt (double seconds) const
    {
        if (seconds <= points.front().first)
            return points.front().second;

        // The strict comparison finds the first point later than the given time, so t1 is greater
        // than t0 and the division cannot be by zero. Two points at one time make a jump: with (0,
        // 0), (5, 0), (5, 1), the value at 5 s is 1.
        for (size_t i = 1; i < points.size(); ++i)
            if (seconds < points[i].first)
            {
                const auto& [t0, v0] = points[i - 1];
                const auto& [t1, v1] = points[i];
                return v0 + (float) ((seconds - t0) / (t1 - t0)) * (v1 - v0);
            }

        return points.back().second;
    }

    // Turns the normalised values back into the parameter's own text, so the summary shows what
    // was understood and not what was typed.
    juce::String describe() const
    {
        juce::StringArray texts;

        for (const auto& [seconds, value] : points)
            texts.add (parameter->getText (value, 64) + " at " + juce::String (seconds, 2) + " s");

        return parameter->getName (64) + ": " + texts.joinIntoString (", ");
    }
};

// Resolves names and value texts against one processor instance, and stops with a message at the
// first that fails. No automations give an empty vector, which is not an error. The order is kept,
// so if two entries name the same parameter, playThrough sets both in each block and the later one
// wins.
std::variant<std::vector<BoundAutomation>, juce::String> bindAutomations (juce::AudioProcessor& processor,
                                                                          const RenderOptions& options)
{
    std::vector<BoundAutomation> bound;

    for (const auto& automation : options.automations)
    {
        auto* parameter = OfflineRenderer::findParameter (processor, automation.parameter);

        if (parameter == nullptr)
            return "unknown parameter '" + automation.parameter + "' (known: " + knownParameters (processor) + ")";

        BoundAutomation binding { parameter, {} };

        for (const auto& point : automation.points)
        {
            if (! isReadableValue (*parameter, point.valueText))
                return "cannot read '" + point.valueText + "' as a value of " + parameter->getParameterID();

            // Stored normalised, so valueAt interpolates on the parameter's normalised scale. For
            // a parameter with a skewed range, halfway in time is then not the average of the two
            // displayed values.
            binding.points.emplace_back (point.seconds, parameter->getValueForText (point.valueText));
        }

        bound.push_back (std::move (binding));
    }

    return bound;
}

// Each file the render will write must have a folder to go into, checked before any work.
juce::String checkFolders (const RenderOptions& options)
{
    // An option that was not given is a default juce::File, which the loop skips.
    const std::pair<const juce::File*, const char*> outputs[] = { { &options.outputFile, "output" },
                                                                  { &options.reportFile, "report" },
                                                                  { &options.saveStateFile, "state" } };

    for (const auto& [file, what] : outputs)
        if (*file != juce::File() && ! file->getParentDirectory().isDirectory())
            return juce::String ("cannot write the ") + what + " '" + file->getFullPathName() + "': the folder '" +
                   file->getParentDirectory().getFullPathName() + "' does not exist; nothing was rendered";

    return {};
}

// What openInput hands back. A null reader means failure, with the reason in openInput's error
// argument; otherwise the reader has two channels, at least one frame and a sample rate within the
// accepted range.
struct OpenedInput
{
    std::unique_ptr<juce::AudioFormatReader> reader;
    // Set when the input was recognised as WAV by its content. It also decides whether
    // createWriter may carry metadata over.
    std::optional<HonestWavStream::Layout> wavLayout;
    std::optional<juce::int64> declaredFrames; // where the header promised more than the file holds
};

// The bytes of sound an AIFF file really holds after its SSND chunk's header, if
// it is one. Its reader takes the length from the COMM chunk and plays silence
// for a truncated file's missing end.
std::optional<juce::int64> aiffSoundBytes (const juce::File& file)
{
    juce::FileInputStream stream (file);
    char tag[4] = {};

    if (! stream.openedOk() || stream.read (tag, 4) != 4 || std::memcmp (tag, "FORM", 4) != 0)
        return std::nullopt;

    // Skips the FORM chunk's size; the form type comes next.
    stream.readIntBigEndian();
    stream.read (tag, 4);

    if (std::memcmp (tag, "AIFF", 4) != 0 && std::memcmp (tag, "AIFC", 4) != 0)
        return std::nullopt;

    // The first chunk starts at byte 12, after "FORM", its size and the form type. An SSND header
    // takes 16 bytes: tag, size, offset and block size, four bytes each, and the loop stops when
    // fewer than that remain.
    for (juce::int64 position = 12; position + 16 <= stream.getTotalLength();)
    {
        stream.setPosition (position);
        stream.read (tag, 4);
        const auto size = (juce::uint32) stream.readIntBigEndian();

        if (std::memcmp (tag, "SSND", 4) == 0)
        {
            const auto offset = (juce::uint32) stream.readIntBigEndian();
            // Counts up to the end of the file: in a file of 1000 bytes with SSND at 38 and offset
            // 0, that is 1000 - 54 = 946. Chunks after the sound are counted too, which is
            // harmless because openInput uses the figure just to shorten a length. A header cut
            // off before its sound begins gives 0, not a negative number.
            return std::max<juce::int64> (0, stream.getTotalLength() - (position + 16 + offset));
        }

        position += 8 + size + (size & 1);
    }

    return std::nullopt;
}

juce::String acceptedFormats (juce::AudioFormatManager& formats)
{
    juce::StringArray names;

    for (int i = 0; i < formats.getNumKnownFormats(); ++i)
        names.add (formats.getKnownFormat (i)->getFormatName());

    return names.joinIntoString (", ");
}

// Opens the input along one of two paths, WAV through HonestWavStream and other formats through
// the format manager, then checks that the result can be rendered. The error string must be empty
// on entry, since the function tests it to see whether an earlier step failed.
OpenedInput openInput (juce::AudioFormatManager& formats, const juce::File& file, juce::String& error)
{
    OpenedInput opened;
    const auto name = "'" + file.getFullPathName() + "'";

    if (! file.existsAsFile())
    {
        error = "cannot open " + name + ": " + (file.isDirectory() ? "it is a folder" : "no such file");
        return opened;
    }

    auto stream = file.createInputStream();

    if (stream == nullptr)
    {
        error = "cannot open " + name + ": it cannot be read";
        return opened;
    }

    if (stream->getTotalLength() == 0)
    {
        error = name + " is empty; nothing was rendered";
        return opened;
    }

    // Decided from the stream's content, so a WAV file with another extension still takes this
    // path.
    if (auto layout = HonestWavStream::inspect (*stream))
    {
        opened.wavLayout = layout;
        auto* wav = formats.findFormatForFileExtension ("wav");
        // The final true makes JUCE delete the stream if no reader can be made, so the object
        // created with new has an owner in either case.
        opened.reader.reset (wav->createReaderFor (new HonestWavStream (std::move (stream), *layout), true));

        if (opened.reader == nullptr)
            error = "cannot read " + name + ": a WAV file of " + layout->describeEncoding() +
                    " samples, which skellvane-render does not read; convert it to 16- or 24-bit PCM or 32-bit float";
    }
    else
    {
        // createReaderFor opens the file again by itself, so this first stream is closed
        // beforehand.
        stream.reset();
        opened.reader.reset (formats.createReaderFor (file));

        if (opened.reader == nullptr)
            error = "cannot read " + name + " as audio; accepted formats: " + acceptedFormats (formats);
    }

    // Both branches set an error when the reader is null, so past this point the reader can be
    // dereferenced.
    if (error.isNotEmpty())
        return {};

    auto& reader = *opened.reader;

    if (const auto soundBytes = aiffSoundBytes (file); soundBytes.has_value())
    {
        // Two channels of 24 bits make 2 * 24 / 8 = 6 bytes. The minimum of 1 keeps the division
        // below from dividing by zero.
        const auto bytesPerFrame = std::max (1, (int) reader.numChannels * (int) reader.bitsPerSample / 8);

        // Cuts the length to the whole frames present, so that playThrough stops there and the
        // missing end is not rendered as silence. If the header says 48000 frames of 6 bytes but
        // 96000 bytes are held, the length becomes 16000 and declaredFrames keeps 48000.
        if (const auto held = *soundBytes / bytesPerFrame; held < reader.lengthInSamples)
        {
            opened.declaredFrames = reader.lengthInSamples;
            reader.lengthInSamples = held;
        }
    }

    const auto stereoAdvice =
        juce::String ("; skellvane-render works on stereo (2-channel) files: export a stereo mix, "
                      "or copy a mono track to both the left and the right channel");

    if (reader.numChannels != 2)
        error = "'" + file.getFileName() + "' has " + juce::String (reader.numChannels) + " channel(s)" + stereoAdvice;
    else if (reader.sampleRate < 1000.0 || reader.sampleRate > 768000.0)
        error =
            "'" + file.getFileName() + "' has an unusable sample rate of " + juce::String (reader.sampleRate) + " Hz";
    else if (reader.lengthInSamples <= 0)
        error = "'" + file.getFileName() + "' holds no audio (0 frames); nothing was rendered";

    // On an error the reader is dropped as well, because render looks at the reader, not at the
    // message, to tell failure from success.
    return error.isEmpty() ? std::move (opened) : OpenedInput {};
}

// Makes the stereo output file at the input's sample rate, or returns nullptr with the error set.
// An existing output file is deleted here, so this must stay after the checks on the input: a bad
// input then does not cost the user an earlier render.
std::unique_ptr<juce::AudioFormatWriter> createWriter (juce::AudioFormatManager& formats, const RenderOptions& options,
                                                       const OpenedInput& input, bool& keptMetadata,
                                                       juce::String& error)
{
    const auto& file = options.outputFile;
    auto* format = formats.findFormatForFileExtension (file.getFileExtension());
    const auto bits = options.outputBits();

    // Tested before the deletion below, so an unsuitable format or bit depth leaves an existing
    // file alone.
    if (format == nullptr || ! format->getPossibleBitDepths().contains (bits))
    {
        error = "cannot write '" + file.getFullPathName() + "' as " + juce::String (bits) + "-bit " +
                file.getFileExtension();
        return nullptr;
    }

    // WAV to WAV keeps what JUCE read of the input's metadata: the Broadcast WAV
    // description, originator and time reference, cues, loops and text chunks.
    juce::StringPairArray metadata;
    // Also reported to the caller through the reference. For other pairs of formats the metadata
    // passed to the writer stays empty.
    keptMetadata =
        RenderOptions::isWavFile (file) && input.wavLayout.has_value() && input.reader->metadataValues.size() > 0;

    if (keptMetadata)
        metadata = input.reader->metadataValues;

    file.deleteFile(); // a file stream appends to what is there
    auto stream = file.createOutputStream();

    if (stream == nullptr)
    {
        error = "cannot write '" + file.getFullPathName() + "'";
        return nullptr;
    }

    // The writer takes over the stream only if it is created. The unique_ptr therefore keeps it
    // during the call and gives it up afterwards on success; releasing earlier would leak it on
    // failure, and not releasing would delete it twice.
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format->createWriterFor (stream.get(), input.reader->sampleRate, 2, bits, metadata,
                                 RenderOptions::isFlacFile (file) ? flacQualityOption : 0));

    if (writer == nullptr)
        error = "cannot write '" + file.getFullPathName() + "' as " + format->getFormatName();
    else
        stream.release(); // the writer owns it now

    return writer;
}

using BlockSink =
    std::function<bool (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output, int frames)>;

// Plays the whole input, scaled by inputGain, through the freshly prepared processor in
// host-sized blocks, the output scaled by gain, and hands each block to the sink; false
// when the sink fails.
bool playThrough (juce::AudioProcessor& processor, juce::AudioFormatReader& reader,
                  const std::vector<BoundAutomation>& automations, int blockSize, double inputGain, double gain,
                  const BlockSink& sink, const std::function<void (double)>& progress)
{
    // The channel layout, rate and block size have to be set before prepareToPlay, which readies
    // the processor for them.
    processor.setPlayConfigDetails (2, 2, reader.sampleRate, blockSize);
    processor.prepareToPlay (reader.sampleRate, blockSize);

    juce::AudioBuffer<float> inputBlock (2, blockSize), block (2, blockSize);
    juce::MidiBuffer midi;
    const auto totalFrames = reader.lengthInSamples;

    // The last block holds what is left: 1100 frames in blocks of 512 are played as 512, 512 and
    // 76.
    for (juce::int64 position = 0; position < totalFrames; position += blockSize)
    {
        const auto frames = (int) std::min<juce::int64> (blockSize, totalFrames - position);
        // Resizes without reallocating, so the shorter last block reuses the same memory.
        inputBlock.setSize (2, frames, false, false, true);
        reader.read (&inputBlock, 0, frames, position, true, true);

        if (inputGain != 1.0)
            inputBlock.applyGain ((float) inputGain);

        // The processor works in place, so it gets a copy and inputBlock stays intact for the
        // sink. The copy is taken after the input gain, so the sink sees the input as the
        // processor received it.
        block.makeCopyOf (inputBlock, true);

        // Automation reaches the plug-in as a host's does: through the parameter,
        // once per block, and the plug-in's own smoothing does the rest.
        for (const auto& automation : automations)
            automation.parameter->setValueNotifyingHost (automation.valueAt ((double) position / reader.sampleRate));

        processor.processBlock (block, midi);
        // The processor may leave events in this buffer, and they would otherwise go back in with
        // the next block.
        midi.clear();

        if (gain != 1.0)
            block.applyGain ((float) gain);

        if (! sink (inputBlock, block, frames))
            return false;

        // Called without a test, so progress must hold a function. The play lambda in render
        // always passes one and does the test for an absent callback itself.
        progress ((double) (position + frames) / (double) totalFrames);
    }

    processor.releaseResources();
    return true;
}

// When the plug-in's output goes over the true-peak limit: the input gain that keeps it at
// or under it. The widening and the glue depend on the level, so a first guess from the
// overshoot is checked by rendering again, and lowered in tenths of a dB until it holds.
void findHeadroom (RenderSummary& summary, const std::function<double (double inputGain)>& truePeakWithInputGain)
{
    constexpr auto limit = LoudnessFigures::truePeakLimitDbtp;
    // Each pass renders the whole input, so their number is bounded. If none gets under the limit,
    // headroomGainDb stays empty.
    constexpr int mostPasses = 6;
    const auto overshootDb = [limit] (double truePeak) { return decibelsOf (truePeak) - limit; };
    // Rounds up to a tenth of a dB, so 0.73 becomes 0.8. The small subtraction keeps rounding
    // noise from adding a step: 0.3 stored a hair too high stays 0.3 and does not become 0.4.
    const auto tenthsAbove = [] (double db) { return std::ceil (db * 10.0 - 1.0e-9) / 10.0; };

    // Written as a negated comparison so that a peak that is not a number also ends here, without
    // starting any passes.
    if (! (overshootDb (summary.pluginOutputTruePeak) > 0.0))
        return;

    // An overshoot of 0.73 dB gives a first guess of -0.8 dB.
    auto gainDb = -tenthsAbove (overshootDb (summary.pluginOutputTruePeak));

    for (int pass = 0; pass < mostPasses; ++pass)
    {
        // The second argument lowers the level JUCE treats as silence from its default of -100 dB,
        // so a very large reduction still gives a real gain and not zero.
        const auto truePeak = truePeakWithInputGain (juce::Decibels::decibelsToGain (gainDb, -1000.0));

        if (overshootDb (truePeak) <= 0.0)
        {
            summary.headroomGainDb = gainDb;
            summary.headroomTruePeak = truePeak;
            return;
        }

        // Lowers the gain by what is still over: at -0.8 dB with 0.14 dB left, the next try is
        // -1.0 dB. At least 0.1 dB is taken off, because an overshoot small enough to round to
        // zero would otherwise repeat the same pass.
        gainDb -= std::max (0.1, tenthsAbove (overshootDb (truePeak)));
    }
}

juce::String describeOutput (const RenderOptions& options, const juce::AudioFormatWriter& writer)
{
    const auto bits = options.outputBits();
    // JUCE names its formats like "WAV file"; a name without that ending is kept whole.
    const auto name = writer.getFormatName().upToLastOccurrenceOf (" file", false, true);
    const auto kind = writer.isFloatingPoint() ? juce::String ("-bit float ") : juce::String ("-bit ");
    // Dither is mentioned under the same test by which render decides to use the quantiser, so the
    // two conditions have to change together.
    return juce::String (bits) + kind + name + (writer.isFloatingPoint() ? "" : ", TPDF dither");
}
} // namespace

// The basic formats have to be registered before render: openInput uses the WAV format it looks up
// without testing it for null.
OfflineRenderer::OfflineRenderer()
    : processor (createPluginFilter())
{
    formats.registerBasicFormats();
}

OfflineRenderer::~OfflineRenderer() = default;

// Returns the first match in the processor's parameter order, trying ID and name on each parameter
// in turn. A name that matches early therefore wins over an ID that matches later.
juce::RangedAudioParameter* OfflineRenderer::findParameter (juce::AudioProcessor& processor, const juce::String& name)
{
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (ranged->getParameterID().equalsIgnoreCase (name) || ranged->getName (64).equalsIgnoreCase (name))
                return ranged;

    return nullptr;
}

// Both tests come before the parameter is touched, so an error leaves its value as it was.
// getValueForText returns a normalised value, which is what setValueNotifyingHost takes.
juce::String OfflineRenderer::applySetting (juce::AudioProcessor& processor, const juce::String& parameterName,
                                            const juce::String& valueText)
{
    auto* parameter = findParameter (processor, parameterName);

    if (parameter == nullptr)
        return "unknown parameter '" + parameterName + "' (known: " + knownParameters (processor) + ")";

    if (! isReadableValue (*parameter, valueText))
        return "cannot read '" + valueText + "' as a value of " + parameter->getParameterID();

    parameter->setValueNotifyingHost (parameter->getValueForText (valueText));
    return {};
}

juce::String OfflineRenderer::loadState (const juce::File& stateFile)
{
    // No state file was asked for, which counts as success.
    if (stateFile == juce::File())
        return {};

    juce::MemoryBlock state;

    if (! stateFile.existsAsFile())
        return "cannot read state file '" + stateFile.getFullPathName() + "': no such file; nothing was rendered";

    stateFile.loadFileAsData (state); // an unreadable or empty file is no state either

    // The same tests the plug-in makes before it uses a state; it ignores one that
    // fails them without a word, which here would mean a render at the defaults.
    auto* plugin = dynamic_cast<CorvalenAudioProcessor*> (processor.get());
    // The JUCE state calls take an int size, so a larger file is capped instead of wrapping to a
    // negative number.
    const auto size = (int) std::min<size_t> (state.getSize(), (size_t) std::numeric_limits<int>::max());
    // The raw bytes are tested before they are parsed; a failed test gives a null document, which
    // the next check reports.
    const auto xml = StateDocument::isSafeToParse (state.getData(), size)
                         ? juce::AudioProcessor::getXmlFromBinary (state.getData(), size)
                         : nullptr;

    // The null tests come first because hasStateRoot needs both the document and the plug-in's
    // state type.
    if (plugin == nullptr || xml == nullptr || ! StateDocument::hasStateRoot (*xml, plugin->parameters.state.getType()))
        return "'" + stateFile.getFullPathName() + "' is not a Skellvane state; nothing was rendered";

    // Reached after all the tests, so a rejected file leaves the processor's state unchanged.
    processor->setStateInformation (state.getData(), size);
    return {};
}

// Applies the settings in the order given, so a later one for the same parameter wins. It stops at
// the first error, and the settings before that one remain applied.
juce::String OfflineRenderer::applySettings (const RenderOptions& options)
{
    for (const auto& [parameterName, valueText] : options.settings)
        if (auto error = applySetting (*processor, parameterName, valueText); error.isNotEmpty())
            return error;

    // Bound just to find errors early; the result is dropped, and render binds again for the
    // instance it plays.
    auto automations = bindAutomations (*processor, options);

    if (auto* error = std::get_if<juce::String> (&automations))
        return *error;

    return {};
}

// The state comes first because loading it replaces parameter values; the other way round it would
// undo the settings.
juce::String OfflineRenderer::configure (const RenderOptions& options)
{
    if (auto error = loadState (options.stateFile); error.isNotEmpty())
        return error;

    return applySettings (options);
}

juce::String OfflineRenderer::saveState (const juce::File& file)
{
    juce::MemoryBlock state;
    processor->getStateInformation (state);

    // Repeated from checkFolders because a state can also be saved without a render, and then that
    // check does not run.
    if (! file.getParentDirectory().isDirectory())
        return "cannot write the state '" + file.getFullPathName() + "': the folder '" +
               file.getParentDirectory().getFullPathName() + "' does not exist; nothing was rendered";

    if (! file.replaceWithData (state.getData(), state.getSize()))
        return "cannot write the state '" + file.getFullPathName() + "'; nothing was rendered";

    return {};
}

// Checks everything that can be checked before createWriter replaces the output file, then plays
// the input: once to measure if loudness is to be matched, once into the file, and again at
// reduced input gain if the true peak was over the limit. The member processor plays just the
// written pass. Automation moves its parameters there, so it does not end in the state it started
// with.
std::variant<RenderSummary, juce::String> OfflineRenderer::render (const RenderOptions& options,
                                                                   ProgressCallback progress, BlockObserver observer)
{
    if (isSameFile (options.inputFile, options.outputFile))
        return juce::String ("the output file must not be the input file");

    if (auto error = checkFolders (options); error.isNotEmpty())
        return error;

    auto automationsOrError = bindAutomations (*processor, options);

    if (auto* error = std::get_if<juce::String> (&automationsOrError))
        return *error;

    const auto automations = std::get<std::vector<BoundAutomation>> (std::move (automationsOrError));

    juce::String error;
    const auto input = openInput (formats, options.inputFile, error);

    if (input.reader == nullptr)
        return error;

    auto& reader = *input.reader;
    RenderSummary summary;
    summary.sampleRate = reader.sampleRate;
    summary.frames = reader.lengthInSamples;
    summary.settings = describeSettings (*processor);

    // The header gives bytes, which are divided by the size of a frame: 960000 bytes of 24-bit
    // stereo are 960000 / 6 = 160000 frames.
    if (input.wavLayout.has_value() && input.wavLayout->headerDisagrees())
        summary.declaredFrames = input.wavLayout->declaredDataBytes /
                                 std::max (1, (int) reader.numChannels * (int) reader.bitsPerSample / 8);
    else
        summary.declaredFrames = input.declaredFrames;

    for (const auto& automation : automations)
        summary.automation.add (automation.describe());

    auto writer = createWriter (formats, options, input, summary.keptMetadata, error);

    if (writer == nullptr)
        return error;

    summary.outputFormat = describeOutput (options, *writer);
    // Stays empty for float output, which is written without dither or clipping counts.
    std::optional<SampleQuantiser> quantiser;

    if (! writer->isFloatingPoint())
        quantiser.emplace (options.outputBits());

    // Shares the progress between the passes: with matching, the measuring pass covers 0 to 0.5
    // and the written pass 0.5 to 1.
    const auto passes = options.matchLoudness ? 2.0 : 1.0;
    // One call plays the whole input once. The automations must be bound to the same processor
    // that is passed as player.
    const auto play = [&] (juce::AudioProcessor& player, const std::vector<BoundAutomation>& playerAutomations,
                           double gain, const BlockSink& sink, double progressStart, double inputGain = 1.0)
    {
        return playThrough (player, reader, playerAutomations, options.blockSize, inputGain, gain, sink,
                            [&] (double done)
                            {
                                if (progress)
                                    progress ((progressStart + done) / passes);
                            });
    };

    auto gain = 1.0;
    summary.matchLoudnessAsked = options.matchLoudness;

    // Passes that only measure run on a second instance given the same state: this one
    // then plays from its first prepare, exactly as a render without them does.
    juce::MemoryBlock startState;
    // Taken before any audio is played, so it holds the configured values and not ones that
    // automation has moved.
    processor->getStateInformation (startState);
    // Builds a new instance on each call, so no tail or smoothing left by one pass can reach the
    // next.
    const auto measuringPass = [&] (double inputGain, const BlockSink& sink, double progressStart)
    {
        const std::unique_ptr<juce::AudioProcessor> measuring (createPluginFilter());
        measuring->setStateInformation (startState.getData(), (int) startState.getSize());
        // Bound anew because bindings point into one instance. std::get would throw on an error
        // message, but the same options were already bound to the member processor, which comes
        // from the same factory.
        const auto measuringAutomations =
            std::get<std::vector<BoundAutomation>> (bindAutomations (*measuring, options));
        // An output gain of 1.0 lets the sink see the plug-in's own output. The result can be
        // ignored because the sinks used for measuring return true.
        play (*measuring, measuringAutomations, 1.0, sink, progressStart, inputGain);
    };

    if (options.matchLoudness)
    {
        // A first pass measures what the plug-in makes of the input. Only the file changes.
        LoudnessMeter inputMeter (reader.sampleRate), pluginMeter (reader.sampleRate);
        measuringPass (
            1.0,
            [&] (const juce::AudioBuffer<float>& in, const juce::AudioBuffer<float>& out, int frames)
            {
                inputMeter.add (in, frames);
                pluginMeter.add (out, frames);
                return true;
            },
            0.0);

        const auto inputLufs = inputMeter.figures().integratedLufs;
        summary.pluginOutputLufs = pluginMeter.figures().integratedLufs;
        summary.pluginOutputTruePeak = pluginMeter.figures().truePeak;

        // Silence has no finite integrated loudness. The gain then stays 1.0 and matchedGainDb
        // stays empty.
        if (std::isfinite (inputLufs) && std::isfinite (summary.pluginOutputLufs))
        {
            // An input at -14 LUFS and a plug-in output at -11 LUFS give -3 dB, a factor of about
            // 0.708.
            summary.matchedGainDb = inputLufs - summary.pluginOutputLufs;
            gain = std::pow (10.0, *summary.matchedGainDb / 20.0);
        }
    }

    // New meters for the written pass. Here the output is measured after the matching gain, unlike
    // in the measuring pass.
    LoudnessMeter inputMeter (reader.sampleRate), outputMeter (reader.sampleRate);
    const auto written = play (
        *processor, automations, gain,
        [&] (const juce::AudioBuffer<float>& in, const juce::AudioBuffer<float>& out, int frames)
        {
            summary.input.add (in, frames);
            summary.output.add (out, frames);
            inputMeter.add (in, frames);
            outputMeter.add (out, frames);

            if (observer)
                observer (in, out, frames);

            // The meters and the observer above got the float samples, before any quantising. A
            // false result from the writer ends playThrough and is reported as a failed write.
            return quantiser.has_value() ? writer->write ((const int**) quantiser->quantise (out, frames), frames)
                                         : writer->writeFromAudioSampleBuffer (out, 0, frames);
        },
        passes - 1.0);

    if (! written)
        return "writing '" + options.outputFile.getFullPathName() + "' failed";

    summary.inputLoudness = inputMeter.figures();
    summary.outputLoudness = outputMeter.figures();

    // Without matching the output gain is 1.0, so the peak of the written pass is also the
    // plug-in's own.
    if (! options.matchLoudness)
        summary.pluginOutputTruePeak = summary.outputLoudness.truePeak;

    // Runs after the audio has been written and changes the summary alone, not the output file.
    findHeadroom (summary,
                  [&] (double inputGain)
                  {
                      // A new meter for each try; one kept from an earlier pass would still hold
                      // that pass's higher peak.
                      LoudnessMeter meter (reader.sampleRate);
                      measuringPass (
                          inputGain,
                          [&] (const juce::AudioBuffer<float>&, const juce::AudioBuffer<float>& out, int frames)
                          {
                              meter.add (out, frames);
                              return true;
                          },
                          passes);
                      return meter.figures().truePeak;
                  });

    if (quantiser.has_value())
        summary.clippedSamples = quantiser->clippedSamples();

    writer.reset(); // finishes the file: its header, or FLAC's last frames
    return summary;
}
