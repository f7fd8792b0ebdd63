// Bad usage, failing outputs, help and runs without a display, through the
// real program.
#include "program.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Gives these tests a suite name of their own. GoogleTest builds a new fixture for each test, so a
// change one test makes to start or to the folder does not reach the next.
class CommandLine : public ProgramFolderTest {};

// Each row is a command line the program has to refuse before doing any work: status 2, nothing on
// standard output, one line on standard error and no file made. A new rule about options needs a
// row here with a part of its message.
TEST_F(CommandLine, BadUsageIsOneLineAndStatusTwo) {
    const struct {
        QStringList arguments;
        // A part of the expected line, not the whole of it, so a row can stop where the wording no
        // longer matters, as "--x: '1e-5:1' is more than" does.
        const char* says;
    } cases[] = {
        {{u"--bogus"_s}, "Unknown option 'bogus'"},
        {{u"--calc"_s, u"1"_s, u"-platform"_s, u"offscreen"_s}, "Unknown option 'platform'"},
        {{u"--calc"_s}, "Missing value after '--calc'"},
        {{u"--calc"_s, u"1"_s, u"extra"_s}, "unexpected argument 'extra'"},
        {{u"--"_s}, "nothing to do"},
        {{u"--calc"_s, u"1"_s, u"--sweep"_s, u"x"_s}, "only one of --calc, --sweep and --list"},
        {{u"--export"_s, u"out.txt"_s}, "--export needs --sweep"},
        {{u"--calc"_s, u"1"_s, u"--export"_s, u"out.txt"_s}, "--export needs --sweep"},
        {{u"--calc"_s, u"1"_s, u"--x"_s, u"0:1"_s}, "--x needs --sweep"},
        {{u"--list"_s, u"MATH.FNC"_s, u"--format"_s, u"1"_s}, "--format needs --calc or --sweep"},
        {{u"--sweep"_s, u"x"_s, u"--threshold"_s, u"lt:5"_s}, "--threshold needs --map"},
        {{u"--sweep"_s, u"x"_s, u"--x"_s, u"1"_s}, "--x: '1' is not a range"},
        {{u"--sweep"_s, u"x"_s, u"--y"_s, u"0:1:2"_s}, "--y: '0:1:2' is not a range"},
        {{u"--sweep"_s, u"x"_s, u"--x"_s, u"a:1"_s}, "--x: 'a' is not a number"},
        {{u"--sweep"_s, u"x"_s, u"--x"_s, u"0:1,5"_s}, "--x: '1,5' is not a number"},
        {{u"--sweep"_s, u"x"_s, u"--y"_s, u"-100000.0001:0"_s}, "is not a number from -100000"},
        {{u"--sweep"_s, u"x"_s, u"--x"_s, u"nan:1"_s}, "--x: 'nan' is not a number"},
        // The sweep takes its ranges only as its fields hold them.
        {{u"--sweep"_s, u"x"_s, u"--x=0.00004:0.00006"_s, u"--export"_s, u"row.txt"_s},
         "--x: '0.00004:0.00006' is more than the 101 x 101 sweep's range fields hold: numbers "
         "with up to 4 decimals"},
        {{u"--sweep"_s, u"x"_s, u"--y=-1.23456:1"_s, u"--map"_s, u"m.png"_s, u"--grid"_s,
          u"g.csv"_s},
         "--y: '-1.23456:1' is more than the 101 x 101 sweep's range fields hold"},
        {{u"--sweep"_s, u"x"_s, u"--x=1e-5:1"_s}, "--x: '1e-5:1' is more than"},
        // A view is no narrower than its zooms go.
        {{u"--sweep"_s, u"x"_s, u"--x=1:1"_s, u"--grid"_s, u"-"_s},
         "--x: '1:1' is narrower than a view can be"},
        {{u"--sweep"_s, u"x"_s, u"--y=2:2"_s, u"--equal"_s, u"--plot"_s, u"p.png"_s},
         "--y: '2:2' is narrower than a view can be"},
        {{u"--sweep"_s, u"x"_s, u"--x=1000:1000.0000000001"_s, u"--plot"_s, u"p.png"_s},
         "--x: '1000:1000.0000000001' is narrower"},
        {{u"--calc"_s, u"1"_s, u"--format"_s, u"7"_s}, "--format: '7'"},
        {{u"--calc"_s, u"1"_s, u"--format"_s, u"%d"_s}, "--format: '%d'"},
        {{u"--sweep"_s, u"x"_s, u"--row"_s, u"101"_s}, "--row: '101' is not a whole number"},
        {{u"--sweep"_s, u"x"_s, u"--row"_s, u"1.5"_s}, "--row: '1.5'"},
        {{u"--sweep"_s, u"x"_s, u"--map"_s, u"m.png"_s, u"--threshold"_s, u"lt:256"_s},
         "--threshold level: '256'"},
        {{u"--sweep"_s, u"x"_s, u"--map"_s, u"m.png"_s, u"--threshold"_s, u"eq:5"_s},
         "--threshold: 'eq:5'"},
        {{u"--sweep"_s, u"x"_s, u"--row"_s, u"1"_s, u"--row"_s, u"2"_s}, "--row is given more"},
        {{u"--sweep"_s, u"x"_s, u"--map"_s, u"p.png"_s, u"--graph"_s, u"./p.png"_s},
         "--map and --graph both write"},
        {{u"--sweep"_s, u"x"_s, u"--export"_s, u"-"_s, u"--map"_s, u"-"_s},
         "--export and --map both write '-'"},
        {{u"--sweep"_s, u"x"_s, u"--export"_s, u""_s}, "--export: no file name"},
        // Parameters: a name an assignment can set, once, to a finite number.
        {{u"--list"_s, u"MATH.FNC"_s, u"--param"_s, u"a=1"_s}, "--param needs --calc or --sweep"},
        {{u"--calc"_s, u"a"_s, u"--param"_s, u"a"_s}, "--param: 'a' is not NAME=VALUE"},
        {{u"--calc"_s, u"1"_s, u"--param"_s, u"if=3"_s}, "--param: 'if=3' is not NAME=VALUE"},
        {{u"--calc"_s, u"1"_s, u"--param"_s, u"1a=3"_s}, "--param: '1a=3' is not NAME=VALUE"},
        {{u"--calc"_s, u"1"_s, u"--param"_s, u"a.b=3"_s}, "--param: 'a.b=3' is not NAME=VALUE"},
        {{u"--calc"_s, u"1"_s, u"--param"_s, u"undefined=3"_s}, "with a name that can be assigned"},
        {{u"--calc"_s, u"1"_s, u"--param"_s, u"a=x"_s}, "--param: 'x' is not a number"},
        {{u"--calc"_s, u"1"_s, u"--param"_s, u"a="_s}, "--param: '' is not a number"},
        {{u"--calc"_s, u"1"_s, u"--param"_s, u"a=inf"_s}, "--param: 'inf' is not a number"},
        {{u"--calc"_s, u"1"_s, u"--param"_s, u"a=1"_s, u"--param"_s, u"a=2"_s},
         "--param: 'a' is given more than once"},
        // The view of the plot window.
        {{u"--plot"_s, u"p.png"_s}, "--plot needs --sweep"},
        {{u"--calc"_s, u"1"_s, u"--grid"_s, u"-"_s}, "--grid needs --sweep"},
        {{u"--sweep"_s, u"x"_s, u"--size"_s, u"5x3"_s}, "--size needs --plot or --grid"},
        {{u"--sweep"_s, u"x"_s, u"--map"_s, u"m.png"_s, u"--equal"_s},
         "--equal needs --plot or --grid"},
        {{u"--sweep"_s, u"x"_s, u"--grid"_s, u"-"_s, u"--colors"_s, u"grey"_s},
         "--colors needs --plot"},
        {{u"--sweep"_s, u"x"_s, u"--grid"_s, u"-"_s, u"--contours"_s, u"3"_s},
         "--contours needs --plot"},
        {{u"--sweep"_s, u"x"_s, u"--grid"_s, u"-"_s, u"--title"_s, u"t"_s}, "--title needs --plot"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.png"_s, u"--title"_s, u"a"_s, u"--title"_s,
          u"b"_s},
         "--title is given more than once"},
        {{u"--sweep"_s, u"x"_s, u"--grid"_s, u"-"_s, u"--scale"_s, u"log"_s},
         "--scale needs --plot"},
        {{u"--sweep"_s, u"x"_s, u"--grid"_s, u"-"_s, u"--vmin"_s, u"1"_s}, "--vmin needs --plot"},
        {{u"--sweep"_s, u"x"_s, u"--vmax"_s, u"1"_s}, "--vmax needs --plot"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.png"_s, u"--scale"_s, u"cubic"_s},
         "--scale: 'cubic' is not one of linear log symlog"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.png"_s, u"--vmin"_s, u"abc"_s},
         "--vmin: 'abc' is not a number"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.png"_s, u"--vmax"_s, u"inf"_s},
         "--vmax: 'inf' is not a number"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.png"_s, u"--vmin"_s, u"1,5"_s},
         "--vmin: '1,5' is not a number"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.png"_s, u"--vmin"_s, u"2"_s, u"--vmax"_s, u"1"_s},
         "--vmin '2', --vmax '1': The minimum must be below the maximum"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.png"_s, u"--vmin"_s, u"1"_s, u"--vmax"_s, u"1"_s},
         "--vmin '1', --vmax '1': The minimum"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.png"_s, u"--scale"_s, u"log"_s, u"--vmin"_s,
          u"0"_s},
         "--scale 'log', --vmin '0': Log needs a minimum and maximum above 0"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.png"_s, u"--vmax"_s, u"1"_s, u"--vmax"_s, u"2"_s},
         "--vmax is given more than once"},
        {{u"--sweep"_s, u"x"_s, u"--grid"_s, u"-"_s, u"--size"_s, u"5"_s},
         "--size: '5' is not a size WxH"},
        {{u"--sweep"_s, u"x"_s, u"--grid"_s, u"-"_s, u"--size"_s, u"5x3x2"_s},
         "--size: '5x3x2' is not a size WxH"},
        {{u"--sweep"_s, u"x"_s, u"--grid"_s, u"-"_s, u"--size"_s, u"0x3"_s},
         "--size width: '0' is not a whole number from 1 to 2048"},
        {{u"--sweep"_s, u"x"_s, u"--grid"_s, u"-"_s, u"--size"_s, u"5x2049"_s},
         "--size height: '2049' is not a whole number from 1 to 2048"},
        {{u"--sweep"_s, u"x"_s, u"--grid"_s, u"-"_s, u"--size"_s, u"2.5x3"_s},
         "--size width: '2.5'"},
        {{u"--sweep"_s, u"x"_s, u"--grid"_s, u"-"_s, u"--size=-5x3"_s}, "--size width: '-5'"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.jpg"_s}, "--plot: 'p.jpg' ends neither in .png"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"png"_s}, "--plot: 'png' ends neither"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"-"_s}, "--plot: '-' ends neither"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u""_s}, "--plot: no file name"},
        {{u"--sweep"_s, u"x"_s, u"--grid"_s, u""_s}, "--grid: no file name"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.png"_s, u"--colors"_s, u"jet"_s},
         "--colors: 'jet' is not one of grey viridis cividis diverging"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.png"_s, u"--contours"_s, u"1e999"_s},
         "--contours: '1e999': "},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.png"_s, u"--contours"_s, u"1,,2"_s},
         "--contours: '1,,2': "},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.png"_s, u"--contours"_s, u"level"_s},
         "--contours: 'level': "},
        {{u"--sweep"_s, u"x"_s, u"--grid"_s, u"-"_s, u"--grid"_s, u"g.csv"_s},
         "--grid is given more than once"},
        {{u"--sweep"_s, u"x"_s, u"--export"_s, u"-"_s, u"--grid"_s, u"-"_s},
         "--export and --grid both write '-'"},
        {{u"--sweep"_s, u"x"_s, u"--map"_s, u"f.png"_s, u"--plot"_s, u"./f.png"_s},
         "--map and --plot both write"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"v.svg"_s, u"--grid"_s, u"v.svg"_s},
         "--plot and --grid both write"},
        // Animations: of --plot alone, a parameter's span over a few frames.
        {{u"--sweep"_s, u"x"_s, u"--animate"_s, u"a=1:2"_s}, "--animate needs --plot"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.gif"_s, u"--frames"_s, u"3"_s},
         "--frames needs --animate"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.gif"_s, u"--fps"_s, u"5"_s},
         "--fps needs --animate"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.gif"_s},
         "--plot: 'p.gif' is an animation, which needs --animate"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.WebP"_s}, "'p.WebP' is an animation"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.png"_s, u"--animate"_s, u"a=1:2"_s},
         "--plot: 'p.png' ends neither in .gif nor in .webp, as --animate needs"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.svg"_s, u"--animate"_s, u"a=1:2"_s},
         "--plot: 'p.svg' ends neither in .gif"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.gif"_s, u"--animate"_s, u"a=1:2"_s, u"--grid"_s,
          u"g.csv"_s},
         "--grid cannot be given with --animate"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.gif"_s, u"--animate"_s, u"a=1:2"_s, u"--animate"_s,
          u"b=1:2"_s},
         "--animate is given more than once"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.gif"_s, u"--animate"_s, u"a=1"_s},
         "--animate: 'a=1' is not NAME=FROM:TO with a name that can be assigned"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.gif"_s, u"--animate"_s, u"1:2"_s},
         "--animate: '1:2' is not NAME=FROM:TO"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.gif"_s, u"--animate"_s, u"new=1:2"_s},
         "--animate: 'new=1:2' is not NAME=FROM:TO"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.gif"_s, u"--animate"_s, u"a=1:2:3"_s},
         "--animate: 'a=1:2:3' is not NAME=FROM:TO"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.gif"_s, u"--animate"_s, u"a=1:b"_s},
         "--animate: 'b' is not a number"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.gif"_s, u"--animate"_s, u"a=-inf:0"_s},
         "--animate: '-inf' is not a number"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.gif"_s, u"--animate"_s, u"a=1:2"_s, u"--param"_s,
          u"a=3"_s},
         "--animate: 'a' is also given to --param"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.gif"_s, u"--animate"_s, u"a=1:2"_s, u"--frames"_s,
          u"1"_s},
         "--frames: '1' is not a whole number from 2 to 1000"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.gif"_s, u"--animate"_s, u"a=1:2"_s, u"--frames"_s,
          u"1001"_s},
         "--frames: '1001' is not a whole number"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.gif"_s, u"--animate"_s, u"a=1:2"_s, u"--frames"_s,
          u"2.5"_s},
         "--frames: '2.5' is not a whole number"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.gif"_s, u"--animate"_s, u"a=1:2"_s, u"--fps"_s,
          u"0"_s},
         "--fps: '0' is not a number above 0 and at most 100"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.gif"_s, u"--animate"_s, u"a=1:2"_s, u"--fps=-5"_s},
         "--fps: '-5' is not a number above 0"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.gif"_s, u"--animate"_s, u"a=1:2"_s, u"--fps"_s,
          u"100.5"_s},
         "--fps: '100.5' is not a number above 0"},
        {{u"--sweep"_s, u"x"_s, u"--plot"_s, u"p.gif"_s, u"--animate"_s, u"a=1:2"_s, u"--fps"_s,
          u"nan"_s},
         "--fps: 'nan' is not a number above 0"},
    };
    // The checks in this loop are EXPECTs, so one wrong row does not hide the rows after it.
    for (const auto& c : cases) {
        const ProgramRun run = Run(c.arguments);
        // The joined arguments go into each failure message, as nothing else would tell which row
        // failed.
        const QString said = c.arguments.join(u' ');
        EXPECT_EQ(run.status, 2) << said.toStdString();
        EXPECT_EQ(run.out, QByteArray()) << said.toStdString();
        // For no line or several, OnlyLine returns a marker that begins with "<not one line", so
        // the test of the prefix below fails for a wrong number of lines as well.
        const QString line = OnlyLine(run.err);
        EXPECT_TRUE(line.startsWith(u"QUORV64: "_s) && line.contains(QString::fromUtf8(c.says)))
            << said.toStdString() << " -> " << line.toStdString();
    }
    // One look after the loop is enough because all the runs share the folder. Rows that name
    // out.txt, p.png or g.csv would have left a file had an output been opened before the refusal.
    EXPECT_EQ(Written(), QStringList());
}

