// List-file bytes of any content: LIB_ListEntries gives exactly the entries
// of a plain model of the text-mode reading rule, whatever chunks the bytes
// arrive in.
#include "listfiles.h"
#include "listreader.h"
#include "text8bit.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        // Not abort(): the engine library linked in replaces it.
        __builtin_trap();
    }
}

// Text mode: 0x1A ends the file, CR LF reads as LF.
QByteArray TextModeBytes(const QByteArray& bytes) {
    QByteArray text;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == 0x1A)
            break;
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        text += bytes[i];
    }
    return text;
}

// fgets into a 32767-byte buffer, then the piece-to-entry rule.
QStringList ModelEntries(const QByteArray& bytes) {
    const QByteArray text = TextModeBytes(bytes);
    QStringList entries;
    qsizetype begin = 0;
    while (begin < text.size()) {
        qsizetype end = begin;
        while (end < text.size() && end - begin < ListEntryReader::PIECE_LIMIT) {
            if (text[end++] == '\n')
                break;
        }
        QByteArray piece = text.mid(begin, end - begin);
        begin = end;
        piece.truncate(qstrnlen(piece.constData(), piece.size()));
        if (piece.size() <= 1)
            continue;
        if (piece.endsWith('\n'))
            piece.chop(1);
        entries += LIB_Decode8Bit(piece);
    }
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList entries = LIB_ListEntries(bytes);

    qsizetype total = 0;
    for (const QString& entry : entries) {
        Require(!entry.isEmpty(), "no empty entry");
        Require(entry.size() <= ListEntryReader::PIECE_LIMIT, "no entry longer than a piece");
        Require(!entry.contains(u'\n') && !entry.contains(QChar(0)) && !entry.contains(QChar(0x1A)),
                "no entry holds LF, NUL or 0x1A");
        total += entry.size();
    }
    Require(total <= bytes.size(), "the entries take no more than the file");
    Require(entries == ModelEntries(bytes), "the entries follow the text-mode reading rule");

    // Chunks of a size that varies from input to input.
    const qsizetype chunk = 1 + qsizetype(size % 13);
    ListEntryReader reader;
    for (qsizetype at = 0; at < bytes.size(); at += chunk)
        reader.Feed(QByteArrayView(bytes).sliced(at, qMin(chunk, bytes.size() - at)));
    Require(reader.Finish() == entries, "chunks give the same entries");
    return 0;
}
