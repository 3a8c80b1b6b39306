/*
 * Tests an offline renderer from its command-line options to the audio files it writes. Some tests
 * parse arguments or set parameters directly; the others work on real files that a shared fixture
 * creates in a temporary folder. There an argument list becomes options, the options configure a
 * renderer, and the render yields either a summary or an error text. The tests compare that
 * summary with the output file read back through JUCE, or look for the start, a part or the whole
 * of the error. Small generators supply clips whose level, stereo width and length are known, so
 * the expected figures can be worked out by hand.
 */
#include "DemoClip.h"
#include "OfflineRenderer.h"
#include "RenderOptions.h"
#include "RenderReport.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

namespace
{
// GoogleTest builds a new fixture object for each test, so each test gets its own folder and
// format manager. That is why names such as in.wav and out.wav can recur from test to test without
// one seeing another's files.
class RendererFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        // The folder must exist before writeWav runs, as the output streams are opened inside it.
        folder.createDirectory();
        // Both formats() lookups by extension and the readers depend on this registration; without
        // it the manager knows no format at all.
        manager.registerBasicFormats();
    }

    void TearDown() override { folder.deleteRecursively(); }

    // Writes the audio in the format the name's extension chooses.
    juce::File writeWav (const juce::String& name, const juce::AudioBuffer<float>& audio, double rate = 48000.0,
                         int bits = 24, const juce::StringPairArray& metadata = {})
    {
        const auto file = folder.getChildFile (name);
        // A JUCE file output stream opens an existing file at its end, so writing a name twice in
        // one test would append to the old audio. The widening test does write in.wav several
        // times.
        file.deleteFile();
        // The name must carry the extension of a registered format, since the format found here is
        // used straight away.
        auto* format = formats().findFormatForFileExtension (file.getFileExtension());
        auto stream = file.createOutputStream();
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format->createWriterFor (stream.get(), rate, (unsigned) audio.getNumChannels(), bits, metadata, 0));
        // The writer has taken over the raw stream pointer and deletes it with itself. Were the
        // unique_ptr to keep it too, the stream would be deleted twice.
        stream.release();
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
        // The writer is destroyed on the way out, which completes the header and closes the
        // stream, so the caller receives a finished file.
        return file;
    }

    std::unique_ptr<juce::AudioFormatReader> openReader (const juce::File& file)
    {
        // The manager hands over a raw reader that the caller must delete, hence the unique_ptr.
        // It is null when no registered format can open the file.
        return std::unique_ptr<juce::AudioFormatReader> (formats().createReaderFor (file));
    }

    juce::AudioBuffer<float> readWav (const juce::File& file, double* rate = nullptr)
    {
        auto reader = openReader (file);
        // The buffer takes its size from the file, so a test that compares lengths sees what the
        // reader reports and not what it hoped for. The file must be one that openReader can open.
        juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
        // Samples arrive as floats whatever the file's bit depth, so files of different formats
        // can be compared directly.
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);

        if (rate != nullptr)
            *rate = reader->sampleRate;

        return audio;
    }

    juce::AudioFormatManager& formats() { return manager; }

    // Renders with the arguments (the input and output files last); the summary or the error.
    std::variant<RenderSummary, juce::String> renderWith (const juce::StringArray& arguments,
                                                          RenderSummary* summary = nullptr)
    {
        // The same steps as a command-line run: parse, configure, render. A parse failure already
        // fails the test in optionsFor, so an error returned from here comes from configuring or
        // rendering.
        const auto options = optionsFor (arguments);
        OfflineRenderer renderer;

        // A non-empty text from configure is returned as the error alternative and render is never
        // reached.
        if (auto error = renderer.configure (options); error.isNotEmpty())
            return error;

        auto result = renderer.render (options);

        // The caller's summary is filled on success alone; after an error it keeps the values it
        // had.
        if (summary != nullptr && std::holds_alternative<RenderSummary> (result))
            *summary = std::get<RenderSummary> (result);

        return result;
    }

    RenderOptions optionsFor (const juce::StringArray& arguments)
    {
        auto parsed = RenderOptions::parse (arguments);
        // The text after << is evaluated on failure alone, so reading the string alternative here
        // does not throw for options that parsed.
        EXPECT_TRUE (std::holds_alternative<RenderOptions> (parsed)) << std::get<juce::String> (parsed);
        // If parsing failed, this throws after the expectation has reported the message, which
        // ends the test before any render.
        return std::get<RenderOptions> (parsed);
    }

    juce::AudioFormatManager manager;
    // The random number in the name keeps test processes that run at the same time out of each
    // other's folder, which TearDown deletes with everything in it.
    juce::File folder =
        juce::File::getSpecialLocation (juce::File::tempDirectory)
            .getChildFile ("skellvane-render-test-" + juce::String (juce::Random::getSystemRandom().nextInt64()));
};
} // namespace

TEST (RenderOptions, RejectsWhatItCannotUse)
{
    struct Case
    {
        juce::StringArray arguments;
        // Compared as a prefix, so the rest of the message may change without touching the table.
        const char* expectedError;
    };

    // Each row breaks one rule: a missing output, a setting without '=', an empty name before it,
    // a block size of zero, a number with a letter behind it, an option at the end with no value,
    // and an option nobody knows.
    const Case cases[] = {
        { { "in.wav" }, "expected an input and an output" },
        { { "--set", "corvalen", "in.wav", "out.wav" }, "--set expects NAME=VALUE" },
        { { "--set", "=5", "in.wav", "out.wav" }, "--set expects NAME=VALUE" },
        { { "--block-size", "0", "in.wav", "out.wav" }, "--block-size must be" },
        { { "--block-size", "12x", "in.wav", "out.wav" }, "--block-size must be" },
        { { "--set" }, "--set needs a value" },
        { { "--loud", "in.wav", "out.wav" }, "unknown option --loud" },
    };

    for (const auto& c : cases)
    {
        const auto parsed = RenderOptions::parse (c.arguments);
        // The variant must hold the error before the next line takes it out; the joined arguments
        // tell which row failed.
        ASSERT_TRUE (std::holds_alternative<juce::String> (parsed)) << c.arguments.joinIntoString (" ");
        EXPECT_TRUE (std::get<juce::String> (parsed).startsWith (c.expectedError)) << std::get<juce::String> (parsed);
    }

    // The spaces around '=' are dropped while the one inside the value stays, so "mono_below = 100
    // Hz" gives the name "mono_below" and the value "100 Hz".
    const auto parsed =
        RenderOptions::parse ({ "--set", "mono_below = 100 Hz", "--block-size", "17", "a.wav", "b.wav" });
    ASSERT_TRUE (std::holds_alternative<RenderOptions> (parsed));
    const auto& options = std::get<RenderOptions> (parsed);
    EXPECT_EQ (options.blockSize, 17);
    // An assertion and not an expectation, because the next lines index into the list.
    ASSERT_EQ (options.settings.size(), 1u);
    EXPECT_EQ (options.settings[0].first, "mono_below");
    EXPECT_EQ (options.settings[0].second, "100 Hz");
}

