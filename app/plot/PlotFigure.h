#pragma once

#include "figure.h"

#include <QWidget>

namespace MIRTAL {

class PlotMap;

// The figure around the map: title, axes, colour bar and legend, drawn by
// the figure functions; the map itself is a child placed where they put it.
class PlotFigure : public QWidget {
    Q_OBJECT

public:
    explicit PlotFigure(QWidget* parent = nullptr);

    PlotMap* Map() const { return map_; }
    // Places the map for a view; its size then sets the view's points.
    void Place(const FigurePlan& plan);
    // What is drawn around the map placed last.
    void Show(const FigurePlan& plan);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PlotMap* map_;
    FigurePlan plan_;
};

} // namespace MIRTAL
