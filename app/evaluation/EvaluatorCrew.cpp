#include "EvaluatorCrew.h"

#include <QThread>
#include <QtGlobal>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace MIRTAL {

namespace {

// More evaluators than this would cost memory beyond what any desktop gains.
constexpr int MOST_EVALUATORS = 64;

} // namespace

EvaluatorCrew::EvaluatorCrew(const EvaluatorFactory& makeEvaluator, int helpers) {
    try {
        for (int k = 0; k < helpers; ++k)
            threads_.push_back(std::make_unique<EvaluationThread>(makeEvaluator));
    } catch (const std::exception&) {
        // Fewer helpers, or none: the views are the same, only slower.
    }
}

int EvaluatorCrew::EvaluatorsWanted() {
    bool given = false;
    const int wanted = qEnvironmentVariableIntValue("QUORV_THREADS", &given);
    const int count = given && wanted >= 1 ? wanted : QThread::idealThreadCount();
    return std::clamp(count, 1, MOST_EVALUATORS);
}

void EvaluatorCrew::RunBeside(const std::function<void(int, JsEvaluator::JsEval&)>& work,
                              const std::function<void()>& own) {
    std::vector<std::exception_ptr> failures(threads_.size() + 1);
    for (std::size_t k = 0; k < threads_.size(); ++k) {
        // Nothing else hands these threads work, so none is ever busy here.
        const bool started = threads_[k]->Start(
            [&work, &failures, k](JsEvaluator::JsEval& eval) {
                try {
                    work(static_cast<int>(k), eval);
                } catch (...) {
                    failures[k + 1] = std::current_exception();
                }
            },
            [] {});
        if (!started)
            failures[k + 1] = std::make_exception_ptr(std::logic_error("a helper was busy"));
    }
    try {
        own();
    } catch (...) {
        failures[0] = std::current_exception();
    }
    for (const auto& thread : threads_)
        thread->Wait();
    for (const std::exception_ptr& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}

void EvaluatorCrew::Stop() {
    for (const auto& thread : threads_)
        thread->Stop();
}

} // namespace MIRTAL
