#include "figure.h"

#include "figure_canvas.h"
#include "scale_ticks.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int TICK_LENGTH = 5;
constexpr int LABEL_SPACE = 3;
constexpr QRgb INK = qRgb(0, 0, 0);
constexpr QRgb FRAME = qRgb(96, 96, 96);

struct LegendEntry {
    const char* text;
    QRgb colour; // the pattern where 0
};
constexpr std::array LEGEND{
    LegendEntry{"failed", COLOUR_FAILED},
    LegendEntry{"not a number", COLOUR_NOT_A_NUMBER},
    LegendEntry{"not computed", 0},
};

double Widest(const std::vector<Tick>& ticks, const QFontMetricsF& metrics) {
    double widest = 0;
    for (const Tick& tick : ticks)
        widest = std::max(widest, metrics.horizontalAdvance(tick.label));
    return widest;
}

int Ceil(double v) {
    return static_cast<int>(std::ceil(v));
}

// The pixel along `length` pixels from `start` at which a value sits: the
// first pixel's centre stands for `from`, the last one's for `to`.
double Along(double value, double from, double to, int start, int length) {
    return start + 0.5 + (value - from) / (to - from) * (length - 1);
}

bool Within(double value, const ColourScale& scale) {
    return value >= scale.low && value <= scale.high;
}

// The row of the bar at which a value sits, from the high end at the top,
// placed by the scale's transform. A scale without width places every value
// in the middle, as its colours do.
int BarRow(double value, const ColourScale& scale, const QRect& bar) {
    const ScaleTransform axis = scale.Transform();
    const double row = Along(axis.Forward(value), axis.Forward(scale.high), axis.Forward(scale.low),
                             bar.top(), bar.height());
    return static_cast<int>(std::floor(std::isfinite(row) ? row : bar.top() + bar.height() / 2.0));
}

// A triangle in the end's colour, framed, its base on the bar's frame and its
// apex away from the bar: one row of pixels at a time, so that pixels and
// vectors draw the same.
void DrawPointedEnd(FigureCanvas& canvas, const QRect& place, bool up, QRgb colour) {
    const double middle = place.left() + place.width() / 2.0;
    for (int k = 0; k < place.height(); ++k) {
        // Row k from the base.
        const int y = up ? place.bottom() - k : place.top() + k;
        const double half = place.width() / 2.0 * (1 - (k + 0.5) / place.height());
        const int left = static_cast<int>(std::floor(middle - half));
        const int right = std::max(left, static_cast<int>(std::ceil(middle + half)) - 1);
        canvas.Fill(QRect(QPoint(left, y), QPoint(right, y)), colour);
        canvas.Fill(QRect(left, y, 1, 1), FRAME);
        canvas.Fill(QRect(right, y, 1, 1), FRAME);
    }
}

void DrawLegend(FigureCanvas& canvas, const QRect& area, int line) {
    const int swatch = line - 4;
    for (std::size_t k = 0; k < LEGEND.size(); ++k) {
        const int top = area.top() + static_cast<int>(k) * line;
        const QRect box(area.left(), top + 2, swatch, swatch);
        if (LEGEND[k].colour != 0) {
            canvas.Fill(box, LEGEND[k].colour);
        } else {
            QImage pattern(box.size(), QImage::Format_ARGB32);
            for (int y = 0; y < pattern.height(); ++y) {
                for (int x = 0; x < pattern.width(); ++x)
                    pattern.setPixel(x, y, GRAPH_NotComputedColour(x, y));
            }
            canvas.Image(box, pattern);
        }
        canvas.Text(QRect(box.right() + 1 + LABEL_SPACE, top, area.width(), line),
                    Qt::AlignLeft | Qt::AlignVCenter, QLatin1String(LEGEND[k].text), INK);
    }
}

// A label beside the bar, its mark at the height of its value.
struct BarLabel {
    int mark;
    int y;
    QString text;
};

// The levels whose labels found no room on the map are listed beside the
// bar from the top, each at its mark or just below the one before, and
// before the ticks: a tick label they would overlap is left out. A list
// that would run past the bar is cut short there.
std::vector<BarLabel> BarLabels(const FigureLayout& layout, const FigurePlan& plan, int line) {
    const ColourScale& scale = *plan.scale;
    const QRect& bar = layout.bar;
    const auto at = [&](double value) { return BarRow(value, scale, bar); };
    std::vector<BarLabel> listed;
    for (auto contour = plan.contours.rbegin(); contour != plan.contours.rend(); ++contour) {
        if (contour->labelBox || !Within(contour->level, scale))
            continue;
        const int mark = at(contour->level);
        const int y = listed.empty() ? mark : std::max(mark, listed.back().y + line);
        if (y > bar.bottom() + line / 2)
            break;
        listed.push_back({mark, y, contour->label});
    }
    std::vector<BarLabel> labels = listed;
    for (const Tick& tick : layout.barTicks) {
        const int y = at(tick.value);
        const bool free = std::none_of(listed.begin(), listed.end(), [&](const BarLabel& level) {
            return std::abs(level.y - y) < line;
        });
        if (free)
            labels.push_back({y, y, tick.label});
    }
    return labels;
}

