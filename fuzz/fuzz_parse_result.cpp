// Result text of any content: CALC_ParseResult never crashes, and what it
// reads as a number agrees with the C library's own reading.
#include "c_locale.h"
#include "numtext.h"
#include "result_text.h"
#include "text_encoding.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        // Not abort(): the engine library linked in replaces it.
        __builtin_trap();
    }
}

bool Same(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

// The first byte chooses how the rest becomes text: one character per byte,
// which reaches the number syntax quickly, or one per byte pair.
std::u16string TextOf(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    if (size == 0)
        return text;
    const bool wide = data[0] & 1;
    ++data;
    --size;
    if (!wide)
        return {data, data + size};
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text += char16_t(data[i] | data[i + 1] << 8);
    return text;
}

bool IsSpace(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

std::u16string Trimmed(const std::u16string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    while (end > begin && IsSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Decimal text as strtod reads it, when it is made of the characters of a
// decimal number only and strtod takes all of it without overflow.
bool ReadsAsDecimal(const std::u16string& text, double& value) {
    if (text.empty())
        return false;
    std::string ascii;
    for (const char16_t c : text) {
        if (c > 0x7F || !std::strchr("0123456789+-.eE", static_cast<char>(c)))
            return false;
        ascii += static_cast<char>(c);
    }
    char* end = nullptr;
    errno = 0;
    value = strtod_l(ascii.c_str(), &end, CALC_CLocale());
    return end == ascii.c_str() + ascii.size() && !(errno == ERANGE && std::isinf(value));
}

std::u16string WithoutCommas(const std::u16string& text) {
    std::u16string plain;
    for (const char16_t c : text) {
        if (c != u',')
            plain += c;
    }
    return plain;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text = TextOf(data, size);
    const ParsedResult parsed = CALC_ParseResult(text);
    if (!parsed.isNumber) {
        Require(parsed.value == 0.0, "a text that is no number reads as 0");
    } else {
        for (const char16_t c : text)
            Require(c <= 0x7F, "a number is ASCII text");
    }

    const ParsedResult padded = CALC_ParseResult(u" \t\r\n" + text + u"\f\v ");
    Require(padded.isNumber == parsed.isNumber && Same(padded.value, parsed.value),
            "white space around the text changes nothing");

    const std::u16string trimmed = Trimmed(text);
    double expected = 0;
    if (trimmed.find(u',') == std::u16string::npos) {
        const bool decimal = ReadsAsDecimal(trimmed, expected);
        const bool named = trimmed == u"Infinity" || trimmed == u"-Infinity" || trimmed == u"NaN";
        Require(parsed.isNumber == (decimal || named), "decimal text is a number");
        if (decimal)
            Require(Same(parsed.value, expected), "decimal text reads as strtod reads it");
    } else if (parsed.isNumber) {
        Require(ReadsAsDecimal(WithoutCommas(trimmed), expected) && Same(parsed.value, expected),
                "group commas are dropped");
    }

    if (parsed.isNumber && std::isfinite(parsed.value)) {
        const std::string written = CALC_Sprintf("%.17g", parsed.value);
        const ParsedResult again = CALC_ParseResult(JsEvaluator::WidenAscii(written));
        Require(again.isNumber && Same(again.value, parsed.value), "a read value reads back");
    }
    return 0;
}
