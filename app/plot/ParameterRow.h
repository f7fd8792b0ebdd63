#pragma once

#include "parameter_play.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;
class QWidget;

namespace MIRTAL {

// The controls of one parameter `a` in the plot window: the slider PARAM_a
// over the range PARAM_a_MIN to PARAM_a_MAX, the value PARAM_a_VALUE, and
// PARAM_a_PLAY with its mode PARAM_a_MODE and seconds a pass PARAM_a_SECONDS.
class ParameterRow : public QObject {
    Q_OBJECT

public:
    // The controls are made on `parent`; the row, owned by its panel, removes
    // them when it goes.
    ParameterRow(const QString& name, double value, QWidget* parent);
    ~ParameterRow() override;

    const QString& Name() const { return name_; }
    double Value() const { return value_; }
    ParameterRange Range() const { return range_; }
    bool Playing() const;

    // Puts the controls on `row` of the grid.
    void Place(QGridLayout& grid, int row);
    // The global's value as the view read it, unless the hand is on the row.
    void Show(double value);
    // Moves a playing parameter to where the clock stands.
    void Tick();
    void Pause();

signals:
    // The user, or playing, chose a value.
    void ValueChosen(const QString& name, double value);
    void PlayStarted();

private:
    void Choose(double value);
    void ShowValue();
    void ReadValue();
    void ReadRange();
    void Play(bool playing);
    // Playing goes on from the value the row holds now.
    void Anchor();

    QString name_;
    double value_;
    ParameterRange range_;
    bool rising_ = true;

    QLabel* label_;
    QSlider* slider_;
    QLineEdit* valueField_;
    QLineEdit* lowField_;
    QLineEdit* highField_;
    QComboBox* mode_;
    QDoubleSpinBox* seconds_;
    QToolButton* play_;

    QElapsedTimer clock_;
    double startPhase_ = 0;
};

} // namespace MIRTAL
