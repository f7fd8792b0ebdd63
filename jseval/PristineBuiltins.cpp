/*
 * Takes a picture of a global's number, text and error built-ins when constructed, and later tells
 * whether they are still as they were. The picture is a set of flat, parallel lists: keys,
 * attributes and three values for each key, with end marks splitting the keys by object.
 * Construction fills them and the later check walks them in the same order, so the two loops must
 * change together. A difference and a failed read both count as changed.
 */
#include "PristineBuiltins.h"

#include <js/PropertyAndElement.h>
#include <js/PropertyDescriptor.h>
#include <js/String.h>
#include <jsapi.h>
#include <jsfriendapi.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace JsEvaluator::detail {

namespace {

constexpr std::array<std::u16string_view, 11> GLOBALS = {
    u"Math",   u"Number",  u"isNaN", u"isFinite", u"parseFloat", u"parseInt",
    u"String", u"Boolean", u"NaN",   u"Infinity", u"undefined"};
// Read whole as well as Math and Number: what a function, an error or Math
// itself turns to when made a string or a number.
constexpr std::array<JSProtoKey, 11> PROTOTYPES = {
    JSProto_Object,    JSProto_Function,   JSProto_Error,          JSProto_InternalError,
    JSProto_EvalError, JSProto_RangeError, JSProto_ReferenceError, JSProto_SyntaxError,
    JSProto_TypeError, JSProto_URIError,   JSProto_AggregateError};

// Bits that add up to one byte for a property: a writable, configurable, non-enumerable method
// gives 1 + 4 + 16 = 21, and an absent property gives 0.
enum Attribute : std::uint8_t {
    PRESENT = 1,
    ACCESSOR = 2,
    CONFIGURABLE = 4,
    ENUMERABLE = 8,
    WRITABLE = 16,
};

// A property as its attributes and three values: the value, or the getter
// and the setter.
struct Property {
    // These values are not rooted: compare them or copy them to rooted storage before any call
    // that may collect garbage.
    std::uint8_t attributes = 0;
    std::array<JS::Value, 3> values{JS::UndefinedValue(), JS::UndefinedValue(),
                                    JS::UndefinedValue()};
};

// Reads the descriptor and not the value, so no getter runs. False means the engine failed; an
// absent property is a success with attributes 0, which sets it apart from one that holds
// undefined.
bool ReadProperty(JSContext* cx, JS::HandleObject object, JS::HandleId key, Property& property) {
    JS::Rooted<mozilla::Maybe<JS::PropertyDescriptor>> found(cx);
    if (!JS_GetOwnPropertyDescriptorById(cx, object, key, &found))
        return false;
    property = {};
    if (found.get().isNothing())
        return true;
    const JS::PropertyDescriptor& d = *found.get();
    // An accessor may lack a getter or a setter; the null pointer is then stored as undefined.
    const auto asValue = [](JSObject* o) { return o ? JS::ObjectValue(*o) : JS::UndefinedValue(); };
    property.attributes =
        PRESENT | (d.configurable() ? CONFIGURABLE : 0) | (d.enumerable() ? ENUMERABLE : 0);
    if (d.isAccessorDescriptor()) {
        property.attributes |= ACCESSOR;
        property.values[1] = asValue(d.getter());
        property.values[2] = asValue(d.setter());
    } else {
        property.attributes |= d.writable() ? WRITABLE : 0;
        property.values[0] = d.value();
    }
    return true;
}

} // namespace

// Persistent roots keep the recorded objects and values alive and their references current when
// the collector moves them, so comparing by identity stays valid between calls.
struct PristineBuiltins::Taken {
    explicit Taken(JSContext* cx) : global(cx), objects(cx), prototypes(cx), keys(cx), values(cx) {}
    JS::PersistentRootedObject global;
    // Each object read whole, and its prototype.
    JS::PersistentRootedObjectVector objects;
    JS::PersistentRootedObjectVector prototypes;
    std::vector<bool> extensible;
    // The global's names first, then each object's own keys; `ends` says
    // where each object's end.
    JS::PersistentRootedIdVector keys;
    // The first entry ends the global's names, so object i owns the keys from ends[i] up to ends[i
    // + 1], and there is one entry more than there are objects.
    std::vector<std::size_t> ends;
    JS::PersistentRootedVector<JS::Value> values; // three for each key
    std::vector<std::uint8_t> attributes;

    // Appends to the three lists in step: one key, one attribute byte, three values. After a
    // failure they may be out of step, so the picture must then be dropped.
    bool Add(JSContext* cx, JS::HandleObject object, JS::HandleId key) {
        Property property;
        if (!ReadProperty(cx, object, key, property) || !keys.append(key))
            return false;
        attributes.push_back(property.attributes);
        return std::all_of(property.values.begin(), property.values.end(),
                           [&](const JS::Value& v) { return values.append(v); });
    }
    // Compares the property as it is now with the record at index `at`, whose values start at 3 *
    // at: those of key 2 are at 6, 7 and 8. Objects match by identity, so a function replaced by
    // an equal copy counts as changed.
    bool Same(JSContext* cx, JS::HandleObject object, std::size_t at) const {
        JS::RootedId key(cx, keys[at]);
        Property property;
        if (!ReadProperty(cx, object, key, property) || property.attributes != attributes[at])
            return false;
        for (std::size_t i = 0; i < property.values.size(); ++i) {
            if (property.values[i] != values[3 * at + i])
                return false;
        }
        return true;
    }
};