TEST (RenderSettings, AreSetThroughTheParametersTexts)
{
    // One renderer serves the whole table, so settings pile up from row to row. Each row looks
    // only at the parameter it names, which keeps the rows independent of what came before.
    OfflineRenderer renderer;
    auto& processor = renderer.getProcessor();

    struct Case
    {
        // Whatever a user may type to name the parameter: its id or its displayed name, in either
        // case.
        const char* id;
        const char* text;
        const char* expectedError; // empty: accepted
        // The parameter's own text after the change, or nullptr in the rows that are refused,
        // where nothing is read back.
        const char* shownAfter;
    };

    // The text read back is the value the parameter holds, not the text given: 100 Hz and 0.1 kHz
    // both show as 100.2 Hz. A decimal comma counts as a point, so "42,5" gives 42.5%, and a unit
    // may follow the number.
    const Case cases[] = {
        { "corvalen", "60", "", "60.0%" },
        { "mono_below", "100 Hz", "", "100.2 Hz" },
        { "mono_below", "ORIGINAL", "", "ORIGINAL" },
        { "rainbow", "on", "", "On" },
        { "BRENMOR", "42,5", "", "42.5%" },
        { "Mono Below", "0.1 kHz", "", "100.2 Hz" },
        { "micro delay", "12,5 %", "", "12.50" },
        { "RAINBOW BLOOM", "off", "", "Off" },
        { "width", "abc", "cannot read 'abc'", nullptr },
        { "rainbow", "maybe", "cannot read 'maybe'", nullptr },
        { "sparkle", "5", "unknown parameter 'sparkle'", nullptr },
    };

    for (const auto& c : cases)
    {
        const auto error = OfflineRenderer::applySetting (processor, c.id, c.text);
        EXPECT_TRUE (error.startsWith (c.expectedError)) << c.id << "=" << c.text << ": " << error;

        if (c.shownAfter != nullptr)
            for (auto* parameter : processor.getParameters())
                if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
                    ranged == OfflineRenderer::findParameter (processor, c.id))
                    EXPECT_EQ (ranged->getCurrentValueAsText(), c.shownAfter) << c.id;
    }
}

TEST_F (RendererFiles, RendersAStereoFileTransparentlyAtTheDefaults)
{
    const auto clip = DemoClip::generate();
    const auto input = writeWav ("demo.wav", clip);
    const auto output = folder.getChildFile ("out.wav");

    OfflineRenderer renderer;
    // No configure call comes first, so the processor runs with the parameter values it was
    // constructed with.
    auto result = renderer.render (optionsFor ({ input.getFullPathName(), output.getFullPathName() }));
    ASSERT_TRUE (std::holds_alternative<RenderSummary> (result)) << std::get<juce::String> (result);

    double rate = 0.0;
    const auto rendered = readWav (output, &rate);
    // The comparison uses the input as read back and not the generated clip, because writing it
    // with 24 bits has already rounded the samples.
    const auto original = readWav (input);
    ASSERT_EQ (rendered.getNumSamples(), original.getNumSamples());
    EXPECT_EQ (rate, 48000.0);

    // Every seventh sample is enough to catch a shift or a gain. The tolerance of 1e-6 is about
    // eight steps of a 24-bit file (1.2e-7 each), and the output is 32-bit float by default, so no
    // dither adds to it.
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < rendered.getNumSamples(); i += 7)
            ASSERT_NEAR (rendered.getSample (channel, i), original.getSample (channel, i), 1.0e-6f);

    const auto& summary = std::get<RenderSummary> (result);
    EXPECT_EQ (summary.frames, original.getNumSamples());
    // The summary is gathered while rendering; these lines tie it to figures worked out separately
    // from the files.
    EXPECT_NEAR (summary.input.peak(), original.getMagnitude (0, original.getNumSamples()), 1.0e-6f);
    EXPECT_NEAR (summary.output.sideToMidDb(), summary.input.sideToMidDb(), 0.01);
}

TEST_F (RendererFiles, WideningRaisesTheSideAndMonoBelowTakesSomeBack)
{
    // The demo keeps its bass in the centre; the same clip with a bass line played
    // wide on top gives MONO BELOW something to take back.
    const auto clip = DemoClip::generate();
    auto wideBass = clip;

    for (int i = 0; i < wideBass.getNumSamples(); ++i)
    {
        // A 70 Hz tone with opposite signs left and right cancels in the mid and lands whole in
        // the side, as (side - (-side)) / 2 = side. It lies well below the 200 Hz given to MONO
        // BELOW further down.
        const auto side = 0.05f * (float) std::sin (juce::MathConstants<double>::twoPi * 70.0 * i / 48000.0);
        wideBass.addSample (0, i, side);
        wideBass.addSample (1, i, -side);
    }

    // Hides the fixture's method of the same name, since these renders need an observer to fill a
    // RenderReport. Each call overwrites in.wav and o.wav, so results must be taken from the
    // returned summary or the report.
    const auto renderWith =
        [&] (const juce::AudioBuffer<float>& audio, const juce::StringArray& settings, RenderReport* report = nullptr)
    {
        auto arguments = settings;
        // The files go last, behind the settings. A block of 333 frames is no power of two, so the
        // render does not depend on a convenient size.
        arguments.addArray ({ "--block-size", "333", writeWav ("in.wav", audio).getFullPathName(),
                              folder.getChildFile ("o.wav").getFullPathName() });
        const auto options = optionsFor (arguments);

        OfflineRenderer renderer;
        EXPECT_EQ (renderer.configure (options), "");
        // The observer is made for this renderer's own processor, so the renderer has to exist
        // before the report is asked for it.
        auto result = renderer.render (options, {},
                                       report != nullptr ? report->observerFor (renderer.getProcessor())
                                                         : OfflineRenderer::BlockObserver());
        EXPECT_TRUE (std::holds_alternative<RenderSummary> (result));
        return std::get<RenderSummary> (result);
    };

    const auto wide = renderWith (clip, { "--set", "corvalen=100" });
    // Both sides of the comparison come from the same run, so the clip's own width drops out and
    // only the gain of more than 1 dB counts.
    EXPECT_GT (wide.output.sideToMidDb(), wide.input.sideToMidDb() + 1.0);
    EXPECT_LT (wide.output.correlation(), wide.input.correlation());
    EXPECT_GT (wide.output.correlation(), 0.25) << "still mono-compatible";
    // The summary lists the setting under its displayed name although it was given by id.
    EXPECT_TRUE (wide.settings.contains ("BRENMOR = 100.0%"));

    RenderReport original, corner;
    // The two renders differ in MONO BELOW alone. Without it in this one, its side power in the
    // lowest band is the reference for the next.
    renderWith (wideBass, { "--set", "corvalen=25" }, &original);
    const auto wideMonoBass = renderWith (wideBass, { "--set", "corvalen=25", "--set", "mono_below=200 Hz" }, &corner);
    // These are powers, so a tenth is 10 * log10(0.1) = -10 dB.
    EXPECT_LT (corner.sideBandPowerAfter()[0], 0.1 * original.sideBandPowerAfter()[0]) << "10 dB less bass side";
    EXPECT_TRUE (wideMonoBass.settings.contains ("MONO BELOW = 200.2 Hz"))
        << wideMonoBass.settings.joinIntoString (", ");
}

