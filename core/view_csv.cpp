/*
 * Writes a view as CSV: a header line of x positions, then a line per row with its y position and
 * results. The job must be the one the points belong to, since the loops take their size from the
 * points but the positions from the job.
 */
#include "view_csv.h"

#include "numtext.h"

namespace {

// Seventeen significant digits are enough to read back the same double; 0.1 is written as
// 0.10000000000000001.
void AppendNumber(std::string& csv, double v) {
    csv += CALC_Sprintf("%.17g", v);
}

// Expects no surrogates, which AppendQuoted has already joined or replaced. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A text in CSV quotes, its quotes doubled, as UTF-8; a lone surrogate
// becomes U+FFFD.
void AppendQuoted(std::string& csv, const std::u16string& text) {
    csv += '"';
    for (std::size_t k = 0; k < text.size(); ++k) {
        char32_t c = text[k];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        // A pair joins into one code point and ++k consumes its second half: D83D DE00 gives
        // 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (high && k + 1 < text.size() && text[k + 1] >= 0xDC00 && text[k + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++k] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        if (c == U'"')
            csv += '"';
        AppendUtf8(csv, c);
    }
    csv += '"';
}

} // namespace

std::string CALC_ViewCsv(const ViewPoints& points, const ViewJob& job) {
    std::string csv;
    for (int column = 0; column < points.Width(); ++column) {
        // A comma before each x leaves the first field empty, above the column of y positions.
        csv += ',';
        AppendNumber(csv, CALC_ViewX(job, column));
    }
    csv += '\n';
    for (int row = 0; row < points.Height(); ++row) {
        AppendNumber(csv, CALC_ViewY(job, row));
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
            // Leaves the field empty; its comma is already written, so later columns stay aligned.
            case PointState::Failed:
            case PointState::NotComputed:
                break;
            }
        }
        csv += '\n';
    }
    return csv;
}