void DrawBar(FigureCanvas& canvas, const FigureLayout& layout, const FigurePlan& plan) {
    const ColourScale& scale = *plan.scale;
    const QRect& bar = layout.bar;
    QImage colours(1, std::max(bar.height(), 1), QImage::Format_ARGB32);
    const ScaleTransform axis = scale.Transform();
    const double low = axis.Forward(scale.low);
    const double high = axis.Forward(scale.high);
    for (int y = 0; y < colours.height(); ++y) {
        const double t = colours.height() > 1 ? 1.0 - double(y) / (colours.height() - 1) : 0.5;
        const double value =
            plan.constant ? plan.constant->value : axis.Inverse(low + t * (high - low));
        colours.setPixel(0, y, GRAPH_Colour(scale, value));
    }
    canvas.Image(bar, colours);
    if (plan.beyond.high)
        DrawPointedEnd(canvas, layout.highEnd, true, GRAPH_Colour(scale, HUGE_VAL));
    if (plan.beyond.low)
        DrawPointedEnd(canvas, layout.lowEnd, false, GRAPH_Colour(scale, -HUGE_VAL));
    for (const FigureContour& contour : plan.contours) {
        if (!Within(contour.level, scale))
            continue;
        const int y = BarRow(contour.level, scale, bar);
        canvas.Line({bar.left(), y}, {bar.right(), y}, CONTOUR_INK);
    }
    canvas.Frame(bar.adjusted(-1, -1, 1, 1), FRAME);
    const int line = Ceil(QFontMetricsF(canvas.Font()).height());
    for (const BarLabel& label : BarLabels(layout, plan, line)) {
        canvas.Line({bar.right() + 1, label.mark}, {bar.right() + TICK_LENGTH, label.mark}, INK);
        canvas.Text(QRect(bar.right() + TICK_LENGTH + LABEL_SPACE, label.y - line / 2, 1000, line),
                    Qt::AlignLeft | Qt::AlignVCenter, label.text, INK);
    }
}

void DrawAxes(FigureCanvas& canvas, const FigureLayout& layout, const ViewRanges& view) {
    const QRect& map = layout.map;
    canvas.Frame(map.adjusted(-1, -1, 1, 1), FRAME);
    const QFontMetricsF metrics(canvas.Font());
    const int line = Ceil(metrics.height());
    for (const Tick& tick : layout.xTicks) {
        const int x = static_cast<int>(
            std::floor(Along(tick.value, view.x.from, view.x.to, map.left(), map.width())));
        canvas.Line({x, map.bottom() + 1}, {x, map.bottom() + TICK_LENGTH}, INK);
        const int width = Ceil(metrics.horizontalAdvance(tick.label)) + 2;
        canvas.Text(QRect(x - width / 2, map.bottom() + TICK_LENGTH + 1, width, line),
                    Qt::AlignCenter, tick.label, INK);
    }
    for (const Tick& tick : layout.yTicks) {
        const int y = static_cast<int>(
            std::floor(Along(tick.value, view.y.to, view.y.from, map.top(), map.height())));
        canvas.Line({map.left() - TICK_LENGTH, y}, {map.left() - 2, y}, INK);
        const int right = map.left() - TICK_LENGTH - LABEL_SPACE;
        canvas.Text(QRect(0, y - line / 2, right, line), Qt::AlignRight | Qt::AlignVCenter,
                    tick.label, INK);
    }
}

} // namespace

QString GRAPH_BarCaption(bool folded) {
    return folded ? QStringLiteral("tanh(f), folded") : QStringLiteral("f");
}

namespace {

// The right column holds the bar with its labels, or the legend, whichever
// is wider; labels as wide as this one fit.
const QString WIDE_BAR_LABEL = QStringLiteral("-0.000000e+000");

struct Metrics {
    QFontMetricsF font;
    int line;
    int pad;
};

Metrics MeasureFont(const QFont& font) {
    const QFontMetricsF metrics(font);
    const int line = Ceil(metrics.height());
    return {metrics, line, line / 2};
}

int PointedEndHeight(const Metrics& m) {
    return std::max(m.line * 2 / 3, 3);
}

int RightColumnWidth(const Metrics& m, bool folded) {
    double legendWidth = 0;
    for (const LegendEntry& entry : LEGEND)
        legendWidth = std::max(legendWidth, m.font.horizontalAdvance(QLatin1String(entry.text)));
    return std::max(
        {m.line + TICK_LENGTH + LABEL_SPACE + Ceil(m.font.horizontalAdvance(WIDE_BAR_LABEL)),
         m.line + LABEL_SPACE + Ceil(legendWidth),
         Ceil(m.font.horizontalAdvance(GRAPH_BarCaption(folded)))});
}

} // namespace

