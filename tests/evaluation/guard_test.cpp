// The input guard on a window of its own: it knows nothing of the window's
// controls but what the rule it is given says.
#include "InputGuard.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using MIRTAL::InputGuard;

namespace {

TEST(InputGuard, TakesTheWindowsInputButWhatItsRuleLetsPassAndStopsOnEscAndClose) {
    QWidget window;
    // The window owns both fields as their parent; elsewhere is a window of its own, outside the
    // guard's reach.
    auto* guarded = new QLineEdit(&window);
    auto* passing = new QLineEdit(&window);
    QLineEdit elsewhere;
    window.show();
    elsewhere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int stops = 0;
    {
        const InputGuard guard(
            &window,
            [passing](const QObject* receiver, const QEvent* event) {
                // Key presses alone pass, which is enough for text, since a QLineEdit inserts it
                // on the press and not on the release.
                return receiver == passing && event->type() == QEvent::KeyPress;
            },
            [&stops] { ++stops; });
        QTest::keyClicks(guarded, QStringLiteral("taken"));
        QTest::keyClicks(passing, QStringLiteral("passed"));
        QTest::keyClicks(&elsewhere, QStringLiteral("other window"));
        EXPECT_EQ(stops, 0);
        QTest::keyClick(guarded, Qt::Key_Escape);
        EXPECT_EQ(stops, 1);
        // Closing counts as a stop but is not refused: the window is hidden as well.
        window.close();
        EXPECT_EQ(stops, 2);
        EXPECT_FALSE(window.isVisible());
    }
    // Checked after the guard is gone: the keys it took were dropped, not held back for later.
    EXPECT_EQ(guarded->text(), QString());
    EXPECT_EQ(passing->text(), QStringLiteral("passed"));
    EXPECT_EQ(elsewhere.text(), QStringLiteral("other window"));
    QTest::keyClicks(guarded, QStringLiteral("after"));
    EXPECT_EQ(guarded->text(), QStringLiteral("after"));
}

} // namespace
