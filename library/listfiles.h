#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct ListScan {
    QStringList names; // one empty item when no list file was found
    int defaultIndex;  // the last "MATH.FNC" in any case, else 0
};

// The *.FNC entries of the folder, in directory order, hidden names skipped.
ListScan LIB_ScanListFiles(const QString& folder);

// The items of the list file `name` in `folder`: its entries, or one empty
// item when it gave none or cannot be opened.
QStringList LIB_FunctionItems(const QString& folder, const QString& name);

// The entries that a list file's bytes give, by the text-mode line rule.
QStringList LIB_ListEntries(const QByteArray& bytes);

// 8-bit text: UTF-8 when valid, else Windows-1252.
QString LIB_Decode8Bit(const QByteArray& bytes);
