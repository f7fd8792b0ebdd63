/*
 * Turns gestures, resizes, parameter values and the main window's sweeps into a job for refiner_,
 * whose Changed signal brings the results back to the screen through Refresh. Requests meet in
 * StartView, which places the figure first, since the map's size in device pixels decides the size
 * of the job. Where a view cannot start yet, because the window is hidden or a save is running,
 * stale_ remembers it, and Open or the end of the save starts it later. requested_ holds the
 * ranges asked for, trail_ the earlier ones that Back returns to.
 */
#include "PlotWindow.h"

#include "AnimationSaver.h"
#include "ElidedLabel.h"
#include "EvaluationRunner.h"
#include "JsEval.h"
#include "ParameterPanel.h"
#include "PictureGestures.h"
#include "PlotFigure.h"
#include "PlotMap.h"
#include "PlotRefiner.h"
#include "plot_contours.h"
#include "plot_curve.h"
#include "plotmap.h"
#include "plotview.h"
#include "view_file.h"
#include "window_place.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace MIRTAL {

namespace {

constexpr QSize START_SIZE(800, 600);

// Logical to device pixels, rounded down on both sides of zero, so a drag to the left rounds the
// same way as one to the right: at ratio 1.5, 3 gives 4 and -3 gives -5, where a plain cast would
// give -4.
QPoint Scaled(QPoint logical, qreal ratio) {
    return {static_cast<int>(std::floor(logical.x() * ratio)),
            static_cast<int>(std::floor(logical.y() * ratio))};
}

// The picture moved; where it uncovers the map, the points are still to come.
QImage Moved(const QImage& picture, const QTransform& move) {
    QImage moved(picture.size(), QImage::Format_ARGB32);
    // Before the drawing: a new QImage holds undefined pixels, and those the moved picture leaves
    // uncovered must read as not computed.
    GRAPH_PaintNotComputed(moved);
    QPainter painter(&moved);
    painter.setTransform(move);
    painter.drawImage(0, 0, picture);
    return moved;
}

} // namespace

PlotWindow::PlotWindow(EvaluationRunner& runner, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window), runner_(runner), mainWindow_(mainWindow),
      refiner_(new PlotRefiner(runner, this)), saver_(new AnimationSaver(runner, this)),
      figure_(new PlotFigure(this)), params_(new ParameterPanel(this)) {
    setObjectName(QStringLiteral("PlotWindow"));
    setWindowTitle(QStringLiteral("Quorv plot"));
    resize(START_SIZE);
    BuildControls();
    // Single shot with no delay: it fires once the events already waiting are handled, and each
    // start() before then begins it anew, so a burst of resizes ends in one NewView.
    relayout_.setSingleShot(true);
    relayout_.setInterval(0);
    // The map asks for the image through this call instead of holding a copy, so an update() is
    // enough to show points that have come in.
    figure_->Map()->SetSource([this]() -> const QImage& { return refiner_->Image(); });
    figure_->Map()->SetOverlaySource([this]() -> const QImage& { return overlay_; });
    // After BuildControls, whose widgets it connects. The colour box sets its current index while
    // it is being filled, and that signal so reaches nothing.
    Subscribe();
    mainWindow_->installEventFilter(this);
    figure_->installEventFilter(this);
}

PlotWindow::~PlotWindow() = default;

