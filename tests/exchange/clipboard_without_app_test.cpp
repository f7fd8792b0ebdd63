#include "clipboard.h"

#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Without a GUI application there is no clipboard: every command says so.
void ExpectEveryCommandReportsNoClipboard() {
    EXPECT_NE(CLIP_Unavailable(), QString());
    EXPECT_NE(CLIP_Clear(), QString());
    EXPECT_NE(CLIP_PutText("x"), QString());
    EXPECT_NE(CLIP_PutGraph(QImage(2, 2, QImage::Format_ARGB32), "x"), QString());
    EXPECT_EQ(CLIP_Text(), std::nullopt);
}

TEST(ClipboardWithoutGuiApplication, WithNoApplicationObject) {
    ExpectEveryCommandReportsNoClipboard();
}

TEST(ClipboardWithoutGuiApplication, WithANonGuiApplicationObject) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    ExpectEveryCommandReportsNoClipboard();
}

} // namespace
