#include "BoxText.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace MIRTAL {

QString BoxText(const QPlainTextEdit* box) {
    // The raw text ends each block but the last with a paragraph separator.
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace MIRTAL