TEST_F (RendererFiles, RefusesFilesItCannotUse)
{
    const auto stereo = writeWav ("stereo.wav", DemoClip::generate());
    juce::AudioBuffer<float> mono (1, 4800), surround (6, 4800);
    // A new AudioBuffer holds undefined samples until it is cleared.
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

    // The last row gives the same file twice. The parser lets it through, so it is render that has
    // to compare the two paths. Only the mono row fixes the whole sentence with its advice; the
    // others fix the beginning.
    const Case cases[] = {
        { folder.getChildFile ("missing.wav"), folder.getChildFile ("o.wav"), "cannot open" },
        { notWav, folder.getChildFile ("o.wav"), "cannot read" },
        { monoFile, folder.getChildFile ("o.wav"),
          "'mono.wav' has 1 channel(s); skellvane-render works on stereo (2-channel) files: export a stereo mix" },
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

    // Checked last because stereo.wav was the output in the final row. Had the renderer opened it
    // for writing before refusing, its length would no longer match.
    EXPECT_EQ (readWav (stereo).getNumSamples(), (int) (DemoClip::sampleRate * DemoClip::lengthSeconds))
        << "the input survives an attempt to overwrite it";
}

namespace
{
constexpr double clipRate = 48000.0;

// A second of steady stereo: a 1 kHz sine on the left, its half-level copy and
// some noise on the right.
juce::AudioBuffer<float> steadyClip (int frames = (int) clipRate, float level = 0.5f)
{
    juce::AudioBuffer<float> audio (2, frames);
    // The fixed seed makes each call with the same arguments return the same samples, so a failure
    // can be repeated.
    juce::Random random (7);

    for (int i = 0; i < frames; ++i)
    {
        const auto sine = level * (float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * i / clipRate);
        audio.setSample (0, i, sine);
        // The noise is at most a twentieth of the level either way. At level 0.5 the left peaks at
        // 0.5 and the right stays within 0.25 + 0.025 = 0.275.
        audio.setSample (1, i, 0.5f * sine + 0.1f * level * (random.nextFloat() - 0.5f));
    }

    return audio;
}

// The offset of a chunk's tag in a WAV file JUCE wrote, or -1.
juce::int64 chunkOffset (const juce::MemoryBlock& bytes, const char* tag)
{
    const auto* data = static_cast<const char*> (bytes.getData());

    // The search starts behind the 12 bytes of "RIFF", the size and "WAVE", and moves byte by byte
    // to the first match. Asking for i + 8 leaves room for the tag and its size field, and adding
    // to i instead of subtracting from the unsigned size keeps short data from wrapping around.
    for (size_t i = 12; i + 8 <= bytes.getSize(); ++i)
        if (std::memcmp (data + i, tag, 4) == 0)
            return (juce::int64) i;

    return -1;
}

void putUint32 (juce::MemoryBlock& bytes, juce::int64 offset, juce::uint32 value)
{
    // RIFF numbers are stored lowest byte first: 0x01020304 becomes 04 03 02 01. The four bytes
    // must already exist, as the block is overwritten and never grown.
    for (int i = 0; i < 4; ++i)
        bytes[(size_t) offset + (size_t) i] = (char) (value >> (8 * i));
}
} // namespace

TEST_F (RendererFiles, ReadsTheFramesReallyInTheFileWhateverItsHeaderSays)
{
    constexpr int framesHeld = 24000; // half a second of 16-bit stereo
    // Two channels of two bytes make 4 bytes a frame, so 24000 frames take 96000 bytes.
    constexpr juce::uint32 bytesHeld = framesHeld * 4;

    struct Case
    {
        const char* name;
        juce::uint32 riffSize;      // 0: leave as written
        juce::uint32 dataSize;      // 0 with riffSize 0: leave as written
        juce::int64 framesDeclared; // -1: the header agrees
    };

    // The declared frames follow from the data size at 4 bytes a frame: 192000 bytes declare 48000
    // frames, and 0xFFFFFFFF / 4 rounds down to 1073741823. A declared 0 is a wrong header too and
    // differs from -1, which stands for a summary with no declared count.
    const Case cases[] = {
        { "intact", 0, 0, -1 },
        { "truncated to half", 36 + 2 * bytesHeld, 2 * bytesHeld, 2 * framesHeld },
        { "streamed, sizes never filled in", 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF / 4 },
        { "streamed, sizes left at zero", 0xFFFFFFFF, 0, 0 },
        { "data size beyond a correct RIFF size", 0, 0xFFFFFFF0, 0xFFFFFFF0 / 4 },
    };

    const auto source = writeWav ("source.wav", steadyClip (framesHeld), clipRate, 16);
    juce::MemoryBlock written;
    ASSERT_TRUE (source.loadFileAsData (written));
    // The chunk's size follows its four-letter tag.
    const auto sizeField = chunkOffset (written, "data") + 4;
    ASSERT_GT (sizeField, 0);

    for (const auto& c : cases)
    {
        // A fresh copy for each row, so one row's patched sizes do not leak into the next.
        auto bytes = written;

        if (c.riffSize != 0)
            putUint32 (bytes, 4, c.riffSize);

        // A zero data size is written as well when the RIFF size is patched, which is what the
        // "left at zero" row needs. Only a row with both at zero leaves the file as it was; the
        // last row changes the data size and keeps a correct RIFF size.
        if (c.riffSize != 0 || c.dataSize != 0)
            putUint32 (bytes, sizeField, c.dataSize);

        const auto input = folder.getChildFile ("crafted.wav");
        ASSERT_TRUE (input.replaceWithData (bytes.getData(), bytes.getSize()));
        const auto output = folder.getChildFile ("crafted-out.wav");

        RenderSummary summary;
        const auto result = renderWith ({ input.getFullPathName(), output.getFullPathName() }, &summary);
        ASSERT_TRUE (std::holds_alternative<RenderSummary> (result))
            << c.name << ": " << std::get<juce::String> (result);

        // The count must be the same in all rows, since the bytes of audio are the same and only
        // the header differs.
        EXPECT_EQ (summary.frames, framesHeld) << c.name;
        EXPECT_EQ (summary.declaredFrames.value_or (-1), c.framesDeclared) << c.name;
        EXPECT_EQ (openReader (output)->lengthInSamples, framesHeld) << c.name;
        // The output is 32-bit float stereo, 8 bytes a frame, so the audio takes 192000 bytes. The
        // limit of 384000 is what 48000 frames would need before any header, so a file padded to
        // the length declared in the truncated row fails.
        EXPECT_LT (output.getSize(), 2 * framesHeld * 8) << c.name << ": no zeros beyond the audio";
    }
}

TEST_F (RendererFiles, ReadsOnlyTheFramesATruncatedAiffHolds)
{
    constexpr int framesWritten = 24000, framesKept = 10000;
    const auto whole = writeWav ("whole.aif", steadyClip (framesWritten), clipRate, 16);
    juce::MemoryBlock bytes;
    ASSERT_TRUE (whole.loadFileAsData (bytes));
    const auto input = folder.getChildFile ("truncated.aif");
    // Cuts (24000 - 10000) * 4 = 56000 bytes off the end, where the samples lie. The header in
    // front still declares 24000 frames.
    ASSERT_TRUE (input.replaceWithData (bytes.getData(), bytes.getSize() - (framesWritten - framesKept) * 4));

    RenderSummary summary;
    const auto output = folder.getChildFile ("truncated-out.wav");
    ASSERT_TRUE (std::holds_alternative<RenderSummary> (
        renderWith ({ input.getFullPathName(), output.getFullPathName() }, &summary)));
    EXPECT_EQ (summary.frames, framesKept);
    EXPECT_EQ (summary.declaredFrames.value_or (-1), framesWritten);
    EXPECT_EQ (openReader (output)->lengthInSamples, framesKept);
}

TEST_F (RendererFiles, RefusesAnEmptyInputAndNamesWhatItCannotRead)
{
    // A complete header with no frames behind it, unlike the next file, which has no bytes at all.
    // The two get different messages.
    const auto empty = writeWav ("empty.wav", juce::AudioBuffer<float> (2, 0));
    const auto zeroBytes = folder.getChildFile ("zero-bytes.wav");
    zeroBytes.create();

    // A WAV of 64-bit floating-point samples, which JUCE's reader refuses.
    juce::MemoryOutputStream doubleWav;
    doubleWav.write ("RIFF", 4);
    // The RIFF size counts what follows it: 36 bytes of header and 160 of samples.
    doubleWav.writeInt (36 + 160);
    doubleWav.write ("WAVEfmt ", 8);
    doubleWav.writeInt (16);
    // Format tag 3 marks floating-point samples. The fields after it must agree: 2 channels, 48000
    // Hz, 16 bytes a frame (two samples of 8), 64 bits. The 160 bytes of data are therefore 10
    // frames.
    doubleWav.writeShort (3);
    doubleWav.writeShort (2);
    doubleWav.writeInt (48000);
    doubleWav.writeInt (48000 * 16);
    doubleWav.writeShort (16);
    doubleWav.writeShort (64);
    doubleWav.write ("data", 4);
    doubleWav.writeInt (160);
    doubleWav.writeRepeatedByte (0, 160);
    const auto doubles = folder.getChildFile ("doubles.wav");
    doubles.replaceWithData (doubleWav.getData(), doubleWav.getDataSize());

    const auto text = folder.getChildFile ("notes.aiff");
    text.replaceWithText ("these are not samples either");

    // The expected words may stand anywhere in the message, since some messages put the file's
    // path in front of them.
    const std::pair<juce::File, const char*> cases[] = {
        { empty, "'empty.wav' holds no audio (0 frames); nothing was rendered" },
        { zeroBytes, "is empty; nothing was rendered" },
        { doubles, "a WAV file of 64-bit floating-point samples" },
        { text, "as audio; accepted formats: WAV file, AIFF file, FLAC file, Ogg-Vorbis file" },
    };

    for (const auto& [input, expected] : cases)
    {
        const auto output = folder.getChildFile ("never.wav");
        const auto result = renderWith ({ input.getFullPathName(), output.getFullPathName() });
        ASSERT_TRUE (std::holds_alternative<juce::String> (result)) << expected;
        EXPECT_TRUE (std::get<juce::String> (result).contains (expected)) << std::get<juce::String> (result);
        // All rows share this output name, which works because a refused input must not leave a
        // file behind, not even an empty one.
        EXPECT_FALSE (output.exists()) << expected;
    }
}

TEST_F (RendererFiles, ReadsEveryBasicFormatAndWritesTheOneTheExtensionNames)
{
    const auto clip = steadyClip (12000);

    struct Case
    {
        const char* input;
        int inputBits;
        const char* output;
        // Left out of the arguments when null, so the row shows which depth the output's format
        // gets by itself: 32-bit float for WAV, 24 bits for AIFF and FLAC.
        const char* bitsOption; // nullptr: the default
        int bitsWritten;
        bool floatWritten;
        const char* described;
    };

    // Inputs and outputs are paired so that reading and writing are crossed between formats. The
    // descriptions show that the integer outputs are dithered and the float one is not.
    const Case cases[] = {
        { "pcm16.wav", 16, "out.wav", nullptr, 32, true, "32-bit float WAV" },
        { "float.wav", 32, "out.aiff", nullptr, 24, false, "24-bit AIFF, TPDF dither" },
        { "in.aif", 24, "out.flac", nullptr, 24, false, "24-bit FLAC, TPDF dither" },
        { "in.flac", 16, "out16.flac", "16", 16, false, "16-bit FLAC, TPDF dither" },
        { "in.ogg", 32, "out16.wav", "16", 16, false, "16-bit WAV, TPDF dither" },
        { "extensible.wav", 24, "out24.aif", "24", 24, false, "24-bit AIFF, TPDF dither" },
    };

    for (const auto& c : cases)
    {
        juce::File input;

        // This row's file is built by hand so that its header has the extensible layout; the other
        // inputs come from writeWav.
        if (juce::String (c.input) == "extensible.wav")
        {
            // WAVE_FORMAT_EXTENSIBLE with the PCM sub-format and the stereo speaker mask.
            juce::MemoryOutputStream wav;
            // 12000 frames of two 3-byte samples are 72000 bytes.
            const auto dataBytes = clip.getNumSamples() * 2 * 3;
            wav.write ("RIFF", 4);
            // "WAVE" takes 4 bytes, the format chunk 8 + 40 and the data chunk's own header 8; the
            // samples come on top.
            wav.writeInt (4 + 48 + 8 + dataBytes);
            wav.write ("WAVEfmt ", 8);
            wav.writeInt (40);
            wav.writeShort ((short) 0xFFFE);
            wav.writeShort (2);
            wav.writeInt ((int) clipRate);
            // Bytes a second: 48000 frames of 6 bytes, which is also the frame size written next.
            wav.writeInt ((int) clipRate * 6);
            wav.writeShort (6);
            wav.writeShort (24);
            // The number of extra format bytes: 2 for the valid bits, 4 for the speaker mask and
            // 16 for the sub-format, which bring the basic 18 to the 40 declared above.
            wav.writeShort (22);
            wav.writeShort (24);
            wav.writeInt (3);
            const juce::uint8 pcmGuid[] = { 1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71 };
            wav.write (pcmGuid, sizeof (pcmGuid));
            wav.write ("data", 4);
            wav.writeInt (dataBytes);

            for (int i = 0; i < clip.getNumSamples(); ++i)
                for (int channel = 0; channel < 2; ++channel)
                {
                    // Scales to 24 bits: 0.25 * 8388607 rounds to 2097152, or 0x200000, and is
                    // written as 00 00 20, lowest byte first. Negative samples keep their two's
                    // complement form in the same three bytes.
                    const auto sample = juce::roundToInt (clip.getSample (channel, i) * 8388607.0f);
                    wav.writeByte ((char) sample);
                    wav.writeByte ((char) (sample >> 8));
                    wav.writeByte ((char) (sample >> 16));
                }

            input = folder.getChildFile (c.input);
            input.replaceWithData (wav.getData(), wav.getDataSize());
        }
        else
        {
            input = writeWav (c.input, clip, clipRate, c.inputBits);
        }

        juce::StringArray arguments;

        if (c.bitsOption != nullptr)
            arguments.addArray ({ "--bits", c.bitsOption });

        const auto output = folder.getChildFile (c.output);
        arguments.addArray ({ input.getFullPathName(), output.getFullPathName() });
        RenderSummary summary;
        const auto result = renderWith (arguments, &summary);
        ASSERT_TRUE (std::holds_alternative<RenderSummary> (result))
            << c.input << ": " << std::get<juce::String> (result);

        const auto reader = openReader (output);
        // A null reader means the file is not one JUCE can open, and the lines below would read
        // through it.
        ASSERT_NE (reader, nullptr) << c.output;
        // Guards against a file that has the right extension but another format inside.
        EXPECT_EQ (reader->getFormatName(),
                   formats().findFormatForFileExtension (output.getFileExtension())->getFormatName());
        EXPECT_EQ ((int) reader->bitsPerSample, c.bitsWritten) << c.output;
        EXPECT_EQ (reader->usesFloatingPointData, c.floatWritten) << c.output;
        EXPECT_EQ (summary.outputFormat, c.described);
        // The lossless inputs must keep all 12000 frames, as their tolerance is zero. Ogg Vorbis
        // may come back up to 1024 frames longer or shorter.
        EXPECT_NEAR ((double) reader->lengthInSamples, 12000.0, juce::String (c.input).endsWith (".ogg") ? 1024.0 : 0.0)
            << c.input;
        EXPECT_EQ (summary.clippedSamples, 0);
    }
}

TEST_F (RendererFiles, DithersSixteenAndTwentyFourBitsAndCountsWhatClips)
{
    // At the defaults the plug-in is transparent, so the output minus the input is
    // the quantisation error: TPDF dither makes it unbiased, with a variance of a
    // quarter of a step squared (1/12 for rounding plus 2/12 for the dither).
    const auto quiet = steadyClip (48000, 0.001f); // about 33 steps of 16 bits
    // 32 bits in a WAV are floating point, so the input adds no rounding of its own to the error
    // measured below.
    const auto input = writeWav ("quiet.wav", quiet, clipRate, 32);

    for (const auto bits : { 16, 24 })
    {
        const auto output = folder.getChildFile ("q" + juce::String (bits) + ".wav");
        RenderSummary summary;
        ASSERT_TRUE (std::holds_alternative<RenderSummary> (renderWith (
            { "--bits", juce::String (bits), input.getFullPathName(), output.getFullPathName() }, &summary)));
        EXPECT_EQ (summary.clippedSamples, 0);

        const auto rendered = readWav (output);
        // Full scale runs from -1 to 1, so one step is 2^-15 with 16 bits and 2^-23 with 24.
        const auto step = std::ldexp (1.0, 1 - bits);
        double sum = 0.0, sumSquares = 0.0;

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < quiet.getNumSamples(); ++i)
            {
                // Measured in steps of the output, so the same limits serve both bit depths.
                const auto error = (rendered.getSample (channel, i) - (double) quiet.getSample (channel, i)) / step;
                sum += error;
                sumSquares += error * error;
            }

        const auto count = 2.0 * quiet.getNumSamples();
        // Over 96000 samples the mean of such an error strays by about 0.5 / sqrt(96000) = 0.0016,
        // far inside 0.02. Plain rounding would give a variance near 0.083 and a dither of a
        // single uniform source near 0.167, so both would miss 0.25.
        EXPECT_NEAR (sum / count, 0.0, 0.02) << bits << " bits";
        EXPECT_NEAR (sumSquares / count, 0.25, 0.02) << bits << " bits";
    }

    // Peaks above full scale: float keeps them, the integer formats clip and say so.
    auto loud = steadyClip (4800);
    // The left channel now peaks at 1.5. Its sine has 48 samples a period, of which 26 exceed 1,
    // so the 100 periods hold 2600 samples over full scale. The right channel stays below 0.825.
    // Hence the count of more than 1000 for the integer file.
    loud.applyGain (3.0f);
    // Has to be written in float, or the input file itself would be clipped before the renderer
    // saw it.
    const auto loudInput = writeWav ("loud.wav", loud, clipRate, 32);
    RenderSummary asFloat, asInteger;
    renderWith ({ loudInput.getFullPathName(), folder.getChildFile ("loud-float.wav").getFullPathName() }, &asFloat);
    renderWith ({ loudInput.getFullPathName(), folder.getChildFile ("loud.flac").getFullPathName() }, &asInteger);
    EXPECT_EQ (asFloat.clippedSamples, 0);
    EXPECT_GT (asFloat.output.peak(), 1.0f);
    EXPECT_GT (asInteger.clippedSamples, 1000);
    EXPECT_LE (readWav (folder.getChildFile ("loud.flac")).getMagnitude (0, 4800), 1.0f);
}

