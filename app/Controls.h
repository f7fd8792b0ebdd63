#pragma once

#include <QFont>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QWidget;

namespace MIRTAL {

// Arial 8 point, the window's font (Liberation Sans stands in for Arial).
QFont WindowFont();
// Consolas 8 point, falling back to the system's monospace face.
QFont MonospaceFont();

// The kinds of control with the settings they share; each is named.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text);
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& text, bool ticked);
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text);
// A range field: four decimals, -100000 to 100000, step 1, right-aligned.
QDoubleSpinBox* MakeRangeField(QWidget* parent, const char* name, double value);
// A horizontal slider from 0 to `maximum` with a tick every 5.
QSlider* MakeSlider(QWidget* parent, const char* name, int maximum, int pageStep);
// A drop-down list the user can only choose from.
QComboBox* MakeList(QWidget* parent, const char* name);

// A multi-line box that wraps at its width, between words where it can, and
// anywhere while it holds a line too long to look for words in.
QPlainTextEdit* MakeTextBox(QWidget* parent, const char* name);
// Gives a box made elsewhere the name and settings of MakeTextBox.
void SetUpTextBox(QPlainTextEdit* box, const char* name);

// A read-only readout: never focused, no shortcut menu, no editing keys, no
// scroll bars and the arrow pointer.
QPlainTextEdit* MakeReadoutBox(QWidget* parent, const char* name);

// Keeps the Tab key in the box, read-only or not: it types a tab character
// when the box is editable and does nothing otherwise.
void KeepTabKey(QPlainTextEdit* box);

} // namespace MIRTAL
