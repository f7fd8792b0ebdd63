#pragma once

#include <QString>

// The folder of the running executable, symbolic links resolved, without a
// trailing '/' (except the root); empty when it cannot be read. Set at start.
extern QString exepath;

QString LIB_ExecutableFolder();
