#pragma once

#include "figure.h"

#include <QWidget>

#include <optional>

namespace MIRTAL {

class PlotMap;

// The figure around the map: title, axes, colour bar and legend, drawn by
// the figure functions; the map itself is a child placed where they put it.
class PlotFigure : public QWidget {
    Q_OBJECT

public:
    explicit PlotFigure(QWidget* parent = nullptr);

    PlotMap* Map() const { return map_; }
    // Places the map for a view; its size then sets the view's points. The
    // column beside it holds the plan's bar labels; for the ranges placed
    // last it keeps at least the room it had, so that it only grows.
    void Place(const FigurePlan& plan);
    // What is drawn around the map placed last. False where the plan's bar
    // labels need more room than the column has: the map must be placed
    // again, and the view made at its new size.
    bool Show(const FigurePlan& plan);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PlotMap* map_;
    FigurePlan plan_;
    int column_ = 0; // the width the column beside the map keeps
    std::optional<ViewRanges> placed_;
    bool fits_ = true;
};

} // namespace MIRTAL