TEST_F (RendererFiles, KeepsTheInputsBroadcastWavMetadataInAWavOutput)
{
    const auto time = juce::Time (2024, 4, 9, 13, 30, 5);
    auto metadata = juce::WavAudioFormat::createBWAVMetadata ("Take 3, room mics", "Field recorder", "REF-0042", time,
                                                              123456789, "A=PCM,F=48000,W=24,M=stereo");
    const auto input = writeWav ("take3.wav", steadyClip (4800), clipRate, 24, metadata);

    const auto output = folder.getChildFile ("take3-out.wav");
    RenderSummary summary;
    ASSERT_TRUE (std::holds_alternative<RenderSummary> (
        renderWith ({ input.getFullPathName(), output.getFullPathName() }, &summary)));
    EXPECT_TRUE (summary.keptMetadata);

    // Copies the values, since the reader is gone at the end of this line.
    const auto kept = openReader (output)->metadataValues;

    for (const auto* key : { juce::WavAudioFormat::bwavDescription, juce::WavAudioFormat::bwavOriginator,
                             juce::WavAudioFormat::bwavOriginatorRef, juce::WavAudioFormat::bwavOriginationDate,
                             juce::WavAudioFormat::bwavOriginationTime, juce::WavAudioFormat::bwavTimeReference,
                             juce::WavAudioFormat::bwavCodingHistory })
        EXPECT_EQ (kept[key], metadata[key]) << key;

    // A literal and not a comparison with the input's map, so the number of samples is known to
    // survive digit for digit.
    EXPECT_EQ (kept[juce::WavAudioFormat::bwavTimeReference], "123456789");
}

