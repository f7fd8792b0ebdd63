#pragma once

#include "view.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

class QGridLayout;
class QPushButton;

namespace MIRTAL {

class ParameterRow;

// The plot window's panel PLOT_PARAMS: a row for each parameter that the
// view reads, and for each name it reads that no global holds a button
// PARAM_<name>_ADD that makes one. Playing rows move at the frames' rate.
class ParameterPanel : public QWidget {
    Q_OBJECT

public:
    explicit ParameterPanel(QWidget* parent);
    ~ParameterPanel() override;

    // The names that the view reads, and the globals' values as it read them.
    void ShowNames(const std::vector<ViewName>& names);
    void PauseAll();
    // The parameters and their rows' ranges, in the order of the rows.
    struct Parameter {
        QString name;
        double value;
        double low;
        double high;
    };
    std::vector<Parameter> Parameters() const;

signals:
    // The global `name` is to hold `value`: the user, or playing, chose it.
    void ValuesChosen(const std::vector<ViewParameter>& values);
    // The global `name` is to be made, holding 1.
    void AddRequested(const QString& name);

private:
    void Layout(const std::vector<ViewName>& names);
    std::unique_ptr<ParameterRow> NewRow(const QString& name, double value);
    void Tick();

    QGridLayout* grid_;
    std::vector<std::unique_ptr<ParameterRow>> rows_;
    std::vector<QPushButton*> adds_;
    // The names and kinds shown, to lay out anew only when they change.
    std::vector<std::pair<std::u16string, ViewName::Held>> shown_;
    QTimer frames_;
};

} // namespace MIRTAL
