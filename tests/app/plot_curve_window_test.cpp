// A view whose text reads no y is a curve of f(x) on a white map.
#include "colours.h"
#include "figure.h"
#include "plot_fixture.h"

#include <QComboBox>

#include <cmath>

namespace {

class PlotCurveTest : public PlotWindowTest {
protected:
    static QString Field(const char* name) { return InPlot<QLineEdit>(name)->text(); }

    // The readout of the pointer at a place of the map.
    static QString ReadoutAt(QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, Map()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(Map(), &move);
        return InPlot<QLabel>("PLOT_READOUT")->text();
    }

    static void Drag(QPoint from, QPoint to, Qt::MouseButton button) {
        const auto send = [](QEvent::Type type, QPoint at, Qt::MouseButton pressed,
                             Qt::MouseButtons held) {
            QMouseEvent event(type, at, Map()->mapToGlobal(at), pressed, held, Qt::NoModifier);
            QApplication::sendEvent(Map(), &event);
        };
        send(QEvent::MouseButtonPress, from, button, button);
        send(QEvent::MouseMove, to, Qt::NoButton, button);
        send(QEvent::MouseButtonRelease, to, button, Qt::NoButton);
    }
};

bool Ink(QRgb pixel) {
    return (pixel & 0xFFFFFFu) == (FIGURE_INK & 0xFFFFFFu);
}

// The rows of a device column that hold ink.
std::vector<int> InkRows(const QImage& shot, int column) {
    std::vector<int> rows;
    for (int y = 0; y < shot.height(); ++y) {
        if (Ink(shot.pixel(column, y)))
            rows.push_back(y);
    }
    return rows;
}

// The value written after "f=" in a readout, and its x after "x=".
double ReadValue(const QString& text, const QString& name) {
    const QRegularExpression form(QStringLiteral("(?:^| )%1=(\\S+)").arg(name));
    return form.match(text).captured(1).toDouble();
}

} // namespace

// sin(3x) over -1..1 is a line: every column holds the curve within a few
// pixels of the sine's row on its axis of about -1 to 1, and the ink is far
// less than a map's picture; the vertical axis is f and the value axis's
// fields stay automatic, the colour controls and contours disabled.
TEST_F(PlotCurveTest, ASineIsALine) {
    Open(QStringLiteral("Math.sin(x*3)"));
    const QImage shot = MapShot();
    const int w = shot.width();
    const int h = shot.height();
    int ink = 0;
    for (int column = 0; column < w; ++column) {
        const double x = -1 + 2.0 * column / (w - 1);
        const double row = 0.5 + (1 - std::sin(3 * x)) / 2 * (h - 1);
        const std::vector<int> rows = InkRows(shot, column);
        ink += static_cast<int>(rows.size());
        const bool near = std::any_of(rows.begin(), rows.end(),
                                      [&](int y) { return std::fabs(y + 0.5 - row) <= 3; });
        EXPECT_TRUE(near) << "column " << column;
    }
    EXPECT_LT(ink, 3 * w + 2 * h);
    EXPECT_TRUE(Field("PLOT_VMIN").isEmpty());
    EXPECT_FALSE(InPlot<QLineEdit>("PLOT_CONTOURS")->isEnabled());
    EXPECT_FALSE(InPlot<QComboBox>("PLOT_SCALE")->isEnabled());
}

// A jump is a break: no column joins the two sides with a run of ink, and
// the rows between them are white.
TEST_F(PlotCurveTest, AJumpIsABreak) {
    Open(QStringLiteral("x < 0 ? -1 : 1"));
    const QImage shot = MapShot();
    for (int column = 0; column < shot.width(); ++column) {
        for (const int y : InkRows(shot, column))
            EXPECT_TRUE(y < 3 || y >= shot.height() - 3) << column << ' ' << y;
    }
}

// A failing sample breaks the curve and marks its column under it in the
// failed colour; the status counts the failures.
TEST_F(PlotCurveTest, FailuresAreMarkedBelowTheCurve) {
    Open(QStringLiteral("x > 0.5 ? missing : x"));
    EXPECT_TRUE(Status().contains(QStringLiteral("failed: ReferenceError")))
        << Status().toStdString();
    const QImage shot = MapShot();
    const int w = shot.width();
    const int bottom = shot.height() - 1;
    const auto column = [&](double x) {
        return static_cast<int>(std::lround((x + 1) / 2 * (w - 1)));
    };
    EXPECT_EQ(shot.pixel(column(0.8), bottom) | 0xFF000000u, COLOUR_FAILED);
    EXPECT_EQ(shot.pixel(column(-0.5), bottom) | 0xFF000000u, qRgb(255, 255, 255));
    EXPECT_TRUE(InkRows(shot, column(0.8)).empty());
    const QString readout = ReadoutAt({Map()->width() - 2, Map()->height() / 2});
    EXPECT_TRUE(readout.contains(QStringLiteral(" f failed: ReferenceError")))
        << readout.toStdString();
}

