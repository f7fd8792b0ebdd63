// Zooming and panning the pictures with the pointer, and going back.
#include "PictureBox.h"
#include "store.h"
#include "window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QRubberBand>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <array>
#include <cstring>
#include <vector>

namespace {

using Fields = std::array<double, 4>;

// Each test starts on the map's page with x * 10 + y swept. The expression weighs x and y
// differently, so a zoom that mixed up the axes would change the cells.
class ZoomWindow : public WindowTest {
protected:
    // The base SetUp has to run first, because ShowPage and Sweep work on the window it provides.
    void SetUp() override {
        WindowTest::SetUp();
        ShowPage(2);
        Sweep(QStringLiteral("x * 10 + y"));
    }

    QWidget* Map() const { return Widget("IMG_2D"); }

    // The order is X0, X1, Y0, Y1, as in SetFields. The fields round to four decimals, which lets
    // the tests compare them exactly with literals such as 0.1.
    Fields FieldValues() const {
        Fields values{};
        const char* names[] = {"NUM_X0", "NUM_X1", "NUM_Y0", "NUM_Y1"};
        for (std::size_t k = 0; k < values.size(); ++k)
            values[k] = Find<QDoubleSpinBox>(names[k])->value();
        return values;
    }
    // Changes the fields alone; ret_2d keeps its old cells until a sweep, so the tests click
    // BTN_CALC afterwards.
    void SetFields(const Fields& values) const {
        const char* names[] = {"NUM_X0", "NUM_X1", "NUM_Y0", "NUM_Y1"};
        for (std::size_t k = 0; k < values.size(); ++k)
            Find<QDoubleSpinBox>(names[k])->setValue(values[k]);
    }

    // Copies the raw bytes of the whole grid, so a comparison covers every member of each cell. It
    // has to be a copy, since the next sweep writes over ret_2d.
    static std::vector<char> Cells() {
        const char* bytes = reinterpret_cast<const char*>(ret_2d);
        return {bytes, bytes + sizeof ret_2d};
    }

    // The cells a Calc clicked by the user gives over the fields as they are.
    std::vector<char> CellsOfACalc() const {
        // This sweep replaces the grid, so the cells of a zoom must be saved with Cells() before
        // calling it.
        Click("BTN_CALC");
        return Cells();
    }

    // QTest::mouseMove takes no modifiers, so Shift reaches the picture with the press and the
    // release only. The stop halfway gives the drag two moves.
    static void Drag(QWidget* picture, QPoint from, QPoint to, Qt::MouseButton button,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mousePress(picture, button, modifiers, from);
        QTest::mouseMove(picture, (from + to) / 2);
        QTest::mouseMove(picture, to);
        QTest::mouseRelease(picture, button, modifiers, to);
    }

