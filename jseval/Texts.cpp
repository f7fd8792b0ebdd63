/*
 * Turns engine strings, values and thrown exceptions into UTF-16 text. TakePendingErrorText takes
 * the exception off the context, then tries ErrorObjectText for a message with its trace and falls
 * back on ValueText when that comes back empty. Describing an exception calls into the engine
 * again, which can raise new ones: TakePendingErrorText and the private helpers clear those, while
 * StringText and ValueText return false and leave them to the caller.
 */
#include "Texts.h"
#include "text_encoding.h"

#include <js/Conversions.h>
#include <js/ErrorReport.h>
#include <js/Exception.h>
#include <js/SavedFrameAPI.h>
#include <js/String.h>
#include <js/Symbol.h>
#include <jsapi.h>
#include <mozilla/Range.h>

#include <string_view>

namespace JsEvaluator::detail {

namespace {

// Calls listed in full; deeper traces end in one line counting the rest.
constexpr std::size_t TRACE_CALLS = 20;
// The engine records at most this many calls of an error's stack.
constexpr std::size_t ENGINE_TRACE_CALLS = 128;

// Shared by every saved-frame call here, so that name, line, column and parent are all taken past
// the engine's own self-hosted frames.
constexpr auto SELF_HOSTED = JS::SavedFrameSelfHosted::Exclude;

std::u16string Utf8Text(JSContext* cx, const char* utf8) {
    std::u16string text;
    if (!utf8)
        return text;
    JS::RootedString string(cx, JS_NewStringCopyUTF8Z(cx, JS::ConstUTF8CharsZ(utf8, strlen(utf8))));
    if (!string || !StringText(cx, string, text))
        JS_ClearPendingException(cx);
    return text;
}

// "f@line:column" of one saved frame.
std::u16string FrameText(JSContext* cx, JS::HandleObject frame) {
    // The name stays null for code outside a named function, which gives "@3:7" where a call of f
    // gives "f@3:7".
    JS::RootedString name(cx);
    uint32_t line = 0;
    uint32_t column = 0;
    JS::GetSavedFrameFunctionDisplayName(cx, nullptr, frame, &name, SELF_HOSTED);
    JS::GetSavedFrameLine(cx, nullptr, frame, &line, SELF_HOSTED);
    JS::GetSavedFrameColumn(cx, nullptr, frame, &column, SELF_HOSTED);
    std::u16string text;
    if (name && !StringText(cx, name, text))
        JS_ClearPendingException(cx);
    return text + u"@" + DecimalText(line) + u":" + DecimalText(column);
}

std::u16string TraceText(JSContext* cx, JS::HandleObject stack) {
    JS::RootedObject frame(cx, stack);
    std::u16string text;
    std::size_t calls = 0;
    // The walk goes on past the listed calls only to count them: 25 calls give 20 lines and "... 5
    // more calls".
    while (frame) {
        if (calls < TRACE_CALLS)
            text += u"\n" + FrameText(cx, frame);
        ++calls;
        JS::RootedObject parent(cx);
        JS::GetSavedFrameParent(cx, nullptr, frame, &parent, SELF_HOSTED);
        frame = parent;
    }
    if (calls > TRACE_CALLS) {
        // A count that reaches the engine's cap may have been cut short there, so 128 calls give
        // "at least 108 more calls".
        const std::u16string atLeast = calls >= ENGINE_TRACE_CALLS ? u"at least " : u"";
        text += u"\n... " + atLeast + DecimalText(calls - TRACE_CALLS) + u" more calls";
    }
    return text;
}

// "Kind: message" and the trace of an error object, or empty for any other value.
std::u16string ErrorObjectText(JSContext* cx, const JS::ExceptionStack& thrown) {
    if (!thrown.exception().isObject())
        return {};
    JS::RootedObject error(cx, &thrown.exception().toObject());
    // Null for an object that is no error, such as a thrown `{}`, which the caller then describes
    // with ValueText.
    if (!JS_ErrorFromException(cx, error))
        return {};
    JS::ErrorReportBuilder builder(cx);
    if (!builder.init(cx, thrown, JS::ErrorReportBuilder::WithSideEffects)) {
        JS_ClearPendingException(cx);
        return {};
    }
    std::u16string text = Utf8Text(cx, builder.toStringResult().c_str());
    // Error.prototype.toString writes no separator after an empty message.
    if (text.ends_with(u": "))
        text.resize(text.size() - 2);
    // The trace is the error's own, recorded when it was made, not where it was thrown.
    JS::RootedObject stack(cx, JS::ExceptionStackOrNull(error));
    if (stack) {
        text += TraceText(cx, stack);
    } else if (const JSErrorReport* report = builder.report(); report && report->lineno > 0) {
        // A syntax error has no calls, only the place in the text (its
        // column counted from 1, as in the calls of a trace).
        text += u"\n@" + DecimalText(report->lineno) + u":" + DecimalText(report->column + 1ull);
    }
    return text;
}

} // namespace

bool StringText(JSContext* cx, JS::HandleString string, std::u16string& text) {
    text.assign(JS_GetStringLength(string), u'\0');
    return JS_CopyStringChars(cx, mozilla::Range<char16_t>(text.data(), text.size()), string);
}

std::u16string DecimalText(unsigned long long n) {
    return WidenAscii(std::to_string(n));
}

bool ValueText(JSContext* cx, JS::HandleValue value, std::u16string& text) {
    // JS::ToString throws a TypeError for a symbol, so its text is built by hand; without a
    // description it is "Symbol()".
    if (value.isSymbol()) {
        JS::RootedSymbol symbol(cx, value.toSymbol());
        JS::RootedString description(cx, JS::GetSymbolDescription(symbol));
        std::u16string inner;
        if (description && !StringText(cx, description, inner))
            return false;
        text = u"Symbol(" + inner + u")";
        return true;
    }
    JS::RootedString string(cx, JS::ToString(cx, value));
    return string && StringText(cx, string, text);
}

std::u16string TakePendingErrorText(JSContext* cx) {
    if (!JS_IsExceptionPending(cx))
        return {};
    JS::ExceptionStack thrown(cx);
    if (!JS::StealPendingExceptionStack(cx, &thrown)) {
        JS_ClearPendingException(cx);
        return {};
    }
    std::u16string text = ErrorObjectText(cx, thrown);
    if (text.empty() && !ValueText(cx, thrown.exception(), text))
        text.clear();
    // ValueText may run a script's toString, and what that throws would otherwise stay pending.
    JS_ClearPendingException(cx);
    return text;
}

} // namespace JsEvaluator::detail
