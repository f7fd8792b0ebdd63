#include "Controls.h"
#include "range_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTextBlock>
#include <QTextDocument>

namespace MIRTAL {

namespace {

constexpr int FONT_POINTS = 8;

// Swallows Tab and Shift+Tab that the box does not type itself, so that they
// do not travel on to the window and move the focus.
class TabKeeper : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            return false;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        const auto* box = static_cast<QPlainTextEdit*>(watched);
        const bool typesTab = key->key() == Qt::Key_Tab && !box->isReadOnly();
        return !typesTab;
    }
};

// The box types Shift+Enter as the toolkit's line separator (U+2028), which
// would reach the text that Calc, the slots and the clipboard read where the
// user typed a line break; here it is Enter, as without Shift.
class PlainLineBreaks : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            !(key->modifiers() & Qt::ShiftModifier))
            return false;
        QKeyEvent plain(QEvent::KeyPress, key->key(), key->modifiers() & ~Qt::ShiftModifier,
                        key->text(), key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(watched, &plain);
        return true;
    }
};

// Word-boundary wrapping looks through a line for its next break, so a line
// with none takes time that grows with the square of its length to lay out:
// under 10 ms at this length, a quarter of a second at 32 Ki characters,
// minutes at a MiB.
// A box wraps anywhere while it holds a line longer than this.
constexpr int LONG_LINE = 4096;

// Whether a line from `block` up to `end` is longer than LONG_LINE.
bool AnyLongLine(QTextBlock block, const QTextBlock& end) {
    for (; block.isValid() && block != end; block = block.next())
        if (block.length() - 1 > LONG_LINE) // the length counts the line's end
            return true;
    return false;
}

// Chooses the wrap mode before the box lays out a change: the document tells
// of it before its layout does. A change of mode lays the text out once more.
void GuardWrapping(QPlainTextEdit* box) {
    QObject::connect(
        box->document(), &QTextDocument::contentsChange, box, [box](int from, int, int added) {
            const QTextDocument* document = box->document();
            const bool anywhere = box->wordWrapMode() == QTextOption::WrapAnywhere;
            // Only the changed lines can have grown too long; the line that
            // was too long may be any.
            const bool longLine = anywhere ? AnyLongLine(document->firstBlock(), QTextBlock())
                                           : AnyLongLine(document->findBlock(from),
                                                         document->findBlock(from + added).next());
            if (longLine != anywhere)
                box->setWordWrapMode(longLine ? QTextOption::WrapAnywhere
                                              : QTextOption::WrapAtWordBoundaryOrAnywhere);
        });
}

} // namespace

QFont WindowFont() {
    QFont font(QStringLiteral("Arial"), FONT_POINTS);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont MonospaceFont() {
    QFont font(QStringLiteral("Consolas"), FONT_POINTS);
    if (!QFontInfo(font).exactMatch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(FONT_POINTS);
    }
    return font;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Enter clicks the focused button; the window has no default button.
    button->setAutoDefault(true);
    return button;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& text, bool ticked) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(ticked);
    return box;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QDoubleSpinBox* MakeRangeField(QWidget* parent, const char* name, double value) {
    auto* field = new QDoubleSpinBox(parent);
    field->setObjectName(QLatin1String(name));
    field->setDecimals(RANGE_DECIMALS);
    field->setRange(-RANGE_LIMIT, RANGE_LIMIT);
    field->setSingleStep(1);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setValue(value);
    return field;
}

QSlider* MakeSlider(QWidget* parent, const char* name, int maximum, int pageStep) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(0, maximum);
    slider->setSingleStep(1);
    slider->setPageStep(pageStep);
    slider->setTickInterval(5);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setValue(0);
    return slider;
}

QComboBox* MakeList(QWidget* parent, const char* name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setEditable(false);
    return list;
}

QPlainTextEdit* MakeTextBox(QWidget* parent, const char* name) {
    auto* box = new QPlainTextEdit(parent);
    SetUpTextBox(box, name);
    return box;
}

void SetUpTextBox(QPlainTextEdit* box, const char* name) {
    box->setObjectName(QLatin1String(name));
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    GuardWrapping(box);
    box->installEventFilter(new PlainLineBreaks(box));
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QPlainTextEdit* MakeReadoutBox(QWidget* parent, const char* name) {
    QPlainTextEdit* box = MakeTextBox(parent, name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setTextInteractionFlags(Qt::NoTextInteraction);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->viewport()->setCursor(Qt::ArrowCursor);
    return box;
}

void KeepTabKey(QPlainTextEdit* box) {
    box->setTabChangesFocus(false);
    box->installEventFilter(new TabKeeper(box));
}

} // namespace MIRTAL

#include "Controls.moc"
