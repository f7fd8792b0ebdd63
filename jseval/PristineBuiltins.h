#pragma once

#include <memory>
#include <string_view>

struct JSContext;
class JSObject;

namespace JsEvaluator::detail {

// The built-ins that a run which stands alone may reach, as a new global has
// them: the globals Math, Number and a few functions by their names, and
// every own property of Math, Number and the prototypes that coercions and
// failure texts consult. Tells whether scripts have changed any of them.
class PristineBuiltins {
public:
    // Takes them from `global`, in which no script has run yet. Throws
    // std::runtime_error where the engine cannot read them.
    PristineBuiltins(JSContext* cx, JSObject* global);
    ~PristineBuiltins();
    PristineBuiltins(const PristineBuiltins&) = delete;
    PristineBuiltins& operator=(const PristineBuiltins&) = delete;

    // Whether every one is as it was taken. Runs no script; in the global's
    // realm.
    bool Intact(JSContext* cx) const;
    // Whether the global's property `name` is one of them.
    static bool Covers(std::u16string_view name);

private:
    struct Taken;
    std::unique_ptr<Taken> taken_;
};

} // namespace JsEvaluator::detail
