// What a host does at once, under ThreadSanitizer: an audio thread runs processBlock
// without pause while the message thread automates every parameter, saves and loads
// states, opens and closes the editor, lets its frame clock run and takes the input
// peak. Besides the sanitizer's own race reports the run checks three things the
// sanitizer cannot see: every peak taken on the message thread is one the audio
// thread published (none torn or made up), no published peak goes missing between
// two takes, and no parameter change is lost or made behind the host's back.
//
// The message thread is JUCE's: the test runs the framework's own dispatch loop,
// so the editor's 33 ms timer, the attachments' updates and the window's painting
// all happen as in a host. The host's actions come from a 1 ms timer on the same
// loop; they call the editor's frame clock directly as well, to take peaks far more
// often than the editor's own timer does.
//
//   SKELLVANE_STRESS_SECONDS   length of the busy phase, 6 s unless set
//   SKELLVANE_STRESS_RACE=1    adds a deliberate race, which the sanitizer must report

#include "StressSupport.h"
#include "editor/CorvalenAudioProcessorEditor.h"
#include "processor/CorvalenAudioProcessor.h"
#include "support/ConsoleX11.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define SKELLVANE_UNDER_THREAD_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define SKELLVANE_UNDER_THREAD_SANITIZER 1
#endif
#if ! defined(SKELLVANE_UNDER_THREAD_SANITIZER)
#error "The thread stress test is built by the tsan preset, with -fsanitize=thread on every target"
#endif

namespace
{
using namespace StressSupport;

constexpr double sampleRateHz = 48000.0;
constexpr int blockFrames = 256;
constexpr float noiseLevel = 0.25f;
constexpr std::size_t peakLogCapacity = std::size_t (1) << 22;
constexpr double drainSeconds = 0.3;
constexpr int minimumRounds = 4;
constexpr double hardLimitSeconds = 240.0;
constexpr auto audioStallLimit = std::chrono::seconds (10);

// A count of violations of one invariant and the first one in words.
struct Finding
{
    int count = 0;
    std::string first;

    void add (const std::string& what)
    {
        if (count++ == 0)
            first = what;
    }
};

std::string describe (const ParameterValues& values)
{
    std::ostringstream out;

    for (std::size_t i = 0; i < values.size(); ++i)
        out << parameterIds[i] << "=" << values[i] << " ";

    return out.str();
}

//==============================================================================
// The host's audio thread. Block k carries noise below noiseLevel and one sample
// at a peak no other block has: even blocks on a high ramp, odd blocks on a low
// ramp that stays below every high one. Each ramp rises, so the log holds two
// sorted runs; and a block never has the highest peak of its neighbourhood twice
// in a row, so a publish that overwrote instead of raising would show. The
// thread records each peak in a lock-free log before it hands the block over.
class AudioThread
{
public:
    explicit AudioThread (CorvalenAudioProcessor& p)
        : processor (p)
        , peakLog (peakLogCapacity)
    {
    }

    ~AudioThread() { stop(); }

    void start()
    {
        thread = std::thread ([this] { run(); });
    }

    void stop()
    {
        stopRequested.store (true, std::memory_order_release);

        if (thread.joinable())
            thread.join();
    }

    static float peakForBlock (std::size_t block) noexcept
    {
        const auto position = (float) ((double) block / (double) peakLogCapacity);
        return (block & 1) == 0 ? 0.6f + 0.39f * position : 0.3f + 0.29f * position;
    }

    std::size_t completedBlocks() const noexcept { return completed.load (std::memory_order_acquire); }
    int nonFiniteOutputSamples() const noexcept { return nonFiniteOutputs.load (std::memory_order_acquire); }
    bool peaksFollowedTheirRamps() const noexcept { return ! peakOrderBroken.load (std::memory_order_acquire); }

    // The highest peak of the blocks in [first, end), all counted by completedBlocks().
    float highestPeak (std::size_t first, std::size_t end) const noexcept
    {
        return *std::max_element (peakLog.begin() + (std::ptrdiff_t) first, peakLog.begin() + (std::ptrdiff_t) end);
    }

    // Whether value is the peak of a published block. Call it after taking value
    // from inputPeak: the take orders the log entry before this read.
    bool wasPublished (float value) const noexcept
    {
        return publishedBlockWith (value, [] (float peak) { return peak; });
    }