// The context must be in the realm of globalObject, since the class prototypes are taken from the
// current realm. `read` turns false at the first failure and holds back the engine calls that
// follow.
PristineBuiltins::PristineBuiltins(JSContext* cx, JSObject* globalObject)
    : taken_(std::make_unique<Taken>(cx)) {
    Taken& t = *taken_;
    t.global = globalObject;
    JS::RootedId key(cx);
    JS::RootedObject object(cx);
    bool read = true;
    for (const std::u16string_view name : GLOBALS) {
        JS::RootedValue value(cx);
        // Reading the name first makes a standard global that is made on
        // demand an own property.
        read = read && JS_GetUCProperty(cx, t.global, name.data(), name.size(), &value);
        JS::RootedString text(cx,
                              read ? JS_AtomizeUCStringN(cx, name.data(), name.size()) : nullptr);
        read = text && JS_StringToId(cx, text, &key) && t.Add(cx, t.global, key);
        // These two are read whole, so their own properties are recorded later as well as the
        // global's binding to them.
        if (read && (name == u"Math" || name == u"Number"))
            read = value.isObject() && t.objects.append(&value.toObject());
    }
    for (const JSProtoKey prototype : PROTOTYPES)
        read = read && JS_GetClassPrototype(cx, prototype, &object) && t.objects.append(object);
    // Closes the range of the global's names; it must come before the loop below, which adds one
    // end for each object.
    t.ends.push_back(t.keys.length());
    for (std::size_t i = 0; read && i < t.objects.length(); ++i) {
        object = t.objects[i];
        JS::RootedObject prototype(cx);
        bool extensible = false;
        JS::RootedIdVector own(cx);
        // The flags ask for own keys, including the non-enumerable ones, which most built-in
        // members are, and those that are symbols.
        read =
            JS_GetPrototype(cx, object, &prototype) && t.prototypes.append(prototype) &&
            JS_IsExtensible(cx, object, &extensible) &&
            js::GetPropertyKeys(cx, object, JSITER_OWNONLY | JSITER_HIDDEN | JSITER_SYMBOLS, &own);
        t.extensible.push_back(extensible);
        for (std::size_t k = 0; read && k < own.length(); ++k) {
            key = own[k];
            read = t.Add(cx, object, key);
        }
        t.ends.push_back(t.keys.length());
    }
    // The engine's pending exception is cleared before the C++ one is thrown, so that it does not
    // surface in a later, unrelated call.
    if (!read) {
        JS_ClearPendingException(cx);
        throw std::runtime_error("The JavaScript engine could not read its built-ins.");
    }
}

PristineBuiltins::~PristineBuiltins() = default;

// Checks the global's names first, then each object's prototype, extensibility and keys, and stops
// at the first difference.
bool PristineBuiltins::Intact(JSContext* cx) const {
    const Taken& t = *taken_;
    JS::RootedObject object(cx, t.global);
    bool same = true;
    for (std::size_t at = 0; same && at < t.ends[0]; ++at)
        same = t.Same(cx, object, at);
    for (std::size_t i = 0; same && i < t.objects.length(); ++i) {
        object = t.objects[i];
        JS::RootedObject prototype(cx);
        bool extensible = false;
        JS::RootedIdVector own(cx);
        const std::size_t first = t.ends[i];
        // The key count is compared before the loop, which keeps first + k inside this object's
        // range. Keys must also come in the recorded order, so a property deleted and added again
        // can count as changed even with its old value.
        same = JS_GetPrototype(cx, object, &prototype) && prototype == t.prototypes[i] &&
               JS_IsExtensible(cx, object, &extensible) && extensible == t.extensible[i] &&
               js::GetPropertyKeys(cx, object, JSITER_OWNONLY | JSITER_HIDDEN | JSITER_SYMBOLS,
                                   &own) &&
               own.length() == t.ends[i + 1] - first;
        for (std::size_t k = 0; same && k < own.length(); ++k)
            same = own[k] == t.keys[first + k] && t.Same(cx, object, first + k);
    }
    // A failed read has already made the answer false; its exception must not reach the caller.
    // This also drops an exception that was pending before the call.
    JS_ClearPendingException(cx);
    return same;
}

// Tells whether the binding itself is recorded: true for "Math", but false for "Object", of which
// just the prototype is.
bool PristineBuiltins::Covers(std::u16string_view name) {
    return std::find(GLOBALS.begin(), GLOBALS.end(), name) != GLOBALS.end();
}

} // namespace JsEvaluator::detail
