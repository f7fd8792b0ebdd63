/*
 * Runs the clipboard commands in a process without a QGuiApplication, once with no application
 * object and once with a plain QCoreApplication, and expects an error with a reason from each.
 */
#include "clipboard.h"

#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Without a GUI application there is no clipboard: every command says so.
void ExpectEveryCommandReportsNoClipboard() {
    const Expected<void, QString> commands[] = {
        CLIP_Clear(), CLIP_PutText("x"), CLIP_PutGraph(QImage(2, 2, QImage::Format_ARGB32), "x")};
    for (const Expected<void, QString>& command : commands) {
        ASSERT_FALSE(command);
        EXPECT_FALSE(command.error().isEmpty());
    }
    const Expected<std::optional<QString>, QString> text = CLIP_Text();
    ASSERT_FALSE(text);
    EXPECT_FALSE(text.error().isEmpty());
}

TEST(ClipboardWithoutGuiApplication, WithNoApplicationObject) {
    ExpectEveryCommandReportsNoClipboard();
}

TEST(ClipboardWithoutGuiApplication, WithANonGuiApplicationObject) {
    // QCoreApplication keeps a reference to argc, so argc and argv are declared before app and
    // outlive it.
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    ExpectEveryCommandReportsNoClipboard();
}

} // namespace
