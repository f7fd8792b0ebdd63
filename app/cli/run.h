#pragma once

#include "console.h"

#include <QStringList>

// Whether the arguments, the program's name first, ask for the command line:
// any option of the form --name does. Plain words and the toolkit's
// single-dash options (-session, -platform, ...) leave the window to start.
bool CLI_Selected(int argc, const char* const* argv);

// Runs the program from its arguments, its own name first, without a window:
// returns the exit status, 0 when all went well, 1 when the work failed and 2
// for bad usage.
int CLI_Main(const QStringList& arguments, ClosedStreams closed);