void PlotWindow::BuildControls() {
    colours_ = new QComboBox(this);
    colours_->setObjectName(QStringLiteral("PLOT_COLORS"));
    // The items stand in the order of COLOUR_MAPS, because the handler in Subscribe uses the box's
    // index to look the map up there.
    for (const ColourMap map : COLOUR_MAPS)
        colours_->addItem(QLatin1String(GRAPH_ColourMapName(map)));
    equalUnits_ = new QCheckBox(QStringLiteral("Equal units"), this);
    equalUnits_->setObjectName(QStringLiteral("PLOT_EQUAL"));
    readout_ = new QLabel(this);
    readout_->setObjectName(QStringLiteral("PLOT_READOUT"));
    readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("PLOT_STATUS"));
    contourField_ = new QLineEdit(this);
    contourField_->setObjectName(QStringLiteral("PLOT_CONTOURS"));
    contourField_->setPlaceholderText(QStringLiteral("none"));
    contourField_->setToolTip(
        QStringLiteral("Contour lines: a count from 1 to 50 at nice steps, or levels such as "
                       "-1, 0, 0.5 (5.0 is the level 5)"));
    titleField_ = new QLineEdit(this);
    titleField_->setObjectName(QStringLiteral("PLOT_TITLE"));
    titleField_->setPlaceholderText(QStringLiteral("the expression"));
    titleField_->setToolTip(QStringLiteral(
        "The figure's title; empty for the expression and the values of its parameters"));
    message_ = new ElidedLabel(this);
    message_->setObjectName(QStringLiteral("PLOT_MESSAGE"));
    save_ = new QPushButton(QStringLiteral("Save…"), this);
    save_->setObjectName(QStringLiteral("PLOT_SAVE"));
    save_->setToolTip(
        QStringLiteral("Save the figure as PNG or SVG, or the points as CSV (Ctrl+S)"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("PLOT_PROGRESS"));
    progress_->setMaximumWidth(progress_->fontMetrics().horizontalAdvance(QStringLiteral("0")) *
                               20);
    // No taller than the status text, so the line keeps its height when the bar appears during a
    // save.
    progress_->setMaximumHeight(status_->sizeHint().height());
    progress_->hide();
    saveDialog_ = new QFileDialog(this);
    saveDialog_->setObjectName(QStringLiteral("PLOT_SAVE_DIALOG"));
    SetUpSaveDialog();
    // Long texts are cut short rather than widening the window.
    for (QLabel* label : {readout_, status_})
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* controls = new QHBoxLayout;
    controls->addWidget(colours_);
    BuildScaleControls(controls);
    controls->addWidget(equalUnits_);
    auto* contoursCaption = new QLabel(QStringLiteral("&Contours:"), this);
    contoursCaption->setBuddy(contourField_);
    controls->addWidget(contoursCaption);
    controls->addWidget(contourField_);
    controls->addWidget(message_, 1);
    controls->addWidget(save_);
    // A row of its own: the controls' row is as wide as a small window already.
    auto* titleRow = new QHBoxLayout;
    auto* titleCaption = new QLabel(QStringLiteral("&Title:"), this);
    titleCaption->setBuddy(titleField_);
    titleRow->addWidget(titleCaption);
    titleRow->addWidget(titleField_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(figure_, 1);
    layout->addWidget(params_);
    layout->addLayout(titleRow);
    layout->addLayout(controls);
    // Beside the status, where showing it moves nothing else.
    auto* statusLine = new QHBoxLayout;
    statusLine->addWidget(status_, 1);
    statusLine->addWidget(progress_);
    layout->addLayout(statusLine);
    layout->addWidget(readout_);
}

void PlotWindow::Subscribe() {
    connect(&relayout_, &QTimer::timeout, this, &PlotWindow::NewView);
    connect(refiner_, &PlotRefiner::Changed, this, &PlotWindow::Refresh);
    connect(colours_, &QComboBox::currentIndexChanged, this, [this](int index) {
        refiner_->SetColourMap(COLOUR_MAPS[static_cast<std::size_t>(index)]);
    });
    connect(equalUnits_, &QCheckBox::toggled, this, &PlotWindow::NewView);
    connect(figure_->Map(), &PlotMap::PointerAt, this, [this](QPoint devicePixel) {
        // Kept so that Refresh can renew the readout under a resting pointer as its point comes
        // in.
        pointer_ = devicePixel;
        ShowReadout();
    });

    auto* gestures = new PictureGestures(figure_->Map(), ZoomAxes::Both);
    connect(gestures, &PictureGestures::ZoomSteps, this, &PlotWindow::ZoomAt);
    connect(gestures, &PictureGestures::BoxChosen, this, &PlotWindow::ZoomToBox);
    connect(gestures, &PictureGestures::Panning, figure_->Map(), &PlotMap::SetShift);
    connect(gestures, &PictureGestures::Panned, this, &PlotWindow::Pan);
    connect(gestures, &PictureGestures::BackRequested, this, &PlotWindow::Back);

    connect(refiner_, &PlotRefiner::NamesRead, this,
            [this] { params_->ShowNames(refiner_->Names()); });
    connect(params_, &ParameterPanel::ValuesChosen, this, &PlotWindow::SetParameters);
    connect(params_, &ParameterPanel::AddRequested, this, [this](const QString& name) {
        // A name added from the panel starts as a global of value 1, which also starts a new view.
        SetParameters({{name.toStdU16String(), 1}});
    });
    connect(saver_, &AnimationSaver::Progress, this, [this](int done, int frames) {
        progress_->setRange(0, frames);
        progress_->setValue(done);
        progress_->show();
        // The note names the frame now in work, one past those done: 0 of 10 done reads "frame 1
        // of 10". At 10 of 10 no frame is left to name, so the text stays until Ended replaces it.
        if (done < frames) {
            saveNote_ =
                QStringLiteral("Saving frame %1 of %2… (Esc stops)").arg(done + 1).arg(frames);
            ShowMessage();
        }
    });
    connect(saver_, &AnimationSaver::Ended, this, [this](const QString& message) {
        progress_->hide();
        params_->setEnabled(true);
        // What changed meanwhile, as the main window's sweeps or a new size;
        // what the save said stays.
        if (stale_ && isVisible())
            NewView();
        // Set after NewView, since StartView clears saveNote_ and would wipe the save's message.
        saveNote_ = message;
        ShowMessage();
    });

    auto* stop = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(stop, &QShortcut::activated, this, &PlotWindow::StopAll);
    auto* back = new QShortcut(QKeySequence(Qt::Key_Backspace), this);
    connect(back, &QShortcut::activated, this, &PlotWindow::Back);

    connect(contourField_, &QLineEdit::editingFinished, this, &PlotWindow::ReadContours);
    // Follows each keystroke, unlike the contour field, which is read when editing ends. Only the
    // figure is drawn again; no point is computed anew.
    connect(titleField_, &QLineEdit::textChanged, this, [this] {
        if (refiner_->Active())
            Refresh();
    });
    connect(save_, &QPushButton::clicked, this, &PlotWindow::Save);
    auto* save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, &PlotWindow::Save);
}

