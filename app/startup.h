#pragma once

#include "MyForm.h"

#include <QString>
#include <functional>

// Shows a failure that ended the program before or while the window ran.
using ErrorBox = std::function<void(const QString& text)>;

// The stop box titled "Error" with no owner window.
void APP_ShowError(const QString& text);

// Resets the result rows, finds the executable's folder, builds the window
// and runs the event loop until the window is closed. A failure that escapes
// is written to standard error and shown with `showError`. Returns 0 always.
int APP_Run(const MIRTAL::MyForm::EvaluatorFactory& makeEvaluator = MIRTAL::MyForm::NewEvaluator,
            const ErrorBox& showError = APP_ShowError);
