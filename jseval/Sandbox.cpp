#include "Sandbox.h"

#include "CarriedGlobals.h"
#include "Engine.h"
#include "GlobalScope.h"
#include "PristineBuiltins.h"
#include "PromiseJobs.h"
#include "SharedFunctions.h"
#include "Texts.h"
#include "UnguessableName.h"

#include <js/CompilationAndEvaluation.h>
#include <js/Exception.h>
#include <js/GlobalObject.h>
#include <js/Id.h>
#include <js/PropertyAndElement.h>
#include <js/SourceText.h>
#include <js/experimental/TypedData.h>
#include <jsapi.h>

#include <algorithm>
#include <exception>

#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace JsEvaluator::detail {

struct RowSink {
    const std::function<void(const RunOutcome&)>& each;
    std::size_t capacity;         // the runs the call was given values for
    std::size_t runs = 0;         // whose numbers went to `each`
    JS::MutableHandleValue other; // the value that is not a number
    bool ended = false;           // by such a value
    std::exception_ptr failure;   // what `each` threw, or a run past the capacity
    // The outcome handed on, its number set at each run: made once per call.
    RunOutcome outcome{false, {true, 0, {}}, {}};
    // The functions made once that the call binds: once they are no longer
    // new, the call ends after the run, and the next call binds new ones.
    const SharedFunctions* shared = nullptr;
    bool renew = false;
};

namespace {

constexpr JSClass GLOBAL_CLASS = {
    "Quorv", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps, nullptr, nullptr, nullptr};

void SetOptions(JS::CompileOptions& options) {
    // Top-level declarations go to the environment object of each run.
    options.setNonSyntacticScope(true);
}

bool InitSource(JSContext* cx, JS::SourceText<char16_t>& source, const std::u16string& script) {
    return source.init(cx, script.data(), script.size(), JS::SourceOwnership::Borrowed);
}

// What every environment object inherits: the text of a plain object, and
// no name that a script could look up. Frozen, so no script can add one.
constexpr char16_t ENVIRONMENT_PROTOTYPE[] = uR"JS((() => {
  const text = Object.prototype.toString;
  const apply = Reflect.apply;
  const prototype = Object.create(null);
  Object.defineProperty(prototype, Symbol.toPrimitive,
                        { value: function () { return apply(text, this, []); } });
  return Object.freeze(prototype);
})())JS";

