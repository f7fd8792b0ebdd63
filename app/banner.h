#pragma once

#include <QString>

// The product name and the legal notice, each line ended by a line break.
extern const char16_t prog_ver1[];
// The build date as the compiler states it ("Mar  2 2019"), with a line break.
extern const char prog_ver2[];

// The three lines that open the history box.
QString APP_Banner();
