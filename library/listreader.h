#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

// Splits a list file's bytes into entries exactly as reading it in the C
// library's text mode with fgets into a 32767-byte buffer does: CR LF reads as
// LF, a byte 0x1A ends the file, and a piece ends after an LF or 32766 bytes.
// The bytes may arrive in chunks of any size.
class ListEntryReader {
public:
    static constexpr qsizetype pieceLimit = 32766;

    void feed(QByteArrayView chunk);
    // True once a byte 0x1A was read: nothing after it counts.
    bool ended() const { return endOfFile; }
    // Ends the input and hands over the entries.
    QStringList finish();

private:
    void put(char byte);
    void endPiece();

    QByteArray piece;
    bool carriageReturnPending = false;
    bool endOfFile = false;
    QStringList entries;
};
