// The plot window's parameters: their rows, dragging, typing, adding,
// playing, and saved animations, driven as a user would.
#include "plot_fixture.h"

#include "animation_file.h"
#include "animation_reader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <limits>

namespace {

class ParameterWindowTest : public PlotWindowTest {
protected:
    template <typename Control> static Control* Param(const QString& name, const char* suffix) {
        return InPlot<Control>(
            (QStringLiteral("PARAM_") + name + QLatin1String(suffix)).toLatin1().constData());
    }
    static bool HasParam(const char* objectName) {
        return Plot()->findChild<QWidget*>(QLatin1String(objectName)) != nullptr;
    }

    // Types a value into a field and ends the edit as Enter does.
    static void Type(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // What Simple Mode gives for `text` in the main window.
    QString Simple(const QString& text) const {
        if (!Find<QCheckBox>("CHK_SIMPLE")->isChecked())
            Click("CHK_SIMPLE");
        Calc(text);
        return this->Text("TXT_IN");
    }

    // The view's figure as Save writes it, once every point is in.
    static QImage SavedFigure(const QString& path) {
        WaitDone();
        SaveAs(path);
        EXPECT_TRUE(Saved()) << Message().toStdString();
        return QImage::fromData(Read(path), "PNG").convertToFormat(QImage::Format_ARGB32);
    }

    // Saves an animation through the file dialog and then the frames' dialog.
    static void SaveAnimation(const QString& path, const QString& from, const QString& to,
                              int frames) {
        QTimer answer;
        bool answered = false;
        QObject::connect(&answer, &QTimer::timeout, Plot(), [&] {
            auto* dialog = Plot()->findChild<QDialog*>(QStringLiteral("PLOT_ANIMATION"));
            if (!dialog || !dialog->isVisible())
                return;
            answer.stop();
            Type(dialog->findChild<QLineEdit*>(QStringLiteral("ANIM_FROM")), from);
            Type(dialog->findChild<QLineEdit*>(QStringLiteral("ANIM_TO")), to);
            dialog->findChild<QSpinBox*>(QStringLiteral("ANIM_FRAMES"))->setValue(frames);
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
            answered = true;
        });
        answer.start(10);
        SaveAs(path);
        EXPECT_TRUE(answered);
    }

    static bool Saved() { return Message().contains(QStringLiteral("Saved ")); }
};

// Every pixel of a GIF frame is its figure's pixel in the one palette: the
// same colour where the palette holds it, else the nearest one it holds.
QImage InPalette(const QImage& figure, const std::vector<QRgb>& palette) {
    QImage mapped = figure;
    for (int y = 0; y < mapped.height(); ++y) {
        for (int x = 0; x < mapped.width(); ++x) {
            const QRgb pixel = figure.pixel(x, y);
            QRgb nearest = palette.front();
            int best = std::numeric_limits<int>::max();
            for (const QRgb entry : palette) {
                const int r = qRed(entry) - qRed(pixel);
                const int g = qGreen(entry) - qGreen(pixel);
                const int b = qBlue(entry) - qBlue(pixel);
                if (r * r + g * g + b * b < best) {
                    best = r * r + g * g + b * b;
                    nearest = entry;
                }
            }
            mapped.setPixel(x, y, nearest);
        }
    }
    return mapped;
}

// Where two pictures differ first, for the failure's message.
std::string FirstDifference(const QImage& got, const QImage& expected) {
    if (got.size() != expected.size())
        return QStringLiteral("sizes differ: %1x%2 against %3x%4")
            .arg(got.width())
            .arg(got.height())
            .arg(expected.width())
            .arg(expected.height())
            .toStdString();
    for (int y = 0; y < got.height(); ++y) {
        for (int x = 0; x < got.width(); ++x) {
            if (got.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(got.pixel(x, y), 8, 16)
                    .arg(expected.pixel(x, y), 8, 16)
                    .toStdString();
        }
    }
    return "none";
}

} // namespace

// Numbers get rows, a name no global holds gets Add, a global holding
// something else gets nothing; Add makes the global with 1, which Simple
// Mode then reads.
TEST_F(ParameterWindowTest, NamesTheViewReadsGetRowsOrAdd) {
    Calc(QStringLiteral("a = 0.25; s = 'text'"));
    Open(QStringLiteral("y, Math.sin(a*x) * s.length + (typeof b == 'number' ? b : 0)"));
    ASSERT_TRUE(QTest::qWaitFor([] { return HasParam("PARAM_a"); }, DONE_MS));
    EXPECT_TRUE(InPlot<QWidget>("PLOT_PARAMS")->isVisible());
    EXPECT_EQ(Param<QLineEdit>(QStringLiteral("a"), "_VALUE")->text(), QStringLiteral("0.25"));
    EXPECT_EQ(Param<QLineEdit>(QStringLiteral("a"), "_MIN")->text(), QStringLiteral("-10"));
    EXPECT_EQ(Param<QLineEdit>(QStringLiteral("a"), "_MAX")->text(), QStringLiteral("10"));
    EXPECT_FALSE(HasParam("PARAM_s"));
    EXPECT_FALSE(HasParam("PARAM_s_ADD"));
    ASSERT_TRUE(HasParam("PARAM_b_ADD"));

    QTest::mouseClick(Param<QPushButton>(QStringLiteral("b"), "_ADD"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return HasParam("PARAM_b"); }, DONE_MS));
    EXPECT_FALSE(HasParam("PARAM_b_ADD"));
    EXPECT_EQ(Param<QLineEdit>(QStringLiteral("b"), "_VALUE")->text(), QStringLiteral("1"));
    WaitDone();
    EXPECT_EQ(Simple(QStringLiteral("b")), QStringLiteral("1"));
}

// A typed value is the global's exactly, whatever the slider can reach, and
// widens the range to hold it; a text that is no number is refused; the
// slider's keys move the value and the picture follows.
TEST_F(ParameterWindowTest, TypingAndDraggingSetTheGlobal) {
    Calc(QStringLiteral("a = 1"));
    Open(QStringLiteral("Math.sin(a*x*3) * y"));
    ASSERT_TRUE(QTest::qWaitFor([] { return HasParam("PARAM_a"); }, DONE_MS));
    const QImage before = MapShot();

    Type(Param<QLineEdit>(QStringLiteral("a"), "_VALUE"), QStringLiteral("0.123456789012"));
    WaitDone();
    EXPECT_NE(MapShot(), before);
    EXPECT_EQ(Simple(QStringLiteral("a === 0.123456789012")), QStringLiteral("true"));

    Type(Param<QLineEdit>(QStringLiteral("a"), "_VALUE"), QStringLiteral("25"));
    EXPECT_EQ(Param<QLineEdit>(QStringLiteral("a"), "_MAX")->text(), QStringLiteral("25"));
    EXPECT_EQ(Param<QSlider>(QStringLiteral("a"), "")->value(),
              Param<QSlider>(QStringLiteral("a"), "")->maximum());
    Type(Param<QLineEdit>(QStringLiteral("a"), "_VALUE"), QStringLiteral("two"));
    EXPECT_EQ(Param<QLineEdit>(QStringLiteral("a"), "_VALUE")->text(), QStringLiteral("25"));

    auto* slider = Param<QSlider>(QStringLiteral("a"), "");
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Home);
    EXPECT_EQ(Param<QLineEdit>(QStringLiteral("a"), "_VALUE")->text(), QStringLiteral("-10"));
    WaitDone();
    EXPECT_EQ(Simple(QStringLiteral("a")), QStringLiteral("-10"));
}

