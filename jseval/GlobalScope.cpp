#include "GlobalScope.h"

#include "Texts.h"

#include <js/CompilationAndEvaluation.h>
#include <js/SourceText.h>
#include <jsapi.h>

#include <functional>
#include <string_view>

namespace JsEvaluator::detail {

namespace {

constexpr std::u16string_view LET_KEYWORD = u"let";
constexpr std::u16string_view INSTANCEOF = u" instanceof ";

// The script with each top-level `var` turned into `let`, which the
// inspection found at these offsets.
std::u16string BlockBody(const std::u16string& script, const GlobalForm& form) {
    std::u16string body = script;
    for (const std::size_t at : form.varKeywords)
        body.replace(at, LET_KEYWORD.size(), LET_KEYWORD);
    return body;
}

// "const a=<source of 0>,b=<source of 1>;", or nothing without bound names.
std::u16string BoundDeclarations(const std::vector<std::u16string>& boundNames,
                                 const std::function<std::u16string(std::size_t)>& source) {
    std::u16string text;
    for (std::size_t i = 0; i < boundNames.size(); ++i)
        text += (i == 0 ? u"const " : u",") + boundNames[i] + u"=" + source(i);
    return boundNames.empty() ? text : text + u";";
}

// Opens the block of the script's own declarations: inside a block that
// declares a `let` of each top-level function's name, which keeps sloppy code
// from also making the function a global.
std::u16string OpenBlock(const GlobalForm& form) {
    std::u16string text;
    for (const std::u16string& name : form.functions)
        text += (text.empty() ? u"let " : u",") + name;
    return text.empty() ? u"{" : u"{" + text + u";{";
}

// The head on line 0, then the body from line 1 on, and the end on a line of
// its own, out of reach of a comment that ends the script.
std::u16string Block(const std::u16string& head, const std::u16string& body,
                     const GlobalForm& form) {
    return head + u"\n" + body + (form.functions.empty() ? u"\n}" : u"\n}}");
}

std::u16string GlobalFormText(const std::u16string& script, const GlobalForm& form,
                              const std::vector<std::u16string>& boundNames,
                              const std::u16string& channel) {
    const auto element = [&](std::size_t i) { return channel + u"[" + DecimalText(i) + u"]"; };
    return Block(OpenBlock(form) + BoundDeclarations(boundNames, element), BlockBody(script, form),
                 form);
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

// The body with its last statement, [start, end), put to the left of
// `instanceof capture`. In parentheses where a blank before the statement
// (and any parentheses of its own) can make room for one, so that any
// expression stays whole; else as it is, which the check may refuse.
std::u16string WrappedLast(std::u16string body, std::size_t start, std::size_t end,
                           const std::u16string& capture, bool parenthesised) {
    if (end > start && body[end - 1] == u';')
        --end;
    body.insert(end, (parenthesised ? u")" : u"") + std::u16string(INSTANCEOF) + capture);
    if (parenthesised) {
        std::size_t blank = start;
        while (blank > 0 && body[blank - 1] == u'(')
            --blank;
        if (blank == 0 || (body[blank - 1] != u' ' && body[blank - 1] != u'\t'))
            return {};
        body[blank - 1] = u'(';
    }
    return body;
}

} // namespace

JSScript* CompileInGlobalScope(JSContext* cx, const std::u16string& script, const GlobalForm& form,
                               const std::vector<std::u16string>& boundNames,
                               const std::u16string& channel) {
    return CompileText(cx, GlobalFormText(script, form, boundNames, channel), form);
}

JSScript* CompileRowsInGlobalScope(JSContext* cx, Inspector& inspector,
                                   const std::u16string& script, const GlobalForm& form,
                                   const std::vector<std::u16string>& boundNames,
                                   const std::u16string& channel) {
    if (!form.lastExpression || boundNames.empty())
        return nullptr;
    // The channel's name cannot be guessed, nor can these made from it.
    const std::u16string index = channel + u"i";
    const std::u16string values = channel + u"v";
    const std::u16string capture = channel + u"k";
    const std::u16string count = channel + u"n";
    const auto element = [&](std::size_t i) {
        return values + u"[" + index + u"+" + DecimalText(i) + u"]";
    };
    const std::u16string head = u"for(let " + index + u"=0," + values + u"=" + channel + u"[0]," +
                                capture + u"=" + channel + u"[1]," + count + u"=" + channel +
                                u"[2];" + index + u"<" + count + u";" + index + u"+=" +
                                DecimalText(boundNames.size()) + u")" + OpenBlock(form) +
                                BoundDeclarations(boundNames, element);
    const std::u16string global = GlobalFormText(script, form, boundNames, channel);
    const std::u16string body = BlockBody(script, form);
    for (const bool parenthesised : {true, false}) {
        const std::u16string wrapped = WrappedLast(
            body, form.lastExpression->first, form.lastExpression->second, capture, parenthesised);
        if (wrapped.empty())
            continue;
        const std::u16string rows = Block(head, wrapped, form);
        if (!inspector.RowsMatch(global, rows, capture))
            continue;
        JSScript* compiled = CompileText(cx, rows, form);
        if (!compiled)
            JS_ClearPendingException(cx);
        return compiled;
    }
    return nullptr;
}

} // namespace JsEvaluator::detail
