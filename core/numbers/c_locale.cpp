/*
 * Shares one lazily created C locale among callers.
 */
#include "c_locale.h"

#include <stdexcept>

locale_t CALC_CLocale() {
    static const locale_t locale = [] {
        const locale_t made = newlocale(LC_ALL_MASK, "C", locale_t{});
        // Throwing leaves the static uninitialised, so the next call tries again.
        if (made == locale_t{})
            throw std::runtime_error("cannot create the C locale");
        return made;
    }();
    return locale;
}
