// skellvane-figures OUTDIR BENCHMARK_JSON CORPUS_MANIFEST: draws the manual's pictures
// from the real plug-in (its window, and curves measured through its processor or taken
// from its engine) and writes the measured numbers the manual quotes into
// OUTDIR/figures.cmake, with the CPU cost taken from the benchmark program's JSON output
// and the figures about music from the corpus scripts/music-corpus made.

#include "ControlCurves.h"
#include "CorpusFigures.h"
#include "CpuAndRates.h"
#include "DemoClip.h"
#include "FigurePage.h"
#include "Numbers.h"
#include "ProductFacts.h"
#include "WindowPictures.h"

#include <iostream>
#include <stdexcept>

namespace
{
// Produces every output in one pass and returns 0, or 1 as soon as a file cannot be written;
// exceptions pass through to main. figures.cmake comes last, because cmakeScript only holds what
// has been recorded by then. A run that stops early may therefore leave new pictures beside a
// figures.cmake from an earlier run.
int run (const juce::File& folder, const juce::File& benchmarkJson, const juce::File& corpusManifest)
{
    if (! folder.createDirectory())
    {
        std::cerr << "skellvane-figures: cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    Numbers numbers;
    // One demo clip serves the window pictures, the curves and the corpus figures, so they all
    // show the same material.
    const auto clip = DemoClip::generate();

    const struct
    {
        const char* file;
        const char* macro;
        bool rainbow;
    } windows[] = {
        { "window-brenmor-0.png", "0", false },
        { "window-brenmor-50.png", "50", false },
        { "window-brenmor-100.png", "100", false },
        { "window-rainbow.png", "50", true },
    };

    // juce::Image shares its pixels when copied, so keeping the snapshots for the eye figure costs
    // no second rendering.
    std::vector<std::pair<juce::String, juce::Image>> eyes;

    for (const auto& window : windows)
    {
        const auto snapshot = WindowPictures::windowSnapshot (clip, window.macro, window.rainbow);

        if (! FigurePage::writePng (snapshot, folder.getChildFile (window.file)))
            return 1;

        // The rainbow window is written to disk but kept out of the eye figure, which compares
        // BRENMOR 0, 50 and 100 alone.
        if (! window.rainbow)
            eyes.push_back ({ "BRENMOR " + juce::String (window.macro) + "%", snapshot });
    }

    if (! FigurePage::writePng (WindowPictures::eyeFigure (eyes), folder.getChildFile ("eye-brenmor.png")))
        return 1;

    ProductFacts::recordFacts (numbers);
    ControlCurves::recordPhaseSafety (numbers);
    ControlCurves::measureWidthAndRainbow (numbers, clip);
    ControlCurves::measureMonoBelowAtFullMacro (numbers);
    CpuAndRates::measureRatesAndLatency (numbers);
    CpuAndRates::recordCpuCost (numbers, benchmarkJson);

    // demoChange goes through demoWidthFigure before measureCorpus takes it, so these two calls
    // must stay in this order.
    FigurePage::Curve demoChange;
    const auto demoWidth = ControlCurves::demoWidthFigure (numbers, clip, demoChange);
    std::vector<std::pair<juce::String, juce::Image>> corpusPictures;
    CorpusFigures::measureCorpus (numbers, corpusManifest, folder, clip, demoChange, corpusPictures);

    for (const auto& [file, picture] : corpusPictures)
        if (! FigurePage::writePng (picture, folder.getChildFile (file)))
            return 1;

    // The chain stops at the first picture that fails. The drawing functions are handed numbers
    // too, so they have to run before cmakeScript turns it into text.
    if (! FigurePage::writePng (ControlCurves::sideGainFigure (numbers),
                                folder.getChildFile ("side-gain-by-band.png")) ||
        ! FigurePage::writePng (demoWidth, folder.getChildFile ("demo-width.png")) ||
        ! FigurePage::writePng (ControlCurves::phaseRiskFigure (numbers, clip),
                                folder.getChildFile ("wide-mix-mono.png")) ||
        ! FigurePage::writePng (ControlCurves::monoBelowFigure (numbers), folder.getChildFile ("mono-below.png")) ||
        ! FigurePage::writePng (ControlCurves::outputStageFigure (numbers),
                                folder.getChildFile ("glue-and-saturation.png")))
        return 1;

    if (! folder.getChildFile ("figures.cmake").replaceWithText (numbers.cmakeScript()))
    {
        std::cerr << "skellvane-figures: cannot write figures.cmake\n";
        return 1;
    }

    std::cout << "wrote figures.cmake\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    // JUCE's windows and images need its GUI set up, so this object is made before run and
    // outlives everything run creates.
    juce::ScopedJuceInitialiser_GUI juce;

    // Three arguments plus the program name. Wrong usage exits with 2, a failed run with 1.
    if (argc != 4)
    {
        std::cerr << "usage: skellvane-figures OUTDIR BENCHMARK_JSON CORPUS_MANIFEST\n";
        return 2;
    }

    try
    {
        const auto here = juce::File::getCurrentWorkingDirectory();
        // getChildFile resolves a relative path against the working directory and takes an
        // absolute one as it is.
        return run (here.getChildFile (juce::String::fromUTF8 (argv[1])),
                    here.getChildFile (juce::String::fromUTF8 (argv[2])),
                    here.getChildFile (juce::String::fromUTF8 (argv[3])));
    }
    catch (const std::exception& error)
    {
        std::cerr << "skellvane-figures: " << error.what() << "\n";
        return 1;
    }
}
