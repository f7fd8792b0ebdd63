#include "Sandbox.h"

#include "Engine.h"
#include "Texts.h"

#include <js/CompilationAndEvaluation.h>
#include <js/Exception.h>
#include <js/GlobalObject.h>
#include <js/PropertyAndElement.h>
#include <js/SourceText.h>
#include <jsapi.h>

#include <stdexcept>

namespace JsEvaluator::detail {

namespace {

constexpr JSClass kGlobalClass = {
    "Quorv", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps, nullptr, nullptr, nullptr};

void SetOptions(JS::CompileOptions& options) {
    // Top-level declarations go to the environment object of each run.
    options.setNonSyntacticScope(true);
}

bool InitSource(JSContext* cx, JS::SourceText<char16_t>& source, const std::u16string& script) {
    return source.init(cx, script.data(), script.size(), JS::SourceOwnership::Borrowed);
}

// A new plain object for the declarations of one run. It is also the `this`
// of the script, so its prototype is fixed: a proxy put there could watch
// every name the script looks up.
bool NewEnvironment(JSContext* cx, JS::MutableHandleObject environment) {
    environment.set(JS_NewPlainObject(cx));
    bool fixed = false;
    return environment && JS_SetImmutablePrototype(cx, environment, &fixed) && fixed;
}

JSScript* CompileScript(JSContext* cx, const std::u16string& script) {
    JS::SourceText<char16_t> source;
    if (!InitSource(cx, source, script))
        return nullptr;
    JS::CompileOptions options(cx);
    SetOptions(options);
    return JS::Compile(cx, options, source);
}

} // namespace

struct Sandbox::Global {
    Global(JSContext* cx, JSObject* global) : object(cx, global) {}
    JS::PersistentRootedObject object;
};

class CompiledScript {
public:
    CompiledScript(std::shared_ptr<ContextHost> host, JSScript* script, JSObject* bound)
        : host_(std::move(host)), script_(host_->Context(), script),
          bound_(host_->Context(), bound), names_(host_->Context()) {}

    JSScript* Script() const { return script_; }
    JSObject* Bound() const { return bound_; }
    const JS::PersistentRootedIdVector& Names() const { return names_; }
    JS::PersistentRootedIdVector& Names() { return names_; }

private:
    std::shared_ptr<ContextHost> host_; // outlives the rooted things below
    JS::PersistentRootedScript script_;
    // The bound names live in an object of their own behind the environment
    // of each run, out of reach of `this` and of enumeration. No script can
    // name them, so one object serves every run.
    JS::PersistentRootedObject bound_;
    JS::PersistentRootedIdVector names_;
};

Sandbox::Sandbox() : host_(ContextHost::ForThisThread()) {
    JSContext* cx = host_->Context();
    JS::RealmOptions options;
    JS::RootedObject global(
        cx, JS_NewGlobalObject(cx, &kGlobalClass, nullptr, JS::FireOnNewGlobalHook, options));
    if (!global) {
        JS_ClearPendingException(cx);
        throw std::runtime_error("The JavaScript engine could not create a global object.");
    }
    global_ = std::make_unique<Global>(cx, global);
}

Sandbox::~Sandbox() = default;

void Sandbox::RequestStop() {
    stopRequested_.store(true);
    host_->Interrupt();
}

template <typename Execute> std::u16string Sandbox::Evaluation(Execute execute) {
    JSContext* cx = host_->Context();
    JSAutoRealm realm(cx, global_->object);
    Watchdog& watchdog = host_->Guard();
    watchdog.Begin(limits_, stopRequested_);
    std::u16string text;
    bool done = false;
    // A script without loops or calls may never meet the interrupt, so a stop
    // requested before it starts is honoured here.
    if (watchdog.Stopped() == StopReason::None) {
        JS::RootedValue completion(cx);
        done = execute(cx, &completion) && ValueText(cx, completion, text);
    }
    std::u16string failure;
    if (!done)
        failure = TakePendingErrorText(cx);
    const StopReason stop = done ? StopReason::None : watchdog.Stopped();
    watchdog.End();
    host_->EvaluationDone(stop != StopReason::None);
    if (stop != StopReason::None)
        throw EvaluationStopped(StopText(stop, limits_));
    if (!done)
        throw JsError(std::move(failure));
    return text;
}

std::u16string Sandbox::Evaluate(const std::u16string& script) {
    return Evaluation([&script](JSContext* cx, JS::MutableHandleValue completion) {
        JS::RootedObjectVector chain(cx);
        JS::RootedObject environment(cx);
        JS::SourceText<char16_t> source;
        if (!NewEnvironment(cx, &environment) || !chain.append(environment) ||
            !InitSource(cx, source, script))
            return false;
        JS::CompileOptions options(cx);
        SetOptions(options);
        return JS::Evaluate(cx, chain, options, source, completion);
    });
}

bool Sandbox::Compiles(const std::u16string& script) {
    JSContext* cx = host_->Context();
    JSAutoRealm realm(cx, global_->object);
    const bool compiles = CompileScript(cx, script) != nullptr;
    JS_ClearPendingException(cx);
    return compiles;
}

std::shared_ptr<const CompiledScript>
Sandbox::Compile(const std::u16string& script, const std::vector<std::u16string>& boundNames) {
    JSContext* cx = host_->Context();
    JSAutoRealm realm(cx, global_->object);
    JS::RootedScript compiled(cx, CompileScript(cx, script));
    JS::RootedObject bound(cx,
                           compiled ? JS_NewObjectWithGivenProto(cx, nullptr, nullptr) : nullptr);
    if (!bound)
        throw JsError(TakePendingErrorText(cx));
    auto result = std::make_shared<CompiledScript>(host_, compiled, bound);
    for (const std::u16string& name : boundNames) {
        JS::RootedString atom(cx, JS_AtomizeUCStringN(cx, name.data(), name.size()));
        JS::RootedId id(cx);
        if (!atom || !JS_StringToId(cx, atom, &id) ||
            !JS_DefinePropertyById(cx, bound, id, JS::UndefinedHandleValue, JSPROP_PERMANENT) ||
            !result->Names().append(id))
            throw JsError(TakePendingErrorText(cx));
    }
    return result;
}

std::u16string Sandbox::Run(const CompiledScript& script, std::span<const double> values) {
    if (values.size() != script.Names().length())
        throw std::invalid_argument("one value is needed for every bound name");
    return Evaluation([&](JSContext* cx, JS::MutableHandleValue completion) {
        JS::RootedObject bound(cx, script.Bound());
        JS::RootedValue value(cx);
        for (std::size_t i = 0; i < values.size(); ++i) {
            value.setNumber(values[i]);
            if (!JS_SetPropertyById(cx, bound, script.Names()[i], value))
                return false;
        }
        JS::RootedObjectVector chain(cx);
        JS::RootedObject environment(cx);
        if (!NewEnvironment(cx, &environment) || !chain.append(environment) || !chain.append(bound))
            return false;
        JS::RootedScript compiled(cx, script.Script());
        return JS_ExecuteScript(cx, chain, compiled, completion);
    });
}

} // namespace JsEvaluator::detail
