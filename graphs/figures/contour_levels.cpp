#include "contour_levels.h"

#include "double_gap.h"
#include "result_text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

const std::string PROBLEM_FORM = "Give a count from 1 to " + std::to_string(CONTOUR_MOST_LEVELS) +
                                 ", or levels such as -1, 0, 0.5";
const std::string PROBLEM_MISSING = "A level is missing beside a comma";
const std::string PROBLEM_TOO_MANY =
    "At most " + std::to_string(CONTOUR_MOST_LEVELS) + " different levels";

// Powers of ten up to this are exact doubles.
constexpr int EXACT_POWERS = 22;

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A count is digits only; "0" and numbers past the most levels are levels.
std::optional<int> Count(std::u16string_view text) {
    int count = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        count = count * 10 + (c - u'0');
        if (count > CONTOUR_MOST_LEVELS)
            return std::nullopt;
    }
    return count >= 1 ? std::optional<int>(count) : std::nullopt;
}

// Appends the blank-separated numbers of one comma-separated field; false
// when one of them is not a finite number.
bool ReadNumbers(std::u16string_view field, std::vector<double>& levels) {
    while (!field.empty()) {
        std::size_t end = 0;
        while (end < field.size() && !IsBlank(field[end]))
            ++end;
        const ParsedResult number = CALC_ParseResult(field.substr(0, end));
        if (!number.isNumber || !std::isfinite(number.value))
            return false;
        levels.push_back(number.value + 0.0); // -0 is 0
        field = Trimmed(field.substr(end));
    }
    return true;
}

// A step of 1, 2 or 5 times a power of ten, kept as its parts so that its
// multiples are the doubles nearest their decimal values: k * mantissa is
// exact, and one multiplication or division by an exact power of ten rounds
// once.
struct NiceStep {
    int mantissa;
    int exponent;

    double Multiple(double k) const {
        const double digits = k * mantissa;
        if (exponent < 0 && exponent >= -EXACT_POWERS)
            return digits / std::pow(10.0, -exponent);
        return digits * std::pow(10.0, exponent);
    }
    NiceStep Coarser() const {
        switch (mantissa) {
        case 1:
            return {2, exponent};
        case 2:
            return {5, exponent};
        default:
            return {1, exponent + 1};
        }
    }
};

// The multiples k * step of a step within low..high, as first..last.
struct Multiples {
    double first;
    double last;
    double Count() const { return std::max(0.0, last - first + 1); }
};

Multiples MultiplesWithin(NiceStep step, double low, double high) {
    const double size = step.Multiple(1);
    double first = std::ceil(low / size);
    double last = std::floor(high / size);
    // The quotients round; the multiples themselves decide.
    if (step.Multiple(first - 1) >= low)
        --first;
    else if (step.Multiple(first) < low)
        ++first;
    if (step.Multiple(last + 1) <= high)
        ++last;
    else if (step.Multiple(last) > high)
        --last;
    return {first, last};
}

// Counted in integers: a double factor would stop moving on past 2^53.
std::vector<double> LevelsAt(NiceStep step, double first, int count, double low, double high) {
    std::vector<double> levels;
    for (int k = 0; k < count; ++k) {
        const double level = step.Multiple(first + k);
        // Beyond exact integers two multiples can round to one double.
        if (level >= low && level <= high && (levels.empty() || level > levels.back()))
            levels.push_back(level);
    }
    return levels;
}

// The finest step whose multiples within low..high are different doubles.
NiceStep FinestApart(double low, double high) {
    const double gap = CALC_DoubleGap(low, high);
    NiceStep step{1, static_cast<int>(std::floor(std::log10(gap)))};
    while (step.Multiple(1) < gap)
        step = step.Coarser();
    return step;
}

std::vector<double> NiceLevels(int most, double low, double high) {
    if (!(low < high) || !std::isfinite(low) || !std::isfinite(high))
        return {};
    const double width = std::min(high - low, DBL_MAX);
    // A step finer than the answer, with about ten times too many multiples,
    // unless the doubles of the range allow none that fine.
    NiceStep step{1, static_cast<int>(std::floor(std::log10(width / most))) - 1};
    if (const NiceStep finest = FinestApart(low, high); finest.Multiple(1) > step.Multiple(1))
        step = finest;
    Multiples multiples = MultiplesWithin(step, low, high);
    // Raised that far, the step has no finer one to fall back on.
    if (multiples.Count() <= most)
        return LevelsAt(step, multiples.first, static_cast<int>(multiples.Count()), low, high);
    for (;;) {
        const NiceStep coarser = step.Coarser();
        if (!std::isfinite(coarser.Multiple(1)) || !(step.Multiple(1) > 0))
            return {};
        const Multiples within = MultiplesWithin(coarser, low, high);
        if (within.Count() > most) {
            step = coarser;
            multiples = within;
            continue;
        }
        if (within.Count() >= 1)
            return LevelsAt(coarser, within.first, static_cast<int>(within.Count()), low, high);
        // A narrow range between two multiples of the coarser step: the
        // finer step's multiples nearest its middle.
        const double middle = (low / 2 + high / 2) / step.Multiple(1);
        const double first =
            std::max(multiples.first,
                     std::min(std::round(middle - (most - 1) / 2.0), multiples.last - most + 1));
        return LevelsAt(step, first, most, low, high);
    }
}

} // namespace

Expected<ContourRequest, std::string> GRAPH_ParseContours(std::u16string_view text) {
    text = Trimmed(text);
    if (text.empty())
        return ContourRequest{};
    if (const std::optional<int> count = Count(text))
        return ContourRequest{*count, {}};
    std::vector<double> levels;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(u',', start);
        const std::u16string_view field = Trimmed(
            text.substr(start, comma == std::u16string_view::npos ? text.npos : comma - start));
        if (field.empty())
            return Unexpected(PROBLEM_MISSING);
        if (!ReadNumbers(field, levels))
            return Unexpected(PROBLEM_FORM);
        if (comma == std::u16string_view::npos)
            break;
        start = comma + 1;
    }
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    if (levels.size() > static_cast<std::size_t>(CONTOUR_MOST_LEVELS))
        return Unexpected(PROBLEM_TOO_MANY);
    return ContourRequest{0, std::move(levels)};
}

std::vector<double> GRAPH_ContourLevels(const ContourRequest& request, double low, double high) {
    if (request.count > 0)
        return NiceLevels(request.count, low, high);
    return request.levels;
}
