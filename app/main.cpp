#include "cli/run.h"
#include "startup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv) {
    // The toolkit is given the program's name only, so it reads no option.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    if (argc > 1) {
        // No window and no connection to a window system: the pictures are
        // drawn into images, which needs none.
        QCoreApplication application(toolkitArgc, toolkitArgv);
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        return CLI_Main(arguments);
    }
    QApplication application(toolkitArgc, toolkitArgv);
    return APP_Run();
}
