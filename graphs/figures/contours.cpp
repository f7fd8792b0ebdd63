#include "contours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

using NodeIndex = std::uint32_t;
constexpr NodeIndex NO_NODE = std::numeric_limits<NodeIndex>::max();
// The band of a point that is not a number of the map.
constexpr std::int32_t NO_BAND = -1;

// A level's crossing of one cell edge, at `part` of the way along it,
// linked to the crossings it joins in the cells on either side of the edge.
struct Node {
    std::uint64_t edge;
    double part;
    std::array<NodeIndex, 2> next{NO_NODE, NO_NODE};
};

// Nodes in blocks that never move: growing copies nothing and touches each
// node's memory once.
class NodePool {
public:
    NodeIndex Add(std::uint64_t edge, double part) {
        if (size_ % BLOCK == 0)
            blocks_.push_back(std::make_unique_for_overwrite<Node[]>(BLOCK));
        blocks_.back()[size_ % BLOCK] = {edge, part};
        return size_++;
    }
    Node& operator[](NodeIndex n) { return blocks_[n / BLOCK][n % BLOCK]; }
    const Node& operator[](NodeIndex n) const { return blocks_[n / BLOCK][n % BLOCK]; }
    NodeIndex Size() const { return size_; }

private:
    static constexpr NodeIndex BLOCK = 1 << 12;
    std::vector<std::unique_ptr<Node[]>> blocks_;
    NodeIndex size_ = 0;
};

enum Side : std::uint8_t { Top, Right, Bottom, Left };

struct Segments {
    int count;
    std::array<std::array<Side, 2>, 2> ends;
};

// The segments of a cell by which of its corners are above: bit 0 the top
// left, 1 the top right, 2 the bottom right, 3 the bottom left. Saddles (5
// and 10) as when their middle is below: the corners above stay apart.
constexpr std::array<Segments, 16> SEGMENTS{{
    {0, {}},
    {1, {{{Left, Top}}}},
    {1, {{{Top, Right}}}},
    {1, {{{Left, Right}}}},
    {1, {{{Right, Bottom}}}},
    {2, {{{Left, Top}, {Right, Bottom}}}},
    {1, {{{Top, Bottom}}}},
    {1, {{{Left, Bottom}}}},
    {1, {{{Bottom, Left}}}},
    {1, {{{Top, Bottom}}}},
    {2, {{{Top, Right}, {Bottom, Left}}}},
    {1, {{{Right, Bottom}}}},
    {1, {{{Left, Right}}}},
    {1, {{{Top, Right}}}},
    {1, {{{Left, Top}}}},
    {0, {}},
}};
constexpr int SADDLE_A = 5;
constexpr int SADDLE_B = 10;

// Saddles whose middle is above: the corners above join, each corner below
// is cut off alone, which is the other saddle's pair of segments.
const Segments& SegmentsOf(int corners, bool middleAbove) {
    if (middleAbove && (corners == SADDLE_A || corners == SADDLE_B))
        return SEGMENTS[SADDLE_A + SADDLE_B - corners];
    return SEGMENTS[corners];
}

// Where the level crosses the edge from a point of value a to one of value
// b, as the part of the way from a; halves keep the differences of huge
// values finite.
double Crossing(double level, double a, double b) {
    const double part = (level / 2 - a / 2) / (b / 2 - a / 2);
    return std::clamp(std::isnan(part) ? 0.0 : part, 0.0, 1.0);
}

// The cells of the lattice, row by row. Each point's band is the number of
// sorted levels at or below its value, so a cell is crossed by exactly the
// levels from its lowest corner's band to below its highest one; most cells
// have one band at all four corners and cost a comparison.
class Tracer {
public:
    Tracer(const ViewPoints& points, int step, std::span<const double> sorted)
        : points_(points), step_(step), levels_(sorted), columns_((points.Width() - 1) / step + 1),
          rows_((points.Height() - 1) / step + 1), nodes_(sorted.size()),
          topNode_(sorted.size() * columns_, NO_NODE), leftNode_(sorted.size(), NO_NODE) {}

    void Run();
    std::vector<std::vector<ContourPoint>> Lines(std::size_t level) const;

private:
    struct Cell {
        int column;
        int row;
        std::array<std::int32_t, 4> bands;
        std::array<double, 4> values;
    };

