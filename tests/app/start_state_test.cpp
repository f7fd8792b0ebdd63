// The window as it opens: every control's start state.
#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <cmath>

namespace {

using StartState = WindowTest;

// Each row pairs a control's object name with whether it can be used before the first sweep. The
// false rows are the range fields, folding, the graph copy and export buttons, and the sliders and
// button that act on the graphs.
const struct {
    const char* name;
    bool enabled;
} ENABLED[] = {
    {"TXT_IN", true},         {"BTN_CALC", true},    {"CHK_SIMPLE", true},  {"NUM_X0", false},
    {"NUM_X1", false},        {"NUM_Y0", false},     {"NUM_Y1", false},     {"BTN_PASTE", true},
    {"BTN_COPY", true},       {"BTN_COPY1D", false}, {"BTN_COPY2D", false}, {"BTN_CLR", true},
    {"BTN_ALLCLR", true},     {"BTN_EXIT", true},    {"BTN_INS", true},     {"SEL_LST", true},
    {"SEL_FUNC", true},       {"SEL_FMT", true},     {"CHK_FOLD", false},   {"INF_1D_Y", false},
    {"BTN_1D_Export", false}, {"INF_2D_Z", false},   {"BTN_2D_Z", false},   {"CHK_EditLib", true},
    {"TXT_Library", true},    {"PRG_RUN", true},     {"TXT_MSG", true},
};

// EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports each wrong
// row, and the streamed name tells which one it was.
TEST_F(StartState, OnlyTheSweepAndGraphControlsAreDisabled) {
    for (const auto& control : ENABLED)
        EXPECT_EQ(Widget(control.name)->isEnabled(), control.enabled) << control.name;
}

// One table serves push buttons and check boxes: a button that cannot be ticked reports
// isChecked() as false, so its row holds false too. CHK_SIMPLE is the one control here that starts
// ticked.
const struct {
    const char* name;
    const char* text;
    bool ticked;
} CAPTIONS[] = {
    {"BTN_CALC", "Calc", false},       {"CHK_SIMPLE", "Simple Mode", true},
    {"BTN_PASTE", "Paste", false},     {"BTN_COPY", "Text", false},
    {"BTN_COPY1D", "Graph 1D", false}, {"BTN_COPY2D", "Graph 2D", false},
    {"BTN_CLR", "Clear", false},       {"BTN_ALLCLR", "All Clear", false},
    {"BTN_EXIT", "Exit", false},       {"BTN_INS", "Insert", false},
    {"BTN_SV1", "Save 1", false},      {"BTN_LD1", "Load 1", false},
    {"BTN_SV2", "Save 2", false},      {"BTN_LD2", "Load 2", false},
    {"BTN_SV3", "Save 3", false},      {"BTN_LD3", "Load 3", false},
    {"CHK_FOLD", "Folding", false},    {"BTN_1D_Export", "Export", false},
    {"BTN_2D_Z", "-", false},          {"CHK_EditLib", "Edit", false},
};

TEST_F(StartState, ButtonsAndCheckBoxesShowTheirCaptions) {
    for (const auto& control : CAPTIONS) {
        // QAbstractButton is the common base of QPushButton and QCheckBox, so text() and
        // isChecked() are reached without knowing which of the two a row names.
        const auto* button = Find<QAbstractButton>(control.name);
        EXPECT_EQ(button->text(), QLatin1String(control.text)) << control.name;
        EXPECT_EQ(button->isChecked(), control.ticked) << control.name;
    }
    // Labels are no QAbstractButton and have no ticked state, so they need a lookup and a table of
    // their own.
    const std::pair<const char*, const char*> labels[] = {{"LBL_X0", "Val X"},
                                                          {"LBL_X1", "~"},
                                                          {"LBL_Y0", "Val Y"},
                                                          {"LBL_Y1", "~"},
                                                          {"LBL_FMT", "Format"}};
    for (const auto& [name, text] : labels)
        EXPECT_EQ(Find<QLabel>(name)->text(), QLatin1String(text)) << name;
}

TEST_F(StartState, TextBoxesAreEmptyAndReadOnlyWhereTheyShowResults) {
    // The flag is the expected read-only state. TXT_Library is true because CHK_EditLib starts
    // unticked.
    const std::pair<const char*, bool> boxes[] = {
        {"TXT_IN", false},  {"TXT_SV1", false},    {"TXT_SV2", false},  {"TXT_SV3", false},
        {"TXT_MSG", true},  {"TXT_Library", true}, {"INF_1D_1A", true}, {"INF_1D_1B", true},
        {"INF_1D_2", true}, {"INF_2D_1", true},    {"INF_2D_2", true}};
    for (const auto& [name, readOnly] : boxes) {
        EXPECT_EQ(Find<QPlainTextEdit>(name)->isReadOnly(), readOnly) << name;
        // TXT_MSG is left out because it opens with the banner, which
        // TheHistoryHoldsTheThreeBannerLines checks.
        if (QLatin1String(name) != QLatin1String("TXT_MSG")) {
            EXPECT_TRUE(Text(name).isEmpty()) << name;
        }
    }
}

TEST_F(StartState, ReadoutBoxesTakeNoFocusAndOfferNoMenu) {
    for (const char* name : {"INF_1D_1A", "INF_1D_1B", "INF_1D_2", "INF_2D_1", "INF_2D_2"}) {
        const auto* box = Find<QPlainTextEdit>(name);
        EXPECT_EQ(box->focusPolicy(), Qt::NoFocus) << name;
        EXPECT_EQ(box->contextMenuPolicy(), Qt::NoContextMenu) << name;
        // A QPlainTextEdit is a scroll area whose viewport lies under the pointer, so the cursor
        // the user sees is the viewport's and not the box's own.
        EXPECT_EQ(box->viewport()->cursor().shape(), Qt::ArrowCursor) << name;
    }
}

TEST_F(StartState, TheHistoryHoldsTheThreeBannerLines) {
    const QStringList lines = Text("TXT_MSG").split(QLatin1Char('\n'));
    // split() keeps empty parts, so "a\nb\nc\n" gives four entries with an empty last one. The
    // check must be an ASSERT, since lines[0] to lines[3] are indexed below.
    ASSERT_EQ(lines.size(), 4) << "three lines, each ended by a line break";
    EXPECT_EQ(lines[0], QLatin1String("Quorv"));
    EXPECT_TRUE(lines[1].contains(QLatin1String("The Quorv authors"))) << lines[1].toStdString();
    // The third line is a date laid out like the __DATE__ macro: a month of three letters, a day
    // filled to two characters with a space when it is below ten, and a year of four digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z][a-z]{2} [ 123]\\d \\d{4}$"))
                    .match(lines[2])
                    .hasMatch())
        << lines[2].toStdString();
    EXPECT_TRUE(lines[3].isEmpty());
}

