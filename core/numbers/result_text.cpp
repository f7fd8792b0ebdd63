#include "result_text.h"

#include "c_locale.h"
#include "numtext.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

bool IsWhiteSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// The text without surrounding white space, as ASCII, or nothing when any
// character lies outside ASCII.
std::optional<std::string> TrimmedAscii(std::u16string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsWhiteSpace(text[begin]))
        ++begin;
    while (end > begin && IsWhiteSpace(text[end - 1]))
        --end;
    std::string ascii;
    ascii.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
        if (text[i] > 0x7F)
            return std::nullopt;
        ascii += static_cast<char>(text[i]);
    }
    return ascii;
}

// The decimal number with group commas removed, or nothing when the text does
// not have the form: sign, digits with commas after the first one, point and
// digits, exponent.
std::optional<std::string> DecimalWithoutGroups(const std::string& text) {
    std::string plain;
    plain.reserve(text.size());
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-'))
        plain += text[i++];
    std::size_t digits = 0;
    for (; i < n && (CALC_IsDigit(text[i]) || (text[i] == ',' && digits > 0)); ++i) {
        if (text[i] != ',') {
            plain += text[i];
            ++digits;
        }
    }
    if (i < n && text[i] == '.') {
        plain += text[i++];
        for (; i < n && CALC_IsDigit(text[i]); ++i, ++digits)
            plain += text[i];
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        plain += text[i++];
        if (i < n && (text[i] == '+' || text[i] == '-'))
            plain += text[i++];
        std::size_t exponentDigits = 0;
        for (; i < n && CALC_IsDigit(text[i]); ++i, ++exponentDigits)
            plain += text[i];
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    return plain;
}

struct NamedValue {
    const char* text;
    double value;
};

const NamedValue NAMED_VALUES[] = {
    {"Infinity", HUGE_VAL},
    {"-Infinity", -HUGE_VAL},
    {"NaN", std::numeric_limits<double>::quiet_NaN()},
};

} // namespace

ParsedResult CALC_ParseResult(std::u16string_view text) {
    constexpr ParsedResult notANumber{false, 0.0};
    const std::optional<std::string> trimmed = TrimmedAscii(text);
    if (!trimmed)
        return notANumber;
    for (const NamedValue& named : NAMED_VALUES) {
        if (*trimmed == named.text)
            return {true, named.value};
    }
    const std::optional<std::string> plain = DecimalWithoutGroups(*trimmed);
    if (!plain)
        return notANumber;
    // from_chars reads the nearest double fast, but knows no '+' and leaves
    // values out of range to strtod_l's rules below.
    const char* const first = plain->data() + (plain->front() == '+' ? 1 : 0);
    const char* const last = plain->data() + plain->size();
    double value = 0;
    const std::from_chars_result read = std::from_chars(first, last, value);
    if (read.ec == std::errc() && read.ptr == last)
        return {true, value};
    errno = 0;
    value = strtod_l(plain->c_str(), nullptr, CALC_CLocale());
    // Too small a value reads as zero (or the nearest subnormal); too large
    // a value is not a number.
    if (errno == ERANGE && std::isinf(value))
        return notANumber;
    return {true, value};
}
