#include "JsEval.h"

#include "JsEvalImpl.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string_view>
#include <utility>

namespace JsEvaluator {

namespace {

// Words through which a script could see source positions.
constexpr std::array<std::u16string_view, 3> kPositionWords{u"stack", u"lineNumber",
                                                            u"columnNumber"};
// A tagged template gets the same strings object at every run of one
// compiled script, but a new one from every full script.
constexpr char16_t kTemplateQuote = u'`';
// The names standing for the numbers of the prelude start with these
// letters, which neither text may contain.
constexpr char16_t kMarkX = u'\u02B0';
constexpr char16_t kMarkY = u'\u02B2';
// "%.10f" writes at least "0.0000000000" for a finite number.
constexpr std::size_t kShortestNumberText = 12;

bool Contains(std::u16string_view text, std::u16string_view part) {
    return text.find(part) != std::u16string_view::npos;
}

bool MayReveal(std::u16string_view text) {
    for (const std::u16string_view word : kPositionWords) {
        if (Contains(text, word))
            return true;
    }
    for (const char16_t c : {kTemplateQuote, kMarkX, kMarkY}) {
        if (text.find(c) != std::u16string_view::npos)
            return true;
    }
    return false;
}

// A name no script can guess: the mark, then random letters and digits, as
// long as the shortest number text.
std::u16string SecretName(char16_t mark, std::mt19937_64& random) {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::u16string name(1, mark);
    while (name.size() < kShortestNumberText)
        name += static_cast<char16_t>(kAlphabet[pick(random)]);
    return name;
}

// The length of the "%.10f" text of a finite value, without formatting it
// where the rounding to ten decimals cannot carry into a new digit.
std::size_t NumberTextLength(double value) {
    constexpr int kDecimals = 10;
    const double magnitude = std::fabs(value);
    if (magnitude < 1e15) {
        std::size_t digits = 1;
        double next = 10;
        while (magnitude >= next) {
            ++digits;
            next *= 10;
        }
        if (next - magnitude > 1e-9)
            return (std::signbit(value) ? 1 : 0) + digits + 1 + kDecimals;
    }
    return static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.10f", value));
}

} // namespace

struct PreparedSweep::Impl {
    using Lengths = std::pair<std::size_t, std::size_t>;

    std::shared_ptr<detail::Sandbox> sandbox;
    std::u16string library;
    std::u16string expression;
    std::u16string nameX;
    std::u16string nameY;
    std::map<Lengths, std::shared_ptr<const detail::CompiledScript>> scripts;

    // Padded to the length of the number it stands for, so that every
    // source position equals that of the full script.
    static std::u16string Name(const std::u16string& shortest, std::size_t length) {
        return shortest + std::u16string(length - shortest.size(), u'_');
    }

    const detail::CompiledScript& Script(Lengths lengths) {
        auto found = scripts.find(lengths);
        if (found == scripts.end()) {
            const std::u16string x = Name(nameX, lengths.first);
            const std::u16string y = Name(nameY, lengths.second);
            const std::u16string text =
                library + u";var x=" + x + u"; var y=" + y + u";" + expression;
            found = scripts.emplace(lengths, sandbox->Compile(text, {x, y})).first;
        }
        return *found->second;
    }

    // The library must end in ordinary code: followed by ";" it compiles,
    // followed by ";)" it does not (no open comment, string, template or
    // regular expression swallows the prelude).
    bool ReadsLikeFullScript() const {
        return !MayReveal(library) && !MayReveal(expression) && sandbox->Compiles(library + u";") &&
               !sandbox->Compiles(library + u";)");
    }
};

std::unique_ptr<PreparedSweep> JsEval::Prepare(const std::u16string& library,
                                               const std::u16string& expression) {
    std::random_device seed;
    std::mt19937_64 random((std::uint64_t{seed()} << 32) ^ seed());
    auto impl =
        std::make_unique<PreparedSweep::Impl>(PreparedSweep::Impl{impl_->sandbox,
                                                                  library,
                                                                  expression,
                                                                  SecretName(kMarkX, random),
                                                                  SecretName(kMarkY, random),
                                                                  {}});
    if (!impl->ReadsLikeFullScript())
        return nullptr;
    try {
        impl->Script({kShortestNumberText, kShortestNumberText});
    } catch (const JsError&) {
        return nullptr; // every full script fails the same way
    }
    return std::unique_ptr<PreparedSweep>(new PreparedSweep(std::move(impl)));
}

PreparedSweep::PreparedSweep(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

PreparedSweep::~PreparedSweep() = default;

std::u16string PreparedSweep::Run(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y))
        throw JsError(u"RangeError: a sweep position is not a finite number");
    const std::pair lengths{NumberTextLength(x), NumberTextLength(y)};
    const std::array values{x, y};
    return impl_->sandbox->Run(impl_->Script(lengths), values);
}

} // namespace JsEvaluator
