#include "startup.h"
#include "exepath.h"
#include "grid.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <exception>

namespace {

QString FailureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown failure");
    }
}

} // namespace

void APP_ShowError(const QString& text) {
    QMessageBox::critical(nullptr, QStringLiteral("Error"), text);
}

int APP_Run(const MIRTAL::MyForm::EvaluatorFactory& makeEvaluator, const ErrorBox& showError) {
    CALC_Reset(ret_1d);
    CALC_Reset(ret_2d);
    exepath = LIB_ExecutableFolder();
    std::exception_ptr failure;
    try {
        MIRTAL::MyForm form(makeEvaluator);
        form.show();
        QApplication::exec();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        const QString text = FailureText(failure);
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        std::fflush(stderr);
        showError(text);
    }
    return 0;
}