// Takes over a new source and drops what belonged to the one before: the trail, the answer whether
// it is a curve, the kept views and the note. While the window is hidden only stale_ is set, and
// Open starts the view.
void PlotWindow::ShowSweep(const ViewSource& source, const ViewRanges& ranges) {
    source_ = source;
    requested_ = GRAPH_PlotAscending(ranges);
    trail_.Clear();
    // A curve's axis starts automatic again with each sweep.
    if (curve_.value_or(false))
        FreeValueAxis();
    // Emptied only after the test above has read it, as that asks about the old source.
    curve_.reset();
    // The sweep ran scripts: globals beyond the parameters may hold other things.
    refiner_->Forget();
    note_.clear();
    stale_ = true;
    if (isVisible())
        NewView();
}

void PlotWindow::SweepStopped() {
    note_ = QStringLiteral("The main window's sweep was stopped: this view is of the one before");
    if (refiner_->Active())
        Refresh();
}

void PlotWindow::Open() {
    if (!source_)
        return;
    if (!isVisible()) {
        // Before this window is first shown its frame is not known: the main
        // window's margins stand in.
        const QRect mainFrame = mainWindow_->frameGeometry();
        const QRect mainInside = mainWindow_->geometry();
        // A frame no larger than the window itself means that its margins are not known yet. With
        // a main window of 800 by 600 inside a frame of 816 by 639, this window's size grows by 16
        // and 39.
        const QSize frame = frameGeometry().size() != size()
                                ? frameGeometry().size()
                                : size() + (mainFrame.size() - mainInside.size());
        if (const QScreen* screen = mainWindow_->screen()) {
            if (const std::optional<QPoint> place =
                    APP_PlaceBeside(mainFrame, frame, screen->availableGeometry()))
                move(*place);
        }
    }
    show();
    raise();
    activateWindow();
    // Through the timer, not at once, so that the resizing that showing brings is over before the
    // map is measured.
    if (stale_)
        relayout_.start();
}

