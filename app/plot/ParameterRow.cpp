/*
 * Ties a slider, text fields and play controls to one value, which value_ holds exactly while the
 * slider knows only whole steps. Code that moves the slider to match a value therefore blocks its
 * signals, or valueChanged would send the stepped value back through Choose. Values from the user
 * or from playing go through Choose, which emits ValueChosen; Show takes values from outside and
 * emits nothing. Playing computes each value from the phase and clock that Anchor set, not from
 * the value of the last tick.
 */
#include "ParameterRow.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

#include <array>

namespace MIRTAL {

namespace {

struct ModeChoice {
    const char* caption;
    PlayMode mode;
};
// The combo box is filled in this order, and Anchor and Tick use its index to look up the mode
// here.
constexpr std::array MODES{
    ModeChoice{"Loop", PlayMode::Loop},
    ModeChoice{"Once", PlayMode::Once},
    ModeChoice{"Back and forth", PlayMode::BackAndForth},
};

// With the spin box's one decimal this is the smallest time above zero, so a pass never takes no
// time.
constexpr double FEWEST_SECONDS = 0.1;
constexpr double MOST_SECONDS = 3600;

QString Named(const QString& name, const char* suffix) {
    return QStringLiteral("PARAM_") + name + QLatin1String(suffix);
}

// Wide enough for a number as a range end, or as a value, is written; the
// slider takes the rest of the row.
QLineEdit* NumberField(const QString& objectName, const QString& tip, const QString& widest,
                       QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setToolTip(tip);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(widest) +
                         2 * field->fontMetrics().averageCharWidth());
    return field;
}

const QString WIDEST_END = QStringLiteral("-100000.5");
const QString WIDEST_VALUE = QStringLiteral("-1.2345678e-100");

} // namespace

ParameterRow::ParameterRow(const QString& name, double value, QWidget* parent)
    : name_(name), value_(value), range_(GRAPH_ParameterRange(value)),
      label_(new QLabel(name, parent)), slider_(new QSlider(Qt::Horizontal, parent)),
      valueField_(NumberField(Named(name, "_VALUE"), QStringLiteral("The value of %1").arg(name),
                              WIDEST_VALUE, parent)),
      lowField_(NumberField(Named(name, "_MIN"), QStringLiteral("The slider's low end"), WIDEST_END,
                            parent)),
      highField_(NumberField(Named(name, "_MAX"), QStringLiteral("The slider's high end"),
                             WIDEST_END, parent)),
      mode_(new QComboBox(parent)), seconds_(new QDoubleSpinBox(parent)),
      play_(new QToolButton(parent)) {
    slider_->setObjectName(Named(name, ""));
    slider_->setRange(0, PARAMETER_STEPS);
    slider_->setToolTip(QStringLiteral("Drag to change %1; the picture follows").arg(name));
    mode_->setObjectName(Named(name, "_MODE"));
    for (const ModeChoice& choice : MODES)
        mode_->addItem(QLatin1String(choice.caption));
    seconds_->setObjectName(Named(name, "_SECONDS"));
    seconds_->setRange(FEWEST_SECONDS, MOST_SECONDS);
    seconds_->setDecimals(1);
    seconds_->setValue(PARAMETER_PASS_SECONDS);
    seconds_->setSuffix(QStringLiteral(" s"));
    seconds_->setToolTip(QStringLiteral("Seconds for one pass from the low end to the high end"));
    play_->setObjectName(Named(name, "_PLAY"));
    play_->setCheckable(true);
    play_->setIcon(play_->style()->standardIcon(QStyle::SP_MediaPlay));
    play_->setToolTip(QStringLiteral("Play %1 from its low end to its high end").arg(name));
    lowField_->setText(GRAPH_ParameterText(range_.low));
    highField_->setText(GRAPH_ParameterText(range_.high));
    ShowValue();

    // Connected only after the controls are filled, so that setting them up chooses no value.
    connect(slider_, &QSlider::valueChanged, this,
            [this](int position) { Choose(GRAPH_SliderValue(range_, position)); });
    connect(valueField_, &QLineEdit::editingFinished, this, &ParameterRow::ReadValue);
    connect(lowField_, &QLineEdit::editingFinished, this, &ParameterRow::ReadRange);
    connect(highField_, &QLineEdit::editingFinished, this, &ParameterRow::ReadRange);
    connect(play_, &QToolButton::toggled, this, &ParameterRow::Play);
    connect(mode_, &QComboBox::currentIndexChanged, this, &ParameterRow::Anchor);
    connect(seconds_, &QDoubleSpinBox::valueChanged, this, &ParameterRow::Anchor);
}

// The controls are children of the parent widget, not of the row, so they would outlive it.
// Deleting them later keeps a control alive while one of its own signals is being handled.
ParameterRow::~ParameterRow() {
    for (QWidget* widget : std::initializer_list<QWidget*>{label_, slider_, valueField_, lowField_,
                                                           highField_, mode_, seconds_, play_})
        widget->deleteLater();
}

bool ParameterRow::Playing() const {
    return play_->isChecked();
}