    std::size_t IndexOf(int column, int row) const {
        return points_.Index({column * step_, row * step_});
    }
    // An edge by the lattice point it starts from and its direction, right or down.
    static std::uint64_t EdgeOf(int column, int row, bool vertical) {
        return static_cast<std::uint64_t>(row) << 32 | static_cast<std::uint64_t>(column) << 1 |
               (vertical ? 1 : 0);
    }
    void Bands(int row, std::vector<std::int32_t>& bands) const;
    void Trace(const Cell& cell, std::size_t level);
    NodeIndex NodeAt(const Cell& cell, std::size_t level, Side side);
    void Link(std::size_t level, NodeIndex a, NodeIndex b);
    ContourPoint PointOf(const Node& node) const;

    const ViewPoints& points_;
    const int step_;
    const std::span<const double> levels_;
    const int columns_;
    const int rows_;
    std::vector<NodePool> nodes_;
    // Per level and column, the crossing on the bottom edge of the cell
    // above; per level, that on the right edge of the cell before. Either may
    // be stale: its edge tells.
    std::vector<NodeIndex> topNode_;
    std::vector<NodeIndex> leftNode_;
};

// Neighbours mostly share a band or lie in the next one, so the band is
// found by walking from the neighbour's.
void Tracer::Bands(int row, std::vector<std::int32_t>& bands) const {
    const auto count = static_cast<std::int32_t>(levels_.size());
    std::int32_t band = 0;
    std::size_t index = IndexOf(0, row);
    for (int column = 0; column < columns_; ++column, index += step_) {
        const double value = points_.Plot(index);
        if (points_.State(index) != PointState::Value || !std::isfinite(value)) {
            bands[column] = NO_BAND;
            continue;
        }
        while (band < count && levels_[band] <= value)
            ++band;
        while (band > 0 && levels_[band - 1] > value)
            --band;
        bands[column] = band;
    }
}

// The first cell from `column` on whose corners are not all in one band, or
// `last`: a tight loop of its own, as nearly every cell is skipped.
int NextMixed(const std::vector<std::int32_t>& above, const std::vector<std::int32_t>& below,
              int column, int last) {
    const std::int32_t* top = above.data();
    const std::int32_t* bottom = below.data();
    while (column < last && top[column] == bottom[column] && top[column] == top[column + 1] &&
           bottom[column] == bottom[column + 1])
        ++column;
    return column;
}

void Tracer::Run() {
    std::vector<std::int32_t> above(columns_);
    std::vector<std::int32_t> below(columns_);
    Bands(0, above);
    for (int row = 0; row + 1 < rows_; ++row) {
        Bands(row + 1, below);
        const int last = columns_ - 1;
        for (int column = NextMixed(above, below, 0, last); column < last;
             column = NextMixed(above, below, column + 1, last)) {
            const std::array<std::int32_t, 4> bands{above[column], above[column + 1],
                                                    below[column + 1], below[column]};
            const auto [lowest, highest] = std::ranges::minmax(bands);
            if (lowest == NO_BAND)
                continue;
            const Cell cell{column,
                            row,
                            bands,
                            {points_.Plot(IndexOf(column, row)),
                             points_.Plot(IndexOf(column + 1, row)),
                             points_.Plot(IndexOf(column + 1, row + 1)),
                             points_.Plot(IndexOf(column, row + 1))}};
            for (std::int32_t level = lowest; level < highest; ++level)
                Trace(cell, static_cast<std::size_t>(level));
        }
        std::swap(above, below);
    }
}

void Tracer::Trace(const Cell& cell, std::size_t level) {
    int corners = 0;
    for (int k = 0; k < 4; ++k)
        corners |= (cell.bands[k] > static_cast<std::int32_t>(level) ? 1 : 0) << k;
    const std::array<double, 4>& v = cell.values;
    const double mean = v[0] / 4 + v[1] / 4 + v[2] / 4 + v[3] / 4;
    const Segments& segments = SegmentsOf(corners, mean >= levels_[level]);
    // The top and left crossings are looked up before the bottom and right
    // ones take their places for the cells after.
    std::array<bool, 4> crossed{};
    for (int s = 0; s < segments.count; ++s) {
        for (const Side side : segments.ends[s])
            crossed[side] = true;
    }
    std::array<NodeIndex, 4> nodes{NO_NODE, NO_NODE, NO_NODE, NO_NODE};
    for (const Side side : {Top, Left, Bottom, Right}) {
        if (crossed[side])
            nodes[side] = NodeAt(cell, level, side);
    }
    for (int s = 0; s < segments.count; ++s)
        Link(level, nodes[segments.ends[s][0]], nodes[segments.ends[s][1]]);
}

