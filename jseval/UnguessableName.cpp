/*
 * Builds a name from a given first character and random ones after it.
 */
#include "UnguessableName.h"

#include <cstdint>
#include <random>
#include <string_view>

namespace JsEvaluator {

std::u16string UnguessableName(char16_t mark, std::size_t length) {
    static constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937_64 random((std::uint64_t{seed()} << 32) ^ seed());
    // Both ends of the range are included, so the 62 characters are picked by indices 0 to 61.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::u16string name(1, mark);
    while (name.size() < length)
        name += static_cast<char16_t>(alphabet[pick(random)]);
    return name;
}

} // namespace JsEvaluator
