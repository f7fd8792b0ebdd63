#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// The clipboard belongs to the GUI application object; without one there is
// none to use.
QClipboard* Clipboard() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    return QGuiApplication::clipboard();
}

const QString NO_CLIPBOARD = QStringLiteral("The clipboard is not available.");

// The clipboard reports back what it now holds: our own data while this
// process owns it, another program's when taking it over failed. A copy has
// arrived when that content carries the copied text.
Expected<void, QString> Verify(const QClipboard& clipboard, const QString& text, bool withImage) {
    const QMimeData* held = clipboard.mimeData();
    const bool arrived = held != nullptr && held->hasText() && held->text() == text &&
                         (!withImage || held->hasImage());
    if (!arrived)
        return Unexpected(QStringLiteral("The clipboard did not take the copied data."));
    return {};
}

} // namespace

Expected<void, QString> CLIP_Clear() {
    QClipboard* clipboard = Clipboard();
    if (clipboard == nullptr)
        return Unexpected(NO_CLIPBOARD);
    // Not checked afterwards: a clipboard manager may refill an emptied
    // clipboard at once, and that is no failure of ours.
    clipboard->clear();
    return {};
}

Expected<void, QString> CLIP_PutText(const QString& text) {
    QClipboard* clipboard = Clipboard();
    if (clipboard == nullptr)
        return Unexpected(NO_CLIPBOARD);
    clipboard->setText(text);
    return Verify(*clipboard, text, false);
}

Expected<void, QString> CLIP_PutGraph(const QImage& picture, const QString& equation) {
    QClipboard* clipboard = Clipboard();
    if (clipboard == nullptr)
        return Unexpected(NO_CLIPBOARD);
    // One item, so that a program pasting it gets the picture and its label
    // together.
    auto* item = new QMimeData;
    item->setImageData(picture);
    item->setText(equation);
    clipboard->setMimeData(item); // the clipboard takes ownership
    return Verify(*clipboard, equation, true);
}

Expected<std::optional<QString>, QString> CLIP_Text() {
    const QClipboard* clipboard = Clipboard();
    if (clipboard == nullptr)
        return Unexpected(NO_CLIPBOARD);
    const QMimeData* held = clipboard->mimeData();
    if (held == nullptr || !held->hasText())
        return std::optional<QString>();
    return std::optional<QString>(held->text());
}
