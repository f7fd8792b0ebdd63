#include "toolkit.h"

#include "parse.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

namespace {

QtMessageHandler passedOn = nullptr;

// Without a desktop session the GUI part warns while it starts of what it
// would look for there (an unset XDG_RUNTIME_DIR, say), none of which the
// command line uses: only what is more than a warning is said.
void DropWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        passedOn(type, context, text);
}

} // namespace

std::unique_ptr<QCoreApplication> CLI_StartToolkit(int& argc, char** argv,
                                                   const QStringList& arguments) {
    // Bad usage draws nothing either; the run itself reads the arguments again.
    if (const Expected<CliOptions, QString> options = CLI_Parse(arguments);
        !options || options->plotPath.isEmpty())
        return std::make_unique<QCoreApplication>(argc, argv);
    // Named in the environment, the platform wins over the one the user's
    // session names there, which may need a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    passedOn = qInstallMessageHandler(DropWarnings);
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    qInstallMessageHandler(passedOn);
    return application;
}
