/*
 * Turns the program's argument list into one checked CliOptions, or into a one-line message when
 * the usage is bad. CLI_Parse registers the options of an Options object with Qt's parser, and
 * Read then checks which of them may stand together before it converts their values one by one. A
 * helper that meets a bad value calls Bad, which throws UsageError, and CLI_Parse catches it and
 * returns its text. Some steps read what earlier steps stored in the CliOptions, so the order
 * inside Read matters.
 */
#include "parse.h"

#include "animation_file.h"
#include "colours.h"
#include "contour_levels.h"
#include "formats.h"
#include "js_tokens.h"
#include "plot_scale.h"
#include "plotview.h"
#include "range_field.h"
#include "store.h"
#include "threshold.h"
#include "view_frames.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Far more links in a row than any real chain; a loop of links ends there.
constexpr int LINKS_FOLLOWED = 128;

// Bad usage found while reading the values; carries the line to show.
struct UsageError {
    // The whole line, option name included; CLI_Parse returns it unchanged as its error.
    QString problem;
};

// The options, each described in one line of the help.
struct Options {
    // Shown takes the last name of an option, so the long name has to stay last in a list like
    // this one.
    QCommandLineOption help{{u"h"_s, u"help"_s}, u"Show this help and exit."_s};
    QCommandLineOption version{{u"v"_s, u"version"_s}, u"Show the version and exit."_s};
    QCommandLineOption calc{u"calc"_s, u"Evaluate EXPR once and print the result."_s, u"EXPR"_s};
    QCommandLineOption sweep{u"sweep"_s, u"Evaluate EXPR of x and y over the grid."_s, u"EXPR"_s};
    QCommandLineOption x{u"x"_s, u"Range of x (default 0:1)."_s, u"FROM:TO"_s};
    QCommandLineOption y{u"y"_s, u"Range of y (default 0:1)."_s, u"FROM:TO"_s};
    QCommandLineOption fold{u"fold"_s, u"Fold the values through tanh before drawing."_s};
    QCommandLineOption format{u"format"_s, u"Number format 0-6, or its text (default %.8g)."_s,
                              u"N"_s};
    QCommandLineOption row{u"row"_s, u"Row of the 1D graph and export, 0-100 (default 0)."_s,
                           u"N"_s};
    QCommandLineOption exportFile{u"export"_s, u"Write the row as text; - is standard output."_s,
                                  u"FILE"_s};
    QCommandLineOption map{u"map"_s, u"Write the 2D map as a PNG picture."_s, u"FILE.png"_s};
    QCommandLineOption graph{u"graph"_s, u"Write the 1D graph as a PNG picture."_s, u"FILE.png"_s};
    QCommandLineOption threshold{
        u"threshold"_s, u"Tint below/above grey level 0-255 (default none)."_s, u"lt|gt:LEVEL"_s};
    QCommandLineOption plot{u"plot"_s, u"Draw the view as a figure, FILE.png|svg|gif|webp."_s,
                            u"FILE"_s};
    QCommandLineOption grid{u"grid"_s, u"Write the view as CSV; - is standard output."_s,
                            u"FILE"_s};
    QCommandLineOption size{u"size"_s, u"Points of the view, 1-2048 each (default 800x600)."_s,
                            u"WxH"_s};
    QCommandLineOption colors{u"colors"_s, u"Colours grey (default)|viridis|cividis|diverging."_s,
                              u"MAP"_s};
    QCommandLineOption contours{u"contours"_s, u"Contour lines: N levels 1-50, or a list 0,0.5."_s,
                                u"N|LIST"_s};
    QCommandLineOption title{u"title"_s, u"Title of the figure instead of the expression."_s,
                             u"TEXT"_s};
    QCommandLineOption scale{u"scale"_s, u"Colour scale linear (default)|log|symlog."_s, u"KIND"_s};
    QCommandLineOption vmin{u"vmin"_s, u"The scale's low end (default 2nd percentile)."_s, u"V"_s};
    QCommandLineOption vmax{u"vmax"_s, u"The scale's high end (default 98th percentile)."_s,
                            u"V"_s};
    QCommandLineOption equal{u"equal"_s, u"Widen the view's x or y range to equal units."_s};
    QCommandLineOption library{u"library"_s, u"Script library (default QUORV.JS)."_s, u"FILE"_s};
    QCommandLineOption list{u"list"_s, u"Print the entries of a list file, one per line."_s,
                            u"NAME.FNC"_s};
    QCommandLineOption param{u"param"_s, u"Set global NAME to number VALUE first; repeatable."_s,
                             u"NAME=VALUE"_s};
    QCommandLineOption animate{u"animate"_s, u"Make --plot a .gif|.webp of NAME from FROM to TO."_s,
                               u"NAME=FROM:TO"_s};
    QCommandLineOption frames{u"frames"_s, u"Frames of --animate, 2-1000 (default 50)."_s, u"N"_s};
    QCommandLineOption fps{u"fps"_s, u"Frames a second of --animate, to 100 (default 20)."_s,
                           u"F"_s};

