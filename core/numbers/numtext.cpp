#include "numtext.h"

#include "c_locale.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

// Switches the calling thread to the "C" locale for the lifetime of the guard.
class CLocaleScope {
public:
    CLocaleScope() : previous_(uselocale(CALC_CLocale())) {}
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_;
};

// An exponent of exactly two digits starts at text[i]: a digit, e or E, a sign,
// two digits and no third one.
bool IsTwoDigitExponentAt(const std::string& text, std::size_t i) {
    const std::size_t n = text.size();
    return (text[i] == 'e' || text[i] == 'E') && i > 0 && CALC_IsDigit(text[i - 1]) && i + 3 < n &&
           (text[i + 1] == '+' || text[i + 1] == '-') && CALC_IsDigit(text[i + 2]) &&
           CALC_IsDigit(text[i + 3]) && (i + 4 == n || !CALC_IsDigit(text[i + 4]));
}

// glibc writes two exponent digits (1e+09); the program's numeric text uses at
// least three (1e+009).
std::string WidenExponents(const std::string& text) {
    std::string widened;
    widened.reserve(text.size() + 4);
    for (std::size_t i = 0; i < text.size(); ++i) {
        widened += text[i];
        if (IsTwoDigitExponentAt(text, i)) {
            widened += text[++i];
            widened += '0';
        }
    }
    return widened;
}

} // namespace

std::string CALC_Sprintf(const char* format, ...) {
    std::string text(64, '\0');
    for (;;) {
        va_list args;
        va_start(args, format);
        int length;
        {
            CLocaleScope scope;
            length = std::vsnprintf(text.data(), text.size(), format, args);
        }
        va_end(args);
        if (length < 0)
            throw std::runtime_error("invalid format for numeric text");
        if (static_cast<std::size_t>(length) < text.size()) {
            text.resize(static_cast<std::size_t>(length));
            return WidenExponents(text);
        }
        text.assign(static_cast<std::size_t>(length) + 1, '\0');
    }
}

namespace {

// The engine writes numbers from 1e21 on, and below 1e-6, with an exponent.
constexpr int LARGEST_PLAIN_EXPONENT = 21;
constexpr int SMALLEST_PLAIN_EXPONENT = -6;

} // namespace

// The digits and exponent of the shortest round trip, laid out as the
// engine's Number.prototype.toString lays them out.
std::string CALC_ShortestNumber(double v) {
    if (v == 0)
        return std::signbit(v) ? "-0" : "0";
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::scientific);
    const std::string scientific(buffer, written.ptr);
    const std::size_t e = scientific.find('e');
    std::string digits = scientific.substr(0, 1);
    if (e > 1)
        digits += scientific.substr(2, e - 2);
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1; // the value is 0.<digits> times 10^n
    std::string text = std::signbit(v) ? "-" : "";
    if (k <= n && n <= LARGEST_PLAIN_EXPONENT) {
        text += digits + std::string(n - k, '0');
    } else if (0 < n && n <= LARGEST_PLAIN_EXPONENT) {
        text += digits.substr(0, n) + "." + digits.substr(n);
    } else if (SMALLEST_PLAIN_EXPONENT < n && n <= 0) {
        text += "0." + std::string(-n, '0') + digits;
    } else {
        text += digits.substr(0, 1);
        if (k > 1)
            text += "." + digits.substr(1);
        text += (n - 1 < 0 ? "e-" : "e+") + std::to_string(std::abs(n - 1));
    }
    return text;
}
