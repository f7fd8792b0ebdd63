#include "GlobalScope.h"

#include "Texts.h"

#include <js/CompilationAndEvaluation.h>
#include <js/SourceText.h>
#include <jsapi.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>

namespace JsEvaluator::detail {

namespace {

constexpr std::u16string_view LET_KEYWORD = u"let";
constexpr std::u16string_view INSTANCEOF = u" instanceof ";
constexpr std::u16string_view LINE_BREAKS = u"\n\r\u2028\u2029";
// Where a call of the rows form finds the functions made once.
constexpr std::u16string_view MADE_ONCE_ELEMENT = u"[3]";

bool IsLineBreak(char16_t c) {
    return LINE_BREAKS.find(c) != std::u16string_view::npos;
}

bool IsSurrogate(char16_t c) {
    return c >= 0xD800 && c < 0xE000;
}

// Whether text[at] and the unit after it make one code point.
bool IsPair(std::u16string_view text, std::size_t at) {
    return text[at] >= 0xD800 && text[at] < 0xDC00 && at + 1 < text.size() &&
           text[at + 1] >= 0xDC00 && text[at + 1] < 0xE000;
}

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

JSScript* CompileText(JSContext* cx, const std::u16string& text, const GlobalForm& form,
                      unsigned line = 0) {
    JS::SourceText<char16_t> source;
    if (!source.init(cx, text.data(), text.size(), JS::SourceOwnership::Borrowed))
        return nullptr;
    JS::CompileOptions options(cx);
    options.setLine(line);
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

// The line of a place in the text, counted from 1, and its column in code
// points, as the engine counts them.
std::pair<unsigned, std::size_t> LineAndColumn(std::u16string_view text, std::size_t at) {
    unsigned line = 1;
    std::size_t column = 0;
    for (std::size_t i = 0; i < at; ++i) {
        if (IsLineBreak(text[i])) {
            // A CR LF pair is one line break.
            if (text[i] != u'\r' || i + 1 >= text.size() || text[i + 1] != u'\n') {
                ++line;
                column = 0;
            }
        } else {
            i += IsPair(text, i) ? 1 : 0;
            ++column;
        }
    }
    return {line, column};
}

// Text left out of the maker: its line breaks, and a blank for each code
// point else, which keeps the lines and columns after it.
void AppendBlanks(std::u16string& out, std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsLineBreak(text[i])) {
            out += text[i];
            continue;
        }
        i += IsPair(text, i) ? 1 : 0;
        out += u' ';
    }
}

// What stands in the loop for a declaration made once: an empty block from
// where the parser places it (`at`, its name) to its end, its line breaks,
// and a blank for each other code unit, so that every place after it keeps
// its offset, line and column. A block, unlike a `;`, never ends the
// statement before, which a line break did. Nothing where its last line
// holds a character outside the BMP, two units but one column.
std::optional<std::u16string> Blanked(std::u16string_view declaration, std::size_t at) {
    std::u16string blanked(declaration.size(), u' ');
    const std::size_t lastBreak = declaration.find_last_of(LINE_BREAKS);
    for (std::size_t i = 0; i < declaration.size(); ++i) {
        if (IsLineBreak(declaration[i]))
            blanked[i] = declaration[i];
        else if (IsSurrogate(declaration[i]) &&
                 (lastBreak == std::u16string_view::npos || i > lastBreak))
            return std::nullopt;
    }
    blanked[at] = u'{';
    blanked.back() = u'}';
    return blanked;
}

std::u16string MadeOnceNames(const GlobalForm& form) {
    std::u16string names;
    for (const GlobalForm::SharedFunction& function : form.madeOnce)
        names += (names.empty() ? u"" : u",") + function.name;
    return names;
}

// The script that makes the functions once, compiled from line `line` on:
// their declarations, each at its own line and column, in a block where
// sloppy code would not also make them globals, then an array of them as the
// script's value.
std::u16string MakerText(const std::u16string& script, const GlobalForm& form, unsigned& line) {
    const std::vector<GlobalForm::SharedFunction>& functions = form.madeOnce;
    const auto [first, column] = LineAndColumn(script, functions.front().start);
    line = first - 1;
    const std::u16string names = MadeOnceNames(form);
    std::u16string text = u"{let " + names + u";{\n" + std::u16string(column, u' ');
    for (std::size_t k = 0; k < functions.size(); ++k) {
        if (k > 0) {
            const std::size_t gap = functions[k - 1].end;
            AppendBlanks(text, std::u16string_view(script).substr(gap, functions[k].start - gap));
        }
        text.append(script, functions[k].start, functions[k].end - functions[k].start);
    }
    return text + u"\n[" + names + u"]}}";
}

// The form whose block keeps as its own only the functions not made once.
GlobalForm WithoutMadeOnce(const GlobalForm& form) {
    GlobalForm rest = form;
    std::erase_if(rest.functions, [&](const std::u16string& name) {
        return std::any_of(
            form.madeOnce.begin(), form.madeOnce.end(),
            [&](const GlobalForm::SharedFunction& function) { return function.name == name; });
    });
    rest.madeOnce.clear();
    return rest;
}

// The texts of a rows form around the loop of `body`: `around` is put
// before the loop and `after` behind it, and `maker`, compiled from line
// `makerLine` on, makes the functions that `around` binds.
struct RowsTexts {
    std::u16string loopHead;
    std::u16string around;
    std::u16string after;
    std::u16string maker;
    unsigned makerLine = 0;
};

// The rows form of `body` with the last statement put to the left of
// `instanceof capture`, where the check proves it the global form `global`.
JSScript* CompileRows(JSContext* cx, Inspector& inspector, const std::u16string& global,
                      const std::u16string& body, const GlobalForm& form, const RowsTexts& texts,
                      const std::u16string& capture) {
    for (const bool parenthesised : {true, false}) {
        const std::u16string wrapped = WrappedLast(
            body, form.lastExpression->first, form.lastExpression->second, capture, parenthesised);
        if (wrapped.empty())
            continue;
        const std::u16string rows =
            texts.around + Block(texts.loopHead, wrapped, form) + texts.after;
        if (!inspector.RowsMatch(global, rows, capture, texts.maker, texts.makerLine))
            continue;
        JSScript* compiled = CompileText(cx, rows, form);
        if (!compiled)
            JS_ClearPendingException(cx);
        return compiled;
    }
    return nullptr;
}

// The rows form with the functions made once bound before the loop, and the
// script that makes them; nothing where it cannot be made.
std::optional<RowsScripts>
CompileRowsMadeOnce(JSContext* cx, Inspector& inspector, const std::u16string& script,
                    const GlobalForm& form, const std::u16string& global,
                    const std::u16string& loop, const std::u16string& bound,
                    const std::u16string& capture, const std::u16string& channel) {
    std::u16string body = BlockBody(script, form);
    for (const GlobalForm::SharedFunction& function : form.madeOnce) {
        const auto blanked =
            Blanked(std::u16string_view(body).substr(function.start, function.end - function.start),
                    function.place - function.start);
        if (!blanked)
            return std::nullopt;
        body.replace(function.start, blanked->size(), *blanked);
    }
    const GlobalForm rest = WithoutMadeOnce(form);
    RowsTexts texts{loop + OpenBlock(rest) + bound, u"{const ", u"}", {}, 0};
    for (std::size_t k = 0; k < form.madeOnce.size(); ++k) {
        texts.around += (k == 0 ? u"" : u",") + form.madeOnce[k].name + u"=" + channel +
                        std::u16string(MADE_ONCE_ELEMENT) + u"[" + DecimalText(k) + u"]";
    }
    texts.around += u";";
    texts.maker = MakerText(script, form, texts.makerLine);
    JS::RootedScript rows(cx, CompileRows(cx, inspector, global, body, rest, texts, capture));
    if (!rows)
        return std::nullopt;
    JSScript* maker = CompileText(cx, texts.maker, form, texts.makerLine);
    if (!maker) {
        JS_ClearPendingException(cx);
        return std::nullopt;
    }
    return RowsScripts{rows, maker};
}

} // namespace