TEST_F(StartState, FieldsSlidersAndProgressHoldTheirStartValues) {
    const std::pair<const char*, double> fields[] = {
        {"NUM_X0", 0}, {"NUM_X1", 1}, {"NUM_Y0", 0}, {"NUM_Y1", 1}};
    for (const auto& [name, value] : fields) {
        const auto* field = Find<QDoubleSpinBox>(name);
        EXPECT_EQ(field->value(), value) << name;
        // With four decimals a field holds steps of 0.0001, which also bounds how narrow a range
        // can get.
        EXPECT_EQ(field->decimals(), 4) << name;
        EXPECT_EQ(field->minimum(), -100000) << name;
        EXPECT_EQ(field->maximum(), 100000) << name;
    }
    const std::pair<const char*, int> sliders[] = {{"INF_1D_Y", 100}, {"INF_2D_Z", 255}};
    for (const auto& [name, maximum] : sliders) {
        EXPECT_EQ(Find<QSlider>(name)->value(), 0) << name;
        EXPECT_EQ(Find<QSlider>(name)->maximum(), maximum) << name;
    }
    const auto* progress = Find<QProgressBar>("PRG_RUN");
    EXPECT_EQ(progress->value(), 0);
    // 100 holds only until a sweep, which sets the maximum to GRID_SIZE * GRID_SIZE.
    EXPECT_EQ(progress->maximum(), 100);
}

