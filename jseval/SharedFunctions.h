#pragma once

#include <js/RootingAPI.h>
#include <js/TypeDecls.h>

#include <cstdint>
#include <memory>

namespace JsEvaluator::detail {

class ContextHost;

// The functions of a rows form that its maker script makes once for many
// runs. No run can tell them from functions made for it alone, as long as no
// run holds one as a value; the one way to get hold of it is to ask another
// function, which it called, for its caller. After any such question the
// functions are no longer new, and the next run gets them made anew.
class SharedFunctions {
public:
    SharedFunctions(std::shared_ptr<ContextHost> host, JSScript* maker);

    // The array of the functions for the runs from now on. Null, with an
    // exception pending, where they cannot be made.
    JSObject* ForNextRuns(JSContext* cx);
    // Whether the functions that ForNextRuns gave last are still new to the
    // runs after the ones that have run.
    bool StillNew() const;

private:
    std::shared_ptr<ContextHost> host_; // outlives the rooted things below
    JS::PersistentRootedScript maker_;
    JS::PersistentRootedObject functions_;
    std::uint64_t madeAt_ = 0; // the host's count of caller reads then
};

// Has the host count every read of a function's caller in the current
// realm, which otherwise goes on as before. False, with an exception
// pending, where it cannot.
bool CountCallerReads(JSContext* cx);

} // namespace JsEvaluator::detail
