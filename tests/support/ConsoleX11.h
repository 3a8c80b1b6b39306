#pragma once

// A console test program that opens windows has to prepare Xlib the way a GUI
// application's start-up does: thread-safe before anything touches X, and an
// error handler that reports instead of ending the process (windows without a
// window manager, or already closed ones, raise harmless asynchronous errors).
void prepareXlibForConsoleHost();
