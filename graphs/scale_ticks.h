#pragma once

#include "colours.h"
#include "contour_levels.h"
#include "ticks.h"

#include <QFontMetricsF>

#include <vector>

// The colour bar's ticks and the contour levels of a count on each kind of
// scale. Log and the symmetric log place them on a ladder of decimals, from
// the finest to the coarsest rung: every digit times each power of ten;
// 1, 2 and 5 times each; each power; every 2nd, 5th, 10th, 20th... power.
// The symmetric log's ladder has 0 where its range holds 0, and both signs
// of the rungs beyond its linear band.

// The ticks of a scale drawn stacked over `length` pixels, in ascending
// order. Linear: GRAPH_Ticks. Log and symmetric log: the finest rung whose
// labels do not overlap, each label the shortest text of its value; where no
// rung has two values within the range, the linear ticks of the range.
std::vector<Tick> GRAPH_ScaleTicks(const ColourScale& scale, double length,
                                   const QFontMetricsF& metrics);

// The levels a request draws over the scale's range. A count on Linear:
// GRAPH_ContourLevels over its ends; on Log and symmetric log: the finest
// rung with at most that many levels, or where a rung jumps from more to
// none, that many of the finer rung's nearest the range's middle; with no
// level on any rung, GRAPH_ContourLevels over its ends. A list as it is.
std::vector<double> GRAPH_ScaleContourLevels(const ContourRequest& request,
                                             const ColourScale& scale);

// Where a value sits on a scale: 0 at its low end, 1 at its high end.
double GRAPH_ScaleFraction(const ColourScale& scale, double value);
