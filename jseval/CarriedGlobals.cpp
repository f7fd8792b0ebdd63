/*
 * Copies primitive values of named globals out of one engine global, gives such values to another,
 * and answers questions about single names. Reading goes through one lookup of the global's own
 * property descriptor. What it finds becomes values that no longer depend on the engine, with
 * absent names recorded too, so that the receiving side can define or delete each name. Copying is
 * all or nothing: a single name that cannot be carried gives up the whole set.
 */
#include "CarriedGlobals.h"

#include "PristineBuiltins.h"
#include "Texts.h"

#include <js/PropertyAndElement.h>
#include <js/PropertyDescriptor.h>
#include <jsapi.h>

#include <variant>

namespace JsEvaluator::detail {

namespace {

// A primitive that another engine context can hold as it is.
std::optional<CarriedValue> Carried(JSContext* cx, JS::HandleValue value) {
    if (value.isUndefined())
        return CarriedValue{std::monostate{}};
    if (value.isNull())
        return CarriedValue{nullptr};
    if (value.isBoolean())
        return CarriedValue{value.toBoolean()};
    // Holds for the engine's int32 and double values alike; both are carried as a double.
    if (value.isNumber())
        return CarriedValue{value.toNumber()};
    std::u16string text;
    // Objects, symbols and BigInts leave the string null and so end as nothing, as does a string
    // whose text cannot be read.
    JS::RootedString string(cx, value.isString() ? value.toString() : nullptr);
    if (string && StringText(cx, string, text))
        return CarriedValue{std::move(text)};
    return std::nullopt;
}

// How the global holds a name: not at all, as a value of its own, or
// otherwise (by an accessor, or where it cannot be read).
enum class Held { Absent, Value, Otherwise };

// Reads the descriptor instead of getting the property: a get would call an accessor's getter,
// which is script, and would also find inherited properties.
Held OwnValue(JSContext* cx, JS::HandleObject global, const std::u16string& name,
              JS::MutableHandleValue value) {
    JS::Rooted<mozilla::Maybe<JS::PropertyDescriptor>> found(cx);
    if (!JS_GetOwnUCPropertyDescriptor(cx, global, name.data(), name.size(), &found)) {
        // The failure is reported as Otherwise, so its exception must not stay pending for the
        // next engine call.
        JS_ClearPendingException(cx);
        return Held::Otherwise;
    }
    if (found.get().isNothing())
        return Held::Absent;
    if (!found.get()->isDataDescriptor())
        return Held::Otherwise;
    value.set(found.get()->value());
    return Held::Value;
}

// The way back from Carried. Only a string needs memory from the engine, so only that case can
// fail.
bool EngineValue(JSContext* cx, const CarriedValue& carried, JS::MutableHandleValue value) {
    if (const auto* text = std::get_if<std::u16string>(&carried)) {
        JSString* string = JS_NewUCStringCopyN(cx, text->data(), text->size());
        value.setString(string);
        return string != nullptr;
    }
    if (const auto* number = std::get_if<double>(&carried))
        value.setNumber(*number);
    else if (const auto* truth = std::get_if<bool>(&carried))
        value.setBoolean(*truth);
    else if (std::holds_alternative<std::nullptr_t>(carried))
        value.setNull();
    else
        value.setUndefined();
    return true;
}

} // namespace

std::optional<std::vector<CarriedGlobal>> CarryGlobals(JSContext* cx, JSObject* globalObject,
                                                       const PristineBuiltins& builtins,
                                                       const std::vector<std::u16string>& names) {
    // Checked before any name is read, because the loop skips the built-ins' names without looking
    // at their values.
    if (!builtins.Intact(cx))
        return std::nullopt;
    JS::RootedObject global(cx, globalObject);
    JS::RootedValue value(cx);
    std::vector<CarriedGlobal> carried;
    for (const std::u16string& name : names) {
        if (PristineBuiltins::Covers(name))
            continue;
        const Held held = OwnValue(cx, global, name, &value);
        // An empty copy has two meanings: the name is absent, which is carried, or its value is no
        // primitive, which ends the whole copy. The test below tells them apart by `held`. With x
        // = 1 and y absent the result has two entries, y's without a value; with z = {} added
        // there is no result.
        std::optional<CarriedValue> copy = held == Held::Value ? Carried(cx, value) : std::nullopt;
        if (held == Held::Otherwise || (held == Held::Value && !copy))
            return std::nullopt;
        carried.push_back({name, std::move(copy)});
    }
    return carried;
}

std::optional<double> GlobalNumberOf(JSContext* cx, JSObject* globalObject,
                                     const std::u16string& name) {
    JS::RootedObject global(cx, globalObject);
    JS::RootedValue value(cx);
    // Nothing is converted: a global holding the string "3" gives no number.
    if (OwnValue(cx, global, name, &value) != Held::Value || !value.isNumber())
        return std::nullopt;
    return value.toNumber();
}

bool HasOwnGlobal(JSContext* cx, JSObject* globalObject, const std::u16string& name) {
    JS::RootedObject global(cx, globalObject);
    JS::RootedValue value(cx);
    // An accessor or a property that cannot be read counts as present.
    return OwnValue(cx, global, name, &value) != Held::Absent;
}

bool SetCarriedGlobals(JSContext* cx, JSObject* globalObject,
                       const std::vector<CarriedGlobal>& globals) {
    JS::RootedObject global(cx, globalObject);
    JS::RootedValue value(cx);
    bool set = true;
    // Stops at the first failure; the names handled before it keep their new state.
    for (auto carried = globals.begin(); set && carried != globals.end(); ++carried) {
        const std::u16string& name = carried->name;
        JS::ObjectOpResult deleted;
        // Defining, unlike assigning, calls no setter. With JSPROP_ENUMERATE alone the property is
        // also writable and configurable, so scripts can change it and a later call can delete it.
        // A refused deletion still returns true from the engine and shows only in `deleted`, hence
        // the second test; deleting a name that is not there succeeds.
        set = carried->value ? EngineValue(cx, *carried->value, &value) &&
                                   JS_DefineUCProperty(cx, global, name.data(), name.size(), value,
                                                       JSPROP_ENUMERATE)
                             : JS_DeleteUCProperty(cx, global, name.data(), name.size(), deleted) &&
                                   deleted.ok();
    }
    // The caller learns of a failure from the result alone, so no exception is left pending.
    JS_ClearPendingException(cx);
    return set;
}

} // namespace JsEvaluator::detail