// Once runs to the high end and stops there; Esc pauses a loop where it
// stands, and the global keeps that value.
TEST_F(ParameterWindowTest, PlayingMovesTheValueAndEscPausesIt) {
    Calc(QStringLiteral("a = 0"));
    Open(QStringLiteral("a*x + y"));
    ASSERT_TRUE(QTest::qWaitFor([] { return HasParam("PARAM_a"); }, DONE_MS));
    Type(Param<QLineEdit>(QStringLiteral("a"), "_MAX"), QStringLiteral("2"));
    Param<QComboBox>(QStringLiteral("a"), "_MODE")->setCurrentText(QStringLiteral("Once"));
    Param<QDoubleSpinBox>(QStringLiteral("a"), "_SECONDS")->setValue(0.3);
    auto* play = Param<QToolButton>(QStringLiteral("a"), "_PLAY");
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_TRUE(play->isChecked());
    ASSERT_TRUE(QTest::qWaitFor([play] { return !play->isChecked(); }, DONE_MS));
    EXPECT_EQ(Param<QLineEdit>(QStringLiteral("a"), "_VALUE")->text(), QStringLiteral("2"));
    WaitDone();
    EXPECT_EQ(Simple(QStringLiteral("a")), QStringLiteral("2"));

    Param<QComboBox>(QStringLiteral("a"), "_MODE")
        ->setCurrentText(QStringLiteral("Back and forth"));
    Param<QDoubleSpinBox>(QStringLiteral("a"), "_SECONDS")->setValue(10);
    QTest::mouseClick(play, Qt::LeftButton);
    QTest::qWait(300);
    QTest::keyClick(Map(), Qt::Key_Escape);
    EXPECT_FALSE(play->isChecked());
    const QString paused = Param<QLineEdit>(QStringLiteral("a"), "_VALUE")->text();
    EXPECT_NE(paused, QStringLiteral("2"));
    QTest::qWait(200);
    EXPECT_EQ(Param<QLineEdit>(QStringLiteral("a"), "_VALUE")->text(), paused);
    const double value = paused.toDouble();
    EXPECT_GT(value, -10);
    EXPECT_LT(value, 2);
}

