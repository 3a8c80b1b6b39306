// The Windows build as a Windows host sees it, run under Wine by
// tests/windows/run-under-wine: identity, parameters and their texts, audio and
// saved states compared with the Linux build, the editor opened and closed.
#include "../host/HostParameterRows.h"
#include "CrossPlatformCase.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>

namespace
{
// juce::File wants an absolute path, so the environment has to supply absolute paths.
juce::File fromEnvironment (const char* name)
{
    return juce::File (juce::SystemStats::getEnvironmentVariable (name, {}));
}

// Both paths are read during static initialisation, before main starts, so the variables must be
// set before the process is launched; a change made from inside a test would come too late.
const juce::File bundle = fromEnvironment ("SKELLVANE_WINDOWS_BUNDLE");
const juce::File sharedDir = fromEnvironment ("SKELLVANE_CROSS_DIR");

// Uses EXPECT, since an ASSERT cannot leave a function that returns a value. The null pointer
// therefore reaches the caller, and each test checks it with ASSERT_NE before using the plug-in.
std::unique_ptr<juce::AudioPluginInstance> loadPlugin()
{
    juce::String error;
    auto instance = CrossPlatformCase::load (bundle, error);
    EXPECT_NE (instance, nullptr) << error.toStdString();
    return instance;
}

// What the window shows on screen, read back through GDI.
juce::Image captureWindow (HWND window)
{
    // GetWindowRect answers in screen coordinates and includes the window frame, which is why the
    // copy below reads from the screen's device context at bounds.left and bounds.top. Another
    // window lying in front would be in the picture too.
    RECT bounds {};
    GetWindowRect (window, &bounds);
    const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;

    // The invalid image returned here is what the editor test recognises with isValid, so a window
    // without a size is not an error.
    if (width <= 0 || height <= 0)
        return {};

    auto* screen = GetDC (nullptr);
    auto* memory = CreateCompatibleDC (screen);
    auto* bitmap = CreateCompatibleBitmap (screen, width, height);
    // A memory context can only be drawn on while a bitmap is selected into it. The previous
    // object goes back before GetDIBits, which requires that the bitmap is not selected, and
    // before the bitmap is deleted.
    auto* previous = SelectObject (memory, bitmap);
    BitBlt (memory, 0, 0, width, height, screen, bounds.left, bounds.top, SRCCOPY);
    SelectObject (memory, previous);

    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    juce::Image image (juce::Image::ARGB, width, height, true);
    {
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
        // At 32 bits a pixel the rows need no padding, so one flat vector is enough: at a width of
        // 750, pixel (2, 1) is element 752.
        std::vector<uint32_t> rows ((size_t) (width * height));
        GetDIBits (memory, bitmap, 0, (UINT) height, rows.data(), &info, DIB_RGB_COLORS);

        // The fourth byte of a GDI pixel carries no alpha, so it is forced to 0xff; left at zero,
        // the pixel would be fully transparent in the ARGB image.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.setPixelColour (x, y, juce::Colour (rows[(size_t) (y * width + x)] | 0xff000000u));
    }

    // Each handle has its own way back: DeleteDC for the context made here, ReleaseDC for the one
    // borrowed from the screen.
    DeleteObject (bitmap);
    DeleteDC (memory);
    ReleaseDC (nullptr, screen);
    return image;
}
} // namespace

TEST (WindowsHost, BundleHasTheWindowsLayout)
{
    ASSERT_TRUE (bundle.isDirectory()) << bundle.getFullPathName().toStdString();
    EXPECT_EQ (bundle.getFileName(), "Skellvane.vst3");
    EXPECT_TRUE (bundle.getChildFile ("Contents/x86_64-win/Skellvane.vst3").existsAsFile());
    EXPECT_TRUE (bundle.getChildFile ("Contents/Resources/moduleinfo.json").existsAsFile());
}

TEST (WindowsHost, DescribesAStereoEffect)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle.getFullPathName());
    // Asserted rather than expected, because the lines below index the first entry.
    ASSERT_EQ (types.size(), 1);

    EXPECT_EQ (types[0]->name, "Skellvane");
    EXPECT_EQ (types[0]->manufacturerName, "Vandry Plugins");
    EXPECT_EQ (types[0]->version, "1.0.5");
    EXPECT_EQ (types[0]->category, "Fx|Stereo");
    EXPECT_FALSE (types[0]->isInstrument);

    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->getPluginDescription().numInputChannels, 2);
    EXPECT_EQ (plugin->getPluginDescription().numOutputChannels, 2);
    EXPECT_EQ (plugin->getLatencySamples(), 0);
    EXPECT_FALSE (plugin->acceptsMidi());
}

TEST (WindowsHost, ShowsTheParametersWithTheirTexts)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);

    const auto& rows = HostParameterRows::rows;

    const auto& parameters = plugin->getParameters();
    // One parameter more than the table has rows: the last one, Bypass, is checked by itself after
    // the loop.
    ASSERT_EQ (parameters.size(), (int) std::size (rows) + 1);

    // Rows and parameters are compared by position, so a changed order fails here even if every
    // name still exists.
    for (int i = 0; i < (int) std::size (rows); ++i)
    {
        EXPECT_EQ (parameters[i]->getName (100), rows[i].name);
        EXPECT_EQ (parameters[i]->getCurrentValueAsText(), rows[i].defaultText) << rows[i].name;
    }

    EXPECT_EQ (parameters.getLast()->getName (100), "Bypass");
    EXPECT_EQ (parameters[0]->getLabel(), "%");

    // The texts of set values, as the Linux build shows them.
    ASSERT_TRUE (CrossPlatformCase::apply (*plugin, CrossPlatformCase::processingSettings));
    EXPECT_EQ (CrossPlatformCase::mismatches (*plugin, CrossPlatformCase::processingSettings), "");
}

