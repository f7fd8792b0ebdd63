#pragma once

#include "recall.h"

#include <QObject>
#include <QString>
#include <QTextCursor>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QListView;
class QPlainTextEdit;
class QKeyEvent;
class QStringListModel;

namespace MIRTAL {

// The names that completion offers beside Math's members.
struct CompletionSources {
    std::vector<std::u16string> libraryNames;
    std::vector<std::u16string> globalNames;
};

// The input box's help with writing: Ctrl+Up and Ctrl+Down recall the
// expressions calculated in this run, Ctrl+Space (or "." after "Math")
// opens a list of names to complete, and the failure text added after an
// evaluation is kept track of.
class ExpressionEditor : public QObject {
    Q_OBJECT

public:
    using SourceQuery = std::function<CompletionSources()>;

    // `askSources` is called when a list opens, only on a key typed in the
    // box, which takes no keys while Calc runs.
    ExpressionEditor(QPlainTextEdit* box, SourceQuery askSources);

    void Remember(const QString& expression);

    // Appends a failure text and selects it, so that one key removes it.
    void AppendFailure(const QString& text);
    // Where the failure text appended last still stands unchanged in the
    // box: its start and length.
    std::optional<std::pair<int, int>> AppendedFailure() const;

    bool ListShown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool BoxKey(const QKeyEvent* key);
    bool ListKey(QKeyEvent* key);
    void Recall(bool older);
    void OpenList();
    // Narrows the open list to the word at the caret; closes it once the
    // caret leaves the word it opened for or nothing matches.
    void Narrow();
    void ShowList();
    void CloseList();
    void Complete(const QString& name);
    void TextChanged(int from, int removed, int added);

    QPlainTextEdit* box_;
    SourceQuery askSources_;
    RecallHistory recall_;
    // The text recall put into the box, while stepping.
    QString recalled_;
    QListView* list_;
    QStringListModel* names_;
    std::optional<CompletionSources> sources_; // while the list is open
    std::size_t wordStart_ = 0;                // of the word it opened for
    // Spans the failure text appended last, moving with edits before it.
    QTextCursor failure_;
    QString failureText_;
};

} // namespace MIRTAL
