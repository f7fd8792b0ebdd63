/*
 * Runs a script template many times over with different numbers in its holes, compiling it as
 * seldom as its text allows. JsEval::Prepare calls Choose once, which settles the form from a
 * reading of the text at the shortest hole lengths. Run and RunEach then bind the fills' numbers
 * to names in a compiled script, or evaluate the full text where the form or a fill rules that
 * out. Compiled scripts are kept by the lengths of the hole texts, so fills that differ only in
 * their digits share one.
 */
#include "JsEval.h"

#include "JsEvalImpl.h"
#include "TemplateText.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace JsEvaluator {

using detail::CompiledScript;
using detail::GlobalForm;
using detail::Inspection;
using detail::RunScope;
using detail::TemplateText;

struct Program::Impl {
    Impl(std::shared_ptr<detail::Sandbox> sandboxOfRuns, std::vector<std::u16string> pieces)
        : sandbox(std::move(sandboxOfRuns)), text(std::move(pieces)) {}

    // Chooses the fastest form, no faster than `fastest`, that reads as the
    // full texts.
    void Choose(ProgramForm fastest);
    // The compiled forms' proof, where the engine's parser can read the text:
    // no literal that failure texts write out, and each hole a declarator's
    // whole value. Gives the global form, where the text allows one.
    bool Readable(const Inspection& reading, std::optional<GlobalForm>& found) const;
    // Where the parser cannot read the text (too deep a nesting), the holes
    // must still be code, each a whole expression ended by `;`.
    bool HolesAreCode() const;
    // Whether a run's fills can stand as bound numbers: numeric literals no
    // shorter than a name.
    static bool Bindable(std::span<const HoleFill> fills);
    std::vector<std::size_t> Lengths(std::span<const HoleFill> fills) const;
    static bool SameLengths(std::span<const HoleFill> a, std::span<const HoleFill> b);
    // The reference stays valid while the program lives: map entries do not move, and only Choose
    // clears them.
    const CompiledScript& ScriptFor(const std::vector<std::size_t>& lengths);
    RunValue RunOne(std::span<const HoleFill> fills);

    std::shared_ptr<detail::Sandbox> sandbox;
    TemplateText text;
    // Choose raises this only once its checks pass, so each early return there leaves the full
    // texts.
    ProgramForm form = ProgramForm::FullScript;
    // At the shortest lengths, where the runs take the global scope.
    std::optional<GlobalForm> global;
    std::map<std::vector<std::size_t>, std::shared_ptr<const CompiledScript>> scripts;
    std::vector<double> values; // kept from call to call
    // The globals that runs read, where each run stands alone; read once.
    std::optional<std::optional<std::vector<std::u16string>>> standaloneReads;
};

namespace {

std::vector<std::size_t> ShortestLengths(std::size_t holes) {
    return std::vector<std::size_t>(holes, TemplateText::SHORTEST);
}

std::vector<double> Values(std::span<const HoleFill> fills) {
    std::vector<double> values;
    values.reserve(fills.size());
    for (const HoleFill& fill : fills)
        values.push_back(fill.value);
    return values;
}

} // namespace

bool Program::Impl::Readable(const Inspection& reading, std::optional<GlobalForm>& found) const {
    if (reading.facts.constantLiterals)
        return false;
    const std::vector<std::size_t> offsets = text.HoleOffsets();
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        // The holes are matched in order: for offsets {8, 20}, a reading of {8} or of {8, 21}
        // fails at k = 1.
        if (k >= reading.holes.size() || reading.holes[k] != offsets[k])
            return false;
    }
    found = reading.globalForm;
    return true;
}

bool Program::Impl::HolesAreCode() const {
    for (std::size_t k = 0; k < text.Holes(); ++k) {
        const std::u16string before = text.Before(k);
        // The first text must compile and the second must not. After `//` both would compile,
        // which shows that the hole lies in a comment; inside an open string the first already
        // fails.
        if (sandbox->CompileFailure(before + u"0;") || !sandbox->CompileFailure(before + u"0;)"))
            return false;
    }
    return true;
}

