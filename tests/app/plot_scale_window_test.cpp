// The plot window's colour scale and the values it shows: its kind, its
// ends, infinities and the main window's integer formats, driven as a user
// would.
#include "figure.h"
#include "figure_file.h"
#include "plot_fixture.h"

#include <QComboBox>
#include <QTemporaryDir>

#include <set>

namespace {

class PlotScaleTest : public PlotWindowTest {
protected:
    static std::set<QRgb> Colours(const QImage& shot) {
        std::set<QRgb> colours;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x)
                colours.insert(shot.pixel(x, y));
        }
        return colours;
    }

    // Types into a field and ends the edit as Enter does.
    static void Type(const char* name, const QString& text) {
        auto* field = InPlot<QLineEdit>(name);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    static QComboBox* Kinds() { return InPlot<QComboBox>("PLOT_SCALE"); }
};

} // namespace

// A pole takes the whole of a linear scale from its ends; on Log the values
// around it spread over the map's colours, none of them taking a large part
// of the map.
TEST_F(PlotScaleTest, LogSpreadsAPoleOverTheColours) {
    Open(QStringLiteral("1/(x*x+y*y)"));
    ASSERT_EQ(Kinds()->count(), 3);
    EXPECT_EQ(Kinds()->itemText(0), QStringLiteral("Linear"));
    EXPECT_EQ(Kinds()->itemText(1), QStringLiteral("Log"));
    EXPECT_EQ(Kinds()->itemText(2), QStringLiteral("Symmetric log"));
    Kinds()->setCurrentIndex(1);
    const QImage shot = MapShot();
    EXPECT_GT(Colours(shot).size(), 150u);
    int brightest = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x)
            brightest += Grey(shot.pixel(x, y)) >= 3 * 250;
    }
    EXPECT_LT(brightest, shot.width() * shot.height() / 100);
    // The corners, the smallest values, are dark; nearer the pole is brighter.
    EXPECT_LT(Grey(MapPixel(0, 0)), 3 * 10);
    EXPECT_GT(Grey(MapPixel(Map()->width() / 4, Map()->height() / 2)), Grey(MapPixel(0, 0)) + 60);
    Kinds()->setCurrentIndex(2);
    EXPECT_GT(Colours(MapShot()).size(), 150u);
}

// Min and Max fix the ends: values beyond take the end colours. A text that
// is not a number, a minimum not below the maximum and Log over ends not
// above 0 are refused with a message, and the scale stays; empty fields are
// automatic again.
TEST_F(PlotScaleTest, MinAndMaxFixTheEndsAndRefuseWhatCannotBe) {
    Open(QStringLiteral("y, x"));
    const QImage automatic = MapShot();
    const int w = Map()->width();
    const int h = Map()->height();
    Type("PLOT_VMIN", QStringLiteral("0"));
    Type("PLOT_VMAX", QStringLiteral("0.5"));
    EXPECT_TRUE(Message().isEmpty()) << Message().toStdString();
    EXPECT_EQ(MapPixel(w / 4, h / 2), qRgb(0, 0, 0));
    EXPECT_EQ(MapPixel(w * 7 / 8, h / 2), qRgb(255, 255, 255));
    EXPECT_NEAR(Grey(MapPixel(w * 5 / 8, h / 2)), 3 * 128, 3 * 8);
    const QImage fixed = MapShot();

    // Each refused text is then mended.
    const struct {
        const char* field;
        const char* text;
        const char* says;
        const char* mended;
    } refused[] = {
        {"PLOT_VMIN", "abc", "Min: ", "0"},
        {"PLOT_VMAX", "1,5", "Max: ", "0.5"},
        {"PLOT_VMIN", "0.5", "below the maximum", "0"},
        {"PLOT_VMAX", "-2", "below the maximum", "0.5"},
    };
    for (const auto& c : refused) {
        Type(c.field, QLatin1String(c.text));
        EXPECT_TRUE(Message().contains(QLatin1String(c.says)))
            << c.text << ": " << Message().toStdString();
        EXPECT_EQ(MapShot(), fixed) << c.text;
        Type(c.field, QLatin1String(c.mended));
        EXPECT_TRUE(Message().isEmpty()) << c.text;
    }
    Kinds()->setCurrentIndex(1);
    EXPECT_TRUE(Message().contains(QStringLiteral("above 0"))) << Message().toStdString();
    EXPECT_EQ(Kinds()->currentIndex(), 0);
    EXPECT_EQ(MapShot(), fixed);

    Type("PLOT_VMIN", QString());
    Type("PLOT_VMAX", QString());
    EXPECT_EQ(MapShot(), automatic);
}