// A new object for the declarations of one run. Its prototype holds no
// names, so a name it does not declare is looked up as in the global scope
// (and not on Object.prototype first). It is also the `this` of the script,
// so its prototype stays fixed: a proxy put there could watch every name
// looked up.
bool NewEnvironment(JSContext* cx, JS::HandleObject prototype,
                    JS::MutableHandleObject environment) {
    environment.set(JS_NewObjectWithGivenProto(cx, nullptr, prototype));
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

// The @@hasInstance of the object to which each pass of a rows form hands
// its value. A number goes on at once, and the next pass starts as an
// evaluation of its own. Anything else ends the call, uncatchably and
// without an exception, so that it is made text as a single run's value is.
bool TakeRowValue(JSContext* cx, unsigned argc, JS::Value* vp) {
    const JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* host = static_cast<ContextHost*>(JS_GetContextPrivate(cx));
    RowSink* sink = host->Rows();
    const JS::HandleValue value = args.get(0);
    // No script but a rows form can reach this object.
    if (sink == nullptr)
        return false;
    if (sink->runs >= sink->capacity) {
        sink->failure = std::make_exception_ptr(
            std::logic_error("a rows form handed over more values than it was given"));
        return false;
    }
    if (!value.isNumber()) {
        sink->other.set(value);
        sink->ended = true;
        return false;
    }
    // The run's promise jobs end it, before its value goes on.
    if (!host->Jobs().Run(cx))
        return false;
    try {
        sink->outcome.value.number = value.toNumber();
        sink->each(sink->outcome);
    } catch (...) {
        // Nothing may be thrown through the engine.
        sink->failure = std::current_exception();
        return false;
    }
    ++sink->runs;
    if (sink->shared && !sink->shared->StillNew()) {
        sink->renew = true;
        return false;
    }
    host->Guard().Restart();
    args.rval().setBoolean(true);
    return true;
}

JSObject* NewRowCapture(JSContext* cx) {
    JS::RootedObject capture(cx, JS_NewPlainObject(cx));
    JSFunction* take = JS_NewFunction(cx, TakeRowValue, 1, 0, "take");
    if (!capture || !take)
        return nullptr;
    JS::RootedValue function(cx, JS::ObjectValue(*JS_GetFunctionObject(take)));
    JS::RootedId hasInstance(cx, JS::GetWellKnownSymbolKey(cx, JS::SymbolCode::hasInstance));
    if (!JS_DefinePropertyById(cx, capture, hasInstance, function,
                               JSPROP_PERMANENT | JSPROP_READONLY))
        return nullptr;
    return capture;
}

// A new typed array holding `values`; null, with an exception pending, when
// it cannot be made.
JSObject* NewFloat64Array(JSContext* cx, std::span<const double> values) {
    JSObject* array = JS_NewFloat64Array(cx, values.size());
    if (!array)
        return nullptr;
    bool shared = false;
    JS::AutoCheckCannotGC noGC;
    std::copy(values.begin(), values.end(), JS_GetFloat64ArrayData(array, &shared, noGC));
    return array;
}

// A sweep compiles a script for each length of the texts of x and y, and a
// plot's pictures the same ones again.
constexpr std::size_t SCRIPTS_KEPT = 16;

// Inspecting a script costs about as much as compiling it again; it pays
// off where the script loops and is short enough to be written by hand.
bool WorthRunningInGlobalScope(std::u16string_view script) {
    constexpr std::size_t longest = 4096;
    return script.size() <= longest && (script.find(u"for") != std::u16string_view::npos ||
                                        script.find(u"while") != std::u16string_view::npos);
}

} // namespace

struct Sandbox::Global {
    Global(JSContext* cx, JSObject* global)
        : object(cx, global), environmentPrototype(cx), rowCapture(cx), channel(cx) {}
    JS::PersistentRootedObject object;
    JS::PersistentRootedObject environmentPrototype;
    JS::PersistentRootedObject rowCapture;
    // Made with the first script compiled for the global scope.
    std::u16string channelName;
    JS::PersistentRootedObject channel;
};

class CompiledScript {
public:
    CompiledScript(std::shared_ptr<ContextHost> host, JSScript* script, RowsScripts rows,
                   JSObject* bound, RunScope scope)
        : host_(std::move(host)), script_(host_->Context(), script),
          rows_(host_->Context(), rows.rows), bound_(host_->Context(), bound),
          names_(host_->Context()), scope_(scope) {
        if (rows.maker)
            shared_ = std::make_unique<SharedFunctions>(host_, rows.maker);
    }

    JSScript* Script() const { return script_; }
    // The rows form, where there is one.
    JSScript* Rows() const { return rows_; }
    // The functions that the rows form binds made once; null for none. The
    // runs of every program of the script share them.
    SharedFunctions* Shared() const { return shared_.get(); }
    JSObject* Bound() const { return bound_; }
    RunScope Scope() const { return scope_; }
    const JS::PersistentRootedIdVector& Names() const { return names_; }
    JS::PersistentRootedIdVector& Names() { return names_; }

private:
    std::shared_ptr<ContextHost> host_; // outlives the rooted things below
    JS::PersistentRootedScript script_;
    JS::PersistentRootedScript rows_;
    // In a fresh scope the bound names live in an object of their own behind
    // the environment of each run, out of reach of `this` and of
    // enumeration; in the global scope they are constants read from this
    // object's elements. No script can name them, so one object serves
    // every run.
    JS::PersistentRootedObject bound_;
    JS::PersistentRootedIdVector names_;
    RunScope scope_;
    std::unique_ptr<SharedFunctions> shared_;
};