FigureLayout GRAPH_LayoutFigure(QSize size, const FigurePlan& plan, const QFont& font) {
    const Metrics m = MeasureFont(font);
    const int mapTop = m.pad / 2 + m.line + m.pad;
    const int mapBottom = size.height() - (TICK_LENGTH + m.line + m.pad);
    const int mapHeight = std::max(mapBottom - mapTop, 1);
    const std::vector<Tick> yTicks =
        GRAPH_Ticks(plan.view.y.from, plan.view.y.to, mapHeight, m.font, TickLayout::Stacked);
    const int left = m.pad + Ceil(Widest(yTicks, m.font)) + LABEL_SPACE + TICK_LENGTH;
    const int right = size.width() - m.pad - RightColumnWidth(m, plan.folded) - 2 * m.pad;
    return GRAPH_LayoutFigureAround(QRect(left, mapTop, std::max(right - left, 1), mapHeight), size,
                                    plan, font);
}

FigureLayout GRAPH_LayoutFigureForMap(QSize map, const FigurePlan& plan, const QFont& font) {
    const Metrics m = MeasureFont(font);
    const int mapTop = m.pad / 2 + m.line + m.pad;
    const std::vector<Tick> yTicks =
        GRAPH_Ticks(plan.view.y.from, plan.view.y.to, map.height(), m.font, TickLayout::Stacked);
    const int left = m.pad + Ceil(Widest(yTicks, m.font)) + LABEL_SPACE + TICK_LENGTH;
    // A file has room for a constant's label of all its digits.
    int column = RightColumnWidth(m, plan.folded);
    if (plan.constant)
        column = std::max(column, m.line + TICK_LENGTH + LABEL_SPACE +
                                      Ceil(m.font.horizontalAdvance(plan.constant->label)));
    const QSize size(left + map.width() + 3 * m.pad + column,
                     mapTop + map.height() + TICK_LENGTH + m.line + m.pad);
    return GRAPH_LayoutFigureAround(QRect(QPoint(left, mapTop), map), size, plan, font);
}

FigureLayout GRAPH_LayoutFigureAround(QRect map, QSize size, const FigurePlan& plan,
                                      const QFont& font) {
    const Metrics m = MeasureFont(font);
    FigureLayout layout;
    layout.whole = size;
    layout.map = map;
    layout.title = QRect(m.pad, m.pad / 2, std::max(size.width() - 2 * m.pad, 1), m.line);
    layout.yTicks =
        GRAPH_Ticks(plan.view.y.from, plan.view.y.to, map.height(), m.font, TickLayout::Stacked);
    layout.xTicks =
        GRAPH_Ticks(plan.view.x.from, plan.view.x.to, map.width(), m.font, TickLayout::SideBySide);
    const int legendHeight = static_cast<int>(LEGEND.size()) * m.line;
    const int columnLeft = map.right() + 1 + 2 * m.pad;
    const int columnWidth = RightColumnWidth(m, plan.folded);
    layout.caption = QRect(columnLeft, map.top(), columnWidth, m.line);
    // The pointed ends have their places whether drawn or not, so that the
    // bar stays put while the values come in.
    const int point = PointedEndHeight(m);
    const int barTop = map.top() + m.line + LABEL_SPACE + point;
    const int barHeight =
        std::max(map.height() - (m.line + LABEL_SPACE) - legendHeight - m.pad - 2 * point, 1);
    layout.bar = QRect(columnLeft, barTop, m.line, barHeight);
    // Beyond the bar's frame, and as wide as it.
    layout.highEnd = QRect(columnLeft - 1, barTop - 1 - point, m.line + 2, point);
    layout.lowEnd = QRect(columnLeft - 1, layout.bar.bottom() + 2, m.line + 2, point);
    if (plan.constant)
        layout.barTicks = {*plan.constant};
    else if (plan.scale)
        layout.barTicks = GRAPH_ScaleTicks(*plan.scale, barHeight, m.font);
    layout.legend =
        QRect(columnLeft, layout.bar.bottom() + 1 + point + m.pad, columnWidth, legendHeight);
    return layout;
}

void GRAPH_DrawFigure(FigureCanvas& canvas, const FigureLayout& layout, const FigurePlan& plan) {
    const QFontMetricsF metrics(canvas.Font());
    canvas.Text(layout.title, Qt::AlignHCenter | Qt::AlignVCenter,
                metrics.elidedText(plan.title, Qt::ElideRight, layout.title.width()), INK);
    DrawAxes(canvas, layout, plan.view);
    canvas.Text(layout.caption, Qt::AlignLeft | Qt::AlignVCenter, GRAPH_BarCaption(plan.folded),
                INK);
    if (plan.scale)
        DrawBar(canvas, layout, plan);
    DrawLegend(canvas, layout.legend, Ceil(metrics.height()));
}
