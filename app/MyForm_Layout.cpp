// The window and its left strip, the scale and the keyboard order.
#include "Controls.h"
#include "MyForm.h"
#include "PictureBox.h"
#include "editor/CodeBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <cmath>

namespace MIRTAL {

namespace {

// Builds the window from rectangles in design pixels and scales them to the font in use.
// InitializeComponent measures the font first, because Scaled, and through it Place, multiply by
// the factors it stores. It then makes the left strip, the tab pages and the export dialog.
// SetTabOrder and Subscribe come last, since they reach controls by member pointer or object name,
// and those must exist by then.
constexpr int CLIENT_WIDTH = 609;
constexpr int CLIENT_HEIGHT = 277;

// The layout is drawn for a character cell of 6 x 14 pixels: Arial 8 point at
// 96 dots per inch as Windows measures it. Qt measures text otherwise, so the
// window font's cell is compared with that same reference font under Qt.
constexpr double DESIGN_CELL_WIDTH = 6;
constexpr double DESIGN_CELL_HEIGHT = 14;
constexpr int REFERENCE_PIXELS = 11; // 8 point at 96 dots per inch

// The width is the mean advance over the 52 letters, so an alphabet 312 pixels wide gives 6; the
// height is the font's line height.
QSizeF CharacterCell(const QFont& font) {
    static const QString alphabet =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(alphabet) / alphabet.size(), metrics.height()};
}

// Scales the design cell by the ratio of the font to the reference, both measured by Qt, so that
// its way of measuring cancels out. A font with letters 1.5 times as wide as the reference gives a
// width of 9, and scaleX_ becomes 9 / 6 = 1.5.
QSizeF MeasuredCell(const QFont& font) {
    QFont reference = WindowFont();
    // A pixel size, unlike a point size, does not vary with the screen's resolution.
    reference.setPixelSize(REFERENCE_PIXELS);
    const QSizeF cell = CharacterCell(font);
    const QSizeF referenceCell = CharacterCell(reference);
    return {DESIGN_CELL_WIDTH * cell.width() / referenceCell.width(),
            DESIGN_CELL_HEIGHT * cell.height() / referenceCell.height()};
}

} // namespace

// Position and size are rounded separately, so controls that touch in the design can differ by a
// pixel. At a scale of 1.5, a button at 55 with width 65 goes to 83 with width 98 and ends at 181,
// while its neighbour at 120 starts at 180.
QRect MyForm::Scaled(int x, int y, int width, int height) const {
    const auto across = [this](int v) { return static_cast<int>(std::lround(v * scaleX_)); };
    const auto down = [this](int v) { return static_cast<int>(std::lround(v * scaleY_)); };
    return {across(x), down(y), across(width), down(height)};
}

// Rectangles are relative to each control's parent: the Copy buttons count from the group box, the
// page controls from their page.
void MyForm::Place(std::initializer_list<Placement> placements) const {
    for (const Placement& p : placements)
        p.control->setGeometry(Scaled(p.x, p.y, p.width, p.height));
}

void MyForm::InitializeComponent() {
    setObjectName(QStringLiteral("MyForm"));
    // Set before measuring, as font() below must return this font.
    setFont(WindowFont());
    const QSizeF cell = MeasuredCell(font());
    scaleX_ = cell.width() / DESIGN_CELL_WIDTH;
    scaleY_ = cell.height() / DESIGN_CELL_HEIGHT;
    setFixedSize(Scaled(0, 0, CLIENT_WIDTH, CLIENT_HEIGHT).size());
    // CustomizeWindowHint drops the default decorations, leaving those listed. There is no
    // maximize button, which suits the fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/quorv.png")));

    PlaceLeftStrip();

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("TAB"));
    // Tab reaches the strip in its place of the order, never the control as a
    // whole, which would lead to the strip a second time.
    tabs->setFocusProxy(nullptr);
    tabs->setFocusPolicy(Qt::NoFocus);
    tabs->tabBar()->setFocusPolicy(Qt::TabFocus);
    // 250 + 360 = 610 and 280 reach just past the 609 by 277 client area, so the control's outer
    // edge is cut off.
    Place({{tabs, 250, 0, 360, 280}});
    const auto addPage = [tabs](const char* name, const QString& text) {
        // Made without a parent; addTab hands the page to the tab widget, which then owns it.
        auto* page = new QWidget;
        page->setObjectName(QLatin1String(name));
        // The plain control colour, not the style's page colour.
        page->setAutoFillBackground(true);
        tabs->addTab(page, text);
        return page;
    };
    PlaceMemoryPage(addPage("TAB1", QStringLiteral("Memory")));
    PlaceGraph1DPage(addPage("TAB2", QStringLiteral("Graph 1D")));
    PlaceGraph2DPage(addPage("TAB3", QStringLiteral("Graph 2D")));
    PlaceLibraryPage(addPage("TAB4", QStringLiteral("Library")));
    tabs->setCurrentIndex(0);

    // Made once and used again for each export, so its settings are applied a single time.
    FSV_1D = new QFileDialog(this);
    FSV_1D->setObjectName(QStringLiteral("FSV_1D"));
    SetUpExportDialog();

    SetTabOrder(tabs);
    Subscribe();
}