Sandbox::Sandbox() : host_(ContextHost::ForThisThread()) {
    JSContext* cx = host_->Context();
    JS::RealmOptions options;
    JS::RootedObject global(
        cx, JS_NewGlobalObject(cx, &GLOBAL_CLASS, nullptr, JS::FireOnNewGlobalHook, options));
    JS::RootedValue prototype(cx);
    JS::RootedObject capture(cx);
    if (global) {
        JSAutoRealm realm(cx, global);
        // Before the built-ins are taken as they are at the start.
        const bool counted = CountCallerReads(cx);
        builtins_ = std::make_unique<PristineBuiltins>(cx, global);
        JS::SourceText<char16_t> source;
        JS::CompileOptions compileOptions(cx);
        if (!counted ||
            !source.init(cx, ENVIRONMENT_PROTOTYPE, std::size(ENVIRONMENT_PROTOTYPE) - 1,
                         JS::SourceOwnership::Borrowed) ||
            !JS::Evaluate(cx, compileOptions, source, &prototype))
            prototype.setUndefined();
        capture = NewRowCapture(cx);
    }
    if (!prototype.isObject() || !capture) {
        JS_ClearPendingException(cx);
        throw std::runtime_error("The JavaScript engine could not create a global object.");
    }
    global_ = std::make_unique<Global>(cx, global);
    global_->environmentPrototype = &prototype.toObject();
    global_->rowCapture = capture;
}

Sandbox::~Sandbox() = default;

void Sandbox::RequestStop() {
    stopRequested_.store(true);
    host_->Interrupt();
}

template <typename Execute> RunValue Sandbox::Evaluation(Execute execute, NumberResults numbers) {
    JSContext* cx = host_->Context();
    JSAutoRealm realm(cx, global_->object);
    ClearUpperVectorState();
    Watchdog& watchdog = host_->Guard();
    watchdog.Begin(limits_, stopRequested_);
    RunValue value;
    bool done = false;
    // A script without loops or calls may never meet the interrupt, so a stop
    // requested before it starts is honoured here.
    std::u16string failure;
    const bool refused = watchdog.Stopped() != StopReason::None;
    if (!refused) {
        JS::RootedValue completion(cx);
        done = execute(cx, &completion);
        if (done && numbers == NumberResults::AsNumbers && completion.isNumber())
            value = {true, completion.toNumber(), {}};
        else if (done)
            done = ValueText(cx, completion, value.text);
        if (!done)
            failure = TakePendingErrorText(cx);
        // The promise jobs it queued end the evaluation, under its limits.
        done = host_->Jobs().Run(cx) && done;
    }
    const StopReason stop = done ? StopReason::None : watchdog.Stopped();
    watchdog.End();
    host_->EvaluationDone(stop != StopReason::None);
    if (refused)
        throw EvaluationRefused(StopText(stop, limits_));
    if (stop != StopReason::None)
        throw EvaluationStopped(StopText(stop, limits_));
    if (!done)
        throw JsError(std::move(failure));
    return value;
}

std::u16string Sandbox::Evaluate(const std::u16string& script) {
    // Where the global form does not compile, the script's own failure comes
    // from the fresh form below.
    if (WorthRunningInGlobalScope(script)) {
        if (const auto compiled = Compile(script, {}, RunScope::Global))
            return Run(*compiled, {});
    }
    return EvaluateAsWritten(script);
}

std::u16string Sandbox::EvaluateAsWritten(const std::u16string& script) {
    return Evaluation(
               [&](JSContext* cx, JS::MutableHandleValue completion) {
                   JS::RootedObjectVector chain(cx);
                   JS::RootedObject environment(cx);
                   JS::SourceText<char16_t> source;
                   if (!NewEnvironment(cx, global_->environmentPrototype, &environment) ||
                       !chain.append(environment) || !InitSource(cx, source, script))
                       return false;
                   JS::CompileOptions options(cx);
                   SetOptions(options);
                   return JS::Evaluate(cx, chain, options, source, completion);
               },
               NumberResults::AsText)
        .text;
}

