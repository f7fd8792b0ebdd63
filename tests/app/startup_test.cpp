// Start-up and the end of the run: the error box, the exit status and the
// release of the window with its evaluator.
#include "grid.h"
#include "startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

MIRTAL::MyForm* OpenWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<MIRTAL::MyForm*>(window); form && form->isVisible())
            return form;
    return nullptr;
}

TEST(Startup, AnEvaluatorThatCannotStartShowsTheErrorAndOpensNoWindow) {
    struct Case {
        std::function<void()> fail;
        QString shown;
    };
    const Case cases[] = {
        {[] { throw std::runtime_error("the engine cannot start"); },
         "std::runtime_error: the engine cannot start"},
        {[] { throw JsEvaluator::JsError(u"InternalError: out of memory\nmake@1:7"); },
         "InternalError: out of memory\nmake@1:7"},
        {[] { throw 42; }, "int"},
    };
    for (const Case& c : cases) {
        QStringList shown;
        bool windowSeen = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &watch,
                         [&] { windowSeen |= OpenWindow() != nullptr; });
        watch.start(0);
        testing::internal::CaptureStderr();
        const int status = APP_Run(
            [&c]() -> std::unique_ptr<JsEvaluator::JsEval> {
                c.fail();
                return nullptr;
            },
            [&shown](const QString& text) { shown << text; });
        const std::string errorOutput = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 0);
        EXPECT_EQ(shown, QStringList{c.shown});
        EXPECT_EQ(errorOutput, c.shown.toStdString() + "\n");
        EXPECT_FALSE(windowSeen);
        EXPECT_EQ(OpenWindow(), nullptr);
    }
}

// Exit and the title bar's close button both end the loop; the window, and
// the evaluator it owns, are gone when the run returns 0.
TEST(Startup, ExitAndCloseEndTheRunWithStatusZero) {
    const std::function<void(MIRTAL::MyForm*)> ways[] = {
        [](MIRTAL::MyForm* form) {
            QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BTN_EXIT")),
                              Qt::LeftButton);
        },
        [](MIRTAL::MyForm* form) { form->close(); },
    };
    for (const auto& end : ways) {
        QPointer<MIRTAL::MyForm> seen;
        QTimer::singleShot(0, [&] {
            seen = OpenWindow();
            ASSERT_NE(seen, nullptr);
            end(seen);
        });
        bool boxShown = false;
        EXPECT_EQ(APP_Run(MIRTAL::MyForm::NewEvaluator, [&](const QString&) { boxShown = true; }),
                  0);
        EXPECT_FALSE(boxShown);
        EXPECT_TRUE(seen.isNull());
    }
}

TEST(Startup, TheResultRowsAreResetBeforeTheWindowIsBuilt) {
    ret_2d[3][4].err = 0;
    ret_1d[5].err = 0;
    QTimer::singleShot(0, [] {
        EXPECT_EQ(ret_2d[3][4].err, 1);
        EXPECT_EQ(ret_1d[5].err, 1);
        if (MIRTAL::MyForm* form = OpenWindow())
            form->close();
    });
    EXPECT_EQ(APP_Run(), 0);
}

// Closed by the window system during a sweep of a minute, the program stops
// the sweep and ends at once with status 0 (under the sanitizers, a leak
// would change the status).
TEST(Startup, ClosingDuringASweepEndsTheProgramWithStatusZero) {
    QProcess program;
    program.start(QStringLiteral(CLOSE_DURING_SWEEP));
    QByteArray output;
    while (!output.contains("closing\n") && program.waitForReadyRead(60'000))
        output += program.readAllStandardOutput();
    ASSERT_TRUE(output.contains("closing\n")) << program.readAllStandardError().toStdString();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(program.waitForFinished(60'000));
    EXPECT_LT(clock.elapsed(), 10'000);
    output += program.readAllStandardOutput();
    EXPECT_EQ(output.toStdString(), "closing\nError: stopped\n");
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

} // namespace