// ±Infinity are values beyond the ends: the column of x = 0 takes the end
// colour, the bar points there, the status counts them, the readout names
// them and the CSV writes them as numbers.
TEST_F(PlotScaleTest, InfinitiesLieBeyondTheEnds) {
    const struct {
        const char* expression;
        QRgb colour;
        const char* readout;
        const char* csv;
    } cases[] = {
        {"1/x + 0*y", qRgb(0xFD, 0xE7, 0x25), "f=Infinity", ",inf,"},
        {"-1/x + 0*y", qRgb(0x44, 0x01, 0x54), "f=-Infinity", ",-inf,"},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        Open(QLatin1String(c.expression), 0, 1);
        InPlot<QComboBox>("PLOT_COLORS")->setCurrentIndex(1); // Viridis
        const QSize points = Points();
        EXPECT_TRUE(Status().contains(QStringLiteral(", %1 infinite").arg(points.height())))
            << Status().toStdString();
        EXPECT_EQ(MapPixel(0, Map()->height() / 2), c.colour);
        EXPECT_EQ(ReadAt({0, Map()->height() / 2}).f, QLatin1String(c.readout));

        QWidget* figure = Map()->parentWidget();
        const FigurePlan plan{.title = QLatin1String(c.expression), .view = {{0, 1}, {-1, 1}}};
        const FigureLayout layout =
            GRAPH_LayoutFigureAround(Map()->geometry(), figure->size(), plan, GRAPH_FigureFont());
        const bool high = c.expression[0] != '-';
        const QRect& end = high ? layout.highEnd : layout.lowEnd;
        const QImage shot = figure->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        const int base = high ? end.bottom() - 1 : end.top() + 1;
        EXPECT_EQ(shot.pixel(static_cast<int>((end.center().x() + 0.5) * ratio),
                             static_cast<int>((base + 0.5) * ratio)),
                  c.colour);

        // A file of its own: saving over one asks first.
        const QString csv =
            folder.filePath(high ? QStringLiteral("high.csv") : QStringLiteral("low.csv"));
        SaveAs(csv);
        const QList<QByteArray> lines = Read(csv).split('\n');
        ASSERT_GT(lines.size(), 2);
        EXPECT_TRUE(lines[1].contains(c.csv)) << lines[1].left(60).toStdString();
        Plot()->close();
    }
}

// The main window's integer formats round what it shows, not the plot: its
// values are the expression's, so that 2*x+y is a gradient, not bands.
TEST_F(PlotScaleTest, IntegerFormatsLeaveTheViewsValuesAlone) {
    ChooseFormat(4); // %lld
    Open(QStringLiteral("2*x+y"));
    const Readout readout = ReadAt({Map()->width() / 3, Map()->height() / 3});
    ASSERT_TRUE(readout.f.startsWith(QStringLiteral("f="))) << readout.f.toStdString();
    const double value = readout.f.mid(2).toDouble();
    EXPECT_NE(value, std::round(value)) << readout.f.toStdString();
    EXPECT_NEAR(value, 2 * readout.x + readout.y, 4.0 / (Points().width() - 1));
    EXPECT_GT(Colours(MapShot()).size(), 100u);
}
