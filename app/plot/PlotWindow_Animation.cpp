// The plot window's saved animations: the dialog that asks for the frames.
#include "AnimationSaver.h"
#include "ParameterPanel.h"
#include "PlotRefiner.h"
#include "PlotWindow.h"
#include "parameter_play.h"
#include "view_frames.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace MIRTAL {

namespace {

// What the dialog asks; nothing when it is cancelled.
struct AnimationChoice {
    // Index into the list given to AskFrames, which is also the order of the combo box.
    int parameter;
    double from;
    double to;
    int frames;
    double fps;
};

// Runs the dialog modally and returns what the Save button's handler stored. The list must not be
// empty, since its first entry fills the range fields at the start.
std::optional<AnimationChoice> AskFrames(QWidget* parent,
                                         const std::vector<ParameterPanel::Parameter>& parameters) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PLOT_ANIMATION"));
    dialog.setWindowTitle(QStringLiteral("Save Animation"));
    auto* parameter = new QComboBox(&dialog);
    parameter->setObjectName(QStringLiteral("ANIM_PARAM"));
    for (const ParameterPanel::Parameter& each : parameters)
        parameter->addItem(each.name);
    auto* from = new QLineEdit(&dialog);
    from->setObjectName(QStringLiteral("ANIM_FROM"));
    auto* to = new QLineEdit(&dialog);
    to->setObjectName(QStringLiteral("ANIM_TO"));
    // Captures the fields and the list by reference, which holds because exec() returns before
    // they go out of scope.
    const auto showRange = [&](int index) {
        const ParameterPanel::Parameter& chosen = parameters[static_cast<std::size_t>(index)];
        from->setText(GRAPH_ParameterText(chosen.low));
        to->setText(GRAPH_ParameterText(chosen.high));
    };
    // Adding the first item already made index 0 current, before the signal is connected, so the
    // first range has to be put in by hand.
    showRange(0);
    // From here on, choosing another parameter overwrites whatever was typed in From and To.
    QObject::connect(parameter, &QComboBox::currentIndexChanged, &dialog, showRange);
    auto* frames = new QSpinBox(&dialog);
    frames->setObjectName(QStringLiteral("ANIM_FRAMES"));
    frames->setRange(ANIMATION_FEWEST_FRAMES, ANIMATION_MOST_FRAMES);
    frames->setValue(ANIMATION_DEFAULT_FRAMES);
    auto* fps = new QDoubleSpinBox(&dialog);
    fps->setObjectName(QStringLiteral("ANIM_FPS"));
    fps->setDecimals(1);
    // 0.1 is the smallest step that one decimal can show, so the rate can't be zero.
    fps->setRange(0.1, ANIMATION_MOST_FPS);
    fps->setValue(ANIMATION_DEFAULT_FPS);
    auto* problem = new QLabel(&dialog);
    problem->setObjectName(QStringLiteral("ANIM_PROBLEM"));
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, &dialog);

    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("&Parameter:"), parameter);
    form->addRow(QStringLiteral("&From:"), from);
    form->addRow(QStringLiteral("&To:"), to);
    form->addRow(QStringLiteral("F&rames:"), frames);
    form->addRow(QStringLiteral("Frames a &second:"), fps);
    form->addRow(problem);
    form->addRow(buttons);

    // Stays empty unless the Save handler fills it, so cancelling or closing the dialog yields
    // nothing.
    std::optional<AnimationChoice> choice;
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        const std::optional<double> low = GRAPH_ReadParameter(from->text());
        const std::optional<double> high = GRAPH_ReadParameter(to->text());
        // Returning without accept() keeps the dialog open for another try. The order isn't
        // checked here: 3 to 1 is passed on as typed.
        if (!low || !high) {
            problem->setText(QStringLiteral("From and To must be numbers"));
            return;
        }
        choice =
            AnimationChoice{parameter->currentIndex(), *low, *high, frames->value(), fps->value()};
        dialog.accept();
    });
    dialog.exec();
    return choice;
}

} // namespace

// The path's suffix must be one that GRAPH_AnimationKindOf knows, as Save makes sure, because the
// result is dereferenced below without a test.
void PlotWindow::SaveAnimation(const QString& path) {
    // A local copy, so that the index chosen in the dialog still fits this list if the panel's own
    // changes meanwhile.
    const std::vector<ParameterPanel::Parameter> parameters = params_->Parameters();
    if (parameters.empty()) {
        saveNote_ =
            QStringLiteral("Nothing to animate: the view reads no global that holds a number");
        ShowMessage();
        return;
    }
    const std::optional<AnimationChoice> choice = AskFrames(this, parameters);
    if (!choice)
        return;
    const ParameterPanel::Parameter& parameter =
        parameters[static_cast<std::size_t>(choice->parameter)];
    params_->PauseAll();
    params_->setEnabled(false);
    // Refined again once the save has ended.
    if (refiner_->Refining())
        stale_ = true;
    // Comes after the test above, which has to see whether refining was still under way.
    refiner_->Stop();
    // The index of the colours' combo box is used directly in COLOUR_MAPS, so both must keep the
    // same order. `before` is the value read ahead of the dialog.
    saver_->Start(
        {.job = refiner_->Job(),
         .span = {parameter.name.toStdU16String(), choice->from, choice->to, choice->frames},
         .before = parameter.value,
         .colours = COLOUR_MAPS[static_cast<std::size_t>(colours_->currentIndex())],
         .contours = contourRequest_,
         .scale = scaleChoice_,
         .title = titleField_->text(),
         .fps = choice->fps,
         .path = path,
         .kind = *GRAPH_AnimationKindOf(path),
         .curve = refiner_->IsCurve()});
}

} // namespace MIRTAL
