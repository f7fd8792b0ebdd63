/*
 * Keeps the object a maker script returns for run after run, until a read of a function's caller
 * makes it stale. CountCallerReads puts a getter over the engine's own on the realm's
 * Function.prototype, which tells the host of each read and then passes the call on. StillNew
 * compares the host's count with the one stored at the making, so reads made before that getter is
 * in place go unnoticed.
 */
#include "SharedFunctions.h"

#include "Engine.h"

#include <js/CallAndConstruct.h>
#include <js/CompilationAndEvaluation.h>
#include <js/PropertyAndElement.h>
#include <js/PropertyDescriptor.h>
#include <js/Realm.h>
#include <jsapi.h>
#include <jsfriendapi.h>

namespace JsEvaluator::detail {

namespace {

// The getter of Function.prototype.caller: the engine's own, counted.
bool ReadCaller(JSContext* cx, unsigned argc, JS::Value* vp) {
    const JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    static_cast<ContextHost*>(JS_GetContextPrivate(cx))->NoteCallerRead();
    // Fetched before the call, because the return value is written over the callee's place in the
    // argument array.
    JS::RootedValue engines(cx, js::GetFunctionNativeReserved(&args.callee(), 0));
    return JS::Call(cx, args.thisv(), engines, JS::HandleValueArray::empty(), args.rval());
}

} // namespace

SharedFunctions::SharedFunctions(std::shared_ptr<ContextHost> host, JSScript* maker)
    : host_(std::move(host)), maker_(host_->Context(), maker), functions_(host_->Context()) {}

JSObject* SharedFunctions::ForNextRuns(JSContext* cx) {
    if (StillNew())
        return functions_;
    JS::RootedValue made(cx);
    JS::RootedScript maker(cx, maker_);
    if (!JS_ExecuteScript(cx, maker, &made))
        return nullptr;
    functions_ = &made.toObject();
    // Taken after the maker has run, so a caller read during the making does not turn the new
    // functions stale at once.
    madeAt_ = host_->CallerReads();
    return functions_;
}

bool SharedFunctions::StillNew() const {
    return functions_ && madeAt_ == host_->CallerReads();
}

bool CountCallerReads(JSContext* cx) {
    JS::RootedObject prototype(cx, JS::GetRealmFunctionPrototype(cx));
    JS::Rooted<mozilla::Maybe<JS::PropertyDescriptor>> caller(cx);
    if (!prototype || !JS_GetOwnPropertyDescriptor(cx, prototype, "caller", &caller))
        return false;
    if (caller.isNothing() || !caller->hasGetter() || !caller->getter())
        return true; // no caller to ask for
    JSFunction* counted = js::NewFunctionWithReserved(cx, ReadCaller, 0, 0, "get caller");
    if (!counted)
        return false;
    JS::RootedObject getter(cx, JS_GetFunctionObject(counted));
    JS::RootedObject setter(cx, caller->setter());
    // Slot 0 is where ReadCaller looks for the engine's getter.
    js::SetFunctionNativeReserved(getter, 0, JS::ObjectValue(*caller->getter()));
    return JS_DefineProperty(cx, prototype, "caller", getter, setter,
                             caller->enumerable() ? JSPROP_ENUMERATE : 0);
}

} // namespace JsEvaluator::detail
