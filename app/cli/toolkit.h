#pragma once

#include <QCoreApplication>
#include <QStringList>

#include <memory>

// Starts the toolkit for a run from the command line, the toolkit given the
// program's name only in argc and argv. A run that draws a figure gets the
// GUI part, for the fonts of the figure's texts, on the offscreen platform,
// which needs no display nor any connection to one; every other run gets
// the core alone, which starts sooner.
std::unique_ptr<QCoreApplication> CLI_StartToolkit(int& argc, char** argv,
                                                   const QStringList& arguments);