// Each frame of both kinds is the figure that Save writes as a PNG for its
// value: the WebP's pixels exactly, the GIF's in its palette.
TEST_F(ParameterWindowTest, SavedAnimationsHoldTheFiguresOfTheirValues) {
    Calc(QStringLiteral("a = 1"));
    Open(QStringLiteral("Math.sin(a*x*3)*Math.cos(y*2) + (a > 1.9 ? missing : 0)"));
    ASSERT_TRUE(QTest::qWaitFor([] { return HasParam("PARAM_a"); }, DONE_MS));
    Contours(QStringLiteral("0"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Names that begin apart, so that the dialog completes none to another.
    const std::pair<double, const char*> values[] = {
        {1, "one.png"}, {1.5, "half.png"}, {2, "two.png"}};

    std::vector<QImage> figures;
    for (const auto& [value, name] : values) {
        Type(Param<QLineEdit>(QStringLiteral("a"), "_VALUE"), QString::number(value));
        figures.push_back(SavedFigure(folder.filePath(QLatin1String(name))));
    }

    for (const char* name : {"waves.webp", "gif.gif"}) {
        const QString path = folder.filePath(QLatin1String(name));
        SaveAnimation(path, QStringLiteral("1"), QStringLiteral("2"), 3);
        ASSERT_TRUE(QTest::qWaitFor(Saved, DONE_MS)) << Message().toStdString();
        EXPECT_TRUE(Message().contains(QStringLiteral("failed"))) << Message().toStdString();
        const AnimationFrames read = ReadAnimation(Read(path));
        ASSERT_EQ(read.frames.size(), figures.size()) << name;
        const bool gif = QString::fromLatin1(name).endsWith(QStringLiteral(".gif"));
        for (std::size_t k = 0; k < figures.size(); ++k) {
            const QImage expected =
                gif ? InPalette(figures[k], GRAPH_GifPalette(ColourMap::Grey)) : figures[k];
            const QImage got = read.frames[k].convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(got, expected)
                << name << " frame " << k << ": " << FirstDifference(got, expected);
        }
    }
    // The global holds what it held before the save.
    EXPECT_EQ(Simple(QStringLiteral("a")), QStringLiteral("2"));
}

// A curve's frames are the curves that Save writes as PNGs for their values.
TEST_F(ParameterWindowTest, SavedAnimationsOfACurveHoldItsFigures) {
    Calc(QStringLiteral("a = 1"));
    Open(QStringLiteral("Math.sin(a*x*3)"));
    ASSERT_TRUE(QTest::qWaitFor([] { return HasParam("PARAM_a"); }, DONE_MS));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::vector<QImage> figures;
    for (const auto& [value, name] : {std::pair{1.0, "one.png"}, std::pair{2.0, "two.png"}}) {
        Type(Param<QLineEdit>(QStringLiteral("a"), "_VALUE"), QString::number(value));
        figures.push_back(SavedFigure(folder.filePath(QLatin1String(name))));
    }
    EXPECT_NE(figures[0], figures[1]);
    const QString path = folder.filePath(QStringLiteral("curve.webp"));
    SaveAnimation(path, QStringLiteral("1"), QStringLiteral("2"), 2);
    ASSERT_TRUE(QTest::qWaitFor(Saved, DONE_MS)) << Message().toStdString();
    const AnimationFrames read = ReadAnimation(Read(path));
    ASSERT_EQ(read.frames.size(), figures.size());
    for (std::size_t k = 0; k < figures.size(); ++k) {
        const QImage got = read.frames[k].convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(got, figures[k]) << "frame " << k << ": " << FirstDifference(got, figures[k]);
    }
}

// Esc stops a save and leaves no file.
TEST_F(ParameterWindowTest, AStoppedSaveLeavesNoFile) {
    Calc(QStringLiteral("a = 1"));
    Open(QStringLiteral("Math.sin(a*x)*Math.cos(y)"));
    ASSERT_TRUE(QTest::qWaitFor([] { return HasParam("PARAM_a"); }, DONE_MS));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("stopped.webp"));
    SaveAnimation(path, QStringLiteral("1"), QStringLiteral("100"), 1000);
    ASSERT_TRUE(
        QTest::qWaitFor([] { return InPlot<QWidget>("PLOT_PROGRESS")->isVisible(); }, DONE_MS));
    // Esc belongs to the active window, which the closed dialog handed back.
    Plot()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Plot()));
    QTest::keyClick(Map(), Qt::Key_Escape);
    EXPECT_TRUE(Message().contains(QStringLiteral("Stopped: no animation")))
        << Message().toStdString();
    EXPECT_FALSE(InPlot<QWidget>("PLOT_PROGRESS")->isVisible());
    QTest::qWait(100);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(Simple(QStringLiteral("a")), QStringLiteral("1"));
}

