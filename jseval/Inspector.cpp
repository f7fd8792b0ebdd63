/*
 * Analyses JavaScript text by running helper scripts over it in a global of its own, and turns the
 * objects they return into C++ values. The constructor sets up that global and keeps the value of
 * each helper script rooted. The public queries enter its realm, call one of those values with the
 * text as strings, and read the answer property by property. A helper that throws or answers in an
 * unexpected shape makes the reading functions return false; the query then clears the pending
 * exception and reports an empty or negative answer.
 */
#include "Inspector.h"

#include "Texts.h"
#include "free_names_script.h"
#include "inspector_scripts.h"
#include "standalone_script.h"

#include <js/Array.h>
#include <js/CallAndConstruct.h>
#include <js/CompilationAndEvaluation.h>
#include <js/GlobalObject.h>
#include <js/PropertyAndElement.h>
#include <js/SourceText.h>
#include <jsapi.h>

#include <algorithm>
#include <stdexcept>

namespace JsEvaluator::detail {

namespace {

constexpr JSClass INSPECTOR_GLOBAL_CLASS = {
    "Inspector", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps, nullptr, nullptr, nullptr};

bool Get(JSContext* cx, JS::HandleObject object, const char* name, JS::MutableHandleValue value) {
    return JS_GetProperty(cx, object, name, value);
}

// Only the boolean true sets the flag. A property that is missing or merely truthy, such as 1,
// reads as false and still counts as a successful read.
bool GetFlag(JSContext* cx, JS::HandleObject object, const char* name, bool& flag) {
    JS::RootedValue value(cx);
    if (!Get(cx, object, name, &value))
        return false;
    flag = value.isTrue();
    return true;
}

// A value that is no object gives null with success, so each caller decides whether the property
// is optional: ForEachElement treats null as a failure, ReadGlobalForm takes a null lastExpression
// as absent.
bool GetObject(JSContext* cx, JS::HandleObject object, const char* name,
               JS::MutableHandleObject result) {
    JS::RootedValue value(cx);
    if (!Get(cx, object, name, &value))
        return false;
    result.set(value.isObject() ? &value.toObject() : nullptr);
    return true;
}

// Calls `each` with every element of the array `name` of `object`.
template <typename Each>
bool ForEachElement(JSContext* cx, JS::HandleObject object, const char* name, Each each) {
    JS::RootedObject array(cx);
    if (!GetObject(cx, object, name, &array) || !array)
        return false;
    uint32_t length = 0;
    if (!JS::GetArrayLength(cx, array, &length))
        return false;
    JS::RootedValue element(cx);
    for (uint32_t i = 0; i < length; ++i) {
        // Stops at the first element refused, with the earlier ones already handed over. Output
        // vectors may therefore be partly filled on failure, and callers have to discard them.
        if (!JS_GetElement(cx, array, i, &element) || !each(element))
            return false;
    }
    return true;
}

bool ReadNames(JSContext* cx, JS::HandleObject object, const char* name,
               std::vector<std::u16string>& names) {
    return ForEachElement(cx, object, name, [&](JS::HandleValue value) {
        std::u16string text;
        // An element of another type fails the whole list; it is not converted to text.
        if (!value.isString() || !ValueText(cx, value, text))
            return false;
        names.push_back(std::move(text));
        return true;
    });
}

bool ReadFacts(JSContext* cx, JS::HandleObject object, ScriptFacts& facts) {
    // Set before the reads that may still fail. That does no harm because Inspect replaces the
    // whole inspection when Walk returns false.
    facts.parses = true;
    const bool flags = GetFlag(cx, object, "topLevelThis", facts.topLevelThis) &&
                       GetFlag(cx, object, "eval", facts.eval) &&
                       GetFlag(cx, object, "arguments", facts.arguments) &&
                       GetFlag(cx, object, "with", facts.with) &&
                       GetFlag(cx, object, "newTarget", facts.newTarget) &&
                       GetFlag(cx, object, "unclassified", facts.unclassified) &&
                       GetFlag(cx, object, "constantLiterals", facts.constantLiterals);
    return flags && ReadNames(cx, object, "declarations", facts.declarations);
}

bool ReadOffsets(JSContext* cx, JS::HandleObject object, const char* name,
                 std::vector<std::size_t>& offsets) {
    return ForEachElement(cx, object, name, [&](JS::HandleValue offset) {
        if (!offset.isNumber())
            return false;
        // The helper scripts must give offsets of zero or more here, since converting a negative
        // double to an unsigned type is undefined.
        offsets.push_back(static_cast<std::size_t>(offset.toNumber()));
        return true;
    });
}

// Each function made once as [name, start, place, end].
bool ReadMadeOnce(JSContext* cx, JS::HandleObject object,
                  std::vector<GlobalForm::SharedFunction>& functions) {
    return ForEachElement(cx, object, "madeOnce", [&](JS::HandleValue entry) {
        // An entry that is no object becomes null here, which the check below rejects before any
        // element is read.
        JS::RootedObject fields(cx, entry.isObject() ? &entry.toObject() : nullptr);
        JS::RootedValue field(cx);
        GlobalForm::SharedFunction function;
        if (!fields || !JS_GetElement(cx, fields, 0, &field) || !field.isString() ||
            !ValueText(cx, field, function.name))
            return false;
        // The order mirrors elements 1 to 3 of the entry, as element 0 is the name: with k = 1,
        // element 2 goes into `place`.
        std::size_t* const offsets[] = {&function.start, &function.place, &function.end};
        for (uint32_t k = 0; k < std::size(offsets); ++k) {
            if (!JS_GetElement(cx, fields, k + 1, &field) || !field.isNumber())
                return false;
            *offsets[k] = static_cast<std::size_t>(field.toNumber());
        }
        functions.push_back(std::move(function));
        return true;
    });
}

bool ReadGlobalForm(JSContext* cx, JS::HandleObject object, GlobalForm& form) {
    JS::RootedObject last(cx);
    std::vector<std::size_t> lastExpression;
    if (!GetFlag(cx, object, "strict", form.strict) ||
        !ReadOffsets(cx, object, "varKeywords", form.varKeywords) ||
        !ReadNames(cx, object, "functions", form.functions) ||
        !ReadMadeOnce(cx, object, form.madeOnce) || !GetObject(cx, object, "lastExpression", &last))
        return false;
    // Having no last expression is a valid answer, so the property is first fetched as an object
    // to tell absence from a malformed pair. Only when it is present must it hold exactly two
    // offsets, start then end.
    if (!last)
        return true;
    if (!ReadOffsets(cx, object, "lastExpression", lastExpression) || lastExpression.size() != 2)
        return false;
    form.lastExpression.emplace(lastExpression[0], lastExpression[1]);
    return true;
}

// Where each hole stands, -1 for nowhere, and the statement of a hole before
// the last.
bool ReadHoles(JSContext* cx, JS::HandleObject object,
               std::vector<std::optional<std::size_t>>& holes,
               std::optional<std::pair<std::size_t, std::size_t>>& holeVar) {
    const bool read = ForEachElement(cx, object, "holes", [&](JS::HandleValue offset) {
        if (!offset.isNumber())
            return false;
        // Zero is a real offset, so absence needs an optional. Every hole keeps its index: [5, -1,
        // 9] becomes 5, nothing, 9.
        holes.push_back(offset.toNumber() < 0
                            ? std::nullopt
                            : std::optional(static_cast<std::size_t>(offset.toNumber())));
        return true;
    });
    JS::RootedObject statement(cx);
    std::vector<std::size_t> ends;
    if (!read || !GetObject(cx, object, "holeVar", &statement))
        return false;
    // As with lastExpression, null means there is no such statement, while anything present must
    // be a pair of offsets.
    if (!statement)
        return true;
    if (!ReadOffsets(cx, object, "holeVar", ends) || ends.size() != 2)
        return false;
    holeVar.emplace(ends[0], ends[1]);
    return true;
}

// A new array of the names as strings; null, with an exception pending,
// where it cannot be made.
JSObject* NamesArray(JSContext* cx, const std::vector<std::u16string>& names) {
    JS::RootedObject array(cx, JS::NewArrayObject(cx, names.size()));
    for (std::size_t i = 0; array && i < names.size(); ++i) {
        // Rooted because storing the element can allocate and so trigger a collection. The
        // finished array is returned unrooted, so the caller has to root it at once, as CallOnText
        // does.
        JS::RootedString name(cx, JS_NewUCStringCopyN(cx, names[i].data(), names[i].size()));
        if (!name || !JS_SetElement(cx, array, static_cast<uint32_t>(i), name))
            return nullptr;
    }
    return array;
}

// Calls one of the inspector's scripts with a text and the names of its holes.
bool CallOnText(JSContext* cx, JS::HandleValue script, const std::u16string& text,
                const std::vector<std::u16string>& bound, JS::MutableHandleValue result) {
    JS::RootedValueArray<2> arguments(cx);
    JS::RootedObject names(cx, NamesArray(cx, bound));
    JS::RootedString source(cx, JS_NewUCStringCopyN(cx, text.data(), text.size()));
    if (!source || !names)
        return false;
    arguments[0].setString(source);
    arguments[1].setObject(*names);
    return JS::Call(cx, JS::UndefinedHandleValue, script, arguments, result);
}

// The names in the array `field` of what one of the inspector's scripts
// gives for a text; nothing where it gives no object.
std::optional<std::vector<std::u16string>> CallForNames(JSContext* cx, JS::HandleValue script,
                                                        const std::u16string& text,
                                                        const std::vector<std::u16string>& bound,
                                                        const char* field) {
    JS::RootedValue result(cx);
    std::vector<std::u16string> names;
    // A helper that answers with an empty array gives an empty list, which callers can tell from
    // the nullopt of a failed call.
    bool read = CallOnText(cx, script, text, bound, &result) && result.isObject();
    if (read) {
        JS::RootedObject found(cx, &result.toObject());
        read = ReadNames(cx, found, field, names);
    }
    // Cleared on success and failure alike, so that no exception from the inspection stays pending
    // on the context that evaluations share.
    JS_ClearPendingException(cx);
    return read ? std::optional(std::move(names)) : std::nullopt;
}

bool Evaluate(JSContext* cx, const char16_t* text, std::size_t length,
              JS::MutableHandleValue result) {
    JS::SourceText<char16_t> source;
    JS::CompileOptions options(cx);
    // Borrowed leaves ownership of the text with the caller, so it must stay alive until the
    // evaluation returns. The result is the value of the script's last statement.
    return source.init(cx, text, length, JS::SourceOwnership::Borrowed) &&
           JS::Evaluate(cx, options, source, result);
}

} // namespace

// The roots are persistent because they live on the heap for as long as the inspector, not in
// stack order. They must be gone before the context is destroyed, which is why ContextHost's
// destructor resets the inspector first.
struct Inspector::Realm {
    Realm(JSContext* cx, JSObject* globalObject)
        : global(cx, globalObject), walker(cx), rowsCheck(cx), standalone(cx), freeNames(cx) {}
    JS::PersistentRootedObject global;
    JS::PersistentRootedValue walker;
    JS::PersistentRootedValue rowsCheck;
    JS::PersistentRootedValue standalone;
    JS::PersistentRootedValue freeNames;
};

Inspector::Inspector(JSContext* cx) : cx_(cx) {
    JS::RealmOptions options;
    JS::RootedObject global(cx, JS_NewGlobalObject(cx, &INSPECTOR_GLOBAL_CLASS, nullptr,
                                                   JS::FireOnNewGlobalHook, options));
    bool made = global != nullptr;
    if (made) {
        // Made before the helper scripts run, since each evaluation below writes its value
        // straight into one of these roots.
        realm_ = std::make_unique<Realm>(cx, global);
        JSAutoRealm entered(cx, global);
        JS::RootedValue scopes(cx);
        // The order matters: the parser is installed on the global first, then SCOPES runs for its
        // effect on the global alone, as its value is dropped. The chain stops at the first
        // failure. Each length leaves out the last element of its array.
        made = JS_InitReflectParse(cx, global) &&
               Evaluate(cx, SCOPES, std::size(SCOPES) - 1, &scopes) &&
               Evaluate(cx, WALKER, std::size(WALKER) - 1, &realm_->walker) &&
               Evaluate(cx, ROWS_CHECK, std::size(ROWS_CHECK) - 1, &realm_->rowsCheck) &&
               Evaluate(cx, STANDALONE, std::size(STANDALONE) - 1, &realm_->standalone) &&
               Evaluate(cx, FREE_NAMES, std::size(FREE_NAMES) - 1, &realm_->freeNames);
    }
    if (!made) {
        // The context outlives this failure, so it must not keep the exception.
        // ContextHost::Parser then still holds no inspector and tries again at its next call.
        JS_ClearPendingException(cx);
        throw std::runtime_error("The JavaScript engine could not set up its parser.");
    }
}

// Defined here, where Realm is a complete type, as destroying the pointer to it requires.
Inspector::~Inspector() = default;

// Answers from a list of recent readings, latest first, where both the script and the bound names
// must be equal.
Inspection Inspector::Inspect(const std::u16string& script,
                              const std::vector<std::u16string>& bound) {
    const auto found = std::find_if(kept_.begin(), kept_.end(), [&](const Reading& reading) {
        return reading.script == script && reading.bound == bound;
    });
    if (found != kept_.end()) {
        // Moves the node to the front without copying it, so `found` stays valid: asking for C in
        // A, B, C leaves C, A, B. The reading at the back is thus the one unused for longest, and
        // the one dropped when the list is full.
        kept_.splice(kept_.begin(), kept_, found);
        return found->inspection;
    }
    JSAutoRealm entered(cx_, realm_->global);
    Inspection inspection;
    if (!Walk(script, bound, inspection))
        inspection = {};
    JS_ClearPendingException(cx_);
    // Failed readings are kept too, as default inspections, so a script that cannot be read is not
    // walked again while it stays in the list.
    kept_.push_front({script, bound, inspection});
    if (kept_.size() > INSPECTIONS_KEPT)
        kept_.pop_back();
    return inspection;
}

// Whatever goes wrong, from a string that cannot be made to an exception in the check, counts as
// no match. The caller then gives up that rows form instead of running one that was not proved
// equal.
bool Inspector::RowsMatch(const std::u16string& global, const std::u16string& rows,
                          const std::u16string& capture, const std::u16string& maker,
                          unsigned makerLine) {
    JSContext* cx = cx_;
    JSAutoRealm entered(cx, realm_->global);
    JS::RootedValueArray<5> arguments(cx);
    JS::RootedValue result(cx);
    arguments[4].setNumber(makerLine);
    // The order is that of the check's first four parameters; the line number is the fifth.
    // Without functions made once, the maker is an empty text and its line is 0.
    const std::u16string* texts[] = {&global, &rows, &capture, &maker};
    bool called = true;
    for (std::size_t i = 0; i < std::size(texts) && called; ++i) {
        JSString* text = JS_NewUCStringCopyN(cx, texts[i]->data(), texts[i]->size());
        called = text != nullptr;
        if (called)
            arguments[i].setString(text);
    }
    called =
        called && JS::Call(cx, JS::UndefinedHandleValue, realm_->rowsCheck, arguments, &result);
    JS_ClearPendingException(cx);
    return called && result.isTrue();
}

std::optional<std::vector<std::u16string>>
Inspector::StandaloneReads(const std::u16string& script, const std::vector<std::u16string>& bound) {
    JSAutoRealm entered(cx_, realm_->global);
    return CallForNames(cx_, realm_->standalone, script, bound, "reads");
}

std::optional<std::vector<std::u16string>> Inspector::FreeNames(const std::u16string& script) {
    // Only the latest script is remembered, including a failed answer, so repeated questions about
    // one script call the helper once.
    if (!lastFreeNames_ || lastFreeNames_->script != script) {
        JSAutoRealm entered(cx_, realm_->global);
        lastFreeNames_ = {script, CallForNames(cx_, realm_->freeNames, script, {}, "names")};
    }
    return lastFreeNames_->names;
}

// Expects the caller to have entered the inspector's realm and to clear any exception afterwards.
// On false, `inspection` may be half filled.
bool Inspector::Walk(const std::u16string& script, const std::vector<std::u16string>& bound,
                     Inspection& inspection) {
    JSContext* cx = cx_;
    JS::RootedValue result(cx);
    if (!CallOnText(cx, realm_->walker, script, bound, &result) || !result.isObject())
        return false;
    JS::RootedObject found(cx, &result.toObject());
    JS::RootedObject facts(cx);
    JS::RootedObject form(cx);
    if (!GetObject(cx, found, "facts", &facts) || !facts ||
        !ReadFacts(cx, facts, inspection.facts) ||
        !ReadHoles(cx, found, inspection.holes, inspection.holeVar) ||
        !GetObject(cx, found, "globalForm", &form))
        return false;
    // The facts are required, but a missing global form is a normal answer and leaves the optional
    // empty. Once a form is present, an unreadable part of it fails the whole walk.
    if (form) {
        inspection.globalForm.emplace();
        return ReadGlobalForm(cx, form, *inspection.globalForm);
    }
    return true;
}

} // namespace JsEvaluator::detail
