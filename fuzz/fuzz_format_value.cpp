// Any double in any format index: CALC_FormatValue writes short printable
// ASCII that reads back as the value it was given, within the format's
// precision.
#include "c_locale.h"
#include "formats.h"
#include "numtext.h"
#include "result_text.h"
#include "text_encoding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

void Require(bool condition, const char* what, const std::string& text) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s (\"%s\")\n", what, text.c_str());
        // Not abort(): the engine library linked in replaces it.
        __builtin_trap();
    }
}

// Whether the exponent after `mark` has at least `least` digits, padded with
// zeros up to that many only.
bool ExponentHasDigits(const std::string& text, char mark, std::size_t least) {
    const std::size_t at = text.find(mark);
    if (at == std::string::npos)
        return true;
    std::size_t i = at + 1;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::string digits = text.substr(i);
    return digits.size() >= least && digits.find_first_not_of("0123456789") == std::string::npos &&
           (digits.size() == least || digits[0] != '0');
}

// Read in long double, where a mantissa rounded up beyond the largest
// double ("0x2.00000000p+1023") still has its value.
long double ReadBack(const std::string& text) {
    char* end = nullptr;
    const long double value = strtold_l(text.c_str(), &end, CALC_CLocale());
    Require(end == text.c_str() + text.size(), "the whole text reads as a number", text);
    return value;
}

void CheckReal(double value, int formatIndex, const std::string& text) {
    if (std::isinf(value)) {
        Require(text == (value < 0 ? "-inf" : "inf"), "infinity is written as inf", text);
        return;
    }
    if (std::isnan(value)) {
        Require(text == "nan" || text == "-nan", "NaN is written as nan", text);
        return;
    }
    struct Precision {
        double relative; // half a unit in the last written digit
        double absolute;
    };
    static constexpr Precision precision[] = {
        {5e-8, 5e-324}, {1e-16, 5e-9}, {5e-9, 5e-324}, {0x1p-33, 0x1p-1055}};
    const Precision p = precision[formatIndex];
    const long double back = ReadBack(text);
    Require(fabsl(back - value) <= p.relative * fabsl(value) * 1.0000001L + p.absolute,
            "the text reads back as the value", text);
    Require(std::signbit(back) == std::signbit(value) || back == 0, "the sign is kept", text);
    if (formatIndex == 3) {
        Require(text.find("0x") != std::string::npos, "hexadecimal floating point", text);
        Require(ExponentHasDigits(text, 'p', 1), "the binary exponent is not widened", text);
    } else if (formatIndex != 1) {
        Require(ExponentHasDigits(text, 'e', 3), "the exponent has three digits", text);
    }
    if (formatIndex == 0 || formatIndex == 2) {
        const ParsedResult parsed = CALC_ParseResult(JsEvaluator::WidenAscii(text));
        Require(parsed.isNumber && parsed.value == strtod_l(text.c_str(), nullptr, CALC_CLocale()),
                "the program reads its own text", text);
    }
}

void CheckInteger(double value, int formatIndex, const std::string& text) {
    static const char* const digits[] = {"-0123456789", "0123456789abcdefx", "01234567"};
    Require(text.find_first_not_of(digits[formatIndex - FIRST_INTEGER_FORMAT]) == std::string::npos,
            "only the digits of the base", text);
    // Out of range the rounded integer is whatever the platform gives.
    if (!(std::fabs(value) < 0x1p63))
        return;
    const long long expected = std::llround(value);
    static const int bases[] = {10, 16, 8};
    const int base = bases[formatIndex - FIRST_INTEGER_FORMAT];
    char* end = nullptr;
    const long long written = formatIndex == FIRST_INTEGER_FORMAT
                                  ? std::strtoll(text.c_str(), &end, base)
                                  : static_cast<long long>(std::strtoull(text.c_str(), &end, base));
    Require(end == text.c_str() + text.size(), "the whole text is one integer", text);
    Require(written == expected, "the value rounded half away from zero", text);
    if (formatIndex == FIRST_INTEGER_FORMAT + 1)
        Require((text.rfind("0x", 0) == 0) == (expected != 0), "0x marks every value but 0", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // One index below and one above the list, which must be refused.
    const int formatIndex = data[0] % (FORMAT_COUNT + 2) - 1;
    double value = 0;
    std::memcpy(&value, data + 1, std::min(size - 1, sizeof value));

    if (formatIndex < 0 || formatIndex >= FORMAT_COUNT) {
        try {
            CALC_FormatValue(value, formatIndex);
        } catch (const std::out_of_range&) {
            return 0;
        }
        Require(false, "an index outside the list is refused", "");
    }
    const std::string text = CALC_FormatValue(value, formatIndex);
    Require(!text.empty() && text.size() < 330, "short text", text);
    for (const char c : text)
        Require(c > ' ' && c < 0x7F, "printable ASCII without blanks", text);
    if (CALC_IsIntegerFormat(formatIndex))
        CheckInteger(value, formatIndex, text);
    else
        CheckReal(value, formatIndex, text);
    return 0;
}