std::optional<std::u16string> Sandbox::CompileFailure(const std::u16string& script) {
    JSContext* cx = host_->Context();
    JSAutoRealm realm(cx, global_->object);
    if (CompileScript(cx, script))
        return std::nullopt;
    return TakePendingErrorText(cx);
}

ScriptFacts Sandbox::Inspect(const std::u16string& script) {
    return host_->Parser().Inspect(script).facts;
}

Inspection Sandbox::Read(const std::u16string& script, const std::vector<std::u16string>& bound) {
    return host_->Parser().Inspect(script, bound);
}

std::optional<std::vector<std::u16string>>
Sandbox::StandaloneReads(const std::u16string& script, const std::vector<std::u16string>& bound) {
    return host_->Parser().StandaloneReads(script, bound);
}

std::vector<std::u16string> Sandbox::FreeNames(const std::u16string& script) {
    return host_->Parser().FreeNames(script).value_or(std::vector<std::u16string>{});
}

std::optional<double> Sandbox::GlobalNumber(const std::u16string& name) {
    JSContext* cx = host_->Context();
    JSAutoRealm realm(cx, global_->object);
    return GlobalNumberOf(cx, global_->object, name);
}

bool Sandbox::HasGlobal(const std::u16string& name) {
    JSContext* cx = host_->Context();
    JSAutoRealm realm(cx, global_->object);
    return HasOwnGlobal(cx, global_->object, name);
}

std::optional<std::vector<CarriedGlobal>>
Sandbox::CarryGlobals(const std::vector<std::u16string>& names) {
    JSContext* cx = host_->Context();
    JSAutoRealm realm(cx, global_->object);
    return detail::CarryGlobals(cx, global_->object, *builtins_, names);
}

bool Sandbox::SetGlobals(const std::vector<CarriedGlobal>& globals) {
    JSContext* cx = host_->Context();
    JSAutoRealm realm(cx, global_->object);
    return SetCarriedGlobals(cx, global_->object, globals);
}

std::vector<std::u16string> Sandbox::AssignedGlobals() {
    JSContext* cx = host_->Context();
    JSAutoRealm realm(cx, global_->object);
    // The built-ins are not enumerable; what scripts assign is. Listing the
    // keys of the plain global object runs no script.
    JS::Rooted<JS::IdVector> keys(cx, JS::IdVector(cx));
    std::vector<std::u16string> names;
    if (!JS_Enumerate(cx, global_->object, &keys)) {
        JS_ClearPendingException(cx);
        return names;
    }
    for (std::size_t i = 0; i < keys.length(); ++i) {
        if (!keys[i].isString())
            continue;
        JS::RootedString key(cx, keys[i].toString());
        std::u16string name;
        if (StringText(cx, key, name))
            names.push_back(std::move(name));
        else
            JS_ClearPendingException(cx);
    }
    return names;
}

JSObject* Sandbox::Channel() {
    JSContext* cx = host_->Context();
    if (!global_->channel) {
        // The global constant through which scripts compiled for the global
        // scope get their bound numbers.
        const std::u16string name = UnguessableName(u'\u02B3', 24);
        const std::u16string declaration = u"const " + name + u"=[];" + name;
        JS::SourceText<char16_t> source;
        JS::CompileOptions options(cx);
        JS::RootedValue channel(cx);
        if (!InitSource(cx, source, declaration) || !JS::Evaluate(cx, options, source, &channel))
            return nullptr;
        global_->channelName = name;
        global_->channel = &channel.toObject();
    }
    return global_->channel;
}

