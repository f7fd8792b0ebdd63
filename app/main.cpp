#include "NoDisplayExit.h"
#include "run.h"
#include "startup.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include <optional>

int main(int argc, char** argv) {
    const ClosedStreams closed = CLI_OpenClosedStandardStreams();
    // The toolkit is given the program's name only, so it reads no option.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    if (CLI_Selected(argc, argv)) {
        // No window and no connection to a window system: the pictures are
        // drawn into images, which needs none. Their texts need the toolkit's
        // fonts, which its offscreen platform gives without a display. Named
        // in the environment, it also keeps the toolkit from first looking
        // for a Wayland display, which warns where XDG_RUNTIME_DIR is unset.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication application(toolkitArgc, toolkitArgv);
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        return CLI_Main(arguments, closed);
    }
    std::optional<NoDisplayExit> noDisplay(std::in_place,
                                           QFileInfo(QString::fromLocal8Bit(argv[0])).fileName());
    QApplication application(toolkitArgc, toolkitArgv);
    noDisplay.reset();
    return APP_Run();
}
