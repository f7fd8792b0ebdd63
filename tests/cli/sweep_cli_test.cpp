// The same sweep through the window and through the real program: the same
// export bytes and the same pictures as the window's Graph 1D and Graph 2D
// copies.
#include "exchange_window.h"
#include "program.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One sweep described once and applied twice: SweepInWindow sets it on the window's controls and
// Arguments turns it into options. A new field has to be handled in both, or the two sides compute
// different sweeps.
struct SweepCase {
    const char* name;
    const char* expression;
    double x0, x1, y0, y1; // as the fields hold them
    int format;
    bool fold;
    int row;
    int thresholdMode; // presses of the threshold button
    // Used only when thresholdMode is not 0.
    int level;
    const char* library;
    // Whether the expression throws during the sweep, which gives status 1 and a message.
    bool fails;
};

// GoogleTest finds this by the parameter's type and prints the case's name; otherwise it would
// dump the struct's raw bytes.
void PrintTo(const SweepCase& c, std::ostream* out) {
    *out << c.name;
}

// The first pixel that differs, if any.
testing::AssertionResult SamePixels(const QImage& made, const QImage& shown) {
    // Sizes come first because pixel() is valid only inside an image. Two null images have equal
    // sizes and no pixels and so count as the same, which is why the test checks the sizes
    // separately.
    if (made.size() != shown.size())
        return testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < made.height(); ++y) {
        for (int x = 0; x < made.width(); ++x) {
            if (made.pixel(x, y) != shown.pixel(x, y))
                return testing::AssertionFailure()
                       << "pixel (" << x << ", " << y
                       << "): " << QString::number(made.pixel(x, y), 16).toStdString()
                       << " against " << QString::number(shown.pixel(x, y), 16).toStdString();
        }
    }
    return testing::AssertionSuccess();
}

// The range ends have at most four decimals, so the window's fields and the command line can hold
// the same numbers.
const SweepCase SWEEP_CASES[] = {
    {"waves", "Math.sin(x*10)*Math.cos(y*10)", -1, 1, -1, 1, 0, false, 50, 0, 0, nullptr, false},
    {"four_decimal_ranges_folded_LT", "x*y*3", -1.2346, 2.5, 0, 0.3333, 5, true, 7, 1, 100, nullptr,
     false},
    {"failure_mid_sweep_GT", "if (x > 0.5 && y > 0.25) throw new RangeError('far'); x - y", 0, 1, 0,
     1, 2, false, 100, 2, 60, nullptr, true},
    {"library_and_points_without_number", "f(x) + y", -1, 1, -2, 2, 1, false, 3, 0, 0,
     "function f(a) { return a < 0 ? 'none' : Math.sqrt(a); }", false},
    {"constant", "7", 5, 5, 0, 1, 4, false, 100, 1, 200, nullptr, false},
};

class SweepCommandLine : public ExchangeWindow, public testing::WithParamInterface<SweepCase> {
protected:
    QString PathOf(const char* name) const { return folder.filePath(QLatin1String(name)); }

    // The format, fold and ranges are set before the sweep. The row and the threshold are chosen
    // afterwards on their pages, since they only select what is shown of the finished sweep.
    void SweepInWindow(const SweepCase& c) const {
        if (c.library != nullptr)
            SetLibrary(QString::fromUtf8(c.library));
        ChooseFormat(c.format);
        SweepMode();
        if (c.fold)
            Click("CHK_FOLD");
        // A click toggles the box, so this also proves that it started clear.
        ASSERT_EQ(Find<QCheckBox>("CHK_FOLD")->isChecked(), c.fold);
        for (const auto& [name, value] : {std::pair{"NUM_X0", c.x0}, std::pair{"NUM_X1", c.x1},
                                          std::pair{"NUM_Y0", c.y0}, std::pair{"NUM_Y1", c.y1}})
            Find<QDoubleSpinBox>(name)->setValue(value);
        Sweep(QString::fromUtf8(c.expression));
        ShowPage(1);
        MoveSlider("INF_1D_Y", c.row);
        ShowPage(2);
        // Each press moves one mode on: none leaves the threshold off, one gives what Arguments
        // calls lt, two give gt.
        for (int press = 0; press < c.thresholdMode; ++press)
            Click("BTN_2D_Z");
        if (c.thresholdMode != 0)
            MoveSlider("INF_2D_Z", c.level);
    }

