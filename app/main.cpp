/*
 * Runs either the command line or the window, as CLI_Selected decides from the arguments, and
 * returns that side's exit code.
 */
#include "NoDisplayExit.h"
#include "run.h"
#include "startup.h"
#include "toolkit.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>

#include <memory>
#include <optional>

int main(int argc, char** argv) {
    const ClosedStreams closed = CLI_OpenClosedStandardStreams();
    // The toolkit is given the program's name only, so it reads no option.
    int toolkitArgc = 1;
    // Qt goes on using argc and argv while the application object lives, so both are locals of
    // main that outlive it.
    char* toolkitArgv[] = {argv[0], nullptr};
    if (CLI_Selected(argc, argv)) {
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        const std::unique_ptr<QCoreApplication> application =
            CLI_StartToolkit(toolkitArgc, toolkitArgv, arguments);
        return CLI_Main(arguments, closed);
    }
    // Held only while QApplication is constructed, and reset before APP_Run.
    std::optional<MIRTAL::NoDisplayExit> noDisplay(
        std::in_place, QFileInfo(QString::fromLocal8Bit(argv[0])).fileName());
    QApplication application(toolkitArgc, toolkitArgv);
    noDisplay.reset();
    return APP_Run();
}