TEST_F(StartState, TheFormatListHoldsTheSevenFormatsWithTheFirstSelected) {
    const auto* formats = Find<QComboBox>("SEL_FMT");
    // The order counts as much as the texts, because tests choose a format by its index: number 4,
    // counted from 0, is "%lld".
    const QStringList expected = {"%.8g", "%.8f", "%.8e", "%.8a", "%lld", "%#llx", "%llo"};
    // An ASSERT, because the loop below indexes expected by the list's own count and would run
    // past its end if the list were longer.
    ASSERT_EQ(formats->count(), expected.size());
    for (int i = 0; i < formats->count(); ++i)
        EXPECT_EQ(formats->itemText(i), expected[i]);
    EXPECT_EQ(formats->currentIndex(), 0);
}

TEST_F(StartState, BothPicturesAreWhite) {
    for (const char* picture : {"IMG_1D", "IMG_2D"}) {
        // Two opposite corners and a point inside, enough to notice a picture that is filled only
        // in part.
        for (const QPoint at : {QPoint(0, 0), QPoint(101, 57), QPoint(201, 201)})
            EXPECT_EQ(Pixel(picture, at.x(), at.y()), qRgb(255, 255, 255)) << picture;
    }
}

TEST_F(StartState, TheWindowIsTitledFixedAndFocusedOnTheInput) {
    EXPECT_EQ(form->objectName(), QLatin1String("MyForm"));
    EXPECT_EQ(form->windowTitle(), QLatin1String("Quorv"));
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    // The design size of 609 by 277 is scaled on each axis and rounded to whole pixels: a factor
    // of 1.25 on both would give 761 by 346, from 761.25 and 346.25.
    EXPECT_EQ(form->size(),
              QSize(std::lround(609 * form->ScaleX()), std::lround(277 * form->ScaleY())));
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // can be checked only after this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), Widget("TXT_IN"));
    const auto* tabs = Find<QTabWidget>("TAB");
    EXPECT_EQ(tabs->currentIndex(), 0);
    const QStringList pages = {"Memory", "Graph 1D", "Graph 2D", "Library"};
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_EQ(tabs->tabText(i), pages[i]);
}

// Compares a narrow letter with a wide one: in a proportional face 'i' advances less than 'W', in
// a monospace face both advance the same.
bool Monospaced(const QWidget* widget) {
    const QFontMetrics metrics(widget->font());
    return metrics.horizontalAdvance(QLatin1Char('i')) ==
           metrics.horizontalAdvance(QLatin1Char('W'));
}

TEST_F(StartState, TheInputHistoryAndLibraryAreSetInAMonospaceFace) {
    for (const char* name : {"TXT_IN", "TXT_MSG", "TXT_Library"})
        EXPECT_TRUE(Monospaced(Widget(name))) << name;
    // The counter-check: a box in a proportional face shows that Monospaced() can also answer
    // false.
    EXPECT_FALSE(Monospaced(Widget("TXT_SV1")));
}

// Every control is where the user can see it: inside its container and
// clear of its neighbours (the tab control alone reaches past the edge).
TEST_F(StartState, NoControlOverlapsAnother) {
    QList<QWidget*> containers = {form.get(), Widget("GRP_COPY")};
    for (int i = 0; i < 4; ++i)
        containers.append(Find<QTabWidget>("TAB")->widget(i));
    for (QWidget* container : containers) {
        // Only direct children are compared, because geometry() is given in the parent's
        // coordinates and means nothing between widgets of different parents. That is why the
        // group box and each tab page are containers of their own.
        const QList<QWidget*> controls =
            container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (int a = 0; a < controls.size(); ++a) {
            // Child dialogs are windows with screen positions of their own, and children without
            // an object name are not among the named controls, so both are passed over.
            if (controls[a]->isWindow() || controls[a]->objectName().isEmpty())
                continue;
            // Starting at a + 1 takes each pair once and never compares a control with itself.
            for (int b = a + 1; b < controls.size(); ++b) {
                if (controls[b]->isWindow() || controls[b]->objectName().isEmpty())
                    continue;
                // Controls may touch: a QRect at 0 with width 10 covers pixels 0 to 9, so a
                // neighbour starting at 10 does not intersect it.
                EXPECT_FALSE(controls[a]->geometry().intersects(controls[b]->geometry()))
                    << controls[a]->objectName().toStdString() << " and "
                    << controls[b]->objectName().toStdString();
            }
        }
    }
}

} // namespace