void Program::Impl::Choose(ProgramForm fastest) {
    if (fastest == ProgramForm::FullScript || !text.Nameable() || text.MayReveal())
        return;
    const std::vector<std::size_t> shortest = ShortestLengths(text.Holes());
    const Inspection reading = sandbox->Read(text.Compiled(shortest), text.Names(shortest));
    std::optional<GlobalForm> readForm;
    // Where the parser fails, readForm stays empty, so the program can become Prepared at most.
    if (reading.facts.parses ? !Readable(reading, readForm)
                             : text.MayHoldLiterals() || !HolesAreCode())
        return;
    if (fastest != ProgramForm::Prepared && readForm) {
        global = readForm;
        // 0 stands both for no last expression and for one that begins the text, so the look at
        // the character before it never leaves the string. In `f();x` it is 4, and the `;` at 3 is
        // no room; in `f(); x` the blank at 4 is.
        const std::size_t last = global->lastExpression ? global->lastExpression->first : 0;
        const std::u16string compiled = text.Compiled(shortest);
        const bool room = last > 0 && (compiled[last - 1] == u' ' || compiled[last - 1] == u'\t');
        if (global->lastExpression && !room && reading.holeVar) {
            if (auto moved = text.MakeRoom(*global, *reading.holeVar))
                global = std::move(moved);
        }
    }
    form = global ? ProgramForm::Shared : ProgramForm::Prepared;
    try {
        // Compiling here rather than at the first run brings out a failure while the form can
        // still change, and shows whether a rows script exists. A script that fell back to a fresh
        // scope has none.
        const CompiledScript& first = ScriptFor(shortest);
        if (form == ProgramForm::Shared && fastest == ProgramForm::Rows &&
            detail::Sandbox::HasRows(first))
            form = ProgramForm::Rows;
    } catch (const JsError&) {
        // Every full text fails as it does itself.
        form = ProgramForm::FullScript;
        scripts.clear();
    }
}

bool Program::Impl::Bindable(std::span<const HoleFill> fills) {
    // True for no fills, so a template without holes can run compiled too.
    return std::all_of(fills.begin(), fills.end(),
                       [](const HoleFill& fill) { return fill.Bindable(); });
}

std::vector<std::size_t> Program::Impl::Lengths(std::span<const HoleFill> fills) const {
    std::vector<std::size_t> lengths;
    lengths.reserve(fills.size());
    for (const HoleFill& fill : fills)
        lengths.push_back(fill.text.size());
    return lengths;
}

bool Program::Impl::SameLengths(std::span<const HoleFill> a, std::span<const HoleFill> b) {
    // Spans of different sizes compare unequal.
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const HoleFill& p, const HoleFill& q) { return p.text.size() == q.text.size(); });
}

// Throws JsError where the text does not compile. Nothing is stored then, so a later call compiles
// again.
const CompiledScript& Program::Impl::ScriptFor(const std::vector<std::size_t>& lengths) {
    auto found = scripts.find(lengths);
    if (found == scripts.end()) {
        const std::u16string compiled = text.Compiled(lengths);
        const std::vector<std::u16string> names = text.Names(lengths);
        std::shared_ptr<const CompiledScript> script;
        if (global) {
            // The offsets in `global` hold for the shortest lengths and must be moved to where
            // these lengths put them.
            const GlobalForm at = text.FormAt(*global, lengths);
            script = sandbox->Compile(compiled, names, RunScope::Global, &at);
        }
        // A null from the global scope carries no error; the fresh compile either succeeds or
        // throws the script's own failure.
        if (!script)
            script = sandbox->Compile(compiled, names, RunScope::Fresh);
        // The sandbox drops scripts beyond its latest 16, but this pointer keeps the script for
        // the program's life.
        found = scripts.emplace(lengths, std::move(script)).first;
    }
    return *found->second;
}

RunValue Program::Impl::RunOne(std::span<const HoleFill> fills) {
    // The full text yields its result as text even where it is a number; the compiled path keeps
    // numbers as numbers.
    if (form == ProgramForm::FullScript || !Bindable(fills))
        return {false, 0, sandbox->EvaluateAsWritten(text.Full(fills))};
    return sandbox->RunToValue(ScriptFor(Lengths(fills)), Values(fills));
}

// Compiled runs use `number` and full runs use `written`, and the two are not compared here, so
// the caller must pass a pair that agrees.
HoleFill::HoleFill(double number, std::u16string_view written)
    : value(number), text(written),
      bindable_(written.size() >= TemplateText::SHORTEST && detail::IsNumericLiteral(written)) {}

