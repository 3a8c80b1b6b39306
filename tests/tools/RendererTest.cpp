#include "DemoClip.h"
#include "OfflineRenderer.h"
#include "RenderOptions.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

namespace
{
class RendererFiles : public testing::Test
{
protected:
    void SetUp() override { folder.createDirectory(); }
    void TearDown() override { folder.deleteRecursively(); }

    juce::File writeWav (const juce::String& name, const juce::AudioBuffer<float>& audio, double rate = 48000.0,
                         int bits = 24)
    {
        const auto file = folder.getChildFile (name);
        juce::WavAudioFormat wav;
        auto stream = file.createOutputStream();
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (stream.get(), rate, (unsigned) audio.getNumChannels(), bits, {}, 0));
        stream.release();
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
        return file;
    }

    static juce::AudioBuffer<float> readWav (const juce::File& file, double* rate = nullptr)
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
        juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);

        if (rate != nullptr)
            *rate = reader->sampleRate;

        return audio;
    }

    RenderOptions optionsFor (const juce::StringArray& arguments)
    {
        auto parsed = RenderOptions::parse (arguments);
        EXPECT_TRUE (std::holds_alternative<RenderOptions> (parsed)) << std::get<juce::String> (parsed);
        return std::get<RenderOptions> (parsed);
    }

    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("skellvane-render-test-" + juce::String (juce::Random::getSystemRandom().nextInt64()));
};
} // namespace

TEST (RenderOptions, RejectsWhatItCannotUse)
{
    struct Case
    {
        juce::StringArray arguments;
        const char* expectedError;
    };

    const Case cases[] = {
        { { "in.wav" }, "expected an input and an output" },
        { { "--set", "corvalen", "in.wav", "out.wav" }, "--set expects ID=VALUE" },
        { { "--set", "=5", "in.wav", "out.wav" }, "--set expects ID=VALUE" },
        { { "--block-size", "0", "in.wav", "out.wav" }, "--block-size must be" },
        { { "--block-size", "12x", "in.wav", "out.wav" }, "--block-size must be" },
        { { "--set" }, "--set needs a value" },
        { { "--loud", "in.wav", "out.wav" }, "unknown option --loud" },
    };

    for (const auto& c : cases)
    {
        const auto parsed = RenderOptions::parse (c.arguments);
        ASSERT_TRUE (std::holds_alternative<juce::String> (parsed)) << c.arguments.joinIntoString (" ");
        EXPECT_TRUE (std::get<juce::String> (parsed).startsWith (c.expectedError)) << std::get<juce::String> (parsed);
    }

    const auto parsed = RenderOptions::parse ({ "--set", "mono_below = 100 Hz", "--block-size", "17", "a.wav", "b.wav" });
    ASSERT_TRUE (std::holds_alternative<RenderOptions> (parsed));
    const auto& options = std::get<RenderOptions> (parsed);
    EXPECT_EQ (options.blockSize, 17);
    ASSERT_EQ (options.settings.size(), 1u);
    EXPECT_EQ (options.settings[0].first, "mono_below");
    EXPECT_EQ (options.settings[0].second, "100 Hz");
}

TEST (RenderSettings, AreSetThroughTheParametersTexts)
{
    OfflineRenderer renderer;
    auto& processor = renderer.getProcessor();

    struct Case
    {
        const char* id;
        const char* text;
        const char* expectedError; // empty: accepted
        const char* shownAfter;
    };

    const Case cases[] = {
        { "corvalen", "60", "", "60.0%" },
        { "mono_below", "100 Hz", "", "100.2 Hz" },
        { "mono_below", "ORIGINAL", "", "ORIGINAL" },
        { "rainbow", "on", "", "On" },
        { "width", "abc", "cannot read 'abc'", nullptr },
        { "rainbow", "maybe", "cannot read 'maybe'", nullptr },
        { "sparkle", "5", "unknown parameter ID 'sparkle'", nullptr },
    };

    for (const auto& c : cases)
    {
        const auto error = OfflineRenderer::applySetting (processor, c.id, c.text);
        EXPECT_TRUE (error.startsWith (c.expectedError)) << c.id << "=" << c.text << ": " << error;

        if (c.shownAfter != nullptr)
            for (auto* parameter : processor.getParameters())
                if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter); ranged->getParameterID() == c.id)
                    EXPECT_EQ (ranged->getCurrentValueAsText(), c.shownAfter);
    }
}

