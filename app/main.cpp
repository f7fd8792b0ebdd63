#include "startup.h"

#include <QApplication>

int main(int, char** argv) {
    // Arguments are ignored: the toolkit is given the program's name only.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    QApplication application(toolkitArgc, toolkitArgv);
    return APP_Run();
}
