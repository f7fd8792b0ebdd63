#pragma once

#include <QString>

// While it lives, a toolkit that cannot open a display ends the program with
// one line on standard error and status 1, instead of aborting. The
// toolkit's own messages of that time are held back, and passed on when it
// lives no longer. One at a time; for the toolkit's start only.
namespace MIRTAL {

class NoDisplayExit {
public:
    explicit NoDisplayExit(const QString& programName);
    ~NoDisplayExit();
    NoDisplayExit(const NoDisplayExit&) = delete;
    NoDisplayExit& operator=(const NoDisplayExit&) = delete;
};

} // namespace MIRTAL
