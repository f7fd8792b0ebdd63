// The Tab key's walk through the window, and the keys the text boxes keep.
#include "BoxText.h"
#include "window_fixture.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <string_view>

namespace {

// Checks keyboard use of the window by sending real key events and reading back where the focus
// went and what the boxes hold. The Tab tests share one walk that starts in TXT_IN and records the
// name of each control reached, and they compare it with lists put together from the page's
// controls and the buttons after them. The other tests focus one box or button and check what
// Enter, Space or Tab does there.
class Keyboard : public WindowTest {
protected:
    // Focus only works in the active window, so a window that does not become active fails here
    // and the test body is not run.
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // The control that holds the focus: the focused widget or the control it
    // belongs to (a tab strip, a field's editor).
    static QString Focused() {
        // Qt gives its inner widgets names that start with qt_, such as the tab bar of a tab
        // widget, so these are passed over like unnamed ones until a parent with a name of its own
        // turns up.
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                return w->objectName();
        }
        return {};
    }

    // The controls visited by Tab from TXT_IN until it comes back or stays.
    QStringList TabWalk() const {
        Widget("TXT_IN")->setFocus();
        QStringList visited;
        // The limit only guards against a cycle that never meets TXT_IN; it must stay above the
        // number of controls in the longest walk.
        for (int step = 0; step < 60; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const QString now = Focused();
            // The walk ends on its return to TXT_IN, which is never listed, or when a control
            // keeps the focus. A control that holds on to Tab is therefore listed once, as its
            // second visit ends the walk.
            if (now == QLatin1String("TXT_IN") || (!visited.isEmpty() && visited.last() == now))
                return visited;
            visited << now;
        }
        ADD_FAILURE() << "Tab went round without end";
        return visited;
    }
};

const QStringList MEMORY_PAGE = {"BTN_INS", "SEL_LST", "SEL_FUNC", "BTN_SV1", "BTN_LD1",
                                 "TXT_SV1", "BTN_SV2", "BTN_LD2",  "TXT_SV2", "BTN_SV3",
                                 "BTN_LD3", "TXT_SV3", "SEL_FMT"};
const QStringList LAST_BUTTONS = {"BTN_CLR", "BTN_ALLCLR", "BTN_EXIT"};

TEST_F(Keyboard, InSimpleModeTabSkipsTheRangeFieldsAndTheGraphCopies) {
    const QStringList expected =
        QStringList{"BTN_CALC", "CHK_SIMPLE", "BTN_PASTE", "BTN_COPY", "TAB"} + MEMORY_PAGE +
        LAST_BUTTONS;
    // Joined into one string, a mismatch prints both walks in full.
    EXPECT_EQ(TabWalk().join(' ').toStdString(), expected.join(' ').toStdString());
}

TEST_F(Keyboard, WithoutSimpleModeTabVisitsTheRangeFieldsAndFolding) {
    // Simple mode is on at the start, so this click turns it off.
    Click("CHK_SIMPLE");
    const QStringList expected =
        QStringList{"BTN_CALC", "CHK_SIMPLE", "NUM_X0",   "NUM_X1", "NUM_Y0",
                    "NUM_Y1",   "BTN_PASTE",  "BTN_COPY", "TAB"} +
        MEMORY_PAGE + QStringList{"CHK_FOLD"} + LAST_BUTTONS;
    EXPECT_EQ(TabWalk().join(' ').toStdString(), expected.join(' ').toStdString());
}

TEST_F(Keyboard, TabVisitsOnlyTheSelectedPage) {
    const std::pair<int, QStringList> pages[] = {
        // The graph pages' sliders and buttons are disabled before a sweep.
        {1, {"TAB", "BTN_CLR", "BTN_ALLCLR", "BTN_EXIT"}},
        {2, {"TAB", "BTN_CLR", "BTN_ALLCLR", "BTN_EXIT"}},
        // Once in the library box, Tab stays there.
        {3, {"TAB", "CHK_EditLib", "TXT_Library"}},
    };
    for (const auto& [page, tail] : pages) {
        ShowPage(page);
        const QStringList walk = TabWalk();
        // Only the end of the walk is compared, from the tab strip on. With TAB directly before
        // BTN_CLR, the list also proves that nothing on the graph pages took the focus.
        EXPECT_EQ(walk.mid(walk.size() - tail.size()).join(' ').toStdString(),
                  tail.join(' ').toStdString())
            << page;
    }
}

TEST_F(Keyboard, EnterTypesALineBreakInTheInputAndTheSlots) {
    for (const char* name : {"TXT_IN", "TXT_SV1"}) {
        auto* box = Find<QPlainTextEdit>(name);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("1"));
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, QStringLiteral("2"));
        EXPECT_EQ(box->toPlainText(), QLatin1String("1\n2")) << name;
        EXPECT_EQ(QApplication::focusWidget(), box) << name;
    }
    // A Calc adds a line break and the expression to this log, so a higher count would mean that
    // Enter had started one.
    EXPECT_EQ(Text("TXT_MSG").count(QLatin1Char('\n')), 3) << "Enter ran no command";
}

// Shift+Enter is a plain line break too, never the toolkit's line separator.
TEST_F(Keyboard, ShiftEnterTypesAPlainLineBreakInEveryBox) {
    Click("CHK_EditLib");
    for (const char* name : {"TXT_IN", "TXT_SV1", "TXT_Library"}) {
        // A box on a page that is not shown cannot take the focus. The string_view compares the
        // characters, where two plain pointers would compare addresses.
        ShowPage(std::string_view(name) == "TXT_Library" ? 3 : 0);
        auto* box = Find<QPlainTextEdit>(name);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("1"));
        QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(box, QStringLiteral("2"));
        QTest::keyClick(box, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
        QTest::keyClicks(box, QStringLiteral("3"));
        // The box's own toPlainText turns a line separator into a line feed too, and would hide
        // the very difference this test looks for.
        EXPECT_EQ(MIRTAL::BoxText(box), QLatin1String("1\n2\n3")) << name;
    }
}

TEST_F(Keyboard, EnterAndSpaceClickTheFocusedButton) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        // Filled again for each key, since the first one has already emptied the box.
        SetText("TXT_IN", QStringLiteral("1+1"));
        Widget("BTN_CLR")->setFocus();
        QTest::keyClick(Widget("BTN_CLR"), key);
        EXPECT_TRUE(Text("TXT_IN").isEmpty()) << key;
    }
}

TEST_F(Keyboard, TabStaysInTheLibraryAndTypesATabWhenEditing) {
    ShowPage(3);
    auto* library = Find<QPlainTextEdit>("TXT_Library");
    library->setFocus();
    // With editing off, neither direction may leave the box or type into it.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab})
        QTest::keyClick(library, key);
    EXPECT_EQ(QApplication::focusWidget(), library);
    EXPECT_TRUE(library->toPlainText().isEmpty());

    Click("CHK_EditLib");
    // The focus is set again so that the next Tab starts in the box, whatever the click did with
    // it.
    library->setFocus();
    QTest::keyClick(library, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), library);
    EXPECT_EQ(library->toPlainText(), QLatin1String("\t"));
}

} // namespace