JSScript* CompileInGlobalScope(JSContext* cx, const std::u16string& script, const GlobalForm& form,
                               const std::vector<std::u16string>& boundNames,
                               const std::u16string& channel) {
    return CompileText(cx, GlobalFormText(script, form, boundNames, channel), form);
}

RowsScripts CompileRowsInGlobalScope(JSContext* cx, Inspector& inspector,
                                     const std::u16string& script, const GlobalForm& form,
                                     const std::vector<std::u16string>& boundNames,
                                     const std::u16string& channel) {
    if (!form.lastExpression || boundNames.empty())
        return {};
    // The channel's name cannot be guessed, nor can these made from it.
    const std::u16string index = channel + u"i";
    const std::u16string values = channel + u"v";
    const std::u16string capture = channel + u"k";
    const std::u16string count = channel + u"n";
    const auto element = [&](std::size_t i) {
        return values + u"[" + index + u"+" + DecimalText(i) + u"]";
    };
    const std::u16string loop = u"for(let " + index + u"=0," + values + u"=" + channel + u"[0]," +
                                capture + u"=" + channel + u"[1]," + count + u"=" + channel +
                                u"[2];" + index + u"<" + count + u";" + index + u"+=" +
                                DecimalText(boundNames.size()) + u")";
    const std::u16string bound = BoundDeclarations(boundNames, element);
    const std::u16string global = GlobalFormText(script, form, boundNames, channel);
    if (!form.madeOnce.empty()) {
        if (auto made = CompileRowsMadeOnce(cx, inspector, script, form, global, loop, bound,
                                            capture, channel))
            return *made;
    }
    const RowsTexts texts{loop + OpenBlock(form) + bound, {}, {}, {}, 0};
    return {CompileRows(cx, inspector, global, BlockBody(script, form), form, texts, capture),
            nullptr};
}

} // namespace JsEvaluator::detail
