/*
 * Filters the keys of a text box and of a popup list over it, to step through remembered
 * expressions and to complete names. Opening the list fetches the names once; while it is shown,
 * caret moves filter them again by the word before the caret, and closing it drops them. Recall,
 * typing and completion change the same document, so the change handler tells them apart by the
 * recalled text and by whether the list is shown. A failure text is followed with a cursor that
 * the document itself moves.
 */
#include "ExpressionEditor.h"
#include "BoxText.h"

#include "completion.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringListModel>
#include <QTextDocument>
#include <algorithm>

namespace MIRTAL {

namespace {

// The caret's position serves as an index into the text, so BoxText must give one UTF-16 unit for
// each document position.
std::u16string TextBeforeCaret(const QPlainTextEdit* box) {
    const QTextCursor caret = box->textCursor();
    const QString text = BoxText(box);
    return QStringView(text).first(caret.position()).toString().toStdU16String();
}

// Replaces the box's text as one step to undo, the caret at its end.
void ReplaceText(QPlainTextEdit* box, const QString& text) {
    // Editing through a cursor keeps the undo history, which setPlainText would clear.
    QTextCursor all(box->document());
    all.select(QTextCursor::Document);
    all.insertText(text);
    box->setTextCursor(all);
}

} // namespace

ExpressionEditor::ExpressionEditor(QPlainTextEdit* box, SourceQuery askSources)
    : QObject(box), box_(box), askSources_(std::move(askSources)), list_(new QListView(box)),
      names_(new QStringListModel(this)) {
    // A window of its own over the box, which keeps the focus.
    list_->setWindowFlags(Qt::Popup);
    list_->setObjectName(QStringLiteral("Completions"));
    list_->setModel(names_);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setFocusProxy(box);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setUniformItemSizes(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The popup receives the keys while it is open, so they have to be caught here as well as on
    // the box.
    list_->installEventFilter(this);
    connect(list_, &QListView::clicked, this,
            [this](const QModelIndex& index) { Complete(index.data().toString()); });
    connect(box->document(), &QTextDocument::contentsChange, this, &ExpressionEditor::TextChanged);
    connect(box, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (ListShown())
            Narrow();
    });
    box->installEventFilter(this);
}

void ExpressionEditor::Remember(const QString& expression) {
    recall_.Add(expression.toStdU16String());
}

bool ExpressionEditor::ListShown() const {
    return list_->isVisible();
}

bool ExpressionEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == list_)
        return ListKey(key);
    return watched == box_ && BoxKey(key);
}

bool ExpressionEditor::BoxKey(const QKeyEvent* key) {
    // The modifiers must be exactly Ctrl: Ctrl+Shift+Up, for one, stays with the box.
    if (key->modifiers() != Qt::ControlModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        Recall(key->key() == Qt::Key_Up);
        return true;
    case Qt::Key_Space:
        OpenList();
        return true;
    default:
        return false;
    }
}

// The open list takes the keys that choose from it; all others go on to the
// box, whose text narrows the list.
bool ExpressionEditor::ListKey(QKeyEvent* key) {
    // The keypad's Enter carries KeypadModifier, which must not count. With any other modifier the
    // switch gets 0 and the key goes to the box.
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (plain ? key->key() : 0) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        if (list_->currentIndex().isValid())
            Complete(list_->currentIndex().data().toString());
        CloseList();
        return true;
    case Qt::Key_Escape:
        CloseList();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Left to the list, which moves its own current row.
        return false;
    default:
        // The sent key passes this object's filter on the box too, so Ctrl+Up and Ctrl+Space work
        // while the list is open.
        QCoreApplication::sendEvent(box_, key);
        return true;
    }
}

void ExpressionEditor::Recall(bool older) {
    CloseList();
    const std::optional<std::u16string> text =
        older ? recall_.Older(BoxText(box_).toStdU16String()) : recall_.Newer();
    if (!text)
        return;
    // Set before the text is replaced: the replacement runs TextChanged, which would otherwise
    // take it for the user's edit and stop the stepping.
    recalled_ = QString::fromStdU16String(*text);
    ReplaceText(box_, recalled_);
}

