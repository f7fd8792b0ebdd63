#pragma once

#include "zoom.h"

#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;

struct FigurePlan;
struct ViewPoint;

namespace MIRTAL {

class EvaluationRunner;
class PlotFigure;
class PlotRefiner;

// What the main window swept last, which the plot shows.
struct PlotSource {
    std::u16string library;
    std::u16string expression;
    int formatIndex = 0;
    bool folding = false;
    ViewRanges ranges{};
};

// The plot window: the last sweep's function at one point per device pixel,
// computed coarse to fine beside the main window, with axes (y upward), a
// colour bar and colour maps, a readout under the pointer, and zoom and pan
// in doubles with a trail of its own. It keeps no settings and writes no
// file.
class PlotWindow : public QWidget {
    Q_OBJECT

public:
    // Evaluates through `runner`, after the main window's own work; closes
    // when `mainWindow` closes.
    PlotWindow(EvaluationRunner& runner, QWidget* mainWindow);
    ~PlotWindow() override;

    // A new sweep of the main window: a new trail from its ranges, shown at
    // once when the window is open.
    void ShowSweep(const PlotSource& source);
    bool HasSweep() const { return source_.has_value(); }
    // Shows the window, or raises it when it is open.
    void Open();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildControls();
    void Subscribe();
    // Starts computing the view of the requested ranges at the map's size.
    void NewView();
    // The same with the picture starting as `preview` where it has pixels.
    void StartView(const QImage& preview);
    void GoTo(const ViewRanges& ranges, const QImage& preview = {});
    void Back();
    void ZoomAt(QPoint logical, int steps);
    void ZoomToBox(QPoint from, QPoint to);
    void Pan(QPoint logical);
    void Refresh();
    void ShowReadout();
    FigurePlan Plan(const ViewRanges& view) const;
    // The view's point under a position of the map, held within it.
    ViewPoint PointAt(QPoint logical) const;

    QWidget* mainWindow_;
    PlotRefiner* refiner_;
    PlotFigure* figure_;
    QComboBox* PLOT_COLORS;
    QCheckBox* PLOT_EQUAL;
    QLabel* PLOT_READOUT;
    QLabel* PLOT_STATUS;

    std::optional<PlotSource> source_;
    ViewRanges requested_{};
    ZoomTrail trail_;
    // A view is due: the source or the size changed since the last one.
    bool stale_ = true;
    QTimer relayout_;
    std::optional<QPoint> pointer_; // device pixel under the pointer
};

} // namespace MIRTAL
