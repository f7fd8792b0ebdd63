// The plot window's contour lines and the files it saves.
#include "PlotFigure.h"
#include "PlotMap.h"
#include "PlotRefiner.h"
#include "PlotWindow.h"
#include "animation_file.h"
#include "export.h"
#include "plot_contours.h"
#include "scale_ticks.h"
#include "view_file.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include <exception>

namespace MIRTAL {

namespace {

// One row ties the dialog's filter text to a suffix without its dot and to the kind that is
// written.
struct SaveKind {
    const char* filter;
    const char* suffix;
    ViewFileKind kind;
};
// The order is that of the dialog's filters, and the first row is also the fallback in KindOf and
// the dialog's first default suffix.
constexpr SaveKind SAVE_KINDS[] = {
    {"PNG picture (*.png)", "png", ViewFileKind::Png},
    {"SVG drawing (*.svg)", "svg", ViewFileKind::Svg},
    {"CSV of the points (*.csv)", "csv", ViewFileKind::Csv},
};

// The figures of a parameter's values, one after another.
constexpr const char* ANIMATION_FILTER = "Animation, GIF or WebP (*.gif *.webp)";
constexpr const char* ANIMATION_SUFFIX = "gif";

// The kind a file's suffix names, else the kind of the chosen filter.
const SaveKind& KindOf(const QString& path, const QString& filter) {
    // Only the part after the last dot counts: "wave.v2.SVG" gives "SVG", which matches the svg
    // row because case is ignored.
    const QString suffix = QFileInfo(path).suffix();
    for (const SaveKind& kind : SAVE_KINDS) {
        if (suffix.compare(QLatin1String(kind.suffix), Qt::CaseInsensitive) == 0)
            return kind;
    }
    for (const SaveKind& kind : SAVE_KINDS) {
        // Reached when the suffix names no row, as with the empty path that SetUpSaveDialog passes
        // to look up a filter's suffix.
        if (filter == QLatin1String(kind.filter))
            return kind;
    }
    return SAVE_KINDS[0];
}

} // namespace

void PlotWindow::SetUpSaveDialog() {
    saveDialog_->setWindowTitle(QStringLiteral("Save Plot"));
    saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
    saveDialog_->setFileMode(QFileDialog::AnyFile);
    saveDialog_->setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters;
    for (const SaveKind& kind : SAVE_KINDS)
        filters.append(QLatin1String(kind.filter));
    // Kept out of SAVE_KINDS because Save turns to SaveAnimation before it asks KindOf.
    filters.append(QLatin1String(ANIMATION_FILTER));
    saveDialog_->setNameFilters(filters);
    saveDialog_->setDefaultSuffix(QLatin1String(SAVE_KINDS[0].suffix));
    // Keeps the suffix that is added to a bare name in step with the filter: "wave" becomes
    // "wave.svg" under the SVG filter and "wave.gif" under the animation one, which is how Save
    // then recognises an animation.
    connect(saveDialog_, &QFileDialog::filterSelected, saveDialog_,
            [dialog = saveDialog_](const QString& filter) {
                dialog->setDefaultSuffix(QLatin1String(filter == QLatin1String(ANIMATION_FILTER)
                                                           ? ANIMATION_SUFFIX
                                                           : KindOf(QString(), filter).suffix));
            });
}

void PlotWindow::ReadContours() {
    const Expected<ContourRequest, std::string> request =
        GRAPH_ParseContours(contourField_->text().toStdU16String());
    if (!request) {
        contourProblem_ = QString::fromStdString(request.error());
        ShowMessage();
        return;
    }
    contourProblem_.clear();
    contourRequest_ = *request;
    // The key records the levels but not the request itself, so it is dropped to make
    // UpdateContours compute again even if the levels come out equal.
    contourKey_.reset();
    if (refiner_->Active())
        Refresh();
    else
        ShowMessage();
}

// Can be called after any change, since the lines are computed again only when the view's serial,
// the step or the levels differ from the stored key.
void PlotWindow::UpdateContours() {
    if (refiner_->IsCurve()) {
        // With the key gone, the next view that is no curve can't match it and gets its lines
        // computed.
        contourKey_.reset();
        contours_.clear();
        overlay_ = QImage();
        return;
    }
    const std::optional<ColourScale> scale = refiner_->Scale();
    ContourKey key{refiner_->ViewSerial(), refiner_->ComputedStep(), {}};
    // Without a scale the levels stay empty, but the key still tells views and steps apart.
    if (scale)
        key.levels = GRAPH_ScaleContourLevels(contourRequest_,
                                              GRAPH_ContourScale(refiner_->Points(), *scale));
    // An empty contourKey_ equals no key, so the first call and the one after a reset get past
    // this.
    if (contourKey_ == key)
        return;
    contourKey_ = std::move(key);
    // The step is read from contourKey_ because `key` has just been moved from.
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
    // The dialog runs its own event loop, in which refining can go on, so the job, points and
    // picture are fetched only after it closes.
    if (saveDialog_->exec() != QDialog::Accepted)
        return;
    const QString path = saveDialog_->selectedFiles().value(0);
    if (path.isEmpty())
        return;
    if (GRAPH_AnimationKindOf(path)) {
        SaveAnimation(path);
        return;
    }
    const ViewFileKind kind = KindOf(path, saveDialog_->selectedNameFilter()).kind;
    // The picture as it stands, which may still be refining.
    const QImage& map = refiner_->Image();
    Expected<void, QString> written;
    // An exception while the file's content is made or written becomes the same kind of error as a
    // reported failure, so one line below words both.
    try {
        written = EXP_WriteFile(
            path, GRAPH_ViewFile(refiner_->Job(), refiner_->Points(), map, Plan(), kind));
    } catch (const std::exception& failure) {
        written = Unexpected(EXP_WriteFailure(path, QString::fromUtf8(failure.what())));
    }
    saveNote_ = written ? QStringLiteral("Saved %1").arg(path) : written.error();
    ShowMessage();
}

} // namespace MIRTAL
