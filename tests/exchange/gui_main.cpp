#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Never touch the desktop's real clipboard from a test run.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
