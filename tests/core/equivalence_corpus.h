#pragma once

#include "JsEval.h"
#include "path_comparison.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// An expression written for one library, and the fastest way it may be
// swept with that library.
struct Probe {
    std::u16string text;
    JsEvaluator::ProgramForm fastest = JsEvaluator::ProgramForm::Shared;
};

// A library or an expression of the corpus. `fastest` is the fastest way to
// sweep it that gives the full scripts' results: Shared where it declares
// nothing and nothing in it reaches its scope, Prepared where its compiled
// form reads as the full script, FullScript otherwise. A pair goes the
// slower of its two pieces' ways.
struct Piece {
    Piece(std::string pieceName, std::u16string pieceText,
          JsEvaluator::ProgramForm fastestForm = JsEvaluator::ProgramForm::Shared,
          std::vector<Probe> pieceProbes = {})
        : name(std::move(pieceName)), text(std::move(pieceText)), fastest(fastestForm),
          probes(std::move(pieceProbes)) {}

    std::string name;
    std::u16string text;
    JsEvaluator::ProgramForm fastest;
    std::vector<Probe> probes;
};

inline void PrintTo(const Piece& piece, std::ostream* out) {
    *out << piece.name;
}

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
    JsEvaluator::ProgramForm fastest = JsEvaluator::ProgramForm::Shared;
};

inline void PrintTo(const SideEffectCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<SideEffectCase>& SideEffectCases();

// A library and an expression that some way of running once read otherwise
// than their full scripts, whatever the cause.
struct PathCase {
    std::string name;
    std::u16string library;
    std::u16string expression;
};

inline void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<PathCase>& PathCases();