// The slider lands in column 2, the one that the panel stretches, so a change of order here needs
// a change there.
void ParameterRow::Place(QGridLayout& grid, int row) {
    int column = 0;
    for (QWidget* widget : std::initializer_list<QWidget*>{label_, lowField_, slider_, highField_,
                                                           valueField_, play_, mode_, seconds_})
        grid.addWidget(widget, row, column++);
}

// A value equal to the row's own returns early too, so reading back what playing chose does not
// restart the clock.
void ParameterRow::Show(double value) {
    if (slider_->isSliderDown() || (valueField_->hasFocus() && valueField_->isModified()) ||
        value == value_)
        return;
    value_ = value;
    // The range only grows here: with -5 to 5, a value of 8 makes it -5 to 8.
    if (value < range_.low || value > range_.high) {
        range_ = {std::min(range_.low, value), std::max(range_.high, value)};
        lowField_->setText(GRAPH_ParameterText(range_.low));
        highField_->setText(GRAPH_ParameterText(range_.high));
    }
    ShowValue();
    Anchor();
}

// Leaves the slider alone; callers that did not start from it move it first.
void ParameterRow::Choose(double value) {
    value_ = value;
    valueField_->setText(GRAPH_ParameterText(value_));
    valueField_->setModified(false);
    emit ValueChosen(name_, value_);
}

void ParameterRow::ShowValue() {
    const QSignalBlocker quiet(slider_);
    slider_->setValue(GRAPH_SliderPosition(range_, value_));
    valueField_->setText(GRAPH_ParameterText(value_));
    valueField_->setModified(false);
}

// editingFinished also comes when the field merely loses focus; without an edit the text must not
// replace the value.
void ParameterRow::ReadValue() {
    if (!valueField_->isModified())
        return;
    const std::optional<double> typed = GRAPH_ReadParameter(valueField_->text());
    if (!typed) {
        // Text that does not read as a number gives way to the current value.
        ShowValue();
        return;
    }
    // A typed value stays exact, and the range grows to hold it.
    if (*typed < range_.low || *typed > range_.high) {
        range_ = {std::min(range_.low, *typed), std::max(range_.high, *typed)};
        lowField_->setText(GRAPH_ParameterText(range_.low));
        highField_->setText(GRAPH_ParameterText(range_.high));
    }
    {
        const QSignalBlocker quiet(slider_);
        slider_->setValue(GRAPH_SliderPosition(range_, *typed));
    }
    Choose(*typed);
    Anchor();
}

void ParameterRow::ReadRange() {
    const std::optional<double> low = GRAPH_ReadParameter(lowField_->text());
    const std::optional<double> high = GRAPH_ReadParameter(highField_->text());
    // Both ends must be readable and in order: 5 to 5 is refused, and the fields go back to the
    // old range. A value outside the new range is kept; only the slider's position is worked out
    // anew.
    if (low && high && *low < *high)
        range_ = {*low, *high};
    lowField_->setText(GRAPH_ParameterText(range_.low));
    highField_->setText(GRAPH_ParameterText(range_.high));
    const QSignalBlocker quiet(slider_);
    slider_->setValue(GRAPH_SliderPosition(range_, value_));
    Anchor();
}

// Runs on each toggle of the button, whether by a click or by Pause. Each start counts as rising,
// whatever way the last play was going.
void ParameterRow::Play(bool playing) {
    play_->setIcon(
        play_->style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    play_->setToolTip(playing
                          ? QStringLiteral("Pause %1").arg(name_)
                          : QStringLiteral("Play %1 from its low end to its high end").arg(name_));
    if (playing) {
        rising_ = true;
        Anchor();
        emit PlayStarted();
    }
}

// The phase and the clock are set together, since Tick measures its elapsed time from this phase.
void ParameterRow::Anchor() {
    const PlayMode mode = MODES[static_cast<std::size_t>(mode_->currentIndex())].mode;
    startPhase_ = GRAPH_PlayStart(mode, range_, value_, rising_);
    clock_.start();
}

void ParameterRow::Tick() {
    if (!Playing())
        return;
    const PlayMode mode = MODES[static_cast<std::size_t>(mode_->currentIndex())].mode;
    // Elapsed time, not a count of ticks, sets the phase, so late or dropped ticks do not slow the
    // playing.
    const PlayPhase at =
        GRAPH_PlayAt(mode, startPhase_, clock_.nsecsElapsed() / 1e9, seconds_->value());
    // A phase past 1 counts as falling: 0.4 leaves rising_ true, 1.4 makes it false. Anchor passes
    // this on, so that a change during play knows the direction.
    rising_ = at.phase <= 1;
    {
        const QSignalBlocker quiet(slider_);
        slider_->setValue(GRAPH_SliderPosition(range_, GRAPH_PlayValue(range_, at.phase)));
    }
    // The value comes from the phase itself, so it may lie between two slider steps.
    Choose(GRAPH_PlayValue(range_, at.phase));
    if (at.finished)
        Pause();
}

// Goes through the button: unchecking it runs Play(false), which restores the icon and tooltip. On
// a paused row it does nothing.
void ParameterRow::Pause() {
    play_->setChecked(false);
}

} // namespace MIRTAL