    // The pointers lead into this object and are good only while it lives. CLI_Parse registers the
    // options from this list and CheckOnce walks it, so a new option has to be added here as well
    // as declared above.
    std::vector<const QCommandLineOption*> All() const {
        return {&help,   &version,    &calc,    &sweep,  &x,         &y,    &fold,  &format,
                &row,    &exportFile, &map,     &graph,  &threshold, &plot, &grid,  &size,
                &colors, &contours,   &title,   &scale,  &vmin,      &vmax, &equal, &library,
                &list,   &param,      &animate, &frames, &fps};
    }
};

// The last name is the long one: {h, help} gives --help in messages.
QString Shown(const QCommandLineOption& option) {
    return u"--"_s + option.names().constLast();
}

// Being noreturn, it lets functions such as Colours and FigureKind end in this call without a
// return value, and lets callers use a checked value straight after the test.
[[noreturn]] void Bad(const QString& problem) {
    throw UsageError{problem};
}

// Both bounds are allowed. toInt also fails on empty text, on 1.5 and on a number too large for an
// int, so these get the same message as a value out of range.
int IntegerIn(const QString& text, int low, int high, const QString& what) {
    bool isNumber = false;
    const int value = text.toInt(&isNumber);
    if (!isNumber || value < low || value > high)
        Bad(u"%1: '%2' is not a whole number from %3 to %4"_s.arg(what, text).arg(low).arg(high));
    return value;
}

int FormatIndex(const QString& text) {
    // The index is compared as text, not as a number: 3 matches the fourth format, while 03
    // matches none. A format's own text has to match exactly, case included.
    for (int index = 0; index < FORMAT_COUNT; ++index) {
        if (text == QString::number(index) || text == QLatin1String(CALC_FORMATS[index]))
            return index;
    }
    QStringList formats;
    for (const char* format : CALC_FORMATS)
        formats.append(QLatin1String(format));
    Bad(u"--format: '%1' is neither 0 to %2 nor one of %3"_s.arg(text)
            .arg(FORMAT_COUNT - 1)
            .arg(formats.join(u' ')));
}

// An end of a range as written, within the range fields' bounds.
// A number as the "C" locale writes it, without group separators; nothing
// for any other text.
std::optional<double> Number(const QString& text) {
    QLocale numbers = QLocale::c();
    // The C locale would otherwise read 1,000 as 1000; with this option it is refused. Using that
    // locale also keeps the decimal point the same whatever the user's settings are.
    numbers.setNumberOptions(QLocale::RejectGroupSeparator);
    bool isNumber = false;
    // inf and nan count as numbers here, so a caller that needs a finite value has to test for it.
    const double value = numbers.toDouble(text, &isNumber);
    return isNumber ? std::optional(value) : std::nullopt;
}

double RangeEnd(const QString& text, const QString& what) {
    const std::optional<double> value = Number(text);
    // The comparison is negated so that NaN, which compares false with everything, is refused
    // along with values beyond the limit.
    if (!value || !(std::fabs(*value) <= RANGE_LIMIT))
        Bad(u"%1: '%2' is not a number from %3 to %4"_s.arg(what, text)
                .arg(-RANGE_LIMIT)
                .arg(RANGE_LIMIT));
    return *value;
}