// The readout gives the column's x and f, wherever the pointer is in it.
TEST_F(PlotCurveTest, TheReadoutGivesXAndF) {
    Open(QStringLiteral("Math.sin(x*3)"));
    for (const int y : {2, Map()->height() / 2, Map()->height() - 3}) {
        const QString text = ReadoutAt({Map()->width() / 3, y});
        ASSERT_TRUE(QRegularExpression(QStringLiteral("^x=\\S+ f=\\S+$")).match(text).hasMatch())
            << text.toStdString();
        EXPECT_NEAR(ReadValue(text, QStringLiteral("f")),
                    std::sin(3 * ReadValue(text, QStringLiteral("x"))), 0.02)
            << text.toStdString();
    }
}

// A box sets x from its columns and the value axis from its rows, fixing
// the axis's ends; the wheel zooms both; Back restores both; a new sweep
// has an automatic axis again.
TEST_F(PlotCurveTest, ZoomSetsBothAxesAndBackRestoresThem) {
    Open(QStringLiteral("Math.sin(x*3)"));
    const int w = Map()->width();
    const int h = Map()->height();
    Drag({w / 4, h / 4}, {3 * w / 4, 3 * h / 4}, Qt::LeftButton);
    WaitDone();
    const double low = Field("PLOT_VMIN").toDouble();
    const double high = Field("PLOT_VMAX").toDouble();
    EXPECT_NEAR(low, -0.5, 0.05);
    EXPECT_NEAR(high, 0.5, 0.05);
    EXPECT_NEAR(ReadValue(ReadoutAt({0, h / 2}), QStringLiteral("x")), -0.5, 0.05);
    // The curve leaves the narrower axis: some columns hold no ink.
    const QImage zoomed = MapShot();
    int empty = 0;
    for (int column = 0; column < zoomed.width(); ++column)
        empty += InkRows(zoomed, column).empty();
    EXPECT_GT(empty, 0);

    Wheel({w / 2, h / 2}, 1);
    WaitDone();
    EXPECT_LT(Field("PLOT_VMAX").toDouble() - Field("PLOT_VMIN").toDouble(), (high - low) * 0.75);

    QTest::keyClick(Plot(), Qt::Key_Backspace);
    WaitDone();
    EXPECT_DOUBLE_EQ(Field("PLOT_VMIN").toDouble(), low);
    EXPECT_DOUBLE_EQ(Field("PLOT_VMAX").toDouble(), high);
    QTest::keyClick(Plot(), Qt::Key_Backspace);
    WaitDone();
    EXPECT_NEAR(Field("PLOT_VMIN").toDouble(), -1, 0.01);
    EXPECT_NEAR(Field("PLOT_VMAX").toDouble(), 1, 0.01);
    EXPECT_NEAR(ReadValue(ReadoutAt({0, h / 2}), QStringLiteral("x")), -1, 0.01);

    Sweep(QStringLiteral("Math.cos(x)"));
    WaitDone();
    EXPECT_TRUE(Field("PLOT_VMIN").isEmpty());
    EXPECT_TRUE(Field("PLOT_VMAX").isEmpty());
}

// Saved, the curve is one path in SVG and its samples two columns in CSV.
TEST_F(PlotCurveTest, SavedTheCurveIsAPathAndItsSamples) {
    Open(QStringLiteral("Math.sin(x*3)"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString svg = folder.filePath(QStringLiteral("curve.svg"));
    SaveAs(svg);
    EXPECT_EQ(QString::fromUtf8(Read(svg)).count(QStringLiteral("<path")), 1);
    const QString csv = folder.filePath(QStringLiteral("curve.csv"));
    SaveAs(csv);
    const QList<QByteArray> lines = Read(csv).split('\n');
    ASSERT_GT(lines.size(), Map()->width());
    EXPECT_EQ(lines[0], "x,f");
    EXPECT_TRUE(lines[1].startsWith("-1,")) << lines[1].toStdString();
}