// Outputs that end in one file through symbolic links, to a file or to its
// folder, clash as two equal names do, whether the file exists yet or not.
TEST_F(CommandLine, OutputsEndingInOneFileThroughLinksClash) {
    // The links and the file lie in the folder the program runs in, so the cases can use bare
    // names.
    const std::filesystem::path here = folder.path().toStdString();
    std::filesystem::create_directory(here / "real");
    // The targets are relative, and a link's target is looked up from the folder the link is in,
    // so "a.svg" means the one beside to_a.svg. The four are a link to a file, a link to that
    // link, a link to a file that is never made and a link to a folder.
    const std::pair<const char*, const char*> links[] = {{"to_a.svg", "a.svg"},
                                                         {"to_to_a.svg", "to_a.svg"},
                                                         {"to_b.svg", "b.svg"},
                                                         {"linked", "real"}};
    // A symbolic link can be made before its target exists, so a.svg may follow later and b.svg
    // not at all.
    for (const auto& [link, target] : links)
        std::filesystem::create_symlink(target, here / link);
    // a.svg gets known contents before the runs, so that the end of the test can tell whether a
    // refused run emptied or replaced it.
    QFile kept(folder.filePath(u"a.svg"_s));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    ASSERT_EQ(kept.write("kept"), 4);
    // Closing writes the four bytes out before another process looks at the file, and lets the
    // same object be opened again for reading further down.
    kept.close();
    // The refused runs and the accepted one at the end share this view, so the outputs alone
    // decide between status 2 and status 0.
    const QStringList view = {u"--sweep"_s, u"x"_s, u"--size"_s, u"3x2"_s};
    // The rows go from an existing file behind one link, and behind two, to a file not there yet
    // behind a dangling link and one behind a linked folder. The second row gives --grid first and
    // still expects "--plot and --grid", so the message has an order of its own.
    const struct {
        QStringList outputs;
        const char* says;
    } cases[] = {
        {{u"--plot"_s, u"a.svg"_s, u"--grid"_s, u"to_a.svg"_s}, "--plot and --grid both write"},
        {{u"--grid"_s, u"to_to_a.svg"_s, u"--plot"_s, u"a.svg"_s}, "--plot and --grid both write"},
        {{u"--plot"_s, u"b.svg"_s, u"--grid"_s, u"to_b.svg"_s}, "--plot and --grid both write"},
        {{u"--plot"_s, u"real/c.svg"_s, u"--grid"_s, u"linked/c.svg"_s},
         "--plot and --grid both write"},
    };
    for (const auto& c : cases) {
        // Each run is a plain sweep with two outputs, and both names are acceptable taken alone;
        // the clash appears only once the links are followed.
        const ProgramRun run = Run(view + c.outputs);
        const std::string said = c.outputs.join(u' ').toStdString();
        EXPECT_EQ(run.status, 2) << said;
        EXPECT_TRUE(OnlyLine(run.err).contains(QString::fromUtf8(c.says)))
            << said << " -> " << run.err.toStdString();
    }
    // The dangling link is not listed; what it points to was not made.
    EXPECT_EQ(Written(),
              (QStringList{u"a.svg"_s, u"linked"_s, u"real"_s, u"to_a.svg"_s, u"to_to_a.svg"_s}));
    // real/c.svg was named in the last row under both of its paths, and neither may have created
    // it.
    EXPECT_TRUE(QDir(folder.filePath(u"real"_s)).isEmpty());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "kept");

    // Files of their own beside each other are written, through links too.
    const ProgramRun apart =
        Run(view + QStringList{u"--plot"_s, u"real/c.svg"_s, u"--grid"_s, u"linked/d.csv"_s});
    // linked is the folder real under another name, so d.csv has to turn up beside c.svg. Sharing
    // a folder is no clash; sharing a file is.
    EXPECT_EQ(apart.status, 0) << apart.err.toStdString();
    EXPECT_EQ(QDir(folder.filePath(u"real"_s)).entryList(QDir::Files),
              (QStringList{u"c.svg"_s, u"d.csv"_s}));
}