AxisRange Range(const QString& text, const QString& what) {
    // Text without a colon gives one part and 0:1:2 gives three, so both are refused. 0: does give
    // two parts, and its empty second end is then refused by RangeEnd. The two ends are not
    // compared with each other here.
    const QStringList ends = text.split(u':');
    if (ends.size() != 2)
        Bad(u"%1: '%2' is not a range FROM:TO"_s.arg(what, text));
    return {RangeEnd(ends[0], what), RangeEnd(ends[1], what)};
}

// The sweep takes a range only as its range fields hold it, and the view
// down to the width its zooms stop at; neither rounds it silently.
void CheckRanges(const QCommandLineParser& parser, const Options& o, const CliOptions& options) {
    // Read has stored both ranges by now. An axis whose option is not given is checked too, with
    // the range that CliOptions starts with.
    const std::pair<const QCommandLineOption*, AxisRange> ranges[] = {{&o.x, options.ranges.x},
                                                                      {&o.y, options.ranges.y}};
    for (const auto& [option, range] : ranges) {
        const QString given = u"%1: '%2'"_s.arg(Shown(*option), parser.value(*option));
        // The exact comparison is intended: any difference from the rounded value means that the
        // sweep would run over another range than the one typed.
        if (options.SweepAsked() && (GRAPH_FieldRounded(range.from) != range.from ||
                                     GRAPH_FieldRounded(range.to) != range.to))
            Bad(given + u" is more than the 101 x 101 sweep's range fields hold: numbers "
                        u"with up to %1 decimals"_s.arg(RANGE_DECIMALS));
        // A separate test, not an alternative to the one above: when a sweep and a view are both
        // asked for, a range has to pass both.
        if (options.ViewAsked() && !GRAPH_PlotRangeHolds(range))
            Bad(given + u" is narrower than a view can be: about 1e-12 of its values"_s);
    }
}

// "WxH", as the plot window's largest view allows.
QSize ViewSize(const QString& text, const QString& what) {
    // Only a lower-case x separates the sides: 800x600 gives two parts, 800X600 a single one,
    // which is refused.
    const QStringList sides = text.split(u'x');
    if (sides.size() != 2)
        Bad(u"%1: '%2' is not a size WxH"_s.arg(what, text));
    return {IntegerIn(sides[0], 1, LARGEST_VIEW, what + u" width"_s),
            IntegerIn(sides[1], 1, LARGEST_VIEW, what + u" height"_s)};
}

// A colour map by its name in any case.
ColourMap Colours(const QString& text, const QString& what) {
    // Collected for the message alone. When no map matches, the loop has run to its end and the
    // list holds every name.
    QStringList names;
    for (const ColourMap map : COLOUR_MAPS) {
        const QString name = QString::fromLatin1(GRAPH_ColourMapName(map)).toLower();
        if (text.compare(name, Qt::CaseInsensitive) == 0)
            return map;
        names.append(name);
    }
    Bad(u"%1: '%2' is not one of %3"_s.arg(what, text, names.join(u' ')));
}

ScaleKind Kind(const QString& text, const QString& what) {
    QStringList words;
    // Both the match and the list in the message come from SCALE_KINDS, so a kind added there is
    // accepted here without a change.
    for (const ScaleKind kind : SCALE_KINDS) {
        const QString word = QLatin1String(GRAPH_ScaleKindWord(kind));
        if (text.compare(word, Qt::CaseInsensitive) == 0)
            return kind;
        words.append(word);
    }
    Bad(u"%1: '%2' is not one of %3"_s.arg(what, text, words.join(u' ')));
}

double ScaleEnd(const QString& text, const QString& what) {
    const std::optional<double> value = Number(text);
    // Number lets inf and nan through, and neither can be the end of a scale.
    if (!value || !std::isfinite(*value))
        Bad(u"%1: '%2' is not a number"_s.arg(what, text));
    return *value + 0.0; // -0 is 0
}

