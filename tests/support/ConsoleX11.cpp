#include "ConsoleX11.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <utility>

namespace
{
// Without a window manager JUCE's window-manager hints raise BadAtom errors by
// the dozen; report the first one and carry on.
int reportXError (Display*, XErrorEvent* event)
{
    static bool reported = false;

    if (! std::exchange (reported, true))
        std::fprintf (stderr, "X error %d (request %d) ignored; further X errors are not shown\n",
                      (int) event->error_code, (int) event->request_code);

    return 0;
}
} // namespace

void prepareXlibForConsoleHost()
{
    XInitThreads();
    XSetErrorHandler (reportXError);
}
