#include "figure.h"

#include "figure_canvas.h"
#include "scale_ticks.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int TICK_LENGTH = 5;
constexpr int LABEL_SPACE = 3;

struct LegendEntry {
    const char* text;
    QRgb colour; // the pattern where 0
};
// The row order here is the order on screen, and both the legend's height and the column's width
// follow from this table. A colour of 0 can mark the pattern because qRgb sets full alpha, so no
// colour it makes is 0.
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

// Rounds up, so that a box sized from a fractional text measure is never narrower or lower than
// the text.
int Ceil(double v) {
    return static_cast<int>(std::ceil(v));
}

// The pixel along `length` pixels from `start` at which a value sits: the
// first pixel's centre stands for `from`, the last one's for `to`.
double Along(double value, double from, double to, int start, int length) {
    // From 0 to 10 over 11 pixels starting at 100, the value 0 gives 100.5 and 10 gives 110.5,
    // which callers floor to pixels 100 and 110. Passing the larger end as `from` turns the axis
    // round; equal ends divide by zero.
    return start + 0.5 + (value - from) / (to - from) * (length - 1);
}

// Both ends count as inside; a NaN fails the comparisons and is outside.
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
        canvas.Fill(QRect(left, y, 1, 1), FIGURE_FRAME);
        canvas.Fill(QRect(right, y, 1, 1), FIGURE_FRAME);
    }
}

// Whether the plan's picture holds points of the kind of a legend entry.
bool Present(const FigureLegend& legend, std::size_t entry) {
    const std::array present{legend.failed, legend.notANumber, legend.notComputed};
    return present[entry];
}

// The entries of the kinds present, from the top of the legend's room.
void DrawLegend(FigureCanvas& canvas, const QRect& area, int line, const FigureLegend& legend) {
    const int swatch = line - 4;
    int top = area.top();
    for (std::size_t k = 0; k < LEGEND.size(); ++k) {
        if (!Present(legend, k))
            continue;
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
        const int textLeft = box.right() + 1 + LABEL_SPACE;
        canvas.Text(QRect(textLeft, top, area.right() + 1 - textLeft, line),
                    Qt::AlignLeft | Qt::AlignVCenter, QLatin1String(LEGEND[k].text), FIGURE_INK);
        top += line;
    }
}

