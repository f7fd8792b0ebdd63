#pragma once

#include "compute.h"
#include "options.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// A picture as PNG bytes, of the same resolution in every run; throws
// std::runtime_error where it cannot be encoded.
QByteArray CLI_PngBytes(const QImage& picture);

// The view's figure as the plot window saves it: PNG or SVG as the options
// ask, in their colours and with their contour lines.
QByteArray CLI_PlotFile(const CliView& view, const CliOptions& options);

// Every point of the view as CSV.
QByteArray CLI_GridFile(const CliView& view);

// "<N> of <W> x <H> points failed; the first: <its first line>", or nothing
// when none failed.
QString CLI_ViewFailures(const ViewPoints& points);
