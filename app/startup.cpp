/*
 * Runs the main window's event loop and reports an exception that escapes it. APP_Run keeps the
 * exception as a pointer, so the window is already destroyed when FailureText rethrows it to sort
 * it by type and the text goes to standard error and the callback.
 */
#include "startup.h"
#include "exepath.h"
#include "grid.h"

#include "JsEval.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <typeinfo>

namespace {

QString TypeName(const std::type_info* type) {
    if (!type)
        return QStringLiteral("Unknown failure");
    int status = 0;
    // The demangled name is allocated with malloc and belongs to the caller, hence the free below.
    // On failure the pointer is null, which free accepts, and the raw name is used.
    char* readable = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    const QString name = QString::fromUtf8(status == 0 ? readable : type->name());
    std::free(readable);
    return name;
}

// Everything the failure carries: an evaluator failure its kind, message and
// call trace; any other its kind and message.
QString FailureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const JsEvaluator::JsError& error) {
        if (!error.Description().empty())
            return QString::fromStdU16String(error.Description());
        return TypeName(&typeid(error));
    } catch (const std::exception& error) {
        // typeid looks through the reference to the type actually thrown, so a
        // std::runtime_error("x") reads "std::runtime_error: x".
        return TypeName(&typeid(error)) + QStringLiteral(": ") + QString::fromUtf8(error.what());
    } catch (...) {
        // Reached by types outside std::exception; a thrown int reads "int".
        return TypeName(abi::__cxa_current_exception_type());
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
        // Written out before `showError`, which may wait for the user.
        std::fflush(stderr);
        showError(text);
    }
    return 0;
}
