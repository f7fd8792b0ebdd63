#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// A library or an expression of the corpus. `breaksPreparing` marks a text
// whose prepared form could read differently from the full script (or does
// not compile), so that no prepared sweep may be made with it. `probes` are
// expressions written for one library.
struct Piece {
    Piece(std::string name, std::u16string text, bool breaksPreparing = false,
          std::vector<std::u16string> probes = {})
        : name(std::move(name)), text(std::move(text)), breaksPreparing(breaksPreparing),
          probes(std::move(probes)) {}

    std::string name;
    std::u16string text;
    bool breaksPreparing;
    std::vector<std::u16string> probes;
};

inline void PrintTo(const Piece& piece, std::ostream* out) {
    *out << piece.name;
}

struct Point {
    double x;
    double y;
};

const std::vector<Piece>& CorpusLibraries();
const std::vector<Piece>& CorpusExpressions();
// Corners, zero and negative zero, and positions of every length of text.
const std::vector<Point>& CorpusPoints();

// A sweep over x from -1 to 1 and y from -2 to 2 whose points see what the
// points before them left on the globals.
struct SideEffectCase {
    std::string name;
    std::u16string library;
    std::u16string expression;
    std::u16string probe; // evaluated after the sweep
    std::u16string probeAfter;
    std::optional<std::u16string> failureStart; // no failure when empty
    std::optional<int> failingPoint;            // counted from 1
};

inline void PrintTo(const SideEffectCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<SideEffectCase>& SideEffectCases();