// The kind and the ends given, which must suit each other.
ScaleChoice Scale(const QCommandLineParser& parser, const Options& o) {
    // What is not given keeps the value that ScaleChoice starts with. The check below runs even
    // when none of the three options is set.
    ScaleChoice choice;
    if (parser.isSet(o.scale))
        choice.kind = Kind(parser.value(o.scale), Shown(o.scale));
    if (parser.isSet(o.vmin))
        choice.low = ScaleEnd(parser.value(o.vmin), Shown(o.vmin));
    if (parser.isSet(o.vmax))
        choice.high = ScaleEnd(parser.value(o.vmax), Shown(o.vmax));
    if (const Expected<void, std::string> checked = GRAPH_CheckScaleChoice(choice); !checked) {
        QStringList given;
        // The fault may lie in the combination, so each option given is quoted. If --scale log and
        // --vmin 0 were refused, the line would begin with --scale 'log', --vmin '0' and end with
        // the reason.
        for (const QCommandLineOption* option : {&o.scale, &o.vmin, &o.vmax}) {
            if (parser.isSet(*option))
                given.append(u"%1 '%2'"_s.arg(Shown(*option), parser.value(*option)));
        }
        Bad(given.join(u", "_s) + u": "_s + QString::fromStdString(checked.error()));
    }
    return choice;
}

ContourRequest Contours(const QString& text, const QString& what) {
    // The syntax and its limits belong to GRAPH_ParseContours; this function only puts the option
    // and its text in front of the reason it returns.
    Expected<ContourRequest, std::string> request = GRAPH_ParseContours(text.toStdU16String());
    if (!request)
        Bad(u"%1: '%2': %3"_s.arg(what, text, QString::fromStdString(request.error())));
    return *std::move(request);
}

// The figure's kind by the file's extension, in any case.
ViewFileKind FigureKind(const QString& path, const QString& what) {
    // Tested first so that FILE.gif is answered with the missing --animate and not with a wrong
    // extension. Read calls this function only when --animate is not set.
    if (GRAPH_AnimationKindOf(path))
        Bad(u"%1: '%2' is an animation, which needs --animate"_s.arg(what, path));
    const std::pair<QLatin1StringView, ViewFileKind> types[] = {{"png"_L1, ViewFileKind::Png},
                                                                {"svg"_L1, ViewFileKind::Svg}};
    // The suffix is what follows the last dot, so map.v2.PNG gives PNG and counts as a PNG
    // picture.
    const QString suffix = QFileInfo(path).suffix();
    for (const auto& [name, type] : types) {
        if (suffix.compare(name, Qt::CaseInsensitive) == 0)
            return type;
    }
    Bad(u"%1: '%2' ends neither in .png nor in .svg"_s.arg(what, path));
}

// "lt:LEVEL" or "gt:LEVEL", named as the threshold button's captions.
void Threshold(const QString& text, CliOptions& options) {
    const QStringList parts = text.split(u':');
    if (parts.size() == 2) {
        // The walk starts at the mode after Off and stops at the first mode that uses no level, so
        // a mode without a level cannot be chosen by its caption.
        for (ThresholdMode mode = GRAPH_NextMode(ThresholdMode::Off); GRAPH_ModeUsesLevel(mode);
             mode = GRAPH_NextMode(mode)) {
            if (parts[0].compare(QLatin1String(GRAPH_ModeCaption(mode)), Qt::CaseInsensitive) ==
                0) {
                // Stored before the level is checked. A bad level throws, and the half-filled
                // options are dropped with Read's local variable.
                options.thresholdMode = mode;
                options.thresholdLevel =
                    IntegerIn(parts[1], 0, GRAPH_LEVEL_TOP, u"--threshold level"_s);
                return;
            }
        }
    }
    Bad(u"--threshold: '%1' is neither lt:LEVEL nor gt:LEVEL"_s.arg(text));
}