// A value given in Simple Mode is the row's and the view's too.
TEST_F(ParameterWindowTest, SimpleModeMovesTheRowAndTheView) {
    Calc(QStringLiteral("a = 1"));
    Open(QStringLiteral("a*x + y"));
    ASSERT_TRUE(QTest::qWaitFor([] { return HasParam("PARAM_a"); }, DONE_MS));
    const QImage before = MapShot();
    EXPECT_EQ(Simple(QStringLiteral("a = -3")), QStringLiteral("-3"));
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return Param<QLineEdit>(QStringLiteral("a"), "_VALUE")->text() == "-3"; }, DONE_MS));
    WaitDone();
    EXPECT_NE(MapShot(), before);
}

// While an animation is saved the view waits and the rows take no input, so
// that no view reads the parameter a frame has set; a sweep of the main
// window meanwhile is shown once the save has ended.
TEST_F(ParameterWindowTest, TheViewWaitsForASave) {
    Calc(QStringLiteral("a = 1"));
    Open(QStringLiteral("Math.sin(a*x)*Math.cos(y)"));
    ASSERT_TRUE(QTest::qWaitFor([] { return HasParam("PARAM_a"); }, DONE_MS));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SaveAnimation(folder.filePath(QStringLiteral("waiting.gif")), QStringLiteral("1"),
                  QStringLiteral("9"), 40);
    EXPECT_FALSE(InPlot<QWidget>("PLOT_PARAMS")->isEnabled());
    Sweep(QStringLiteral("x - y"));
    EXPECT_FALSE(Status().startsWith(QStringLiteral("Computing")));
    ASSERT_TRUE(QTest::qWaitFor(Saved, DONE_MS)) << Message().toStdString();
    EXPECT_TRUE(InPlot<QWidget>("PLOT_PARAMS")->isEnabled());
    // The view of the sweep, which reads no parameter.
    EXPECT_TRUE(QTest::qWaitFor([] { return !HasParam("PARAM_a"); }, DONE_MS));
    EXPECT_EQ(Simple(QStringLiteral("a")), QStringLiteral("1"));
}
