#include "OfflineRenderer.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <filesystem>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
constexpr int outputBitsPerSample = 32; // float: the plug-in does not clip, so neither does the file

juce::RangedAudioParameter* findParameter (juce::AudioProcessor& processor, const juce::String& parameterId)
{
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (ranged->getParameterID() == parameterId)
                return ranged;

    return nullptr;
}

juce::String knownParameterIds (juce::AudioProcessor& processor)
{
    juce::StringArray ids;

    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            ids.add (ranged->getParameterID());

    return ids.joinIntoString (", ");
}

bool isReadableValue (const juce::RangedAudioParameter& parameter, const juce::String& text)
{
    if (dynamic_cast<const juce::AudioParameterBool*> (&parameter) != nullptr)
        return juce::StringArray { "on", "off", "true", "false", "yes", "no", "1", "0" }.contains (text.trim(), true);

    if (parameter.getParameterID() == "mono_below" && text.containsIgnoreCase ("original"))
        return true;

    return text.containsAnyOf ("0123456789");
}

bool isSameFile (const juce::File& a, const juce::File& b)
{
    if (a == b)
        return true;

    std::error_code error;
    return std::filesystem::equivalent (a.getFullPathName().toStdString(), b.getFullPathName().toStdString(), error);
}

juce::StringArray describeSettings (juce::AudioProcessor& processor)
{
    juce::StringArray lines;

    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
        {
            const auto text = ranged->getCurrentValueAsText();
            const auto label = ranged->getLabel();
            lines.add (ranged->getName (64) + " = " + text + (text.endsWith (label) ? juce::String() : label));
        }

    return lines;
}

std::unique_ptr<juce::AudioFormatReader> openReader (const juce::File& file, juce::String& error)
{
    if (! file.existsAsFile())
    {
        error = "cannot open '" + file.getFullPathName() + "': no such file";
        return nullptr;
    }

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr)
        error = "cannot read '" + file.getFullPathName() + "' as a WAV file";
    else if (reader->numChannels != 2)
        error = "'" + file.getFileName() + "' has " + juce::String (reader->numChannels)
              + " channel(s); skellvane-render accepts stereo (2-channel) WAV files only";
    else if (reader->sampleRate < 1000.0 || reader->sampleRate > 768000.0)
        error = "'" + file.getFileName() + "' has an unusable sample rate of " + juce::String (reader->sampleRate) + " Hz";

    return error.isEmpty() ? std::move (reader) : nullptr;
}
} // namespace

OfflineRenderer::OfflineRenderer()
    : processor (createPluginFilter())
{
}

OfflineRenderer::~OfflineRenderer() = default;

juce::String OfflineRenderer::applySetting (juce::AudioProcessor& processor, const juce::String& parameterId,
                                            const juce::String& valueText)
{
    auto* parameter = findParameter (processor, parameterId);

    if (parameter == nullptr)
        return "unknown parameter ID '" + parameterId + "' (known: " + knownParameterIds (processor) + ")";

    if (! isReadableValue (*parameter, valueText))
        return "cannot read '" + valueText + "' as a value of " + parameterId;

    parameter->setValueNotifyingHost (parameter->getValueForText (valueText));
    return {};
}

juce::String OfflineRenderer::configure (const RenderOptions& options)
{
    if (options.stateFile != juce::File())
    {
        juce::MemoryBlock state;

        if (! options.stateFile.loadFileAsData (state))
            return "cannot read state file '" + options.stateFile.getFullPathName() + "'";

        processor->setStateInformation (state.getData(), (int) state.getSize());
    }

    for (const auto& [parameterId, valueText] : options.settings)
        if (auto error = applySetting (*processor, parameterId, valueText); error.isNotEmpty())
            return error;

    return {};
}

std::variant<RenderSummary, juce::String> OfflineRenderer::render (const RenderOptions& options,
                                                                   ProgressCallback progress, BlockObserver observer)
{
    if (isSameFile (options.inputFile, options.outputFile))
        return juce::String ("the output file must not be the input file");

    juce::String error;
    auto reader = openReader (options.inputFile, error);

    if (reader == nullptr)
        return error;

    options.outputFile.deleteFile();
    juce::WavAudioFormat wav;
    auto stream = options.outputFile.createOutputStream();

    if (stream == nullptr)
        return "cannot write '" + options.outputFile.getFullPathName() + "'";

    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), reader->sampleRate, 2, outputBitsPerSample, {}, 0));

    if (writer == nullptr)
        return "cannot write '" + options.outputFile.getFullPathName() + "' as a WAV file";

    stream.release(); // the writer owns it now

    RenderSummary summary;
    summary.sampleRate = reader->sampleRate;
    summary.frames = reader->lengthInSamples;
    summary.settings = describeSettings (*processor);

    processor->setPlayConfigDetails (2, 2, reader->sampleRate, options.blockSize);
    processor->prepareToPlay (reader->sampleRate, options.blockSize);

    juce::AudioBuffer<float> input (2, options.blockSize), block (2, options.blockSize);
    juce::MidiBuffer midi;

    for (juce::int64 position = 0; position < reader->lengthInSamples; position += options.blockSize)
    {
        const auto frames = (int) std::min<juce::int64> (options.blockSize, reader->lengthInSamples - position);
        input.setSize (2, frames, false, false, true);
        reader->read (&input, 0, frames, position, true, true);
        block.makeCopyOf (input, true);

        processor->processBlock (block, midi);
        midi.clear();

        summary.input.add (input, frames);
        summary.output.add (block, frames);

        if (observer)
            observer (input, block, frames);

        if (! writer->writeFromAudioSampleBuffer (block, 0, frames))
            return "writing '" + options.outputFile.getFullPathName() + "' failed";

        if (progress)
            progress ((double) (position + frames) / (double) reader->lengthInSamples);
    }

    processor->releaseResources();

    if (! writer->flush())
        return "writing '" + options.outputFile.getFullPathName() + "' failed";

    return summary;
}