TEST (WindowsHost, ProcessesAudioAsTheLinuxBuildDoes)
{
    // The Linux host's write mode must have run on the same folder first; without its output there
    // is nothing to compare.
    const auto reference = CrossPlatformCase::readFloats (sharedDir.getChildFile (CrossPlatformCase::linuxOutput));
    ASSERT_FALSE (reference.empty()) << "no Linux output in " << sharedDir.getFullPathName().toStdString();

    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (CrossPlatformCase::apply (*plugin, CrossPlatformCase::processingSettings));
    const auto output = CrossPlatformCase::render (*plugin);
    // Written before the comparisons, so a failing comparison does not keep the samples from being
    // saved for a closer look.
    CrossPlatformCase::writeFloats (sharedDir.getChildFile (CrossPlatformCase::windowsOutput), output);
    ASSERT_EQ (output.size(), reference.size());

    double largest = 0.0, peak = 0.0;
    size_t differing = 0;

    for (size_t i = 0; i < output.size(); ++i)
    {
        // A NaN has to be caught here, because std::max (largest, NaN) keeps largest and the bad
        // sample would go unnoticed below.
        ASSERT_TRUE (std::isfinite (output[i])) << "sample " << i;
        const auto difference = std::abs ((double) output[i] - (double) reference[i]);
        largest = std::max (largest, difference);
        peak = std::max (peak, std::abs ((double) reference[i]));
        differing += output[i] != reference[i] ? 1 : 0;
    }

    std::cout << "Windows vs Linux output: largest difference " << largest << " over " << output.size() << " samples ("
              << differing << " not bit-identical), Linux peak " << peak << std::endl;
    RecordProperty ("largest_difference", juce::String (largest, 12).toStdString());
    EXPECT_GT (peak, 0.05); // the case really produces sound
    // An absolute limit: 1.0e-5 is 100 dB below full scale. The peak check above it stops two
    // silent outputs from passing as equal.
    EXPECT_LE (largest, 1.0e-5);
}

TEST (WindowsHost, LoadsTheStateTheLinuxBuildSaved)
{
    juce::MemoryBlock state;
    ASSERT_TRUE (sharedDir.getChildFile (CrossPlatformCase::linuxState).loadFileAsData (state));
    ASSERT_GT (state.getSize(), 0u);

    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    plugin->setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (CrossPlatformCase::mismatches (*plugin, CrossPlatformCase::linuxStateSettings), "");
    EXPECT_EQ (CrossPlatformCase::parameterNamed (*plugin, "WIDTH")->getCurrentValueAsText(), "100.00");
}

TEST (WindowsHost, SavesAStateForTheLinuxBuild)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (CrossPlatformCase::apply (*plugin, CrossPlatformCase::windowsStateSettings));

    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);
    const auto file = sharedDir.getChildFile (CrossPlatformCase::windowsState);
    ASSERT_TRUE (file.replaceWithData (state.getData(), state.getSize()));

    // And it reads back here too.
    auto again = loadPlugin();
    // The state is loaded into a new instance, because the first one still holds the settings and
    // would match even if the state were useless.
    ASSERT_NE (again, nullptr);
    again->setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (CrossPlatformCase::mismatches (*again, CrossPlatformCase::windowsStateSettings), "");
}

TEST (WindowsHostEditor, OpensAndClosesRepeatedlyWhileAudioRuns)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    plugin->enableAllBuses();
    plugin->prepareToPlay (CrossPlatformCase::sampleRate, CrossPlatformCase::blockSize);

    juce::AudioBuffer<float> block (2, CrossPlatformCase::blockSize);
    juce::MidiBuffer midi;
    // The fixed seed feeds the same noise to the plug-in on every run.
    juce::Random random (5);

    for (int opening = 0; opening < 3; ++opening)
    {
        // createEditorIfNeeded hands back an editor that is still open, so the reset at the end of
        // each round is what makes the next round build a new one.
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getWidth(), 750);
        EXPECT_EQ (editor->getHeight(), 730);

        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);

        // Audio and window messages take turns on this one thread: 20 ticks of 25 ms give about
        // half a second per opening.
        for (int tick = 0; tick < 20; ++tick)
        {
            CrossPlatformCase::fillInput (block, random);
            plugin->processBlock (block, midi);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (25);
        }

        EXPECT_TRUE (editor->isShowing());

        // What reached the screen, kept for a person to look at. Under Wine the
        // plug-in's Direct2D output does not reach it, and the window may not have
        // its size yet, so this is a record, not a check.
        if (opening == 0)
        {
            const auto file = sharedDir.getChildFile (CrossPlatformCase::windowsEditor);
            // An output stream on an existing file appends to it, so an older picture has to go
            // first.
            file.deleteFile();

            if (const auto picture = captureWindow ((HWND) editor->getWindowHandle()); picture.isValid())
            {
                juce::PNGImageFormat png;
                auto stream = file.createOutputStream();
                ASSERT_NE (stream, nullptr);
                EXPECT_TRUE (png.writeImageToStream (picture, *stream));
            }
            else
            {
                std::cout << "the editor's window had no size on screen; no picture taken" << std::endl;
            }
        }

        // The window leaves the desktop before the editor is destroyed, and the 50 ms of message
        // loop let pending messages drain before the next opening.
        editor->removeFromDesktop();
        editor.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }

    plugin->releaseResources();
}

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    // Lives until all tests have run, since the editor tests need JUCE's message manager.
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
