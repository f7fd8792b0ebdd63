// The plot window's contour lines and the files it saves.
#include "PlotFigure.h"
#include "PlotMap.h"
#include "PlotRefiner.h"
#include "PlotWindow.h"
#include "export.h"
#include "plot_contours.h"
#include "view_file.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include <exception>

namespace MIRTAL {

namespace {

struct SaveKind {
    const char* filter;
    const char* suffix;
    ViewFileKind kind;
};
constexpr SaveKind SAVE_KINDS[] = {
    {"PNG picture (*.png)", "png", ViewFileKind::Png},
    {"SVG drawing (*.svg)", "svg", ViewFileKind::Svg},
    {"CSV of the points (*.csv)", "csv", ViewFileKind::Csv},
};

// The kind a file's suffix names, else the kind of the chosen filter.
const SaveKind& KindOf(const QString& path, const QString& filter) {
    const QString suffix = QFileInfo(path).suffix();
    for (const SaveKind& kind : SAVE_KINDS) {
        if (suffix.compare(QLatin1String(kind.suffix), Qt::CaseInsensitive) == 0)
            return kind;
    }
    for (const SaveKind& kind : SAVE_KINDS) {
        if (filter == QLatin1String(kind.filter))
            return kind;
    }
    return SAVE_KINDS[0];
}

} // namespace

void PlotWindow::SetUpSaveDialog() {
    PLOT_SAVE_DIALOG->setWindowTitle(QStringLiteral("Save Plot"));
    PLOT_SAVE_DIALOG->setAcceptMode(QFileDialog::AcceptSave);
    PLOT_SAVE_DIALOG->setFileMode(QFileDialog::AnyFile);
    PLOT_SAVE_DIALOG->setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters;
    for (const SaveKind& kind : SAVE_KINDS)
        filters.append(QLatin1String(kind.filter));
    PLOT_SAVE_DIALOG->setNameFilters(filters);
    PLOT_SAVE_DIALOG->setDefaultSuffix(QLatin1String(SAVE_KINDS[0].suffix));
    connect(PLOT_SAVE_DIALOG, &QFileDialog::filterSelected, PLOT_SAVE_DIALOG,
            [dialog = PLOT_SAVE_DIALOG](const QString& filter) {
                dialog->setDefaultSuffix(QLatin1String(KindOf(QString(), filter).suffix));
            });
}

void PlotWindow::ReadContours() {
    const ContourParse parse = GRAPH_ParseContours(PLOT_CONTOURS->text().toStdU16String());
    if (!parse.request) {
        PLOT_MESSAGE->setText(QString::fromStdString(parse.problem));
        return;
    }
    PLOT_MESSAGE->clear();
    contourRequest_ = *parse.request;
    contourKey_.reset();
    if (refiner_->Active())
        Refresh();
}

void PlotWindow::UpdateContours() {
    const std::optional<ColourScale> scale = refiner_->Scale();
    ContourKey key{refiner_->ViewSerial(), refiner_->ComputedStep(), {}};
    if (scale)
        key.levels = GRAPH_ContourLevels(contourRequest_, scale->low, scale->high);
    if (contourKey_ == key)
        return;
    contourKey_ = std::move(key);
    contours_ = GRAPH_PlotContours(refiner_->Points(), contourKey_->step, contourRequest_, scale);
    if (contours_.empty()) {
        overlay_ = QImage();
    } else {
        const ViewJob& job = refiner_->Job();
        GRAPH_PaintContourOverlay(overlay_, contours_, {job.width, job.height});
    }
    figure_->Map()->update();
}

void PlotWindow::Save() {
    if (!source_ || !refiner_->Active())
        return;
    if (PLOT_SAVE_DIALOG->exec() != QDialog::Accepted)
        return;
    const QString path = PLOT_SAVE_DIALOG->selectedFiles().value(0);
    if (path.isEmpty())
        return;
    const ViewFileKind kind = KindOf(path, PLOT_SAVE_DIALOG->selectedNameFilter()).kind;
    // The picture as it stands, which may still be refining.
    const QImage& map = refiner_->Image();
    QString problem;
    try {
        problem = EXP_WriteFile(
            path, GRAPH_ViewFile(refiner_->Job(), refiner_->Points(), map, Plan(), kind));
    } catch (const std::exception& failure) {
        problem = EXP_WriteFailure(path, QString::fromUtf8(failure.what()));
    }
    PLOT_MESSAGE->setText(problem.isEmpty() ? QStringLiteral("Saved %1").arg(path) : problem);
}

} // namespace MIRTAL
