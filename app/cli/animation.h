#pragma once

#include "expected.h"
#include "options.h"

#include <QByteArray>
#include <QString>

namespace JsEvaluator {
class JsEval;
} // namespace JsEvaluator
class HelperEvaluators;

// The file of --animate with every frame in, and whether every point of
// every frame was evaluated: else fails with "<N> points of <F> frames
// failed; the first: <its first line>".
struct CliFrames {
    QByteArray file;
    Expected<void, QString> evaluated;
};

// Sets the parameter to each frame's value in turn, evaluates every point of
// the view then, the helpers sharing them where the points stand alone, and
// adds the figure that --plot draws of the view with --param giving that
// value. Fails where the engine could not set the parameter; throws
// std::runtime_error where a frame cannot be encoded.
Expected<CliFrames, QString> CLI_Animate(JsEvaluator::JsEval& eval, HelperEvaluators& helpers,
                                         const QString& library, const CliOptions& options);
