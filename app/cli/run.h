#pragma once

#include <QStringList>

// Runs the program from its arguments, its own name first, without a window:
// returns the exit status, 0 when all went well, 1 when the work failed and 2
// for bad usage.
int CLI_Main(const QStringList& arguments);