// Gives three outputs to one sweep, two of which cannot be opened, each for a different reason. A
// failing output must neither stop the others nor go unreported.
TEST_F(CommandLine, AnOutputThatCannotBeWrittenIsNamedWithTheReason) {
    // An ordinary file stands where the path plain/map.png needs a folder, which the system
    // reports differently from the folder missing, which does not exist at all.
    QFile plain(folder.filePath(u"plain"_s));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const ProgramRun run = Run({u"--sweep"_s, u"x*y"_s, u"--export"_s, u"missing/row.txt"_s,
                                u"--map"_s, u"plain/map.png"_s, u"--graph"_s, u"graph.png"_s});
    // Status 1, not 2: the command line itself is valid and the failure comes while carrying it
    // out.
    EXPECT_EQ(run.status, 1);
    // The text ends in a newline, which would leave an empty last piece; skipping empty parts
    // makes the count that of the messages.
    const QStringList lines = QString::fromUtf8(run.err).split(u'\n', Qt::SkipEmptyParts);
    // An ASSERT, because the checks below index lines[0] and lines[1].
    ASSERT_EQ(lines.size(), 2) << run.err.toStdString();
    // The messages are expected in the order export, then map, each with its path as given and the
    // system's own reason.
    EXPECT_TRUE(lines[0].contains(u"missing/row.txt"_s) &&
                lines[0].contains(u"No such file or directory"_s))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(u"plain/map.png"_s) && lines[1].contains(u"Not a directory"_s))
        << lines[1].toStdString();
    // The output that could be written is there all the same, whole.
    EXPECT_EQ(Written(), (QStringList{u"graph.png"_s, u"plain"_s}));
    // A file that is missing or does not decode gives a null image of size 0 x 0, so the size also
    // shows that the PNG can be read. 202 is twice the sweep's 101 points.
    EXPECT_EQ(QImage(folder.filePath(u"graph.png"_s)).size(), QSize(202, 202));
}