TEST_F (RendererFiles, SavedStatesGoBothWaysAndAForeignOneStopsTheRender)
{
    const auto golden = juce::File (SKELLVANE_TEST_DATA_DIR).getChildFile ("state-1.0.5.bin");
    const auto input = writeWav ("in.wav", steadyClip (4800));
    const auto output = folder.getChildFile ("out.wav");

    // A state saved after --state and --set loads back to the same values, in the
    // renderer and in a fresh plug-in, and its bytes are the plug-in's own.
    const auto saved = folder.getChildFile ("saved.state");
    {
        // No input or output is given; saving a state is enough of a task by itself.
        const auto options = optionsFor ({ "--state", golden.getFullPathName(), "--set", "BRENMOR=42,5", "--set",
                                           "mono below=1 kHz", "--save-state", saved.getFullPathName() });
        OfflineRenderer renderer;
        // Configure loads the state and applies the settings, and saveState writes what the
        // processor then holds, so the order of the two calls matters.
        ASSERT_EQ (renderer.configure (options), "");
        ASSERT_EQ (renderer.saveState (options.saveStateFile), "");

        juce::MemoryBlock expected, written;
        renderer.getProcessor().getStateInformation (expected);
        ASSERT_TRUE (saved.loadFileAsData (written));
        // Byte equality with the processor's own state means the file needs no wrapper or
        // conversion to be loaded by a host.
        EXPECT_EQ (written, expected);
    }

    OfflineRenderer reloaded;
    ASSERT_EQ (reloaded.loadState (saved), "");
    // Set as BRENMOR and read as corvalen: two names for one parameter.
    EXPECT_EQ (OfflineRenderer::findParameter (reloaded.getProcessor(), "corvalen")->getCurrentValueAsText(), "42.5%");
    // The 1 kHz asked for is held as 500.0 Hz, so this checks the value the parameter took and not
    // the text given.
    EXPECT_EQ (OfflineRenderer::findParameter (reloaded.getProcessor(), "MONO BELOW")->getCurrentValueAsText(),
               "500.0 Hz");

    // What the plug-in would ignore in silence is an error here.
    juce::MemoryBlock otherPlugin;
    // A well-formed state of JUCE's kind whose root tag alone is foreign, so the refusal has to
    // look at the name and not just at whether the data can be read.
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("OTHER_PLUGIN_STATE"), otherPlugin);
    juce::MemoryBlock damaged;
    golden.loadFileAsData (damaged);
    // Half the length and one overwritten byte leave something that starts like a state but cannot
    // be read as one.
    damaged.setSize (damaged.getSize() / 2);
    damaged[8] = '\xFF';

    const std::pair<juce::MemoryBlock, const char*> refused[] = {
        { otherPlugin, "another plug-in's state" },
        { damaged, "a damaged state" },
        { juce::MemoryBlock ("plain text", 10), "text" },
        { juce::MemoryBlock(), "an empty file" },
    };

    for (const auto& [bytes, what] : refused)
    {
        const auto state = folder.getChildFile ("refused.state");
        state.deleteFile();
        state.create();
        state.replaceWithData (bytes.getData(), bytes.getSize());

        // JUCE's replaceWithData deletes the file when it gets no bytes. Creating it again makes
        // the last row an empty file and not a missing one.
        if (bytes.isEmpty())
            state.create();
        const auto result =
            renderWith ({ "--state", state.getFullPathName(), input.getFullPathName(), output.getFullPathName() });
        ASSERT_TRUE (std::holds_alternative<juce::String> (result)) << what;
        // The whole message is compared, so the four kinds of bad state are reported in the same
        // words.
        EXPECT_EQ (std::get<juce::String> (result),
                   "'" + state.getFullPathName() + "' is not a Skellvane state; nothing was rendered")
            << what;
    }
}