    static void Wheel(QWidget* picture, QPoint at, int notches) {
        // An angle delta of 120 is one notch of a common wheel; a positive count zooms in, a
        // negative one out. The event lives on the stack, which sendEvent allows because it
        // delivers before it returns.
        QWheelEvent wheel(at, picture->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(picture, &wheel);
    }
};

TEST_F(ZoomWindow, ABoxDraggedOnTheMapSweepsItsCornerCells) {
    // Two pixels make one cell and a cell is 0.01 of the range 0 to 1: pixel 20 is cell 10 or 0.1,
    // and 121 is cell 60 or 0.6; 40 and 181 give 0.2 and 0.9 for y. The second case drags
    // backwards and must still give ascending ranges.
    const struct {
        QPoint from;
        QPoint to;
        Fields fields;
    } cases[] = {
        {{20, 40}, {121, 181}, {0.1, 0.6, 0.2, 0.9}},
        {{121, 181}, {20, 40}, {0.1, 0.6, 0.2, 0.9}},
        {{1, 1}, {201, 201}, {0, 1, 0, 1}}, // QTest takes (0, 0) for the centre
    };
    for (const auto& c : cases) {
        SetFields({0, 1, 0, 1});
        Click("BTN_CALC");
        Drag(Map(), c.from, c.to, Qt::LeftButton);
        EXPECT_EQ(FieldValues(), c.fields);
        const std::vector<char> zoomed = Cells();
        EXPECT_EQ(zoomed, CellsOfACalc());
    }
}

TEST_F(ZoomWindow, APlainClickOrATinyDragChangesNothing) {
    const std::vector<char> before = Cells();
    Drag(Map(), {50, 50}, {53, 52}, Qt::LeftButton);
    QTest::mouseClick(Map(), Qt::LeftButton, Qt::NoModifier, {80, 80});
    EXPECT_EQ(FieldValues(), (Fields{0, 1, 0, 1}));
    EXPECT_EQ(Cells(), before);
}

// The release of a drag can go unseen (the window takes no input while a
// sweep runs): the band goes with the button, and the next press starts anew.
TEST_F(ZoomWindow, ADragWhoseReleaseWentUnseenEndsWithoutAZoom) {
    const auto* band = Map()->findChild<QRubberBand*>();
    ASSERT_NE(band, nullptr);
    QTest::mousePress(Map(), Qt::LeftButton, Qt::NoModifier, {20, 40});
    QTest::mouseMove(Map(), {120, 180});
    EXPECT_TRUE(band->isVisible());
    const QPointF at(130, 190);
    // The event reports no button as held, which is how the picture can tell that the release was
    // missed.
    QMouseEvent moved(QEvent::MouseMove, at, Map()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(Map(), &moved);
    EXPECT_FALSE(band->isVisible());
    // If the old drag were still alive, this release would zoom from (20, 40) to (150, 150), that
    // is x from 0.1 to 0.75.
    QTest::mouseClick(Map(), Qt::LeftButton, Qt::NoModifier, {150, 150});
    EXPECT_EQ(FieldValues(), (Fields{0, 1, 0, 1}));

    // No move in between: the next press of the same button says as much.
    QTest::mousePress(Map(), Qt::LeftButton, Qt::NoModifier, {20, 40});
    QTest::mouseClick(Map(), Qt::LeftButton, Qt::NoModifier, {150, 150});
    EXPECT_EQ(FieldValues(), (Fields{0, 1, 0, 1}));
}

// A notch halves or doubles the width and keeps the value under the pointer in place. Pixel 101 is
// cell 50, value 0.5, so 0 to 1 becomes 0.25 to 0.75; at pixel 0 the value 0 stays and the range
// grows to 0 to 2.
TEST_F(ZoomWindow, TheWheelZoomsAroundTheCellUnderThePointer) {
    Wheel(Map(), {101, 101}, 1);
    EXPECT_EQ(FieldValues(), (Fields{0.25, 0.75, 0.25, 0.75}));
    Wheel(Map(), {101, 101}, -1);
    EXPECT_EQ(FieldValues(), (Fields{0, 1, 0, 1}));
    Wheel(Map(), {0, 0}, -1);
    EXPECT_EQ(FieldValues(), (Fields{0, 2, 0, 2}));
    const std::vector<char> zoomed = Cells();
    EXPECT_EQ(zoomed, CellsOfACalc());
}

// The picture follows the pointer, so the ranges move the other way: 20 pixels right are 10 cells,
// taking 0.1 off x, and 40 down are 20 cells, taking 0.2 off y.
TEST_F(ZoomWindow, ADragWithShiftOrTheMiddleButtonPans) {
    Drag(Map(), {100, 100}, {120, 140}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(FieldValues(), (Fields{-0.1, 0.9, -0.2, 0.8}));
    Drag(Map(), {120, 140}, {100, 100}, Qt::MiddleButton);
    EXPECT_EQ(FieldValues(), (Fields{0, 1, 0, 1}));
}

// Wheel steps over the map while a sweep runs zoom once it is done, unless it
// was stopped. The first point of this sweep takes 300 ms.
TEST_F(ZoomWindow, WheelStepsDuringASweepZoomAfterItUnlessItWasStopped) {
    SetText("TXT_IN", QStringLiteral("if (x == 0 && y == 0) { const end = Date.now() + 300;"
                                     " while (Date.now() < end) {} } x * 10 + y"));
    // Set before the click, so that the wheel turns 50 ms into the first point's pause of 300 ms.
    QTimer::singleShot(50, form.get(), [this] { Wheel(Map(), {101, 101}, 1); });
    Click("BTN_CALC");
    // The zoom may come after Click returns, so poll for up to 200 times 10 ms and stop as soon as
    // the fields change.
    for (int waited = 0; waited < 200 && FieldValues() == Fields{0, 1, 0, 1}; ++waited)
        QTest::qWait(10);
    EXPECT_EQ(FieldValues(), (Fields{0.25, 0.75, 0.25, 0.75}));

    // Back to ranges that contain x = 0 and y = 0, without which the pause would not happen and
    // Escape could come too late.
    SetFields({0, 1, 0, 1});
    QTimer::singleShot(50, form.get(), [this] { Wheel(Map(), {101, 101}, 1); });
    QTimer::singleShot(100, form.get(),
                       [this] { QTest::keyClick(Widget("TXT_IN"), Qt::Key_Escape); });
    Click("BTN_CALC");
    // Gives a zoom that was wrongly kept the time to show itself before the fields are checked.
    QTest::qWait(100);
    EXPECT_EQ(FieldValues(), (Fields{0, 1, 0, 1}));
}

TEST_F(ZoomWindow, BackReturnsTheRangesAndCellsBeforeEachStep) {
    const std::vector<char> original = Cells();
    Drag(Map(), {20, 40}, {121, 181}, Qt::LeftButton);
    Wheel(Map(), {30, 30}, 1);
    Drag(Map(), {100, 100}, {110, 90}, Qt::MiddleButton);
    // The two right clicks take back the pan and then the wheel step, which leaves the ranges of
    // the first drag; Backspace takes back that one.
    QTest::mouseClick(Map(), Qt::RightButton, Qt::NoModifier, {10, 10});
    QTest::mouseClick(Map(), Qt::RightButton, Qt::NoModifier, {10, 10});
    EXPECT_EQ(FieldValues(), (Fields{0.1, 0.6, 0.2, 0.9}));
    Map()->setFocus();
    QTest::keyClick(Map(), Qt::Key_Backspace);
    EXPECT_EQ(FieldValues(), (Fields{0, 1, 0, 1}));
    EXPECT_EQ(Cells(), original);
    QTest::keyClick(Map(), Qt::Key_Backspace); // nothing left to go back to
    EXPECT_EQ(FieldValues(), (Fields{0, 1, 0, 1}));
}

// The Calc forgets the wheel step before it, so the right click has nothing to return to and the
// zoomed ranges stay.
TEST_F(ZoomWindow, ACalcStartsANewTrail) {
    Wheel(Map(), {101, 101}, 1);
    Click("BTN_CALC");
    QTest::mouseClick(Map(), Qt::RightButton, Qt::NoModifier, {10, 10});
    EXPECT_EQ(FieldValues(), (Fields{0.25, 0.75, 0.25, 0.75}));
}

// Zooming out would double the ranges to 200000 either side, past the fields' limit of 100000.
// Three notches in would shrink a width of 0.0001 to 0.0000125, which four decimals cannot hold.
TEST_F(ZoomWindow, ZoomingStopsAtTheLimitsOfTheFields) {
    SetFields({-100000, 100000, -100000, 100000});
    Click("BTN_CALC");
    Wheel(Map(), {101, 101}, -1);
    EXPECT_EQ(FieldValues(), (Fields{-100000, 100000, -100000, 100000}));
    SetFields({0.5, 0.5001, 0.5, 0.5001});
    Click("BTN_CALC");
    Wheel(Map(), {101, 101}, 3);
    EXPECT_EQ(FieldValues(), (Fields{0.5, 0.5001, 0.5, 0.5001}));
    QTest::mouseClick(Map(), Qt::RightButton, Qt::NoModifier, {10, 10});
    EXPECT_EQ(FieldValues(), (Fields{0.5, 0.5001, 0.5, 0.5001})); // no step was taken
}

// The drag's height is ignored and the Y fields stay. The wheel then acts on 0.1 to 0.6: cell 50
// is 0.35, and half the width, 0.25, around it gives 0.225 to 0.475.
TEST_F(ZoomWindow, ADragOnThe1DGraphZoomsXAlone) {
    ShowPage(1);
    QWidget* graph = Widget("IMG_1D");
    Drag(graph, {20, 190}, {121, 10}, Qt::LeftButton);
    EXPECT_EQ(FieldValues(), (Fields{0.1, 0.6, 0, 1}));
    Wheel(graph, {101, 150}, 1);
    EXPECT_EQ(FieldValues(), (Fields{0.225, 0.475, 0, 1}));
}

TEST_F(ZoomWindow, AZoomSweepsTheLastExpressionAndLeavesTheBoxesAlone) {
    // An unfinished expression: had the zoom read the box, the cells would hold errors instead of
    // x * 10 + y.
    SetText("TXT_IN", QStringLiteral("1+"));
    const QString history = Text("TXT_MSG");
    Wheel(Map(), {101, 101}, 1);
    EXPECT_EQ(Text("TXT_IN"), QLatin1String("1+"));
    EXPECT_EQ(Text("TXT_MSG"), history);
    EXPECT_EQ(ret_2d[0][0].err, 0);
    EXPECT_EQ(ret_2d[0][0].val, 0.25 * 10 + 0.25);
}

TEST_F(ZoomWindow, TheCopiedMapHoldsNoRubberBand) {
    // A deep copy, so the zoom that the release below starts cannot change it.
    const QImage before = static_cast<MIRTAL::PictureBox*>(Map())->Image().copy();
    QTest::mousePress(Map(), Qt::LeftButton, Qt::NoModifier, {20, 20});
    QTest::mouseMove(Map(), {150, 150});
    // The copy is made between press and release, while the band is on the map.
    Click("BTN_COPY2D");
    QTest::mouseRelease(Map(), Qt::LeftButton, Qt::NoModifier, {150, 150});
    const QImage copied = QGuiApplication::clipboard()->image();
    // Both images are brought to one format and cut to the map's 202 by 202 pixels, so only the
    // pixels decide.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_ARGB32).copy(0, 0, 202, 202),
              before.convertToFormat(QImage::Format_ARGB32).copy(0, 0, 202, 202));
}

} // namespace
