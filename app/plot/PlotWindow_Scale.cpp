// The plot window's colour scale: its kind and its ends.
#include "PlotRefiner.h"
#include "PlotWindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <string>

namespace MIRTAL {

namespace {

// Room for "-1.5e-10" and the like.
constexpr int END_FIELD_CHARACTERS = 9;

// Also the kind's row in the combo box, which is filled in the order of SCALE_KINDS. The kind must
// be in that list, or the result is one past the last row.
int KindIndex(ScaleKind kind) {
    return static_cast<int>(std::find(SCALE_KINDS.begin(), SCALE_KINDS.end(), kind) -
                            SCALE_KINDS.begin());
}

} // namespace

void PlotWindow::BuildScaleControls(QHBoxLayout* controls) {
    scale_ = new QComboBox(this);
    scale_->setObjectName(QStringLiteral("PLOT_SCALE"));
    for (const ScaleKind kind : SCALE_KINDS)
        scale_->addItem(QLatin1String(GRAPH_ScaleKindName(kind)));
    scale_->setToolTip(QStringLiteral(
        "How the values spread over the colours: evenly, by their logarithm (values not above 0 "
        "take the low end's colour), or symmetric log, even near 0 and logarithmic beyond"));
    controls->addWidget(scale_);
    // Holds the addresses of the members, not their values, because the loop is what creates both
    // fields.
    const std::pair<QLineEdit**, const char*> ends[] = {{&vminField_, "PLOT_VMIN"},
                                                        {&vmaxField_, "PLOT_VMAX"}};
    for (const auto& [field, name] : ends) {
        *field = new QLineEdit(this);
        (*field)->setObjectName(QLatin1String(name));
        (*field)->setPlaceholderText(QStringLiteral("auto"));
        (*field)->setFixedWidth((*field)->fontMetrics().averageCharWidth() * END_FIELD_CHARACTERS);
        // Fires on Enter or when the field loses focus, not at each key, so a half-typed number
        // isn't refused.
        connect(*field, &QLineEdit::editingFinished, this, &PlotWindow::ReadScale);
    }
    vminField_->setToolTip(QStringLiteral(
        "The value of the scale's low end; empty for automatic: the 2nd percentile of the "
        "values, or the smallest where the values lie close together"));
    vmaxField_->setToolTip(QStringLiteral(
        "The value of the scale's high end; empty for automatic: the 98th percentile of the "
        "values, or the largest where the values lie close together"));
    auto* minCaption = new QLabel(QStringLiteral("M&in:"), this);
    minCaption->setBuddy(vminField_);
    auto* maxCaption = new QLabel(QStringLiteral("Ma&x:"), this);
    maxCaption->setBuddy(vmaxField_);
    controls->addWidget(minCaption);
    controls->addWidget(vminField_);
    controls->addWidget(maxCaption);
    controls->addWidget(vmaxField_);
    // Connected last: adding the first item changes the current index, and ReadScale would then
    // have run before the two fields existed.
    connect(scale_, &QComboBox::currentIndexChanged, this, &PlotWindow::ReadScale);
}

// Reads the list and both fields together and takes them all or none: scaleChoice_ and the refiner
// are touched only once every check has passed.
void PlotWindow::ReadScale() {
    const ScaleKind kind = SCALE_KINDS[static_cast<std::size_t>(scale_->currentIndex())];
    const Expected<std::optional<double>, std::string> low =
        GRAPH_ReadScaleEnd(vminField_->text().toStdU16String());
    const Expected<std::optional<double>, std::string> high =
        GRAPH_ReadScaleEnd(vmaxField_->text().toStdU16String());
    std::string problem;
    ScaleChoice choice{kind, {}, {}};
    // Only one problem is shown at a time, so with both fields unreadable Min is named first.
    if (!low) {
        problem = "Min: " + low.error();
    } else if (!high) {
        problem = "Max: " + high.error();
    } else {
        // An end without a value stands for automatic. For a curve only the copy being checked is
        // made linear; `choice` keeps the listed kind, which applies again when a view with
        // colours follows.
        choice = {kind, *low, *high};
        // A curve's value axis is linear whatever the kind.
        const ScaleChoice checking =
            refiner_->IsCurve() ? ScaleChoice{ScaleKind::Linear, *low, *high} : choice;
        if (const Expected<void, std::string> checked = GRAPH_CheckScaleChoice(checking); !checked)
            problem = checked.error();
    }
    scaleProblem_ = QString::fromStdString(problem);
    // Called on success too, so that an earlier problem disappears from the message.
    ShowMessage();
    if (!problem.empty()) {
        // The list goes on showing the kind in use.
        const QSignalBlocker quiet(scale_);
        // Unblocked, this change of index would call ReadScale again from within itself. The
        // fields keep the refused text for correction.
        scale_->setCurrentIndex(KindIndex(scaleChoice_.kind));
        return;
    }
    // Leaving a field without changing it also ends up here, and the refiner needn't be given the
    // same scale again.
    if (choice == scaleChoice_)
        return;
    scaleChoice_ = choice;
    refiner_->SetScaleChoice(scaleChoice_);
}

} // namespace MIRTAL
