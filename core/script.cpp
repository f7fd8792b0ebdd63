/*
 * Builds the script text of an evaluation and turns positions into the prelude's text and back.
 * CALC_PointScript and CALC_PointTemplate share the same three separators, so a template with its
 * holes filled by two texts reads exactly as the full script. CALC_PreludeValue parses what
 * CALC_PreludeNumber writes, which keeps the double it returns equal to the one the script sees.
 */
#include "script.h"

#include "c_locale.h"
#include "numtext.h"
#include "store.h"

#include <cstdlib>
#include <string_view>

std::u16string CALC_Script(const std::u16string& library, const std::u16string& expression) {
    return library + u';' + expression;
}

std::u16string CALC_Script(const std::u16string& library, const std::u16string& expression,
                           double x, double y) {
    return CALC_PointScript(library, expression, JsEvaluator::WidenAscii(CALC_PreludeNumber(x)),
                            JsEvaluator::WidenAscii(CALC_PreludeNumber(y)));
}

namespace {

constexpr std::u16string_view BEFORE_X = u";var x=";
constexpr std::u16string_view BEFORE_Y = u"; var y=";
constexpr std::u16string_view BEFORE_EXPRESSION = u";";

} // namespace

std::u16string CALC_PointScript(const std::u16string& library, const std::u16string& expression,
                                const std::u16string& xText, const std::u16string& yText) {
    std::u16string script;
    // The separators take 7, 8 and 1 characters, so 20 covers them and the appends need no second
    // allocation.
    script.reserve(library.size() + expression.size() + xText.size() + yText.size() + 20);
    script.append(library).append(BEFORE_X).append(xText).append(BEFORE_Y).append(yText);
    return script.append(BEFORE_EXPRESSION).append(expression);
}

JsEvaluator::ScriptTemplate CALC_PointTemplate(const std::u16string& library,
                                               const std::u16string& expression) {
    return {{library + std::u16string(BEFORE_X), std::u16string(BEFORE_Y),
             std::u16string(BEFORE_EXPRESSION) + expression}};
}

std::string CALC_PreludeNumber(double v) {
    return CALC_Sprintf("%.10f", v);
}

std::u16string CALC_PointPrelude(int i, int j) {
    // With an empty library the script starts with the separator's ';', which substr(1) drops.
    return CALC_PointScript(u"", u"", JsEvaluator::WidenAscii(CALC_PreludeNumber(pos_xy[i].x)),
                            JsEvaluator::WidenAscii(CALC_PreludeNumber(pos_xy[j].y)))
        .substr(1);
}

ParsedResult CALC_ParseResult(const JsEvaluator::RunValue& result) {
    if (result.isNumber)
        return {true, result.number == 0 ? 0.0 : result.number};
    return CALC_ParseResult(result.text);
}

double CALC_PreludeValue(double v, bool shortest) {
    return shortest ? v : CALC_PreludeValue(v);
}

double CALC_PreludeValue(double v) {
    // The C locale keeps '.' the decimal separator whatever locale is set. One third becomes
    // "0.3333333333" and reads back as 0.3333333333, not as the original double.
    return strtod_l(CALC_PreludeNumber(v).c_str(), nullptr, CALC_CLocale());
}
