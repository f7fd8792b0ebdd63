#include "script.h"

#include "c_locale.h"
#include "numtext.h"

#include <cstdlib>
#include <string_view>

std::u16string CALC_Script(const std::u16string& library, const std::u16string& expression) {
    return library + u';' + expression;
}

std::u16string CALC_Script(const std::u16string& library, const std::u16string& expression,
                           double x, double y) {
    return CALC_PointScript(library, expression, CALC_WidenAscii(CALC_PreludeNumber(x)),
                            CALC_WidenAscii(CALC_PreludeNumber(y)));
}

namespace {

std::u16string PointScript(const std::u16string& library, const std::u16string& expression,
                           const std::u16string& xText, const std::u16string& yText,
                           std::u16string_view beforeY, std::u16string_view beforeExpression) {
    std::u16string script;
    script.reserve(library.size() + expression.size() + xText.size() + yText.size() + 20);
    script += library;
    script += u";var x=";
    script += xText;
    script += beforeY;
    script += yText;
    script += beforeExpression;
    script += expression;
    return script;
}

} // namespace

std::u16string CALC_PointScript(const std::u16string& library, const std::u16string& expression,
                                const std::u16string& xText, const std::u16string& yText) {
    return PointScript(library, expression, xText, yText, u"; var y=", u";");
}

std::u16string CALC_CompiledPointScript(const std::u16string& library,
                                        const std::u16string& expression,
                                        const std::u16string& xText, const std::u16string& yText) {
    return PointScript(library, expression, xText, yText, u";var y=", u"; ");
}

std::string CALC_PreludeNumber(double v) {
    return CALC_Sprintf("%.10f", v);
}

double CALC_PreludeValue(double v) {
    return strtod_l(CALC_PreludeNumber(v).c_str(), nullptr, CALC_CLocale());
}