// An identifier, not reserved, whose global an assignment can change: the
// engine keeps NaN, Infinity and undefined as they are.
bool IsAssignableName(const QString& name) {
    // Whole code points, not UTF-16 units: a letter stored as a surrogate pair is then tested as
    // the one character it is.
    const QList<uint> characters = name.toUcs4();
    const auto starts = [](uint c) {
        return c == u'$' || c == u'_' || QChar::isLetter(c) ||
               QChar::category(c) == QChar::Number_Letter;
    };
    // Wider than the test for the first character: digits, combining marks and connectors may
    // follow but not lead, so a1 is a name and 1a is not. 0x200C and 0x200D are the zero-width
    // non-joiner and joiner, which ECMAScript also allows after the first character.
    const auto continues = [&](uint c) {
        const QChar::Category category = QChar::category(c);
        return starts(c) || c == 0x200C || c == 0x200D || category == QChar::Mark_NonSpacing ||
               category == QChar::Mark_SpacingCombining || category == QChar::Number_DecimalDigit ||
               category == QChar::Punctuation_Connector;
    };
    // The test for empty has to come first, because front() and begin() + 1 need at least one
    // character. Text such as =5 leads here with an empty name.
    return !characters.isEmpty() && starts(characters.front()) &&
           std::all_of(characters.begin() + 1, characters.end(), continues) &&
           !EDIT_IsReservedWord(name.toStdU16String()) &&
           !QStringList{u"NaN"_s, u"Infinity"_s, u"undefined"_s}.contains(name);
}

// A finite number, as a parameter takes it.
double FiniteNumber(const QString& text, const QString& what) {
    // Unlike ScaleEnd, this keeps the sign of zero, which a script can tell apart: 1/a is
    // -Infinity when a is -0.
    const std::optional<double> number = Number(text);
    if (!number || !std::isfinite(*number))
        Bad(u"%1: '%2' is not a number"_s.arg(what, text));
    return *number;
}

// Case counts, as it does in JavaScript, where a and A are two globals.
bool Named(const std::vector<CliParam>& params, const QString& name) {
    return std::any_of(params.begin(), params.end(),
                       [&](const CliParam& param) { return param.name == name; });
}

// NAME=VALUE: a name that an assignment can give a value, not given before,
// and a finite number.
CliParam Param(const QString& text, const std::vector<CliParam>& earlier, const QString& what) {
    // The first equals sign separates, so a=1=2 gives the name a and the value 1=2, which
    // FiniteNumber refuses. Without any sign the position is -1 and left() returns the whole text,
    // so the test of the position below is needed even when the text is a good name.
    const qsizetype equals = text.indexOf(u'=');
    const QString name = text.left(equals);
    if (equals < 0 || !IsAssignableName(name))
        Bad(u"%1: '%2' is not NAME=VALUE with a name that can be assigned"_s.arg(what, text));
    // Only names are compared, so giving the same value twice is refused too.
    if (Named(earlier, name))
        Bad(u"%1: '%2' is given more than once"_s.arg(what, name));
    return {name, FiniteNumber(text.mid(equals + 1), what)};
}

// NAME=FROM:TO for a name as --param takes it and not given to it, over
// --frames frames at --fps, into --plot's FILE.gif or FILE.webp. The view
// is drawn once for each frame, so --grid would have no one view to write.
CliAnimation Animation(const QCommandLineParser& parser, const Options& o,
                       const CliOptions& options) {
    // Reads options.params and options.plotPath, so both have to be filled before this is called.
    const QString what = Shown(o.animate);
    if (parser.isSet(o.grid))
        Bad(Shown(o.grid) + u" cannot be given with "_s + what);
    const QString text = parser.value(o.animate);
    const qsizetype equals = text.indexOf(u'=');
    const QString name = text.left(equals);
    // Without an equals sign this splits the whole text, because mid then starts at 0; the test of
    // the position below refuses that case.
    const QStringList ends = text.mid(equals + 1).split(u':');
    if (equals < 0 || !IsAssignableName(name) || ends.size() != 2)
        Bad(u"%1: '%2' is not NAME=FROM:TO with a name that can be assigned"_s.arg(what, text));
    if (Named(options.params, name))
        Bad(u"%1: '%2' is also given to %3"_s.arg(what, name, Shown(o.param)));
    // Only that both ends are finite is tested here, so FROM may lie above TO or equal it. The
    // defaults for frames and rate stand unless the options below replace them.
    CliAnimation animation{.span = {.name = name.toStdU16String(),
                                    .from = FiniteNumber(ends[0], what),
                                    .to = FiniteNumber(ends[1], what),
                                    .frames = ANIMATION_DEFAULT_FRAMES},
                           .fps = ANIMATION_DEFAULT_FPS};
    if (parser.isSet(o.frames))
        animation.span.frames = IntegerIn(parser.value(o.frames), ANIMATION_FEWEST_FRAMES,
                                          ANIMATION_MOST_FRAMES, Shown(o.frames));
    if (parser.isSet(o.fps)) {
        const std::optional<double> fps = Number(parser.value(o.fps));
        // Zero is refused and the top rate is allowed. The negated form refuses NaN as well.
        if (!fps || !(*fps > 0 && *fps <= ANIMATION_MOST_FPS))
            Bad(u"%1: '%2' is not a number above 0 and at most %3"_s.arg(
                Shown(o.fps), parser.value(o.fps), QString::number(ANIMATION_MOST_FPS)));
        animation.fps = *fps;
    }
    // CheckCompanions has made sure that --plot is there and FileName that its name is not empty,
    // so only the extension is left to judge.
    const std::optional<AnimationKind> kind = GRAPH_AnimationKindOf(options.plotPath);
    if (!kind)
        Bad(u"%1: '%2' ends neither in .gif nor in .webp, as %3 needs"_s.arg(
            Shown(o.plot), options.plotPath, what));
    animation.kind = *kind;
    return animation;
}