std::shared_ptr<const CompiledScript>
Sandbox::Compile(const std::u16string& script, const std::vector<std::u16string>& boundNames,
                 RunScope scope, const GlobalForm* form) {
    CompileRequest request{script, boundNames, scope};
    const auto found = std::find_if(compiled_.begin(), compiled_.end(),
                                    [&](const auto& entry) { return entry.first == request; });
    if (found != compiled_.end()) {
        compiled_.splice(compiled_.begin(), compiled_, found);
        return found->second;
    }
    auto compiled = CompileAnew(request, form);
    // Each tagged template of a compiled script gets the same strings object
    // at every run, and a fresh one in a script compiled again.
    if (request.script.find(u'`') != std::u16string::npos)
        return compiled;
    compiled_.emplace_front(std::move(request), compiled);
    if (compiled_.size() > SCRIPTS_KEPT)
        compiled_.pop_back();
    return compiled;
}

std::shared_ptr<const CompiledScript> Sandbox::CompileAnew(const CompileRequest& request,
                                                           const GlobalForm* form) {
    const std::u16string& script = request.script;
    const std::vector<std::u16string>& boundNames = request.boundNames;
    const RunScope scope = request.scope;
    std::optional<GlobalForm> globalForm;
    if (scope == RunScope::Global) {
        globalForm = form ? std::optional(*form) : host_->Parser().Inspect(script).globalForm;
        if (!globalForm)
            return nullptr;
    }
    JSContext* cx = host_->Context();
    JSAutoRealm realm(cx, global_->object);
    JS::RootedScript compiled(cx);
    JS::RootedScript rows(cx);
    JS::RootedScript maker(cx);
    JS::RootedObject bound(cx);
    if (globalForm) {
        // A script without bound names needs no channel to bring them.
        if (!boundNames.empty())
            bound = Channel();
        if (bound || boundNames.empty())
            compiled =
                CompileInGlobalScope(cx, script, *globalForm, boundNames, global_->channelName);
        if (!compiled) {
            JS_ClearPendingException(cx);
            return nullptr; // the script's own failure comes from its fresh form
        }
        const RowsScripts made = CompileRowsInGlobalScope(cx, host_->Parser(), script, *globalForm,
                                                          boundNames, global_->channelName);
        rows = made.rows;
        maker = made.maker;
    } else {
        compiled = CompileScript(cx, script);
        bound = compiled ? JS_NewObjectWithGivenProto(cx, nullptr, nullptr) : nullptr;
        if (!bound)
            throw JsError(TakePendingErrorText(cx));
    }
    auto result =
        std::make_shared<CompiledScript>(host_, compiled, RowsScripts{rows, maker}, bound, scope);
    for (const std::u16string& name : boundNames) {
        JS::RootedString atom(cx, JS_AtomizeUCStringN(cx, name.data(), name.size()));
        JS::RootedId id(cx);
        if (!atom || !JS_StringToId(cx, atom, &id) ||
            (!globalForm &&
             !JS_DefinePropertyById(cx, bound, id, JS::UndefinedHandleValue, JSPROP_PERMANENT)) ||
            !result->Names().append(id))
            throw JsError(TakePendingErrorText(cx));
    }
    return result;
}

std::u16string Sandbox::Run(const CompiledScript& script, std::span<const double> values) {
    return Run(script, values, NumberResults::AsText).text;
}

RunValue Sandbox::RunToValue(const CompiledScript& script, std::span<const double> values) {
    return Run(script, values, NumberResults::AsNumbers);
}

void Sandbox::RunEach(const CompiledScript& script, std::span<const double> values, bool inRows,
                      const std::function<void(const RunOutcome&)>& each, std::size_t& handed) {
    const std::size_t width = script.Names().length();
    if (width == 0 || values.size() % width != 0)
        throw std::invalid_argument("one value is needed for every bound name of every run");
    std::size_t at = 0;
    while (at < values.size()) {
        if (!inRows || !script.Rows()) {
            each({false, Run(script, values.subspan(at, width), NumberResults::AsNumbers), {}});
            ++handed;
            at += width;
            continue;
        }
        const std::size_t before = handed;
        const std::optional<RunValue> other = RunRows(script, values.subspan(at), each, handed);
        at += (handed - before) * width;
        if (other) {
            each({false, *other, {}});
            ++handed;
            at += width;
        }
    }
}

