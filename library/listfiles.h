#pragma once

#include "expected.h"
#include "text8bit.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct ListScan {
    QStringList names; // one empty item when no list file was found
    int defaultIndex;  // the last "MATH.FNC" in any case, else 0
    // The names' own bytes, one per item (empty for the empty item): a name
    // that is not valid UTF-8 is shown decoded but opened by these.
    QList<QByteArray> files;
};

// The *.FNC entries of the folder, in directory order, hidden names skipped.
// An empty folder path has no list files.
ListScan LIB_ScanListFiles(const QString& folder);

// The scan's choice among directory entry names given in directory order.
ListScan LIB_ListFilesAmong(const QList<QByteArray>& entryNames);

// The index of the item named `name`: the same name, else the first that
// differs only in the case of letters; -1 when there is none.
qsizetype LIB_FindListFile(const ListScan& scan, const QString& name);

// The entries of the list file in `folder` named by its own bytes, as
// ListScan::files holds them, or why the file could not be opened.
Expected<QStringList, QString> LIB_ReadListFile(const QString& folder, const QByteArray& fileName);

// The items of the list file in `folder` named by its own bytes, as
// ListScan::files holds them: its entries, or one empty item when it gave
// none or cannot be opened.
QStringList LIB_FunctionItems(const QString& folder, const QByteArray& fileName);

// The entries that a list file's bytes give, by the text-mode line rule.
QStringList LIB_ListEntries(const QByteArray& bytes);
