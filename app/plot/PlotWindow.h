#pragma once

#include "contour_levels.h"
#include "figure_contours.h"
#include "plot_scale.h"
#include "plotview.h"

#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

struct FigurePlan;
struct ViewPoint;

namespace MIRTAL {

class AnimationSaver;
class ElidedLabel;
class EvaluationRunner;
class ParameterPanel;
class PlotFigure;
class PlotRefiner;

// The plot window: the last sweep's function at one point per device pixel,
// computed coarse to fine beside the main window, with axes (y upward), a
// colour bar and colour maps, a readout under the pointer, and zoom and pan
// in doubles with a trail of its own, contour lines that follow the
// refinement, and saving as PNG, SVG or CSV. It keeps no settings.
class PlotWindow : public QWidget {
    Q_OBJECT

public:
    // Evaluates through `runner`, after the main window's own work; closes
    // when `mainWindow` closes.
    PlotWindow(EvaluationRunner& runner, QWidget* mainWindow);
    ~PlotWindow() override;

    // A new sweep of the main window: a new trail from its ranges, shown at
    // once when the window is open.
    void ShowSweep(const ViewSource& source, const ViewRanges& ranges);
    bool HasSweep() const { return source_.has_value(); }
    // An evaluation of the main window may have changed the globals that
    // the view reads: a view that reads them otherwise now is made anew.
    void GlobalsMayHaveChanged();
    // The main window's sweep was stopped: the view stays of the sweep
    // before, and the status says so.
    void SweepStopped();
    // Shows the window, beside the main window where there is room, or
    // raises it when it is open.
    void Open();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildControls();
    void SetUpSaveDialog();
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
    // The contour field's problem, the levels that draw no line once every
    // point is in, and what saving said.
    void ShowMessage();
    // Takes the contour field's request, or refuses it and keeps the old one.
    void ReadContours();
    // The scale's list and its ends' fields, beside the colour maps.
    void BuildScaleControls(QHBoxLayout* controls);
    // Takes the scale's kind and ends, or refuses them and keeps the old ones.
    void ReadScale();
    // Computes the lines anew where the view, its lattice or the levels moved on.
    void UpdateContours();
    // Asks for a file and writes the figure or the points into it.
    void Save();
    // Asks for the parameter and the frames of an animation and saves it in
    // the background.
    void SaveAnimation(const QString& path);
    // Gives the globals these values and shows the view they make, the
    // picture so far standing in until the new points cover it.
    void SetParameters(const std::vector<ViewParameter>& values);
    // Esc: stops playing, saving and refining.
    void StopAll();
    // The figure of the view being computed.
    FigurePlan Plan() const;
    // The view's point under a position of the map, held within it.
    ViewPoint PointAt(QPoint logical) const;
    // Whether the sweep's view is a curve of f(x), its text reading no y;
    // nothing while the main window's evaluation runs.
    std::optional<bool> SourceIsCurve();
    // The view's ranges as shown: a curve's y is its value axis.
    ViewRanges ShownRanges() const;
    // A curve's value axis fixed at these ends, as the scale's fields show;
    // or automatic again.
    void FixValueAxis(const AxisRange& axis);
    void FreeValueAxis();
    // The controls a curve has no use for are disabled.
    void EnableForCurve(bool curve);
    // The figure of a curve being computed.
    FigurePlan CurvePlan() const;

    EvaluationRunner& runner_;
    QWidget* mainWindow_;
    PlotRefiner* refiner_;
    AnimationSaver* saver_;
    PlotFigure* figure_;
    ParameterPanel* params_;
    QComboBox* colours_;
    QComboBox* scale_;
    QLineEdit* vminField_;
    QLineEdit* vmaxField_;
    QCheckBox* equalUnits_;
    QLabel* readout_;
    QLabel* status_;
    QLineEdit* contourField_;
    QLineEdit* titleField_;
    ElidedLabel* message_;
    QPushButton* save_;
    QProgressBar* progress_;
    QFileDialog* saveDialog_;

    // What the main window swept last, and the ranges asked of its view.
    std::optional<ViewSource> source_;
    std::optional<bool> curve_; // whether source_ makes a curve, once known
    ViewRanges requested_;
    ZoomTrail trail_;
    // A view is due: the source or the size changed since the last one.
    bool stale_ = true;
    QTimer relayout_;
    std::optional<QPoint> pointer_; // device pixel under the pointer
    QString note_;                  // why the view is not of the main window's last sweep
    QString scaleProblem_;          // what the scale's fields lack
    QString contourProblem_;        // what the contour field's text lacks
    QString saveNote_;              // what saving said, until the view changes

    // What the contours were computed for, and the lines.
    struct ContourKey {
        std::uint64_t view = 0;
        int step = 0;
        std::vector<double> levels;
        bool operator==(const ContourKey&) const = default;
    };
    ScaleChoice scaleChoice_;
    ContourRequest contourRequest_;
    std::optional<ContourKey> contourKey_;
    FigureContours contours_;
    QImage overlay_; // the lines over the map
};

} // namespace MIRTAL
