#include "GlobalScope.h"

#include "Texts.h"

#include <js/CompilationAndEvaluation.h>
#include <js/SourceText.h>
#include <jsapi.h>

namespace JsEvaluator::detail {

namespace {

constexpr std::u16string_view LET_KEYWORD = u"let";

std::u16string GlobalFormText(const std::u16string& script, const GlobalForm& form,
                              const std::vector<std::u16string>& boundNames,
                              const std::u16string& channel) {
    std::u16string text = u"{";
    for (std::size_t i = 0; i < boundNames.size(); ++i) {
        text += i == 0 ? u"const " : u",";
        text += boundNames[i] + u"=" + channel + u"[" + DecimalText(i) + u"]";
    }
    text += boundNames.empty() ? u"\n" : u";\n";
    const std::size_t start = text.size();
    text += script;
    // The inspection found "var" at each of these offsets.
    for (const std::size_t at : form.varKeywords)
        text.replace(start + at, LET_KEYWORD.size(), LET_KEYWORD);
    // On a line of its own, out of reach of a comment that ends the script.
    text += u"\n}";
    return text;
}

} // namespace

JSScript* CompileInGlobalScope(JSContext* cx, const std::u16string& script, const GlobalForm& form,
                               const std::vector<std::u16string>& boundNames,
                               const std::u16string& channel) {
    const std::u16string text = GlobalFormText(script, form, boundNames, channel);
    JS::SourceText<char16_t> source;
    if (!source.init(cx, text.data(), text.size(), JS::SourceOwnership::Borrowed))
        return nullptr;
    JS::CompileOptions options(cx);
    options.setLine(0);
    // The script's directives are no longer at the start of the text.
    if (form.strict)
        options.setForceStrictMode();
    return JS::Compile(cx, options, source);
}

} // namespace JsEvaluator::detail