// Only watches: it returns false throughout, so the main window and the figure still handle their
// events themselves.
bool PlotWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mainWindow_ && event->type() == QEvent::Close)
        close();
    // A new size of the figure is a new view, once the resizing settles.
    if (watched == figure_ && event->type() == QEvent::Resize) {
        // Also set while hidden, when no timer is started: Open then sees that the view no longer
        // fits.
        stale_ = true;
        if (isVisible())
            relayout_.start();
    }
    return false;
}

void PlotWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    params_->PauseAll();
    saver_->Stop();
    // Asked before Stop() ends the refining. An unfinished view is marked stale so that Open takes
    // it up again; a finished one is shown as it stands.
    if (refiner_->Refining())
        stale_ = true;
    refiner_->Stop();
}

// What the figure is to draw, put together from the refiner's present state. StartView calls it
// before the new view starts, so it still describes the old one there and has to be adjusted.
FigurePlan PlotWindow::Plan() const {
    if (refiner_->IsCurve())
        return CurvePlan();
    return GRAPH_ViewPlan(refiner_->Job(), refiner_->Points(), refiner_->Scale(), contours_,
                          titleField_->text());
}

void PlotWindow::NewView() {
    StartView({});
}

void PlotWindow::StartView(const QImage& preview) {
    // A relayout still waiting would only start this same view a second time.
    relayout_.stop();
    if (!source_)
        return;
    // The frames of a save and a view would share the parameter's global:
    // the view waits for the save.
    if (saver_->Saving()) {
        stale_ = true;
        return;
    }
    // No answer means it cannot be told now whether the source is a curve; the view stays stale
    // and what is on screen is left alone.
    const std::optional<bool> curve = SourceIsCurve();
    if (!curve) {
        stale_ = true;
        return;
    }
    EnableForCurve(*curve);
    // The map's place depends on the y labels and the bar's caption, and with
    // equal units the ranges on the map's size: the ranges asked and the
    // folding place the map first.
    FigurePlan placing = Plan();
    // The plan still carries the old view, so its ranges, its folding and its kind are replaced.
    // Going from a map to a curve drops the scale and contours; the empty FigureCurve marks the
    // kind before any sample exists.
    placing.view = requested_;
    placing.folded = source_->folding;
    if (*curve) {
        placing.scale.reset();
        placing.contours.clear();
        placing.curve = FigureCurve{};
    } else {
        placing.curve.reset();
    }
    figure_->Place(placing);
    // Read after Place(), which settles the map's size, and capped at LARGEST_VIEW. On a larger
    // map several device pixels share one point, which PointAt and ShowReadout allow for.
    const QSize size = figure_->Map()->DeviceSize(LARGEST_VIEW);
    // Cleared before the refiner starts, so that a Refresh brought by its Changed signal does not
    // show the notes of the view before.
    stale_ = false;
    note_.clear();
    saveNote_.clear();
    // A curve takes neither the preview nor the equal units choice.
    if (*curve)
        refiner_->StartCurve(GRAPH_PlotJob(*source_, requested_, size, false));
    else
        refiner_->Start(GRAPH_PlotJob(*source_, requested_, size, equalUnits_->isChecked()),
                        preview);
}

