/*
 * Encodes UTF-16 as UTF-8 one code point at a time, joining surrogate pairs first, and widens
 * ASCII bytes unit by unit.
 */
#include "text_encoding.h"

namespace JsEvaluator {

namespace {

// Does not check its input: the caller must have replaced lone surrogates, and c must not exceed
// 0x10FFFF.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsLead(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsTrail(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

// Scripts may build strings with unpaired surrogates; what() writes U+FFFD for them.
std::string ToUtf8(std::u16string_view text) {
    std::string out;
    // A lower bound, as no unit yields less than a byte; other than ASCII grows beyond it.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsLead(c) && i + 1 < text.size() && IsTrail(text[i + 1])) {
            // For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            AppendUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            // Skips the trail, which would otherwise add a U+FFFD of its own.
            ++i;
        } else if (IsLead(c) || IsTrail(c)) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

std::u16string WidenAscii(std::string_view text) {
    // Converts each char by value, so bytes above 0x7F would not be decoded.
    return {text.begin(), text.end()};
}

} // namespace JsEvaluator
