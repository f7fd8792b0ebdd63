#pragma once

#include <QString>

// The three lines that open the history box: the product name, the legal
// notice and the build date, each ended by a line break.
QString APP_Banner();
