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
    csv += JsEvaluator::ToUtf8(quoted + u'"');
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
            const std::size_t index = points.Index({column, row});
            switch (points.State(index)) {
            case PointState::Value:
                AppendNumber(csv, points.Value(index));
                break;
            case PointState::NotANumber:
                AppendQuoted(csv, points.Text(index));
                break;
            case PointState::Failed:
            case PointState::NotComputed:
                break;
            }
        }
        csv += '\n';
    }
    return csv;
}
