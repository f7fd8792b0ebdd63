#include "libcheck.h"

#include "JsEval.h"
#include "calc.h"
#include "script.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

constexpr char16_t BYTE_ORDER_MARK = 0xFEFF;

struct Place {
    qsizetype line;
    qsizetype column;

    auto operator<=>(const Place&) const = default;
};

// The line ends the evaluator knows: CR LF counts once.
bool EndsLine(const QString& text, qsizetype i) {
    switch (text[i].unicode()) {
    case u'\r':
        return i + 1 == text.size() || text[i + 1] != u'\n';
    case u'\n':
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

// The place just after the last character, counted as the evaluator counts:
// columns in code points.
Place EndOf(const QString& text) {
    Place end{1, 1};
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (EndsLine(text, i))
            end = {end.line + 1, 1};
        else if (text[i] != u'\r' &&
                 !(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++end.column;
    }
    return end;
}

QString WithoutTrailingSpace(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.first(end);
}

// The evaluator's place in "library;" as the user finds it in the library. A
// place at the ";" or after it is about the end of the library: it is shown
// after the library's last character that is not white space.
Place InLibrary(const QString& library, Place place) {
    if (place >= EndOf(library))
        place = EndOf(WithoutTrailingSpace(library));
    if (place.line == 1 && library.startsWith(QChar(BYTE_ORDER_MARK)) && place.column > 1)
        --place.column;
    return place;
}

// The description on one line, with the place that ends a syntax error's
// description counted anew in the library.
QString OneLine(const QString& library, const QString& description) {
    static const QRegularExpression placeLine(QStringLiteral(R"(^@(\d+):(\d+)$)"));
    QStringList lines = description.split(u'\n');
    const QRegularExpressionMatch match = placeLine.match(lines.back());
    if (match.hasMatch()) {
        const Place place =
            InLibrary(library, {match.captured(1).toLongLong(), match.captured(2).toLongLong()});
        lines.back() = QStringLiteral("@%1:%2").arg(place.line).arg(place.column);
    }
    return lines.join(u' ');
}

} // namespace

Expected<void, QString> LIB_CheckLibrary(JsEvaluator::JsEval& eval, const QString& library) {
    const std::optional<std::u16string> failure =
        eval.CompileFailure(CALC_Script(library.toStdU16String(), std::u16string()));
    if (!failure)
        return {};
    return Unexpected(
        OneLine(library, QString::fromStdU16String(CALC_FailureDescription(*failure))));
}

std::optional<QString> LIB_LoadedLibraryLine(const Expected<void, QString>& check) {
    if (check)
        return std::nullopt;
    return QStringLiteral("QUORV.JS: ") + check.error();
}

std::optional<QString> LIB_EditedLibraryLine(const Expected<void, QString>& before,
                                             const Expected<void, QString>& now) {
    if (now == before)
        return std::nullopt;
    return QStringLiteral("QUORV.JS (edited): ") + (now ? QStringLiteral("compiles") : now.error());
}
