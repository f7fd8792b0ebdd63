#pragma once

#include "options.h"

#include <QString>
#include <QStringList>

struct CliParsed {
    CliOptions options;
    QString problem; // bad usage, said in one line; empty when the options are sound
};

// Reads the program's arguments, its own name first. Nothing else reads them.
CliParsed CLI_Parse(const QStringList& arguments);