TEST_F (RendererFiles, RendersAStereoFileTransparentlyAtTheDefaults)
{
    const auto clip = DemoClip::generate();
    const auto input = writeWav ("demo.wav", clip);
    const auto output = folder.getChildFile ("out.wav");

    OfflineRenderer renderer;
    auto result = renderer.render (optionsFor ({ input.getFullPathName(), output.getFullPathName() }));
    ASSERT_TRUE (std::holds_alternative<RenderSummary> (result)) << std::get<juce::String> (result);

    double rate = 0.0;
    const auto rendered = readWav (output, &rate);
    const auto original = readWav (input);
    ASSERT_EQ (rendered.getNumSamples(), original.getNumSamples());
    EXPECT_EQ (rate, 48000.0);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < rendered.getNumSamples(); i += 7)
            ASSERT_NEAR (rendered.getSample (channel, i), original.getSample (channel, i), 1.0e-6f);

    const auto& summary = std::get<RenderSummary> (result);
    EXPECT_EQ (summary.frames, original.getNumSamples());
    EXPECT_NEAR (summary.input.peak(), original.getMagnitude (0, original.getNumSamples()), 1.0e-6f);
    EXPECT_NEAR (summary.output.sideToMidDb(), summary.input.sideToMidDb(), 0.01);
}

TEST_F (RendererFiles, WideningRaisesTheSideAndMonoBelowTakesSomeBack)
{
    const auto input = writeWav ("demo.wav", DemoClip::generate());

    const auto renderWith = [&] (const juce::StringArray& settings)
    {
        auto arguments = settings;
        arguments.addArray ({ "--block-size", "333", input.getFullPathName(), folder.getChildFile ("o.wav").getFullPathName() });
        const auto options = optionsFor (arguments);

        OfflineRenderer renderer;
        EXPECT_EQ (renderer.configure (options), "");
        auto result = renderer.render (options);
        EXPECT_TRUE (std::holds_alternative<RenderSummary> (result));
        return std::get<RenderSummary> (result);
    };

    const auto wide = renderWith ({ "--set", "corvalen=100" });
    const auto wideMonoBass = renderWith ({ "--set", "corvalen=100", "--set", "mono_below=200 Hz" });

    EXPECT_GT (wide.output.sideToMidDb(), wide.input.sideToMidDb() + 1.0);
    EXPECT_LT (wide.output.correlation(), wide.input.correlation());
    EXPECT_GT (wide.output.correlation(), 0.25) << "still mono-compatible";
    EXPECT_LT (wideMonoBass.output.sideToMidDb(), wide.output.sideToMidDb() - 0.5);
    EXPECT_TRUE (wide.settings.contains ("BRENMOR = 100.0%"));
    EXPECT_TRUE (wideMonoBass.settings.contains ("MONO BELOW = 200.2 Hz")) << wideMonoBass.settings.joinIntoString (", ");
}

TEST_F (RendererFiles, RefusesFilesItCannotUse)
{
    const auto stereo = writeWav ("stereo.wav", DemoClip::generate());
    juce::AudioBuffer<float> mono (1, 4800), surround (6, 4800);
    mono.clear();
    surround.clear();
    const auto monoFile = writeWav ("mono.wav", mono);
    const auto surroundFile = writeWav ("surround.wav", surround);
    const auto notWav = folder.getChildFile ("notes.wav");
    notWav.replaceWithText ("these are not samples");

    struct Case
    {
        juce::File input;
        juce::File output;
        const char* expectedError;
    };

    const Case cases[] = {
        { folder.getChildFile ("missing.wav"), folder.getChildFile ("o.wav"), "cannot open" },
        { notWav, folder.getChildFile ("o.wav"), "cannot read" },
        { monoFile, folder.getChildFile ("o.wav"), "'mono.wav' has 1 channel(s); skellvane-render accepts stereo" },
        { surroundFile, folder.getChildFile ("o.wav"), "'surround.wav' has 6 channel(s)" },
        { stereo, stereo, "the output file must not be the input file" },
    };

    for (const auto& c : cases)
    {
        OfflineRenderer renderer;
        auto result = renderer.render (optionsFor ({ c.input.getFullPathName(), c.output.getFullPathName() }));
        ASSERT_TRUE (std::holds_alternative<juce::String> (result)) << c.expectedError;
        EXPECT_TRUE (std::get<juce::String> (result).startsWith (c.expectedError)) << std::get<juce::String> (result);
    }

    EXPECT_EQ (readWav (stereo).getNumSamples(), (int) (DemoClip::sampleRate * DemoClip::lengthSeconds))
        << "the input survives an attempt to overwrite it";
}