TEST_F (RendererFiles, ChecksEveryFolderBeforeAnyWork)
{
    const auto input = writeWav ("in.wav", steadyClip (4800));
    const auto output = folder.getChildFile ("out.wav");
    const auto missing = folder.getChildFile ("no such folder");

    // The first two rows spoil the folder of a side file and leave the output's folder in order;
    // the empty row stands for a bad folder of the output itself.
    const std::pair<juce::StringArray, const char*> cases[] = {
        { { "--report", missing.getChildFile ("r.png").getFullPathName() }, "cannot write the report" },
        { { "--save-state", missing.getChildFile ("s.state").getFullPathName() }, "cannot write the state" },
        { {}, "cannot write the output" },
    };

    for (const auto& [extra, expected] : cases)
    {
        auto arguments = extra;
        arguments.addArray ({ input.getFullPathName(), extra.isEmpty()
                                                           ? missing.getChildFile ("o.wav").getFullPathName()
                                                           : output.getFullPathName() });
        const auto result = renderWith (arguments);
        ASSERT_TRUE (std::holds_alternative<juce::String> (result)) << expected;
        EXPECT_TRUE (std::get<juce::String> (result).startsWith (expected)) << std::get<juce::String> (result);
        EXPECT_TRUE (std::get<juce::String> (result).endsWith ("does not exist; nothing was rendered"));
        // In the first two rows out.wav could have been written, so its absence shows that the
        // check came before the render.
        EXPECT_FALSE (output.exists()) << expected;
    }
}

TEST_F (RendererFiles, AutomationMovesAParameterThroughTheHostPathAtBlockBoundaries)
{
    // The macro from 0 at 0.5 s to 100 % at 1.5 s: the first half second is the
    // input itself, the last is widened.
    const auto clip = DemoClip::generate();
    const auto input = writeWav ("demo.wav", clip);
    const auto output = folder.getChildFile ("swept.wav");
    const auto options =
        optionsFor ({ "--automate", "BRENMOR=0.5:0,1.5:100", input.getFullPathName(), output.getFullPathName() });
    ASSERT_EQ (options.automations.size(), 1u);

    // Kept in the test, without the fixture's renderWith, because the processor's parameter is
    // read after the render.
    OfflineRenderer renderer;
    ASSERT_EQ (renderer.configure (options), "");
    const auto result = renderer.render (options);
    ASSERT_TRUE (std::holds_alternative<RenderSummary> (result));
    EXPECT_EQ (std::get<RenderSummary> (result).automation[0], "BRENMOR: 0.0% at 0.50 s, 100.0% at 1.50 s");
    // Rendering leaves the last automated value in the processor and does not put the starting
    // value back.
    EXPECT_EQ (OfflineRenderer::findParameter (renderer.getProcessor(), "corvalen")->getCurrentValueAsText(), "100.0%")
        << "held after the last point";

    const auto rendered = readWav (output);
    const auto sideLevel = [] (const juce::AudioBuffer<float>& audio, int start, int frames)
    {
        double sum = 0.0;

        // Sums the squared side signal, half of left minus right. Sums can only be compared over
        // equal numbers of frames.
        for (int i = start; i < start + frames; ++i)
            sum += juce::square (0.5 * (audio.getSample (0, i) - audio.getSample (1, i)));

        return sum;
    };

    // The automation starts at 0.5 s, which is frame 24000, and by 5 s it has long reached 100 %.
    // The clip must last at least 6 s for the second measured there.
    const auto early = 24000, late = 5 * 48000;

    // Compared with the generated clip itself, so the tolerance also has to cover the rounding of
    // the 24-bit input file.
    for (int i = 0; i < early; ++i)
        ASSERT_NEAR (rendered.getSample (0, i), clip.getSample (0, i), 1.0e-5f) << i;

    // A power ratio of 1.2 is about 0.8 dB.
    EXPECT_GT (sideLevel (rendered, late, 48000), 1.2 * sideLevel (clip, late, 48000));
}

TEST (RenderOptions, ReadsTheNewOptionsAndRefusesWhatItCannotWrite)
{
    struct Case
    {
        juce::StringArray arguments;
        const char* expectedError;
    };

    // The rows with a second fault after a valid start show what is checked across options: bits
    // against the output's format, times against each other, the saved state's path against the
    // input and output, and --match-loudness against a run that renders nothing.
    const Case cases[] = {
        { { "in.wav", "out.mp3" }, "cannot write 'out.mp3': the output's extension chooses its format" },
        { { "in.wav", "out" }, "cannot write 'out'" },
        { { "--bits", "20", "in.wav", "out.wav" }, "--bits must be 16, 24 or 32" },
        { { "--bits", "32", "in.wav", "out.flac" }, "'out.flac': AIFF and FLAC are written with 16 or 24 bits" },
        { { "--bits=32", "in.wav", "out.aiff" }, "'out.aiff': AIFF and FLAC are written with 16 or 24 bits" },
        { { "--automate", "corvalen", "in.wav", "out.wav" }, "--automate expects ID=TIME:VALUE" },
        { { "--automate", "corvalen=5", "in.wav", "out.wav" }, "--automate expects ID=TIME:VALUE" },
        { { "--automate", "corvalen=x:5", "in.wav", "out.wav" }, "--automate expects ID=TIME:VALUE" },
        { { "--automate", "corvalen=-1:5", "in.wav", "out.wav" }, "--automate expects ID=TIME:VALUE" },
        { { "--automate", "corvalen=2:5,1:0", "in.wav", "out.wav" }, "--automate times must not go backwards" },
        { { "--save-state", "out.wav", "in.wav", "out.wav" }, "the saved state must not be the input or the output" },
        { { "--report" }, "--report needs a value" },
        { { "--match-loudness", "--make-demo", "demo.wav" }, "--match-loudness scales a render" },
        { { "--match-loudness", "--save-state", "s.state" }, "expected an input and an output" },
    };

    for (const auto& c : cases)
    {
        const auto parsed = RenderOptions::parse (c.arguments);
        ASSERT_TRUE (std::holds_alternative<juce::String> (parsed)) << c.arguments.joinIntoString (" ");
        EXPECT_TRUE (std::get<juce::String> (parsed).startsWith (c.expectedError)) << std::get<juce::String> (parsed);
    }

    // Only the first '=' after the option splits name from value. In "0:12,5,2.5:100" a comma
    // starts a new point just when a time and a colon follow, so the points are 0 s with "12,5"
    // and 2.5 s with "100".
    const auto parsed = RenderOptions::parse ({ "--set=MONO BELOW=0,1 kHz", "--bits=16", "--automate",
                                                "depth=0:12,5,2.5:100", "--version", "in.aif", "out.flac" });
    ASSERT_TRUE (std::holds_alternative<RenderOptions> (parsed)) << std::get<juce::String> (parsed);
    const auto& options = std::get<RenderOptions> (parsed);
    EXPECT_TRUE (options.showVersion);
    EXPECT_EQ (options.outputBits(), 16);
    ASSERT_EQ (options.settings.size(), 1u);
    EXPECT_EQ (options.settings[0].first, "MONO BELOW");
    EXPECT_EQ (options.settings[0].second, "0,1 kHz");
    ASSERT_EQ (options.automations.size(), 1u);
    ASSERT_EQ (options.automations[0].points.size(), 2u);
    EXPECT_EQ (options.automations[0].points[0].valueText, "12,5") << "a decimal comma stays with its value";
    EXPECT_EQ (options.automations[0].points[1].seconds, 2.5);

    // With a state to save, the files may be left out and the input stays a default File.
    const auto stateOnly = RenderOptions::parse ({ "--set", "corvalen=50", "--save-state", "s.state" });
    ASSERT_TRUE (std::holds_alternative<RenderOptions> (stateOnly));
    EXPECT_EQ (std::get<RenderOptions> (stateOnly).inputFile, juce::File());

    for (const auto& [output, bits] : { std::pair { "o.wav", 32 }, { "o.aif", 24 }, { "o.flac", 24 } })
        EXPECT_EQ (std::get<RenderOptions> (RenderOptions::parse ({ "i.wav", output })).outputBits(), bits) << output;
}