// Writes the values into the evaluator's globals, then starts the view again with the same ranges.
// If the write is refused or fails, the view on screen stays, still matching the values it was
// computed with.
void PlotWindow::SetParameters(const std::vector<ViewParameter>& values) {
    std::vector<JsEvaluator::CarriedGlobal> globals;
    for (const ViewParameter& value : values)
        globals.push_back({value.name, JsEvaluator::CarriedValue{value.value}});
    // Written inside the call and read straight after it, so it stays false unless the globals
    // were really set.
    bool set = false;
    // Refused only while the main window's own evaluation runs.
    if (!runner_.RunAtOnce([&](JsEvaluator::JsEval& eval) { set = eval.SetGlobals(globals); }) ||
        !set)
        return;
    // A copy: the refiner paints its own image anew.
    StartView(QImage(refiner_->Image()));
}

// Reads the view's names again and restarts the view only if they differ from those it was
// computed with. Skipped during a save, whose frames use the parameter's global themselves;
// skipped too when the evaluator is busy.
void PlotWindow::GlobalsMayHaveChanged() {
    if (!isVisible() || !refiner_->Active() || saver_->Saving())
        return;
    std::vector<ViewName> names;
    if (!runner_.RunAtOnce(
            [&](JsEvaluator::JsEval& eval) { names = CALC_ViewNames(eval, refiner_->Job()); }))
        return;
    if (names != refiner_->Names())
        StartView(QImage(refiner_->Image()));
}

// Ends playing parameters, a save and the refining together. The points computed so far stay on
// screen.
void PlotWindow::StopAll() {
    params_->PauseAll();
    saver_->Stop();
    refiner_->Stop();
}

void PlotWindow::GoTo(const ViewRanges& ranges, const QImage& preview) {
    if (ranges == ShownRanges())
        return; // a step at the limits changes nothing
    const bool curve = refiner_->IsCurve();
    // For a map the ranges asked for are kept, as the job fits them to equal units again. A
    // curve's value axis may be automatic, so what was on screen is kept instead of what was
    // asked.
    trail_.Push(curve ? ShownRanges() : requested_);
    requested_ = ranges;
    // Without this an automatic axis would follow the samples again and undo the zoom or pan in y.
    if (curve)
        FixValueAxis(ranges.y);
    StartView(preview);
}

// Does nothing once the trail is empty. The view being left is not pushed, so there is no way
// forward again.
void PlotWindow::Back() {
    if (const std::optional<ViewRanges> previous = trail_.Back()) {
        requested_ = *previous;
        if (refiner_->IsCurve())
            FixValueAxis(previous->y);
        NewView();
    }
}

// The point of the view under a logical position. The map's uncapped size is the divisor: on a map
// 3000 pixels wide with a job of 1500 columns, pixel 2999 gives column 1499. Pixel 3000, just past
// the edge, would give 1500 and is clamped to 1499.
ViewPoint PlotWindow::PointAt(QPoint logical) const {
    const ViewJob& job = refiner_->Job();
    const PlotMap* map = figure_->Map();
    const QSize full = map->DeviceSize(std::numeric_limits<int>::max());
    const QPoint pixel = Scaled(logical, map->devicePixelRatioF());
    return {std::clamp(pixel.x() * job.width / full.width(), 0, job.width - 1),
            std::clamp(pixel.y() * job.height / full.height(), 0, job.height - 1)};
}

void PlotWindow::ZoomAt(QPoint logical, int steps) {
    if (!refiner_->Active())
        return;
    const ViewJob& job = refiner_->Job();
    const ViewPoint at = PointAt(logical);
    const ViewRanges ranges =
        GRAPH_PlotZoomAt(ShownRanges(), job.width, job.height, {at.column, at.row}, steps);
    // The picture so far, scaled into place, stands in for the new points.
    GoTo(ranges,
         Moved(refiner_->Image(), GRAPH_PlotMoved(job.ranges, ranges, job.width, job.height)));
}