// An empty name, as --map= gives, must not be stored: an empty path means that the output is not
// asked for, and the file would be left out without a word.
QString FileName(const QCommandLineParser& parser, const QCommandLineOption& option) {
    const QString name = parser.value(option);
    if (name.isEmpty())
        Bad(Shown(option) + u": no file name given"_s);
    return name;
}

// The one task asked for; nullopt when none is.
std::optional<CliTask> Task(const QCommandLineParser& parser, const Options& o) {
    const std::pair<const QCommandLineOption*, CliTask> tasks[] = {
        {&o.calc, CliTask::Calc}, {&o.sweep, CliTask::Sweep}, {&o.list, CliTask::List}};
    std::optional<CliTask> chosen;
    for (const auto& [option, task] : tasks) {
        if (!parser.isSet(*option))
            continue;
        // The second task found fails, whichever two they are. Finding none is no error here; Read
        // reports it later.
        if (chosen)
            Bad(u"give only one of --calc, --sweep and --list"_s);
        chosen = task;
    }
    return chosen;
}

// Each option that only means something beside one of some others.
void CheckCompanions(const QCommandLineParser& parser, const Options& o) {
    const std::vector<const QCommandLineOption*> sweep = {&o.sweep};
    const std::vector<const QCommandLineOption*> evaluation = {&o.calc, &o.sweep};
    const std::vector<const QCommandLineOption*> view = {&o.plot, &o.grid};
    // One of the companions in a row is enough. The rows chain: --fps needs --animate, which needs
    // --plot, which needs --sweep. They are tested in this order and the first one that fails is
    // reported, so --fps alone is answered with --fps needs --animate.
    const std::pair<const QCommandLineOption*, std::vector<const QCommandLineOption*>> needs[] = {
        {&o.x, sweep},
        {&o.y, sweep},
        {&o.fold, sweep},
        {&o.row, sweep},
        {&o.exportFile, sweep},
        {&o.map, sweep},
        {&o.graph, sweep},
        {&o.threshold, {&o.map}},
        {&o.plot, sweep},
        {&o.grid, sweep},
        {&o.size, view},
        {&o.equal, view},
        {&o.colors, {&o.plot}},
        {&o.contours, {&o.plot}},
        {&o.title, {&o.plot}},
        {&o.scale, {&o.plot}},
        {&o.vmin, {&o.plot}},
        {&o.vmax, {&o.plot}},
        {&o.format, evaluation},
        {&o.library, evaluation},
        {&o.param, evaluation},
        {&o.animate, {&o.plot}},
        {&o.frames, {&o.animate}},
        {&o.fps, {&o.animate}},
    };
    for (const auto& [option, companions] : needs) {
        const auto given = [&](const QCommandLineOption* other) { return parser.isSet(*other); };
        if (!parser.isSet(*option) || std::any_of(companions.begin(), companions.end(), given))
            continue;
        QStringList names;
        for (const QCommandLineOption* companion : companions)
            names.append(Shown(*companion));
        Bad(Shown(*option) + u" needs "_s + names.join(u" or "_s));
    }
}