namespace
{
// A wide, loud stereo mix in float: a centred low tone under a side tone that swells
// slowly, faded in and out, peaking at the given level.
juce::AudioBuffer<float> wideMix (int frames, float peak)
{
    juce::AudioBuffer<float> mix (2, frames);

    for (int i = 0; i < frames; ++i)
    {
        const auto t = i / 48000.0;
        // Rises over the first 0.2 s and falls over the last 9600 frames, also 0.2 s, with 1 in
        // between. In a clip of 4800 frames the two ramps meet at 0.25 and never reach 1; the
        // scaling at the end makes up for that.
        const auto fade = (float) std::min ({ 1.0, t / 0.2, (frames - i) / 9600.0 });
        const auto mid = (float) (0.6 * std::sin (juce::MathConstants<double>::twoPi * 110.0 * t));
        // The swell runs between 0 and 1 at 0.7 Hz. It starts at a half and first reaches its top
        // after about 0.36 s.
        const auto side = (float) (0.35 * std::sin (juce::MathConstants<double>::twoPi * 3100.0 * t) *
                                   (0.5 + 0.5 * std::sin (juce::MathConstants<double>::twoPi * 0.7 * t)));
        mix.setSample (0, i, fade * (mid + side));
        mix.setSample (1, i, fade * (mid - side));
    }

    // Sets the largest sample of either channel to exactly the wanted peak, up to rounding. The
    // mix must not be silent, as its magnitude is the divisor.
    mix.applyGain (peak / mix.getMagnitude (0, frames));
    return mix;
}

juce::int64 samplesOverFullScale (const juce::AudioBuffer<float>& audio)
{
    juce::int64 count = 0;

    // Counts samples and not frames, so a frame that is over on both channels adds two. Exactly
    // 1.0 is not over.
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            count += std::abs (audio.getSample (channel, i)) > 1.0f ? 1 : 0;

    return count;
}
} // namespace

TEST_F (RendererFiles, MeasuresLoudnessAndPeaksAndSaysWhereTheOutputGoesOver)
{
    // Peaking at -1 dBFS going in, the widened mix goes over at BRENMOR 100%; the
    // transparent render stays where it was.
    const auto input = writeWav ("hot.wav", wideMix (4 * 48000, 0.891f), 48000.0, 32);
    const auto wideFile = folder.getChildFile ("wide.wav");
    RenderSummary wide, plain;
    ASSERT_TRUE (std::holds_alternative<RenderSummary> (
        renderWith ({ "--set", "corvalen=100", input.getFullPathName(), wideFile.getFullPathName() }, &wide)));
    ASSERT_TRUE (std::holds_alternative<RenderSummary> (
        renderWith ({ input.getFullPathName(), folder.getChildFile ("plain.wav").getFullPathName() }, &plain)));

    // Not const, because the buffer made further down needs its write pointers. The output is
    // 32-bit float, so the samples over full scale are still in the file to be counted.
    auto written = readWav (wideFile);
    const auto& out = wide.outputLoudness;
    EXPECT_EQ (out.samplesOverFullScale, samplesOverFullScale (written));
    EXPECT_GT (out.samplesOverFullScale, 0);
    ASSERT_TRUE (out.firstOverFullScaleSeconds.has_value());
    // Turns the time back into a frame number; rounding absorbs the error of the division by the
    // rate.
    const auto firstOver = juce::roundToInt (*out.firstOverFullScaleSeconds * 48000.0);
    EXPECT_GT (std::max (std::abs (written.getSample (0, firstOver)), std::abs (written.getSample (1, firstOver))),
               1.0f);
    // This buffer refers to the first frames of written without copying them and ends just before
    // firstOver, so no earlier sample may be over.
    EXPECT_LE (samplesOverFullScale (juce::AudioBuffer<float> (written.getArrayOfWritePointers(), 2, firstOver)), 0);
    EXPECT_NEAR (out.samplePeak, written.getMagnitude (0, written.getNumSamples()), 1.0e-6);
    // The true peak also counts what lies between the samples, so it cannot be below the largest
    // sample.
    EXPECT_GE (out.truePeak, out.samplePeak);
    EXPECT_TRUE (out.isOverTruePeakLimit());
    EXPECT_GT (out.integratedLufs, wide.inputLoudness.integratedLufs) << "the widened mix is louder";

    EXPECT_NEAR (wide.inputLoudness.samplePeak, 0.891, 1.0e-4);
    EXPECT_FALSE (wide.inputLoudness.isOverFullScale());
    EXPECT_FALSE (plain.outputLoudness.isOverFullScale());
    EXPECT_NEAR (plain.outputLoudness.integratedLufs, plain.inputLoudness.integratedLufs, 1.0e-3);
    EXPECT_NEAR (plain.outputLoudness.truePeak, plain.inputLoudness.truePeak, 1.0e-4);

    // A tenth of a second is too short for a loudness, not for a peak.
    RenderSummary brief;
    const auto briefInput = writeWav ("brief.wav", wideMix (4800, 0.5f), 48000.0, 32);
    renderWith ({ briefInput.getFullPathName(), folder.getChildFile ("brief-out.wav").getFullPathName() }, &brief);
    EXPECT_FALSE (brief.inputLoudness.hasLoudness());
    EXPECT_NEAR (brief.inputLoudness.samplePeak, 0.5, 1.0e-4);
}

