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
    static constexpr qsizetype PIECE_LIMIT = 32766;

    void Feed(QByteArrayView chunk);
    // True once a byte 0x1A was read: nothing after it counts.
    bool Ended() const { return endOfFile_; }
    // Ends the input and hands over the entries.
    QStringList Finish();

private:
    void Put(char byte);
    void EndPiece();

    QByteArray piece_;
    bool carriageReturnPending_ = false;
    bool endOfFile_ = false;
    QStringList entries_;
};
