#pragma once

#include "expected.h"
#include "options.h"

#include <QString>
#include <QStringList>

// Reads the program's arguments, its own name first. Nothing else reads them.
// Bad usage fails with one line that says what is wrong.
Expected<CliOptions, QString> CLI_Parse(const QStringList& arguments);
