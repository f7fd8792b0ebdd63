#pragma once

#include "EvaluationThread.h"
#include "editor/CodeBox.h"
#include "graph1d.h"
#include "libcheck.h"
#include "sweep.h"
#include "zoom.h"

#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFileDialog;
class QKeyEvent;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QTabWidget;

namespace MIRTAL {

class EvaluationRunner;
class ExpressionEditor;
class JsHighlighter;
struct CompletionSources;
class PictureBox;
class PlotWindow;

// The one window of the program: its controls, the evaluator and the handlers
// that connect the controls with the subsystems.
class MyForm : public QWidget {
    Q_OBJECT

public:
    using EvaluatorFactory = MIRTAL::EvaluatorFactory;

    // Builds the whole window; the evaluator comes from `makeEvaluator`, last,
    // called on the evaluation thread. A failure of any step travels on to
    // the caller.
    explicit MyForm(const EvaluatorFactory& makeEvaluator = NewEvaluator,
                    QWidget* parent = nullptr);
    ~MyForm() override;

    static std::unique_ptr<JsEvaluator::JsEval> NewEvaluator();

    // The scale of the layout: the window font's character cell over 6 x 14.
    double ScaleX() const { return scaleX_; }
    double ScaleY() const { return scaleY_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A control's place at the design scale.
    struct Placement {
        QWidget* control;
        int x;
        int y;
        int width;
        int height;
    };

    void InitializeComponent();
    void Place(std::initializer_list<Placement> placements) const;
    void PlaceLeftStrip();
    void PlaceMemoryPage(QWidget* page);
    void PlaceGraph1DPage(QWidget* page);
    void PlaceGraph2DPage(QWidget* page);
    void PlaceLibraryPage(QWidget* page);
    void SetTabOrder(QTabWidget* tabs);
    void Subscribe();
    // The controls that are not members are found by name.
    template <typename Control> Control* Child(const char* name) const {
        return findChild<Control*>(QLatin1String(name));
    }
    QRect Scaled(int x, int y, int width, int height) const;

    // Construction steps
    void MakePictures();
    void ScanListFiles();
    void LoadLibrary();
    // Names a library that does not compile in the history.
    void ReportLoadedLibrary();

    // Calc
    void BTN_CALC_Click();
    void CHK_SIMPLE_CheckedChanged();
    void TrimHistory();
    void RecordEquation();
    void RunSimple(int formatIndex);
    void CalcSweep(int formatIndex);
    void RunSweep(int formatIndex, const QString& expression);

    // Editing help
    void SetUpEditors();
    CompletionSources AskCompletionSources();
    void ClearFailureMarks();
    // A result replaces the input, the caret at its end.
    void ShowResult(const QString& text);
    // Appends a line break and the failure's description, selected, and
    // marks the failure's place in the library or in the expression that the
    // box still holds, given the prelude of the failing point (empty in
    // Simple Mode); without one, no place is marked.
    void ShowFailure(const QString& description, const QString& expression,
                     const std::optional<std::u16string>& prelude);

    // Zoom
    void SubscribeZoom();
    bool CanZoom() const;
    void ZoomSteps(ZoomAxes axes, QPoint at, int steps);
    void ZoomPending();
    void ZoomTo(const ViewRanges& ranges);
    void ZoomBack();
    void SweepRanges(const ViewRanges& ranges);

    // Graphs
    void Draw_2D();
    void Draw_1D();
    // Both pictures of a sweep just stored.
    void DrawSwept();
    void Show2D(const QString& extremes);
    void Show1D(const RowTexts& texts);
    void INF_1D_Y_Scroll();
    void IMG_1D_MouseMove(int x, int y);
    void IMG_2D_MouseMove(int x, int y);
    void BTN_2D_Z_Click();
    void INF_2D_Z_Scroll();

    // Library
    void SEL_LST_SelectedIndexChanged();
    void BTN_INS_Click();
    void CHK_EditLib_CheckedChanged();
    void RefillFunctions();
    // Trims the history and appends the line on a line of its own.
    void AddHistoryLine(const std::optional<QString>& line);

    // Exchange
    void SetUpExportDialog();
    void BTN_1D_Export_Click();
    void BTN_SV1_Click();
    void BTN_LD1_Click();
    void BTN_SV2_Click();
    void BTN_LD2_Click();
    void BTN_SV3_Click();
    void BTN_LD3_Click();
    void BTN_PASTE_Click();
    void BTN_COPY_Click();
    void BTN_COPY1D_Click();
    void BTN_COPY2D_Click();
    void BTN_CLR_Click();
    void BTN_ALLCLR_Click();
    void SaveSlot(QPlainTextEdit* slot);
    void LoadSlot(QPlainTextEdit* slot);
    void CopyGraph(const PictureBox* picture);
    void ShowProblem(const QString& title, const QString& text);

    // Plot window
    void SubscribePlot();
    void ShowPlot();
    void ShowSweepInPlot(const SweepJob& job, const SweepResult& swept);
    // An evaluation may have given the plot's parameters other values.
    void ShowGlobalsInPlot();

    // Lifetime
    void BTN_EXIT_Click();

    // Appends to TXT_IN, or with Shift held replaces its text.
    void PutIntoInput(const QString& text);
    // Appends at the end of the box's text, wherever its caret is.
    static void AppendText(QPlainTextEdit* box, const QString& text);

    double scaleX_ = 1.0;
    double scaleY_ = 1.0;

    QPushButton* BTN_COPY2D = nullptr;
    QPushButton* BTN_COPY1D = nullptr;
    QPushButton* BTN_1D_Export = nullptr;
    QPushButton* BTN_2D_Z = nullptr;
    QCheckBox* CHK_SIMPLE = nullptr;
    QCheckBox* CHK_FOLD = nullptr;
    QComboBox* SEL_LST = nullptr;
    QComboBox* SEL_FUNC = nullptr;
    QComboBox* SEL_FMT = nullptr;
    QPlainTextEdit* INF_2D_1 = nullptr;
    QPlainTextEdit* INF_2D_2 = nullptr;
    QPlainTextEdit* INF_1D_1A = nullptr;
    QPlainTextEdit* INF_1D_1B = nullptr;
    QPlainTextEdit* INF_1D_2 = nullptr;
    CodeBox* TXT_IN = nullptr;
    QPlainTextEdit* TXT_SV3 = nullptr;
    QPlainTextEdit* TXT_SV2 = nullptr;
    QPlainTextEdit* TXT_SV1 = nullptr;
    QPlainTextEdit* TXT_MSG = nullptr;
    QSlider* INF_1D_Y = nullptr;
    QSlider* INF_2D_Z = nullptr;
    QDoubleSpinBox* NUM_Y1 = nullptr;
    QDoubleSpinBox* NUM_Y0 = nullptr;
    QDoubleSpinBox* NUM_X1 = nullptr;
    QDoubleSpinBox* NUM_X0 = nullptr;
    PictureBox* IMG_1D = nullptr;
    PictureBox* IMG_2D = nullptr;
    QProgressBar* PRG_RUN = nullptr;
    QFileDialog* FSV_1D = nullptr;

    // The evaluator, on a thread of its own.
    std::unique_ptr<EvaluationRunner> runner_;
    // After the runner, so that it goes first: it evaluates through it.
    std::unique_ptr<PlotWindow> plot_;
    QString equation;
    QString equation_prev;
    int32_t sts_2d_cmd = 0;
    int32_t sts_2d_val = 0;

    CodeBox* TXT_Library = nullptr;
    QCheckBox* CHK_EditLib = nullptr;
    // What the last check of the library found.
    Expected<void, QString> libraryCheck_;
    ExpressionEditor* inputEditor_ = nullptr;
    JsHighlighter* inputHighlighter_ = nullptr;

    // The last sweep, which zooming sweeps again over new ranges.
    QString sweptExpression_;
    // Whether its values were folded, for the threshold's level in its units.
    bool sweptFolded_ = false;
    std::optional<ViewRanges> sweptRanges_;
    ZoomTrail zoomTrail_;
    // Wheel steps taken while a sweep runs, for one zoom after it.
    struct PendingZoom {
        ZoomAxes axes = ZoomAxes::Both;
        QPoint at;
        int steps = 0;
    };
    PendingZoom pendingZoom_;
};

} // namespace MIRTAL
