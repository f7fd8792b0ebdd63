#pragma once

#include <QString>

// <per-user data folder>/QUORV/QUORV.JS
QString LIB_UserLibraryPath();

// Creates the QUORV folder when absent and returns the library text: the
// file's bytes up to the first NUL, decoded; empty when there is none.
QString LIB_LoadUserLibrary();
