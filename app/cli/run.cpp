#include "run.h"

#include "animation.h"
#include "compute.h"
#include "console.h"
#include "parse.h"

#include "EvaluatorCrew.h"
#include "JsEval.h"
#include "exepath.h"
#include "export.h"
#include "figure_file.h"
#include "listfiles.h"
#include "picture.h"
#include "swept.h"
#include "userlib.h"
#include "view_file.h"
#include "view_files.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

using namespace Qt::StringLiterals;
using MIRTAL::CliConsole;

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
    const Expected<QStringList, QString> entries = LIB_ReadListFile(exepath, scan.files[index]);
    if (!entries) {
        console.Complain(QDir(exepath).filePath(scan.names[index]) + u": "_s + entries.error());
        return STATUS_FAILED;
    }
    QByteArray text;
    for (const QString& entry : *entries)
        text += entry.toUtf8() + '\n';
    return Status(console.Out(text));
}

// The given library file, or the user's QUORV.JS read as the window reads it.
// Fails with the line to complain of.
Expected<QString, QString> Library(const CliOptions& options) {
    if (!options.libraryPath)
        return LIB_LoadUserLibrary();
    Expected<QString, QString> library = LIB_ReadLibraryFile(*options.libraryPath);
    if (!library)
        return Unexpected(*options.libraryPath + u": "_s + library.error());
    return library;
}

// Sets the globals of --param; says so where the engine could not.
bool SetParams(JsEvaluator::JsEval& eval, const CliOptions& options, const CliConsole& console) {
    if (CLI_SetParams(eval, options))
        return true;
    console.Complain(u"--param: the engine could not set the globals"_s);
    return false;
}

int Calc(const CliOptions& options, const CliConsole& console) {
    const Expected<QString, QString> library = Library(options);
    if (!library) {
        console.Complain(library.error());
        return STATUS_FAILED;
    }
    JsEvaluator::JsEval eval;
    if (!SetParams(eval, options, console))
        return STATUS_FAILED;
    const Expected<QString, QString> result = CLI_Calc(eval, *library, options);
    if (!result) {
        console.Error(result.error());
        return STATUS_FAILED;
    }
    return Status(console.Out((*result + u'\n').toUtf8()));
}

// Files are written as the window's export writes them.
bool Write(const QString& path, const QByteArray& content, const CliConsole& console) {
    if (path == u"-"_s)
        return console.Out(content);
    const Expected<void, QString> written = EXP_WriteFile(path, content);
    if (!written)
        console.Complain(written.error());
    return written.has_value();
}

// A file to write, if its path is given, and how to make its content.
using Output = std::pair<const QString&, std::function<QByteArray()>>;

// Writes each output that is asked for; false when any could not be written.
bool WriteOutputs(std::span<const Output> outputs, const CliConsole& console) {
    bool written = true;
    for (const auto& [path, content] : outputs) {
        if (!path.isEmpty())
            written = Write(path, content(), console) && written;
    }
    return written;
}

// The sweep over the grid and its outputs; false when it failed or an output
// could not be written.
bool SweepAndWrite(JsEvaluator::JsEval& eval, const QString& library, const CliOptions& options,
                   const CliConsole& console) {
    const Expected<void, QString> swept = CLI_Sweep(eval, library, options);
    if (!swept)
        console.Error(swept.error());

    // Drawn as after a sweep in the window, which also fills the exported row.
    QImage map = GRAPH_WhitePicture(QSize(PICTURE_SIZE, PICTURE_SIZE));
    QImage graph = GRAPH_WhitePicture(QSize(PICTURE_SIZE, PICTURE_SIZE));
    GRAPH_DrawSwept(map, options.thresholdMode, options.thresholdLevel, graph, options.row);

    const Output outputs[] = {
        {options.exportPath, [&] { return EXP_ExportText(options.formatIndex, options.row); }},
        {options.mapPath, [&] { return GRAPH_PngFile(map); }},
        {options.graphPath, [&] { return GRAPH_PngFile(graph); }},
    };
    return WriteOutputs(outputs, console) && swept;
}

// The plot window's view and its outputs; false when a point failed or an
// output could not be written.
bool ViewAndWrite(JsEvaluator::JsEval& eval, HelperEvaluators& helpers, const QString& library,
                  const CliOptions& options, const CliConsole& console) {
    const CliView view = CLI_View(eval, &helpers, library, options);
    const Expected<void, QString> evaluated = CLI_CheckViewPoints(view.points, view.curve);
    if (!evaluated)
        console.Complain(evaluated.error());
    const ViewFigure figure = CLI_Figure(view, options);
    // The files the plot window saves of the same view, made as it makes them.
    const auto file = [&](ViewFileKind kind) {
        return GRAPH_ViewFile(view.job, view.points, figure.map, figure.plan, kind);
    };
    const Output outputs[] = {
        {options.plotPath, [&] { return file(options.plotKind); }},
        {options.gridPath, [&] { return file(ViewFileKind::Csv); }},
    };
    return WriteOutputs(outputs, console) && evaluated;
}

// The animation of --animate and its file; false when a point failed or the
// file could not be written.
bool AnimateAndWrite(JsEvaluator::JsEval& eval, HelperEvaluators& helpers, const QString& library,
                     const CliOptions& options, const CliConsole& console) {
    const Expected<CliFrames, QString> frames = CLI_Animate(eval, helpers, library, options);
    if (!frames) {
        console.Complain(frames.error());
        return false;
    }
    if (!frames->evaluated)
        console.Complain(frames->evaluated.error());
    return Write(options.plotPath, frames->file, console) && frames->evaluated;
}

int Sweep(const CliOptions& options, const CliConsole& console) {
    const Expected<QString, QString> library = Library(options);
    if (!library) {
        console.Complain(library.error());
        return STATUS_FAILED;
    }
    JsEvaluator::JsEval eval;
    if (!SetParams(eval, options, console))
        return STATUS_FAILED;
    // In the order of the window: its sweep, then the plot window's view.
    bool succeeded = true;
    if (options.SweepAsked())
        succeeded = SweepAndWrite(eval, *library, options, console);
    if (options.ViewAsked()) {
        MIRTAL::EvaluatorCrew helpers([] { return std::make_unique<JsEvaluator::JsEval>(); },
                                      MIRTAL::EvaluatorCrew::EvaluatorsWanted() - 1);
        const auto view = options.animation ? AnimateAndWrite : ViewAndWrite;
        succeeded = view(eval, helpers, *library, options, console) && succeeded;
    }
    return Status(succeeded);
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
    const Expected<CliOptions, QString> options = CLI_Parse(arguments);
    if (!options) {
        console.Complain(options.error());
        return STATUS_BAD_USAGE;
    }
    exepath = LIB_ExecutableFolder();
    try {
        return Perform(*options, console);
    } catch (const std::exception& failure) {
        // The evaluator that cannot start, or memory that runs out.
        console.Complain(QString::fromUtf8(failure.what()));
        return STATUS_FAILED;
    }
}
