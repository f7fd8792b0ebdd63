#pragma once

#include "window_fixture.h"

#include <QString>
#include <functional>

class QFileDialog;

// The shown window with an empty clipboard, and the ways through the export
// dialog and the message boxes.
class ExchangeWindow : public WindowTest {
protected:
    void SetUp() override;

    // A sweep over x and y from -1 to 1.
    void SweepUnitSquare(const QString& expression) const;

    // Presses "Export" and answers the save dialog by typing `path` and
    // pressing Save; `look` sees the dialog first, as it opened.
    void ExportTo(
        const QString& path,
        const std::function<void(QFileDialog&)>& look = [](QFileDialog&) {}) const;

    // The text of the shown message box with this title, closed once read;
    // empty when there is none.
    QString TakeMessage(const QString& title) const;

    QImage Picture(const char* name) const;

private:
    static void Answer(QFileDialog& dialog, const QString& path, bool replacing,
                       const std::function<void(QFileDialog&)>& look);
};
