/*
 * Writes plotted points as CSV text, either a whole view as a grid or a curve's samples as lines
 * of x and value. Coordinates come from the view job and each value field from the point's state,
 * through the same helper for both layouts. The helpers append only the field itself; commas and
 * line ends belong to the loops.
 */
#include "view_csv.h"

#include "numtext.h"
#include "text_encoding.h"

#include <cmath>

namespace {

// Infinities as numeric readers of CSV read them.
void AppendNumber(std::string& csv, double v) {
    if (std::isinf(v))
        csv += v > 0 ? "inf" : "-inf";
    else
        csv += CALC_Sprintf("%.17g", v);
}

// A text in CSV quotes, its quotes doubled.
void AppendQuoted(std::string& csv, const std::u16string& text) {
    std::u16string quoted = u"\"";
    for (const char16_t c : text) {
        if (c == u'"')
            quoted += u'"';
        quoted += c;
    }
    // Converted in one piece, since a character may span two char16_t units that cannot be encoded
    // apart.
    csv += JsEvaluator::ToUtf8(quoted + u'"');
}

// A point's value as its field.
void AppendOutcome(std::string& csv, const ViewPoints& points, std::size_t index) {
    switch (points.State(index)) {
    case PointState::Value:
        AppendNumber(csv, points.Value(index));
        break;
    case PointState::NotANumber:
        AppendQuoted(csv, points.Text(index));
        break;
    // The caller has already written the comma, so appending nothing leaves an empty field.
    case PointState::Failed:
    case PointState::NotComputed:
        break;
    }
}

} // namespace

std::string GRAPH_ViewCsv(const ViewPoints& points, const ViewJob& job) {
    std::string csv;
    for (int column = 0; column < points.Width(); ++column) {
        csv += ',';
        AppendNumber(csv, CALC_ViewPreludeX(job, column));
    }
    csv += '\n';
    for (int row = 0; row < points.Height(); ++row) {
        AppendNumber(csv, CALC_ViewPreludeY(job, row));
        for (int column = 0; column < points.Width(); ++column) {
            csv += ',';
            AppendOutcome(csv, points, points.Index({column, row}));
        }
        csv += '\n';
    }
    return csv;
}

std::string GRAPH_CurveCsv(const ViewPoints& samples, const ViewJob& lattice) {
    std::string csv = "x,f\n";
    for (int index = 0; index < samples.Width(); ++index) {
        const std::size_t at = static_cast<std::size_t>(index);
        // An uncomputed sample loses its whole line, while a failed one keeps its x and an empty
        // field.
        if (samples.State(at) == PointState::NotComputed)
            continue;
        AppendNumber(csv, CALC_ViewPreludeX(lattice, index));
        csv += ',';
        AppendOutcome(csv, samples, at);
        csv += '\n';
    }
    return csv;
}