// Both corners are clamped by PointAt, so a box drawn past the map's edge ends at its outermost
// points. There is no preview.
void PlotWindow::ZoomToBox(QPoint from, QPoint to) {
    if (!refiner_->Active())
        return;
    const ViewJob& job = refiner_->Job();
    const ViewPoint a = PointAt(from);
    const ViewPoint b = PointAt(to);
    GoTo(GRAPH_PlotZoomToBox(ShownRanges(), job.width, job.height, {a.column, a.row},
                             {b.column, b.row}));
}

void PlotWindow::Pan(QPoint logical) {
    if (!refiner_->Active())
        return;
    const ViewJob& job = refiner_->Job();
    // Rounded once and used for both the ranges and the picture, so the two move by the same whole
    // pixels.
    const QPoint by = Scaled(logical, figure_->Map()->devicePixelRatioF());
    // The picture stays where the drag left it until the new points cover it.
    GoTo(GRAPH_PlotPan(ShownRanges(), job.width, job.height, by),
         Moved(refiner_->Image(), QTransform::fromTranslate(by.x(), by.y())));
}

void PlotWindow::Refresh() {
    // Before Plan(), which hands contours_ to the figure.
    UpdateContours();
    if (!figure_->Show(Plan())) {
        // The bar's labels outgrew their room: the map makes room, and the
        // view starts again at its new size from the picture so far.
        StartView(QImage(refiner_->Image()));
        // The rest is left to the Refresh that the new view's Changed signal brings.
        return;
    }
    figure_->Map()->update();
    const QString status = refiner_->Status();
    status_->setText(note_.isEmpty() ? status : note_ + QStringLiteral(". ") + status);
    // The first failure among the points becomes the status tooltip; with none, the empty text
    // clears that of an earlier view.
    const std::optional<std::u16string>& failure = refiner_->Points().FirstFailure();
    status_->setToolTip(failure ? QString::fromStdU16String(*failure) : QString());
    ShowMessage();
    ShowReadout();
}

void PlotWindow::ShowMessage() {
    QStringList parts;
    for (const QString& problem : {scaleProblem_, contourProblem_}) {
        if (!problem.isEmpty())
            parts.append(problem);
    }
    // Only once every point is in: while refining, levels come and go.
    const ViewPoints& points = refiner_->Points();
    // The counts are equal only when no point is missing, so a contour level is reported as having
    // no line only when no later point could still bring one.
    if (refiner_->Active() && points.Computed() == points.Size()) {
        if (const std::optional<QString> noLine = GRAPH_ContoursWithoutLines(contours_, points))
            parts.append(*noLine);
    }
    if (!saveNote_.isEmpty())
        parts.append(saveNote_);
    message_->ShowText(parts.join(QStringLiteral("; ")));
}

// The pointer is already in device pixels, so nothing is scaled here. Outside the map the last
// readout stays, where PointAt would clamp to the edge.
void PlotWindow::ShowReadout() {
    if (!pointer_ || !refiner_->Active())
        return;
    const ViewJob& job = refiner_->Job();
    const QSize full = figure_->Map()->DeviceSize(std::numeric_limits<int>::max());
    if (pointer_->x() < 0 || pointer_->y() < 0 || pointer_->x() >= full.width() ||
        pointer_->y() >= full.height())
        return;
    // On a map 1600 pixels wide with 800 columns, pixel 1001 reads column 500. A curve uses only
    // the column.
    const ViewPoint point{pointer_->x() * job.width / full.width(),
                          pointer_->y() * job.height / full.height()};
    readout_->setText(refiner_->IsCurve()
                          ? GRAPH_CurveReadout(refiner_->Points(), job, point.column)
                          : GRAPH_PlotReadout(refiner_->Points(), job, point));
}

} // namespace MIRTAL
