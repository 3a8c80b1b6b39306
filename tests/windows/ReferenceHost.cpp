// The Linux half of the cross-platform check (tests/windows/run-under-wine):
//   SkellvaneReferenceHost write BUNDLE DIR   renders the shared case with the Linux
//                                             bundle, saves its output, a state and the
//                                             editor's pictures the Windows test compares with
//   SkellvaneReferenceHost check BUNDLE DIR   loads the state the Windows build saved
#include "../support/ConsoleX11.h"
#include "CrossPlatformCase.h"
#include "EditorPictures.h"

#include <iostream>

namespace
{
// Returns 1 so that a caller can write return fail (...) and the value travels up through write or
// check to become main's exit code.
int fail (const juce::String& message)
{
    std::cerr << "SkellvaneReferenceHost: " << message << std::endl;
    return 1;
}

int writeEditorPictures (const juce::File& bundle, const juce::File& dir)
{
    DesktopScreen screen;

    if (! screen.isAvailable())
        return fail ("no X display with the XTest extension for the editor's pictures");

    for (const auto& c : EditorPictures::cases)
    {
        // Each picture gets an instance of its own, so settings and pointer input from one case
        // cannot show up in the next.
        juce::String error;
        auto plugin = CrossPlatformCase::load (bundle, error);

        if (plugin == nullptr)
            return fail ("cannot load an instance for the editor's pictures: " + error);

        const auto file = dir.getChildFile (EditorPictures::pictureName ("linux", c));

        if (! EditorPictures::writePng (EditorPictures::take (*plugin, c, screen), file))
            return fail ("cannot take or write " + file.getFullPathName());

        // Only this interaction is checked for the values it leaves behind. A drag that missed its
        // control would otherwise give a wrong reference picture that the Windows test then
        // compares against.
        if (c.interaction == EditorPictures::Interaction::dragWidthThenClickMonoBelow)
            if (const auto wrong = EditorPictures::inputMismatches (*plugin); wrong.isNotEmpty())
                return fail ("the pointer input left other values than the Windows test expects: " + wrong);
    }

    return 0;
}

int write (juce::AudioPluginInstance& plugin, const juce::File& bundle, const juce::File& dir)
{
    using namespace CrossPlatformCase;

    if (! apply (plugin, processingSettings))
        return fail ("a parameter of the shared case is missing");

    if (! writeFloats (dir.getChildFile (linuxOutput), render (plugin)))
        return fail ("cannot write " + dir.getChildFile (linuxOutput).getFullPathName());

    juce::String error;
    // The state comes from a second instance because the first already carries processingSettings;
    // here linuxStateSettings go onto a freshly loaded plug-in.
    auto fresh = load (bundle, error);

    if (fresh == nullptr || ! apply (*fresh, linuxStateSettings))
        return fail ("cannot load a second instance: " + error);

    juce::MemoryBlock state;
    fresh->getStateInformation (state);

    // An empty state counts as a failure here, since the Windows test insists on a size above
    // zero.
    if (state.isEmpty() || ! dir.getChildFile (linuxState).replaceWithData (state.getData(), state.getSize()))
        return fail ("cannot write the state");

    return writeEditorPictures (bundle, dir);
}

int check (juce::AudioPluginInstance& plugin, const juce::File& dir)
{
    using namespace CrossPlatformCase;
    juce::MemoryBlock state;

    // A missing file and an empty one end the same way, before anything reaches
    // setStateInformation.
    if (! dir.getChildFile (windowsState).loadFileAsData (state) || state.isEmpty())
        return fail ("no state from the Windows build in " + dir.getFullPathName());

    plugin.setStateInformation (state.getData(), (int) state.getSize());
    const auto wrong = mismatches (plugin, windowsStateSettings);

    if (wrong.isNotEmpty())
        return fail ("the Windows build's state loads wrongly: " + wrong);

    std::cout << "Linux build loads the Windows build's state: " << juce::numElementsInArray (windowsStateSettings)
              << " settings as saved" << std::endl;
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    // argv[1] is read only when it exists; without it the mode stays empty and the usage check
    // below turns it away.
    const juce::String mode = argc > 1 ? argv[1] : "";

    if (argc != 4 || (mode != "write" && mode != "check"))
    {
        std::cerr << "usage: SkellvaneReferenceHost write|check BUNDLE DIR" << std::endl;
        // Exit code 2 means wrong usage, while fail gives 1 for a run that went wrong.
        return 2;
    }

    prepareXlibForConsoleHost();
    // Declared before the plug-in instance, so it is destroyed after it and JUCE is still up while
    // the plug-in is torn down.
    juce::ScopedJuceInitialiser_GUI juce;
    // A relative argument is taken from the working directory; getChildFile keeps an absolute one
    // as it is.
    const juce::File bundle (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    const juce::File dir (juce::File::getCurrentWorkingDirectory().getChildFile (argv[3]));

    if (! dir.createDirectory())
        return fail ("cannot create " + dir.getFullPathName());

    juce::String error;
    auto plugin = CrossPlatformCase::load (bundle, error);

    if (plugin == nullptr)
        return fail (error);

    return mode == "write" ? write (*plugin, bundle, dir) : check (*plugin, dir);
}
