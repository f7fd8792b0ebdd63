#include "script.h"

#include "c_locale.h"
#include "numtext.h"

#include <cstdlib>

std::u16string CALC_Script(const std::u16string& library, const std::u16string& expression) {
    return library + u';' + expression;
}

std::u16string CALC_Script(const std::u16string& library, const std::u16string& expression,
                           double x, double y) {
    return CALC_PointScript(library, expression, CALC_WidenAscii(CALC_PreludeNumber(x)),
                            CALC_WidenAscii(CALC_PreludeNumber(y)));
}

std::u16string CALC_PointScript(const std::u16string& library, const std::u16string& expression,
                                const std::u16string& xText, const std::u16string& yText) {
    std::u16string script;
    script.reserve(library.size() + expression.size() + xText.size() + yText.size() + 20);
    script += library;
    script += u";var x=";
    script += xText;
    script += u"; var y=";
    script += yText;
    script += u';';
    script += expression;
    return script;
}

std::string CALC_PreludeNumber(double v) {
    return CALC_Sprintf("%.10f", v);
}

double CALC_PreludeValue(double v) {
    return strtod_l(CALC_PreludeNumber(v).c_str(), nullptr, CALC_CLocale());
}
