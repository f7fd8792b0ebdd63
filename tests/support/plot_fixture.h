#pragma once

// The plot window opened from the main window, and what a test reads of it.
#include "window_fixture.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

// Long enough for a picture, short enough for quick tests.
inline constexpr QSize PLOT_SIZE(420, 320);
inline constexpr int DONE_MS = 60000;

struct Readout {
    double x;
    double y;
    QString f;
};

class PlotWindowTest : public WindowTest {
protected:
    void TearDown() override {
        if (QWidget* plot = Plot())
            plot->close();
        WindowTest::TearDown();
    }

    static QWidget* Plot() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("PlotWindow"))
                return widget;
        }
        return nullptr;
    }
    template <typename Control> static Control* InPlot(const char* name) {
        Control* control = Plot()->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    static QWidget* Map() { return InPlot<QWidget>("PLOT_MAP"); }
    static QString Status() { return InPlot<QLabel>("PLOT_STATUS")->text(); }

    // Sweeps, opens the plot with a double-click on the map and waits for
    // every point.
    void Open(const QString& expression, double x0 = -1, double x1 = 1) {
        ShowPage(2);
        SetRanges(x0, x1, -1, 1);
        Sweep(expression);
        QTest::mouseDClick(Widget("IMG_2D"), Qt::LeftButton, Qt::NoModifier, {50, 50});
        ASSERT_NE(Plot(), nullptr);
        ASSERT_TRUE(Plot()->isVisible());
        Plot()->resize(PLOT_SIZE);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Plot()));
        WaitDone();
    }

    void SetRanges(double x0, double x1, double y0, double y1) const {
        Find<QDoubleSpinBox>("NUM_X0")->setValue(x0);
        Find<QDoubleSpinBox>("NUM_X1")->setValue(x1);
        Find<QDoubleSpinBox>("NUM_Y0")->setValue(y0);
        Find<QDoubleSpinBox>("NUM_Y1")->setValue(y1);
    }

    // Every point of a map is in, or a curve's last round added no sample.
    static bool Done() {
        return Status().contains(QStringLiteral(" points in ")) ||
               Status().contains(QStringLiteral(" samples in "));
    }
    static void WaitDone() {
        ASSERT_TRUE(QTest::qWaitFor(Done, DONE_MS)) << Status().toStdString();
    }

    // The map's size in points, one per device pixel.
    static QSize Points() {
        const qreal ratio = Map()->devicePixelRatioF();
        return {static_cast<int>(std::lround(Map()->width() * ratio)),
                static_cast<int>(std::lround(Map()->height() * ratio))};
    }

    // The pointer's move is sent to the map itself, wherever the desktop's
    // pointer was left by earlier clicks.
    static Readout ReadAt(QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, Map()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(Map(), &move);
        const QString text = InPlot<QLabel>("PLOT_READOUT")->text();
        static const QRegularExpression form(
            QStringLiteral("^x=(\\S+) y=(\\S+) (f=.*|f failed: .*|f not computed)$"));
        const QRegularExpressionMatch match = form.match(text);
        EXPECT_TRUE(match.hasMatch()) << '"' << text.toStdString() << '"';
        return {match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(3)};
    }

    // x and y are the map's logical pixels; on a scaled screen the grab holds
    // device pixels.
    static QRgb MapPixel(int x, int y) {
        const QImage shot = Map()->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        return shot.pixel(std::clamp(static_cast<int>((x + 0.5) * ratio), 0, shot.width() - 1),
                          std::clamp(static_cast<int>((y + 0.5) * ratio), 0, shot.height() - 1));
    }

    static void Wheel(QPoint at, int notches) {
        QWheelEvent wheel(at, Map()->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Map(), &wheel);
    }

    static QImage MapShot() {
        return Map()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // Types into the contour field and ends the edit as Enter does.
    static void Contours(const QString& text) {
        auto* field = InPlot<QLineEdit>("PLOT_CONTOURS");
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    static QString Message() { return InPlot<QLabel>("PLOT_MESSAGE")->text(); }

    // Saves through the dialog, opened by the button or by Ctrl+S.
    static void SaveAs(const QString& path, bool byKeys = false) {
        auto* dialog = InPlot<QFileDialog>("PLOT_SAVE_DIALOG");
        if (byKeys) { // the shortcut belongs to the active window
            Plot()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(Plot()));
        }
        bool answered = false;
        QTimer::singleShot(0, Plot(), [&] {
            answered = dialog->isVisible() && QTest::qWaitForWindowExposed(dialog);
            if (answered) {
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
                name->selectAll();
                QTest::keyClicks(name, path);
                QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
            }
            if (dialog->isVisible())
                dialog->reject();
        });
        if (byKeys)
            QTest::keyClick(Plot(), Qt::Key_S, Qt::ControlModifier);
        else
            QTest::mouseClick(InPlot<QPushButton>("PLOT_SAVE"), Qt::LeftButton);
        EXPECT_TRUE(answered);
    }

    static QByteArray Read(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }
};

inline int Grey(QRgb rgb) {
    return qRed(rgb) + qGreen(rgb) + qBlue(rgb);
}
