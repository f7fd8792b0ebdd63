// The plot window: opened from the map or with Ctrl+M once a sweep has run,
// and told of every sweep; one stopped with Esc was too slow to make a view
// of, one that failed makes a view that shows where.
#include "MyForm.h"
#include "PictureBox.h"
#include "plot/PlotWindow.h"

#include <QShortcut>

namespace MIRTAL {

void MyForm::SubscribePlot() {
    auto* plotKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), this);
    plotKey->setContext(Qt::WindowShortcut);
    connect(plotKey, &QShortcut::activated, this, &MyForm::ShowPlot);
    connect(IMG_2D, &PictureBox::DoubleClicked, this, &MyForm::ShowPlot);
}

void MyForm::ShowPlot() {
    plot_->Open();
}

void MyForm::ShowGlobalsInPlot() {
    plot_->GlobalsMayHaveChanged();
}

void MyForm::ShowSweepInPlot(const SweepJob& job, const SweepResult& swept) {
    if (swept.stopped)
        plot_->SweepStopped();
    else
        plot_->ShowSweep({job.library, job.expression, job.formatIndex, job.folding}, job.ranges);
}

} // namespace MIRTAL
