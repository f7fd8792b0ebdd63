#pragma once

#include "expected.h"

#include <QString>

// <per-user data folder>/QUORV/QUORV.JS; empty when that folder is unknown
// (no home, or a relative XDG_DATA_HOME, which the XDG rules call invalid).
QString LIB_UserLibraryPath();

// A library file's bytes up to the first NUL, decoded, or why nothing could be
// read. A file of 2 GiB or more is not read.
Expected<QString, QString> LIB_ReadLibraryFile(const QString& path);

// What the Library page shows while it is empty: where the library file is,
// as the user would type it ("~" for the home folder). Empty when unknown.
QString LIB_EmptyLibraryNote();

// Creates the QUORV folder when absent and returns the library text: the
// file's bytes up to the first NUL, decoded; empty when there is none.
QString LIB_LoadUserLibrary();