void CheckOnce(const QCommandLineParser& parser, const Options& o) {
    // value() returns the last value given, so without this test an earlier one would be dropped
    // silently. --param may repeat, and Param refuses a repeated name instead. An option that
    // takes no value, such as --fold, has an empty list here and passes.
    for (const QCommandLineOption* option : o.All()) {
        if (option != &o.param && parser.values(*option).size() > 1)
            Bad(Shown(*option) + u" is given more than once"_s);
    }
}

// The file that writing `name` ends in: its symbolic links followed as the
// writer follows them, and for a file still to be made, its folder resolved.
QString WrittenFile(const QString& name) {
    // Standard output is no file to resolve. Returned as it is, it makes --export - and --grid -
    // compare equal, so they are refused together.
    if (name == u"-"_s)
        return name;
    QFileInfo file(name);
    // Links are followed one by one because canonicalFilePath is empty for a link whose target
    // does not exist yet, although writing would create that target.
    for (int depth = 0; depth < LINKS_FOLLOWED && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    // The canonical path has no links and no . or .. left in it, so two spellings of one existing
    // file compare equal.
    if (file.exists())
        return file.canonicalFilePath();
    const QString folder = file.absolutePath();
    // The file has no canonical path before it exists, but its folder may have one. If out exists,
    // out/a.png and out/../out/a.png both come to the same path. If the folder is missing too, its
    // absolute path is used as written.
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    return QDir(resolved.isEmpty() ? folder : resolved).filePath(file.fileName());
}

// Two outputs into one file would leave only the last.
void CheckOutputsDiffer(const QCommandLineParser& parser, const Options& o) {
    const QCommandLineOption* outputs[] = {&o.exportFile, &o.map, &o.graph, &o.plot, &o.grid};
    const auto target = [&](const QCommandLineOption* option) {
        return WrittenFile(parser.value(*option));
    };
    for (size_t a = 0; a < std::size(outputs); ++a) {
        // Starting after a compares each pair once and no output with itself.
        for (size_t b = a + 1; b < std::size(outputs); ++b) {
            // Both options have to be set before their targets are compared: two that are not
            // given have equal, empty values and would look like a clash.
            if (parser.isSet(*outputs[a]) && parser.isSet(*outputs[b]) &&
                target(outputs[a]) == target(outputs[b]))
                Bad(u"%1 and %2 both write '%3'"_s.arg(Shown(*outputs[a]), Shown(*outputs[b]),
                                                       parser.value(*outputs[a])));
        }
    }
}

CliOptions Read(const QCommandLineParser& parser, const Options& o) {
    CliOptions options;
    // Help comes before version, and both come before the other checks, so --help works beside a
    // stray argument or a missing companion. An option that the parser does not know has already
    // failed in CLI_Parse.
    if (parser.isSet(o.help)) {
        options.task = CliTask::Help;
        options.helpText = parser.helpText();
        return options;
    }
    if (parser.isSet(o.version)) {
        options.task = CliTask::Version;
        return options;
    }
    if (!parser.positionalArguments().isEmpty())
        Bad(u"unexpected argument '%1'"_s.arg(parser.positionalArguments().constFirst()));
    CheckOnce(parser, o);
    const std::optional<CliTask> task = Task(parser, o);
    // Stands before the test for a missing task so that --map a.png alone is answered with --map
    // needs --sweep, which says more than that there is nothing to do.
    CheckCompanions(parser, o);
    if (!task)
        Bad(u"nothing to do: give --calc, --sweep or --list"_s);
    options.task = *task;
    CheckOutputsDiffer(parser, o);

    // With --list this reads --sweep, which Task has found not to be set, so the expression is
    // then empty.
    options.expression = parser.value(options.task == CliTask::Calc ? o.calc : o.sweep);
    if (parser.isSet(o.format))
        options.formatIndex = FormatIndex(parser.value(o.format));
    if (parser.isSet(o.x))
        options.ranges.x = Range(parser.value(o.x), Shown(o.x));
    if (parser.isSet(o.y))
        options.ranges.y = Range(parser.value(o.y), Shown(o.y));
    options.fold = parser.isSet(o.fold);
    // Rows count from 0, so the last one is GRID_SIZE - 1.
    if (parser.isSet(o.row))
        options.row = IntegerIn(parser.value(o.row), 0, GRID_SIZE - 1, Shown(o.row));
    if (parser.isSet(o.threshold))
        Threshold(parser.value(o.threshold), options);
    // Each option is paired with the field that takes its path; a path whose option is not given
    // keeps its starting value.
    const std::pair<const QCommandLineOption*, QString*> files[] = {
        {&o.exportFile, &options.exportPath}, {&o.map, &options.mapPath},
        {&o.graph, &options.graphPath},       {&o.plot, &options.plotPath},
        {&o.grid, &options.gridPath},
    };
    for (const auto& [option, path] : files) {
        if (parser.isSet(*option))
            *path = FileName(parser, *option);
    }
    // Asks options, not the parser, for the ranges and for whether a sweep or a view is wanted, so
    // it has to stay behind the steps that fill them.
    CheckRanges(parser, o, options);
    // With --animate the extension is judged in Animation instead, and plotKind keeps its starting
    // value.
    if (parser.isSet(o.plot) && !parser.isSet(o.animate))
        options.plotKind = FigureKind(options.plotPath, Shown(o.plot));
    if (parser.isSet(o.size))
        options.viewSize = ViewSize(parser.value(o.size), Shown(o.size));
    if (parser.isSet(o.colors))
        options.colours = Colours(parser.value(o.colors), Shown(o.colors));
    if (parser.isSet(o.contours))
        options.contours = Contours(parser.value(o.contours), Shown(o.contours));
    options.title = parser.value(o.title);
    options.scale = Scale(parser, o);
    options.equalUnits = parser.isSet(o.equal);
    if (parser.isSet(o.library))
        options.libraryPath = FileName(parser, o.library);
    if (parser.isSet(o.list))
        options.listName = FileName(parser, o.list);
    // The list built so far is handed to Param, which is how a=1 followed by a=2 fails at the
    // second. The order of the command line is kept.
    for (const QString& param : parser.values(o.param))
        options.params.push_back(Param(param, options.params, Shown(o.param)));
    // Comes after the parameters and the plot path are stored, because Animation checks its name
    // against the first and takes its kind from the second.
    if (parser.isSet(o.animate))
        options.animation = Animation(parser, o, options);
    return options;
}

} // namespace

