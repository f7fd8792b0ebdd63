#pragma once

#include "animation_file.h"
#include "colours.h"
#include "contour_levels.h"
#include "plot_scale.h"
#include "threshold.h"
#include "view_file.h"
#include "view_frames.h"
#include "view_ranges.h"

#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// A global that --param sets to a number before anything is evaluated.
struct CliParam {
    QString name;
    double value;
};

// --animate: --plot's animation, its parameter running over the frames.
struct CliAnimation {
    AnimationSpan span;
    AnimationKind kind = AnimationKind::Gif;
    double fps = 20;
};

// What one run from the command line does.
enum class CliTask { Help, Version, Calc, Sweep, List };

// The options of one run, read and checked.
struct CliOptions {
    CliTask task = CliTask::Help;
    QString helpText;
    QString expression; // --calc or --sweep
    int formatIndex = 0;
    ViewRanges ranges; // --x and --y as given
    bool fold = false;
    int row = 0;
    ThresholdMode thresholdMode = ThresholdMode::Off;
    int32_t thresholdLevel = 0;
    // Files to write: empty for none, "-" for standard output.
    QString exportPath;
    QString mapPath;
    QString graphPath;
    // The view of the plot window, drawn by --plot and written by --grid.
    QString plotPath;
    ViewFileKind plotKind = ViewFileKind::Png; // a figure: PNG or SVG
    std::optional<CliAnimation> animation;     // an animation instead
    QString gridPath;
    QSize viewSize{800, 600};
    ColourMap colours = ColourMap::Grey;
    std::optional<ContourRequest> contours;
    QString title; // the figure's own title; empty for the expression's
    ScaleChoice scale;
    bool equalUnits = false;
    std::optional<QString> libraryPath; // the user's QUORV.JS when not given
    std::vector<CliParam> params;
    QString listName;

    // Whether a sweep computes the plot window's view, and whether it runs
    // the 101 x 101 sweep: for its own outputs, or when no output is named.
    bool ViewAsked() const { return !plotPath.isEmpty() || !gridPath.isEmpty(); }
    bool SweepAsked() const {
        return !exportPath.isEmpty() || !mapPath.isEmpty() || !graphPath.isEmpty() || !ViewAsked();
    }
};
