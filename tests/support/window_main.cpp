// Window tests run offscreen with a fresh per-user data folder, so that no
// user library of the machine leaks into them. A run may give the offscreen
// platform its options, as a screen of another size.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    return RUN_ALL_TESTS();
}