bool Sandbox::HasRows(const CompiledScript& script) {
    return script.Rows() != nullptr;
}

bool Sandbox::SharesFunctions(const CompiledScript& script) {
    return script.Shared() != nullptr;
}

std::optional<RunValue> Sandbox::RunRows(const CompiledScript& script,
                                         std::span<const double> values,
                                         const std::function<void(const RunOutcome&)>& each,
                                         std::size_t& handed) {
    bool ended = false;
    std::exception_ptr failure;
    const RunValue value = Evaluation(
        [&](JSContext* cx, JS::MutableHandleValue completion) {
            JS::RootedObject channel(cx, Channel());
            JS::RootedObject given(cx, channel ? NewFloat64Array(cx, values) : nullptr);
            // The count is a number of its own: the array's length is read
            // through a getter that scripts can redefine.
            if (!given || !JS_DefineElement(cx, channel, 0, given, JSPROP_ENUMERATE) ||
                !JS_DefineElement(cx, channel, 1, global_->rowCapture, JSPROP_ENUMERATE) ||
                !JS_DefineElement(cx, channel, 2, double(values.size()), JSPROP_ENUMERATE))
                return false;
            SharedFunctions* shared = script.Shared();
            JS::RootedObject functions(cx, shared ? shared->ForNextRuns(cx) : nullptr);
            if (shared &&
                (!functions || !JS_DefineElement(cx, channel, 3, functions, JSPROP_ENUMERATE)))
                return false;
            RowSink sink{each, values.size() / script.Names().length(), 0, completion, false, {}};
            sink.shared = shared;
            JS::RootedScript rows(cx, script.Rows());
            JS::RootedValue last(cx);
            host_->SetRows(&sink);
            const bool ran = JS_ExecuteScript(cx, rows, &last);
            host_->SetRows(nullptr);
            handed += sink.runs;
            ended = sink.ended;
            failure = sink.failure;
            if (ran && sink.runs != sink.capacity)
                failure = std::make_exception_ptr(
                    std::logic_error("a rows form ended before its last run"));
            // The value that ended the call is made text as a single run's is;
            // a call ended for new functions goes on in the next.
            return ran || ended || failure || sink.renew;
        },
        NumberResults::AsNumbers);
    if (failure)
        std::rethrow_exception(failure);
    if (!ended)
        return std::nullopt;
    return value;
}

RunValue Sandbox::Run(const CompiledScript& script, std::span<const double> values,
                      NumberResults numbers) {
    if (values.size() != script.Names().length())
        throw std::invalid_argument("one value is needed for every bound name");
    return Evaluation(
        [&](JSContext* cx, JS::MutableHandleValue completion) {
            JS::RootedObject bound(cx, script.Bound());
            JS::RootedValue value(cx);
            const bool global = script.Scope() == RunScope::Global;
            for (std::size_t i = 0; i < values.size(); ++i) {
                value.setNumber(values[i]);
                // The channel's elements are defined as its own: a plain assignment
                // would meet any setter a script put on the prototypes for them.
                if (global ? !JS_DefineElement(cx, bound, static_cast<uint32_t>(i), value,
                                               JSPROP_ENUMERATE)
                           : !JS_SetPropertyById(cx, bound, script.Names()[i], value))
                    return false;
            }
            JS::RootedScript compiled(cx, script.Script());
            if (global)
                return JS_ExecuteScript(cx, compiled, completion);
            JS::RootedObjectVector chain(cx);
            JS::RootedObject environment(cx);
            if (!NewEnvironment(cx, global_->environmentPrototype, &environment) ||
                !chain.append(environment) || !chain.append(bound))
                return false;
            return JS_ExecuteScript(cx, chain, compiled, completion);
        },
        numbers);
}

} // namespace JsEvaluator::detail