Program::Program(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Program::~Program() = default;

ProgramForm Program::Form() const {
    return impl_->form;
}

std::vector<std::u16string> Program::FunctionsMadeOnce() const {
    std::vector<std::u16string> names;
    // Looks up the script that Choose compiled and compiles nothing itself. The Rows form implies
    // that `global` is set, which the loop below relies on.
    const auto first = impl_->scripts.find(ShortestLengths(impl_->text.Holes()));
    if (impl_->form != ProgramForm::Rows || first == impl_->scripts.end() ||
        !detail::Sandbox::SharesFunctions(*first->second))
        return names;
    for (const GlobalForm::SharedFunction& function : impl_->global->madeOnce)
        names.push_back(function.name);
    return names;
}

// A script's failure reaches the caller as JsError, whereas RunEach hands it to `each` as an
// outcome.
RunValue Program::Run(std::span<const HoleFill> fills) {
    if (fills.size() != impl_->text.Holes())
        throw std::invalid_argument("one fill is needed for every hole");
    return impl_->RunOne(fills);
}

void Program::RunEach(std::span<const HoleFill> fills, bool stopAtFailure,
                      const std::function<void(const RunOutcome&)>& each) {
    const std::size_t width = impl_->text.Holes();
    // Without holes the number of runs could not be told from the fills.
    if (width == 0 || fills.size() % width != 0)
        throw std::invalid_argument("one fill is needed for every hole of every run");
    // Fills lie run after run: with a width of 2, run(1) is the fills at 2 and 3.
    const auto run = [&](std::size_t at) { return fills.subspan(at * width, width); };
    const std::size_t runs = fills.size() / width;
    std::size_t at = 0;
    while (at < runs) {
        // Runs whose texts have the same lengths share one compiled script,
        // and in the rows form one call of it.
        const bool compiled = impl_->form != ProgramForm::FullScript && Impl::Bindable(run(at));
        std::size_t end = at + 1;
        if (compiled) {
            // Only neighbours are grouped, which keeps the outcomes in order: lengths 5, 5, 6, 5
            // make three groups.
            while (end < runs && Impl::SameLengths(run(end), run(at)) && Impl::Bindable(run(end)))
                ++end;
        }
        std::size_t handed = 0;
        try {
            if (!compiled) {
                each({false, impl_->RunOne(run(at)), {}});
            } else {
                impl_->values.clear();
                for (const HoleFill& fill : fills.subspan(at * width, (end - at) * width))
                    impl_->values.push_back(fill.value);
                impl_->sandbox->RunEach(impl_->ScriptFor(impl_->Lengths(run(at))), impl_->values,
                                        impl_->form == ProgramForm::Rows, each, handed);
            }
            at = end;
        } catch (const EvaluationStopped&) {
            // A stop ends the whole call, and `each` gets no outcome for it.
            throw;
        } catch (const JsError& error) {
            each({true, {}, error.Description()});
            if (stopAtFailure)
                return;
            // Skips the runs already handed on and the one that failed. If a group starts at 10
            // and its fourth run fails, handed is 3 and the next group starts at 14.
            at += handed + 1;
        }
    }
}

std::optional<std::vector<CarriedGlobal>> Program::StandAlone() {
    Impl& impl = *impl_;
    // The outer optional tells whether the text was read, the inner one whether it can stand
    // alone. The names are kept, but the values are taken anew at each call, since scripts may
    // have changed them.
    if (!impl.standaloneReads) {
        const std::vector<std::size_t> shortest = ShortestLengths(impl.text.Holes());
        impl.standaloneReads = impl.text.Nameable()
                                   ? impl.sandbox->StandaloneReads(impl.text.Compiled(shortest),
                                                                   impl.text.Names(shortest))
                                   : std::nullopt;
    }
    if (!*impl.standaloneReads)
        return std::nullopt;
    return impl.sandbox->CarryGlobals(**impl.standaloneReads);
}

std::unique_ptr<Program> JsEval::Prepare(const ScriptTemplate& script) {
    auto impl = std::make_unique<Program::Impl>(impl_->sandbox, script.pieces);
    // A JsError from compiling is caught in Choose, so such a text fails when it is run.
    impl->Choose(impl_->fastest);
    return std::unique_ptr<Program>(new Program(std::move(impl)));
}

void JsEval::SetFastestFormForTesting(ProgramForm form) {
    // Programs already prepared keep their form.
    impl_->fastest = form;
}

} // namespace JsEvaluator