Expected<CliOptions, QString> CLI_Parse(const QStringList& arguments) {
    // The same object registers the options and is used to look them up in Read, so the names
    // cannot drift apart.
    const Options options;
    QCommandLineParser parser;
    // "-platform" is then one unknown option, not eight unknown letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        u"Quorv, calculator and function plotter. Without --options it opens its window.\n"
        u"A sweep that fails or is stopped still writes its files. Its points not\n"
        u"evaluated hold the grid's reset value 7.748604185489348e-304, which --export\n"
        u"writes as 7.7486042e-304 with %.8g and as 0 with an integer format.\n"
        u"--plot and --grid evaluate every point of the plot window's view of --size\n"
        u"points; failed points are counted, and the files are still written. Their\n"
        u"values are the expression's, which --format does not round.\n"
        u"--animate NAME=FROM:TO makes --plot FILE.gif or FILE.webp an animation of\n"
        u"--frames N figures: frame k sets NAME to FROM + k*(TO-FROM)/(N-1) and is the\n"
        u"figure that --plot FILE.png draws with --param giving NAME that value."_s);
    for (const QCommandLineOption* option : options.All())
        parser.addOption(*option);
    // Unlike process(), parse() neither prints nor ends the program on an error, which leaves the
    // message and the exit status to the caller. Unknown options and missing values end here,
    // before any check in Read.
    if (!parser.parse(arguments))
        return Unexpected(parser.errorText());
    // Only bad usage is turned into an error here; another exception, such as one for memory that
    // runs out, goes on to the caller.
    try {
        return Read(parser, options);
    } catch (const UsageError& error) {
        return Unexpected(error.problem);
    }
}
