#pragma once

#include <locale.h>

// The "C" locale, made once and shared; numeric text is written and read in it
// whatever locale the process runs in.
locale_t CALC_CLocale();