    // Whether levelDb is the level in decibels of a published peak, as the editor's
    // lamps compute it.
    bool wasPublishedLevel (float levelDb) const noexcept
    {
        return publishedBlockWith (levelDb, [] (float peak) { return 20.0f * std::log10 (peak); });
    }

private:
    // Binary search of each ramp (even and odd blocks) for a block whose peak maps
    // to key; the mapping must keep the order.
    template <typename Mapping> bool publishedBlockWith (float key, Mapping mapping) const noexcept
    {
        const auto count = published.load (std::memory_order_acquire);

        for (std::size_t parity = 0; parity < 2; ++parity)
        {
            std::size_t low = 0;
            std::size_t high = count > parity ? (count - parity + 1) / 2 : 0; // entries of this parity

            while (low < high)
            {
                const auto middle = low + (high - low) / 2;

                if (mapping (peakLog[2 * middle + parity]) < key)
                    low = middle + 1;
                else
                    high = middle;
            }

            const auto entries = count > parity ? (count - parity + 1) / 2 : 0;

            // A mapping through log10 may map neighbours to the same level: look a
            // little either side of the insertion point.
            for (auto i = low >= 2 ? low - 2 : 0; i < std::min (entries, low + 3); ++i)
                if (mapping (peakLog[2 * i + parity]) == key)
                    return true;
        }

        return false;
    }

    void run()
    {
        juce::AudioBuffer<float> buffer (2, blockFrames);
        juce::MidiBuffer midi;
        Xorshift random (0x5eedu);
        std::array<float, 2> previousOfParity { 0.0f, 0.0f };

        for (std::size_t block = 0; block < peakLog.size(); ++block)
        {
            if (stopRequested.load (std::memory_order_acquire))
                break;

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockFrames; ++i)
                    buffer.setSample (channel, i, noiseLevel * random.bipolar());

            const auto target = peakForBlock (block);
            buffer.setSample (random.between (0, 1), random.between (0, blockFrames - 1),
                              random.chance (0.5f) ? target : -target);

            // What processBlock will see as this block's peak.
            const auto peak =
                std::max (buffer.getMagnitude (0, 0, blockFrames), buffer.getMagnitude (1, 0, blockFrames));
            auto& previous = previousOfParity[block & 1];

            if (! (peak > previous) || ((block & 1) == 1 && ! (peak < peakForBlock (0))))
                peakOrderBroken.store (true, std::memory_order_release);

            previous = peak;
            peakLog[block] = peak;
            published.store (block + 1, std::memory_order_release);

            processor.processBlock (buffer, midi);

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockFrames; ++i)
                    if (! std::isfinite (buffer.getSample (channel, i)))
                        nonFiniteOutputs.fetch_add (1, std::memory_order_acq_rel);

            completed.store (block + 1, std::memory_order_release);
        }
    }

    CorvalenAudioProcessor& processor;
    std::vector<float> peakLog;
    std::atomic<std::size_t> published { 0 };
    std::atomic<std::size_t> completed { 0 };
    std::atomic<int> nonFiniteOutputs { 0 };
    std::atomic<bool> peakOrderBroken { false };
    std::atomic<bool> stopRequested { false };
    std::thread thread;
};

