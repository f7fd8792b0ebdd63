#include "GlobalScope.h"

#include "Texts.h"

#include <js/CompilationAndEvaluation.h>
#include <js/SourceText.h>
#include <jsapi.h>

namespace JsEvaluator::detail {

namespace {

constexpr std::u16string_view LET_KEYWORD = u"let";

// The script as a block's body on lines of its own, each top-level var a let.
std::u16string BlockBody(const std::u16string& script, const GlobalForm& form) {
    std::u16string text = u"{\n" + script;
    // The inspection found "var" at each of these offsets.
    for (const std::size_t at : form.varKeywords)
        text.replace(2 + at, LET_KEYWORD.size(), LET_KEYWORD);
    // On a line of its own, out of reach of a comment that ends the script.
    text += u"\n}";
    return text;
}

std::u16string GlobalFormText(const std::u16string& script, const GlobalForm& form,
                              const std::vector<std::u16string>& boundNames,
                              const std::u16string& channel) {
    std::u16string text = u"{";
    for (std::size_t i = 0; i < boundNames.size(); ++i) {
        text += i == 0 ? u"const " : u",";
        text += boundNames[i] + u"=" + channel + u"[" + DecimalText(i) + u"]";
    }
    if (!boundNames.empty())
        text += u";";
    return text + BlockBody(script, form) + u"}";
}

// The loop's own names: the channel's name is secret, and so are these.
struct LoopNames {
    explicit LoopNames(const std::u16string& channel)
        : in(channel + u"i"), out(channel + u"o"), passes(channel + u"n"), tick(channel + u"t"),
          pass(channel + u"k") {}
    std::u16string in, out, passes, tick, pass;
};

std::u16string LoopFormText(const std::u16string& script, const GlobalForm& form,
                            const std::vector<std::u16string>& boundNames,
                            const std::u16string& result, const std::u16string& channel) {
    const LoopNames n(channel);
    std::u16string text = u"{const " + n.in + u"=" + channel + u"[0]," + n.out + u"=" + channel +
                          u"[1]," + n.passes + u"=" + channel + u"[2]," + n.tick + u"=" + channel +
                          u"[3];let " + result + u"," + n.pass + u"=0;for(;" + n.pass + u"<" +
                          n.passes + u";" + n.pass + u"++){" + n.tick + u"();";
    const std::u16string width = DecimalText(boundNames.size());
    for (std::size_t i = 0; i < boundNames.size(); ++i) {
        text += i == 0 ? u"const " : u",";
        text += boundNames[i] + u"=" + n.in + u"[" + n.pass + u"*" + width + u"+" + DecimalText(i) +
                u"]";
    }
    if (!boundNames.empty())
        text += u";";
    // typeof and a typed array's elements run no code of the script's.
    return text + BlockBody(script, form) + u"if(typeof " + result + u"!==\"number\")break;" +
           n.out + u"[" + n.pass + u"]=" + result + u"}" + result + u"}";
}

JSScript* CompileText(JSContext* cx, const std::u16string& text, const GlobalForm& form) {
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

} // namespace

JSScript* CompileInGlobalScope(JSContext* cx, const std::u16string& script, const GlobalForm& form,
                               const std::vector<std::u16string>& boundNames,
                               const std::u16string& channel) {
    return CompileText(cx, GlobalFormText(script, form, boundNames, channel), form);
}

JSScript* CompileLoopInGlobalScope(JSContext* cx, const std::u16string& script,
                                   const GlobalForm& form,
                                   const std::vector<std::u16string>& boundNames,
                                   const std::u16string& resultName,
                                   const std::u16string& channel) {
    return CompileText(cx, LoopFormText(script, form, boundNames, resultName, channel), form);
}

} // namespace JsEvaluator::detail