// A label beside the bar, its mark at the height of its value.
struct BarLabel {
    // The row of the value itself; `y` is the row the text is centred on, which can be lower when
    // labels are pushed apart.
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
    // Walking backwards meets the marks from the top down when the contours' levels ascend.
    for (auto contour = plan.contours.rbegin(); contour != plan.contours.rend(); ++contour) {
        if (contour->labelBox || !Within(contour->level, scale))
            continue;
        const int mark = at(contour->level);
        // With a line of 14, marks at 50, 55 and 90 put the texts at 50, 64 and 90: the second is
        // pushed down, the third has room at its own mark.
        const int y = listed.empty() ? mark : std::max(mark, listed.back().y + line);
        // Past this row the text's box would start below the bar. Stopping is enough, since a
        // later, lower mark would end up there too.
        if (y > bar.bottom() + line / 2)
            break;
        listed.push_back({mark, y, contour->label});
    }
    std::vector<BarLabel> labels = listed;
    for (const Tick& tick : layout.barTicks) {
        const int y = at(tick.value);
        // Ticks are tested against the listed levels only, not against each other. A distance of
        // exactly one line is free, as the two boxes then just touch.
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
    canvas.Frame(bar.adjusted(-1, -1, 1, 1), FIGURE_FRAME);
    const int line = Ceil(QFontMetricsF(canvas.Font()).height());
    const int textLeft = bar.right() + TICK_LENGTH + LABEL_SPACE;
    for (const BarLabel& label : BarLabels(layout, plan, line)) {
        canvas.Line({bar.right() + 1, label.mark}, {bar.right() + TICK_LENGTH, label.mark},
                    FIGURE_INK);
        canvas.Text(QRect(textLeft, label.y - line / 2, layout.column.right() + 1 - textLeft, line),
                    Qt::AlignLeft | Qt::AlignVCenter, label.text, FIGURE_INK);
    }
}

// The vertical axis holds y, or a curve's values f.
QString VerticalName(const FigurePlan& plan) {
    return plan.curve ? QStringLiteral("f") : QStringLiteral("y");
}

void DrawAxes(FigureCanvas& canvas, const FigureLayout& layout, const FigurePlan& plan) {
    const ViewRanges& view = plan.view;
    const QRect& map = layout.map;
    canvas.Frame(map.adjusted(-1, -1, 1, 1), FIGURE_FRAME);
    const QFontMetricsF metrics(canvas.Font());
    const int line = Ceil(metrics.height());
    for (const Tick& tick : layout.xTicks) {
        const int x = static_cast<int>(
            std::floor(Along(tick.value, view.x.from, view.x.to, map.left(), map.width())));
        canvas.Line({x, map.bottom() + 1}, {x, map.bottom() + TICK_LENGTH}, FIGURE_INK);
        const int width = Ceil(metrics.horizontalAdvance(tick.label)) + 2;
        canvas.Text(QRect(x - width / 2, map.bottom() + TICK_LENGTH + 1, width, line),
                    Qt::AlignCenter, tick.label, FIGURE_INK);
    }
    const int labelsLeft = layout.yName.right() + 1;
    const int labelsRight = map.left() - TICK_LENGTH - LABEL_SPACE;
    for (const Tick& tick : layout.yTicks) {
        const int y = static_cast<int>(
            std::floor(Along(tick.value, view.y.to, view.y.from, map.top(), map.height())));
        canvas.Line({map.left() - TICK_LENGTH, y}, {map.left() - 2, y}, FIGURE_INK);
        canvas.Text(QRect(labelsLeft, y - line / 2, labelsRight - labelsLeft, line),
                    Qt::AlignRight | Qt::AlignVCenter, tick.label, FIGURE_INK);
    }
    canvas.Text(layout.xName, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("x"), FIGURE_INK);
    canvas.Text(layout.yName, Qt::AlignLeft | Qt::AlignVCenter, VerticalName(plan), FIGURE_INK);
}

} // namespace

QString GRAPH_BarCaption(bool folded) {
    return folded ? QStringLiteral("tanh(f), folded") : QStringLiteral("f");
}

