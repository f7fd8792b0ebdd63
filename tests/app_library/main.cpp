#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    // Each test gives the window its own program folder and data folder.
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
