/*
 * Adds two things to a plain text box without touching its text: line numbers, painted in a child
 * widget beside the viewport, and a wave under a failed place, painted over the viewport after the
 * text. The margin follows the editor's own signals for block count and scrolling, and its width
 * shifts the viewport. The mark is checked against the text at each change of the document, so
 * MarkFailure is to be called once the box holds the text it is given.
 */
#include "CodeBox.h"
#include "BoxText.h"
#include "Controls.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>

namespace MIRTAL {

namespace {

constexpr int MARGIN_PADDING = 3; // pixels on each side of the numbers
constexpr QRgb MARK_COLOUR = 0xffe00000;

// Hands its painting back to the box, because the block geometry needed for it is protected in
// QPlainTextEdit.
class LineNumberMargin : public QWidget {
    Q_OBJECT

public:
    explicit LineNumberMargin(CodeBox* box) : QWidget(box), box_(box) {
        setObjectName(QStringLiteral("LineNumbers"));
    }

protected:
    void paintEvent(QPaintEvent* event) override { box_->PaintLineNumbers(this, event->rect()); }

private:
    CodeBox* box_;
};

} // namespace

CodeBox::CodeBox(QWidget* parent) : QPlainTextEdit(parent) {
    // This signal also comes when only formatting changes, as in highlighting, so the slot
    // compares the text instead of dropping the mark at once.
    connect(document(), &QTextDocument::contentsChanged, this, &CodeBox::KeepOrDropMark);
}

void CodeBox::ShowLineNumbers() {
    if (margin_)
        return;
    // Created before the connections below, since FitMargin uses it without a check.
    margin_ = new LineNumberMargin(this);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &CodeBox::FitMargin);
    connect(this, &QPlainTextEdit::updateRequest, this, &CodeBox::UpdateMargin);
    FitMargin();
    margin_->show();
}

// As wide as the largest line number needs, inside the frame.
void CodeBox::FitMargin() {
    const int width = MarginWidth();
    setViewportMargins(width, 0, 0, 0);
    const QRect inside = contentsRect();
    margin_->setGeometry(inside.left(), inside.top(), width, inside.height());
    margin_->update();
}

int CodeBox::MarginWidth() const {
    if (!margin_)
        return 0;
    // With 120 lines this gives 3 digits, so three times the width of a 9 plus 6 pixels.
    const int digits = static_cast<int>(QString::number(std::max(1, blockCount())).size());
    return fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits + 2 * MARGIN_PADDING;
}

void CodeBox::UpdateMargin(const QRect& rect, int dy) {
    // A scroll moves the pixels already drawn and repaints only the strip it uncovers.
    if (dy != 0)
        margin_->scroll(0, dy);
    else
        margin_->update(0, rect.y(), margin_->width(), rect.height());
}

void CodeBox::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    if (margin_)
        FitMargin();
}

void CodeBox::PaintLineNumbers(QWidget* margin, const QRect& area) {
    QPainter painter(margin);
    painter.fillRect(area, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.setFont(font());
    // Margin and viewport are both placed in the box's coordinates, so this difference turns a
    // height in the viewport into one in the margin.
    const int top0 = viewport()->geometry().top() - margin->geometry().top();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF shape = blockBoundingGeometry(block).translated(contentOffset());
        const int top = top0 + static_cast<int>(shape.top());
        if (top > area.bottom())
            break;
        // A wrapped block gets one number, at its first row.
        if (block.isVisible() && top + shape.height() >= area.top()) {
            painter.drawText(0, top, margin->width() - MARGIN_PADDING, fontMetrics().height(),
                             Qt::AlignRight, QString::number(block.blockNumber() + 1));
        }
    }
}

void CodeBox::MarkFailure(int position, int length, const QString& kept, const QString& appended) {
    mark_ = Mark{position, std::max(1, length), kept, appended};
    viewport()->update();
}

void CodeBox::ClearMark() {
    if (!mark_)
        return;
    mark_.reset();
    viewport()->update();
}

std::optional<int> CodeBox::MarkedPosition() const {
    if (!mark_)
        return std::nullopt;
    return mark_->position;
}

void CodeBox::KeepOrDropMark() {
    if (!mark_)
        return;
    // Removing the appended text, or part of it from its end, keeps the mark.
    const QString text = BoxText(this);
    // With "a+b" kept and "\nErr" appended, "a+b\nEr" and "a+b" keep the mark and "a+bc" drops it.
    // The first test must come first: sliced() needs a text at least as long as `kept`.
    const bool kept = text.startsWith(mark_->kept) &&
                      mark_->appended.startsWith(QStringView(text).sliced(mark_->kept.size()));
    if (!kept)
        ClearMark();
}

void CodeBox::paintEvent(QPaintEvent* event) {
    QPlainTextEdit::paintEvent(event);
    if (mark_)
        PaintMark();
}

// A wave under the marked characters, or one character's width at the end
// of their line.
void CodeBox::PaintMark() {
    QTextCursor at(document());
    // The character count includes the final paragraph separator, so one less is the last position
    // a cursor can take.
    at.setPosition(std::min(mark_->position, document()->characterCount() - 1));
    const QRect start = cursorRect(at);
    int width = fontMetrics().averageCharWidth();
    if (!at.atBlockEnd()) {
        // One character may be two UTF-16 units; a name's length counts units.
        QTextCursor next = at;
        if (mark_->length == 1)
            next.movePosition(QTextCursor::NextCharacter);
        else
            next.setPosition(std::min(at.position() + mark_->length,
                                      at.block().position() + at.block().length() - 1));
        const QRect end = cursorRect(next);
        // Where the end falls on another row of a wrapped line, the width stays one average
        // character.
        if (end.top() == start.top() && end.left() > start.left())
            width = end.left() - start.left();
    }
    const qreal half = 1.5;
    const qreal bottom = start.bottom() - half;
    QPainterPath wave(QPointF(start.left(), bottom));
    // Steps of 3 pixels alternate up and down: a width of 8 gives points at 3, 6 and 9.
    for (qreal x = start.left(), up = 1; x < start.left() + width; up = -up) {
        x += 2 * half;
        wave.lineTo(x, bottom - up * half);
    }
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgb(MARK_COLOUR), 1));
    painter.drawPath(wave);
}

CodeBox* MakeCodeBox(QWidget* parent, const char* name) {
    auto* box = new CodeBox(parent);
    SetUpTextBox(box, name);
    return box;
}

} // namespace MIRTAL

#include "CodeBox.moc"
