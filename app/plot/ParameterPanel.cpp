/*
 * Keeps a row for each number the view reads, and drives all playing rows from one timer.
 * ShowNames lays the grid out anew only when names or kinds change, then hands the values to the
 * rows. What the rows choose goes out as ValuesChosen. A row's PlayStarted starts the timer, and a
 * tick that finds no row playing stops it.
 */
#include "ParameterPanel.h"

#include "ParameterRow.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace MIRTAL {

namespace {

// Playing shows a new value this often: 20 frames a second.
constexpr int FRAME_MS = 50;

} // namespace

ParameterPanel::ParameterPanel(QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this)) {
    setObjectName(QStringLiteral("PLOT_PARAMS"));
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setColumnStretch(2, 1);
    frames_.setInterval(FRAME_MS);
    frames_.setTimerType(Qt::PreciseTimer);
    connect(&frames_, &QTimer::timeout, this, &ParameterPanel::Tick);
    hide();
}

// The rows go as members, before the QWidget base deletes its children, so the controls they pass
// to deleteLater still exist.
ParameterPanel::~ParameterPanel() = default;

void ParameterPanel::ShowNames(const std::vector<ViewName>& names) {
    std::vector<std::pair<std::u16string, ViewName::Held>> shown;
    for (const ViewName& name : names) {
        if (name.held != ViewName::Held::Other)
            shown.emplace_back(name.name, name.held);
    }
    // Values are not compared: a parameter that only moves keeps its rows, and with them the focus
    // and a drag in progress.
    if (shown != shown_) {
        shown_ = std::move(shown);
        Layout(names);
    }
    for (const ViewName& name : names) {
        const QString text = QString::fromStdU16String(name.name);
        for (const std::unique_ptr<ParameterRow>& row : rows_) {
            if (row->Name() == text && name.held == ViewName::Held::Number)
                row->Show(name.value);
        }
    }
}

void ParameterPanel::Layout(const std::vector<ViewName>& names) {
    std::vector<std::unique_ptr<ParameterRow>> kept;
    // The rows kept take their new places; their widgets stay.
    while (QLayoutItem* item = grid_->takeAt(0))
        delete item;
    // Deleted later, since a button's own click may be what led to this layout.
    for (QPushButton* add : adds_)
        add->deleteLater();
    adds_.clear();
    int line = 0;
    for (const ViewName& name : names) {
        const QString text = QString::fromStdU16String(name.name);
        if (name.held == ViewName::Held::Number) {
            // Rows already moved to `kept` leave null pointers in rows_, hence the test of `row`
            // before its name.
            const auto same = std::find_if(rows_.begin(), rows_.end(), [&](const auto& row) {
                return row && row->Name() == text;
            });
            std::unique_ptr<ParameterRow> row =
                same != rows_.end() ? std::move(*same) : NewRow(text, name.value);
            row->Place(*grid_, line++);
            kept.push_back(std::move(row));
        } else if (name.held == ViewName::Held::Absent) {
            auto* add = new QPushButton(QStringLiteral("Add %1").arg(text), this);
            add->setObjectName(QStringLiteral("PARAM_%1_ADD").arg(text));
            add->setToolTip(QStringLiteral("Make the global %1, holding 1").arg(text));
            connect(add, &QPushButton::clicked, this, [this, text] { emit AddRequested(text); });
            grid_->addWidget(add, line++, 0, 1, 2, Qt::AlignLeft);
            adds_.push_back(add);
        }
    }
    // Rows whose names are no longer shown as numbers are destroyed here and remove their
    // controls.
    rows_ = std::move(kept);
    setVisible(line > 0);
}

std::unique_ptr<ParameterRow> ParameterPanel::NewRow(const QString& name, double value) {
    auto row = std::make_unique<ParameterRow>(name, value, this);
    connect(row.get(), &ParameterRow::ValueChosen, this, [this](const QString& chosen, double to) {
        emit ValuesChosen({{chosen.toStdU16String(), to}});
    });
    // Starting an active timer would restart its interval and delay the next frame of rows that
    // already play.
    connect(row.get(), &ParameterRow::PlayStarted, this, [this] {
        if (!frames_.isActive())
            frames_.start();
    });
    return row;
}

void ParameterPanel::PauseAll() {
    for (const std::unique_ptr<ParameterRow>& row : rows_)
        row->Pause();
    frames_.stop();
}

std::vector<ParameterPanel::Parameter> ParameterPanel::Parameters() const {
    std::vector<Parameter> parameters;
    for (const std::unique_ptr<ParameterRow>& row : rows_)
        parameters.push_back({row->Name(), row->Value(), row->Range().low, row->Range().high});
    return parameters;
}

void ParameterPanel::Tick() {
    std::vector<ViewParameter> values;
    for (const std::unique_ptr<ParameterRow>& row : rows_) {
        if (!row->Playing())
            continue;
        // Gathered into one new view for the frame, not one per row.
        const QSignalBlocker quiet(row.get());
        // A row that finishes in this tick pauses itself, but its last value is still gathered
        // below; the timer then stops at a later tick.
        row->Tick();
        values.push_back({row->Name().toStdU16String(), row->Value()});
    }
    if (values.empty())
        frames_.stop();
    else
        emit ValuesChosen(values);
}

} // namespace MIRTAL