void ExpressionEditor::TextChanged(int from, int removed, int added) {
    if (recall_.Stepping() && BoxText(box_) != recalled_)
        recall_.StopStepping();
    // A typed character adds one, removes none and leaves the caret right behind it: "." typed at
    // 4 gives from 4 and caret 5. Pasted text of more than one character and edits away from the
    // caret open nothing.
    if (ListShown() || removed != 0 || added != 1 || box_->textCursor().position() != from + 1)
        return;
    // A "." typed after Math opens Math's members; "Math." and the character
    // before it tell whether Math stands alone.
    const QTextDocument* document = box_->document();
    if (document->characterAt(from) != u'.')
        return;
    std::u16string tail;
    // Up to six characters: for "xMath." from is 5 and the tail is all of it; for "Math." at the
    // start of the box, from is 4 and max stops the loop at 0.
    for (int k = std::max(0, from - 5); k <= from; ++k)
        tail += document->characterAt(k).unicode();
    if (EDIT_EndsInMathDot(tail))
        OpenList();
}

void ExpressionEditor::OpenList() {
    if (box_->isReadOnly())
        return;
    sources_ = askSources_();
    // Recorded before the first Narrow, which closes the list when the start differs.
    wordStart_ = EDIT_CompletionWord(TextBeforeCaret(box_)).start;
    Narrow();
}

void ExpressionEditor::Narrow() {
    if (!sources_)
        return;
    const CompletionWord word = EDIT_CompletionWord(TextBeforeCaret(box_));
    const std::vector<std::u16string> names =
        EDIT_CompletionNames(word, sources_->libraryNames, sources_->globalNames);
    if (word.start != wordStart_ || names.empty()) {
        CloseList();
        return;
    }
    QStringList list;
    for (const std::u16string& name : names)
        list.append(QString::fromStdU16String(name));
    // Setting the names resets the model, so an unchanged list is left alone.
    if (list != names_->stringList())
        names_->setStringList(list);
    // The first match becomes current after every narrowing, so Return takes it unless the user
    // moves on.
    list_->setCurrentIndex(names_->index(0, 0));
    ShowList();
}

// Under the caret, as wide as the longest name and up to eight rows high.
void ExpressionEditor::ShowList() {
    constexpr int ROWS = 8;
    const int frame = 2 * list_->frameWidth();
    // Three names of 16 pixels with a 1 pixel frame give 3 * 16 + 2 = 50 pixels of height. Twelve
    // names show 8 rows, and the width then includes the scroll bar.
    const int rows = std::min(names_->rowCount(), ROWS);
    const int scrollBar =
        names_->rowCount() > ROWS ? list_->verticalScrollBar()->sizeHint().width() : 0;
    const QRect caret = box_->cursorRect();
    list_->setGeometry(QRect(box_->viewport()->mapToGlobal(caret.bottomLeft()),
                             QSize(list_->sizeHintForColumn(0) + frame + scrollBar,
                                   list_->sizeHintForRow(0) * rows + frame)));
    if (!list_->isVisible())
        list_->show();
}

void ExpressionEditor::CloseList() {
    list_->hide();
    sources_.reset();
}

void ExpressionEditor::Complete(const QString& name) {
    // Found afresh, since the word may have grown after the list opened. With its start at 5 and
    // the caret at 7, the name replaces those two characters; text after the caret stays.
    const CompletionWord word = EDIT_CompletionWord(TextBeforeCaret(box_));
    QTextCursor caret = box_->textCursor();
    caret.setPosition(static_cast<int>(word.start), QTextCursor::KeepAnchor);
    caret.insertText(name);
    box_->setTextCursor(caret);
    CloseList();
}

void ExpressionEditor::AppendFailure(const QString& text) {
    QTextCursor end(box_->document());
    end.movePosition(QTextCursor::End);
    const int start = end.position();
    end.insertText(text);
    // The anchor stays at the end and the caret goes back to the start, which selects exactly the
    // inserted text.
    end.setPosition(start, QTextCursor::KeepAnchor);
    box_->setTextCursor(end);
    failure_ = end;
    failureText_ = text;
}

std::optional<std::pair<int, int>> ExpressionEditor::AppendedFailure() const {
    // Null until a failure is first appended; without a selection once its text is deleted.
    if (failure_.isNull() || !failure_.hasSelection())
        return std::nullopt;
    const int start = failure_.selectionStart();
    const int length = failure_.selectionEnd() - start;
    // The cursor follows the place but not the wording, so the text is compared too. Two
    // characters typed before a failure at 3 move its start to 5; a change inside it gives no
    // result.
    if (BoxText(box_).mid(start, length) != failureText_)
        return std::nullopt;
    return std::pair{start, length};
}

} // namespace MIRTAL
