#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <optional>

namespace MIRTAL {

// A box for script text. It may show line numbers in a margin inside its
// frame, and marks the place where an evaluation failed with a red wavy
// line. Neither changes the text.
class CodeBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit CodeBox(QWidget* parent);

    void ShowLineNumbers();

    // Marks `length` characters from `position`, at least one, or the end
    // of its line where it is one. The mark stays while the box holds
    // `kept`, or `kept` followed by `appended` (a text added after it, which
    // the user may remove).
    void MarkFailure(int position, int length, const QString& kept, const QString& appended = {});
    void ClearMark();
    std::optional<int> MarkedPosition() const;

    // The width of the line numbers' margin; 0 without one.
    int MarginWidth() const;
    void PaintLineNumbers(QWidget* margin, const QRect& area);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Mark {
        int position;
        int length;
        QString kept;
        QString appended;
    };

    void KeepOrDropMark();
    void FitMargin();
    void UpdateMargin(const QRect& rect, int dy);
    void PaintMark();

    QWidget* margin_ = nullptr;
    std::optional<Mark> mark_;
};

// A CodeBox with the settings of the window's other text boxes.
CodeBox* MakeCodeBox(QWidget* parent, const char* name);

} // namespace MIRTAL