void MyForm::PlaceLeftStrip() {
    TXT_IN = MakeCodeBox(this, "TXT_IN");
    TXT_IN->setFont(MonospaceFont());
    TXT_IN->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of typing a tab character.
    TXT_IN->setTabChangesFocus(true);

    auto* calc = MakeButton(this, "BTN_CALC", QStringLiteral("Calc"));
    CHK_SIMPLE = MakeCheckBox(this, "CHK_SIMPLE", QStringLiteral("Simple Mode"), true);
    NUM_X0 = MakeRangeField(this, "NUM_X0", 0);
    NUM_X1 = MakeRangeField(this, "NUM_X1", 1);
    NUM_Y0 = MakeRangeField(this, "NUM_Y0", 0);
    NUM_Y1 = MakeRangeField(this, "NUM_Y1", 1);
    // Simple Mode starts checked, so the range fields start disabled. CanZoom refuses to zoom in
    // that mode too.
    for (QWidget* field : {NUM_X0, NUM_X1, NUM_Y0, NUM_Y1})
        field->setEnabled(false);
    auto* paste = MakeButton(this, "BTN_PASTE", QStringLiteral("Paste"));

    auto* copyGroup = new QGroupBox(QStringLiteral("Copy"), this);
    copyGroup->setObjectName(QStringLiteral("GRP_COPY"));
    auto* copyText = MakeButton(copyGroup, "BTN_COPY", QStringLiteral("Text"));
    BTN_COPY1D = MakeButton(copyGroup, "BTN_COPY1D", QStringLiteral("Graph 1D"));
    BTN_COPY2D = MakeButton(copyGroup, "BTN_COPY2D", QStringLiteral("Graph 2D"));
    // No graph has been drawn yet while the window is being built.
    BTN_COPY1D->setEnabled(false);
    BTN_COPY2D->setEnabled(false);

    auto* clear = MakeButton(this, "BTN_CLR", QStringLiteral("Clear"));
    auto* allClear = MakeButton(this, "BTN_ALLCLR", QStringLiteral("All Clear"));
    auto* exit = MakeButton(this, "BTN_EXIT", QStringLiteral("Exit"));

    TXT_MSG = MakeTextBox(this, "TXT_MSG");
    TXT_MSG->setFont(MonospaceFont());
    TXT_MSG->setReadOnly(true);
    TXT_MSG->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A click can still focus the box, to select and copy its text, but Tab passes it by;
    // SetTabOrder leaves it out as well.
    TXT_MSG->setFocusPolicy(Qt::ClickFocus);

    Place({
        {TXT_IN, 0, 0, 240, 50},
        {calc, 0, 55, 65, 20},
        {CHK_SIMPLE, 110, 55, 86, 18},
        {NUM_X0, 40, 80, 90, 20},
        {NUM_X1, 150, 80, 90, 20},
        {NUM_Y0, 40, 100, 90, 20},
        {NUM_Y1, 150, 100, 90, 20},
        {paste, 0, 140, 50, 20},
        {copyGroup, 50, 125, 190, 40},
        {copyText, 5, 15, 50, 20},
        {BTN_COPY1D, 55, 15, 65, 20},
        {BTN_COPY2D, 120, 15, 65, 20},
        {clear, 0, 165, 55, 20},
        {allClear, 55, 165, 65, 20},
        {exit, 190, 165, 50, 20},
        {TXT_MSG, 0, 190, 240, 85},
        {MakeLabel(this, "LBL_X0", QStringLiteral("Val X")), 0, 84, 32, 14},
        {MakeLabel(this, "LBL_X1", QStringLiteral("~")), 135, 84, 13, 14},
        {MakeLabel(this, "LBL_Y0", QStringLiteral("Val Y")), 0, 104, 33, 14},
        {MakeLabel(this, "LBL_Y1", QStringLiteral("~")), 135, 104, 13, 14},
    });
}

void MyForm::SetTabOrder(QTabWidget* tabs) {
    // For controls without a member pointer. The names must match the ones given when the controls
    // were made.
    const auto find = [this](const char* name) { return Child<QWidget>(name); };
    QWidget* const order[] = {
        TXT_IN,
        find("BTN_CALC"),
        CHK_SIMPLE,
        NUM_X0,
        NUM_X1,
        NUM_Y0,
        NUM_Y1,
        find("BTN_PASTE"),
        find("BTN_COPY"),
        BTN_COPY1D,
        BTN_COPY2D,
        // The tab strip itself, not the whole tab control with its pages.
        tabs->tabBar(),
        find("BTN_INS"),
        SEL_LST,
        SEL_FUNC,
        find("BTN_SV1"),
        find("BTN_LD1"),
        TXT_SV1,
        find("BTN_SV2"),
        find("BTN_LD2"),
        TXT_SV2,
        find("BTN_SV3"),
        find("BTN_LD3"),
        TXT_SV3,
        SEL_FMT,
        CHK_FOLD,
        INF_1D_Y,
        BTN_1D_Export,
        INF_2D_Z,
        BTN_2D_Z,
        CHK_EditLib,
        TXT_Library,
        find("BTN_CLR"),
        find("BTN_ALLCLR"),
        find("BTN_EXIT"),
    };
    // Starts at 1 because each step links a control to the one before it. The links are made front
    // to back, so that each builds on the chain so far.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

} // namespace MIRTAL
