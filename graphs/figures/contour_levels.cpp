#include "contour_levels.h"

#include "double_gap.h"
#include "result_text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <utility>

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

// The multiples strictly between low and high: one at an end only draws
// along the border.
Multiples MultiplesInside(NiceStep step, double low, double high) {
    Multiples multiples = MultiplesWithin(step, low, high);
    if (multiples.Count() > 0 && step.Multiple(multiples.first) <= low)
        ++multiples.first;
    if (multiples.Count() > 0 && step.Multiple(multiples.last) >= high)
        --multiples.last;
    return multiples;
}

// Counted in integers: a double factor would stop moving on past 2^53.
std::vector<double> LevelsAt(NiceStep step, Multiples multiples, double low, double high) {
    std::vector<double> levels;
    const auto count = static_cast<long long>(multiples.Count());
    for (long long k = 0; k < count; ++k) {
        const double level = step.Multiple(multiples.first + static_cast<double>(k));
        // Beyond exact integers two multiples can round to one double.
        if (level > low && level < high && (levels.empty() || level > levels.back()))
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

// From a step with about ten times too many multiples, each coarser one in
// turn: past the range's width a step has at most one multiple inside, and
// past its largest magnitude none but zero, so none further comes nearer.
std::vector<double> NiceLevels(int wanted, double low, double high) {
    if (!(low < high) || !std::isfinite(low) || !std::isfinite(high))
        return {};
    const double width = std::min(high - low, DBL_MAX);
    const double reach = std::max(std::fabs(low), std::fabs(high));
    NiceStep step{1, static_cast<int>(std::floor(std::log10(width / wanted))) - 1};
    if (const NiceStep finest = FinestApart(low, high); finest.Multiple(1) > step.Multiple(1))
        step = finest;
    std::optional<std::pair<NiceStep, Multiples>> best;
    double bestDistance = 0;
    for (;; step = step.Coarser()) {
        const double size = step.Multiple(1);
        if (!std::isfinite(size) || !(size > 0))
            break;
        const Multiples inside = MultiplesInside(step, low, high);
        const double count = inside.Count();
        const double distance = std::fabs(count - wanted);
        if (count >= 1 && (!best || distance < bestDistance ||
                           (distance == bestDistance && count < best->second.Count()))) {
            best.emplace(step, inside);
            bestDistance = distance;
        }
        if (size > width && size > reach)
            break;
    }
    if (!best)
        return {};
    return LevelsAt(best->first, best->second, low, high);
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