//==============================================================================
// The host's message-thread side, one step per tick of a 1 ms timer.
class HostSession : private juce::Timer
{
public:
    HostSession (CorvalenAudioProcessor& p, AudioThread& a, double busySeconds)
        : processor (p)
        , audio (a)
        , busyUntil (juce::Time::getMillisecondCounterHiRes() + 1000.0 * busySeconds)
        , hardLimit (busyUntil + 1000.0 * hardLimitSeconds)
        , haveDisplay (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
    {
        expected = rawValuesOf (processor);

        const auto golden = juce::File (SKELLVANE_TEST_DATA_DIR).getChildFile ("state-1.0.5.bin");
        SavedState released;

        if (golden.loadFileAsData (released.blob) && valuesInState (released.blob, released.values))
            savedStates.push_back (released);
        else
            stateFindings.add ("could not read " + golden.getFullPathName().toStdString());
    }

    ~HostSession() override
    {
        stopTimer();
        closeEditor();
    }

    void begin() { startTimer (1); }

    bool ranOnDesktop() const noexcept { return haveDisplay; }

    Finding tornPeaks, lostPeaks, editorReadings, parameterFindings, stateFindings, audioFindings;
    ParameterValues expected {};
    int steps = 0;
    int editorsOpened = 0;
    int windowsOpened = 0;
    int statesSaved = 0;
    int statesLoaded = 0;
    int editorTicks = 0;

private:
    struct SavedState
    {
        juce::MemoryBlock blob;
        ParameterValues values {};
    };

    void timerCallback() override
    {
        if (! draining)
        {
            busyStep();

            const auto now = juce::Time::getMillisecondCounterHiRes();

            // The busy phase lasts its time and at least a few rounds of everything,
            // however slow the machine; past the hard limit the run is void.
            if (now >= hardLimit)
                audioFindings.add ("the busy phase did not get through its rounds of host actions in time");

            if ((now >= busyUntil && didEnoughRounds()) || now >= hardLimit)
            {
                closeEditor();
                draining = true;
                drainUntil = juce::Time::getMillisecondCounterHiRes() + 1000.0 * drainSeconds;
            }

            return;
        }

        // Let every pending timer and asynchronous update run with nothing new
        // coming in: none of them may change a parameter.
        checkParametersUnchanged ("while the message loop drained");

        if (juce::Time::getMillisecondCounterHiRes() >= drainUntil)
        {
            stopTimer();
            juce::MessageManager::getInstance()->stopDispatchLoop();
        }
    }

    bool didEnoughRounds() const noexcept
    {
        return editorsOpened >= minimumRounds && statesLoaded >= minimumRounds &&
               (windowsOpened >= minimumRounds / 2 || ! haveDisplay);
    }

    void busyStep()
    {
        ++steps;

        // Only the host's calls below and the user's edits move parameters;
        // anything else since the last step changed one behind the host's back.
        checkParametersUnchanged ("between two host steps");
        automateSome();

        if (steps % 16 == 0)
            saveState();

        if (steps % 23 == 0)
            loadState();

        scheduleEditor();

        if (editor != nullptr)
        {
            if (random.chance (0.25f))
                userMovesAControl();

            runFrameClock();

            if (editor->isOnDesktop() && random.chance (0.1f))
                editor->repaint();
        }

        takePeaks();

        // The self-check of the build (SKELLVANE_STRESS_RACE set): a read of engine
        // state that the audio thread writes without synchronisation. The sanitizer
        // must report it, which proves that the product code is instrumented too.
        // The correlation is written with every block the engine runs; a smoothed
        // control is not, since settled smoothers are skipped.
        if (readUnsynchronisedEngineState)
            unsynchronisedSink = processor.engine.correlation;
    }

    void checkParametersUnchanged (const char* when)
    {
        const auto now = rawValuesOf (processor);

        if (now != expected)
        {
            parameterFindings.add (std::string ("parameters changed ") + when + ": " + describe (now) + "instead of " +
                                   describe (expected));
            expected = now;
        }
    }

    void automateSome()
    {
        for (int i = 0; i < numParameters; ++i)
        {
            if (! random.chance (0.5f))
                continue;

            auto normalised = random.unit();

            if (random.chance (0.05f))
                normalised = random.chance (0.5f) ? 0.0f : 1.0f;

            expected[(std::size_t) i] = automate (processor, i, normalised);
        }
    }

    void saveState()
    {
        SavedState saved;
        processor.getStateInformation (saved.blob);
        ++statesSaved;

        if (! valuesInState (saved.blob, saved.values))
        {
            stateFindings.add ("a state saved while audio ran does not read back");
            return;
        }

        if (saved.values != expected)
            stateFindings.add ("saved " + describe (saved.values) + "while the parameters held " + describe (expected));

        if (savedStates.size() < 8)
            savedStates.push_back (saved);
        else
            savedStates[(std::size_t) random.between (1, 7)] = saved;
    }

    void loadState()
    {
        if (savedStates.empty())
            return;

        const auto& state = savedStates[(std::size_t) random.between (0, (int) savedStates.size() - 1)];
        processor.setStateInformation (state.blob.getData(), (int) state.blob.getSize());
        ++statesLoaded;
        expected = state.values;
        checkParametersUnchanged ("by a state load (the state's values)");
    }

    // The editor comes and goes all the time: closed for a while, then open off
    // screen for a while, closed again, then open in a window. A window is painted
    // on the message thread, which under the sanitizer is slow, so its time is
    // limited by the clock instead of by a number of steps.
    void scheduleEditor()
    {
        const auto now = juce::Time::getMillisecondCounterHiRes();

        if (editor == nullptr)
        {
            if (++stepsInEditorPhase >= closedSteps)
            {
                openEditor (haveDisplay && ++editorPhases % 2 == 0);
                stepsInEditorPhase = 0;
                editorOpenedAtMs = now;
            }

            return;
        }

        const auto overdue =
            editor->isOnDesktop() ? now - editorOpenedAtMs >= windowOpenMs : ++stepsInEditorPhase >= offScreenSteps;

        if (overdue)
        {
            closeEditor();
            stepsInEditorPhase = 0;
        }
    }

    void openEditor (bool inWindow)
    {
        editor.reset (dynamic_cast<CorvalenAudioProcessorEditor*> (processor.createEditorIfNeeded()));

        if (editor == nullptr)
        {
            parameterFindings.add ("createEditorIfNeeded gave no CorvalenAudioProcessorEditor");
            return;
        }

        ++editorsOpened;

        if (inWindow)
        {
            ++windowsOpened;
            editor->setTopLeftPosition (0, 0);
            editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
            editor->setVisible (true);
        }

        // Building the editor must not move a parameter either.
        checkParametersUnchanged ("by opening the editor");
    }

    void closeEditor()
    {
        if (editor == nullptr)
            return;

        if (editor->isOnDesktop())
            editor->removeFromDesktop();

        // As a host's wrapper does: the processor forgets the editor before it goes.
        processor.editorBeingDeleted (editor.get());
        editor.reset();
        checkParametersUnchanged ("by closing the editor");
    }

    // A user turns a knob or the slider, or clicks the rainbow, through the editor.
    void userMovesControl (juce::Slider& slider, int parameterIndex)
    {
        const auto low = slider.getMinimum();
        const auto high = slider.getMaximum();
        slider.setValue (low + (high - low) * random.unit(), juce::sendNotificationSync);
        expected[(std::size_t) parameterIndex] = rawValueOf (processor, parameterIndex);
    }

    void userMovesAControl()
    {
        std::vector<juce::Component*> controls;

        for (auto* child : editor->getChildren())
            if (dynamic_cast<juce::Slider*> (child) != nullptr || dynamic_cast<juce::Button*> (child) != nullptr)
                controls.push_back (child);

        if (controls.empty())
            return;

        auto* control = controls[(std::size_t) random.between (0, (int) controls.size() - 1)];

        if (auto* button = dynamic_cast<juce::Button*> (control))
        {
            button->setToggleState (! button->getToggleState(), juce::sendNotificationSync);
            expected[1] = rawValueOf (processor, 1);
            return;
        }

        auto& slider = *dynamic_cast<juce::Slider*> (control);
        const auto name = slider.getName();

        if (name == "macro")
            return userMovesControl (slider, 0);

        if (slider.getSliderStyle() == juce::Slider::LinearHorizontal)
            return userMovesControl (slider, 8);

        for (int i = 0; i < numParameters; ++i)
            if (name == parameterIds[(std::size_t) i])
                return userMovesControl (slider, i);
    }

    // One tick of the editor's frame clock, outside its own timer. The lamps take
    // the peak's level whenever it reaches their current level, and the peaks rise
    // from block to block; so after a tick the lamp level is either the level of a
    // published peak or one that fell from the level before.
    void runFrameClock()
    {
        const auto before = editor->getLevelLamps().levelDb;
        editor->advanceFrameClock();
        ++editorTicks;
        const auto after = editor->getLevelLamps().levelDb;

        if (! (after <= before || audio.wasPublishedLevel (after)))
            editorReadings.add ("the lamps rose to " + std::to_string (after) + " dB, the level of no published peak");

        const auto correlation = editor->getShownCorrelation();

        if (! (correlation >= -1.0f && correlation <= 1.0f))
            editorReadings.add ("the read-out shows correlation " + std::to_string (correlation));

        const auto openness = editor->getEyeOpenness();

        if (! (openness >= 0.0f && openness <= 1.0f))
            editorReadings.add ("the eye shows openness " + std::to_string (openness));
    }

    // Two takes of the peak with at least three blocks completed in between. The
    // first may be 0 (the editor may just have taken it). Every block after the
    // one running during the first take and before the second published in
    // between, so the second must be a published peak no lower than theirs.
    void takePeaks()
    {
        const auto first = processor.inputPeak.exchange (0.0f);

        if (first != 0.0f && ! audio.wasPublished (first))
            tornPeaks.add ("took " + std::to_string (first) + ", the peak of no published block");

        const auto completedAfterFirst = audio.completedBlocks();
        const auto waitStart = std::chrono::steady_clock::now();

        while (audio.completedBlocks() < completedAfterFirst + 3)
        {
            if (std::chrono::steady_clock::now() - waitStart > audioStallLimit)
            {
                audioFindings.add ("the audio thread completed no block for 10 s");
                return;
            }

            std::this_thread::yield();
        }

        const auto completedBeforeSecond = audio.completedBlocks();
        const auto second = processor.inputPeak.exchange (0.0f);

        if (! audio.wasPublished (second))
            tornPeaks.add ("took " + std::to_string (second) + ", the peak of no published block");

        const auto highestBetween = audio.highestPeak (completedAfterFirst + 1, completedBeforeSecond);

        if (second < highestBetween)
            lostPeaks.add ("took " + std::to_string (second) + " though a block with peak " +
                           std::to_string (highestBetween) + " had published since the previous take");
    }

    CorvalenAudioProcessor& processor;
    AudioThread& audio;
    const double busyUntil;
    const double hardLimit;
    double drainUntil = 0.0;
    bool draining = false;
    const bool haveDisplay;
    static constexpr int closedSteps = 30;
    static constexpr int offScreenSteps = 60;
    static constexpr double windowOpenMs = 600.0;
    int stepsInEditorPhase = 0;
    int editorPhases = 0;
    double editorOpenedAtMs = 0.0;
    std::unique_ptr<CorvalenAudioProcessorEditor> editor;
    std::vector<SavedState> savedStates;
    Xorshift random { 0xc0ffeeu };
    const bool readUnsynchronisedEngineState = environmentNumber ("SKELLVANE_STRESS_RACE", 0.0) != 0.0;
    volatile float unsynchronisedSink = 0.0f;
};

void expectNone (const Finding& finding, const char* invariant)
{
    EXPECT_EQ (finding.count, 0) << invariant << ": " << finding.first;
}

TEST (ThreadStress, AudioThreadAgainstAHostsMessageThread)
{
    CorvalenAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (sampleRateHz, blockFrames);
    processor.prepareToPlay (sampleRateHz, blockFrames);

    AudioThread audio (processor);
    HostSession session (processor, audio, environmentNumber ("SKELLVANE_STRESS_SECONDS", 6.0));

    audio.start();
    session.begin();
    juce::MessageManager::getInstance()->runDispatchLoop();
    audio.stop();

    std::printf ("%d host steps, %zu audio blocks, %d editors opened (%d in a window%s), %d frame-clock ticks, "
                 "%d states saved, %d loaded\n",
                 session.steps, audio.completedBlocks(), session.editorsOpened, session.windowsOpened,
                 session.ranOnDesktop() ? "" : "; no display", session.editorTicks, session.statesSaved,
                 session.statesLoaded);

    expectNone (session.tornPeaks, "peak taken by the host that no block published");
    expectNone (session.lostPeaks, "published peak missing from the next take");
    expectNone (session.editorReadings, "editor reading of the audio thread's values");
    expectNone (session.parameterFindings, "parameter change lost or made behind the host's back");
    expectNone (session.stateFindings, "state saved or loaded while audio ran");
    expectNone (session.audioFindings, "audio thread");
    EXPECT_TRUE (audio.peaksFollowedTheirRamps())
        << "the test's block peaks left their ramps; its peak checks are void";
    EXPECT_EQ (audio.nonFiniteOutputSamples(), 0) << "processBlock produced NaN or infinity from noise";

    // The audio thread has stopped; one more block carries the last values the
    // host set into the engine's control targets.
    EXPECT_EQ (rawValuesOf (processor), session.expected);
    juce::AudioBuffer<float> buffer (2, blockFrames);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    EXPECT_EQ (targetMismatch (processor.engine, session.expected), "");
}
} // namespace

int main (int argc, char** argv)
{
    prepareXlibForConsoleHost();
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