    // With the keys, as a user would: each step redraws.
    void MoveSlider(const char* name, int value) const {
        // Home goes to the minimum, then whole pages and single steps add up to the value. With a
        // page step of 10, for example, 57 takes five PageUp and seven Right. The sums work only
        // for a minimum of 0 and a single step of 1, which the last check confirms.
        auto* slider = Find<QSlider>(name);
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Home);
        for (int pages = value / slider->pageStep(); pages > 0; --pages)
            QTest::keyClick(slider, Qt::Key_PageUp);
        for (int steps = value % slider->pageStep(); steps > 0; --steps)
            QTest::keyClick(slider, Qt::Key_Right);
        ASSERT_EQ(slider->value(), value) << name;
    }

    // Returns a null image when the clipboard holds no picture; its width of 0 then fails the
    // test's width checks.
    QImage CopiedPicture(const char* button) const {
        Click(button);
        const QMimeData* held = QGuiApplication::clipboard()->mimeData();
        if (held == nullptr || !held->hasImage())
            return {};
        return qvariant_cast<QImage>(held->imageData()).convertToFormat(QImage::Format_ARGB32);
    }

    QStringList Arguments(const SweepCase& c) const {
        const auto range = [](double from, double to) {
            // Seventeen significant digits bring a double back exactly, so the program reads the
            // very value given to the field, even where the text shows more than four decimals.
            return QString::number(from, 'g', 17) + u':' + QString::number(to, 'g', 17);
        };
        QStringList arguments = {u"--sweep"_s,  QString::fromUtf8(c.expression),
                                 u"--x"_s,      range(c.x0, c.x1),
                                 u"--y"_s,      range(c.y0, c.y1),
                                 u"--format"_s, QString::number(c.format),
                                 u"--row"_s,    QString::number(c.row),
                                 u"--export"_s, PathOf("cli.TXT"),
                                 u"--map"_s,    PathOf("map.png"),
                                 u"--graph"_s,  PathOf("graph.png")};
        if (c.fold)
            arguments << u"--fold"_s;
        // Mode 1 with level 100 becomes lt:100, and mode 2 with level 60 becomes gt:60.
        if (c.thresholdMode != 0)
            arguments << u"--threshold"_s
                      << (c.thresholdMode == 1 ? u"lt:"_s : u"gt:"_s) + QString::number(c.level);
        if (c.library != nullptr)
            arguments << u"--library"_s << PathOf("lib.js");
        return arguments;
    }

    void WriteLibrary(const char* text) const {
        QFile library(PathOf("lib.js"));
        ASSERT_TRUE(library.open(QIODevice::WriteOnly));
        ASSERT_EQ(library.write(text), qint64(qstrlen(text)));
    }

    static std::string Bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<unreadable>";
    }

    QTemporaryDir folder;
};

// The library file has to exist before the program runs. The window sweeps only after that run has
// ended, and the two results meet in the comparisons at the end.
TEST_P(SweepCommandLine, GivesTheWindowsExportAndPictures) {
    const SweepCase& c = GetParam();
    if (c.library != nullptr)
        WriteLibrary(c.library);
    const ProgramRun run = RunProgram(Arguments(c));

    SweepInWindow(c);
    ExportTo(PathOf("window.TXT"));
    const QImage map = CopiedPicture("BTN_COPY2D");
    const QImage graph = CopiedPicture("BTN_COPY1D");
    // The window's pictures may be larger than the program's 202 x 202, and only their top left
    // part is compared. A smaller one must stop here, because copy() would fill the absent part
    // with blank pixels.
    ASSERT_GE(map.width(), 202);
    ASSERT_GE(graph.width(), 202);

    EXPECT_EQ(run.status, c.fails ? 1 : 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QByteArray());
    EXPECT_EQ(Bytes(PathOf("cli.TXT")), Bytes(PathOf("window.TXT")));
    const QImage cliMap(PathOf("map.png"));
    const QImage cliGraph(PathOf("graph.png"));
    EXPECT_EQ(cliMap.size(), QSize(202, 202));
    EXPECT_EQ(cliGraph.size(), QSize(202, 202));
    EXPECT_TRUE(SamePixels(cliMap, map.copy(0, 0, 202, 202)));
    EXPECT_TRUE(SamePixels(cliGraph, graph.copy(0, 0, 202, 202)));

    // The failure goes to standard error as the input box shows it.
    const QString failure = Text("TXT_IN").mid(QString::fromUtf8(c.expression).size());
    // The input box keeps the expression and adds a newline and the message after a failure.
    // Cutting off the expression leaves "\nRangeError: far...", and mid(1) drops the newline; the
    // program ends its line with one instead.
    EXPECT_EQ(QString::fromUtf8(run.err), c.fails ? failure.mid(1) + u'\n' : QString());
    EXPECT_EQ(failure.startsWith(u"\nRangeError: far"_s), c.fails) << failure.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sweeps, SweepCommandLine, testing::ValuesIn(SWEEP_CASES),
                         [](const testing::TestParamInfo<SweepCase>& test) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs unique names, so the cases' names must keep to that.
                             return std::string(test.param.name);
                         });

} // namespace