TEST_F (RendererFiles, MatchLoudnessScalesOnlyTheWrittenFile)
{
    const auto input = writeWav ("mix.wav", wideMix (5 * 48000, 0.5f), 48000.0, 32);
    const auto plainFile = folder.getChildFile ("plain.wav"), matchedFile = folder.getChildFile ("matched.wav");
    RenderSummary plain, matched;
    // Everything but --match-loudness, the block size included, is the same in both renders, so
    // the gain is the one difference between the files.
    ASSERT_TRUE (std::holds_alternative<RenderSummary> (renderWith (
        { "--set", "corvalen=100", "--block-size", "300", input.getFullPathName(), plainFile.getFullPathName() },
        &plain)));
    ASSERT_TRUE (std::holds_alternative<RenderSummary> (
        renderWith ({ "--set", "corvalen=100", "--block-size", "300", "--match-loudness", input.getFullPathName(),
                      matchedFile.getFullPathName() },
                    &matched)));

    ASSERT_TRUE (matched.matchedGainDb.has_value());
    EXPECT_LT (*matched.matchedGainDb, -0.1) << "widening made it louder, so the match turns it down";
    EXPECT_NEAR (matched.outputLoudness.integratedLufs, matched.inputLoudness.integratedLufs, 0.05);
    // pluginOutputLufs is the loudness before the gain, while outputLoudness describes the written
    // file; the two must not be mixed up.
    EXPECT_NEAR (matched.pluginOutputLufs, plain.outputLoudness.integratedLufs, 1.0e-3)
        << "the first pass heard what an unmatched render makes";
    EXPECT_FALSE (plain.matchedGainDb.has_value());

    // The matched file is the plain one times one gain: the plug-in ran the same way.
    const auto gain = (float) juce::Decibels::decibelsToGain (*matched.matchedGainDb);
    const auto plainAudio = readWav (plainFile), matchedAudio = readWav (matchedFile);
    ASSERT_EQ (plainAudio.getNumSamples(), matchedAudio.getNumSamples());

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < plainAudio.getNumSamples(); i += 3)
            ASSERT_NEAR (matchedAudio.getSample (channel, i), gain * plainAudio.getSample (channel, i), 1.0e-6f)
                << channel << ":" << i;

    // Silence has no loudness to match: the file is written as the plug-in made it.
    juce::AudioBuffer<float> silence (2, 48000);
    silence.clear();
    RenderSummary silent;
    renderWith ({ "--match-loudness", writeWav ("silence.wav", silence).getFullPathName(),
                  folder.getChildFile ("silent-out.wav").getFullPathName() },
                &silent);
    // Asked for but not done: the flag and the missing gain together let a caller tell this case
    // from a render that never asked.
    EXPECT_TRUE (silent.matchLoudnessAsked);
    EXPECT_FALSE (silent.matchedGainDb.has_value());
    // Exactly zero is possible because the float output gets no dither.
    EXPECT_EQ (readWav (folder.getChildFile ("silent-out.wav")).getMagnitude (0, 48000), 0.0f);
}

TEST_F (RendererFiles, HeadroomItFindsKeepsTheOutputUnderTheTruePeakLimit)
{
    const auto hot = wideMix (4 * 48000, 0.891f);
    const auto input = writeWav ("hot.wav", hot, 48000.0, 32);
    RenderSummary wide;
    ASSERT_TRUE (std::holds_alternative<RenderSummary> (renderWith (
        { "--set", "corvalen=100", input.getFullPathName(), folder.getChildFile ("wide.wav").getFullPathName() },
        &wide)));
    ASSERT_TRUE (wide.outputLoudness.isOverTruePeakLimit());
    ASSERT_TRUE (wide.headroomGainDb.has_value());
    // headroomTruePeak is a linear value and the limit is in decibels, hence the conversion.
    EXPECT_LE (decibelsOf (wide.headroomTruePeak), LoudnessFigures::truePeakLimitDbtp);
    EXPECT_LT (*wide.headroomGainDb, 0.0);

    // Turned down by that much, the same render stays under the limit.
    auto lower = hot;
    // Puts the found gain on the input and renders again with the same setting. The peak measured
    // then has to agree with the one the first render predicted, within 1e-4.
    lower.applyGain ((float) juce::Decibels::decibelsToGain (*wide.headroomGainDb));
    RenderSummary turnedDown;
    renderWith ({ "--set", "corvalen=100", writeWav ("lower.wav", lower, 48000.0, 32).getFullPathName(),
                  folder.getChildFile ("lower-out.wav").getFullPathName() },
                &turnedDown);
    EXPECT_FALSE (turnedDown.outputLoudness.isOverTruePeakLimit());
    // With the output under the limit there is nothing to turn down, so no gain is given.
    EXPECT_FALSE (turnedDown.headroomGainDb.has_value());
    EXPECT_NEAR (turnedDown.outputLoudness.truePeak, wide.headroomTruePeak, 1.0e-4);

    // Matching the loudness changes the file, not what the plug-in needs.
    RenderSummary matched;
    renderWith ({ "--set", "corvalen=100", "--match-loudness", input.getFullPathName(),
                  folder.getChildFile ("matched.wav").getFullPathName() },
                &matched);
    ASSERT_TRUE (matched.headroomGainDb.has_value());
    // Compared exactly: the matching gain must not enter the headroom figure at any point.
    EXPECT_EQ (*matched.headroomGainDb, *wide.headroomGainDb);
}

// BRENMOR 0 with the rainbow off and MONO BELOW at ORIGINAL is not a bypass: the signal still
// goes through the mid/side split, the band split and back, and comes out within rounding of
// the input. The manual and the README state that bound: less than one step of a 24-bit file.
TEST_F (RendererFiles, PassesTheInputThroughWithinOneStepOfATwentyFourBitFileAtTheDefaults)
{
    constexpr float oneStep = 1.0f / 8388608.0f; // 2^-23, -138.5 dBFS
    juce::AudioBuffer<float> material (2, 3 * 48000);
    juce::Random random (33);

    for (int i = 0; i < material.getNumSamples(); ++i)
    {
        // Full-scale noise, then a wide sweep, then anti-phase noise: every band and both signs.
        const auto t = i / 48000.0;
        const auto shared = random.nextFloat() * 2.0f - 1.0f;
        const auto own = random.nextFloat() * 2.0f - 1.0f;
        // The phase multiplies the rising term by t, so the pitch climbs faster than the term
        // alone. In the part that is used it goes from about 660 Hz at 1 s to about 11 kHz at 2 s.
        const auto sweep =
            (float) std::sin (2.0 * juce::MathConstants<double>::pi * 20.0 * std::pow (1000.0, t / 3.0) * t);
        // The weights add up to 1 in each part, so no sample exceeds full scale. In the first
        // second the mid is 0.7 * shared and the side 0.3 * own; in the last the mid is zero and
        // all of the signal is side.
        const auto left = t < 1.0 ? 0.7f * shared + 0.3f * own : t < 2.0 ? sweep : shared;
        const auto right = t < 1.0 ? 0.7f * shared - 0.3f * own : t < 2.0 ? 0.6f * sweep - 0.4f * own : -shared;
        material.setSample (0, i, left);
        material.setSample (1, i, right);
    }

    // Float in and, by default, float out: neither file rounds to 24 bits, so the difference
    // measured is that of the processing alone.
    const auto input = writeWav ("full-scale.wav", material, 48000.0, 32);
    const auto output = folder.getChildFile ("out.wav");
    ASSERT_TRUE (std::holds_alternative<RenderSummary> (
        renderWith ({ "--block-size", "333", input.getFullPathName(), output.getFullPathName() })));

    const auto rendered = readWav (output), original = readWav (input);
    ASSERT_EQ (rendered.getNumSamples(), original.getNumSamples());
    auto largest = 0.0f;

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < rendered.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (rendered.getSample (channel, i) - original.getSample (channel, i)));

    EXPECT_LT (largest, oneStep);
    // The lower bound fails as soon as the output equals the input exactly, so a change to the
    // signal path that removes the rounding shows up here.
    EXPECT_GT (largest, 0.0f) << "bit for bit now: the manual and the README say otherwise";
}
