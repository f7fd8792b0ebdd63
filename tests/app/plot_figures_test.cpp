// The plot window's contour lines and its saved files, driven as a user would.
#include "plot_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

using PlotFiguresTest = PlotWindowTest;

} // namespace

// Lines come with a count or a list of levels; a refused text leaves a
// message and the lines as they were; an empty field takes them away.
TEST_F(PlotFiguresTest, TheFieldSetsTheLinesAndARefusalKeepsThem) {
    Open(QStringLiteral("x*x+y*y"));
    const QImage plain = MapShot();
    Contours(QStringLiteral("0.25, 1"));
    EXPECT_TRUE(Message().isEmpty()) << Message().toStdString();
    const QImage lined = MapShot();
    EXPECT_NE(lined, plain);
    for (const char* refused : {"abc", "1,,2", "0.5 nan", "51, 52,"}) {
        Contours(QLatin1String(refused));
        EXPECT_FALSE(Message().isEmpty()) << refused;
        EXPECT_EQ(MapShot(), lined) << refused;
    }
    Contours(QStringLiteral("5"));
    EXPECT_TRUE(Message().isEmpty());
    EXPECT_NE(MapShot(), lined);
    Contours(QString());
    EXPECT_EQ(MapShot(), plain);
}

// Each kind of file, by the button and by Ctrl+S: a PNG of the figure, an
// SVG that parses, and the points as CSV, one line of each row under a
// line of the x values.
TEST_F(PlotFiguresTest, SavesThePictureTheDrawingAndThePoints) {
    Open(QStringLiteral("x - y"));
    Contours(QStringLiteral("0"));
    const QSize points = Points();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    const QString png = folder.filePath(QStringLiteral("figure.png"));
    SaveAs(png);
    EXPECT_TRUE(Message().contains(QStringLiteral("figure.png"))) << Message().toStdString();
    const QImage picture = QImage::fromData(Read(png), "PNG");
    EXPECT_GT(picture.width(), points.width());
    EXPECT_GT(picture.height(), points.height());

    const QString svg = folder.filePath(QStringLiteral("figure.svg"));
    SaveAs(svg, true);
    QXmlStreamReader xml(Read(svg));
    int paths = 0;
    while (!xml.atEnd())
        paths += xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"path";
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(paths, 1);

    const QString csv = folder.filePath(QStringLiteral("points.csv"));
    SaveAs(csv);
    const QList<QByteArray> lines = Read(csv).split('\n');
    ASSERT_EQ(lines.size(), points.height() + 2); // and nothing after the last LF
    EXPECT_TRUE(lines.back().isEmpty());
    EXPECT_TRUE(lines[0].startsWith(",-1,"));
    for (int row = 0; row < points.height() + 1; ++row)
        ASSERT_EQ(lines[row].count(',') + 1, points.width() + 1) << row;
    // The top line is the largest y, where x - y is smallest at the left.
    EXPECT_TRUE(lines[1].startsWith("1,-2,")) << lines[1].left(40).toStdString();
}

// A global holding a number that the view reads is a parameter: its value
// as the view was made follows the expression in the title.
TEST_F(PlotFiguresTest, TheTitleGivesTheValuesOfTheParameters) {
    Calc(QStringLiteral("a = 0.25; s = 'text'"));
    Open(QStringLiteral("y, a * x * s.length + typeof missing"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString svg = folder.filePath(QStringLiteral("figure.svg"));
    SaveAs(svg, true);
    const QString drawing = QString::fromUtf8(Read(svg));
    EXPECT_TRUE(
        drawing.contains(QStringLiteral(">y, a * x * s.length + typeof missing   a = 0.25<")));
}

// The title field replaces the title, on the screen and in the files, and
// the parameters' values go with the expression's title; emptied, the field
// gives it back.
TEST_F(PlotFiguresTest, TheTitleFieldReplacesTheTitle) {
    Calc(QStringLiteral("a = 0.25"));
    Open(QStringLiteral("y, a * x"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QWidget* figure = Map()->parentWidget();
    const QImage before = figure->grab().toImage();
    const auto drawn = [&](const QString& name) {
        SaveAs(folder.filePath(name), true);
        return QString::fromUtf8(Read(folder.filePath(name)));
    };
    EXPECT_TRUE(
        drawn(QStringLiteral("expression.svg")).contains(QStringLiteral(">y, a * x   a = 0.25<")));

    auto* field = InPlot<QLineEdit>("PLOT_TITLE");
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Slope & more"));
    EXPECT_NE(figure->grab().toImage(), before);
    const QString titled = drawn(QStringLiteral("titled.svg"));
    EXPECT_TRUE(titled.contains(QStringLiteral(">Slope &amp; more<")))
        << titled.left(2000).toStdString();
    EXPECT_FALSE(titled.contains(QStringLiteral("a = 0.25")));

    field->clear();
    EXPECT_EQ(figure->grab().toImage(), before);
    EXPECT_TRUE(
        drawn(QStringLiteral("again.svg")).contains(QStringLiteral(">y, a * x   a = 0.25<")));
}

// A file that cannot be written is reported with its reason, and nothing
// is left behind.
TEST_F(PlotFiguresTest, AFailedSaveSaysWhy) {
    Open(QStringLiteral("y, x"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("missing/figure.png"));
    SaveAs(path);
    EXPECT_TRUE(Message().contains(QStringLiteral("could not be written")))
        << Message().toStdString();
    EXPECT_FALSE(QFile::exists(path));
}
