#pragma once

#include "text_encoding.h"

#include <string>

// A library of 100 small functions, each calling the one before it: 8.5 KB.
inline std::u16string GeneratedLibrary() {
    std::string library = "function f0(a, b) { return a + b; }\n";
    for (int k = 1; k < 100; ++k) {
        library += "function f" + std::to_string(k) + "(a, b) { var t = a * " + std::to_string(k) +
                   ".25 + b; return f" + std::to_string(k - 1) +
                   "(t, b) / 2 - Math.abs(t) * 0.5; }\n";
    }
    return JsEvaluator::WidenAscii(library);
}
