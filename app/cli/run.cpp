#include "run.h"

#include "compute.h"
#include "console.h"
#include "parse.h"

#include "JsEval.h"
#include "exepath.h"
#include "export.h"
#include "listfiles.h"
#include "picture.h"
#include "swept.h"
#include "userlib.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

constexpr int STATUS_FAILED = 1;
constexpr int STATUS_BAD_USAGE = 2;

int Status(bool succeeded) {
    return succeeded ? 0 : STATUS_FAILED;
}

int ShowHelp(const CliOptions& options, const CliConsole& console) {
    return Status(console.Out(options.helpText.toUtf8()));
}

int ShowVersion(const CliConsole& console) {
    return Status(console.Out("Quorv " QUORV_VERSION "\n"));
}

int PrintList(const CliOptions& options, const CliConsole& console) {
    const ListScan scan = LIB_ScanListFiles(exepath);
    const qsizetype index = LIB_FindListFile(scan, options.listName);
    if (index < 0) {
        console.Complain(
            u"no list file '%1' beside the program in '%2'"_s.arg(options.listName, exepath));
        return STATUS_FAILED;
    }
    const ListFileEntries list = LIB_ReadListFile(exepath, scan.files[index]);
    if (!list.problem.isEmpty()) {
        console.Complain(QDir(exepath).filePath(scan.names[index]) + u": "_s + list.problem);
        return STATUS_FAILED;
    }
    QByteArray text;
    for (const QString& entry : list.entries)
        text += entry.toUtf8() + '\n';
    return Status(console.Out(text));
}

// The given library file, or the user's QUORV.JS read as the window reads it.
std::optional<QString> Library(const CliOptions& options, const CliConsole& console) {
    if (!options.libraryPath)
        return LIB_LoadUserLibrary();
    const LibraryText library = LIB_ReadLibraryFile(*options.libraryPath);
    if (!library.problem.isEmpty()) {
        console.Complain(*options.libraryPath + u": "_s + library.problem);
        return std::nullopt;
    }
    return library.text;
}

int Calc(const CliOptions& options, const CliConsole& console) {
    const std::optional<QString> library = Library(options, console);
    if (!library)
        return STATUS_FAILED;
    JsEvaluator::JsEval eval;
    const CliCalcOutcome outcome = CLI_Calc(eval, *library, options);
    if (outcome.failed) {
        console.Error(outcome.text);
        return STATUS_FAILED;
    }
    return Status(console.Out((outcome.text + u'\n').toUtf8()));
}

QByteArray PngBytes(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        throw std::runtime_error("the picture could not be encoded as PNG");
    return bytes;
}

// Files are written as the window's export writes them.
bool Write(const QString& path, const QByteArray& content, const CliConsole& console) {
    if (path == u"-"_s)
        return console.Out(content);
    const QString problem = EXP_WriteFile(path, content);
    if (!problem.isEmpty())
        console.Complain(problem);
    return problem.isEmpty();
}

int Sweep(const CliOptions& options, const CliConsole& console) {
    const std::optional<QString> library = Library(options, console);
    if (!library)
        return STATUS_FAILED;
    JsEvaluator::JsEval eval;
    const std::optional<QString> failure = CLI_Sweep(eval, *library, options);
    if (failure)
        console.Error(*failure);

    // Drawn as after a sweep in the window, which also fills the exported row.
    QImage map = GRAPH_WhitePicture(QSize(PICTURE_SIZE, PICTURE_SIZE));
    QImage graph = GRAPH_WhitePicture(QSize(PICTURE_SIZE, PICTURE_SIZE));
    GRAPH_DrawSwept(map, options.thresholdMode, options.thresholdLevel, graph, options.row);

    const std::pair<const QString&, std::function<QByteArray()>> outputs[] = {
        {options.exportPath, [&] { return EXP_ExportText(options.formatIndex, options.row); }},
        {options.mapPath, [&] { return PngBytes(map); }},
        {options.graphPath, [&] { return PngBytes(graph); }},
    };
    bool written = true;
    for (const auto& [path, content] : outputs) {
        if (!path.isEmpty())
            written = Write(path, content(), console) && written;
    }
    return Status(written && !failure);
}

int Perform(const CliOptions& options, const CliConsole& console) {
    switch (options.task) {
    case CliTask::Help:
        return ShowHelp(options, console);
    case CliTask::Version:
        return ShowVersion(console);
    case CliTask::Calc:
        return Calc(options, console);
    case CliTask::Sweep:
        return Sweep(options, console);
    case CliTask::List:
        return PrintList(options, console);
    }
    return STATUS_FAILED;
}

} // namespace

bool CLI_Selected(int argc, const char* const* argv) {
    return std::any_of(argv + std::min(argc, 1), argv + argc, [](const char* argument) {
        return std::string_view(argument).starts_with("--");
    });
}

int CLI_Main(const QStringList& arguments, ClosedStreams closed) {
    const CliConsole console(QFileInfo(arguments.value(0)).fileName(), closed);
    const CliParsed parsed = CLI_Parse(arguments);
    if (!parsed.problem.isEmpty()) {
        console.Complain(parsed.problem);
        return STATUS_BAD_USAGE;
    }
    exepath = LIB_ExecutableFolder();
    try {
        return Perform(parsed.options, console);
    } catch (const std::exception& failure) {
        // The evaluator that cannot start, or memory that runs out.
        console.Complain(QString::fromUtf8(failure.what()));
        return STATUS_FAILED;
    }
}