// A result that never reached its destination is a failure, even though the calculation went well.
TEST_F(CommandLine, AStandardOutputThatFailsGivesStatusOne) {
    // On Linux each write to /dev/full fails as if the disk were full. RunProgram sends standard
    // output there, so only the status and the error text are left to check.
    start.outputFile = u"/dev/full"_s;
    // A calculated value, the help text and an export to "-" are three kinds of output, and none
    // of them may skip the check for a failed write.
    for (const QStringList& arguments :
         {QStringList{u"--calc"_s, u"1"_s}, QStringList{u"--help"_s},
          QStringList{u"--sweep"_s, u"x"_s, u"--export"_s, u"-"_s}}) {
        const ProgramRun run = Run(arguments);
        EXPECT_EQ(run.status, 1) << arguments.join(u' ').toStdString();
        // Buffered output can accept a text as short as "1" and fail only when it is flushed, so
        // the status must not be settled before that.
        EXPECT_TRUE(OnlyLine(run.err).contains(u"standard output: No space left on device"_s))
            << run.err.toStdString();
    }
}

TEST_F(CommandLine, TheExportOnStandardOutputIsTheFilesBytes) {
    // With y from 0 to 1 in 101 points, row 50 has y = 50/100 = 0.5 and the divisor is 0. The row
    // thus holds NaN at x = 0 and Infinity elsewhere, and both runs still end with status 0.
    const QStringList sweep = {u"--sweep"_s, u"x/(y-0.5)"_s, u"--row"_s, u"50"_s};
    const ProgramRun toFile = Run(sweep + QStringList{u"--export"_s, u"row.txt"_s});
    const ProgramRun toOutput = Run(sweep + QStringList{u"--export"_s, u"-"_s});
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(toOutput.status, 0);
    QFile file(folder.filePath(u"row.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The 101 points take a line each, which leaves two of the 103 for other lines. Counting
    // "\r\n" also catches line ends written as a bare "\n".
    EXPECT_EQ(bytes.count("\r\n"), 103);
    // Standard output has to carry the export and nothing else: a note to the user or a changed
    // line end would break the match.
    EXPECT_EQ(toOutput.out, bytes);
}

// Checks the help as text that people read and other tests parse: its layout, the options it lists
// and the defaults it states. The version is checked for its form only, so that a new release does
// not break the test.
TEST_F(CommandLine, HelpAndVersion) {
    const ProgramRun help = Run({u"--help"_s});
    EXPECT_EQ(help.status, 0);
    const QString text = QString::fromUtf8(help.out);
    EXPECT_TRUE(text.startsWith(u"Usage: "_s)) << help.out.toStdString();
    // One line per option, each option with its line, defaults shown.
    const QStringList lines = text.section(u"Options:\n"_s, 1).split(u'\n', Qt::SkipEmptyParts);
    // Without the "Options:" heading the text after it is empty and this loop checks nothing; the
    // counts below then fail in its place. A line may have 80 characters at most and must begin
    // with two spaces and a dash, which rules out descriptions wrapped onto a second line.
    for (const QString& line : lines)
        EXPECT_TRUE(line.startsWith(u"  -"_s) && line.size() <= 80) << line.toStdString();
    // The names come with their value's placeholder, so a placeholder changed in the help has to
    // change here too.
    for (const QString& option : {u"--calc <EXPR>"_s,
                                  u"--sweep <EXPR>"_s,
                                  u"-x <FROM:TO>"_s,
                                  u"-y <FROM:TO>"_s,
                                  u"--fold"_s,
                                  u"--format <N>"_s,
                                  u"--row <N>"_s,
                                  u"--export <FILE>"_s,
                                  u"--map <FILE.png>"_s,
                                  u"--graph <FILE.png>"_s,
                                  u"--threshold"_s,
                                  u"--library <FILE>"_s,
                                  u"--param <NAME=VALUE>"_s,
                                  u"--list <NAME.FNC>"_s,
                                  u"--help"_s,
                                  u"--version"_s,
                                  u"--plot <FILE>"_s,
                                  u"--grid <FILE>"_s,
                                  u"--size <WxH>"_s,
                                  u"--colors <MAP>"_s,
                                  u"--contours <N|LIST>"_s,
                                  u"--scale <KIND>"_s,
                                  u"--vmin <V>"_s,
                                  u"--vmax <V>"_s,
                                  u"--equal"_s,
                                  u"--animate <NAME=FROM:TO>"_s,
                                  u"--frames <N>"_s,
                                  u"--fps <F>"_s}) {
        // filter keeps the lines that contain the text. A count of 0 means the option is gone or
        // spelled otherwise, and 2 that another line repeats it.
        EXPECT_EQ(lines.filter(option).size(), 1) << option.toStdString();
    }
    // What the numbers mean: the threshold's grey level and the value of a
    // point that a stopped or failed sweep did not reach.
    for (const QString& shown :
         {u"(default 0:1)"_s, u"(default %.8g)"_s, u"(default 0)"_s, u"grey level 0-255"_s,
          u"(default 800x600)"_s, u"grey (default)"_s, u"linear (default)"_s,
          u"(default 2nd percentile)"_s, u"(default 98th percentile)"_s,
          u"reset value 7.748604185489348e-304"_s, u"2-1000 (default 50)"_s,
          u"to 100 (default 20)"_s, u"7.7486042e-304 with %.8g"_s})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString();

    const ProgramRun version = Run({u"--version"_s});
    EXPECT_EQ(version.status, 0);
    // The anchors make the pattern cover the whole output: "Quorv 3.07" and a newline match, while
    // "Quorv 3.7", with one digit after the point, does not.
    EXPECT_TRUE(QRegularExpression(u"^Quorv \\d+\\.\\d\\d\\n$"_s)
                    .match(QString::fromUtf8(version.out))
                    .hasMatch())
        << version.out.toStdString();
}

// Numbers read and written with a point whatever the user's locale, as in the
// window.
TEST_F(CommandLine, NumbersIgnoreTheUsersLocale) {
    // LC_ALL overrides LANG and the other LC_ variables, so the program starts under a locale
    // whose decimal sign is a comma.
    start.environment.insert(u"LC_ALL"_s, u"de_DE.UTF-8"_s);
    // The value 1.5 has a fraction, so a comma taken from the locale would show in the output.
    EXPECT_EQ(Run({u"--calc"_s, u"3/2"_s, u"--format"_s, u"1"_s}).out, "1.50000000\n");
    // Here the locale could spoil both ways: in reading "-0.5:1.5" and in writing the rows.
    const ProgramRun sweep =
        Run({u"--sweep"_s, u"x*10"_s, u"--x"_s, u"-0.5:1.5"_s, u"--export"_s, u"-"_s});
    EXPECT_EQ(sweep.status, 0) << sweep.err.toStdString();
    // The range is 2 wide and has 100 steps, so x rises by 0.02: -0.5 gives -5, and -0.48 gives
    // -4.8. The leading "\r\n" ties the match to the start of a line.
    EXPECT_TRUE(sweep.out.contains("\r\n-5,\t// ,-0.50000000\r\n-4.8,\t// ,-0.48000000\r\n"))
        << sweep.out.left(200).toStdString();
}

// The manual page describes every option the help lists, by its long name.
TEST_F(CommandLine, TheManualPageNamesEveryOptionOfTheHelp) {
    QFile page(QStringLiteral(QUORV_MANUAL_PAGE));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString manual = QString::fromUtf8(page.readAll());
    const ProgramRun help = Run({u"--help"_s});
    ASSERT_EQ(help.status, 0);
    // Captures what stands between the two leading spaces and either the value's "<" or the gap of
    // two spaces before the description. From "  -h, --help  " it takes "-h, --help", and from "
    // --calc <EXPR>" it takes "--calc " with the space.
    static const QRegularExpression optionLine(u"^  (-[^<]*?)(?:  |<)"_s,
                                               QRegularExpression::MultilineOption);
    // Each option by its longest name: -h is --help, -x has no other.
    QStringList names;
    // Reads the options from the help itself, so an option added there is checked here without
    // touching this test.
    for (const auto& match : optionLine.globalMatch(QString::fromUtf8(help.out))) {
        QString longest;
        for (const QString& shown : match.captured(1).split(u", "_s)) {
            // Trimming drops the space left before "<", and only leading dashes are removed, so a
            // dash inside a name would stay.
            const QString name = shown.trimmed().remove(QRegularExpression(u"^-+"_s));
            // "-h, --help" is split into "h" and "help", and the longer one wins. A name standing
            // alone beats the empty text it starts from.
            longest = name.size() > longest.size() ? name : longest;
        }
        names.append(longest);
    }
    // Had the pattern matched nothing, the loop below would pass without checking a name. These
    // two are known to be in the help, one of them with a single dash.
    EXPECT_TRUE(names.contains(u"sweep"_s) && names.contains(u"x"_s)) << help.out.toStdString();
    // Manual pages write a plain dash as "\-", so the search is for "\-\-sweep". x is looked up
    // with two dashes as well, although the help shows it as -x.
    for (const QString& name : names)
        EXPECT_TRUE(manual.contains(u"\\-\\-"_s + name)) << name.toStdString();
}

// Standard streams closed at start: what cannot reach the user fails, and
// the other stream says so.
TEST_F(CommandLine, AClosedStandardStreamIsAFailureTheOtherStreamNames) {
    // Starts the program through a shell, since the redirection that closes a stream is shell
    // syntax. The path and the expression arrive as $0 and $1, so neither needs quoting, not even
    // "bad(". exec puts the program in the shell's place, so the status and the output are the
    // program's own.
    const auto runClosing = [&](const QString& closing, const QString& expression) {
        // A copy of start, so the working folder and the environment stay while only the program
        // to launch changes.
        ProgramStart shell = start;
        shell.program = u"/bin/sh"_s;
        return RunProgram({u"-c"_s, u"exec \"$0\" --calc \"$1\" "_s + closing,
                           QStringLiteral(QUORV64_PATH), expression},
                          shell);
    };
    // The calculation succeeds, but its result cannot be delivered. Descriptor 1 is free from the
    // start, so a file opened early could be given that number and take the output; the expected
    // message demands a plain failure instead.
    const ProgramRun noOut = runClosing(u">&-"_s, u"1234567"_s);
    EXPECT_EQ(noOut.status, 1);
    EXPECT_EQ(OnlyLine(noOut.err), u"QUORV64: standard output: Bad file descriptor"_s);

    // With nothing to report, a closed standard error does no harm: the result arrives and the
    // status is 0.
    const ProgramRun noErr = runClosing(u"2>&-"_s, u"1234567"_s);
    EXPECT_EQ(noErr.status, 0);
    EXPECT_EQ(noErr.out, "1234567\n");

    // The expression does not parse, and its message has nowhere to go. Standard output then says
    // that standard error is closed, so that status 1 does not come without a word.
    const ProgramRun failedWithoutErr = runClosing(u"2>&-"_s, u"bad("_s);
    EXPECT_EQ(failedWithoutErr.status, 1);
    EXPECT_EQ(failedWithoutErr.out, "QUORV64: standard error: Bad file descriptor\n");
}

// Plain words and the toolkit's own single-dash options start the window, as
// no arguments do; with no display to open, that is said in one line.
TEST_F(CommandLine, OtherArgumentsStartTheWindowWhichNeedsADisplay) {
    // Starts from the user's environment and takes out what could lead to a display. With
    // offscreen left in QT_QPA_PLATFORM, a window could open and the run would last until
    // RunProgram's limit of 60 seconds.
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    for (const QString& name : {u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s, u"DISPLAY"_s})
        noDisplay.remove(name);
    // The second case names a display that nothing is expected to serve, so the connection fails,
    // whereas in the first there is none to try.
    QProcessEnvironment deadDisplay = noDisplay;
    deadDisplay.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    deadDisplay.insert(u"DISPLAY"_s, u":31999"_s);
    // The empty list stands for a start without arguments. "-platform offscreen" asks for a
    // platform that needs no display and still has to end like the others, while after --calc the
    // same option is refused as unknown, with status 2.
    const QStringList argumentLists[] = {
        {},
        {u"foo"_s},
        {u"-session"_s, u"1a2b"_s},
        {u"-platform"_s, u"offscreen"_s},
        {u"-style"_s, u"fusion"_s},
        {u"-display"_s, u":0"_s},
        {u"-"_s},
    };
    for (const QProcessEnvironment& environment : {noDisplay, deadDisplay}) {
        // Run reads start at each call, so this assignment holds for all the argument lists below.
        start.environment = environment;
        for (const QStringList& arguments : argumentLists) {
            const ProgramRun run = Run(arguments);
            const std::string said = arguments.join(u' ').toStdString();
            // Status 1 sets this apart from bad usage, which gives 2. A window that did open would
            // be killed at the time limit and give -1.
            EXPECT_EQ(run.status, 1) << said;
            EXPECT_EQ(run.out, QByteArray()) << said;
            // The whole line is compared, so a message from the toolkit before or after it fails
            // the test too.
            EXPECT_EQ(OnlyLine(run.err), u"QUORV64: no display could be opened; QUORV64 --help "
                                         u"lists what works without one"_s)
                << said;
        }
    }
}

// No window system is needed, nor touched: with the X11 platform forced onto
// a display that does not exist, opening a connection would end the program.
TEST_F(CommandLine, RunsWithoutADisplay) {
    // One sweep asks for all five kinds of output at once, so that a display needed by any one of
    // them would show.
    const QStringList sweep = {u"--sweep"_s, u"Math.hypot(x, y)"_s, u"--map"_s,    u"map.png"_s,
                               u"--graph"_s, u"graph.png"_s,        u"--export"_s, u"row.txt"_s,
                               u"--plot"_s,  u"figure.png"_s,       u"--size"_s,   u"20x10"_s,
                               u"--grid"_s,  u"grid.csv"_s};
    // Removes the three variables first and then sets only the values that are not empty. Two
    // empty arguments therefore leave no display named, and nothing of the user's own session gets
    // through.
    const auto withDisplay = [](const QString& platform, const QString& display) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"WAYLAND_DISPLAY"_s);
        environment.remove(u"QT_QPA_PLATFORM"_s);
        environment.remove(u"DISPLAY"_s);
        if (!platform.isEmpty())
            environment.insert(u"QT_QPA_PLATFORM"_s, platform);
        if (!display.isEmpty())
            environment.insert(u"DISPLAY"_s, display);
        return environment;
    };
    for (const QProcessEnvironment& environment :
         {withDisplay({}, {}), withDisplay(u"xcb"_s, u":31999"_s)}) {
        start.environment = environment;
        // The first round finds the folder empty; the second would otherwise find the first one's
        // files and pass its checks on them without writing anything.
        for (const QString& name : Written())
            ASSERT_TRUE(QFile::remove(folder.filePath(name)));
        // A calculation is tried apart from the sweep, as it draws nothing and has to work in both
        // environments too.
        const ProgramRun calc = Run({u"--calc"_s, u"6*7"_s});
        EXPECT_EQ(calc.status, 0) << calc.err.toStdString();
        EXPECT_EQ(calc.out, "42\n");
        const ProgramRun run = Run(sweep);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        // Warnings count as failures here: a complaint about fonts or the display on standard
        // error would fail the test even with status 0.
        EXPECT_EQ(run.err, QByteArray());
        // The sweep's own pictures keep 202 x 202, since --size 20x10 applies to --plot and
        // --grid.
        EXPECT_EQ(QImage(folder.filePath(u"map.png"_s)).size(), QSize(202, 202));
        EXPECT_EQ(QImage(folder.filePath(u"graph.png"_s)).size(), QSize(202, 202));
        EXPECT_TRUE(QFile::exists(folder.filePath(u"row.txt"_s)));
        // The figure's texts are drawn in fonts, found without a display.
        EXPECT_GT(QImage(folder.filePath(u"figure.png"_s)).width(), 20);
        // A missing file has size 0, so this checks that the grid exists and that something is in
        // it.
        EXPECT_GT(QFile(folder.filePath(u"grid.csv"_s)).size(), 0);
    }
}

} // namespace
