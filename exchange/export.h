#pragma once

#include "expected.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The save dialog's file types, the first chosen by default.
QStringList EXP_FileTypes();

// The 103 CR LF lines of the export of ret_1d, row `row` of the grid, in the
// given number format.
QByteArray EXP_ExportText(int formatIndex, int row);

// Writes the file: a new or replaced regular file atomically (in place only
// where its folder cannot take a temporary file), a pipe or device directly.
// Fails with EXP_WriteFailure's text.
Expected<void, QString> EXP_WriteFile(const QString& path, const QByteArray& content);

// The text of a failure to write the file, with its reason.
QString EXP_WriteFailure(const QString& path, const QString& reason);