namespace {

// The column is never narrower than bar labels such as this one need.
const QString USUAL_BAR_LABEL = QStringLiteral("-0.00000e-00");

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

int MapTop(const Metrics& m) {
    return m.pad / 2 + m.line + m.pad;
}

// Below the map: the x axis's ticks and labels, its name and a margin.
int BelowMap(const Metrics& m) {
    return TICK_LENGTH + 2 * m.line + m.pad;
}

int Width(const Metrics& m, const QString& text) {
    return Ceil(m.font.horizontalAdvance(text));
}

// Left of the map: the name y, the y axis's labels and its ticks. Where a
// curve's values come in after its map is placed, `usual` keeps the room of
// usual labels.
int LeftOfMap(const Metrics& m, const FigurePlan& plan, int mapHeight, bool usual = false) {
    const ViewRanges& view = plan.view;
    const std::vector<Tick> yTicks =
        GRAPH_Ticks(view.y.from, view.y.to, mapHeight, m.font, TickLayout::Stacked);
    double labels = Widest(yTicks, m.font);
    if (plan.curve && usual)
        labels = std::max(labels, m.font.horizontalAdvance(USUAL_BAR_LABEL));
    return m.pad + Width(m, VerticalName(plan)) + m.pad / 2 + Ceil(labels) + LABEL_SPACE +
           TICK_LENGTH;
}

// How far the x axis's labels may reach past either end of the map: half
// of the widest, for a tick at the end.
int XLabelsReach(const Metrics& m, const ViewRanges& view, int mapWidth) {
    const std::vector<Tick> xTicks =
        GRAPH_Ticks(view.x.from, view.x.to, mapWidth, m.font, TickLayout::SideBySide);
    return xTicks.empty() ? 0 : (Ceil(Widest(xTicks, m.font)) + 2) / 2 + 1 + m.pad / 2;
}

int PointedEndHeight(const Metrics& m) {
    return std::max(m.line * 2 / 3, 3);
}

// The bar leaves room below it for every entry of the legend, and above and
// below it for its pointed ends.
int BarHeight(const Metrics& m, int mapHeight) {
    const int legend = static_cast<int>(LEGEND.size()) * m.line + m.pad;
    return std::max(mapHeight - (m.line + LABEL_SPACE) - legend - 2 * PointedEndHeight(m), 1);
}

std::vector<Tick> BarTicks(const Metrics& m, const FigurePlan& plan, int barHeight) {
    if (plan.constant)
        return {*plan.constant};
    if (plan.scale)
        return GRAPH_ScaleTicks(*plan.scale, barHeight, m.font);
    return {};
}

// The widest text beside the bar: its ticks' labels and those of the levels
// listed there.
double WidestBarLabel(const Metrics& m, const FigurePlan& plan, int barHeight) {
    double widest = Widest(BarTicks(m, plan, barHeight), m.font);
    if (plan.scale) {
        for (const FigureContour& contour : plan.contours) {
            if (!contour.labelBox && Within(contour.level, *plan.scale))
                widest = std::max(widest, m.font.horizontalAdvance(contour.label));
        }
    }
    return widest;
}

int ColumnWidth(const Metrics& m, int mapHeight, const FigurePlan& plan) {
    int width = std::max(m.line + TICK_LENGTH + LABEL_SPACE + Width(m, USUAL_BAR_LABEL),
                         Width(m, GRAPH_BarCaption(plan.folded)));
    if (plan.scale)
        width = std::max(width, m.line + TICK_LENGTH + LABEL_SPACE +
                                    Ceil(WidestBarLabel(m, plan, BarHeight(m, mapHeight))));
    for (const LegendEntry& entry : LEGEND)
        width = std::max(width, m.line + LABEL_SPACE + Width(m, QLatin1String(entry.text)));
    return width;
}

} // namespace

int GRAPH_FigureColumn(int mapHeight, const FigurePlan& plan, const QFont& font) {
    return ColumnWidth(MeasureFont(font), mapHeight, plan);
}

// The map's width and the labels of the x axis depend on each other: the
// narrower map a wider margin leaves has labels no wider, so the margins
// settle within a few rounds.
FigureLayout GRAPH_LayoutFigure(QSize size, const FigurePlan& plan, const QFont& font,
                                int leastColumn) {
    const Metrics m = MeasureFont(font);
    const int mapTop = MapTop(m);
    const int mapHeight = std::max(size.height() - BelowMap(m) - mapTop, 1);
    const int column = std::max(leastColumn, ColumnWidth(m, mapHeight, plan));
    const int leftOfMap = LeftOfMap(m, plan, mapHeight, true);
    const int rightOfMap = 3 * m.pad + column;
    int left = leftOfMap;
    int right = rightOfMap;
    for (int round = 0; round < 4; ++round) {
        const int reach = XLabelsReach(m, plan.view, std::max(size.width() - left - right, 1));
        if (left >= reach && right >= reach)
            break;
        left = std::max(leftOfMap, reach);
        right = std::max(rightOfMap, reach);
    }
    const QRect map(left, mapTop, std::max(size.width() - left - right, 1), mapHeight);
    return GRAPH_LayoutFigureAround(map, size, plan, font, column);
}

