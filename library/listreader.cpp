#include "listreader.h"

#include "text8bit.h"

#include <utility>

namespace {
constexpr char endOfFileByte = 0x1A;
}

void ListEntryReader::feed(QByteArrayView chunk) {
    for (const char byte : chunk) {
        if (endOfFile)
            return;
        // A CR is known to be a line end only once the next byte is seen.
        if (carriageReturnPending) {
            carriageReturnPending = false;
            if (byte == '\n') {
                put('\n');
                continue;
            }
            put('\r');
        }
        if (byte == endOfFileByte)
            endOfFile = true;
        else if (byte == '\r')
            carriageReturnPending = true;
        else
            put(byte);
    }
}

QStringList ListEntryReader::finish() {
    if (carriageReturnPending) {
        carriageReturnPending = false;
        put('\r');
    }
    if (!piece.isEmpty())
        endPiece();
    endOfFile = true;
    return std::move(entries);
}

void ListEntryReader::put(char byte) {
    piece.append(byte);
    if (byte == '\n' || piece.size() == pieceLimit)
        endPiece();
}

void ListEntryReader::endPiece() {
    // Like strlen on the buffer: a NUL hides whatever follows it.
    const qsizetype nul = piece.indexOf('\0');
    QByteArrayView text(piece.constData(), nul < 0 ? piece.size() : nul);
    if (text.size() > 1) {
        if (text.back() == '\n')
            text.chop(1);
        entries.append(LIB_Decode8Bit(text));
    }
    piece.resize(0);
}
