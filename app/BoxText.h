#pragma once

#include <QString>

class QPlainTextEdit;

namespace MIRTAL {

// Exactly the characters the box shows, its line breaks as "\n". Unlike
// toPlainText(), no-break spaces and line separators stay what they are.
QString BoxText(const QPlainTextEdit* box);

} // namespace MIRTAL
