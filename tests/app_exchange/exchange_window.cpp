/*
 * Lets tests export the 1D graph, read message boxes and grab pictures as a user would meet them.
 * An export needs a sweep first, because BTN_1D_Export starts disabled. ExportTo queues its
 * handler before the click that opens the dialog; from inside the dialog's event loop the handler
 * calls Answer, which shows the dialog to the caller's look function, types the path and saves.
 */
#include "exchange_window.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

void ExchangeWindow::SetUp() {
    // The clipboard outlives a test, so what an earlier one copied must not pass for this one's
    // result.
    QGuiApplication::clipboard()->clear();
    WindowTest::SetUp();
}

void ExchangeWindow::SweepUnitSquare(const QString& expression) const {
    SweepMode();
    for (const auto& [name, value] : {std::pair{"NUM_X0", -1}, std::pair{"NUM_X1", 1},
                                      std::pair{"NUM_Y0", -1}, std::pair{"NUM_Y1", 1}})
        Find<QDoubleSpinBox>(name)->setValue(value);
    Sweep(expression);
}

void ExchangeWindow::ExportTo(const QString& path,
                              const std::function<void(QFileDialog&)>& look) const {
    auto* dialog = Find<QFileDialog>("FSV_1D");
    // Looked up before the dialog opens, since saving creates the file.
    const bool replacing = QFileInfo::exists(path);
    bool answered = false;
    // The dialog runs its own event loop; answer it from inside, and never
    // leave it open, whatever failed.
    QTimer::singleShot(0, form.get(), [&] {
        answered = dialog->isVisible();
        if (answered)
            Answer(*dialog, path, replacing, look);
        if (dialog->isVisible())
            dialog->reject();
    });
    ASSERT_TRUE(Find<QPushButton>("BTN_1D_Export")->isEnabled());
    Click("BTN_1D_Export");
    EXPECT_TRUE(answered);
}

// A failed ASSERT returns from Answer only, so ExportTo still gets to reject the dialog.
void ExchangeWindow::Answer(QFileDialog& dialog, const QString& path, bool replacing,
                            const std::function<void(QFileDialog&)>& look) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    look(dialog);
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(buttons, nullptr);
    QPushButton* save = buttons->button(QDialogButtonBox::Save);
    ASSERT_NE(save, nullptr);
    // Queued before Save is clicked, because the question blocks that click until it is answered.
    if (replacing) // the dialog asks before it lets a file be replaced
        QTimer::singleShot(0, &dialog, [&dialog] {
            auto* question = dialog.findChild<QMessageBox*>();
            ASSERT_NE(question, nullptr);
            QTest::mouseClick(question->button(QMessageBox::Yes), Qt::LeftButton);
        });
    name->selectAll();
    QTest::keyClicks(name, path);
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

QString ExchangeWindow::TakeMessage(const QString& title) const {
    for (auto* box : form->findChildren<QMessageBox*>()) {
        if (box->isVisible() && box->windowTitle() == title) {
            const QString text = box->text();
            // Closed so that a later call does not find the same message again.
            box->close();
            return text;
        }
    }
    return {};
}

QImage ExchangeWindow::Picture(const char* name) const {
    return Widget(name)->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}
