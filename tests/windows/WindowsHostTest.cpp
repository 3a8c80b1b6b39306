// The Windows build as a Windows host sees it, run under Wine by
// tests/windows/run-under-wine: identity, parameters and their texts, audio and
// saved states compared with the Linux build, the editor's pictures compared
// with the Linux editor's, and the editor opened and closed while audio runs.
#include "../host/HostParameterRows.h"
#include "../support/AudioThread.h"
#include "CrossPlatformCase.h"
#include "EditorPictures.h"
#include "ProcessorTime.h"

#include <gtest/gtest.h>

// clang-format off
#include <windows.h>
#include <tlhelp32.h>
// clang-format on

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
// The variable has to hold an absolute path, because juce::File does not resolve relative ones by
// itself.
juce::File fromEnvironment (const char* name)
{
    return juce::File (juce::SystemStats::getEnvironmentVariable (name, {}));
}

// Both paths are read while the program's statics are initialised, before main runs, so the
// variables must be set before the process starts.
const juce::File bundle = fromEnvironment ("SKELLVANE_WINDOWS_BUNDLE");
const juce::File sharedDir = fromEnvironment ("SKELLVANE_CROSS_DIR");

std::unique_ptr<juce::AudioPluginInstance> loadPlugin()
{
    juce::String error;
    auto instance = CrossPlatformCase::load (bundle, error);
    // EXPECT_NE records the loader's message but does not stop the test. Null is still returned,
    // so callers follow up with ASSERT_NE before they use the instance.
    EXPECT_NE (instance, nullptr) << error.toStdString();
    return instance;
}

// The threads of this process and the windows of its threads.
struct ProcessCensus
{
    int threads = 0;
    int windows = 0;
};

