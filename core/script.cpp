#include "script.h"

#include "c_locale.h"
#include "numtext.h"

#include <cstdlib>

namespace {

std::u16string Compose(const std::u16string& library, const std::string& prelude,
                       const std::u16string& expression) {
    std::u16string script;
    script.reserve(library.size() + 1 + prelude.size() + expression.size());
    script += library;
    script += u';';
    script.append(prelude.begin(), prelude.end()); // ASCII only
    script += expression;
    return script;
}

} // namespace

std::u16string CALC_Script(const std::u16string& library, const std::u16string& expression) {
    return Compose(library, {}, expression);
}

std::u16string CALC_Script(const std::u16string& library, const std::u16string& expression,
                           double x, double y) {
    return Compose(library, CALC_Sprintf("var x=%.10f; var y=%.10f;", x, y), expression);
}

double CALC_PreludeValue(double v) {
    return strtod_l(CALC_Sprintf("%.10f", v).c_str(), nullptr, CALC_CLocale());
}