NodeIndex Tracer::NodeAt(const Cell& cell, std::size_t level, Side side) {
    NodePool& nodes = nodes_[level];
    NodeIndex& top = topNode_[level * columns_ + cell.column];
    NodeIndex& left = leftNode_[level];
    const double l = levels_[level];
    const std::array<double, 4>& v = cell.values;
    switch (side) {
    case Top: {
        const std::uint64_t edge = EdgeOf(cell.column, cell.row, false);
        return top != NO_NODE && nodes[top].edge == edge ? top
                                                         : nodes.Add(edge, Crossing(l, v[0], v[1]));
    }
    case Left: {
        const std::uint64_t edge = EdgeOf(cell.column, cell.row, true);
        return left != NO_NODE && nodes[left].edge == edge
                   ? left
                   : nodes.Add(edge, Crossing(l, v[0], v[3]));
    }
    case Bottom:
        return top = nodes.Add(EdgeOf(cell.column, cell.row + 1, false), Crossing(l, v[3], v[2]));
    case Right:
        return left = nodes.Add(EdgeOf(cell.column + 1, cell.row, true), Crossing(l, v[1], v[2]));
    }
    return NO_NODE;
}

ContourPoint Tracer::PointOf(const Node& node) const {
    const bool vertical = (node.edge & 1) != 0;
    const auto column = static_cast<double>((node.edge & 0xFFFFFFFF) >> 1);
    const auto row = static_cast<double>(node.edge >> 32);
    return {(column + (vertical ? 0 : node.part)) * step_,
            (row + (vertical ? node.part : 0)) * step_};
}

// Each crossing lies on the edge of at most two cells, and each cell joins
// it to one other crossing, so it has at most two links.
void Tracer::Link(std::size_t level, NodeIndex a, NodeIndex b) {
    NodePool& nodes = nodes_[level];
    nodes[a].next[nodes[a].next[0] == NO_NODE ? 0 : 1] = b;
    nodes[b].next[nodes[b].next[0] == NO_NODE ? 0 : 1] = a;
}

void Append(std::vector<ContourPoint>& line, ContourPoint at) {
    if (line.empty() || !(line.back() == at))
        line.push_back(at);
}

// Open lines start at a crossing with one link, on the border of the cells
// drawn; what is left after them are closed lines.
std::vector<std::vector<ContourPoint>> Tracer::Lines(std::size_t level) const {
    const NodePool& nodes = nodes_[level];
    std::vector<bool> done(nodes.Size());
    std::vector<std::vector<ContourPoint>> lines;
    // Each line is gathered here and then copied at its size.
    std::vector<ContourPoint> line;
    const auto walk = [&](NodeIndex start) {
        line.clear();
        for (NodeIndex previous = NO_NODE, at = start;;) {
            done[at] = true;
            Append(line, PointOf(nodes[at]));
            const auto& next = nodes[at].next;
            const NodeIndex onward = next[0] == previous ? next[1] : next[0];
            if (onward == NO_NODE)
                break;
            if (onward == start) {
                Append(line, line.front());
                break;
            }
            previous = at;
            at = onward;
        }
        if (line.size() >= 2)
            lines.emplace_back(line.begin(), line.end());
    };
    for (NodeIndex n = 0; n < nodes.Size(); ++n) {
        if (!done[n] && nodes[n].next[1] == NO_NODE)
            walk(n);
    }
    for (NodeIndex n = 0; n < nodes.Size(); ++n) {
        if (!done[n])
            walk(n);
    }
    return lines;
}

} // namespace

std::vector<ContourLevel> GRAPH_Contours(const ViewPoints& points, int step,
                                         std::span<const double> levels) {
    std::vector<ContourLevel> result;
    result.reserve(levels.size());
    for (const double level : levels)
        result.push_back({level, {}});
    if (step < 1)
        return result;
    std::vector<double> sorted;
    for (const double level : levels) {
        if (!std::isnan(level))
            sorted.push_back(level);
    }
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    if (sorted.empty())
        return result;
    Tracer tracer(points, step, sorted);
    tracer.Run();
    std::vector<std::vector<std::vector<ContourPoint>>> lines(sorted.size());
    for (std::size_t k = 0; k < sorted.size(); ++k)
        lines[k] = tracer.Lines(k);
    // A level given twice gets its lines twice.
    for (std::size_t k = levels.size(); k-- > 0;) {
        if (std::isnan(levels[k]))
            continue;
        const auto at = std::lower_bound(sorted.begin(), sorted.end(), levels[k]) - sorted.begin();
        const bool usedAgain =
            std::find(levels.begin(), levels.begin() + k, levels[k]) != levels.begin() + k;
        result[k].lines = usedAgain ? lines[at] : std::move(lines[at]);
    }
    return result;
}
