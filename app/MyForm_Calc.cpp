// The Calc command and the Simple Mode switch.
#include "BoxText.h"
#include "EvaluationRunner.h"
#include "MyForm.h"
#include "WaitCursor.h"
#include "editor/ExpressionEditor.h"
#include "script.h"
#include "store.h"
#include "sweep.h"
#include "threshold.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace MIRTAL {

namespace {

constexpr qsizetype HISTORY_LIMIT = 1024;
constexpr int GRID_POINTS = GRID_SIZE * GRID_SIZE;

} // namespace

void MyForm::BTN_CALC_Click() {
    const int formatIndex = SEL_FMT->currentIndex();
    const WaitCursor busy;
    TrimHistory();
    RecordEquation();
    if (CHK_SIMPLE->isChecked())
        RunSimple(formatIndex);
    else
        CalcSweep(formatIndex);
}

// A sweep of the user's expression starts a new zoom trail.
void MyForm::CalcSweep(int formatIndex) {
    zoomTrail_.Clear();
    RunSweep(formatIndex, equation);
}

// Cuts whole blocks of 1024 characters from the front, which may split a line.
void MyForm::TrimHistory() {
    QString history = BoxText(TXT_MSG);
    if (history.size() <= HISTORY_LIMIT)
        return;
    while (history.size() > HISTORY_LIMIT)
        history.remove(0, HISTORY_LIMIT);
    TXT_MSG->setPlainText(history);
}

void MyForm::RecordEquation() {
    equation = BoxText(TXT_IN);
    if (equation == equation_prev)
        return;
    AppendText(TXT_MSG, QLatin1Char('\n') + equation);
    TXT_MSG->moveCursor(QTextCursor::End);
    equation_prev = equation;
    inputEditor_->Remember(equation);
}

void MyForm::RunSimple(int formatIndex) {
    ClearFailureMarks();
    const std::optional<SimpleOutcome> outcome = runner_->Simple(
        BoxText(TXT_Library).toStdU16String(), equation.toStdU16String(), formatIndex);
    if (!outcome)
        return;
    if (*outcome)
        ShowResult(QString::fromStdU16String(**outcome));
    else
        ShowFailure(QString::fromStdU16String(outcome->error()), equation, u"");
    ShowGlobalsInPlot();
    // Wheel steps over a picture meanwhile find no sweep to zoom.
    QTimer::singleShot(0, this, &MyForm::ZoomPending);
}

void MyForm::RunSweep(int formatIndex, const QString& expression) {
    ClearFailureMarks();
    PRG_RUN->setValue(0);
    PRG_RUN->setMaximum(GRID_POINTS);
    const ViewRanges ranges{{NUM_X0->value(), NUM_X1->value()}, {NUM_Y0->value(), NUM_Y1->value()}};
    const SweepJob job{.library = BoxText(TXT_Library).toStdU16String(),
                       .expression = expression.toStdU16String(),
                       .formatIndex = formatIndex,
                       .ranges = ranges,
                       .folding = CHK_FOLD->isChecked()};
    const std::optional<SweepResult> swept =
        runner_->Sweep(job, [this](int started) { PRG_RUN->setValue(started); });
    if (!swept)
        return;
    CALC_StoreGrid(swept->grid);
    const std::optional<std::u16string>& failure = swept->failure;
    sweptExpression_ = expression;
    sweptRanges_ = ranges;
    sweptFolded_ = job.folding;
    if (failure) {
        const std::optional<ViewPoint> point = swept->failingPoint;
        ShowFailure(QString::fromStdU16String(*failure), expression,
                    point ? std::optional(CALC_PointPrelude(point->column, point->row))
                          : std::nullopt);
    }

    INF_2D_2->clear();
    DrawSwept();
    ShowSweepInPlot(job, *swept);
    for (QWidget* control :
         std::initializer_list<QWidget*>{BTN_COPY1D, BTN_COPY2D, BTN_1D_Export, INF_1D_Y, BTN_2D_Z})
        control->setEnabled(true);
    INF_2D_Z->setEnabled(GRAPH_ModeUsesLevel(GRAPH_ModeOf(sts_2d_cmd)));
    PRG_RUN->setValue(0);
    // Wheel steps taken during the sweep zoom once it is drawn, from the event
    // loop so that zoom after zoom does not nest; a sweep that failed or was
    // stopped drops them.
    if (failure)
        pendingZoom_ = {};
    else
        QTimer::singleShot(0, this, &MyForm::ZoomPending);
}

void MyForm::CHK_SIMPLE_CheckedChanged() {
    const bool sweep = !CHK_SIMPLE->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{CHK_FOLD, NUM_X0, NUM_X1, NUM_Y0, NUM_Y1})
        control->setEnabled(sweep);
}

} // namespace MIRTAL