// Walks a snapshot of threads, keeps those of this process and, for each, counts its top-level
// windows and all the windows below them. Two calls can be compared to see what was left behind
// between them.
ProcessCensus takeCensus()
{
    ProcessCensus census;
    const auto process = GetCurrentProcessId();
    auto* snapshot = CreateToolhelp32Snapshot (TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry {};
    // Thread32First fails unless dwSize has been filled in beforehand.
    entry.dwSize = sizeof (entry);

    for (auto more = Thread32First (snapshot, &entry); more; more = Thread32Next (snapshot, &entry))
    {
        // A thread snapshot covers the whole system whatever process id is passed, so threads of
        // other processes have to be dropped here.
        if (entry.th32OwnerProcessID != process)
            continue;

        ++census.threads;
        EnumThreadWindows (
            entry.th32ThreadID,
            [] (HWND window, LPARAM count) -> BOOL
            {
                // The callbacks capture nothing, as a Windows callback must be a plain function
                // pointer; the counter's address travels in the LPARAM instead.
                ++*reinterpret_cast<int*> (count);
                // EnumThreadWindows reports no child windows, so they are counted from here.
                // EnumChildWindows goes down through grandchildren by itself: a window with two
                // children, one of which has a child, adds 1 + 3 = 4.
                EnumChildWindows (
                    window,
                    [] (HWND, LPARAM childCount) -> BOOL
                    {
                        ++*reinterpret_cast<int*> (childCount);
                        return TRUE;
                    },
                    count);
                // Returning TRUE keeps the enumeration going; FALSE would end it after the first
                // window.
                return TRUE;
            },
            reinterpret_cast<LPARAM> (&census.windows));
    }

    CloseHandle (snapshot);
    return census;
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
    // Stops the test before types[0] is read from an empty array.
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
    // The extra parameter is Bypass, which has no entry in the rows and is checked as the last one
    // below.
    ASSERT_EQ (parameters.size(), (int) std::size (rows) + 1);

    for (int i = 0; i < (int) std::size (rows); ++i)
    {
        EXPECT_EQ (parameters[i]->getName (100), rows[i].name);
        EXPECT_EQ (parameters[i]->getCurrentValueAsText(), rows[i].defaultText) << rows[i].name;
    }

    EXPECT_EQ (parameters.getLast()->getName (100), "Bypass");
    EXPECT_EQ (parameters[0]->getLabel(), "%");

    // The texts of set values, as the Linux build shows them.
    ASSERT_TRUE (CrossPlatformCase::apply (*plugin, CrossPlatformCase::processingSettings));
    // Reads the values back from the same instance that was just set; an empty result means that
    // no setting differs.
    EXPECT_EQ (CrossPlatformCase::mismatches (*plugin, CrossPlatformCase::processingSettings), "");
}

TEST (WindowsHost, ProcessesAudioAsTheLinuxBuildDoes)
{
    // The reference is read first, so a missing Linux run is reported as such and not as a
    // difference in length.
    const auto reference = CrossPlatformCase::readFloats (sharedDir.getChildFile (CrossPlatformCase::linuxOutput));
    ASSERT_FALSE (reference.empty()) << "no Linux output in " << sharedDir.getFullPathName().toStdString();

    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (CrossPlatformCase::apply (*plugin, CrossPlatformCase::processingSettings));
    const auto output = CrossPlatformCase::render (*plugin);
    // Saved before the comparisons, so the Windows samples are on disk for study even when an
    // assertion below ends the test.
    CrossPlatformCase::writeFloats (sharedDir.getChildFile (CrossPlatformCase::windowsOutput), output);
    ASSERT_EQ (output.size(), reference.size());

    double largest = 0.0, peak = 0.0;
    size_t differing = 0;

    for (size_t i = 0; i < output.size(); ++i)
    {
        // A NaN would slip through the maximum below: every comparison with it is false, so
        // std::max would keep the old value and the largest difference would look small.
        ASSERT_TRUE (std::isfinite (output[i])) << "sample " << i;
        const auto difference = std::abs ((double) output[i] - (double) reference[i]);
        largest = std::max (largest, difference);
        peak = std::max (peak, std::abs ((double) reference[i]));
        // Compares the floats exactly, so this counts deviations far below the tolerance too; it
        // is only reported, not tested.
        differing += output[i] != reference[i] ? 1 : 0;
    }

    std::cout << "Windows vs Linux output: largest difference " << largest << " over " << output.size() << " samples ("
              << differing << " not bit-identical), Linux peak " << peak << std::endl;
    RecordProperty ("largest_difference", juce::String (largest, 12).toStdString());
    EXPECT_GT (peak, 0.05); // the case really produces sound
    // The limit is an absolute sample difference: 1.0e-5 lies 100 dB below full scale.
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
    // Left in the shared directory for the reference host, whose check mode loads it and compares
    // the same windowsStateSettings.
    ASSERT_TRUE (file.replaceWithData (state.getData(), state.getSize()));

    // And it reads back here too.
    auto again = loadPlugin();
    // A second instance is needed here, because the first already holds these settings and would
    // match even if loading did nothing.
    ASSERT_NE (again, nullptr);
    again->setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (CrossPlatformCase::mismatches (*again, CrossPlatformCase::windowsStateSettings), "");
}

// Each state's picture on this screen against the Linux build's picture of the
// same state, taken by the reference host in the same run. A window that stays
// black, or keeps its first frame after the input, differs from it everywhere
// the state shows.
TEST (WindowsHostEditor, ShowsWhatTheLinuxBuildShows)
{
    // A difference of 2/255 still passes, while 3/255 counts as a pixel over the tolerance.
    constexpr int tolerance = 2; // in 1/255 steps
    DesktopScreen screen;
    ASSERT_TRUE (screen.isAvailable());
    const auto reference = [] (const EditorPictures::Case& c)
    { return EditorPictures::readPng (sharedDir.getChildFile (EditorPictures::pictureName ("linux", c))); };
    // The first case serves as the default look that the other cases are measured against.
    const auto linuxDefault = reference (EditorPictures::cases.front());
    ASSERT_TRUE (linuxDefault.isValid()) << "no Linux pictures in " << sharedDir.getFullPathName().toStdString();

    // The reference matters: the address test below recognises the first case by where it lies in
    // the array. With a copy, the default would be compared with itself and fail the demand for
    // more than 100 differing pixels.
    for (const auto& c : EditorPictures::cases)
    {
        SCOPED_TRACE (c.name);
        const auto linuxPicture = reference (c);
        ASSERT_TRUE (linuxPicture.isValid());

        // Each state must show something the default does not, or matching it proves nothing.
        if (&c != &EditorPictures::cases.front())
            EXPECT_GT (EditorPictures::compare (linuxPicture, linuxDefault, tolerance).pixelsOverTolerance, 100);

        auto plugin = loadPlugin();
        ASSERT_NE (plugin, nullptr);
        // Passed to take as a test for a picture. The verdict does not rest on it, since the
        // returned picture is compared again below.
        const auto matches = [&] (const juce::Image& picture)
        { return EditorPictures::compare (picture, linuxPicture, tolerance).pixelsOverTolerance == 0; };
        const auto windowsPicture = EditorPictures::take (*plugin, c, screen, matches);
        ASSERT_TRUE (windowsPicture.isValid());
        EXPECT_EQ (windowsPicture.getBounds(), linuxPicture.getBounds());

        const auto difference = EditorPictures::compare (windowsPicture, linuxPicture, tolerance);
        // Both files are written whether the case passes or fails, as the expectation on the
        // pixels comes only afterwards.
        EditorPictures::writePng (windowsPicture, sharedDir.getChildFile (EditorPictures::pictureName ("windows", c)));
        EditorPictures::writePng (difference.picture,
                                  sharedDir.getChildFile (juce::String ("difference-editor-") + c.name + ".png"));

        std::cout << "editor picture '" << c.name << "': largest difference " << difference.largest << "/255, "
                  << difference.pixelsDiffering << " of " << linuxPicture.getWidth() * linuxPicture.getHeight()
                  << " pixels differ, " << difference.pixelsOverTolerance << " by more than " << tolerance << std::endl;
        EXPECT_EQ (difference.pixelsOverTolerance, 0) << "largest difference " << difference.largest;

        if (c.interaction == EditorPictures::Interaction::dragWidthThenClickMonoBelow)
        {
            // The input reached the plug-in as edits, as a host records them.
            EXPECT_EQ (EditorPictures::inputMismatches (*plugin), "");
        }
    }
}

TEST (WindowsHostEditor, OpensAndClosesRepeatedlyWhileAudioRuns)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    plugin->enableAllBuses();
    // Preparation has to be complete before the AudioThread below starts to use the plug-in.
    plugin->prepareToPlay (CrossPlatformCase::sampleRate, CrossPlatformCase::blockSize);

    // Overwritten at each opening, so after the loop it describes the last one.
    ProcessCensus whileOpen;
    // One full life of an editor: create, show, count, take down. A failed ASSERT inside leaves
    // only this lambda, and the test itself carries on.
    const auto openShowAndClose = [&plugin, &whileOpen] (int showMs)
    {
        // The caller owns the editor that createEditorIfNeeded returns, and it has to be gone
        // before the plug-in is.
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getWidth(), 750);
        EXPECT_EQ (editor->getHeight(), 730);

        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
        EditorPictures::pump (showMs);
        EXPECT_TRUE (editor->isShowing());
        // Counted while the editor is still on the desktop, since removing it takes its window
        // away.
        whileOpen = takeCensus();

        editor->removeFromDesktop();
        editor.reset();
        EditorPictures::pump (100);
    };

    {
        // The enclosing block ends this object's life before releaseResources is called, so the
        // plug-in is not released under a running audio thread.
        AudioThread audio (*plugin, CrossPlatformCase::blockSize, CrossPlatformCase::fillInput, 5);

        // The first opening starts what lives as long as the plug-in's module
        // (its message window, the framework's shared threads); count after it.
        openShowAndClose (300);
        const auto before = takeCensus();
        const auto processorBefore = processorSecondsUsed();
        const auto wallBefore = juce::Time::getMillisecondCounterHiRes();

        for (int opening = 0; opening < 10; ++opening)
            openShowAndClose (500);

        // Processor seconds divided by elapsed seconds: 1.5 s used over 6 s gives 0.25, printed as
        // 25 %. Several busy threads can push it above 1.
        const auto processorShare = (processorSecondsUsed() - processorBefore) /
                                    ((juce::Time::getMillisecondCounterHiRes() - wallBefore) * 0.001);
        // Gives windows and threads that end with a delay time to go before the last count.
        EditorPictures::pump (500);
        const auto after = takeCensus();

        std::cout << "ten openings with audio running: " << before.threads << " -> " << after.threads << " threads, "
                  << before.windows << " -> " << after.windows << " windows (" << whileOpen.threads << " threads, "
                  << whileOpen.windows << " windows while open), process used " << processorShare * 100.0
                  << " % of one processor" << std::endl;
        RecordProperty ("processor_percent", juce::String (processorShare * 100.0, 1).toStdString());
        // Fewer is acceptable, more is not. Ten openings make a leak plain: one thread left behind
        // each time would raise the count by ten.
        EXPECT_LE (after.threads, before.threads);
        EXPECT_LE (after.windows, before.windows);
        EXPECT_GT (whileOpen.windows, before.windows); // the census does see the editor's windows
        // Shows that audio kept running during the openings; with a stalled thread the test would
        // say nothing about the two together.
        EXPECT_GT (audio.blocksProcessed(), 100);
    }

    plugin->releaseResources();
}

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    // Lives in main, around the whole run, so JUCE's message handling is not torn down and rebuilt
    // between tests.
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
