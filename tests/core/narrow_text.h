#pragma once

#include <string>
#include <string_view>

// ASCII view of a UTF-16 text for test messages; other characters show as '?'.
inline std::string Narrow(std::u16string_view text) {
    std::string narrow;
    for (char16_t c : text)
        narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}
