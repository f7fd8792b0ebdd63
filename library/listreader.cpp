#include "listreader.h"

#include "text8bit.h"

#include <utility>

namespace {
constexpr char END_OF_FILE_BYTE = 0x1A;
}

void ListEntryReader::Feed(QByteArrayView chunk) {
    for (const char byte : chunk) {
        if (endOfFile_)
            return;
        // A CR is known to be a line end only once the next byte is seen.
        if (carriageReturnPending_) {
            carriageReturnPending_ = false;
            if (byte == '\n') {
                Put('\n');
                continue;
            }
            Put('\r');
        }
        if (byte == END_OF_FILE_BYTE)
            endOfFile_ = true;
        else if (byte == '\r')
            carriageReturnPending_ = true;
        else
            Put(byte);
    }
}

QStringList ListEntryReader::Finish() {
    if (carriageReturnPending_) {
        carriageReturnPending_ = false;
        Put('\r');
    }
    if (!piece_.isEmpty())
        EndPiece();
    endOfFile_ = true;
    return std::move(entries_);
}

void ListEntryReader::Put(char byte) {
    piece_.append(byte);
    if (byte == '\n' || piece_.size() == PIECE_LIMIT)
        EndPiece();
}

void ListEntryReader::EndPiece() {
    // Like strlen on the buffer: a NUL hides whatever follows it.
    const qsizetype nul = piece_.indexOf('\0');
    QByteArrayView text(piece_.constData(), nul < 0 ? piece_.size() : nul);
    if (text.size() > 1) {
        if (text.back() == '\n')
            text.chop(1);
        entries_.append(LIB_Decode8Bit(text));
    }
    piece_.resize(0);
}