FigureLayout GRAPH_LayoutFigureForMap(QSize map, const FigurePlan& plan, const QFont& font,
                                      int leastColumn) {
    const Metrics m = MeasureFont(font);
    const int mapTop = MapTop(m);
    const int column = std::max(leastColumn, ColumnWidth(m, map.height(), plan));
    const int reach = XLabelsReach(m, plan.view, map.width());
    const int left = std::max(LeftOfMap(m, plan, map.height()), reach);
    const int right = std::max(3 * m.pad + column, reach);
    const QSize size(left + map.width() + right, mapTop + map.height() + BelowMap(m));
    return GRAPH_LayoutFigureAround(QRect(QPoint(left, mapTop), map), size, plan, font, column);
}

FigureLayout GRAPH_LayoutFigureAround(QRect map, QSize size, const FigurePlan& plan,
                                      const QFont& font, int leastColumn) {
    const Metrics m = MeasureFont(font);
    FigureLayout layout;
    layout.whole = size;
    layout.map = map;
    layout.title = QRect(m.pad, m.pad / 2, std::max(size.width() - 2 * m.pad, 1), m.line);
    layout.yTicks =
        GRAPH_Ticks(plan.view.y.from, plan.view.y.to, map.height(), m.font, TickLayout::Stacked);
    layout.xTicks =
        GRAPH_Ticks(plan.view.x.from, plan.view.x.to, map.width(), m.font, TickLayout::SideBySide);
    layout.xName = QRect(map.left(), map.bottom() + 1 + TICK_LENGTH + m.line, map.width(), m.line);
    layout.yName = QRect(m.pad, map.top(), Width(m, VerticalName(plan)), map.height());
    const int columnLeft = map.right() + 1 + 2 * m.pad;
    const int columnWidth = std::max(leastColumn, ColumnWidth(m, map.height(), plan));
    layout.column = QRect(columnLeft, map.top(), columnWidth, map.height());
    layout.caption = QRect(columnLeft, map.top(), columnWidth, m.line);
    // The pointed ends have their places whether drawn or not, so that the
    // bar stays put while the values come in.
    const int point = PointedEndHeight(m);
    const int barTop = map.top() + m.line + LABEL_SPACE + point;
    const int barHeight = BarHeight(m, map.height());
    layout.bar = QRect(columnLeft, barTop, m.line, barHeight);
    // Beyond the bar's frame, and as wide as it.
    layout.highEnd = QRect(columnLeft - 1, barTop - 1 - point, m.line + 2, point);
    layout.lowEnd = QRect(columnLeft - 1, layout.bar.bottom() + 2, m.line + 2, point);
    layout.barTicks = BarTicks(m, plan, barHeight);
    layout.legend = QRect(columnLeft, layout.bar.bottom() + 1 + point + m.pad, columnWidth,
                          static_cast<int>(LEGEND.size()) * m.line);
    return layout;
}

QString GRAPH_TitleLine(const QString& title, const QFontMetricsF& metrics, double width) {
    static const QRegularExpression lineBreak(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]"));
    QStringList lines;
    for (const QString& line : title.split(lineBreak)) {
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    }
    // The eliding reads U+009C as a break between variants of the text.
    const QString joined =
        lines.join(QStringLiteral(" \u23CE ")).replace(QChar(0x9C), QChar::ReplacementCharacter);
    return metrics.elidedText(joined, Qt::ElideMiddle, width);
}

void GRAPH_DrawFigure(FigureCanvas& canvas, const FigureLayout& layout, const FigurePlan& plan) {
    const QFontMetricsF metrics(canvas.Font());
    canvas.Text(layout.title, Qt::AlignHCenter | Qt::AlignVCenter,
                GRAPH_TitleLine(plan.title, metrics, layout.title.width()), FIGURE_INK);
    DrawAxes(canvas, layout, plan);
    if (!plan.curve)
        canvas.Text(layout.caption, Qt::AlignLeft | Qt::AlignVCenter, GRAPH_BarCaption(plan.folded),
                    FIGURE_INK);
    if (plan.scale)
        DrawBar(canvas, layout, plan);
    DrawLegend(canvas, layout.legend, Ceil(metrics.height()), plan.legend);
}
