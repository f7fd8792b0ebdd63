#include "NoDisplayExit.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// The handler is a plain function, so what it needs lives here, set only
// while a NoDisplayExit lives on the toolkit's thread.
QtMessageHandler previousHandler = nullptr;
QByteArray noDisplayLine;
QList<HeldMessage> heldMessages;

void HoldOrExit(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // The toolkit's only fatal message while it starts is that no
        // platform could be opened.
        std::fputs(noDisplayLine.constData(), stderr);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    heldMessages.append({type, QByteArray(context.category), text});
}

} // namespace

namespace MIRTAL {

NoDisplayExit::NoDisplayExit(const QString& programName) {
    noDisplayLine = (programName + QStringLiteral(": no display could be opened; ") + programName +
                     QStringLiteral(" --help lists what works without one\n"))
                        .toLocal8Bit();
    previousHandler = qInstallMessageHandler(HoldOrExit);
}

NoDisplayExit::~NoDisplayExit() {
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : std::exchange(heldMessages, {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

} // namespace MIRTAL
